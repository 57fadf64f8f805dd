// The research-note lists: the shared list and web view, the PDF hook and
// the daily information page.
#include "screens/information/InformationWebUI.h"

#include "datacenter/GameCenter.h"
#include "datacenter/GameCenterSlot.h"
#include "datacenter/records/InformationRecords.h"
#include "engine/settings/ServiceConstants.h"
#include "graphics/controls/UI_ScrollCtrl.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCObjectList.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/display/VCBitmap.h"
#include "graphics/html/HTMLDocument.h"
#include "net/HTTPRequest.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/frame/WebImageCache.h"
#include "screens/information/InformationFrame.h"
#include "screens/information/InformationItem.h"
#include "screens/information/InformationLinks.h"
#include "screens/information/NewsUI.h"
#include "ui/ControlBinding.h"
#include "ui/GameContext.h"
#include "ui/StripScroll.h"
#include "ui/UIManager.h"
#include "ui/UIMessage.h"
#include "ui/WebViewDialog.h"

#include <algorithm>
#include <cctype>

namespace information_web {

// Must stay in lower case, since the hook compares it with a lower-case copy of the address.
const char* const kPdfMark = ".pdf";

} // namespace information_web

// Decides whether an address may be followed in the web view. One that contains the mark anywhere,
// in either case, such as "Report.PDF?page=2", is refused there and posted as MsgOpenOutside
// instead.
void PdfLinkHook(const char* url, bool* allow)
{
    // Set first, so that the early returns below leave the address allowed.
    if (allow)
        *allow = true;
    if (!url)
        return;
    const std::string address = url;
    std::string lower = address;
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // bytes of non-ASCII text can have.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    if (lower.find(information_web::kPdfMark) == std::string::npos)
        return;
    if (allow)
        *allow = false;
    // The address is posted as it came, not in lower case, since the path of a web address may
    // depend on case.
    if (UIManager* manager = UIManager::Current())
        manager->PostText(InformationWebUI::MsgOpenOutside, address, 0);
}

// --- rows -------------------------------------------------------------------

WebArticleItem::WebArticleItem() = default;
WebArticleItem::~WebArticleItem() = default;

// Can be called again on every picture message: once the picture is there it returns at once. A
// row without a web link never starts a load.
bool WebArticleItem::LoadPicture(const PictureUse& use)
{
    if (picture)
        return true;
    if (!information_links::IsWebLink(pictureUrl))
        return false;
    // The test of picture makes the result true only when the picture is in place, whatever the
    // loader returned.
    return LoadWebImage(pictureUrl, ImageCachePath(pictureUrl), picture, request, false, use) && picture;
}

// --- the shared list --------------------------------------------------------

InformationWebUI::InformationWebUI(const char* name) : InformationListUI(name)
{
    // Asks for the address of a note that has no link. The step reads m_openItem when it runs, so
    // OpenItem sets that before asking, and with no open note the step ends.
    m_urlAsk.SetSteps({ { GameCenter::kResearchUrlMessage,
                          [this] {
                              GameCenter* center = Center();
                              return center && m_openItem &&
                                             center->RequestResearchUrl(kResearchType, m_openItem->id, ClassName(),
                                                                        true)
                                         ? RequestChain::Outcome::Asked
                                         : RequestChain::Outcome::Ended;
                          },
                          RequestChain::kNone } });
    m_urlAsk.RetryFailures();
}

InformationWebUI::~InformationWebUI() = default;

void InformationWebUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    BindListControls(context);
}

void InformationWebUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    NoticeDeadWebView();
    m_urlAsk.Update(seconds);
}

void InformationWebUI::OnShow(bool visible)
{
    CustomUI::OnShow(visible);
    if (visible)
        return;
    // Stopped before the rows go, because the step reads the open item. The list is not kept while
    // hidden and has to be filled again on the next show.
    m_urlAsk.Stop();
    HideWebView();
    ClearItems();
    m_openItem = nullptr;
}

void InformationWebUI::StretchToBottom()
{
    if (!m_bgPanel)
        return;
    const int32_t bottom = m_bgPanel->Top + m_bgPanel->Height;
    for (VisualComponent* c : { m_itemListPanel, static_cast<VisualComponent*>(m_listBar), m_gridPanel })
        if (c)
            c->Height = std::max(0, bottom - c->Top);
    // The web view is placed only after the panels have their new heights.
    PlaceWebView();
    SetClientSize(m_bgPanel->Width, m_bgPanel->Height);
}

void InformationWebUI::FitToFrame()
{
    if (!m_bgPanel)
        return;
    if (IMainFrame* frame = MainFrame())
        m_bgPanel->Height = frame->GetContentRect(false).Height();
    StretchToBottom();
    LayoutItems();
    // Opening the note again loads its page anew for the new size, or asks for its address again
    // if it has no link.
    if (m_openItem)
        OpenItem(m_openItem);
}

