// The lecturer service's strategy lists: tabs, rules, signals, timers,
// replies, columns and sorting.
#include "screens/lecturerbond/ConvertibleBondZWStgUI.h"

#include "datacenter/records/StockRecords.h"
#include "datacenter/records/TreasuryRecords.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/SecurityNames.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "screens/convertiblebond/ConvertibleBondShared.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/frame/PageMakers.h"
#include "ui/ControlBinding.h"
#include "ui/LayoutScaling.h"
#include "ui/UIMessage.h"

#include <algorithm>

namespace {

constexpr VCColor kAmber { 248.0f / 255, 201.0f / 255, 28.0f / 255, 1 };
// An alpha of 128/255, about one half, leaves the cells under the veil readable.
constexpr VCColor kSignalVeil { 205.0f / 255, 205.0f / 255, 205.0f / 255, 128.0f / 255 };

// Each tab's first sort: (column, direction); tab 2 keeps the signal order.
struct TabSort {
    int32_t column, direction;
};
// Indexed by the chosen tab in SelectFuncTab. The signal tab returns before the table is read, so
// its sort stays at column -1.
constexpr TabSort kTabSorts[zw_rows::kStrategyTabs] = { { 2, 0 }, { 6, 1 }, { -1, 0 }, { 7, 0 },
                                                        { 9, 0 }, { 7, 0 }, { 9, 0 } };

} // namespace

void ConvertibleBondZWStgUI::OnCreate(UICreateContext& context)
{
    using cbond_page::Numbered;
    ConvertibleBondZWPage::OnCreate(context);
    if ((m_historyButton = dynamic_cast<VCButton*>(BindControl(*this, "HistoryButton"))))
        m_historyButton->ClickHandler = [this](VisualComponent*) { OnHistoryButton(); };
    for (int32_t i = 0; i < kTabs; ++i) {
        m_funcButtons[i] = dynamic_cast<VCButton*>(BindControl(*this, Numbered("FuncButton%d", i)));
        if (m_funcButtons[i]) {
            // The tab changes on the press, not on the release; the release handler only repairs
            // the marks.
            m_funcButtons[i]->MouseDownHandler = [this](VisualComponent* button, int32_t, int32_t, int32_t) {
                SelectFuncTab(button);
            };
            // The tabs are toggle buttons, whose release flips the press's
            // mark: the chosen tab stays marked, and only it.
            m_funcButtons[i]->MouseUpHandler = [this](VisualComponent*, int32_t, int32_t, int32_t) {
                for (int32_t k = 0; k < kTabs; ++k)
                    if (m_funcButtons[k])
                        m_funcButtons[k]->Down = k == m_funcTab;
            };
        }
        m_titleLists[i] = dynamic_cast<VCListBox*>(BindControl(*this, Numbered("TitleListBox%d", i)));
        // These lists are never shown as lists: they carry the column widths and headers that
        // LayoutColumnTitles copies onto the title labels.
        SetControlVisible(m_titleLists[i], false);
    }
}

bool ConvertibleBondZWStgUI::HistoryDown() const { return m_historyButton && m_historyButton->Down; }

const std::vector<int32_t>& ConvertibleBondZWStgUI::ColumnWidths() const
{
    // Being static, the empty vector outlives the call, so the returned reference is valid even
    // when the tab has no title list.
    static const std::vector<int32_t> none;
    const VCListBox* list = TitleList(m_funcTab);
    return list ? list->ColumnWidths : none;
}

// -- showing, timers and replies ---------------------------------------------------

ConvertibleBondZWStgUI::ConvertibleBondZWStgUI() : ConvertibleBondZWPage(-1)
{
    // The signal list has a chain of its own, so its failures and repeat delays are counted apart
    // from those of the overall list and the quotes. A request that reports false counts as ended,
    // and no reply is awaited for it.
    m_todayAsk.SetSteps({ { kMsgToday,
                            [this] {
                                GameCenter* center = Center();
                                return center && center->RequestLecturerToday(kSignalStrategy, ClassName(), true)
                                           ? RequestChain::Outcome::Asked
                                           : RequestChain::Outcome::Ended;
                            },
                            RequestChain::kNone } });
    m_todayAsk.RetryFailures();
}

