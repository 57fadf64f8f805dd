// The induction screen's signal list (the stock's strategy signals, newest
// first) and the two description tabs whose chosen rule filters it.
#include "screens/induction/AnalyseInductionUI.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/StockRecords.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/FormatText.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/HTMLGrammar.h"
#include "screens/induction/InductionPickers.h"
#include "screens/pageframe/SignalListRows.h"
#include "screens/stocklist/BrowseText.h"
#include "ui/ControlBinding.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Turns the stock's strategy history into signal rows and filters them by the rule chosen on a
// description tab. BuildSignalRows copies the records, formats and sorts them, then selects the
// current tab again so that new rows pass through its filter. SelectListTab shows all rows on tab
// 0; on the others it fills the description list and leaves the filtering to ChooseDescriptionRow.
// Both filters write only each row's visible flag, and LayOutSignalRows must run after them to
// place the rows.
enum InductionSignalText : int32_t {
    kSignalUp = 1,
    kSignalDown = 2,
    kSignalValue = 9,
    kSignalTimeSuffix = 18,
    kSignalLongPrefix = 19,
    kSignalShortPrefix = 20,
    kSignalRuleCount = 40000,
    kSignalRuleName = 40001,
    kSignalRuleId = 40002,
    kSignalRuleDirection = 40003,
};

// Rule k takes three neighbouring texts: k = 2 reads its name from 40007, its id from 40008 and
// its direction from 40009.
constexpr int32_t kSignalRuleStride = 3;
constexpr size_t kSignalKeyMinimum = 12; // yyyymmddhhmm before the symbol
constexpr size_t kSignalChangeBytes = 30;
constexpr int32_t kSignalScrollSteps = 10;

struct SignalRule {
    std::string id;
    std::string name;
    bool red { false };
};

// The rules the display texts name: text 40000's count, limited to the
// rules whose id text is present.
std::vector<SignalRule> SignalRules()
{
    std::vector<SignalRule> rules;
    // A count text that is empty or no number reads as 0: no rules, and the rows fall back on the
    // service's names.
    const int32_t n = std::atoi(GetText(kSignalRuleCount).c_str());
    for (int32_t k = 0; k < n; ++k) {
        SignalRule rule;
        rule.id = GetText(kSignalRuleId + kSignalRuleStride * k);
        if (rule.id.empty())
            break;
        rule.name = GetText(kSignalRuleName + kSignalRuleStride * k);
        // Zero means red. An empty direction text also reads as 0, so it gives red as well.
        rule.red = std::atoi(GetText(kSignalRuleDirection + kSignalRuleStride * k).c_str()) == 0;
        rules.push_back(std::move(rule));
    }
    return rules;
}

// The rules of a description tab: prefix text, first text id and count.
struct DescriptionBlock {
    int32_t prefix;
    int32_t first;
    int32_t count;
};
// Indexed by tab - 1, as tab 0 has no descriptions. Another filter tab needs another entry here.
constexpr DescriptionBlock kDescriptionTabs[2][2] = {
    { { kSignalLongPrefix, 701, 10 }, { kSignalShortPrefix, 741, 9 } },
    { { kSignalLongPrefix, 781, 3 }, { kSignalShortPrefix, 791, 3 } },
};
constexpr int32_t kDescriptionStride = 3;

} // namespace

void AnalyseInductionUI::BuildSignalRows()
{
    signalRows.clear();
    const std::vector<SignalRule> rules = SignalRules();
    GameCenter* center = CurrentCenter();
    std::vector<RefPtr<GameCenter::StrategyHistory>> records;
    if (center) {
        const RecordList<GameCenter::StrategyHistory>& list = center->stockHistory;
        // Held only while the references are taken; they keep the records alive for the formatting
        // below, which runs without the lock.
        RefMutexLock lock(list.mutex());
        // Rows held for another stock are not this stock's signals.
        if (list.Key() == CurrentCode())
            for (GameCenter::StrategyHistory* record : list.Records())
                if (record)
                    records.emplace_back(record);
    }
    for (const auto& record : records) {
        const std::string& key = record->key;
        // With 12 characters or more the substr calls below stay inside the key; on a much shorter
        // one they would throw.
        if (key.size() < kSignalKeyMinimum)
            continue;
        SignalRow row;
        row.id = record->id;
        // If two rules share an id, the first one names the row.
        auto rule = std::find_if(rules.begin(), rules.end(), [&](const SignalRule& r) { return r.id == row.id; });
        if (rule != rules.end()) {
            row.name = rule->name;
            row.nameColour = rule->red ? kRed : kGreen;
        } else {
            // The service's own name; an id too short to carry a direction is green.
            row.name = HtmlEscape(record->name);
            row.nameColour = row.id.size() >= 2 && row.id[1] == '1' ? kRed : kGreen;
        }
        row.date = key.substr(0, 4) + "/" + key.substr(4, 2) + "/" + key.substr(6, 2);
        // Digits 0905 after the day become 09:05, followed by the suffix text.
        row.time = key.substr(8, 2) + ":" + key.substr(10, 2) + GetText(kSignalTimeSuffix);
        row.priceText = GetText(kSignalValue, double(record->price));
        // A change of -1.5 with a range of -0.75 reads -1.50(-0.75%). The up or down text is added
        // afterwards, outside the byte limit.
        row.changeText = browsetext::Bounded(
            FormatTextArgs("%.02f(%.02f%%)", double(record->change), double(record->change_range)),
            kSignalChangeBytes);
        row.changeColour = kWhite;
        if (record->change < 0) {
            row.changeText += GetText(kSignalDown);
            row.changeColour = kGreen;
        } else if (record->change > 0) {
            row.changeText += GetText(kSignalUp);
            row.changeColour = kRed;
        }
        row.visible = true;
        signalRows.push_back(std::move(row));
    }
    // Comparing as text gives time order because the fields have a fixed width, year first, and
    // the suffix is the same on each row. Within one minute the greater id comes first.
    std::stable_sort(signalRows.begin(), signalRows.end(), [](const SignalRow& a, const SignalRow& b) {
        const std::string when = a.date + a.time, other = b.date + b.time;
        if (when != other)
            return when > other;
        return a.id > b.id;
    });
    LayOutSignalRows();
    // The rows were just built visible, so the tab's filter has to be applied again. Without a
    // valid tab or its button, the layout above stands with all rows shown.
    if (selectedTab >= 0 && selectedTab < kFilterTabs && m_filterButtons[selectedTab])
        SelectListTab(m_filterButtons[selectedTab]);
}

