// Today's strategy triggers of the Voxa realtime chart: the rows of the
// trigger list (newest first, under date headers), the chart marks with
// their stamps in the strip, a press on a stamp, and the painting of both.
#include "screens/voxa/AnalyseVoxaRealtimeChartUI.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/StockRecords.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/PrintfText.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCScrollBar.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "screens/stocklist/FivePricePanel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int32_t kTriggerPriceText = 9;
constexpr int32_t kTriggerRiseText = 1;
constexpr int32_t kTriggerFallText = 2;
constexpr int32_t kTriggerTimeText = 18;
constexpr const char* kEndOfDayTime = "1400";

// Seconds since the epoch of "YYYY/MM/DD" at hh:mm; false when unreadable.
bool TriggerEpoch(const std::string& date, int32_t hour, int32_t minute, int64_t& out)
{
    // Three integers are enough, so text after the day is ignored. On failure `out` keeps its
    // value, which the callers rely on.
    int y = 0, m = 0, d = 0;
    if (std::sscanf(date.c_str(), "%d/%d/%d", &y, &m, &d) != 3)
        return false;
    out = TaiwanEpochSeconds(y, m, d, hour, minute, 0);
    return true;
}

VCColor TriggerColour(const voxa::Rgb& c) { return VCColor { c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1 }; }

} // namespace

// Rebuilds the list rows and chart marks from the strategy history in one pass. A record needs a
// long enough key, this stock's code and today's date to become a row; a mark needs a minute and
// TriggerMarked's consent as well.
void AnalyseVoxaRealtimeChartUI::BuildTriggers()
{
    const std::vector<voxa::TriggerKind> kinds = voxa::LoadTriggerKinds();
    const std::string matchTime = pageFrame ? pageFrame->TradingDate() : std::string();
    // The first ten characters are the date as "YYYY/MM/DD". Without them `today` stays empty, no
    // record passes the date test below, and both lists end up empty.
    const std::string today = matchTime.size() >= 10 ? matchTime.substr(0, 10) : std::string();
    int64_t base = 0;
    // 09:00 of the trading day is the zero point of the mark times.
    const bool hasBase = TriggerEpoch(today, 9, 0, base);
    triggerRows.clear();
    triggerMarks.clear();
    std::vector<RefPtr<GameCenter::StrategyHistory>> records;
    if (GameCenter* center = CurrentCenter()) {
        // The lock covers only the copying of the references; they keep the records alive while
        // the rows are built after its release.
        RefMutexLock lock(center->stockHistory.mutex());
        for (GameCenter::StrategyHistory* r : center->stockHistory.Records())
            records.emplace_back(r);
    }
    const std::string code = pageFrame ? pageFrame->CurrentCode() : std::string();
    for (const RefPtr<GameCenter::StrategyHistory>& ref : records) {
        const GameCenter::StrategyHistory& r = *ref;
        // The key starts with eight date digits and four time digits. A shorter one is skipped, so
        // that the substr calls below stay in range.
        if (r.key.size() < 12)
            continue;
        // A row of the stock shown before stays out of this stock's list.
        if (!r.symbol.empty() && !code.empty() && r.symbol != code)
            continue;
        voxa::TriggerRow row;
        row.code = r.id;
        row.nameColour = voxa::kBlackRgb;
        // The first kind with the record's id wins. An id without a kind leaves the name empty and
        // the colour black.
        for (const voxa::TriggerKind& kind : kinds)
            if (kind.code == r.id) {
                row.name = kind.name;
                row.side = kind.side;
                row.nameColour = kind.side == 0 ? voxa::kRiseRgb : voxa::kFallRgb;
                break;
            }
        // For example, key "202403150931" gives the date "2024/03/15" and the time "09:31"
        // followed by the time text.
        row.date = r.key.substr(0, 4) + "/" + r.key.substr(4, 2) + "/" + r.key.substr(6, 2);
        const std::string hhmm = r.key.substr(8, 4);
        const bool endOfDay = hhmm == kEndOfDayTime;
        if (!endOfDay)
            row.time = hhmm.substr(0, 2) + ":" + hhmm.substr(2, 2) + GetText(kTriggerTimeText);
        if (today.empty() || row.date != today)
            continue;
        row.priceText = GetText(kTriggerPriceText, double(r.price));
        row.changeText = PrintfText("%.02f(%.02f%%)", double(r.change), double(r.change_range));
        if (r.change < 0)
            row.changeText += GetText(kTriggerFallText);
        else if (r.change > 0)
            row.changeText += GetText(kTriggerRiseText);
        row.changeColour = r.change < 0 ? voxa::kFallRgb : r.change > 0 ? voxa::kRiseRgb : voxa::kFlatRgb;
        // An end-of-day row ("1400") has no minute: it gets no chart mark.
        if (!endOfDay && hasBase && voxa::TriggerMarked(r.id, r.current_match)) {
            voxa::TriggerMark mark;
            mark.name = row.name;
            mark.code = r.id;
            int32_t hour = 0, minute = 0;
            // The width of 2 splits the four digits, and %d reads them as decimal in spite of a
            // leading zero: "0931" gives 9 and 31.
            std::sscanf(hhmm.c_str(), "%2d%2d", &hour, &minute);
            int64_t at = base;
            TriggerEpoch(row.date, hour, minute, at);
            // Seconds from 09:00, negative before it: "0931" gives 1860 and "0845" gives -900. The
            // clamp to one day either way keeps the value within int32_t before the cast.
            mark.time = int32_t(std::clamp<int64_t>(at - base, -86400, 86400));
            // A NaN or infinite price becomes 0, so it cannot spread into the mark's position.
            mark.price = std::isfinite(r.price) ? r.price : 0;
            mark.side = row.side;
            mark.stamp = voxa::StampOf(mark.name, mark.code);
            triggerMarks.push_back(std::move(mark));
        }
        // The row is moved away last, because the mark above copies its name and side.
        triggerRows.push_back(std::move(row));
    }
    // The rows are sorted before the layout, which works on their final order. The marks stay in
    // record order.
    std::sort(triggerRows.begin(), triggerRows.end(), voxa::CompareTriggerRows);
    LayoutTriggerRows();
    LayoutTriggerMarks();
}

