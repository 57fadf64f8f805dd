// The convertible-bond page: binding, rows, feeds, match requests and
// messages.
#include "screens/convertiblebond/ConvertibleBondUI.h"
#include "screens/convertiblebond/ConvertibleBondShared.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/EtfCalendarRecords.h"
#include "engine/core/Clock.h"
#include "engine/tables/ConvertibleBondPreset.h"
#include "engine/tables/StockPreset.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/TextParse.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/UI_ScrollCtrl.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCEdit.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "net/LumenfallFutureStomp.h"
#include "net/LumenfallStockStomp.h"
#include "net/SubscribedStock.h"
#include "screens/frame/PageMakers.h"
#include "screens/pageframe/ListPageShow.h"
#include "ui/ControlBinding.h"
#include "ui/RequestChain.h"
#include "ui/UIMessage.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

namespace cbond_page {

// Fills the index into a control name: "TitleLabel%d" with 3 gives "TitleLabel3". The buffer holds
// 31 characters and the terminator, so a longer name would be cut short without an error.
std::string Numbered(const char* format, int32_t i)
{
    char name[32];
    std::snprintf(name, sizeof name, format, int(i));
    return name;
}

// The release is passed to the scroll control for taps and drags alike, so a drag is ended
// whatever the caller does with the answer. Travel exactly equal to the threshold still counts as
// a tap.
bool ReleasedAsTap(UI_ScrollCtrl& drag, int32_t x, int32_t y)
{
    drag.OnRelease(x, y);
    return drag.Travelled <= CustomUI::DragThreshold();
}

VCColor SignColour(double change)
{
    static constexpr VCColor kUp { 225.0f / 255, 59.0f / 255, 59.0f / 255, 1 };
    static constexpr VCColor kDown { 49.0f / 255, 169.0f / 255, 49.0f / 255, 1 };
    static constexpr VCColor kUnchanged { 1, 1, 1, 1 };
    return change > 0 ? kUp : change < 0 ? kDown : kUnchanged;
}

// The moment itself counts as reached, because a difference of 0 seconds returns true. BuildRows
// uses this for both listing and expiry, so a bond is dropped at the very second it expires.
bool NowAtOrAfter(const std::string& date, const tm& now)
{
    tm when {};
    ParseDateTimePrefix(date, when);
    tm current = now;
    return SecondsBetween(current, when) >= 0;
}

// Leaves at most the pressed button down and returns its index, or -1 when nothing in the group
// matches. A null pressed releases the whole group. Null slots are skipped but keep their index,
// so the result still fits the caller's array.
int32_t PressInGroup(VCButton* const* buttons, int32_t count, const VisualComponent* pressed)
{
    int32_t chosen = -1;
    for (int32_t i = 0; i < count; ++i)
        if (VCButton* b = buttons[i]) {
            b->Down = pressed && b == pressed;
            if (b->Down)
                chosen = i;
        }
    return chosen;
}

// Runs once per Update for a row that has a stock subscription. The fields of RowQuoteState refer
// to the row's own members, so the writes here change the row although the state is passed as
// const. Returns true only when the row's code has filled the batch, which tells the caller to
// send now.
bool KeepRowQuoted(float seconds, const RowQuoteState& row, std::set<std::string>& pending, size_t batch,
                   float noQuoteSeconds)
{
    if (CountDown(row.matchDelay, seconds)) {
        row.matchDelay = 0;
        pending.insert(row.bondCode);
        if (pending.size() >= batch)
            return true;
    }
    if (!row.quoteSeen) {
        row.staleTime += seconds;
        // Clearing the id makes the caller's next pass treat the row as unsubscribed, so it
        // subscribes again and restarts the stale count at 0. Time only adds up while no quote has
        // been seen.
        if (row.staleTime > noQuoteSeconds)
            row.subscriptionId.clear();
    }
    return false;
}

// Sorts a match reply by its result: 401 asks for a fresh data token under the page's name, and 0
// either builds the rows for the first time or updates those that exist. Other results leave the
// page as it is.
void OnMatchReply(int64_t result, GameCenter* center, const std::string& className, bool noRows,
                  const std::function<void()>& buildRows, const std::function<void()>& applyQuotes)
{
    constexpr int64_t kUnauthorized = 401;
    if (result == kUnauthorized) {
        if (center)
            center->RequestDataToken(true, className);
    } else if (result == 0) {
        if (noRows)
            buildRows();
        else
            applyQuotes();
    }
}

} // namespace cbond_page

