// A stock page's daily commentaries: pages of notes that name the stock,
// each row with its picture and title, the open one framed.
#include "screens/information/InformationWebUI.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/InformationRecords.h"
#include "engine/text/StringSplitter.h"
#include "graphics/controls/VCBitPanel.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/HTMLDocument.h"
#include "graphics/html/HTMLGrammar.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/information/InformationItem.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "screens/stocklist/FivePricePanel.h"
#include "ui/ControlBinding.h"
#include "ui/DetachedWindowFit.h"

#include <algorithm>

namespace analyse_daily {

// Gives Symbol() something to return by reference when there is no owner; a local string would be
// gone before the caller read it.
const std::string kNoSymbol;

} // namespace analyse_daily

AnalyseDailyUI::AnalyseDailyUI(ViewPageframeUI* owner) : InformationWebUI("AnalyseDailyUI"), m_owner(owner)
{
    // The step reads m_page and the stock when it runs, not when it is set up, so whoever changes
    // m_page must do so before AskNow. Without a data center or a code, or when the center sends
    // nothing, the step reports Ended instead of waiting for a reply.
    m_pageAsk.SetSteps({ { 0,
                           [this] {
                               GameCenter* center = Center();
                               const std::string& code = Symbol();
                               return center && !code.empty() &&
                                              center->RequestDailyResearchPage(m_page, kPageSize, code, ClassName(),
                                                                               true)
                                          ? RequestChain::Outcome::Asked
                                          : RequestChain::Outcome::Ended;
                           },
                           RequestChain::kNone } });
    m_pageAsk.RetryFailures();
}

AnalyseDailyUI::~AnalyseDailyUI()
{
    // The viewer may hold the document of a row, and the rows die with this screen. Putting its
    // own document back keeps it from pointing at a freed one.
    if (m_contentViewer)
        m_contentViewer->SetDocument(m_contentViewer->OwnDocument(), true);
}

// RebuildList hands this size to each row's picture load, so the picture is fetched for the
// template's place. Without the panel a default PictureUse is passed.
PictureUse AnalyseDailyUI::PictureShownAt() const
{
    return m_imagePanel ? PictureUse { m_imagePanel->Width, m_imagePanel->Height } : PictureUse();
}

// Empty without an owner, which Update takes as nothing to ask for.
const std::string& AnalyseDailyUI::Symbol() const
{
    return m_owner ? m_owner->CurrentCode() : analyse_daily::kNoSymbol;
}

void AnalyseDailyUI::OnCreate(UICreateContext& context)
{
    InformationWebUI::OnCreate(context);
    m_imagePanel = BindControl(*this, "ImagePanel");
    m_contentViewer = dynamic_cast<VCHTMLViewer*>(BindControl(*this, "ContentViewer"));
    for (int32_t i = 0; i < kPickPieces; ++i)
        m_pickPanels[size_t(i)] = BindControl(*this, "PickPanel" + std::to_string(i));
    // These controls are only templates that PaintList stamps once per row, so they stay hidden as
    // controls of their own.
    ShowControl(m_imagePanel, false);
    ShowControl(m_contentViewer, false);
    for (VisualComponent* piece : m_pickPanels)
        ShowControl(piece, false);
}

void AnalyseDailyUI::OnShow(bool visible)
{
    InformationWebUI::OnShow(visible);
    if (!visible) {
        // OnMessage ignores replies while hidden, so a request left running would be waited for in
        // vain.
        m_pageAsk.Stop();
        return;
    }
    // An address that arrived just before hiding is dropped, or the next Update would open its
    // page unasked.
    m_urlReady = false;
    GameCenter* center = Center();
    // The notes held are another stock's when the page moved on while this
    // screen was hidden: its own start again from the first page.
    if (center && center->dailyResearch.Count() > 0 && center->dailyResearch.Key() == Symbol()) {
        RebuildList();
    } else {
        // RebuildList skips notes kept under another key, so the list starts empty and the next
        // Update asks for page 1.
        m_page = 1;
        m_loadMore = true;
        RebuildList();
    }
}

