// The Voxa induction screen's texts: the day summary over the chart and the
// four strip legends, the strategy trigger history with its date headers,
// the three filters and their strategy picker, the signal dates the chart
// marks, and the switch states kept in the profile.
#include "screens/voxa/AnalyseVoxaInductionUI.h"

#include "chart/LegendTexts.h"
#include "datacenter/GameCenter.h"
#include "datacenter/records/ServiceRecords.h"
#include "datacenter/records/StockRecords.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/TextParse.h"
#include "globalfunc/NumberFormat.h"
#include "globalfunc/PrintfText.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/HTMLDocument.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/induction/InductionPickers.h"
#include "screens/pageframe/SignalListRows.h"
#include "screens/pageframe/StratKindTitles.h"
#include "ui/ControlBinding.h"

#include <algorithm>
#include <cmath>

namespace {

// These numbers are ids handed to GetText, except where a name ends in Chars, Periods, Kinds,
// Switches or Box. Several are bases that the code adds to, so the neighbouring ids of the string
// table must keep their order.
constexpr int32_t kVoxaIndRiseText = 1;
constexpr int32_t kVoxaIndFallText = 2;
constexpr int32_t kVoxaIndLevelText = 3;
constexpr int32_t kVoxaIndPrice = 9;
constexpr int32_t kVoxaIndTimeSuffix = 18;
constexpr int32_t kVoxaIndNetSuffix = 50;
constexpr int32_t kVoxaIndHedgingText = 51;
constexpr int32_t kVoxaIndPlusText = 52;
constexpr int32_t kVoxaIndMinusText = 53;
constexpr int32_t kVoxaIndLevelPrice = 110; // 111 higher, 112 lower than the open
constexpr int32_t kVoxaIndEmaPart = 115;
constexpr int32_t kVoxaIndSummary = 121;
constexpr int32_t kVoxaIndVolumeLegend = 122;
constexpr int32_t kVoxaIndInstitutionTitle = 267; // 268 investment trusts, 269 dealers
constexpr int32_t kVoxaIndAverageColour = 7001;   // 7002, 7003
constexpr int32_t kVoxaIndEmaColour = 7031;
constexpr int32_t kVoxaIndAveragePart = 7201;
constexpr int32_t kVoxaIndKindCount = 40200;
constexpr int32_t kVoxaIndFirstKind = 40201;
// Bounds the count read from the string table, so a wrong figure there cannot size the vector by
// itself.
constexpr int32_t kVoxaIndMostKinds = 1000;
constexpr size_t kVoxaIndChangeChars = 62;
constexpr size_t kVoxaIndRowChangeChars = 30;
// Eight date digits and four time digits: BuildTriggerList cuts the key at offsets up to 8, and
// substr throws when the offset lies past the end.
constexpr size_t kVoxaIndHistoryKeyChars = 12;
constexpr const char* kVoxaIndDefaultSwitches = "11000000";
constexpr size_t kVoxaIndSwitchChars = 8;
constexpr int32_t kVoxaIndAveragePeriods[] = { 5, 10, 20 };
constexpr int32_t kVoxaIndFirstAverageBox = 3;

float VoxaIndAverageOf(const ChartBar& bar, int32_t i) { return i == 0 ? bar.ma5 : i == 1 ? bar.ma10 : bar.ma20; }

// One strategy definition of the string table.
struct VoxaIndDefinition {
    // Side stays text here: BuildTriggerList parses it to a number, while OnFilterButton compares
    // it with "0" or "1" as it stands.
    std::string name, code, side;
};

// Reads the definitions afresh on each call. Each one takes three consecutive ids, name, code and
// side, so the definition at k = 2 comes from 40207, 40208 and 40209.
std::vector<VoxaIndDefinition> VoxaIndDefinitions()
{
    int32_t count = 0;
    ParseIntPrefix(GetText(kVoxaIndKindCount), count);
    count = std::clamp(count, 0, kVoxaIndMostKinds);
    std::vector<VoxaIndDefinition> out(static_cast<size_t>(count));
    for (int32_t k = 0; k < count; ++k) {
        out[size_t(k)].name = GetText(kVoxaIndFirstKind + 3 * k);
        out[size_t(k)].code = GetText(kVoxaIndFirstKind + 3 * k + 1);
        out[size_t(k)].side = GetText(kVoxaIndFirstKind + 3 * k + 2);
    }
    return out;
}

// An institutional legend: the title, then the signed net and its suffix
// when there is one; the dealers' hedging part after a dealer net.
std::string VoxaIndNetLegend(int32_t title, int32_t net, const std::string* hedging)
{
    std::string text = GetText(title);
    // A zero net shows the bare title, and the hedging part is dropped with it.
    if (net == 0)
        return text;
    // Widened before negating, because the lowest int32_t has no positive counterpart in 32 bits.
    const int64_t size = net < 0 ? -int64_t(net) : int64_t(net);
    text += GetText(net > 0 ? kVoxaIndPlusText : kVoxaIndMinusText);
    text += PrintfText("%lld ", static_cast<long long>(size));
    text += GetText(kVoxaIndNetSuffix);
    if (hedging)
        text += *hedging;
    return text;
}

} // namespace