ConvertibleBondUI::ConvertibleBondUI() : BondListPage("ConvertibleBondUI") { }

ConvertibleBondUI::~ConvertibleBondUI() = default;

void ConvertibleBondUI::OnCreate(UICreateContext& context)
{
    using cbond_page::Numbered;
    ViewPageframeUI::OnCreate(context);
    BindListControls();
    if (m_itemListPanel) {
        m_itemListPanel->MouseMoveHandler = [this](VisualComponent*, int32_t x, int32_t y) {
            GetScrollCtrl()->OnDrag(x, y);
        };
        m_itemListPanel->MouseDownHandler = [this](VisualComponent* panel, int32_t, int32_t x, int32_t y) {
            OnListPress(panel, x, y);
        };
        m_itemListPanel->MouseUpHandler = [this](VisualComponent* panel, int32_t, int32_t x, int32_t y) {
            OnListClick(panel, x, y);
        };
        m_itemListPanel->PaintHandler = [this](VisualComponent* panel) { DrawRows(panel); };
    }
    m_newPanel = BindHidden("NewPanel");
    for (int32_t i = 0; i < kColumns; ++i)
        m_titleLabels[i] = BindHidden(Numbered("TitleLabel%d", i));
    m_titlePanel = BindControl(*this, "TitlePanel");
    // A slot stays null when the control is missing or is not a VCButton, so code that reads
    // m_typeButtons has to allow for null.
    for (int32_t i = 0; i < kTypeButtons; ++i)
        if ((m_typeButtons[i] = dynamic_cast<VCButton*>(BindControl(*this, Numbered("TypeButton%d", i)))))
            m_typeButtons[i]->MouseUpHandler = [this](VisualComponent* button, int32_t, int32_t, int32_t) {
                SelectTab(button);
            };
    if ((m_searchButton = dynamic_cast<VCButton*>(BindControl(*this, "SearchButton"))))
        m_searchButton->ClickHandler = [this](VisualComponent*) { DoSearch(); };
    if ((m_searchEdit = dynamic_cast<VCEdit*>(BindControl(*this, "SearchEdit")))) {
        m_searchEdit->MouseDownHandler = [this](VisualComponent*, int32_t, int32_t, int32_t) { OnSearchEditPress(); };
        m_searchEdit->KeyDownHandler = [this](VisualComponent*, int32_t key) { OnSearchEditKey(key); };
        m_searchEdit->ChangeHandler = [this](VisualComponent* edit, const VCHandlerArgs&) { UpdateSearchList(edit); };
    }
    m_searchFrame = FindControl(*this, "SearchFrame");
    // The base page binds the same list to its stock search; here a press
    // picks a bond.
    if ((m_cbSearchListBox = dynamic_cast<VCListBox*>(BindHidden("SearchListBox")))) {
        // The pick happens on the press, so the release handler is removed; otherwise one click
        // could run two actions.
        m_cbSearchListBox->MouseUpHandler = nullptr;
        m_cbSearchListBox->MouseDownHandler = [this](VisualComponent*, int32_t, int32_t, int32_t) {
            OnSearchListPick();
        };
    }
    AddScrollRegion(m_itemListPanel, m_scrollBar);
}

// Futures feeds are unsubscribed while the rows still hold their destinations, which are lost once
// the vector is cleared. pressedRow is reset too, so a press cannot outlive the row it began on.
void ConvertibleBondUI::ClearRows()
{
    for (const auto& row : rows)
        if (!row->futuresDestination.empty())
            LumenfallFutureStomp::PoolUnsubscribe(row->futuresDestination, m_rowFeeds);
    pressedRow = nullptr;
    rows.clear();
}

