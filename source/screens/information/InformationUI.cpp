// The information page: categories, the paged article list, the search and
// the reader with its stock links, pictures, video and shortcut buttons.
#include "screens/information/InformationUI.h"

#include "datacenter/GameCenter.h"
#include "datacenter/GameCenterSlot.h"
#include "datacenter/records/InformationRecords.h"
#include "engine/settings/ServiceConstants.h"
#include "engine/tables/PresetDB.h"
#include "engine/tables/StockPreset.h"
#include "engine/text/StringSplitter.h"
#include "graphics/controls/KeyCodes.h"
#include "graphics/controls/UI_ScrollCtrl.h"
#include "graphics/controls/VCBitPanel.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCDesktop.h"
#include "graphics/controls/VCEdit.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCObjectList.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/display/VCBitmap.h"
#include "graphics/html/HTMLDocument.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/information/InformationFrame.h"
#include "screens/information/InformationLinks.h"
#include "screens/stocklist/FivePricePanel.h"
#include "ui/ControlBinding.h"
#include "ui/GameContext.h"
#include "ui/StripScroll.h"
#include "ui/UIMessage.h"
#include "ui/WebViewDialog.h"

#include <algorithm>

namespace information_ui {

constexpr float kDeceleration = 2.0f;
constexpr float kOverscroll = 0.2f;
constexpr int32_t kReaderSteps = 20;

int32_t PositionOf(const VCScrollBar* bar) { return bar ? bar->Position : 0; }

// Gives a bar the range 0 to maximum, where callers pass content size minus view size. Content
// smaller than the view gives a negative maximum, which becomes 0: 300 of content in a view of 500
// gives -200, so Max is 0. A pageSize of 0 leaves the bar's own page size alone.
void SetRange(VCScrollBar* bar, int32_t maximum, int32_t pageSize)
{
    if (!bar)
        return;
    bar->Min = 0;
    bar->Max = std::max(0, maximum);
    // Max must be settled before this line, as clamp needs a lower bound no greater than the upper
    // one. The position survives a new layout unless the range shrank below it: 300 with a new Max
    // of 120 becomes 120.
    bar->Position = std::clamp(bar->Position, 0, bar->Max);
    if (pageSize > 0)
        bar->PageSize = pageSize;
    bar->AutoDragSize = false;
}

} // namespace information_ui

InformationUI::InformationUI(const char* name) : InformationListUI(name)
{
    using Outcome = RequestChain::Outcome;
    // A chain of one step. Without a data center, or when the center returns false for the
    // request, the step reports Ended instead of Asked.
    m_categoriesAsk.SetSteps({ { 0,
                                 [this] {
                                     GameCenter* center = Center();
                                     return center && center->RequestMediaCategories(ClassName(), true)
                                                ? Outcome::Asked
                                                : Outcome::Ended;
                                 },
                                 RequestChain::kNone } });
    m_categoriesAsk.RetryFailures();
    // The page, category and keyword as they are when it goes out: the
    // category chosen, the next page, or the search.
    m_listAsk.SetSteps({ { 0,
                           [this] {
                               // The members are read when the step runs, so m_categoryId and
                               // m_page have to be set before m_listAsk is started, as
                               // SelectGroup, Search and Update do. The keyword comes straight
                               // from the search box, or is empty if the layout has no such box.
                               GameCenter* center = Center();
                               return center && center->RequestMediaList(m_categoryId, m_page, kPageSize,
                                                                         m_searchEdit ? m_searchEdit->GetText() : "",
                                                                         ClassName(), true)
                                          ? Outcome::Asked
                                          : Outcome::Ended;
                           },
                           RequestChain::kNone } });
    m_listAsk.RetryFailures();
}

InformationUI::~InformationUI() = default;

UI_ScrollCtrl* InformationUI::ReaderScroll()
{
    // Made on first use. Update ticks the controller only once it exists, so it must go on testing
    // m_readerScroll itself rather than call this method.
    if (!m_readerScroll) {
        m_readerScroll = MakeScrollCtrl();
        m_readerScroll->SetTarget(m_readerBar, false);
    }
    return m_readerScroll.get();
}

