/*
 * Lets the member pick a broker branch and fills the stock list with that branch's top-10
 * rankings. A choice from a tab, the grid, the search dialog or the quick search ends in
 * RequestBranch, which writes the branch into m_topLabel and starts m_topAsk. The chain's step
 * reads the branch back from that label when it asks, so the label is the shared state between
 * choosing and asking. The reply comes through OnMessage, and ShowBrokerTop then turns the
 * rankings held by GameCenter into list rows. OnCreate has to bind the controls before any of this
 * works, and a control the layout lacks stays null and is tested for where it is used.
 */
#include "screens/industry/BrokerPageframeUI.h"

#include "datacenter/records/RankingRecords.h"
#include "engine/settings/Profile.h"
#include "engine/tables/StringPreset.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCEdit.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/VCHTMLViewer.h"
#include "net/LumenfallStockStomp.h"
#include "net/RealtimeStockStore.h"
#include "screens/industry/BrokerRules.h"
#include "screens/industry/BrokerSearchUI.h"
#include "screens/industry/CellGrid.h"
#include "screens/industry/IndustryTiles.h"
#include "screens/pageframe/ListPageShow.h"
#include "screens/stocklist/FivePricePanel.h"
#include "screens/stocklist/ViewStockUI.h"
#include "screens/strategy/GridTap.h"
#include "ui/ControlBinding.h"
#include "ui/LayoutScaling.h"
#include "ui/UIMessage.h"

#include <algorithm>

namespace broker_page {

constexpr int32_t kUnauthorized = 401;
constexpr const char* kOkTitle = "ok";

std::vector<std::string> NoFavourites;

// Returned by reference, so adding or removing a code changes the profile's own list. With no
// current profile the edits go to NoFavourites, which lives in memory only and is shared by every
// caller in that state.
std::vector<std::string>& Favourites() { return Profile::Current ? Profile::Current->FavoriteBrokers : NoFavourites; }

} // namespace broker_page

BrokerPageframeUI::BrokerPageframeUI() : GrouplessPageframeUI("BrokerPageframeUI")
{
    // The page's stocks come from the branch, not the base page's timed chain.
    m_strategyChainOn = false;
    // The step reads the caption at the moment it asks, not when the chain starts, so a retry asks
    // for the branch the label names by then. An empty caption, no game center or a request that
    // was not accepted ends the chain instead of leaving it waiting for a reply.
    m_topAsk.SetSteps({ { GameCenter::kBrokerLatestTop10Message,
                          [this] {
                              GameCenter* center = CurrentCenter();
                              const std::string caption = TopCaption();
                              if (!center || caption.empty() ||
                                  !center->RequestBrokerLatestTop10(caption, true, ClassName()))
                                  return RequestChain::Outcome::Ended;
                              return RequestChain::Outcome::Asked;
                          },
                          RequestChain::kNone } });
    m_topAsk.RetryFailures();
}

void BrokerPageframeUI::Update(float seconds)
{
    GrouplessPageframeUI::Update(seconds);
    m_topAsk.Update(seconds);
}

// The header only forward-declares BrokerSearchUI, which m_search holds; the full type is known
// here.
BrokerPageframeUI::~BrokerPageframeUI() = default;