// Rebuilds the rows from the bond presets. A bond is left out when its stock has no preset or when
// its expiry has been reached. CacheBondQuotes should run first, since new rows take their first
// bond quote from bondQuoteCache.
void ConvertibleBondUI::BuildRows()
{
    using cbond_page::NowAtOrAfter;
    ClearRows();
    tm now {};
    GetTaiwanNow(now);
    PresetDB& table = ConvertibleBondPreset::Table();
    int32_t counter = 0;
    // Next() takes no position, so the table itself keeps the place of the walk. Don't start
    // another walk of the same table inside this loop.
    for (BasePreset* record = table.First(nullptr); record; record = table.Next()) {
        const auto* bond = dynamic_cast<const ConvertibleBondPreset*>(record);
        if (!bond)
            continue;
        const auto* stock = dynamic_cast<const StockPreset*>(StockPreset::Table().FindByKey(bond->stockId));
        if (!stock)
            continue;
        auto row = std::make_unique<ConvertibleBondRow>();
        // The number is taken before the expiry check, so it can have gaps: of three bonds with
        // the second expired, the rows get 0 and 2. It gives preset order, not an index into rows.
        row->order = counter++;
        row->cbId = bond->cbId;
        row->name = bond->name;
        row->stockId = bond->stockId;
        row->stockName = bond->stockName;
        row->premiumRate = bond->premiumRate;
        row->conversionPrice = bond->conversionPrice;
        row->approvalDate = bond->approvalDate;
        row->receiveDate = bond->receiveDate;
        row->effectiveDate = bond->effectiveDate;
        row->inquiryBidDateBegin = bond->inquiryBidDateBegin;
        row->inquiryBidDateEnd = bond->inquiryBidDateEnd;
        row->listingDate = bond->listingDate;
        row->dismantlingDate = bond->dismantlingDate;
        row->expiryDate = bond->expiryDate;
        row->existance = bond->existance;
        row->sellBack = bond->sellBack;
        row->lastClose = bond->lastClose;
        row->issuePrice = bond->issuePrice;
        row->label = bond->name + "\n" + bond->cbId;
        row->stockClass = stock->Classification;
        row->codeFlag = !bond->cbId.empty() && bond->cbId.back() == '1';
        // A listing date needs at least ten characters, as in "2024/01/15"; a shorter or empty one
        // leaves the bond unlisted.
        row->listed = row->listingDate.size() > 9 && NowAtOrAfter(row->listingDate, now);
        if (!row->expiryDate.empty() && NowAtOrAfter(row->expiryDate, now))
            continue;
        row->stockTopic = GetText(kStockTopicText) + row->stockId;
        // Stock values are loaded first and the cached bond quote goes on top, so a new row can
        // show a price without waiting for another reply.
        row->UpdateFromStore();
        if (auto cached = bondQuoteCache.find(row->cbId); cached != bondQuoteCache.end())
            row->ApplyBondQuote(cached->second, false);
        rows.push_back(std::move(row));
    }
    SetControlVisible(m_noDataLabel, rows.empty());
    if (sortColumn < 0)
        sortColumn = kDefaultSortColumn;
    sortDirection = 0;
    SelectTab(tab >= 0 && tab < kTypeButtons ? m_typeButtons[tab] : nullptr);
    // Badges go to the first rows in whatever order they stand after SelectTab, so this has to
    // stay below that call.
    for (size_t i = 0; i < rows.size() && i < size_t(kNewBadges); ++i)
        rows[i]->isNew = true;
}

// Queues the code of every bond in the preset table rather than those in rows. The page starts
// with no rows, and it is the reply to such a request that makes OnMessage build them.
void ConvertibleBondUI::CollectQuoteSymbols()
{
    pendingSymbols.clear();
    PresetDB& table = ConvertibleBondPreset::Table();
    for (BasePreset* record = table.First(nullptr); record; record = table.Next())
        if (const auto* bond = dynamic_cast<const ConvertibleBondPreset*>(record); bond && !bond->cbId.empty())
            pendingSymbols.insert(bond->cbId);
    requestTimer = kCollectDelay;
}

// Stacks the included rows from 0 downwards and fits the scroll range to them. With 20 rows of 40,
// a panel of 600 and a title of 40, total is 800, visible is 560 and Max is 240. Excluded rows
// keep their old top and height, so check included before using either.
void ConvertibleBondUI::LayoutRows()
{
    const int32_t h = m_contentLabel ? m_contentLabel->Height : 0;
    int32_t total = 0;
    // Tracked apart from total, because without a content label the row height is 0 and total
    // stays 0 even when rows are included.
    bool any = false;
    for (auto& row : rows) {
        if (!row->included)
            continue;
        row->top = total;
        row->height = h;
        total += h;
        any = true;
    }
    if (m_scrollBar) {
        const int32_t visible = (m_itemListPanel ? m_itemListPanel->Height : 0) -
                                (m_titlePanel ? m_titlePanel->Height : 0);
        m_scrollBar->Max = std::max(0, total - visible);
        // When filtering shortens the list, the old position may lie past the new end, so it is
        // pulled back.
        if (m_scrollBar->Position > m_scrollBar->Max)
            m_scrollBar->Position = m_scrollBar->Max;
    }
    SetControlVisible(m_noDataLabel, !any);
}