UI_ScrollCtrl* InformationUI::StripScroll()
{
    if (!m_stripScroll) {
        m_stripScroll = MakeScrollCtrl();
        m_stripScroll->SetTarget(m_stripBar, false);
    }
    return m_stripScroll.get();
}

void InformationUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    BindListControls(context);
    // A control of another class than VCButton comes out of the cast as null, which is why the
    // handlers below are hooked under null tests.
    auto buttonOf = [this](const std::string& name) { return dynamic_cast<VCButton*>(BindControl(*this, name)); };
    m_groupPanel = BindControl(*this, "GroupPanel");
    m_groupButton = buttonOf("GroupButton");
    m_stripBar = dynamic_cast<VCScrollBar*>(BindControl(*this, "ScrollBar3"));
    m_searchButton = buttonOf("SearchButton");
    m_searchEdit = dynamic_cast<VCEdit*>(BindControl(*this, "SearchEdit"));
    m_stockLinkButton = buttonOf("StockLinkButton");
    m_contentViewer = dynamic_cast<VCHTMLViewer*>(BindControl(*this, "ContentViewer"));
    m_youtubePanel = BindControl(*this, "YoutubePanel");
    m_youtubePlayPanel = BindControl(*this, "YoutubePlayPanel");
    m_readerBar = dynamic_cast<VCScrollBar*>(BindControl(*this, "ScrollBar2"));
    m_flowOpenButton = buttonOf("FlowOpenButton");
    m_flowCloseButton = buttonOf("FlowCloseButton");
    m_flowHomeButton = buttonOf("FlowHomeButton");
    m_flowPanel = BindControl(*this, "FlowPanel");
    for (int32_t i = 0; i < kFlowButtons; ++i)
        m_flowButtons[size_t(i)] = buttonOf("FlowButton" + std::to_string(i));
    m_openButton = buttonOf("OpenButton");

    // The group button stays hidden because it only serves as a template: PaintGroups draws it
    // once for each category in view. The casts give the list one element type, since buttons,
    // bars and plain components are mixed in it.
    for (VisualComponent* c : { static_cast<VisualComponent*>(m_groupButton), static_cast<VisualComponent*>(m_stripBar),
                                static_cast<VisualComponent*>(m_stockLinkButton),
                                static_cast<VisualComponent*>(m_contentViewer), m_youtubePanel, m_youtubePlayPanel })
        ShowControl(c, false);
    ShowControl(m_openButton, true);

    if (m_groupPanel)
        HookPointerPanel<InformationUI>(*m_groupPanel, this, &InformationUI::OnGroupDrag, &InformationUI::OnGroupPress,
                                        &InformationUI::OnGroupRelease, &InformationUI::PaintGroups);
    if (m_gridPanel) {
        m_gridPanel->MouseMoveHandler = [this](VisualComponent*, int32_t x, int32_t y) { OnReaderDrag(x, y); };
        m_gridPanel->MouseDownHandler = [this](VisualComponent*, int32_t, int32_t x, int32_t y) {
            OnReaderPress(x, y);
        };
        m_gridPanel->MouseUpHandler = [this](VisualComponent*, int32_t, int32_t x, int32_t y) {
            OnReaderRelease(x, y);
        };
        m_gridPanel->PaintHandler = [this](VisualComponent* c) { PaintReader(c); };
        AddScrollRegion(m_gridPanel, m_readerBar);
    }
    if (m_searchButton)
        m_searchButton->ClickHandler = [this](VisualComponent*) { Search(); };
    if (m_searchEdit) {
        m_searchEdit->MouseDownHandler = [this](VisualComponent*, int32_t, int32_t, int32_t) { OnSearchEditPress(); };
        m_searchEdit->KeyDownHandler = [this](VisualComponent*, int32_t key) { OnSearchEditKey(key); };
    }
    if (m_openButton)
        m_openButton->ClickHandler = [this](VisualComponent*) { OnOpenButton(); };
    if (m_flowOpenButton)
        m_flowOpenButton->ClickHandler = [this](VisualComponent*) { OpenFlow(); };
    if (m_flowCloseButton)
        m_flowCloseButton->ClickHandler = [this](VisualComponent*) { CloseFlow(); };
    if (m_flowHomeButton)
        m_flowHomeButton->ClickHandler = [this](VisualComponent*) { OnFlowHome(); };
    for (VCButton* button : m_flowButtons)
        if (button)
            button->ClickHandler = [this](VisualComponent* c) { OnFlowButton(c); };
}

