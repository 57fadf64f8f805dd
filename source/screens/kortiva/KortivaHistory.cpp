// The Kortiva induction screen's price legend and its signal history list:
// the rows of the service's "KV_O_10" reply, their order, layout, filter
// families and signal kinds.
#include "screens/kortiva/AnalyseKVInductionUI.h"

#include "chart/LegendTexts.h"
#include "chart/PanelTitles.h"
#include "datacenter/GameCenter.h"
#include "datacenter/records/StockRecords.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/TextParse.h"
#include "globalfunc/PrintfText.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/HTMLGrammar.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/induction/InductionPickers.h"
#include "screens/pageframe/SignalListRows.h"
#include "screens/pageframe/StratKindTitles.h"
#include "ui/ControlBinding.h"

#include <algorithm>
#include <set>
#include <utility>

namespace {

// Both colours are stored with red in the low byte, so the pairs of the hex text appear in reverse
// order here.
constexpr uint32_t kKortivaUpColour = 0x3B3BE1;   // "#e13b3b", red in the low byte
constexpr uint32_t kKortivaDownColour = 0x31A931; // "#31a931"
constexpr uint32_t kKortivaWhite = 0xFFFFFF;
// Three texts per kind: kind 2 has its name at 2807, its request id at 2808 and its direction at
// 2809.
constexpr int32_t kKortivaKindText = 2801; // name 2801 + 3k, request id + 1, direction + 2
constexpr int32_t kKortivaKinds = 9;
constexpr int32_t kKortivaLongKinds = 6; // kinds 0 to 5 are the first family
constexpr int32_t kKortivaLongPrefix = 19;
constexpr int32_t kKortivaShortPrefix = 20;
constexpr size_t kKortivaChangeChars = 30;
// LoadSignalHistory cuts the date out of the first eight characters. A shorter key is skipped
// there, because substr throws once its start lies past the end of the text.
constexpr size_t kKortivaHistoryKeyChars = 8;

int32_t KortivaBottom(const VisualComponent* c) { return c ? c->Top + c->Height : 0; }

} // namespace

namespace kortiva {

// Newest first, by comparing text: the date part has a fixed width, so text order is date order.
// Rows with equal date and time fall back to the type, the greater first. Both comparisons are
// strict, so two equal rows give false either way round, which std::stable_sort requires.
bool CompareSignalHistoryRows(const SignalHistoryRow& a, const SignalHistoryRow& b)
{
    const std::string ka = a.dateText + a.timeText, kb = b.dateText + b.timeText;
    if (ka != kb)
        return ka > kb;
    return a.type > b.type;
}

} // namespace kortiva

// `previous` is null when there is no earlier bar. The change piece is then left out and each
// average gets the neutral mark.
void AnalyseKVInductionUI::ShowBarLegend(const kortiva::InductionBar& bar, const kortiva::InductionBar* previous)
{
    VCHTMLViewer* viewer = m_subDescriptionViewers[0];
    if (!viewer)
        return;
    // One preset, chosen by close against open, formats all four prices, so the whole line shares
    // the bar's direction: 111 for a rise, 112 for a fall, 110 when both are equal.
    const int32_t priceText = bar.close > bar.open ? 111 : bar.open > bar.close ? 112 : 110;
    auto price = [priceText](float v) { return GetText(priceText, double(v)); };
    std::string line = GetText(121, HtmlEscape(bar.shortLabel), price(bar.open), price(bar.high), price(bar.low),
                               price(bar.close));
    if (previous) {
        const float change = bar.close - previous->close;
        // A previous close of 50 and a close of 51 give a change of 1 and 2 percent. A previous
        // close of zero gives 0 percent instead of a division by zero.
        const float percent = previous->close != 0 ? change / previous->close * 100.0f : 0.0f;
        // Whole markup, never cut inside a tag.
        line += legend::ChangePiece(double(change), double(percent));
    }
    const float averages[3] = { bar.ma5, bar.ma10, bar.ma20 };
    const float before[3] = { previous ? previous->ma5 : 0, previous ? previous->ma10 : 0,
                              previous ? previous->ma20 : 0 };
    const int32_t periods[3] = { 5, 10, 20 };
    for (int k = 0; k < 3; ++k) {
        // Switches 3, 4 and 5 belong to the 5, 10 and 20 bar averages. An average that is not
        // above zero is left out even when its box is checked.
        VCCheckBox* box = LineSwitch(3 + k);
        if (!box || !box->Checked || !(averages[k] > 0))
            continue;
        // Mark text 1 is for an average above that of the previous bar, 2 for one below it, and 3
        // for an equal one or a missing previous bar.
        const int32_t mark = !previous || averages[k] == before[k] ? 3 : averages[k] > before[k] ? 1 : 2;
        line += " " + GetText(7201, GetText(7001 + k), periods[k], GetText(mark), double(averages[k]));
    }
    viewer->Document = { "<b>", line, "</b>" };
    viewer->UpdateDocument(false, 0);
    ShowKindTitles(bar, previous);
}