// Drives the page's feeds by polling. Timers are armed elsewhere and run out here, and an empty
// subscription id on a visible row is the signal to subscribe. Handlers can therefore just clear
// an id and leave the rest to the next pass.
void ConvertibleBondUI::Update(float seconds)
{
    ViewPageframeUI::Update(seconds);
    if (CountDown(collectTimer, seconds)) {
        collectTimer = 0;
        CollectQuoteSymbols();
    }
    for (auto& owned : rows) {
        ConvertibleBondRow& row = *owned;
        if (!row.onScreen)
            continue;
        if (!row.stockSubId.empty()) {
            const cbond_page::RowQuoteState state { row.bondRequestDelay, row.cbId, row.hasQuote, row.noQuoteSeconds,
                                                    row.stockSubId };
            if (cbond_page::KeepRowQuoted(seconds, state, pendingSymbols, kBatchCodes, kNoQuoteSeconds)) {
                // The batch is full, so the timer is set to run out in the countdown below, in
                // this same frame. Rows after this one wait for the next Update.
                requestTimer = seconds;
                break;
            }
        } else {
            // As long as the id remains empty, this is tried again on each Update. On success the
            // row takes the stored stock values at once and its bond code is queued after
            // kBondDelay.
            if (LumenfallStockStomp::PoolSubscribe(row.stockId, row.stockSubId, m_rowFeeds)) {
                row.UpdateFromStore();
                row.CountMatchedConditions();
                row.bondRequestDelay = kBondDelay;
            }
            row.noQuoteSeconds = 0;
        }
        if (!row.futuresDestination.empty() && row.futuresSubId.empty())
            if (LumenfallFutureStomp::PoolSubscribe(row.futuresCode, row.futuresDestination, row.futuresSubId,
                                                    m_rowFeeds))
                row.ApplyFutureQuote();
    }
    // The timer is armed again after each send, so requests go on at kRequestInterval for codes
    // queued in the meantime.
    if (CountDown(requestTimer, seconds)) {
        SendPendingSymbols();
        requestTimer = kRequestInterval;
    }
}

// Hiding releases the row feeds and resets the tab and sort; the rows themselves stay. Showing
// starts a collection at once if the bond strategy token is present. Otherwise it asks for the
// token, and kMsgBondTokenReply makes the same start later.
void ConvertibleBondUI::OnShow(bool visible)
{
    if (!visible) {
        ViewPageframeUI::OnShow(false);
        m_rowFeeds.ReleaseAll();
        for (auto& row : rows)
            row->stockSubId.clear();
        tab = 0;
        // A negative column makes the next BuildRows fall back to kDefaultSortColumn.
        sortColumn = -1;
        return;
    }
    list_page::ShowPage(*this, kTitleButtons);
    collectTimer = requestTimer = 0;
    ShowControl(m_addButton, true);
    SetControlVisible(m_noDataLabel, false);
    GameCenter* center = Center();
    if (center && !center->ServiceToken(GameCenter::BondStrategyService).empty()) {
        SelectTab(tab >= 0 && tab < kTypeButtons ? m_typeButtons[tab] : nullptr);
        collectTimer = RequestChain::kSoon;
    } else if (center) {
        center->RequestBondStrategyToken(ClassName());
    }
}

// Editions matter only on tab 1; on other tabs the base handling is skipped as well. The chaining
// comes after the base call so that it has the last word on the buttons.
void ConvertibleBondUI::ApplyEdition(int32_t edition)
{
    if (tab != 1)
        return;
    ViewPageframeUI::ApplyEdition(edition);
    // The bond tab is button 13, not "CbButton" (see ChainAnalysisTabs).
    cbond_table::ChainAnalysisTabs(m_pageButtons, kTabButtons, m_plusButton);
}

// Copies the replies into a map by bond code for BuildRows to read. If a code occurs twice, the
// later match replaces the earlier one. The end of the matches is found by the first null from At.
void ConvertibleBondUI::CacheBondQuotes()
{
    bondQuoteCache.clear();
    GameCenter* center = Center();
    if (!center)
        return;
    for (uint64_t i = 0;; ++i) {
        RefPtr<GameCenter::Match> match = center->matches2.At(i);
        if (!match)
            break;
        bondQuoteCache[match->symbol] = match->content;
    }
}

std::string ConvertibleBondUI::BondPriceText(const ConvertibleBondRow& row) const
{
    return row.bondPrice > 0 ? GetText(kPriceText, row.bondPrice) : std::string("-");
}