void AnalyseDailyUI::Update(float seconds)
{
    InformationWebUI::Update(seconds);
    const std::string& code = Symbol();
    GameCenter* center = Center();
    if (code.empty() || !center)
        return;
    if (m_loadMore) {
        // With a "more" row at the end, the last note is the row before it. Ten notes of page 1
        // and that row make eleven items, so m_items[9] gives page 1 and page 2 is asked for. With
        // fewer than two rows m_page stays as it was set, which is how a fresh start gets page 1.
        if (m_items.size() >= 2)
            m_page = m_items[m_items.size() - 2]->page + 1;
        // Without the member's course group nothing is sent: ask again later.
        AskNow(m_pageAsk);
        // The wish is dropped only once the step is waiting for its reply; until then each Update
        // tries again.
        if (m_pageAsk.Waiting(0))
            m_loadMore = false;
    }
    m_pageAsk.Update(seconds);
    if (m_urlReady) {
        // Cleared before opening, so one reply opens at most one page.
        m_urlReady = false;
        if (!center->researchUrl.empty())
            OpenWebPage(center->researchUrl);
    }
}

void AnalyseDailyUI::OnMessage(UIMessage& message, bool& handled)
{
    // A hidden screen leaves the message unhandled.
    if (!IsVisible())
        return;
    const int32_t result = int32_t(message.p1);
    switch (message.id) {
    case GameCenter::kDailyResearchMessage:
        if (Answered(result, &m_pageAsk)) {
            // A late reply for another stock took the list: ask for ours.
            if (GameCenter* center = Center(); center && center->dailyResearch.Key() != Symbol()) {
                m_page = 1;
                m_loadMore = true;
            }
            // After a reply for another stock this leaves no notes, so Update finds no row to
            // count on from and keeps the m_page of 1 set above.
            RebuildList();
        }
        handled = true;
        return;
    case GameCenter::kResearchUrlMessage:
        if (Answered(result, &m_urlAsk))
            m_urlReady = true;
        handled = true;
        return;
    case ViewPageframeUI::MsgStockShown:
        // Another stock: its notes start again from the first page.
        m_pageAsk.Stop();
        m_page = 1;
        m_loadMore = true;
        HideWebView();
        ClearItems();
        if (GameCenter* center = Center())
            center->dailyResearch.Clear();
        // Leaves the switch without marking the message handled, so the base class gets to see the
        // change of stock too.
        break;
    default: break;
    }
    InformationWebUI::OnMessage(message, handled);
}

void AnalyseDailyUI::RebuildList()
{
    ClearItems();
    GameCenter* center = Center();
    // One viewer lays out every row in turn. Its present document is remembered here and put back
    // after the loop, or it would keep the last row's.
    HTMLDocument* own = m_contentViewer ? m_contentViewer->GetDocument() : nullptr;
    // Only the notes of the stock shown.
    const bool ours = center && center->dailyResearch.Key() == Symbol();
    // `ours` is false without a data center, so testing it first also guards the calls on
    // `center`.
    for (size_t i = 0; ours && i < center->dailyResearch.Count(); ++i) {
        RefPtr<GameCenter::TorvaneDaily> note = center->dailyResearch.At(i);
        if (!note)
            continue;
        auto item = std::make_unique<WebArticleItem>();
        item->document = std::make_unique<HTMLDocument>();
        if (m_contentViewer) {
            m_contentViewer->SetDocument(item->document.get(), true);
            m_contentViewer->Document.clear();
            // Each blank in the title starts a new line: "Morning note" becomes "Morning<br>" and
            // "note<br>", with the time below. The pieces are escaped before the tag is added, so
            // a '<' in a title shows as text.
            StringSplitter::ForEachPiece(note->title, ' ', [this](std::string_view piece) {
                m_contentViewer->Document.push_back(HtmlEscape(std::string(piece)) + "<br>");
            });
            m_contentViewer->Document.push_back(HtmlEscape(note->researchTime));
            m_contentViewer->UpdateDocument(false, 0);
        }
        item->title = note->title;
        item->date = note->researchTime;
        item->id = note->id;
        item->link = note->link;
        item->pictureUrl = note->image;
        item->page = note->page;
        item->lastPage = note->isEnd;
        item->LoadPicture(PictureShownAt());
        m_items.push_back(std::move(item));
    }
    if (m_contentViewer)
        m_contentViewer->SetDocument(own, true);
    // The "more" row is added only below notes whose last one is not marked as the end; an empty
    // list gets none.
    if (!m_items.empty() && !m_items.back()->lastPage) {
        auto more = std::make_unique<WebArticleItem>();
        more->moreRow = true;
        m_items.push_back(std::move(more));
    }
    AfterRebuild();
}