void BrokerPageframeUI::OnCreate(UICreateContext& context)
{
    // Has to come before the bindings below, because the quick-search list's handler must replace
    // the one the page frame installs. The call names ViewPageframeUI, so an OnCreate of the
    // direct base GrouplessPageframeUI would not run.
    ViewPageframeUI::OnCreate(context);
    // Gives null both for a missing control and for one that is not a button, so each result is
    // tested before a handler is set.
    auto button = [this](const std::string& name) { return dynamic_cast<VCButton*>(BindControl(*this, name)); };
    for (int32_t k = 0; k < kTabs; ++k)
        if ((m_tabButtons[k] = button(industry::Numbered("FuncButton%d", k))))
            m_tabButtons[k]->ClickHandler = [this](VisualComponent* b) { SelectBrokerTab(b); };
    m_brokerListPanel = BindControl(*this, "BrokerListPanel");
    m_topLabel = dynamic_cast<VCLabel*>(BindControl(*this, "TopLabel"));
    SetControlVisible(BindControl(*this, "SellBuyLabel"), false);
    m_cellButton = button("HLineButton");
    // The button is never shown as a control: it serves as the template whose size and look the
    // grid's cells take.
    SetControlVisible(m_cellButton, false);
    if (VCButton* search = button("SearchButton"))
        search->ClickHandler = [this](VisualComponent*) { OpenBrokerSearch(); };
    m_favoriteButton = button("FavoriteButton");
    if (m_favoriteButton)
        m_favoriteButton->MouseUpHandler = [this](VisualComponent*, int32_t, int32_t, int32_t) { OnFavoriteButton(); };
    m_searchPanel = BindControl(*this, "SearchPanel");
    m_searchEdit = dynamic_cast<VCEdit*>(BindControl(*this, "SearchEdit"));
    m_brokerSearchList = dynamic_cast<VCListBox*>(BindControl(*this, "SearchListBox"));
    m_gridScroll = dynamic_cast<VCScrollBar*>(BindControl(*this, "ScrollBar3"));
    for (VisualComponent* c : { m_searchPanel, static_cast<VisualComponent*>(m_searchEdit),
                                static_cast<VisualComponent*>(m_brokerSearchList) })
        SetControlVisible(c, false);
    if (m_searchEdit) {
        m_searchEdit->MouseDownHandler = [this](VisualComponent*, int32_t, int32_t, int32_t) { OnSearchEditPress(); };
        m_searchEdit->ChangeHandler = [this](VisualComponent*, const VCHandlerArgs&) { OnSearchEditChange(); };
    }
    if (m_brokerSearchList) {
        // Replaces the page frame's stock-search handler on the same control.
        m_brokerSearchList->MouseUpHandler = [this](VisualComponent*, int32_t, int32_t, int32_t) {
            OnSearchListPick();
        };
        if (m_brokerSearchList->VScrollBar)
            AddScrollRegion(m_brokerSearchList, m_brokerSearchList->VScrollBar);
    }
    if (VisualComponent* p = m_brokerListPanel) {
        p->PaintHandler = [this](VisualComponent* c) { PaintBrokerGrid(c); };
        p->MouseDownHandler = [this](VisualComponent*, int32_t, int32_t x, int32_t y) { OnBrokerGridPress(x, y); };
        p->MouseUpHandler = [this](VisualComponent*, int32_t, int32_t x, int32_t y) { OnBrokerGridRelease(x, y); };
        if (m_gridScroll)
            AddScrollRegion(p, m_gridScroll);
    }
}

std::string BrokerPageframeUI::TopCaption() const { return m_topLabel ? m_topLabel->Caption : std::string(); }

// -- layout and showing

void BrokerPageframeUI::FitToFrame()
{
    if (!m_bgPanel)
        return;
    // The three panels are stretched from their own top to this line. A panel that starts below it
    // gets height 0: with bottom 500 and Top 520 the difference is -20, which max turns into 0.
    const int32_t bottom = FitBackgroundToFrame();
    for (VisualComponent* c : { m_bgBasePanel, m_stockListPanel, m_brokerListPanel })
        if (c)
            c->Height = std::max(0, bottom - c->Top);
    if (m_gridScroll && m_brokerListPanel)
        m_gridScroll->Height = m_brokerListPanel->Height;
    // The branch chart's tab and the two the page places to its left.
    for (int32_t i = 0; i < 3 && i < kTabButtons; ++i)
        ShowControl(m_pageButtons[i], true);
    // Each button is placed against the one before it, from right to left. With button 0 at Left
    // 600 and widths of 80, button 1 goes to 520 and button 2 to 440. A missing button is skipped
    // and leaves no gap, but without button 0 nothing is moved.
    VCButton* previous = m_pageButtons[0];
    for (int32_t i = 1; i < 3 && i < kTabButtons; ++i) {
        VCButton* b = m_pageButtons[i];
        if (!b || !previous)
            continue;
        MoveControl(b, previous->Left - b->Width, b->Top);
        previous = b;
    }
    // One and a half widths leave a gap of half a button: a plus button 20 wide next to a tab at
    // 440 goes to 410 and ends at 430.
    if (m_plusButton && previous)
        MoveControl(m_plusButton, previous->Left - (m_plusButton->Width * 3) / 2, m_plusButton->Top);
    SetClientSize(m_bgPanel->Width, m_bgPanel->Height);
    if (m_descriptionViewer)
        m_descriptionViewer->UpdateDocument(false, 0);
    AlignLimitPanel(*this);
    FitStockList();
    FitOpenAnalysis();
}