// Updates existing rows in place, without a rebuild. The raw pointers in byCode hold because each
// row is owned by a unique_ptr in rows, so rows must not be cleared during the loop. Matches for
// codes without a row are ignored.
void ConvertibleBondUI::ApplyBondQuotes()
{
    GameCenter* center = Center();
    if (!center)
        return;
    // The first row of each code, found once per reply.
    std::unordered_map<std::string, ConvertibleBondRow*> byCode;
    byCode.reserve(rows.size());
    for (const auto& row : rows)
        byCode.emplace(row->cbId, row.get());
    std::vector<std::string> triples;
    for (uint64_t i = 0;; ++i) {
        RefPtr<GameCenter::Match> match = center->matches2.At(i);
        if (!match)
            break;
        const auto found = byCode.find(match->symbol);
        if (found == byCode.end())
            continue;
        ConvertibleBondRow& row = *found->second;
        row.ApplyBondQuote(match->content, false);
        TakeRowQuotes(row, triples);
    }
    ShowRowTexts(triples);
}

// Conditions are counted before the row is evaluated, on the quote just applied. The triples form
// one flat list with three strings per row, so two updated rows give six entries; keep that
// grouping and order for UpdateRowTexts.
void ConvertibleBondUI::TakeRowQuotes(ConvertibleBondRow& row, std::vector<std::string>& triples)
{
    row.CountMatchedConditions();
    EvaluateRow(row);
    triples.insert(triples.end(), { row.stockId, row.cbId, BondPriceText(row) });
}

// Texts are dropped when the stock list has not been made or is hidden; nothing is kept for later.
void ConvertibleBondUI::ShowRowTexts(const std::vector<std::string>& triples)
{
    if (ViewStockUI* list = MadeStockList(); list && list->IsVisible())
        list->UpdateRowTexts(triples);
}

// A hidden page ignores messages entirely, including the base handling. The cases here don't set
// handled, so the base page also gets a message after this page has acted on it.
void ConvertibleBondUI::OnMessage(UIMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    switch (message.id) {
    case kMsgFutureQuote:
        for (auto& row : rows)
            if (!row->futuresSubId.empty() && row->futuresSubId == message.Text()) {
                row->ApplyFutureQuote();
                break;
            }
        break;
    case kMsgFutureClosed:
        // Update subscribes again for on-screen rows that still have a futures destination.
        for (auto& row : rows)
            row->futuresSubId.clear();
        break;
    case kMsgStockQuote:
        // No break here, unlike the futures case: several bonds can belong to one stock, and every
        // row with this subscription needs the new values. Each gets its delay set afresh, after
        // which Update queues its bond code.
        for (auto& row : rows)
            if (!row->stockSubId.empty() && row->stockSubId == message.Text()) {
                row->UpdateFromStore();
                row->bondRequestDelay = kBondDelay;
            }
        break;
    case kMsgStockClosed:
        // The pool drops its symbols before the rows drop their ids, so the subscriptions Update
        // makes next start from nothing.
        LumenfallStockStomp::PoolForgetSymbols(m_rowFeeds);
        for (auto& row : rows)
            row->stockSubId.clear();
        break;
    case kMsgMatchReply:
        cbond_page::OnMatchReply(
            message.p1, Center(), ClassName(), rows.empty(),
            [this] {
                // The cache must be filled before the rows are built, or they would start without
                // bond prices.
                CacheBondQuotes();
                BuildRows();
            },
            [this] { ApplyBondQuotes(); });
        break;
    case kMsgBondTokenReply:
        // The token asked for on show: the collection starts as a show with
        // the token starts it.
        if (message.p1 == 0) {
            SelectTab(tab >= 0 && tab < kTypeButtons ? m_typeButtons[tab] : nullptr);
            collectTimer = RequestChain::kSoon;
        }
        break;
    case kMsgDailyReset:
        // Queues all codes again after a short wait and clears both kinds of id, so that visible
        // rows subscribe anew.
        collectTimer = RequestChain::kSoon;
        for (auto& row : rows) {
            row->stockSubId.clear();
            row->futuresSubId.clear();
        }
        break;
    default: break;
    }
    if (!handled)
        ViewPageframeUI::OnMessage(message, handled);
}

// Makes the page available by name; each call of the maker creates a new page. The key is the same
// string that the constructor passes to BondListPage, so change both together.
void RegisterConvertibleBondPage()
{
    RegisterPageMaker("ConvertibleBondUI", []() -> CustomUI* { return new ConvertibleBondUI(); });
}