void ConvertibleBondZWStgUI::OnShow(bool visible)
{
    if (!visible) {
        ConvertibleBondUI::OnShow(false);
        // The next show then starts on the list view again.
        tab = 0;
        m_todayAsk.Stop();
        return;
    }
    // On null the token's reply takes over: HandleLecturerReply arms the overall step, and
    // OnMessage arms the signal list if its tab is chosen.
    GameCenter* center = BeginShow();
    if (!center)
        return;
    m_pollChain.Arm(kOverallStep);
    // The signal tab goes through the full tab choice, which rebuilds its rows and restarts the
    // history timer. Other tabs keep their rows and just select their view again.
    if (m_funcTab == kSignalTab)
        SelectFuncTab(m_funcButtons[kSignalTab]);
    else
        SelectTab(tab >= 0 && tab < kTypeButtons ? m_typeButtons[tab] : nullptr);
    // EvaluateRow looks these up for tab 5. They are asked for only while the center holds none.
    if (center->treasuryShares.Count() == 0)
        center->RequestTreasuryShares(true, std::string());
}

void ConvertibleBondZWStgUI::Update(float seconds)
{
    ViewPageframeUI::Update(seconds);
    RunPollTimers(seconds);
    // Zero means at rest. SelectFuncTab starts this timer with a short delay, and after that it
    // renews itself with kHistoryPoll for as long as the window lasts; outside the window the list
    // is asked for once.
    if (m_historyTimer > 0) {
        m_historyTimer -= seconds;
        if (m_historyTimer <= 0) {
            m_historyTimer = 0;
            // Through the list's chain, which asks a failed list again.
            m_todayAsk.Arm(0);
            if (InPollWindow(kHistoryFromHour, kHistoryFromMinute))
                m_historyTimer = kHistoryPoll;
        }
    }
    // Runs after the block above, so a step armed there is already counted down in this same
    // update.
    m_todayAsk.Update(seconds);
    // Row changes start this delay in EvaluateRow, and a further change sets it back to its full
    // length. A burst of changes thus ends in one sort instead of one per row.
    if (m_resortTimer > 0) {
        m_resortTimer -= seconds;
        if (m_resortTimer <= 0) {
            m_resortTimer = 0;
            SortRows();
        }
    }
}

void ConvertibleBondZWStgUI::OnMessage(UIMessage& message, bool& handled)
{
    // A hidden page takes no replies at all; OnShow arms the overall step again when the page
    // returns.
    if (!IsVisible())
        return;
    // A true result does not set handled, so the shared replies still reach ConvertibleBondUI at
    // the end.
    if (HandleLecturerReply(message)) {
        // A fresh token brings back a list it refused.
        if (message.id == kMsgLecturerToken && message.p1 == 0 && m_funcTab == kSignalTab)
            m_todayAsk.Arm(0);
    } else if (message.id == kMsgToday) {
        if (message.p1 == kUnauthorized) {
            // The refusal is noted and a new token asked for; the token's reply then arms this
            // step again above, which closes the circle.
            m_todayAsk.Refused(0);
            if (GameCenter* center = Center())
                center->RequestLecturerToken(ClassName());
        } else if (message.p1 != 0) {
            // Failed records the result and also says whether the member should be told of it.
            if (m_todayAsk.Failed(0, int32_t(message.p1)))
                ShowErrorCode(message.p1);
        } else {
            m_todayAsk.ReplyTo(0, 0);
            // On another tab the reply changes no rows; the signals are read from the center when
            // their tab is chosen.
            if (m_funcTab == kSignalTab)
                BuildHistoryRows();
        }
    }
    // Stands outside the chain above because HandleLecturerReply has already taken the daily reset
    // in its first branch.
    if (message.id == kMsgDailyReset && m_funcTab == kSignalTab)
        m_historyTimer = kHistorySoon;
    if (!handled)
        ConvertibleBondUI::OnMessage(message, handled);
}

void ConvertibleBondZWStgUI::OnFirstQuotes()
{
    // Must come before the tab is chosen: choosing it builds the rows, and RowOfRecord reads its
    // quotes from this map.
    RebuildQuoteMap();
    // The clamp keeps the index inside the button array, so a tab of -1 would open tab 0. Choosing
    // the tab anew also brings back its first sort.
    SelectFuncTab(m_funcButtons[std::clamp(m_funcTab, 0, kTabs - 1)]);
}

