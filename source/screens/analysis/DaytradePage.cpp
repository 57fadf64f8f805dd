// The day-trade page: its days with the day-trade ratio, the capital ratio
// of the reported quarter and the amplitude, the band of the close and the
// ratio, its title and the detail cells.
#include "screens/analysis/MarginPages.h"

#include "chart/PaneDrawing.h"
#include "datacenter/GameCenter.h"
#include "datacenter/records/FinancialRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/FormatText.h"
#include "engine/text/TextParse.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/display/GLDraw.h"
#include "graphics/html/VCHTMLViewer.h"
#include "ui/ControlBinding.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace daytrade_page {

constexpr int32_t kPlainIntText = 16;
constexpr int32_t kPriceText = 9;
constexpr int32_t kTwoDigitText = 10;
constexpr int32_t kFourDigitText = 11;
// FigureSign divides a flat cell index by this count, and AppendDetailCells pushes the amplitude
// last, which puts it at column 4. A cell added or moved there must be matched in both constants.
constexpr int32_t kDetailColumns = 5;
constexpr int32_t kAmplitudeColumn = 4;
constexpr int32_t kPerformanceRows = 99;
constexpr size_t kCapitalColumn = 33;
constexpr GLColor kCloseLine { 1, 221 / 255.0f, 0, 1 };
constexpr GLColor kRatioLine { 46 / 255.0f, 167 / 255.0f, 223 / 255.0f, 1 };
constexpr const char* kNoValue = "-";

// part / whole x 100; not a number (shown as "-") without a whole.
float Percent(double part, double whole)
{
    // Only an exact zero is caught. The result then travels as the mark for "no value": RatioText,
    // RatioMax and PaintBand each test for a finite number before using it.
    if (whole == 0)
        return std::numeric_limits<float>::quiet_NaN();
    return float(part / whole * 100);
}

} // namespace daytrade_page


AnalyseDaytradeUI::AnalyseDaytradeUI(ViewPageframeUI* owner) : MarginDaysUI("AnalyseDaytradeUI", owner) { }

AnalyseDaytradeUI::~AnalyseDaytradeUI() = default;

void AnalyseDaytradeUI::OnCreate(UICreateContext& context)
{
    // m_bigPanel is not bound here, so the base call comes first and the pointer is still tested.
    // The handler captures this page and must not run after it is gone.
    MarginChartUI::OnCreate(context);
    m_seperatePanel = BindControl(*this, "SeperatePanel");
    if (m_bigPanel)
        m_bigPanel->PaintHandler = [this](VisualComponent* panel) { PaintBand(panel); };
}

void AnalyseDaytradeUI::OnRelease() { MarginChartUI::OnRelease(); }

// Places the controls from the bottom edge b upwards, so the scroll bar must be moved before the
// panels are measured against it. The chart gets two thirds of the base panel and the band one
// third, each less its date strip. With a base height of 600, a strip of 20 and a description of
// 30, the chart is 400 - 50 = 350 high and the band 200 - 20 = 180.
void AnalyseDaytradeUI::LayOut(int32_t b)
{
    if (m_scrollBar)
        m_scrollBar->Top = b - m_scrollBar->Height;
    const int32_t scrollTop = m_scrollBar ? m_scrollBar->Top : b;
    const int32_t xHeight = m_xPanel ? m_xPanel->Height : 0;
    const int32_t descriptionHeight = m_descriptionViewer ? m_descriptionViewer->Height : 0;
    if (m_bigBasePanel) {
        m_bigBasePanel->Height = std::max(0, scrollTop - m_bigBasePanel->Top);
        if (m_chartPanel)
            m_chartPanel->Height = std::max(0, (2 * m_bigBasePanel->Height) / 3 - (xHeight + descriptionHeight));
        if (m_bigPanel)
            m_bigPanel->Height = std::max(0, m_bigBasePanel->Height / 3 - xHeight);
    }
    // Uses the chart height set just above. The band and its title label share one top; PaintBand
    // keeps them apart by starting its plot below the label.
    if (m_seperatePanel && m_chartPanel) {
        m_seperatePanel->Top = m_chartPanel->Top + m_chartPanel->Height + xHeight;
        const int32_t below = m_seperatePanel->Top + m_seperatePanel->Height;
        if (m_bigPanel)
            m_bigPanel->Top = below;
        if (m_largeNameLabel)
            m_largeNameLabel->Top = below;
    }
    for (VisualComponent* c : { m_detailBasePanel, static_cast<VisualComponent*>(m_detailListBox) })
        if (c)
            c->Height = std::max(0, b - c->Top);
}

// Key and count are read under one lock so that both describe the same list. An empty list for the
// right stock still counts as not loaded.
bool AnalyseDaytradeUI::SecondListLoaded(GameCenter& center, const std::string& code) const
{
    RefMutexLock lock(center.performance.mutex());
    return center.performance.Key() == code && center.performance.Count() > 0;
}

void AnalyseDaytradeUI::RequestSecond(GameCenter& center, const std::string& code)
{
    center.RequestPerformance(code, daytrade_page::kPerformanceRows, true, std::string());
    // ETFs (codes starting with "0") also ask their dividends.
    if (code[0] == '0')
        center.RequestEtfDividend(code, daytrade_page::kPerformanceRows, std::string(), true);
}