namespace voxa {

// Builds the eight switch characters: the first two are carried over from the stored text, the
// other six come from the boxes. Stored "01" with only the first and fourth box checked gives
// "01100100"; with nothing stored the first two fall back to "11".
std::string InductionSwitchText(const std::string& stored, const bool checked[6])
{
    std::string text = kVoxaIndDefaultSwitches;
    for (size_t i = 0; i < 2 && i < stored.size(); ++i)
        if (stored[i] != '\0')
            text[i] = stored[i];
    // Drops the default tail, so the six box characters land at positions 2 to 7, where
    // InductionSwitchState looks for them.
    text.resize(2);
    for (int32_t k = 0; k < 6; ++k)
        text += checked[k] ? '1' : '0';
    return text.substr(0, kVoxaIndSwitchChars);
}

// Returns 1 or 0 for a stored switch and -1 when the text is too short to hold it, so a caller can
// tell "off" from "not stored". Any character other than '1' counts as off.
int32_t InductionSwitchState(const std::string& stored, int32_t k)
{
    const size_t at = size_t(k) + 2;
    // The sign test is needed beside the length test: k = -1 wraps round to position 1, which
    // belongs to the two leading characters and not to a box.
    if (k < 0 || at >= stored.size())
        return -1;
    return stored[at] == '1' ? 1 : 0;
}

// Gives the change against the previous close, or an empty text when there is no usable base to
// divide by. A close of 102 after 100 gives a difference of 2 and a rate of 2 percent.
std::string InductionChangePart(float close, float previousClose)
{
    if (!(previousClose != 0) || !std::isfinite(previousClose) || !std::isfinite(close))
        return std::string();
    const double diff = double(close) - double(previousClose);
    const double rate = diff / double(previousClose) * 100.0;
    return LimitLegendLine(legend::ChangePiece(diff, rate), kVoxaIndChangeChars);
}

} // namespace voxa

// Fills the first viewer with the day summary and the second with the four strip legends. Each
// viewer may be absent without stopping the other. A null previous bar leaves out the change part
// and makes the averages read as level.
void AnalyseVoxaInductionUI::BuildInfoText(const InductionBar& bar, const InductionBar* previous)
{
    if (VCHTMLViewer* viewer = m_subDescriptionViewers[0]) {
        // One id serves all four prices, picked by close against open: open 100 and close 101 give
        // 111, close 99 gives 112, and equal prices stay at 110.
        const int32_t colour = kVoxaIndLevelPrice + (bar.close > bar.open ? 1 : bar.close < bar.open ? 2 : 0);
        auto price = [colour](float v) { return GetText(colour, double(v)); };
        std::string first =
            GetText(kVoxaIndSummary, bar.shortLabel, price(bar.open), price(bar.high), price(bar.low), price(bar.close));
        if (previous)
            first += voxa::InductionChangePart(bar.close, previous->close);
        std::string second;
        for (int32_t i = 0; i < 3; ++i) {
            const VCCheckBox* box = Switch(kVoxaIndFirstAverageBox + i);
            const float value = VoxaIndAverageOf(bar, i);
            // Written as a negated comparison so that a NaN average is skipped along with zero and
            // negative ones.
            if (!box || !box->Checked || !(value > 0))
                continue;
            int32_t sign = kVoxaIndLevelText;
            if (previous && VoxaIndAverageOf(*previous, i) != value)
                sign = value > VoxaIndAverageOf(*previous, i) ? kVoxaIndRiseText : kVoxaIndFallText;
            second += GetText(kVoxaIndAveragePart, GetText(kVoxaIndAverageColour + i), kVoxaIndAveragePeriods[i],
                              GetText(sign), double(value)) +
                      " ";
        }
        // The EMA depends on its value alone; unlike the three averages it has no check box here.
        if (bar.ema23 > 0)
            second += GetText(kVoxaIndEmaPart, GetText(kVoxaIndEmaColour),
                              "EMA " + GetText(kVoxaIndPrice, double(bar.ema23)));
        viewer->Document = { "<b>", first + second, "</b>" };
        viewer->UpdateDocument(false, 0);
    }
    VCHTMLViewer* viewer = m_subDescriptionViewers[1];
    if (!viewer)
        return;
    const std::string volume = legend::VolumeFigure(bar);
    // Formatted for each bar, but it reaches the legend only when the dealer net is not zero.
    const std::string hedging = GetText(kVoxaIndHedgingText, bar.selfHedging);
    const std::string legends[kLegends] = {
        GetText(kVoxaIndVolumeLegend, volume),
        VoxaIndNetLegend(kVoxaIndInstitutionTitle, bar.foreign, nullptr),
        VoxaIndNetLegend(kVoxaIndInstitutionTitle + 1, bar.investment, nullptr),
        VoxaIndNetLegend(kVoxaIndInstitutionTitle + 2, bar.selfEmploy, &hedging),
    };
    screen_kit::LayKindTitles(
        *viewer, kLegends, [this](int32_t k) { return Document(k); }, [&](int32_t k) { return legends[k]; });
}