// -- tabs and rows ------------------------------------------------------------------

void ConvertibleBondZWStgUI::SelectFuncTab(VisualComponent* button)
{
    // A negative result means that no tab of the group was pressed, and everything stays as it
    // was.
    const int32_t chosen = cbond_page::PressInGroup(m_funcButtons, kTabs, button);
    if (chosen < 0)
        return;
    // Tests the tab being left, so it has to stand before m_funcTab is overwritten. The signal
    // tab's second view is its own, and the page falls back to the first one.
    if (m_funcTab == kSignalTab)
        tab = 0;
    // Another tab: the first failure of its list is told again (the first
    // quotes choose the same tab again).
    if (chosen != m_funcTab)
        m_todayAsk.Stop();
    // Set before any rows are built, because EvaluateRow, TitleList and the sorting all go by
    // m_funcTab.
    m_funcTab = chosen;
    sortColumn = -1;
    sortDirection = 0;
    m_historyTimer = 0;
    for (VCButton* view : m_typeButtons)
        ShowControl(view, true);
    ShowControl(m_historyButton, false);
    if (chosen == kSignalTab) {
        ShowControl(m_historyButton, true);
        ClearRows();
        // The request follows a moment later through Update; until its reply arrives,
        // BuildHistoryRows shows the signals the center already holds.
        m_historyTimer = RequestChain::kSoon;
        m_currentTab = kSignalAnalysisTab;
        BuildHistoryRows();
        LayoutColumnTitles();
        if (ViewStockUI* list = MadeStockList())
            list->ForgetSelection();
        return;
    }
    sortColumn = kTabSorts[chosen].column;
    sortDirection = kTabSorts[chosen].direction;
    // Comes after the sort state is set, so a sort made while the rows are rebuilt uses the new
    // tab's column.
    BuildRows();
    LayoutColumnTitles();
}

void ConvertibleBondZWStgUI::BuildRows()
{
    FillOverallRows();
    if (m_scrollBar)
        m_scrollBar->Position = 0;
    // Applies the chosen view to the new rows. A tab number outside the type buttons is passed on
    // as null instead of being used as an index.
    SelectTab(tab >= 0 && tab < kTypeButtons ? m_typeButtons[tab] : nullptr);
}

// Turns signals into rows by way of the overall list: a signal's key gives the bond code, and the
// bond's record gives the figures. Signals without a code, an overall record or a known stock get
// no row.
void ConvertibleBondZWStgUI::BuildHistoryRows()
{
    ClearRows();
    GameCenter* center = Center();
    tm now {};
    GetTaiwanNow(now);
    // With the history button down, signals that no longer match are shown too; otherwise their
    // rows exist but are left out of view.
    const bool all = HistoryDown();
    for (uint64_t i = 0; center && i < center->strategyHistory.Count(); ++i) {
        RefPtr<GameCenter::StrategyHistory> signal = center->strategyHistory.At(i);
        if (!signal)
            continue;
        const std::string code = zw_rows::SignalBondCode(signal->key);
        RefPtr<GameCenter::ConvertibleBond_ZW> record =
            code.empty() ? RefPtr<GameCenter::ConvertibleBond_ZW>() : center->zwBondOverall.FindByName(code);
        if (!record)
            continue;
        // Here the index is the signal's place in the history, not the record's place in the
        // overall list.
        auto row = RowOfRecord(*record, int32_t(i), now);
        if (!row)
            continue;
        row->zw.signalTime = zw_rows::SignalTime(signal->key);
        row->zw.signalMatched = signal->current_match;
        // Set directly, because EvaluateRow leaves the rows of the signal tab alone.
        row->included = all || row->zw.signalMatched;
        rows.push_back(std::move(row));
    }
    // The order by time is applied whatever the sort state says, so a rebuild drops a column sort
    // the member had chosen.
    zw_rows::SortRowsBy(rows, zw_rows::SortKey::HistoryTimeDesc);
    LayoutRows();
    SetControlVisible(m_noDataLabel, rows.empty());
    // Comes last, since the stock list view refreshes its quotes from the rows just built.
    SelectTab(tab >= 0 && tab < kTypeButtons ? m_typeButtons[tab] : nullptr);
}