int32_t AnalyseDaytradeUI::SecondReplyMessage() const { return GameCenter::kPerformanceMessage; }

// Picks the quarter whose figures apply on a day, from month * 100 + day. 16 May 2024 gives 516
// and so quarter 1 of 2024, while 15 May gives 515 and falls to the last branch, quarter 4 of
// 2023. Up to 31 March it is quarter 3 of the year before. The result must match the names in the
// performance list, where AddFigures looks it up.
std::string AnalyseDaytradeUI::QuarterKey(int32_t year, int32_t month, int32_t day)
{
    const int32_t v = month * 100 + day;
    int32_t quarter = 0;
    if (v > 515 && v <= 814) {
        quarter = 1;
    } else if (v > 814 && v <= 1114) {
        quarter = 2;
    } else if (v > 1114) {
        quarter = 3;
    } else if (v <= 331) {
        quarter = 3;
        --year;
    } else {
        quarter = 4;
        --year;
    }
    return GetText(daytrade_page::kFourDigitText, year) + GetText(daytrade_page::kTwoDigitText, quarter);
}

std::string AnalyseDaytradeUI::RatioText(float value)
{
    return std::isfinite(value) ? GetText(daytrade_page::kPriceText, double(value)) : std::string(daytrade_page::kNoValue);
}

// Holds the performance lock for the whole callback, so lookups made inside it see the same list
// whose key was compared. The callback also runs when the list belongs to another stock, with
// false, and must then leave the list alone.
void AnalyseDaytradeUI::ReadSecondList(GameCenter& center, const std::string& code,
                                       const std::function<void(bool ours)>& read)
{
    RefMutexLock performance(center.performance.mutex());
    read(center.performance.Key() == code);
}

// Expects volume, high and low of the day to be filled in already, and the day not yet to be
// appended: days.back() has to be the day before. Without a bar it returns false and leaves the
// day untouched.
bool AnalyseDaytradeUI::AddFigures(GameCenter& center, size_t index, bool performanceOurs, DaytradeDay& day)
{
    RefPtr<GameCenter::CandleChartData> bar = center.dailyKLine.At(index);
    if (!bar)
        return false;
    day.dayTradeVolume = bar->equivalent;
    day.dayTradeRatio = daytrade_page::Percent(double(day.dayTradeVolume), double(day.volume));
    // The range is measured against the previous close: high 105, low 100 and a previous close of
    // 100 give 5. The first day has no predecessor, so its amplitude is not set.
    if (!days.empty())
        day.amplitude = daytrade_page::Percent(double(day.high) - double(day.low), double(days.back().close));
    // The date is read by position, as YYYYMMDD.
    int32_t year = 0, month = 0, dayOfMonth = 0;
    ParseIntPrefix(bar->date.substr(0, 4), year);
    ParseIntPrefix(bar->date.substr(4, 2), month);
    ParseIntPrefix(bar->date.substr(6, 2), dayOfMonth);
    // Without a list for this stock, or without that quarter in it, the capital ratio keeps the
    // value it came with. A volume of 500 against a capital figure of 100000 gives 5000 / 100000 x
    // 100 = 5.
    if (performanceOurs)
        if (RefPtr<GameCenter::PerformanceData> quarter =
                center.performance.FindByName(QuarterKey(year, month, dayOfMonth)))
            day.capitalRatio = daytrade_page::Percent(double(day.dayTradeVolume) * 10,
                                                      double(quarter->Column(daytrade_page::kCapitalColumn).value));
    return true;
}

void AnalyseDaytradeUI::AppendDetailCells(std::vector<std::string>& items, const DaytradeDay& day) const
{
    items.push_back(GetText(daytrade_page::kPlainIntText, day.dayTradeVolume));
    items.push_back(RatioText(day.dayTradeRatio));
    items.push_back(RatioText(day.capitalRatio));
    items.push_back(RatioText(day.amplitude));
}

// Finds the upper limit of the ratio scale as an even whole number: 37.6 is cut to 37 and raised
// to 38. Starting from 0, it returns 0 for an empty list or one without usable ratios.
int32_t AnalyseDaytradeUI::RatioMax(const std::vector<float>& ratios)
{
    int32_t max = 0;
    for (float r : ratios) {
        // Not finite, or beyond any int: no ratio to show.
        if (!std::isfinite(r) || r >= float(INT32_MAX))
            continue;
        max = std::max(max, int32_t(r));
    }
    // The step up cannot overflow: the largest float let through above is 2147483520, which is
    // even.
    if (max % 2 != 0)
        ++max;
    return max;
}

// Scales to the days on screen only, so the limits hold just for the present scroll position and
// zoom. SlotUsed is asked before days is indexed, since a slot may have no day.
void AnalyseDaytradeUI::RescaleBands()
{
    const int32_t first = FirstVisible(), count = VisibleBars();
    std::vector<float> ratios;
    ratios.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i)
        if (SlotUsed(i))
            ratios.push_back(days[size_t(first + i)].dayTradeRatio);
    ratioMax = RatioMax(ratios);
    ratioMin = 0;
}