void InformationWebUI::OnListMessage(UIMessage& message, bool& handled)
{
    switch (message.id) {
    case MainFrameUI::MsgWebPicture:
        // The message is not examined for its picture, so all rows with an article try again.
        for (auto& item : m_items)
            if (!item->moreRow)
                item->LoadPicture(PictureShownAt());
        handled = true;
        break;
    case GameCenter::kResearchUrlMessage:
        // The note's address asked for when it had no link of its own.
        if (Answered(int32_t(message.p1), &m_urlAsk) && m_openItem)
            if (GameCenter* center = Center())
                OpenWebPage(center->researchUrl);
        handled = true;
        break;
    default: break;
    }
}

void InformationWebUI::LayoutItems()
{
    const int32_t rowHeight = m_linePanel && m_itemListPanel ? m_linePanel->Top - m_itemListPanel->Top : 0;
    const int32_t moreHeight = m_updateButton ? m_updateButton->Height : rowHeight;
    // Positions are summed up because the "more" row may have another height. Two rows of 60 and a
    // "more" row of 40 start at 0, 60 and 120 and end at 160; in a panel of 100 the bar's Max is
    // 60.
    int32_t y = 0;
    for (auto& item : m_items) {
        item->y = y;
        item->height = item->moreRow ? moreHeight : rowHeight;
        y += item->height;
    }
    if (m_listBar) {
        m_listBar->Min = 0;
        m_listBar->Max = std::max(0, y - (m_itemListPanel ? m_itemListPanel->Height : 0));
        m_listBar->Position = std::clamp(m_listBar->Position, 0, m_listBar->Max);
        // At least 1, as the row height is 0 when the layout lacks the line panel or the list
        // panel.
        m_listBar->PageSize = std::max(1, rowHeight);
        m_listBar->AutoDragSize = false;
        GetScrollCtrl()->SetTarget(m_listBar, false);
    }
}

// To be called once m_items has been refilled. It gives up the old open item, then opens the first
// row or shows that there is none.
void InformationWebUI::AfterRebuild()
{
    LayoutItems();
    ForgetOpenItem();
    if (m_items.empty()) {
        HideWebView();
        ShowControl(m_noneLabel, true);
    } else {
        OpenItem(m_items.front().get());
    }
}

void InformationWebUI::OpenItem(WebArticleItem* item)
{
    if (!item)
        return;
    // The "more" row only raises the flag for the next page; the open note and its web page stay
    // as they are.
    if (item->moreRow) {
        m_loadMore = true;
        return;
    }
    HideWebView();
    for (auto& row : m_items)
        row->open = false;
    m_openItem = item;
    if (!item->link.empty()) {
        // A request still out for an earlier note is stopped, or its answer would replace the page
        // opened here.
        m_urlAsk.Stop();
        OpenWebPage(item->link);
    } else if (GameCenter* center = Center()) {
        // Emptied so that the address of an earlier note cannot be taken for this one's.
        center->researchUrl.clear();
        AskNow(m_urlAsk);
    }
    item->open = true;
    if (m_titleLabel)
        m_titleLabel->Caption = item->title;
}

// --- the daily information page ---------------------------------------------

DailyInformationUI::DailyInformationUI() : InformationWebUI("DailyInformationUI")
{
    // Asks for the notes of the current daily course group. The group is read when the step runs,
    // so a retry uses the group of that moment.
    m_notesAsk.SetSteps({ { 0,
                            [this] {
                                GameCenter* center = Center();
                                return center && center->RequestDailyResearch(GetDailyCourseGroupId(), ClassName(),
                                                                              true)
                                           ? RequestChain::Outcome::Asked
                                           : RequestChain::Outcome::Ended;
                            },
                            RequestChain::kNone } });
    m_notesAsk.RetryFailures();
}

void DailyInformationUI::OnShow(bool visible)
{
    InformationWebUI::OnShow(visible);
    if (!visible) {
        m_notesAsk.Stop();
        return;
    }
    ShowUnderFrameTitle(*this, kTitleButtons);
    // The base class drops the rows on hiding, so the notes are asked for on each show.
    AskNow(m_notesAsk);
}

void DailyInformationUI::Update(float seconds)
{
    InformationWebUI::Update(seconds);
    m_notesAsk.Update(seconds);
}

void DailyInformationUI::OnMessage(UIMessage& message, bool& handled)
{
    // The answer is taken only while the page is visible; otherwise it goes to the base class like
    // any other message.
    if (IsVisible() && message.id == GameCenter::kDailyResearchMessage) {
        if (Answered(int32_t(message.p1), &m_notesAsk))
            RebuildList();
        handled = true;
        return;
    }
    InformationWebUI::OnMessage(message, handled);
}

void DailyInformationUI::RebuildList()
{
    ClearItems();
    if (GameCenter* center = Center())
        for (size_t i = 0; i < center->dailyResearch.Count(); ++i) {
            RefPtr<GameCenter::TorvaneDaily> note = center->dailyResearch.At(i);
            if (!note)
                continue;
            auto item = std::make_unique<WebArticleItem>();
            item->title = note->title;
            item->date = note->researchTime;
            item->id = note->id;
            // May be empty, in which case OpenItem asks for the address by the note's id.
            item->link = note->link;
            m_items.push_back(std::move(item));
        }
    AfterRebuild();
}