void ConvertibleBondZWStgUI::OnHistoryButton() { BuildHistoryRows(); }

void ConvertibleBondZWStgUI::EvaluateRow(ConvertibleBondRow& row)
{
    if (m_funcTab == kSignalTab)
        return;
    bool inTreasury = false;
    // The treasury lookup is made for tab 5 only; the other tabs pass false to the rule.
    if (m_funcTab == 5)
        if (GameCenter* center = Center())
            inTreasury = static_cast<bool>(center->treasuryShares.FindByName(row.stockId));
    const bool visible = zw_rows::PassesTab(m_funcTab, row, inTreasury);
    // Only a change of visibility starts the delay: a row that passes its tab's rule before and
    // after a quote leaves the timer alone.
    if (visible != row.included) {
        row.included = visible;
        m_resortTimer = kResortDelay;
    }
}

void ConvertibleBondZWStgUI::SelectTab(VisualComponent* button)
{
    // Just one case is handled here, the second type button on the signal tab. Everything else, a
    // null button included, goes to the base class.
    if (m_funcTab != kSignalTab || !button || button != m_typeButtons[1]) {
        ConvertibleBondUI::SelectTab(button);
        return;
    }
    for (VCButton* view : m_typeButtons)
        if (view)
            view->Down = view == button;
    tab = 1;
    for (VisualComponent* c : { m_listPanel, m_itemListPanel, m_titlePanel, static_cast<VisualComponent*>(m_scrollBar),
                                m_noDataLabel })
        ShowControl(c, false);
    ViewStockUI* list = GetStockList();
    if (!list)
        return;
    // Given the same history switch as BuildHistoryRows, so both views of the tab follow one
    // setting.
    list->LoadZWStocks(HistoryDown());
    list->SetVisible(true);
    FitStockList();
    // Runs after the list is loaded and visible, so that the price texts it hands out reach the
    // new entries.
    RefreshRowQuotes();
    // The current tab is a place in the page's row of tabs, which skips the
    // button number the layout leaves out: the signals open the bond tab.
    for (VCButton* b : m_pageButtons)
        ShowControl(b, true);
    const std::vector<PageframeTab>& tabs = Tabs();
    // An m_currentTab outside the tabs gives null instead of reading past the vector.
    ShowAnalysisTab(m_currentTab >= 0 && size_t(m_currentTab) < tabs.size() ? tabs[size_t(m_currentTab)].button
                                                                            : nullptr);
}

void ConvertibleBondZWStgUI::OnListClick(VisualComponent* panel, int32_t x, int32_t y)
{
    if (m_funcTab != kSignalTab) {
        ConvertibleBondUI::OnListClick(panel, x, y);
        return;
    }
    bool onIndustry = false;
    ConvertibleBondRow* row = TappedRow(panel, x, y, onIndustry);
    if (!row)
        return;
    if (onIndustry) {
        cbond_table::OpenIndustry(row->stockId);
        return;
    }
    // Copied before the view changes, so the id does not depend on the row still being there
    // afterwards.
    const std::string bond = row->cbId;
    // The stock list has to be opened before the bond can be selected in it.
    SelectTab(m_typeButtons[1]);
    cbond_table::SelectListedStock(*this, bond);
}

// -- columns ------------------------------------------------------------------------

void ConvertibleBondZWStgUI::FitToFrame()
{
    ConvertibleBondUI::FitToFrame();
    // Follows the base class, so the tab's own column widths have the last word over the titles.
    LayoutColumnTitles();
}

void ConvertibleBondZWStgUI::LayoutColumnTitles()
{
    const VCListBox* list = TitleList(m_funcTab);
    if (!list)
        return;
    // The titles are strung together from the panel's left edge: widths of 100, 80 and 60 starting
    // at 0 put them at 0, 100 and 180. TitleColumnAt later tests clicks against these places.
    int32_t x = m_titlePanel ? m_titlePanel->Left : 0;
    for (size_t i = 0; i < list->ColumnWidths.size() && i < size_t(kColumns); ++i) {
        auto* title = dynamic_cast<VCLabel*>(m_titleLabels[i]);
        // A missing label is skipped before x moves on, so it leaves no gap.
        if (!title)
            continue;
        MoveControl(title, x, title->Top);
        title->Width = list->ColumnWidths[i];
        // A list with more widths than headers gives the extra columns a blank caption.
        std::string caption = i < list->Headers.size() ? list->Headers[i] : std::string();
        caption.erase(std::remove(caption.begin(), caption.end(), '\n'), caption.end());
        title->Caption = caption;
        x += title->Width;
    }
}