void BrokerPageframeUI::ApplyEdition(int32_t)
{
    for (int32_t i = 0; i < kTabButtons; ++i)
        ShowControl(m_pageButtons[i], i < 3);
    ShowControl(m_cbButton, false);
    // The remembered tab may be one that was just hidden, so an index outside 0-2 falls back to
    // the first tab before it is used to index m_pageButtons.
    if (m_currentTab < 0 || m_currentTab >= 3)
        m_currentTab = 0;
    ShowAnalysisTab(m_pageButtons[m_currentTab]);
}

void BrokerPageframeUI::OnShow(bool visible)
{
    ViewPageframeUI::OnShow(visible);
    if (!visible)
        return;
    list_page::ShowTitleBar(kTitleButtons);
    // A token reply still on its way from an earlier showing must not trigger a request of its
    // own, since the tab selection below asks afresh.
    topAfterToken = false;
    // The layout comes before the tab selection, because SelectBrokerTab computes the scroll range
    // from the panel height set here.
    FitToFrame();
    // Reselecting the remembered tab rebuilds the grid, so each showing starts at that tab's first
    // branch and not at the branch chosen last.
    SelectBrokerTab(m_tabButtons[brokerTab]);
    ShowControl(m_addButton, true);
}

// -- tabs and the grid

void BrokerPageframeUI::SelectBrokerTab(VisualComponent* button)
{
    // Tabs are matched by pointer, and null slots are skipped first, so a null button matches
    // none. An unknown button lifts all the tabs but keeps the present grid and branch.
    int32_t clicked = -1;
    for (int32_t k = 0; k < kTabs; ++k) {
        if (!m_tabButtons[k])
            continue;
        const bool hit = m_tabButtons[k] == button;
        m_tabButtons[k]->Down = hit;
        if (hit)
            clicked = k;
    }
    if (clicked < 0)
        return;
    brokerTab = clicked;
    brokers.clear();
    // The index refers to the list just cleared; kept, it could pair a press on the old tab with a
    // release on the new one.
    pressedEntry = -1;
    for (broker::Branch& branch : broker::BranchesOfTab(brokerTab))
        brokers.push_back({ std::move(branch.name), std::move(branch.code), false });
    const int32_t cellHeight = m_cellButton ? m_cellButton->Height : 0;
    if (m_gridScroll) {
        m_gridScroll->Min = 0;
        m_gridScroll->Position = 0;
        m_gridScroll->Max = industry::GridScrollMax(brokers.size(), cellHeight,
                                                    m_brokerListPanel ? m_brokerListPanel->Height : 0);
    }
    if (GameCenter* center = CurrentCenter())
        center->ClearBrokerRankings();
    // A tab without a branch shows an empty grid and asks for nothing.
    if (brokers.empty()) {
        // With the caption empty as well, a retry of the previous branch finds nothing to ask for
        // and ends. The empty code matches no table record, so the favourite button goes up.
        currentBrokerCode.clear();
        if (m_topLabel)
            m_topLabel->Caption.clear();
        SetFavoriteDown(std::string());
        return;
    }
    industry::GridEntry& first = brokers.front();
    first.selected = true;
    currentBrokerCode = first.code;
    SetFavoriteDown(currentBrokerCode);
    RequestBranch(first.code + " " + first.name);
}

// The single way to a new top 10. The caption is set before the chain runs because the chain's
// step reads it from the label; in the other order it would ask for the previous branch. Without a
// label the caption reads as empty and nothing is asked.
void BrokerPageframeUI::RequestBranch(const std::string& text)
{
    if (m_topLabel)
        m_topLabel->Caption = text;
    // Drops a retry that was waiting for a token on behalf of the previous branch; the new branch
    // gets its own request below.
    topAfterToken = false;
    GameCenter* center = CurrentCenter();
    if (!center)
        return;
    // Emptied before the request, so the previous branch's stocks cannot be taken for the new
    // one's while the reply is out.
    center->ClearBrokerRankings();
    // The member's choice asks at once and counts failures afresh.
    m_topAsk.Start();
    m_topAsk.Update(RequestChain::kSoon);
}

void BrokerPageframeUI::SetFavoriteDown(const std::string& code)
{
    if (m_favoriteButton)
        m_favoriteButton->Down = IsFavoriteBroker(code);
}

