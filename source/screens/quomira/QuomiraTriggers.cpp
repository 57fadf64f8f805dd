// The Quomira summary's strategy-trigger list (its two tabs, the strategy
// chooser, the rows and their painter) and the valuation band levels.
#include "screens/quomira/AnalyseQMInductionUI.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/StockRecords.h"
#include "engine/tables/StringPreset.h"
#include "graphics/controls/TemplateDrawing.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "screens/pageframe/SignalListRows.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "ui/ControlBinding.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int32_t kTriggerPriceText = 9;
constexpr int32_t kTriggerLevelText = 16;
const char* const kNoBandText = "-";
constexpr int32_t kTriggerUpText = 1;
constexpr int32_t kTriggerDownText = 2;
constexpr int32_t kTriggerWhite = 0xFFFFFF;
constexpr int32_t kTriggerRise = 0x3B3BE1; // #e13b3b, red in the low byte
constexpr int32_t kTriggerFall = 0x31A931; // #31a931
// The leading characters of a record's key that are taken as its date.
constexpr size_t kTriggerDateLength = 10;
constexpr size_t kTriggerChangeLimit = 30;

} // namespace

// Sets each tab button up or down before anything else, so pressing the current tab again keeps it
// down without a new request. A null button, or one that is not a tab, leaves triggerTab and the
// rows as they are.
void AnalyseQMInductionUI::SelectTriggerTab(VisualComponent* button)
{
    int32_t chosen = -1;
    for (int32_t k = 0; k < kTriggerTabs; ++k) {
        if (!m_funcButtons[k])
            continue;
        const bool pressed = button && button == m_funcButtons[k];
        m_funcButtons[k]->Down = pressed;
        if (pressed)
            chosen = k;
    }
    if (chosen < 0 || chosen == triggerTab)
        return;
    triggerTab = chosen;
    const int32_t bottom = m_bgPanel ? m_bgPanel->Top + m_bgPanel->Height : 0;
    // The list and its scroll bar keep their bottom at the background panel's bottom and move only
    // their top. With the bottom at 600 and the strategy button at 100 and 30 high, tab 1 gets a
    // top of 130 and a height of 470, and tab 0 gets 100 and 500.
    auto place = [&](int32_t top) {
        for (VisualComponent* c : { m_itemListPanel, static_cast<VisualComponent*>(m_scrollBar1) })
            if (c) {
                c->Top = top;
                c->Height = std::max(0, bottom - top);
            }
    };
    const int32_t strategyTop = m_strategyButton ? m_strategyButton->Top : 0;
    if (chosen == 1) {
        ShowControl(m_strategyButton, true);
        ShowControl(m_openButton, true);
        place(strategyTop + (m_strategyButton ? m_strategyButton->Height : 0));
        // SelectStrategy clears the rows, sets the type and sends the request, so this branch does
        // none of that itself.
        SelectStrategy();
        return;
    }
    ShowControl(m_strategyButton, false);
    ShowControl(m_openButton, false);
    place(strategyTop);
    // The previous tab's rows go at once, not when the answer arrives. The layout call then fits
    // the scroll bar to the empty list.
    historyRows.clear();
    LayoutHistoryRows();
    // This tab has no strategy chosen, which -1 stands for. It is set before AskHistory, which
    // takes no type of its own.
    historyType = -1;
    AskHistory();
}

void AnalyseQMInductionUI::AskHistory()
{
    historyAsk.Start();
    historyAsk.Update(RequestChain::kSoon);
}

void AnalyseQMInductionUI::ToggleStrategyList()
{
    if (!m_groupList)
        return;
    const bool show = !m_groupList->Visible;
    ShowControl(m_groupList, show);
    // The button's pressed state follows the list's visibility. SelectStrategy closes the list and
    // releases the button in the same way.
    if (m_openButton)
        m_openButton->Down = show;
}

// The two lists run in parallel: row i of m_groupList is the name and row i of m_groupIndexList
// its type number. With no valid row selected nothing changes and no request is made.
void AnalyseQMInductionUI::SelectStrategy()
{
    if (!m_groupList || !m_groupIndexList)
        return;
    const int32_t i = m_groupList->RowIndex;
    if (i < 0 || i >= int32_t(m_groupList->Items.size()))
        return;
    if (m_strategyButton)
        m_strategyButton->Caption = m_groupList->Items[size_t(i)];
    // A row without an entry in the index list gives type 0, as does an entry that does not start
    // with a number.
    const int32_t type = i < int32_t(m_groupIndexList->Items.size())
                             ? std::atoi(m_groupIndexList->Items[size_t(i)].c_str())
                             : 0;
    ShowControl(m_groupList, false);
    if (m_openButton)
        m_openButton->Down = false;
    historyRows.clear();
    LayoutHistoryRows();
    historyType = type;
    AskHistory();
}