int32_t ConvertibleBondZWStgUI::HitTestColumnTitle(int32_t x, int32_t y)
{
    const VCListBox* list = TitleList(m_funcTab);
    // Columns are counted by headers, not widths, so a column without a header cannot be pressed
    // to sort. The kColumns limit keeps the index inside m_titleLabels.
    return list ? TitleColumnAt(x, y, int32_t(std::min(list->Headers.size(), size_t(kColumns)))) : -1;
}

// The tabs differ only in the key that TabColumnKey picks from tab, column and direction, so the
// named sorts below all lead here.
void ConvertibleBondZWStgUI::SortCurrentTab()
{
    zw_rows::SortRowsBy(rows, zw_rows::TabColumnKey(m_funcTab, sortColumn, sortDirection));
}

void ConvertibleBondZWStgUI::SortTab0() { SortCurrentTab(); }
void ConvertibleBondZWStgUI::SortTab1And4() { SortCurrentTab(); }
void ConvertibleBondZWStgUI::SortTab2() { SortCurrentTab(); }
void ConvertibleBondZWStgUI::SortTab3() { SortCurrentTab(); }
void ConvertibleBondZWStgUI::SortTab5() { SortCurrentTab(); }
void ConvertibleBondZWStgUI::SortTab6() { SortCurrentTab(); }

void ConvertibleBondZWStgUI::SortRowsByState()
{
    // Tabs 1 and 4 share a sort as they share their cells. An unknown tab leaves the order as it
    // is.
    switch (m_funcTab) {
    case 0: SortTab0(); break;
    case 1:
    case 4: SortTab1And4(); break;
    case 2: SortTab2(); break;
    case 3: SortTab3(); break;
    case 5: SortTab5(); break;
    case 6: SortTab6(); break;
    default: break;
    }
}

// -- drawing ------------------------------------------------------------------------

void ConvertibleBondZWStgUI::DrawRows(VisualComponent* panel) { DrawTitledRows(panel, int32_t(ColumnWidths().size())); }

void ConvertibleBondZWStgUI::DrawRowCells(VisualComponent* panel, ConvertibleBondRow& row, int32_t dy)
{
    switch (m_funcTab) {
    case 0: DrawRowTab0(panel, row, dy); break;
    case 1: DrawRowTab1(panel, row, dy); break;
    case 2: DrawRowTab2(panel, row, dy); break;
    case 3: DrawRowTab3(panel, row, dy); break;
    case 4: DrawRowTab4(panel, row, dy); break;
    case 5: DrawRowTab5(panel, row, dy); break;
    case 6: DrawRowTab6(panel, row, dy); break;
    default: break;
    }
}

void ConvertibleBondZWStgUI::DrawStockColumns(ConvertibleBondRow& row, int32_t dy)
{
    // Column 1 carries the stop mark as well as the name and the industry.
    DrawMarks(row, 1, dy);
    // The name label is one template for all rows, so its colour is set again for each of them.
    if (m_nameLabel)
        m_nameLabel->Font.TextColor = m_textColour;
    DrawCell(m_nameLabel, 1, NameWithCode(row.stockName, row.stockId, "\n"), dy);
    DrawCell(m_industryLabel, 1, row.stockClass, dy);
}

// Value and colour are passed separately, so the caller decides what turns a count amber.
void ConvertibleBondZWStgUI::DrawCount(int32_t column, int32_t value, bool amber, int32_t dy)
{
    DrawTextCell(column, GetText(kIntegerText, value), dy, amber ? kAmber : m_textColour);
}

// Fills columns 0 to 5, the part that all tabs but 1 and 4 have in common; callers go on from
// column 6.
void ConvertibleBondZWStgUI::DrawQuoteColumns(ConvertibleBondRow& row, int32_t dy)
{
    DrawStockColumns(row, dy);
    DrawTextCell(2, row.stockChangeText, dy, cbond_page::SignColour(row.stockChange));
    DrawTextCell(3, GetText(kPriceText, row.stockPrice), dy, m_textColour);
    DrawTextCell(4, row.label, dy, m_textColour);
    DrawTextCell(5, GetText(kPriceText, row.bondPrice), dy, m_textColour);
}