bool BrokerPageframeUI::IsFavoriteBroker(const std::string& code) const
{
    return broker::IsFavourite(broker_page::Favourites(), code);
}

void BrokerPageframeUI::PaintBrokerGrid(VisualComponent* panel)
{
    // The template, the entry count and the scroll position are the same ones HitEntry passes on.
    // They have to stay in step, or a tap would choose another branch than the one painted under
    // it.
    industry::PaintCellGrid(panel, m_cellButton, brokers.size(), broker::kGridColumns,
                            m_gridScroll ? m_gridScroll->Position : 0, [this](size_t i, VCButton& cell) {
                                cell.Down = brokers[i].selected;
                                cell.Caption = brokers[i].name;
                            });
}

int32_t BrokerPageframeUI::HitEntry(int32_t x, int32_t y) const
{
    return industry::HitCellGrid(m_brokerListPanel, m_cellButton, brokers.size(),
                                 m_gridScroll ? m_gridScroll->Position : 0, x, y);
}

// A press chooses nothing yet: the choice is made on release, where IsGridTap compares the entry
// hit then with pressedEntry.
void BrokerPageframeUI::OnBrokerGridPress(int32_t x, int32_t y) { NoteGridPress(HitEntry(x, y), pressedEntry); }

void BrokerPageframeUI::OnBrokerGridRelease(int32_t x, int32_t y)
{
    const int32_t hit = HitEntry(x, y);
    if (!IsGridTap(hit, pressedEntry))
        return;
    // From here the hit is used as an index, so IsGridTap must have turned down a negative one.
    const industry::GridEntry& entry = industry::SelectOnlyEntry(brokers, size_t(hit));
    currentBrokerCode = entry.code;
    SetFavoriteDown(currentBrokerCode);
    m_currentCode.clear();
    RequestBranch(entry.code + " " + entry.name);
}

// -- favourites and the search dialog

void BrokerPageframeUI::OnFavoriteButton()
{
    if (!m_favoriteButton)
        return;
    std::vector<std::string>& favourites = broker_page::Favourites();
    // Down is read as the state the press has left: down means the branch is to be added, up that
    // it is to be removed.
    if (m_favoriteButton->Down) {
        // With no branch chosen, or with the code already on the list, nothing changes and no
        // message appears.
        if (currentBrokerCode.empty() || !broker::AddCode(favourites, currentBrokerCode))
            return;
        ShowMessageBox(GetText(kAddedText), broker_page::kOkTitle, MessageBoxRequest::Ok, nullptr, true);
        return;
    }
    broker::RemoveCode(favourites, currentBrokerCode);
    ShowMessageBox(GetText(kRemovedText), broker_page::kOkTitle, MessageBoxRequest::Ok, nullptr, true);
}

BrokerSearchUI* BrokerPageframeUI::GetSearchScreen() { return m_search.Get(); }

void BrokerPageframeUI::OpenBrokerSearch()
{
    if (BrokerSearchUI* dialog = GetSearchScreen())
        dialog->ShowModal(true);
}

void BrokerPageframeUI::OnChildClosed(UI* child, int32_t result)
{
    ViewPageframeUI::OnChildClosed(child, result);
    BrokerSearchUI* dialog = m_search.Peek();
    // Only the search dialog closing with OK and a chosen text changes the branch; other children
    // and a cancelled search end here, after the base has had its turn.
    if (!dialog || child != dialog || result != ResultOk || dialog->ChosenBrokerText().empty())
        return;
    // The branch found may belong to another tab, so no grid cell stays marked.
    for (industry::GridEntry& entry : brokers)
        entry.selected = false;
    const std::string text = dialog->ChosenBrokerText();
    // The text starts with the code, so its first four characters are enough: "1234 Name" gives
    // "1234".
    currentBrokerCode = text.substr(0, broker::kCodeChars);
    SetFavoriteDown(currentBrokerCode);
    RequestBranch(text);
}

// -- the page's own quick search (its controls stay hidden)

void BrokerPageframeUI::OnSearchEditPress()
{
    if (m_searchEdit)
        m_searchEdit->SetText(std::string());
    ShowControl(m_brokerSearchList, false);
}