// --- showing ----------------------------------------------------------------

void InformationUI::OnShow(bool visible)
{
    CustomUI::OnShow(visible);
    if (!visible) {
        // Both chains retry after a failure, so they are stopped here to keep a hidden page from
        // asking again.
        m_categoriesAsk.Stop();
        m_listAsk.Stop();
        HideWebView();
        m_openItem = nullptr;
        ReleasePictureTextures();
        return;
    }
    ShowUnderFrameTitle(*this, kTitleButtons);
    // The page starts afresh on each show: loaded articles and page counts are dropped, and the
    // list is asked for again from page 1.
    ClearCategoryItems();
    m_openItem = nullptr;
    m_page = 1;
    m_loadMore = false;
    m_listPressed = false;
    // The first request is left to Update, which can wait there until a data center exists.
    m_firstUpdate = true;
    CloseFlow();
    ShowControl(m_flowOpenButton, false);
    GameCenter* main = MainFrameUI::DataCenter();
    if (main && main->edition == kFlowEdition) {
        ShowControl(m_flowOpenButton, true);
        OpenFlow();
        m_fillFlow = true;
    }
    // Runs last because the place where the reader ends depends on whether the shortcut strip was
    // opened above.
    FitReaderToFlow();
}

// Sets heights so that the controls end level with the background panel. With the panel at Top 40
// and Height 700 the bottom is 740, so a control at Top 100 becomes 640 high; one that starts
// below the bottom gets 0.
void InformationUI::StretchToBottom(std::initializer_list<VisualComponent*> controls)
{
    if (!m_bgPanel)
        return;
    const int32_t bottom = m_bgPanel->Top + m_bgPanel->Height;
    for (VisualComponent* c : controls)
        if (c)
            c->Height = std::max(0, bottom - c->Top);
}

void InformationUI::FitToFrame()
{
    if (!m_bgPanel)
        return;
    // The background's height comes first, as the list, the reader, the shortcut strip and the
    // client size are all derived from it.
    if (IMainFrame* frame = MainFrame())
        m_bgPanel->Height = frame->GetContentRect(false).Height();
    StretchToBottom({ m_itemListPanel, m_listBar, m_gridPanel, m_readerBar });
    PlaceWebView();
    if (m_flowPanel && m_flowCloseButton) {
        // The shortcut panel is put so that it and a close button's height fit above the bottom,
        // and the buttons move by the same distance to keep their spacing. With a bottom of 740, a
        // button of 30 and a panel of 60, wanted is 650; a panel at 500 moves by 150. Once in
        // place dy is 0, so repeated calls do not drift.
        const int32_t wanted = m_bgPanel->Top + m_bgPanel->Height - m_flowCloseButton->Height - m_flowPanel->Height;
        const int32_t dy = wanted - m_flowPanel->Top;
        m_flowPanel->Top += dy;
        for (VisualComponent* c : { m_flowOpenButton, m_flowCloseButton, m_flowHomeButton })
            if (c)
                c->Top += dy;
        for (VCButton* c : m_flowButtons)
            if (c)
                c->Top += dy;
    }
    // Has to follow StretchToBottom, which has just given the reader its full height again.
    FitReaderToFlow();
    SetClientSize(m_bgPanel->Width, m_bgPanel->Height);
    LayoutItems();
    LayoutGroups();
    // Articles laid out for the old size are marked as not built before the open one is opened
    // again.
    for (auto& item : m_items)
        item->built = false;
    if (m_openItem)
        OpenItem(m_openItem);
}

void InformationUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    NoticeDeadWebView();
    if (m_readerScroll)
        m_readerScroll->Update(seconds);
    if (m_stripScroll)
        m_stripScroll->Update(seconds);
    GameCenter* center = Center();
    // Waits for a data center, then runs once per show. Known categories go straight to
    // RebuildGroups, which asks for the list through SelectGroup; otherwise the answer to the
    // category request leads there by way of OnListMessage.
    if (m_firstUpdate && center) {
        m_firstUpdate = false;
        if (center->mediaCategories.Count() == 0)
            m_categoriesAsk.Start();
        else
            RebuildGroups();
    }
    // The next page is held back while the list is pressed, so the rows are not replaced in the
    // middle of a drag.
    if (m_loadMore && !m_listPressed && center) {
        m_loadMore = false;
        // The scroller lets go of the bar so that it cannot move it while it is pinned to the end.
        // LayoutItems attaches it again when the answer rebuilds the list.
        GetScrollCtrl()->SetTarget(nullptr, false);
        if (m_listBar)
            m_listBar->Position = m_listBar->Max;
        // The last row is the "more" row, made with the number of the page loaded so far: after
        // page 3 this asks for page 4. An empty list asks for page 1.
        m_page = (m_items.empty() ? 0 : m_items.back()->page) + 1;
        m_listAsk.Start();
    }
    // The chains are updated after both places above that may start them, so a request started in
    // this pass is also updated in it.
    m_categoriesAsk.Update(seconds);
    m_listAsk.Update(seconds);
}

void InformationUI::OnListMessage(UIMessage& message, bool& handled)
{
    const int32_t result = int32_t(message.p1);
    switch (message.id) {
    case MsgShowReader:
        OpenItem(m_openItem);
        handled = true;
        break;
    case GameCenter::kMediaCategoriesMessage:
        if (Answered(result, &m_categoriesAsk))
            RebuildGroups();
        handled = true;
        break;
    case GameCenter::kMediaListMessage:
        if (Answered(result, &m_listAsk))
            RebuildItemList();
        break;
    case MainFrameUI::MsgWebPicture:
        // The message is not examined for which picture arrived, so all article rows try to load
        // theirs. Only the open article is shown again at once.
        for (auto& item : m_items) {
            if (item->IsMoreRow() || !item->LoadImages(m_contentViewer))
                continue;
            if (item.get() == m_openItem)
                OpenItem(item.get());
        }
        handled = true;
        break;
    default: break;
    }
}

// --- categories -------------------------------------------------------------

void InformationUI::RebuildGroups()
{
    GameCenter* center = Center();
    // With nothing to show, the old groups and selection stay as they are.
    if (!center || center->mediaCategories.Count() == 0)
        return;
    m_groups.clear();
    for (size_t i = 0; i < center->mediaCategories.Count(); ++i) {
        RefPtr<GameCenter::InformationCategory> category = center->mediaCategories.At(i);
        if (!category)
            continue;
        InformationGroup group;
        group.id = category->id;
        group.name = category->name;
        group.totalPages = category->totalPage;
        group.loadedPages = category->page;
        m_groups.push_back(group);
    }
    LayoutGroups();
    m_pendingCode.clear();
    if (MainFrameUI* frame = MainFrameUI::Instance()) {
        // The stock code is taken from the frame and cleared there, so one request to show a
        // stock's news is served once. RebuildItemList uses it later, when the articles have
        // arrived.
        m_pendingCode = frame->GetPendingCode();
        frame->ClearPendingCode();
    }
    // With a code waiting, the earlier category is forgotten, so the loop below does not return to
    // it and the first group is chosen.
    if (!m_pendingCode.empty())
        m_categoryId.clear();
    // The earlier category is kept if it is still in the new list, otherwise the first group is
    // taken. The pointer refers into m_groups, so the vector must not change size before
    // SelectGroup is done.
    InformationGroup* chosen = m_groups.empty() ? nullptr : &m_groups.front();
    for (InformationGroup& group : m_groups)
        if (group.id == m_categoryId)
            chosen = &group;
    m_page = 1;
    m_loadMore = false;
    SelectGroup(chosen);
}

// Places the groups side by side, all as wide as the template button. Eight groups of 120 make
// 960, and in a panel of 700 the strip can scroll by 260.
void InformationUI::LayoutGroups()
{
    const int32_t width = m_groupButton ? m_groupButton->Width : 0;
    for (size_t i = 0; i < m_groups.size(); ++i) {
        m_groups[i].x = int32_t(i) * width;
        m_groups[i].width = width;
    }
    const int32_t total = int32_t(m_groups.size()) * width;
    information_ui::SetRange(m_stripBar, total - (m_groupPanel ? m_groupPanel->Width : 0), 0);
    if (m_stripBar)
        StripScroll()->SetTarget(m_stripBar, false);
}