void AnalyseQMInductionUI::PaintTriggerList(VisualComponent* panel)
{
    if (!panel)
        return;
    const int32_t s = m_scrollBar1 ? m_scrollBar1->Position : 0;
    // Rows are laid out from 0 whatever the tab, so they are moved down by the strategy button's
    // height while that button is visible.
    const int32_t shift = m_strategyButton && m_strategyButton->Visible ? m_strategyButton->Height : 0;
    SignalRowTemplates templates { m_triggerPanel, m_triggerLabel, m_linePanel2, m_nameLabel2, m_messageLabel2,
                                   m_stateLabel2,  m_timeLabel2,   m_priceLabel2, m_decLabel2 };
    // Every caption is laid out again after it changes.
    templates.layOut = SignalRowTemplates::kLayOutDate | SignalRowTemplates::kLayOutName |
                       SignalRowTemplates::kLayOutTime | SignalRowTemplates::kLayOutChange;
    templates.draw = &DrawControlAt;
    for (const HistoryRow& row : historyRows) {
        const int32_t y = row.top - s + shift;
        // A row that only touches an edge is skipped: one at 80 and 40 high, with a scroll of 120
        // and no shift, ends at exactly 0.
        if (y >= panel->Height || y + row.height <= 0)
            continue;
        PaintSignalRow(templates,
                       { row.dateShown, row.date, row.name, PackedRowColour(uint32_t(row.textColor)), &row.dateSuffix,
                         row.priceText, row.changeText, PackedRowColour(uint32_t(row.changeColor)) },
                       y);
    }
}

void AnalyseQMInductionUI::UpdateBandLevels()
{
    // Without a page frame the price counts as 0.
    const double price = pageFrame ? pageFrame->Quote().matchPrice : 0;
    const float* bands[2] = { peBandPrices, bookBandPrices };
    for (int32_t k = 0; k < 2; ++k) {
        // A reply without the band prices has no level: it reads as none,
        // not as the top band.
        const bool priced = std::any_of(bands[k], bands[k] + 5, [](float p) { return p > 0; });
        const std::string text =
            priced ? GetText(kTriggerLevelText, quomira::BandLevel(bands[k], price)) : std::string(kNoBandText);
        if (m_fluidLabels[k])
            m_fluidLabels[k]->Caption = text;
        if (m_fluidResultLabels[k])
            m_fluidResultLabels[k]->Caption = text;
    }
}

// Rebuilds all rows from the center's records. Without a center or either strategy list the result
// is an empty list, which is still laid out so that the scroll bar and the empty notice follow.
void AnalyseQMInductionUI::BuildHistoryRows()
{
    historyRows.clear();
    GameCenter* center = CurrentCenter();
    if (center && m_groupList && m_groupIndexList) {
        for (size_t i = 0; i < center->stockHistory.Count(); ++i) {
            RefPtr<GameCenter::StrategyHistory> record = center->stockHistory.At(i);
            if (!record)
                continue;
            // Finds the strategy whose type number equals the record's, taking the first when
            // several match. The position found also picks the name, so it must lie within both
            // lists; otherwise the record gets no row.
            size_t j = 0;
            while (j < m_groupIndexList->Items.size() && std::atoi(m_groupIndexList->Items[j].c_str()) != record->type)
                ++j;
            if (j >= m_groupIndexList->Items.size() || j >= m_groupList->Items.size())
                continue;
            HistoryRow row;
            row.name = m_groupList->Items[j];
            row.date = record->key.substr(0, kTriggerDateLength);
            row.priceText = GetText(kTriggerPriceText, double(record->price));
            char change[kTriggerChangeLimit + 1];
            // snprintf cuts the text to the buffer, at 30 characters and the terminator. A change
            // of -1.5 with a range of -2.25 gives "-1.50(-2.25%)".
            std::snprintf(change, sizeof change, "%.02f(%.02f%%)", double(record->change),
                          double(record->change_range));
            row.changeText = change;
            // A change of exactly 0 gets no suffix and keeps the row's default colour.
            if (record->change < 0) {
                row.changeText += GetText(kTriggerDownText);
                row.changeColor = kTriggerFall;
            } else if (record->change > 0) {
                row.changeText += GetText(kTriggerUpText);
                row.changeColor = kTriggerRise;
            }
            historyRows.push_back(std::move(row));
        }
    }
    std::sort(historyRows.begin(), historyRows.end(), [](const HistoryRow& a, const HistoryRow& b) {
        // Dates are compared as text, the larger first, and equal ones by tieKey, the larger
        // first.
        const std::string ka = a.date + a.dateSuffix, kb = b.date + b.dateSuffix;
        if (ka != kb)
            return ka > kb;
        return a.tieKey > b.tieKey;
    });
    // Must follow the sort, because the layout gives the rows their places in list order.
    LayoutHistoryRows();
}

void AnalyseQMInductionUI::LayoutHistoryRows()
{
    using Row = HistoryRow;
    const int32_t rowHeight = m_boardPanel ? m_boardPanel->Height : 0;
    const SignalRowsExtent extent = PlaceSignalRows(
        historyRows, rowHeight, { &Row::top, &Row::height, &Row::dateShown, &Row::date, &Row::visible });
    FitSignalListScroll(m_scrollBar1, extent.height, m_itemListPanel);
    // One page step is a tenth of the bar's height and at least 1: a bar 470 high steps by 47.
    if (m_scrollBar1)
        m_scrollBar1->PageSize = std::max(1, m_scrollBar1->Height / 10);
    // The empty notice waits for IsLoaded(), so a list that is empty before then does not show it.
    ShowControl(m_noneLabel2, extent.shown == 0 && IsLoaded());
}