// Rebuilds the trigger rows from the shared history, sorts them, lays them out and then applies
// the current filter again. With a strategy filter active this ends in ChooseStrategy(0), so the
// picker returns to its first entry.
void AnalyseVoxaInductionUI::BuildTriggerList()
{
    triggerRows.clear();
    const std::vector<VoxaIndDefinition> definitions = VoxaIndDefinitions();
    std::vector<RefPtr<GameCenter::StrategyHistory>> records;
    if (GameCenter* center = CurrentCenter()) {
        // The lock covers only the gathering of references; formatting, sorting and layout run
        // after it is released, on the references held in records.
        RefMutexLock lock(center->stockHistory.mutex());
        for (GameCenter::StrategyHistory* r : center->stockHistory.Records())
            records.emplace_back(r);
    }
    const std::string code = CurrentCode();
    for (const RefPtr<GameCenter::StrategyHistory>& ref : records) {
        if (!ref || ref->key.size() < kVoxaIndHistoryKeyChars)
            continue;
        // A row is dropped only when both its symbol and the current code are known and differ; if
        // either is empty the row stays.
        const GameCenter::StrategyHistory& r = *ref;
        // Rows of the stock shown before stay out of this stock's list.
        if (!r.symbol.empty() && !code.empty() && r.symbol != code)
            continue;
        voxa::TriggerRow row;
        row.code = r.id;
        row.side = 0;
        row.nameColour = voxa::kBlackRgb;
        // The first definition with the same code wins. A row without one keeps side 0, the black
        // name colour and no name from the table.
        for (const VoxaIndDefinition& d : definitions)
            if (d.code == r.id) {
                int32_t side = 0;
                ParseIntPrefix(d.side, side);
                row.name = d.name;
                row.side = side;
                row.nameColour = side == 0 ? voxa::kRiseRgb : voxa::kFallRgb;
                break;
            }
        // A key starting with 202401151030 gives the date 2024/01/15 and the time 10:30 followed
        // by the suffix text.
        const std::string& k = r.key;
        row.date = k.substr(0, 4) + "/" + k.substr(4, 2) + "/" + k.substr(6, 2);
        const std::string hhmm = k.substr(8, 4);
        // Rows stamped 1400 get no time text, only their date.
        if (hhmm != "1400")
            row.time = hhmm.substr(0, 2) + ":" + hhmm.substr(2, 2) + GetText(kVoxaIndTimeSuffix);
        row.priceText = GetText(kVoxaIndPrice, double(r.price));
        row.changeText = PrintfText("%.02f(%.02f%%)", double(r.change), double(r.change_range));
        // Cut before the rise or fall text is appended, so a long figure cannot push that text off
        // the end.
        if (row.changeText.size() > kVoxaIndRowChangeChars)
            row.changeText.resize(kVoxaIndRowChangeChars);
        row.changeColour = voxa::kFlatRgb;
        if (r.change < 0) {
            row.changeText += GetText(kVoxaIndFallText);
            row.changeColour = voxa::kFallRgb;
        } else if (r.change > 0) {
            row.changeText += GetText(kVoxaIndRiseText);
            row.changeColour = voxa::kRiseRgb;
        }
        triggerRows.push_back(std::move(row));
    }
    // Sorting has to come before the layout, which works through the rows in the order of the
    // vector.
    std::sort(triggerRows.begin(), triggerRows.end(), voxa::CompareTriggerRows);
    LayoutTriggerRows();
    OnFilterButton(FilterButton(filterIndex));
}