void AnalyseDailyUI::PaintList(VisualComponent* panel)
{
    if (!panel)
        return;
    const int32_t scroll = m_listBar ? m_listBar->Position : 0;
    for (const auto& item : m_items) {
        const int32_t top = item->y - scroll;
        // Skips rows wholly outside the panel. With a panel 400 high, a row at y 500 and 80 high
        // is skipped at scroll 100 (top is 400) and at scroll 580 (its bottom is at 0).
        if (top >= panel->Height || top + item->height <= 0)
            continue;
        if (item->moreRow) {
            // Taking off the button's own Top puts it exactly at the row's top. The note templates
            // below are moved by `top` alone and so keep their designed offset inside the row.
            if (m_updateButton)
                DrawTemplateAt(m_updateButton, 0, panel->Top + top - m_updateButton->Top);
            continue;
        }
        if (auto* image = dynamic_cast<VCBitPanel*>(m_imagePanel); image && item->picture) {
            image->Glyph.Bitmap = item->picture;
            image->Glyph.Stretch = true;
            DrawTemplateAt(image, 0, top);
            // The glyph only borrows the row's picture; clearing it keeps the template from
            // pointing at a picture whose row has gone.
            image->Glyph.Bitmap = nullptr;
        }
        if (m_contentViewer && item->document) {
            VCHTMLViewer::ShownForDrawing content(*m_contentViewer, item->document.get());
            DrawTemplateAt(m_contentViewer, 0, top);
        }
        DrawTemplateAt(m_linePanel, 0, top);
        if (item->open && m_pickPanels[0] && m_pickPanels[1] && m_pickPanels[2]) {
            // The middle piece stretches from under the first to the last.
            VisualComponent* middle = m_pickPanels[1];
            // With the first piece at Top 0 and 10 high and the last at Top 70, the middle starts
            // at 10 and is 60 high. Pieces that overlap give height 0, not a negative one.
            const int32_t middleTop = m_pickPanels[0]->Top + m_pickPanels[0]->Height;
            const int32_t oldHeight = middle->Height;
            middle->Height = std::max(0, m_pickPanels[2]->Top - middleTop);
            DrawTemplateAt(m_pickPanels[0], 0, top);
            DrawTemplateAt(middle, 0, top + middleTop - middle->Top);
            DrawTemplateAt(m_pickPanels[2], 0, top);
            // The template is shared, so its designed height is put back after drawing.
            middle->Height = oldHeight;
        }
    }
}

void AnalyseDailyUI::OnResize(int32_t width, int32_t height)
{
    if (!IsLoaded())
        return;
    // The order matters: the page gets its new size first, then the rows are laid out in it, and
    // the open article is opened again last, over the final places.
    FitPageToArea(*this, m_bgPanel, width, height);
    StretchToBottom();
    LayoutItems();
    if (m_openItem)
        OpenItem(m_openItem);
}