void AnalyseKVInductionUI::ShowKindTitles(const kortiva::InductionBar& bar, const kortiva::InductionBar* previous)
{
    VCHTMLViewer* viewer = m_subDescriptionViewers[1];
    if (!viewer)
        return;
    // The title callback captures `bar` and `previous` by reference, so it must not be kept beyond
    // this call.
    screen_kit::LayKindTitles(
        *viewer, kKinds, [this](int32_t k) { return Document(k); },
        [&](int32_t k) { return paneltitle::TitleLine(k, bar, previous, bar.bigHolderShare); });
}

// Rebuilds the rows from the shared store, sorts them, lays them out and then applies the current
// filter again. New rows therefore get the visibility of the chosen family. Without a centre the
// list ends up empty.
void AnalyseKVInductionUI::LoadSignalHistory()
{
    signalRows.clear();
    const GameCenter* center = CurrentCenter();
    const std::string code = CurrentCode();
    if (center) {
        // The kind names and colours are read once, before the loop over the records. Direction
        // text "1" gives the up colour, and any other text the down colour.
        std::vector<std::pair<std::string, uint32_t>> kinds;
        for (int32_t k = 0; k < kKortivaKinds; ++k)
            kinds.emplace_back(GetText(kKortivaKindText + 3 * k),
                               GetText(kKortivaKindText + 3 * k + 2) == "1" ? kKortivaUpColour : kKortivaDownColour);
        // The history list is shared and appended to: only this stock's
        // records, each once.
        std::set<std::pair<std::string, std::string>> seen;
        // The tests run in this order for a reason: the null check guards the later ones, and the
        // insertion into `seen` comes last, so only records that passed the rest are remembered.
        // The same key with a different id still makes a row of its own.
        for (uint64_t i = 0; i < center->stockHistory.Count(); ++i) {
            RefPtr<GameCenter::StrategyHistory> record = center->stockHistory.At(i);
            if (!record || record->key.size() < kKortivaHistoryKeyChars || record->symbol != code ||
                !seen.emplace(record->key, record->id).second)
                continue;
            kortiva::SignalHistoryRow row;
            row.type = record->id;
            row.title = record->name;
            // The kind is found by its name, not its id. A title that matches no kind keeps the
            // row's initial title colour.
            for (const auto& kind : kinds)
                if (kind.first == row.title) {
                    row.titleColour = kind.second;
                    break;
                }
            const std::string& key = record->key;
            // A key that starts with "ABCDEFGH" becomes "ABCD/EF/GH".
            row.dateText = key.substr(0, 4) + "/" + key.substr(4, 2) + "/" + key.substr(6, 2);
            row.priceText = GetText(9, double(record->price));
            // A change of 1.5 and a range of 2.25 give "1.50(2.25%)". The cut to 30 characters
            // comes before the direction mark is appended, so the mark itself is never cut off.
            row.changeText = PrintfText("%.02f(%.02f%%)", double(record->change), double(record->change_range))
                                 .substr(0, kKortivaChangeChars);
            // A change of exactly zero stays white and gets no mark.
            row.changeColour = kKortivaWhite;
            if (record->change < 0) {
                row.changeText += GetText(2);
                row.changeColour = kKortivaDownColour;
            } else if (record->change > 0) {
                row.changeText += GetText(1);
                row.changeColour = kKortivaUpColour;
            }
            signalRows.push_back(std::move(row));
        }
    }
    std::stable_sort(signalRows.begin(), signalRows.end(), kortiva::CompareSignalHistoryRows);
    LayoutSignalHistory();
    // The clamp keeps the index inside the button array. If that button is missing,
    // SelectHistoryFilter gets null and leaves filterIndex as it was.
    SelectHistoryFilter(m_filterButtons[std::clamp(filterIndex, 0, kFilters - 1)]);
}