void AnalyseInductionUI::LayOutSignalRows()
{
    using Row = SignalRow;
    const int32_t rowHeight = m_boardPanel ? m_boardPanel->Height : 0;
    const SignalRowsExtent extent =
        PlaceSignalRows(signalRows, rowHeight, { &Row::y, &Row::height, &Row::newDate, &Row::date, &Row::visible });
    FitSignalListScroll(m_scrollBar1, extent.height, m_itemListPanel);
    // A bar 300 high scrolls by 30. The step depends on the bar's height, so SelectListTab sets
    // that height before it calls for the layout.
    if (m_scrollBar1)
        listScrollStep = m_scrollBar1->Height / kSignalScrollSteps;
    // Counts the shown rows, so a rule without signals brings up the label even when other rows
    // exist.
    ShowControl(m_noneLabel, extent.shown == 0);
}

void AnalyseInductionUI::SelectListTab(VisualComponent* button)
{
    int32_t tab = -1;
    for (int32_t i = 0; i < kFilterTabs; ++i) {
        if (m_filterButtons[i])
            m_filterButtons[i]->Down = m_filterButtons[i] == button;
        if (m_filterButtons[i] && m_filterButtons[i] == button)
            tab = i;
    }
    // A button outside the filter row leaves selectedTab as it was, though the loop has already
    // released the tab buttons.
    if (tab < 0)
        return;
    selectedTab = tab;
    // The list and its scroll bar both end at the background panel's lower edge: with the edge at
    // 600 and a top of 120 they are 480 high.
    const int32_t bottom = m_bgPanel ? m_bgPanel->Top + m_bgPanel->Height : 0;
    auto place = [&](int32_t top) {
        for (VisualComponent* control : { m_itemListPanel, static_cast<VisualComponent*>(m_scrollBar1) })
            if (control) {
                control->Top = top;
                control->Height = std::max(0, bottom - top);
            }
    };
    if (tab == 0) {
        ShowControl(m_strategyButton, false);
        ShowControl(m_openButton, false);
        // With the picker hidden, the list moves up into the button's place.
        place(m_strategyButton ? m_strategyButton->Top : 0);
        for (SignalRow& row : signalRows)
            row.visible = true;
        LayOutSignalRows();
        return;
    }
    ShowControl(m_strategyButton, true);
    ShowControl(m_openButton, true);
    place(m_strategyButton ? m_strategyButton->Top + m_strategyButton->Height : 0);
    descriptionRows.clear();
    for (const DescriptionBlock& block : kDescriptionTabs[tab - 1])
        for (int32_t k = 0; k < block.count; ++k) {
            // For the first block, k = 2 gives s = 707: text 707 goes behind the prefix as the
            // title and text 708 is the signal id.
            const int32_t s = block.first + kDescriptionStride * k;
            descriptionRows.push_back({ GetText(s + 1), GetText(block.prefix) + GetText(s) });
        }
    int32_t chosen = 0;
    if (VCListBox* list = induction_pickers::FillList(m_groupListBox, descriptionRows,
                                                      [](const DescriptionRow& row) { return row.title; })) {
        // Tab 1 has 19 rows and tab 2 only 6, so an index kept from the longer list may not fit
        // the shorter one.
        if (list->RowIndex < 0 || list->RowIndex >= int32_t(descriptionRows.size()))
            list->RowIndex = 0;
        chosen = list->RowIndex;
    }
    ChooseDescriptionRow(chosen);
}

void AnalyseInductionUI::ChooseDescriptionRow(int32_t index)
{
    if (index < 0 || index >= int32_t(descriptionRows.size()))
        return;
    const DescriptionRow& chosen = descriptionRows[size_t(index)];
    if (m_strategyButton)
        m_strategyButton->Caption = chosen.title;
    ShowControl(m_groupListBox, false);
    // Sets the flag on each row, hidden ones too, so nothing of the previous filter remains.
    for (SignalRow& row : signalRows)
        row.visible = row.id == chosen.signalId;
    LayOutSignalRows();
}
