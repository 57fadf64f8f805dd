// The bond-strategy lists: binding, strategy and match requests, rows, the
// stock feed, the parity band, views and presses.
#include "screens/convertiblebond/ConvertibleBondBeforeUI.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/BondRecords.h"
#include "datacenter/records/EtfCalendarRecords.h"
#include "engine/core/Clock.h"
#include "engine/tables/StockPreset.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/TextParse.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/UI_ScrollCtrl.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/VCHTMLViewer.h"
#include "net/LumenfallStock.h"
#include "net/LumenfallStockStomp.h"
#include "net/RealtimeStockStore.h"
#include "screens/convertiblebond/ConvertibleBondShared.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/frame/PageMakers.h"
#include "screens/pageframe/ListPageShow.h"
#include "screens/stocklist/ViewStockUI.h"
#include "ui/ControlBinding.h"
#include "ui/LayoutScaling.h"
#include "ui/RequestChain.h"
#include "ui/UIMessage.h"

#include <algorithm>

namespace cbond_lists {

// The strategy ids with a meaning of their own.
const char* const kBandOnBuild[] = { "A104_1", "A104_2" };
// The one list with an upper limit as well: OutsideBand compares the whole id with this one before
// it tests the ceiling.
const char* const kNarrowBand = "A104_2";
// Compared as a prefix, so both ids of kBandOnBuild match. BuildRows compares whole ids instead.
const char* const kLiveBandPrefix = "A104";
// Only ids of exactly this length get mark1 and mark2 in BuildRows; a longer id such as "A104_1"
// leaves them as the row was made.
constexpr size_t kMarkIdLength = 4;

bool StartsWith(const std::string& text, const char* prefix)
{
    // The compare starts at 0 and stops at the end of the text, so a text shorter than the prefix,
    // even an empty one, gives false and does not throw.
    return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

// Outside the band of the list: below 80 everywhere, above 100 in the
// narrow list.
bool OutsideBand(const std::string& strategyId, float parity)
{
    // Both limits belong to the band. A parity of 79.9 is outside in either list, 80 and 100 are
    // inside in both, and 100.5 is outside in the narrow list alone. The 0 that ComputeParity
    // gives without a conversion price is outside too.
    return parity < ConvertibleBondBeforeUI::kParityFloor ||
           (strategyId == kNarrowBand && parity > ConvertibleBondBeforeUI::kParityCeiling);
}

} // namespace cbond_lists

// -- the row --------------------------------------------------------------

void ConvertibleBondItem::RefreshStockQuote()
{
    // Takes the stock's price, open and day range from the realtime store. It does not touch the
    // parity, so callers run ComputeParity afterwards.
    LumenfallStock* record = GetRealtimeStockStore().GetOrCreate(stockCode);
    if (!record)
        return;
    // An empty realtime record is replaced by the frame's stored entry. That lookup can give null,
    // which is why the record is tested again below.
    if (record->IsEmpty())
        if (MainFrameUI* frame = MainFrameUI::Instance())
            record = frame->GetStoreEntry(stockCode);
    if (!record || record->IsEmpty())
        return;
    double price = 0, open = 0, bid = 0, ask = 0;
    int32_t volume = 0, total = 0;
    std::string time;
    // The match is parsed into locals, so a text that fails to parse leaves the row's last price
    // and open in place. The other values are parsed along but not kept.
    if (record->ParseMatch(price, volume, total, open, time, bid, ask)) {
        stockPrice = price;
        stockOpen = open;
    }
    record->GetDayHighLow(stockHigh, stockLow);
    // Set for a non-empty record even if its match did not parse. It therefore does not prove a
    // price, and CheckLiveParity also tests stockPrice.
    quoteSeen = true;
}

// Reads a bond's match text through a temporary stock record, so the same ParseMatch serves stock
// and bond. If either the text or its match cannot be read, the previous bond price, parity and
// premium stay.
void ConvertibleBondItem::ApplyBondQuote(const std::string& nodeText)
{
    LumenfallStock scratch;
    if (!cbond_row::ReadQuoteItem(nodeText, scratch))
        return;
    double price = 0, open = 0, bid = 0, ask = 0;
    int32_t volume = 0, total = 0;
    std::string time;
    if (scratch.ParseMatch(price, volume, total, open, time, bid, ask)) {
        bondPrice = price;
        ComputeParity();
    }
}

// Needs stockPrice, bondPrice and conversionPrice up to date, so it runs after each change of a
// quote.
void ConvertibleBondItem::ComputeParity()
{
    // The stock price as a percentage of the conversion price: a stock at 45 with a conversion
    // price of 50 gives 90. A conversion price of 0 or less gives 0 and avoids the division.
    parity = conversionPrice > 0 ? float(stockPrice * 100.0 / double(conversionPrice)) : 0.0f;
    const std::optional<double> last = cbond_row::PremiumOverParity(bondPrice, parity);
    // The computed premium is a fraction and is shown as a percentage, so 0.05 becomes 5. With no
    // result, the figure delivered with the strategy record is shown instead.
    shownPremium = last ? float(*last * 100) : value10012;
}

// -- the page -------------------------------------------------------------

ConvertibleBondBeforeUI::ConvertibleBondBeforeUI() : BondListPage("ConvertibleBondBeforeUI")
{
    // The chain has a single step, answered by kMsgStrategyReply. The step reads strategyId when
    // it runs, not when it is set up, so it asks for the tab chosen last.
    m_strategyAsk.SetSteps({ { kMsgStrategyReply,
                               [this] {
                                   GameCenter* center = Center();
                                   if (!center || !center->RequestBondStrategies(strategyId, ClassName(), true))
                                       return RequestChain::Outcome::Ended;
                                   ++m_strategyRequests;
                                   return RequestChain::Outcome::Asked;
                               },
                               RequestChain::kNone } });
    m_strategyAsk.RetryFailures();
}

ConvertibleBondBeforeUI::~ConvertibleBondBeforeUI() = default;

void ConvertibleBondBeforeUI::OnCreate(UICreateContext& context)
{
    using cbond_page::Numbered;
    // The base and the shared list controls come first, because the handlers below are attached to
    // members that are still null until they are bound.
    ViewPageframeUI::OnCreate(context);
    BindListControls();
    if (m_itemListPanel) {
        m_itemListPanel->MouseDownHandler = [this](VisualComponent* panel, int32_t, int32_t x, int32_t y) {
            OnRowPress(panel, x, y);
        };
        m_itemListPanel->MouseMoveHandler = [this](VisualComponent* panel, int32_t x, int32_t y) {
            OnRowDrag(panel, x, y);
        };
        m_itemListPanel->MouseUpHandler = [this](VisualComponent* panel, int32_t, int32_t x, int32_t y) {
            OnRowRelease(panel, x, y);
        };
        m_itemListPanel->PaintHandler = [this](VisualComponent* panel) { DrawRows(panel); };
    }
    // The smaller of the two counts keeps the index inside the fixed arrays whatever number of
    // tabs the page reports. A control that is absent or of another type leaves a null entry.
    for (int32_t i = 0; i < std::min(GetTabCount(), kMaxTabs); ++i) {
        if ((m_funcButtons[i] = dynamic_cast<VCButton*>(BindControl(*this, Numbered("FuncButton%d", i)))))
            m_funcButtons[i]->MouseUpHandler = [this](VisualComponent* button, int32_t, int32_t, int32_t) {
                SelectStrategyTab(button);
            };
        // The layout gives the title list box its column widths (its Hint).
        m_titleListBoxes[i] = dynamic_cast<VCListBox*>(BindControl(*this, Numbered("TitleListBox%d", i)));
    }
    for (int32_t i = 0; i < std::min(GetSortButtonCount(), kMaxSortButtons); ++i)
        if ((m_sortButtons[i] = dynamic_cast<VCButton*>(BindControl(*this, Numbered("SortButton%d", i)))))
            m_sortButtons[i]->ClickHandler = [this](VisualComponent* button) { OnSortButton(button); };
    for (int32_t i = 0; i < kViewButtons; ++i)
        if ((m_viewButtons[i] = dynamic_cast<VCButton*>(BindControl(*this, Numbered("TypeButton%d", i)))))
            m_viewButtons[i]->MouseUpHandler = [this](VisualComponent* button, int32_t, int32_t, int32_t) {
                SelectView(button);
            };
    AddScrollRegion(m_itemListPanel, m_scrollBar);
}

void ConvertibleBondBeforeUI::ClearRows()
{
    // pressedRow points into rows without owning the row, so it is dropped before the rows are
    // destroyed. A release that follows a rebuild then finds no pressed row and does nothing.
    pressedRow = nullptr;
    rows.clear();
}

void ConvertibleBondBeforeUI::OnShow(bool visible)
{
    if (!visible) {
        ViewPageframeUI::OnShow(false);
        // The next show starts on the page's own list, while tabIndex is kept, so the same
        // strategy tab is chosen again.
        viewIndex = 0;
        m_strategyAsk.Stop();
        return;
    }
    list_page::ShowPage(*this, kTitleButtons);
    // Countdowns left over from the last time the page was visible are cancelled; choosing the tab
    // below starts a new one.
    requestDelay = resortDelay = matchRequestDelay = 0;
    ShowControl(m_addButton, true);
    GameCenter* center = Center();
    // The tab is chosen before the view because SelectView shows the title box of tabIndex.
    // Choosing the tab clears the rows, so the view is empty until the replies arrive.
    if (center && !center->ServiceToken(GameCenter::BondStrategyService).empty()) {
        SelectStrategyTab(TabButton(tabIndex));
        SelectView(ViewButton(viewIndex));
    } else if (center) {
        // Without a token no strategy can be asked for yet; the handling of kMsgBondTokenReply in
        // OnMessage chooses the tab and view later.
        center->RequestBondStrategyToken(ClassName());
    }
}

void ConvertibleBondBeforeUI::SelectStrategyTab(VisualComponent* button)
{
    const int32_t chosen = cbond_page::PressInGroup(m_funcButtons, kMaxTabs, button);
    for (VCButton* sort : m_sortButtons)
        ShowControl(sort, false);
    ShowControl(m_sortButtons[0], true);
    // A button outside the group changes neither the strategy nor the rows.
    if (chosen < 0)
        return;
    tabIndex = chosen;
    // The old rows belong to the previous strategy. Empty rows also tell the match reply handler
    // that the list is still to be built.
    ClearRows();
    // Another strategy: its first failure is told again.
    m_strategyAsk.Stop();
    // Nothing is sent here: Update arms the request when this delay has run out. Another press in
    // the meantime restarts the delay, so quick changes of tab lead to one request, for the last
    // tab.
    requestDelay = RequestChain::kSoon;
    // The button's Hint carries the strategy id, which decides the request, the marks and the
    // parity band. A changed hint in the layout therefore changes all three.
    strategyId = m_funcButtons[chosen]->Hint;
    LayoutSortButtons();
}

// Second stage of loading: the strategy records are in, but the rows wait until the bonds' matches
// have been asked for. Records without a bond code are passed over, and codes left from the
// previous strategy are dropped first.
void ConvertibleBondBeforeUI::CollectSymbols()
{
    pendingSymbols.clear();
    if (GameCenter* center = Center())
        cbond_page::EachRecord(center->bondStrategies, [this](const GameCenter::ConvertibleBondStrategy& record) {
            if (!record.text10001.empty())
                pendingSymbols.insert(record.text10001);
        });
    matchRequestDelay = kCollectDelay;
}

void ConvertibleBondBeforeUI::BuildMatchMap()
{
    matchTexts.clear();
    if (GameCenter* center = Center())
        cbond_page::EachRecord(center->matches2, [this](const GameCenter::Match& match) {
            matchTexts.emplace(match.symbol, match.content);
        });
}

void ConvertibleBondBeforeUI::BuildRows()
{
    using namespace cbond_lists;
    ClearRows();
    GameCenter* center = Center();
    // The time is read once, so every row of this build is judged against the same moment.
    tm now {};
    GetTaiwanNow(now);
    const bool band = strategyId == kBandOnBuild[0] || strategyId == kBandOnBuild[1];
    // The records are read by index until the first missing one. Without a centre the loop does
    // not run and the list comes out empty.
    for (uint64_t i = 0; center; ++i) {
        RefPtr<GameCenter::ConvertibleBondStrategy> record = center->bondStrategies.At(i);
        if (!record)
            break;
        auto row = std::make_unique<ConvertibleBondItem>();
        const GameCenter::ConvertibleBondStrategy& r = *record;
        row->sourceIndex = int32_t(i);
        row->bondCode = r.text10001;
        row->bondName = r.text10002;
        row->stockCode = r.text10003;
        row->stockName = r.text10004;
        if (const auto* stock = dynamic_cast<const StockPreset*>(StockPreset::Table().FindByKey(row->stockCode)))
            row->classification = stock->Classification;
        row->value10012 = r.float10012;
        row->conversionPrice = r.float10013;
        row->date10006 = r.text10006;
        row->date10007 = r.text10007;
        row->text10011 = r.text10011;
        row->periodStart = r.text10008;
        row->periodEnd = r.text10009;
        row->date10010 = r.text10010;
        row->value10015 = r.float10015;
        row->value10016 = r.float10016;
        row->value10017 = r.float10017;
        row->value10018 = r.float10018;
        row->value10019 = r.float10019;
        row->value10020 = r.float10020;
        row->count10021 = r.int10021;
        row->value10022 = r.float10022;
        // The same two marks are filled from a different pair of flags for each of these
        // strategies; for other ids they are not set here.
        if (strategyId.size() == kMarkIdLength) {
            if (strategyId == "A101")
                row->mark1 = r.flag10023, row->mark2 = r.flag10024;
            else if (strategyId == "A102")
                row->mark1 = r.flag10025, row->mark2 = r.flag10026;
            else if (strategyId == "A103")
                row->mark1 = r.flag10027, row->mark2 = r.flag10028;
        }
        row->mark3 = r.flag10030;
        // The stock price must be in the row before the parity is computed below, since the parity
        // is derived from it.
        row->RefreshStockQuote();
        // Only a text of ten characters or more is compared with the current time; a shorter one
        // leaves dateReached as the row was made.
        if (row->date10010.size() > 9)
            row->dateReached = cbond_page::NowAtOrAfter(row->date10010, now);
        if (auto text = matchTexts.find(row->bondCode); text != matchTexts.end())
            row->ApplyBondQuote(text->second);
        // Run for rows without a bond match too: their parity needs only the stock price and the
        // conversion price, and the band test below relies on it.
        row->ComputeParity();
        // Rows outside the band stay in rows but are marked, and layout, hit testing and the stock
        // view pass over them. A row without a conversion price has no usable parity and is left
        // out of a band list as well.
        if (band && (row->conversionPrice <= 0 || OutsideBand(strategyId, row->parity)))
            row->included = false;
        rows.push_back(std::move(row));
    }
    SetControlVisible(m_noDataLabel, rows.empty());
    ApplyDefaultSort();
    // Choosing the current view again sorts the new rows and, in the stock view, hands them to its
    // list.
    SelectView(ViewButton(viewIndex));
}

void ConvertibleBondBeforeUI::ApplyMatches()
{
    GameCenter* center = Center();
    if (!center)
        return;
    // A flat list of three texts per updated row: stock code, bond code and price text. The order
    // and the number must stay in step with what UpdateRowTexts is given here.
    std::vector<std::string> triples;
    for (uint64_t i = 0;; ++i) {
        RefPtr<GameCenter::Match> match = center->matches2.At(i);
        if (!match)
            break;
        // The quote goes to the first row with this bond code, and the search then ends.
        for (auto& row : rows)
            if (row->bondCode == match->symbol) {
                row->ApplyBondQuote(match->content);
                triples.insert(triples.end(), { row->stockCode, row->bondCode, GetText(kPriceText, row->bondPrice) });
                break;
            }
    }
    if (ViewStockUI* list = MadeStockList(); list && list->IsVisible())
        list->UpdateRowTexts(triples);
}

void ConvertibleBondBeforeUI::ApplyDefaultSort()
{
    // A column the user has chosen survives a rebuild; only a page without one falls back to
    // column 1. The direction is reset in either case.
    if (sortColumn < 0)
        sortColumn = 1;
    sortDirection = 0;
}

void ConvertibleBondBeforeUI::SelectView(VisualComponent* button)
{
    const int32_t chosen = cbond_page::PressInGroup(m_viewButtons, kViewButtons, button);
    if (chosen < 0)
        return;
    viewIndex = chosen;
    // The own list's parts are hidden first for either view and shown again only for view 0.
    for (VisualComponent* c : { m_listPanel, m_itemListPanel, static_cast<VisualComponent*>(m_scrollBar) })
        ShowControl(c, false);
    // The strategy tabs belong to the own list: the stock view's header
    // takes their place.
    for (VCButton* tab : m_funcButtons)
        ShowControl(tab, viewIndex == 0);
    if (viewIndex == 0) {
        for (VisualComponent* c : { m_listPanel, m_itemListPanel, static_cast<VisualComponent*>(m_scrollBar) })
            ShowControl(c, true);
        for (int32_t i = 0; i < kMaxTabs; ++i)
            ShowControl(m_titleListBoxes[i], i == tabIndex);
        LayoutSortButtons();
        SortRows();
        cbond_table::HideStockList(*this);
        return;
    }
    // Sorted before the texts are gathered, so the stock view lists the bonds in the same order as
    // the own list.
    SortRows();
    ShowControl(m_arrowButton, false);
    for (VCButton* sort : m_sortButtons)
        ShowControl(sort, false);
    for (VCListBox* box : m_titleListBoxes)
        ShowControl(box, false);
    // Six texts per row, in the order of the insert below. Excluded rows add nothing, so positions
    // in this list do not match indices in rows.
    std::vector<std::string> texts;
    for (const auto& row : rows) {
        if (!row->included)
            continue;
        // The price text has three cases: the not-listed text until date10010 is reached, then the
        // bond price, or "-" while there is no positive price.
        std::string price = GetText(kNotListedText);
        if (row->dateReached)
            price = row->bondPrice > 0 ? GetText(kPriceText, row->bondPrice) : std::string("-");
        texts.insert(texts.end(), { row->stockCode, row->bondCode, row->bondName, row->dateReached ? "1" : "0",
                                    price, row->date10006 });
    }
    ViewStockUI* list = GetStockList();
    if (!list)
        return;
    list->ForgetSelection();
    list->SetBondRows(texts);
    list->SetVisible(true);
    FitStockList();
    ShowAnalysisTab(m_pageButtons[kAnalysisTabButton] ? m_pageButtons[kAnalysisTabButton] : m_pageButtons[0]);
}

void ConvertibleBondBeforeUI::LayoutRows()
{
    // Each included row is one content label high. With a height of 40, three included rows lie at
    // 0, 40 and 80; in a panel 100 high the scroll range is then 120 - 100 = 20.
    const int32_t h = m_contentLabel ? m_contentLabel->Height : 0;
    int32_t total = 0;
    for (auto& row : rows) {
        if (!row->included)
            continue;
        // Relative to the top of the list before scrolling. Excluded rows keep their old values,
        // so code that uses rowY has to test included first.
        row->rowY = total;
        row->rowHeight = h;
        total += h;
    }
    if (m_scrollBar) {
        m_scrollBar->Max = std::max(0, total - (m_itemListPanel ? m_itemListPanel->Height : 0));
        // Every layout returns to the top. Update saves and restores the position around its own
        // sort for this reason.
        m_scrollBar->Position = 0;
    }
}

void ConvertibleBondBeforeUI::CheckLiveParity(ConvertibleBondItem& row)
{
    using namespace cbond_lists;
    // Called after ComputeParity. Without a quote or a positive stock price the parity says
    // nothing, so the row is left as it is.
    if (!StartsWith(strategyId, kLiveBandPrefix) || !row.quoteSeen || row.stockPrice <= 0 || !row.included)
        return;
    if (OutsideBand(strategyId, row.parity)) {
        // Excluded until the rows are built again: no quote brings it back.
        row.included = false;
        // The sort is put off to Update because the callers are still walking through rows, and
        // reordering them there would upset the loop. Several rows leaving the band close together
        // share one sort.
        resortDelay = kResortDelay;
    }
}

void ConvertibleBondBeforeUI::Update(float seconds)
{
    ViewPageframeUI::Update(seconds);
    if (CountDown(requestDelay, seconds)) {
        requestDelay = 0;
        // Arming comes before the chain's own update, so the request can go out in this same
        // frame.
        m_strategyAsk.Arm(0);
    }
    m_strategyAsk.Update(seconds);
    for (auto& owned : rows) {
        ConvertibleBondItem& row = *owned;
        if (!row.inView)
            continue;
        // Only rows in view subscribe. A new subscription reads the stored quote at once instead
        // of waiting for the next quote message, and the row is not checked for missing quotes in
        // this frame.
        if (row.subscriptionId.empty()) {
            if (LumenfallStockStomp::PoolSubscribe(row.stockCode, row.subscriptionId, m_rowFeeds)) {
                row.RefreshStockQuote();
                row.ComputeParity();
                CheckLiveParity(row);
            }
            row.staleTime = 0;
            continue;
        }
        const cbond_page::RowQuoteState state { row.matchDelay, row.bondCode, row.quoteSeen, row.staleTime,
                                                row.subscriptionId };
        if (cbond_page::KeepRowQuoted(seconds, state, pendingSymbols, kBatchCodes, kNoQuoteSeconds)) {
            // Set to this frame's own time so that the countdown below runs out in the same frame.
            // The remaining rows wait for the next frame.
            matchRequestDelay = seconds;
            break;
        }
    }
    if (CountDown(matchRequestDelay, seconds)) {
        SendPendingSymbols();
        // The countdown starts again after each sending, which gives a steady interval between
        // match requests.
        matchRequestDelay = kRequestInterval;
    }
    if (CountDown(resortDelay, seconds)) {
        resortDelay = 0;
        // Read before sorting and put back afterwards, limited to the new maximum, which shrinks
        // when a row has been excluded.
        const int32_t position = ScrollPosition();
        SortRows();
        if (m_scrollBar)
            m_scrollBar->Position = std::min(position, m_scrollBar->Max);
    }
}

void ConvertibleBondBeforeUI::OnMessage(UIMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    GameCenter* center = Center();
    switch (message.id) {
    case kMsgStockQuote:
        // The loop does not stop at the first hit, because several bonds can belong to the same
        // stock.
        for (auto& row : rows)
            if (!row->subscriptionId.empty() && row->subscriptionId == message.Text()) {
                row->RefreshStockQuote();
                row->matchDelay = kMatchDelay;
                row->ComputeParity();
                CheckLiveParity(*row);
            }
        break;
    case kMsgStockClosed:
        LumenfallStockStomp::PoolForgetSymbols(m_rowFeeds);
        // An empty id makes Update subscribe the rows in view again, so clearing the ids is what
        // restores the feed after a close.
        for (auto& row : rows)
            row->subscriptionId.clear();
        break;
    case kMsgMatchReply:
        // Empty rows mean the list is still to be built from the records and matches; otherwise
        // the existing rows take the new prices and keep their place and selection.
        cbond_page::OnMatchReply(
            message.p1, center, ClassName(), rows.empty(),
            [this] {
                BuildMatchMap();
                BuildRows();
            },
            [this] { ApplyMatches(); });
        break;
    case kMsgBondTokenReply:
        // A page first shown without the token has chosen no strategy yet:
        // the token's reply selects the tab as a show with the token does.
        if (message.p1 == 0) {
            if (strategyId.empty()) {
                SelectStrategyTab(TabButton(tabIndex));
                SelectView(ViewButton(viewIndex));
            } else {
                // A strategy is already chosen, so only its request is repeated; the tab and the
                // rows stay.
                requestDelay = RequestChain::kSoon;
            }
        }
        break;
    case kMsgStrategyReply:
        if (message.p1 == kUnauthorized) {
            // The token's reply asks again.
            m_strategyAsk.Refused(0);
            if (center)
                center->RequestBondStrategyToken(ClassName());
        } else if (message.p1 != 0) {
            if (m_strategyAsk.Failed(0, int32_t(message.p1)))
                ShowErrorCode(message.p1);
        } else {
            // The chain is told of the answer first, then the bond codes are collected for the
            // match request.
            m_strategyAsk.ReplyTo(0, 0);
            CollectSymbols();
        }
        handled = true;
        break;
    default: break;
    }
    if (!handled)
        ViewPageframeUI::OnMessage(message, handled);
}

void ConvertibleBondBeforeUI::FitToFrame()
{
    if (!m_bgPanel)
        return;
    const int32_t bottom = FitBackgroundToFrame();
    for (VisualComponent* part : { m_listPanel, m_bgBasePanel, m_itemListPanel,
                                   static_cast<VisualComponent*>(m_scrollBar) })
        if (part)
            part->Height = std::max(0, bottom - part->Top);
    // The stock view's list ends on the add strip, which keeps to the page's
    // bottom whatever the window's height.
    EndStockListOnAddStrip(bottom);
    SetClientSize(m_bgPanel->Width, m_bgPanel->Height);
    cbond_table::ChainAnalysisTabs(m_pageButtons, kTabButtons, m_plusButton);
    if (m_descriptionViewer)
        m_descriptionViewer->UpdateDocument(false, 0);
    AlignLimitPanel(*this);
    // Runs after the panel's height is set above, since the scroll range is derived from it.
    LayoutRows();
    if (m_viewButtons[0] && m_viewButtons[0]->Down) {
        LayoutSortButtons();
        PlaceArrow();
    } else if (m_viewButtons[1] && m_viewButtons[1]->Down) {
        FitStockList();
    }
    FitOpenAnalysis();
}

// -- presses --------------------------------------------------------------

ConvertibleBondItem* ConvertibleBondBeforeUI::FindRowAt(int32_t x, int32_t y) const
{
    if (!m_itemListPanel)
        return nullptr;
    const VisualComponent& panel = *m_itemListPanel;
    if (!(panel.Left < x && x < panel.Left + panel.Width))
        return nullptr;
    // Coordinates here are in the space of the panel's own Left and Top. With the panel at 100,
    // rowY 80 and 50 scrolled, a row starts at 130.
    const int32_t scrolled = ScrollPosition();
    for (const auto& row : rows) {
        if (!row->included)
            continue;
        const int32_t top = panel.Top + row->rowY - scrolled;
        // Both edges are excluded: a row from 130 to 170 is hit from 131 to 169, so a press
        // exactly on a border finds no row.
        if (top < y && y < top + row->rowHeight)
            return row.get();
    }
    return nullptr;
}

void ConvertibleBondBeforeUI::OnRowPress(VisualComponent* panel, int32_t x, int32_t y)
{
    GetScrollCtrl()->OnPress(x, y);
    // The handler's coordinates are relative to the panel, while FindRowAt expects the panel's
    // offset included, so it is added here and in OnRowRelease.
    pressedRow = FindRowAt(x + (panel ? panel->Left : 0), y + (panel ? panel->Top : 0));
}

void ConvertibleBondBeforeUI::OnRowDrag(VisualComponent*, int32_t x, int32_t y) { GetScrollCtrl()->OnDrag(x, y); }

void ConvertibleBondBeforeUI::OnRowRelease(VisualComponent* panel, int32_t x, int32_t y)
{
    // A release that ends a scroll forgets the pressed row and opens nothing.
    if (!cbond_page::ReleasedAsTap(*GetScrollCtrl(), x, y)) {
        pressedRow = nullptr;
        return;
    }
    const int32_t panelLeft = panel ? panel->Left : 0, panelTop = panel ? panel->Top : 0;
    ConvertibleBondItem* row = FindRowAt(x + panelLeft, y + panelTop);
    // Press and release must meet the same row, and its stock must be in the preset table.
    if (!row || row != pressedRow || row->stockCode.empty() || !StockPreset::Table().FindByKey(row->stockCode))
        return;
    const std::string code = row->stockCode;
    if (m_industryLabel) {
        // The industry cell as drawn in this row, relative to the panel.
        const int32_t left = m_industryLabel->Left - panelLeft;
        // The label's own place serves as the pattern for the first row; rowY moves it down to
        // this row and the scroll position moves it up.
        const int32_t top = m_industryLabel->Top - panelTop + row->rowY - ScrollPosition();
        if (left < x && x < left + m_industryLabel->Width && top < y && y < top + m_industryLabel->Height) {
            cbond_table::OpenIndustry(code);
            return;
        }
    }
    // The stock view is opened first because this fills its list, and only then can the code be
    // selected in it.
    SelectView(m_viewButtons[1]);
    cbond_table::SelectListedStock(*this, code);
}

void ConvertibleBondBeforeUI::ApplyEdition(int32_t edition)
{
    ViewPageframeUI::ApplyEdition(edition);
    // The bond tab is button 13, not "CbButton" (see ChainAnalysisTabs).
    cbond_table::ChainAnalysisTabs(m_pageButtons, kTabButtons, m_plusButton);
}

void RegisterConvertibleBondStrategyPages()
{
    // A page is created only when its maker is called. The stated return type gives the makers one
    // signature although they build different classes.
    RegisterPageMaker("ConvertibleBondBeforeUI", []() -> CustomUI* { return new ConvertibleBondBeforeUI(); });
    RegisterPageMaker("ConvertibleBondAfterUI", []() -> CustomUI* { return new ConvertibleBondAfterUI(); });
    RegisterPageMaker("ConvertibleBondASUI", []() -> CustomUI* { return new ConvertibleBondASUI(); });
}