// Must run again whenever the rows or their `visible` flags change. The member pointers tell the
// shared placer which fields of this row type to work on, and its result sizes the scroll bar and
// decides whether the "none" label is shown.
void AnalyseKVInductionUI::LayoutSignalHistory()
{
    using Row = kortiva::SignalHistoryRow;
    const int32_t rowHeight = m_boardPanel ? m_boardPanel->Height : 0;
    const SignalRowsExtent extent = PlaceSignalRows(
        signalRows, rowHeight, { &Row::y, &Row::height, &Row::newDate, &Row::dateText, &Row::visible });
    FitSignalListScroll(m_scrollBar1, extent.height, m_itemListPanel);
    ShowControl(m_noneLabel, extent.shown == 0);
}

// Also called by LoadSignalHistory and OnResize, not just for a press. A button that is not among
// the filters leaves filterIndex alone.
void AnalyseKVInductionUI::SelectHistoryFilter(VisualComponent* button)
{
    for (int32_t i = 0; i < kFilters; ++i) {
        if (!m_filterButtons[i])
            continue;
        m_filterButtons[i]->Down = m_filterButtons[i] == button;
        if (m_filterButtons[i] == button)
            filterIndex = i;
    }
    const bool all = filterIndex == 0;
    ShowControl(m_strategyButton, !all);
    ShowControl(m_openButton, !all);
    // Filter 0 hides the kind drop-down and lets the list take its place. With the button at 100
    // and 40 high, the list starts at 100 for filter 0 and at 140 for the others.
    const int32_t top = m_strategyButton ? (all ? m_strategyButton->Top : KortivaBottom(m_strategyButton))
                                         : (m_itemListPanel ? m_itemListPanel->Top : 0);
    const int32_t bottom = KortivaBottom(m_bgPanel);
    for (VisualComponent* c : { m_itemListPanel, static_cast<VisualComponent*>(m_scrollBar1) })
        if (c) {
            c->Top = top;
            c->Height = std::max(0, bottom - top);
        }
    // Filter 0 has no kinds to choose from, so it shows every row and returns before the kind list
    // is built.
    if (all) {
        for (kortiva::SignalHistoryRow& row : signalRows)
            row.visible = true;
        LayoutSignalHistory();
        return;
    }
    kindEntries.clear();
    const bool longs = filterIndex == 1;
    const int32_t prefix = longs ? kKortivaLongPrefix : kKortivaShortPrefix;
    // Filter 1 lists kinds 0 to 5, and the other families list kinds 6 to 8. The prefix goes into
    // listLine only, so `name` stays equal to the row titles it is compared with.
    for (int32_t k = longs ? 0 : kKortivaLongKinds; k < (longs ? kKortivaLongKinds : kKortivaKinds); ++k) {
        kortiva::SignalKindEntry entry;
        entry.name = GetText(kKortivaKindText + 3 * k);
        entry.description = GetText(kKortivaKindText + 3 * k + 1);
        entry.listLine = GetText(prefix) + entry.name;
        ParseIntPrefix(GetText(kKortivaKindText + 3 * k + 2), entry.direction);
        kindEntries.push_back(std::move(entry));
    }
    if (VCListBox* list = induction_pickers::FillList(
            m_groupListBox, kindEntries, [](const kortiva::SignalKindEntry& entry) { return entry.listLine; }))
        list->RowIndex = 0;
    // This reads the RowIndex just set, so choosing a family ends with the rows of its first kind
    // shown, and an earlier choice of kind gives way to that one.
    OnKindFilterChoose();
}