// Uses one button per stamp and side as a template and draws it once for every mark of that sort.
// Marks whose stamp index lies outside the button arrays are passed over.
void AnalyseVoxaRealtimeChartUI::PaintTriggerStrip(VisualComponent* panel)
{
    if (!panel)
        return;
    for (const voxa::TriggerMark& mark : triggerMarks) {
        if (mark.stamp < 0 || mark.stamp >= kStamps)
            continue;
        VCButton* stamp = mark.side != 0 ? m_bearButtons[mark.stamp] : m_bullButtons[mark.stamp];
        if (!stamp)
            continue;
        // The template is shared, so its own Down state is put back after it has been drawn with
        // the mark's.
        const bool down = stamp->Down;
        stamp->Down = mark.shown;
        stamp->Caption = mark.name;
        DrawControlAt(stamp, mark.x, panel->Top - stamp->Top);
        stamp->Down = down;
    }
}

// Flips each mark whose stamp covers x, so overlapping stamps change together. Both edges are
// exclusive: with x 100 and width 20, presses from 101 to 119 count. PaintTriggerStrip shows the
// new state as a pressed button.
void AnalyseVoxaRealtimeChartUI::OnTriggerStripPress(int32_t x, int32_t)
{
    for (voxa::TriggerMark& mark : triggerMarks)
        if (mark.x < x && x < mark.x + mark.width)
            mark.shown = !mark.shown;
}

// Draws each visible row with the same few controls, refilled per row and shifted down by the
// row's y less the scroll position.
void AnalyseVoxaRealtimeChartUI::PaintTriggerRows(VisualComponent* panel)
{
    if (!panel)
        return;
    const int32_t s = m_scrollBar1 ? m_scrollBar1->Position : 0;
    for (const voxa::TriggerRow& row : triggerRows) {
        if (!row.visible)
            continue;
        const int32_t d = row.y - s;
        // Skips rows wholly outside the panel: a row 30 high at y 100 under scroll position 130
        // has d = -30 and ends exactly at the top edge.
        if (d >= panel->Height || d + row.height <= 0)
            continue;
        if (row.header && m_triggerPanel && m_triggerLabel) {
            // The header line stops short of the date and goes on after it.
            const int32_t left = m_triggerPanel->Left, width = m_triggerPanel->Width;
            // With the line at 0, 200 wide, and the date at 80, 40 wide, the first piece is 80
            // wide and the second 80 wide, shifted by 120. The max keeps a width from going
            // negative when the date reaches past the line.
            m_triggerPanel->Width = std::max(0, m_triggerLabel->Left - left);
            DrawControlAt(m_triggerPanel, 0, d);
            const int32_t right = m_triggerLabel->Left + m_triggerLabel->Width;
            m_triggerPanel->Width = std::max(0, left + width - right);
            DrawControlAt(m_triggerPanel, right - left, d);
            // The full width is restored because the next header row reads it again.
            m_triggerPanel->Width = width;
            m_triggerLabel->Caption = row.date;
            DrawControlAt(m_triggerLabel, 0, d);
        } else {
            DrawControlAt(m_linePanel, 0, d);
        }
        if (m_nameLabel) {
            m_nameLabel->Caption = row.name;
            m_nameLabel->Font.TextColor = TriggerColour(row.nameColour);
            DrawControlAt(m_nameLabel, 0, d);
        }
        DrawControlAt(m_messageLabel, 0, d);
        DrawControlAt(m_stateLabel, 0, d);
        if (m_timeLabel) {
            m_timeLabel->Caption = row.time;
            DrawControlAt(m_timeLabel, 0, d);
        }
        // Price and change share one colour, so both show the direction of the change.
        for (VCLabel* l : { m_priceLabel, m_decLabel })
            if (l) {
                l->Caption = l == m_priceLabel ? row.priceText : row.changeText;
                l->Font.TextColor = TriggerColour(row.changeColour);
                DrawControlAt(l, 0, d);
            }
    }
}