void BrokerPageframeUI::OnSearchEditChange()
{
    if (!m_searchEdit || !m_brokerSearchList)
        return;
    const std::string text = m_searchEdit->GetText();
    if (text.empty()) {
        ShowControl(m_brokerSearchList, false);
        return;
    }
    const std::vector<std::string> items = broker::SearchBranches(text, false);
    m_brokerSearchList->SetItems(items);
    // No row counts as picked in the new items until the member taps one; OnSearchListPick turns
    // down a negative row.
    m_brokerSearchList->RowIndex = -1;
    ShowControl(m_brokerSearchList, true);
    // A single match is taken at once without a tap. Should SetText raise ChangeHandler, the
    // nested call sees an empty text and only hides the list, and items is a local copy that stays
    // valid for RequestBranch.
    if (items.size() == 1) {
        m_searchEdit->SetText(std::string());
        RequestBranch(items.front());
    }
    if (items.size() <= 1)
        ShowControl(m_brokerSearchList, false);
}

void BrokerPageframeUI::OnSearchListPick()
{
    if (!m_brokerSearchList)
        return;
    const int32_t k = m_brokerSearchList->RowIndex;
    if (k < 0 || size_t(k) >= m_brokerSearchList->Items.size())
        return;
    // Copied out of the list, so the text no longer depends on Items while the edit is emptied and
    // the branch requested.
    const std::string item = m_brokerSearchList->Items[size_t(k)];
    if (m_searchEdit)
        m_searchEdit->SetText(std::string());
    for (industry::GridEntry& entry : brokers)
        entry.selected = false;
    RequestBranch(item);
    ShowControl(m_brokerSearchList, false);
}

// -- the top-10 lists

void BrokerPageframeUI::ShowBrokerTop()
{
    // The feeds start afresh for the new stocks; the list's rows are rebuilt
    // below, so nothing keeps a stock of the cleared store.
    LumenfallStockStomp::PoolClose(true);
    GetRealtimeStockStore().Clear();
    // Both rankings go into one vector, list 0 before list 1, and a stock found in both appears
    // twice. Without a game center the vector stays empty and the list is loaded with no rows.
    std::vector<ViewStockUI::BrokerEntry> entries;
    if (GameCenter* center = CurrentCenter())
        for (int k = 0; k < 2; ++k)
            for (const GameCenter::BrokerRankingEntry& e : center->brokerRankings.lists[k])
                entries.push_back({ e.symbol, e.total });
    ShowStock(std::string(), std::string());
    ViewStockUI* list = GetStockList();
    if (!list)
        return;
    list->ForgetSelection();
    list->LoadBrokerStocks(entries);
}

void BrokerPageframeUI::OnMessage(UIMessage& message, bool& handled)
{
    // A hidden page leaves the message unhandled and does not pass it to the base either, so
    // replies that arrive meanwhile change nothing here.
    if (!IsVisible())
        return;
    const int32_t result = int32_t(message.p1);
    if (message.id == GameCenter::kBrokerLatestTop10Message) {
        handled = true;
        if (result == 0) {
            m_topAsk.ReplyTo(0, 0);
            ShowBrokerTop();
        } else if (result == broker_page::kUnauthorized) {
            // A refused token: a new one, then the same branch once more.
            m_topAsk.Refused(0);
            // The flag takes the call's own result, so the page waits for a token only when the
            // request for one was accepted.
            if (GameCenter* center = CurrentCenter())
                topAfterToken = center->RequestDataToken(true, ClassName());
        } else if (m_topAsk.Waiting(0) && m_topAsk.Failed(0, result)) {
            // Reached only when the chain was waiting for this step and Failed returned true,
            // which keeps repeated failures of the same branch from each raising a message.
            ShowErrorCode(result);
        }
        return;
    }
    if (message.id == GameCenter::kDataTokenMessage && topAfterToken) {
        // Cleared before the result is looked at, so one token reply leads to at most one request,
        // and a failed token to none.
        topAfterToken = false;
        GameCenter* center = CurrentCenter();
        const std::string caption = TopCaption();
        if (result == 0 && center && !caption.empty()) {
            center->ClearBrokerRankings();
            // Goes straight to the game center and not through m_topAsk; the reply still arrives
            // as kBrokerLatestTop10Message and takes the branch above.
            center->RequestBrokerLatestTop10(caption, true, ClassName());
        }
    }
    // The token message also gets here, since handled was not set for it, so the base can act on
    // the new token too.
    ViewPageframeUI::OnMessage(message, handled);
}