// Fills the label's Hint, used as the format text, with the close and the ratio. An index past the
// last day leaves the previous title standing.
void AnalyseDaytradeUI::BuildBandTitles(size_t index)
{
    if (!m_largeNameLabel || index >= days.size())
        return;
    const DaytradeDay& d = days[index];
    // A day without volume has no ratio: 0 stands in for it.
    const double ratio = std::isfinite(d.dayTradeRatio) ? double(d.dayTradeRatio) : 0.0;
    std::string title = FormatTextArgs(m_largeNameLabel->Hint, double(d.close), ratio);
    constexpr size_t kTitleLimit = 126;
    if (title.size() > kTitleLimit) {
        // Cut between characters, never inside one.
        size_t cut = kTitleLimit;
        // title[cut] is the first byte to be dropped. If it continues a UTF-8 character, the cut
        // moves back to that character's lead byte: a three-byte character starting at 125 is
        // dropped whole and 125 bytes remain.
        while (cut > 0 && (static_cast<unsigned char>(title[cut]) & 0xC0) == 0x80)
            --cut;
        title.resize(cut);
    }
    m_largeNameLabel->Document = { "<b>", title, "</b>" };
    m_largeNameLabel->UpdateDocument(false, 0);
}

// Draws the close and the ratio over each other in one plot, each on its own scale. It relies on
// RescaleBands having set the ratio limits for the visible days.
void AnalyseDaytradeUI::PaintBand(VisualComponent* panel)
{
    if (!panel)
        return;
    panel->Canvas.SetClipRect(nullptr);
    if (days.empty()) {
        DrawEmpty(panel->Left, panel->Top, panel->Width, panel->Height);
        return;
    }
    if (m_largeNameLabel)
        m_largeNameLabel->Draw();
    const int32_t top = m_largeNameLabel ? m_largeNameLabel->Height : 0;
    const int32_t h = panel->Height - top;
    DrawBandScale(panel, top, h, ratioMax, ratioMin);
    // Equal limits would make the ratio division below one by zero. The plot is then skipped, but
    // the crosshair is still drawn.
    if (ratioMax != ratioMin && h > 0) {
        const float left = float(panel->Left);
        const float y0 = float(panel->Top + top);
        // The clip rectangle starts from the panel's own corner, while the points below include
        // the panel's Left and Top.
        const DisplayRect clip { 0, top, panel->Width, panel->Height };
        panel->Canvas.SetClipRect(&clip);
        const int32_t first = FirstVisible(), count = VisibleBars();
        GLPointList closes, ratios, marks;
        closes.reserve(size_t(count));
        ratios.reserve(size_t(count));
        const float dateWidth = m_dateLabel ? float(m_dateLabel->Width) : 0;
        float distance = dateWidth;
        const float priceRange = priceTop - priceBottom;
        const float ratioRange = float(ratioMax - ratioMin);
        for (int32_t i = 0; i < count; ++i) {
            if (!SlotUsed(i))
                continue;
            const DaytradeDay& d = days[size_t(first + i)];
            const float X = left + SlotCentre(i);
            // The top price lands on y0 and the bottom one h pixels lower. With limits 110 and 90
            // and h = 200, a close of 105 lies 50 pixels down.
            if (priceRange > 0)
                closes.push_back({ X, y0 + float(h) * (priceTop - d.close) / priceRange });
            // A day without a ratio adds no point, so the strip runs straight from the day before
            // to the day after.
            if (std::isfinite(d.dayTradeRatio))
                ratios.push_back({ X, y0 + float(h) * (float(ratioMax) - d.dayTradeRatio) / ratioRange });
            distance += slotWidth;
            if (!d.mark.empty() && distance >= dateWidth) {
                marks.push_back({ X, y0 });
                marks.push_back({ X, y0 + float(h) });
            }
        }
        // The divider lines go first so that both curves are painted over them. Each two points in
        // marks form one vertical line.
        if (!marks.empty()) {
            GLSetColor(pane::DividerGrey);
            GLDrawLines(marks, 1);
        }
        if (!closes.empty()) {
            GLSetColor(daytrade_page::kCloseLine);
            GLDrawLineStrip(closes, 1);
        }
        if (!ratios.empty()) {
            GLSetColor(daytrade_page::kRatioLine);
            GLDrawLineStrip(ratios, 1);
        }
        panel->Canvas.SetClipRect(nullptr);
    }
    DrawBandCrosshair(panel);
}

// Gives a sign only for amplitude cells: index 9 is column 4 of the second row. For other columns
// it returns false and leaves sign as it was.
bool AnalyseDaytradeUI::FigureSign(int32_t index, const std::string& text, int32_t& sign) const
{
    if (index % daytrade_page::kDetailColumns != daytrade_page::kAmplitudeColumn)
        return false;
    // Read as a number: 0.85 is a rise, not nothing.
    float value = 0;
    ParseFloatPrefix(text, value);
    sign = value > 0 ? 1 : value < 0 ? -1 : 0;
    return true;
}