void InformationUI::PaintGroups(VisualComponent* panel)
{
    if (!panel || !m_groupButton)
        return;
    const int32_t scroll = information_ui::PositionOf(m_stripBar);
    // The template's caption and pressed state are overwritten for each group drawn, so they are
    // saved here and put back after the loop.
    const std::string caption = m_groupButton->Caption;
    const bool down = m_groupButton->Down;
    for (const InformationGroup& group : m_groups) {
        // Group positions are relative to the strip's content. A group at 240 with the strip
        // scrolled by 200 and the panel at Left 10 is drawn at 50; groups wholly outside the panel
        // are skipped.
        const int32_t left = panel->Left + group.x - scroll;
        if (left >= panel->Left + panel->Width || left + group.width <= panel->Left)
            continue;
        m_groupButton->Caption = group.name;
        m_groupButton->Down = group.selected;
        // The drawing offset is relative to where the template itself stands, hence the
        // subtraction of its Left and Top.
        DrawTemplateAt(m_groupButton, left - m_groupButton->Left, panel->Top - m_groupButton->Top);
    }
    m_groupButton->Caption = caption;
    m_groupButton->Down = down;
}

// Takes coordinates relative to the panel, unlike PaintGroups, which adds the panel's own
// position. The bounds are strict, so a point exactly on an edge belongs to no group: with a width
// of 120, x = 120 hits neither neighbour.
InformationGroup* InformationUI::FindGroupAt(int32_t x, int32_t y)
{
    if (!m_groupPanel || y <= 0 || y >= m_groupPanel->Height)
        return nullptr;
    const int32_t scroll = information_ui::PositionOf(m_stripBar);
    for (InformationGroup& group : m_groups)
        if (x > group.x - scroll && x < group.x - scroll + group.width)
            return &group;
    return nullptr;
}

void InformationUI::OnGroupPress(VisualComponent*, int32_t, int32_t x, int32_t y)
{
    StripScroll()->OnPress(x, y);
    InformationGroup* group = FindGroupAt(x, y);
    // An index is kept rather than a pointer, because RebuildGroups may refill m_groups between
    // press and release. -1 stands for a press beside the groups and matches no index.
    m_pressedGroup = group ? int32_t(group - m_groups.data()) : -1;
}

void InformationUI::OnGroupDrag(VisualComponent*, int32_t x, int32_t y) { StripScroll()->OnDrag(x, y); }

// A category is chosen only by a tap that begins and ends on the same group; a drag merely scrolls
// the strip.
void InformationUI::OnGroupRelease(VisualComponent*, int32_t, int32_t x, int32_t y)
{
    if (!strips::ReleaseIsTap(StripScroll(), x, y))
        return;
    InformationGroup* group = FindGroupAt(x, y);
    if (group && int32_t(group - m_groups.data()) == m_pressedGroup)
        SelectGroup(group);
}

// Marks the group as selected and asks for its articles, even when it was selected already. Only a
// change of category goes back to page 1 and the top of the list.
void InformationUI::SelectGroup(InformationGroup* group)
{
    if (!group)
        return;
    HideWebView();
    for (InformationGroup& g : m_groups)
        g.selected = false;
    group->selected = true;
    // Must compare before m_categoryId is overwritten below, or no change would ever be seen.
    if (group->id != m_categoryId) {
        m_page = 1;
        if (m_listBar)
            m_listBar->Position = 0;
    }
    m_categoryId = group->id;
    AskNow(m_listAsk);
}

// --- the list ---------------------------------------------------------------

void InformationUI::ClearCategoryItems()
{
    if (GameCenter* center = Center())
        for (size_t i = 0; i < center->mediaCategories.Count(); ++i)
            if (RefPtr<GameCenter::InformationCategory> category = center->mediaCategories.At(i)) {
                category->ResetMedia();
                category->totalPage = 0;
            }
    for (InformationGroup& group : m_groups) {
        group.totalPages = 0;
        group.loadedPages = 0;
    }
}