// Places the rows through pointers to their members, then fits the scroll bar to the total height.
// It is run again after visibility changes, as the "no rows" label depends on how many rows are
// shown.
void AnalyseVoxaInductionUI::LayoutTriggerRows()
{
    using Row = voxa::TriggerRow;
    const int32_t rowHeight = m_boardPanel ? m_boardPanel->Height : 0;
    const SignalRowsExtent extent =
        PlaceSignalRows(triggerRows, rowHeight, { &Row::y, &Row::height, &Row::header, &Row::date, &Row::visible });
    FitSignalListScroll(m_scrollBar1, extent.height, m_itemListPanel);
    if (m_scrollBar1)
        listStep = m_scrollBar1->Height / 10;
    ShowControl(m_noneLabel, extent.shown == 0);
}

// Filter 0 shows all rows, 1 the strategies of side "0" and 2 or above those of side "1". A button
// that is not one of the filters, or null, keeps the present filter, which lets BuildTriggerList
// use this to reapply it.
void AnalyseVoxaInductionUI::OnFilterButton(VisualComponent* button)
{
    int32_t pressed = filterIndex;
    for (int32_t k = 0; k < kFilters; ++k)
        if (button && m_filterButtons[k] == button)
            pressed = k;
    filterIndex = pressed;
    for (int32_t k = 0; k < kFilters; ++k)
        if (m_filterButtons[k])
            m_filterButtons[k]->Down = k == pressed;
    const bool all = pressed == 0;
    ShowControl(m_strategyButton, !all);
    ShowControl(m_openButton, !all);
    if (m_strategyButton) {
        // The list starts level with the strategy button when that is hidden and below it when
        // shown. With the button at 100, 30 high, and the panel ending at 500, the list is 400
        // high from 100, or 370 from 130.
        const int32_t top = all ? m_strategyButton->Top : m_strategyButton->Top + m_strategyButton->Height;
        // Without the background panel the bottom equals the top, which gives the list a height of
        // zero.
        const int32_t bottom = m_bgPanel ? m_bgPanel->Top + m_bgPanel->Height : top;
        for (VisualComponent* c : { m_itemListPanel, static_cast<VisualComponent*>(m_scrollBar1) })
            if (c) {
                c->Top = top;
                c->Height = std::max(0, bottom - top);
            }
    }
    if (all) {
        // Rows hidden by an earlier strategy choice must be made visible before the layout counts
        // and places them.
        for (voxa::TriggerRow& row : triggerRows)
            row.visible = true;
        LayoutTriggerRows();
        return;
    }
    strategyItems.clear();
    const char* side = pressed == 1 ? "0" : "1";
    for (const VoxaIndDefinition& d : VoxaIndDefinitions())
        if (d.side == side)
            strategyItems.push_back({ 0, d.code, d.name, 0 });
    if (VCListBox* list = induction_pickers::FillList(m_groupListBox, strategyItems,
                                                      [](const StrategyItem& item) { return item.name; }))
        list->RowIndex = 0;
    // Without a definition of this side the rows stay as they are.
    if (strategyItems.empty()) {
        if (m_strategyButton)
            m_strategyButton->Caption.clear();
        ShowControl(m_groupListBox, false);
        if (m_openButton)
            m_openButton->Down = false;
        return;
    }
    ChooseStrategy(0);
}

// Sorts the marks of the current stock into two date sets. Both are cleared first, so an absent
// centre or another stock's data leaves the chart unmarked instead of showing old dates.
void AnalyseVoxaInductionUI::BuildSignalDateSets()
{
    signalDates1.clear();
    signalDates2.clear();
    GameCenter* center = CurrentCenter();
    if (!center)
        return;
    const std::string code = CurrentCode();
    // Held over both the key check and the loop, so the records read are those of the key that was
    // compared.
    RefMutexLock lock(center->cowbearKLine.mutex());
    // Another stock's marks never mark this stock's chart.
    if (code.empty() || center->cowbearKLine.Key() != code)
        return;
    for (const GameCenter::HighLow* record : center->cowbearKLine.Records()) {
        if (!record || record->text.empty())
            continue;
        // The first character is the kind and the rest is the date: "120240115" puts 20240115 into
        // the first set. Kinds other than '1' and '2' are ignored.
        const std::string date = record->text.substr(1);
        if (record->text[0] == '1')
            signalDates1.insert(date);
        else if (record->text[0] == '2')
            signalDates2.insert(date);
    }
}