void ConvertibleBondZWStgUI::DrawSignalColumns(ConvertibleBondRow& row, int32_t dy)
{
    DrawQuoteColumns(row, dy);
    DrawTextCell(6, GetText(kPriceText, double(row.parity)), dy, m_textColour);
    // The limit itself counts: a value equal to kAmberAtMost is already amber.
    DrawCount(7, row.measureA, row.measureA <= kAmberAtMost, dy);
}

void ConvertibleBondZWStgUI::DrawRowTab0(VisualComponent*, ConvertibleBondRow& row, int32_t dy)
{
    DrawQuoteColumns(row, dy);
    DrawTextCell(6, GetText(kPriceText, double(row.parity)), dy, m_textColour);
    // The only tab without the amber count.
    DrawCount(7, row.measureA, false, dy);
    DrawTextCell(8, SpreadText(row), dy, m_textColour);
    // 閉鎖期 is a figure of its own, not a percentage.
    DrawTextCell(9, GetText(kPriceText, double(row.measureB)), dy, m_textColour);
}

void ConvertibleBondZWStgUI::DrawRowTab1(VisualComponent*, ConvertibleBondRow& row, int32_t dy)
{
    DrawStockColumns(row, dy);
    DrawTextCell(2, row.label, dy, m_textColour);
    DrawTextCell(3, GetText(kPriceText, row.stockPrice), dy, m_textColour);
    DrawTextCell(4, GetText(kPriceText, row.bondPrice), dy, m_textColour);
    DrawTextCell(5, GetText(kPriceText, row.bondAsk), dy, m_textColour);
    DrawTextCell(6, PremiumText(row), dy, m_textColour);
    DrawTextCell(7, GetText(kPriceText, double(row.conversionPrice)), dy, m_textColour);
    // The ratio is scaled by 1000 for display, so 0.02 is shown as 20.
    DrawTextCell(8, GetText(kPriceText, double(row.zw.conversionRatio) * 1000), dy, m_textColour);
    DrawCount(9, row.measureA, row.measureA <= kAmberAtMost, dy);
}

void ConvertibleBondZWStgUI::DrawRowTab2(VisualComponent* panel, ConvertibleBondRow& row, int32_t dy)
{
    DrawSignalColumns(row, dy);
    // Painted after the cells, unlike the stop tint, so the veil lies over the text and dims the
    // whole row.
    if (!row.zw.signalMatched)
        FillRowBand(panel, row.height, dy, kSignalVeil);
}

void ConvertibleBondZWStgUI::DrawRowTab3(VisualComponent*, ConvertibleBondRow& row, int32_t dy)
{
    DrawSignalColumns(row, dy);
    DrawTextCell(8, SpreadText(row), dy, m_textColour);
}

void ConvertibleBondZWStgUI::DrawRowTab4(VisualComponent* panel, ConvertibleBondRow& row, int32_t dy)
{
    DrawRowTab1(panel, row, dy);
}

void ConvertibleBondZWStgUI::DrawRowTab5(VisualComponent* panel, ConvertibleBondRow& row, int32_t dy)
{
    DrawRowTab3(panel, row, dy);
}

void ConvertibleBondZWStgUI::DrawRowTab6(VisualComponent*, ConvertibleBondRow& row, int32_t dy)
{
    DrawQuoteColumns(row, dy);
    DrawTextCell(6, GetText(kPriceText, double(row.zw.avgVolume5)), dy, m_textColour);
    DrawCount(7, row.zw.count10047, row.measureA <= kAmberAtMost, dy);
    DrawCount(8, row.zw.count10048, false, dy);
    DrawTextCell(9, GetText(kPercentText, double(row.zw.value10068)), dy, m_textColour);
}

void RegisterConvertibleBondZWStrategyPage()
{
    // The maker creates a new page on each call and hands it over as a bare pointer, so whoever
    // calls it takes on the ownership.
    RegisterPageMaker("ConvertibleBondZWStgUI", []() -> CustomUI* { return new ConvertibleBondZWStgUI(); });
}