// The code is looked for as plain text inside the row's stocks. For rows with "A1" and "B2;C3",
// the code "C3" gives 1, while "D4" or an empty code gives 0.
int32_t InformationUI::PickForStock(const std::vector<std::unique_ptr<InformationItem>>& items,
                                    const std::string& code)
{
    if (items.empty())
        return -1;
    if (!code.empty())
        for (size_t i = 0; i < items.size(); ++i)
            if (!items[i]->IsMoreRow() && items[i]->stocks.find(code) != std::string::npos)
                return int32_t(i);
    return 0;
}

void InformationUI::RebuildItemList()
{
    FillFlowButtons();
    ClearItems();
    GameCenter* center = Center();
    // The lookup is by the category's id, although the method's name speaks of a name.
    RefPtr<GameCenter::InformationCategory> category =
        center ? center->mediaCategories.FindByName(m_categoryId) : RefPtr<GameCenter::InformationCategory>();
    if (category) {
        for (InformationGroup& group : m_groups)
            if (group.id == m_categoryId) {
                group.totalPages = category->totalPage;
                group.loadedPages = category->page;
            }
        for (size_t i = 0; i < category->media.Count(); ++i) {
            RefPtr<GameCenter::InformationView> article = category->media.At(i);
            if (article && article->categoryId == m_categoryId)
                m_items.push_back(std::make_unique<InformationItem>(article.Get()));
        }
        // A "more" row follows only while pages remain: page 2 of 5 gets one, page 5 of 5 does
        // not.
        if (category->page < category->totalPage)
            m_items.push_back(std::make_unique<InformationItem>(nullptr, category->page));
    }
    LayoutItems();
    // m_openItem may still point at a row of the old list, so it is given up before a new article
    // is opened.
    ForgetOpenItem();
    // This way out leaves m_pendingCode set, so a later answer that does bring rows can still use
    // it.
    if (m_items.empty()) {
        ShowControl(m_noneLabel, true);
        return;
    }
    // The list has rows at this point, so the result cannot be -1 and the cast to an index holds.
    const int32_t chosen = PickForStock(m_items, m_pendingCode);
    m_pendingCode.clear();
    OpenItem(m_items[size_t(chosen)].get());
}

void InformationUI::LayoutItems()
{
    // The row height is read from the layout, as the distance from the list's top to the line
    // panel: 100 and 160 give 60, so the fourth row starts at 180. If either control is missing,
    // it is 0.
    const int32_t rowHeight = m_linePanel && m_itemListPanel ? m_linePanel->Top - m_itemListPanel->Top : 0;
    for (size_t i = 0; i < m_items.size(); ++i) {
        m_items[i]->y = int32_t(i) * rowHeight;
        m_items[i]->height = rowHeight;
    }
    information_ui::SetRange(m_listBar,
                             int32_t(m_items.size()) * rowHeight - (m_itemListPanel ? m_itemListPanel->Height : 0),
                             rowHeight);
    // Also undoes the detaching done in Update when a further page was asked for.
    if (m_listBar)
        GetScrollCtrl()->SetTarget(m_listBar, false);
}

void InformationUI::OnSearchEditPress()
{
    if (m_searchEdit)
        m_searchEdit->SetText(std::string());
}

void InformationUI::OnSearchEditKey(int32_t key)
{
    if (key == VKey::Return)
        Search();
}

// An unchanged keyword is ignored, and as m_lastKeyword starts empty, a first search with an empty
// box does nothing. Emptying the box after a search counts as a change.
void InformationUI::Search()
{
    const std::string keyword = m_searchEdit ? m_searchEdit->GetText() : std::string();
    if (keyword == m_lastKeyword)
        return;
    m_lastKeyword = keyword;
    // Articles found for the old keyword must go before the new request, and paging starts over,
    // since page numbers belong to one keyword.
    ClearCategoryItems();
    m_page = 1;
    AskNow(m_listAsk);
}

void InformationUI::OnOpenButton()
{
    // A "more" row has no article to open in a window of its own.
    if (!m_openItem || m_openItem->IsMoreRow())
        return;
    // The hook may be unset, in which case the button does nothing. The id is what the detached
    // window uses to find the article.
    if (const auto& open = GetFrameHooks().openDetachedWindow)
        open(GameContext::DetachedInformation, m_openItem->id, m_openItem->title);
}
