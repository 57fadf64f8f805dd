// The main-force page's drawing: the three charts, the cursor, the cursor
// day's info boxes and the day list's cells.
#include "screens/analysis/MainForceScreens.h"

#include "engine/core/CheckedNumber.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/FormatText.h"
#include "engine/text/TextParse.h"
#include "graphics/controls/TemplateDrawing.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/display/GLDraw.h"
#include "graphics/html/VCHTMLViewer.h"

#include <algorithm>
#include <cmath>

namespace mainforce_paint {

const VCColor kGrid { 0.3f, 0.3f, 0.3f, 1 };
const GLColor kMonthLine { 0.298f, 0.298f, 0.298f, 1 };
const GLColor kCloseLine { 1.0f, 0.957f, 0.361f, 1 };
const GLColor kForeign1Line { 0.180f, 0.655f, 0.875f, 1 };
const GLColor kForeign2Line { 0.416f, 0.427f, 0.890f, 1 };
const GLColor kCursorLine { 0.973f, 0.788f, 0.110f, 1 };
// The same red and green are written three ways: as floats here, as bytes in kRiseBar and kFallBar
// (0xe1 / 255 is about 0.882), and as hex strings in HtmlColour. Change them together, or labels,
// bars and info boxes stop matching.
const VCColor kRiseText { 0.882f, 0.231f, 0.231f, 1 };
const VCColor kFallText { 0.192f, 0.663f, 0.192f, 1 };
const VCColor kWhiteText { 1, 1, 1, 1 };
constexpr uint8_t kRiseBar[4] = { 0xe1, 0x3b, 0x3b, 0xff };
constexpr uint8_t kFallBar[4] = { 0x31, 0xa9, 0x31, 0xff };
constexpr int32_t kForeignText = 291;
constexpr int32_t kNoForeignText = 294; // the close, and no foreign figures
constexpr int32_t kCreditText = 292;
constexpr int32_t kSelfText = 293;
// Four rows make five grid lines. PaintFrame writes out its five bar values and its quarter price
// step by hand, and ForeignScale and BarScale round to multiples of four, so this number cannot
// change alone.
constexpr int32_t kGridRows = 4;
// Half a bar's width as a share of its slot: a 10-pixel slot gives 3.75 pixels each side of the
// centre and a gap of 2.5 between neighbours. LocateCursor tests the pointer against kBand, which
// holds the same share.
constexpr float kBarBand = 0.375f;
enum Chart : int32_t { ForeignChart = 0, CreditChart = 1, SelfChart = 2 };
// Series boxes: close of each chart, the foreign lines and the bars.
constexpr int32_t kForeignCloseBox = 0, kForeign1Box = 1, kForeign2Box = 2, kCreditBarBox = 3, kSelfBarBox = 4,
                  kCreditCloseBox = 5, kSelfCloseBox = 6;

const VCColor& SignColour(int64_t v) { return v > 0 ? kRiseText : v < 0 ? kFallText : kWhiteText; }

// Takes a double so that whole and fractional figures share one rule. NaN fails both comparisons
// and comes out white, like zero. The result is a string literal, so SelectDay can pass the
// pointer straight to GetText.
const char* HtmlColour(double v) { return v > 0 ? "#e13b3b" : v < 0 ? "#31a931" : "#FFFFFF"; }

// One label control is used as a stamp: it is given a caption and colour, drawn, and then reused
// for the next grid row. Caption and colour stay on the control afterwards, so each use has to set
// both.
void StampLabel(VCLabel* label, const std::string& caption, const VCColor& colour, int32_t left, int32_t top)
{
    if (!label)
        return;
    label->Caption = caption;
    label->Font.TextColor = colour;
    DrawControlPlaced(label, left, top);
}

// Appends two triangles, six vertices in all, that share the diagonal from left-top to
// right-bottom. Bars from many days can therefore be gathered in one list and drawn by a single
// call.
void AddBar(GLColoredList& out, float left, float right, float top, float bottom, const uint8_t c[4])
{
    auto v = [&](float x, float y) { out.push_back(GLColoredVertex { x, y, c[0], c[1], c[2], c[3] }); };
    v(left, top);
    v(left, bottom);
    v(right, bottom);
    v(left, top);
    v(right, bottom);
    v(right, top);
}

} // namespace mainforce_paint


// Draws the grid and both columns of axis figures. The result says whether the chart has a scale
// of its own to draw by; false also covers a page without days, so PaintForeignChart has to look
// at days again to tell the two apart.
bool AnalyseMainforceUI::PaintFrame(VisualComponent* panel, int32_t chart, int32_t scaleTop, int32_t scaleBottom)
{
    const int32_t px = panel->Left, py = panel->Top, w = panel->Width, h = panel->Height;
    if (days.empty()) {
        // One label speaks for the page, in the first chart where the layout
        // puts it: the charts below stay empty rather than say it again.
        if (chart == mainforce_paint::ForeignChart)
            DrawOverRect(m_noDataLabel, px, py, w, h);
        return false;
    }
    panel->Canvas.SetClipRect(nullptr);
    panel->Canvas.Color = mainforce_paint::kGrid;
    char text[64];
    for (int32_t k = 0; k <= mainforce_paint::kGridRows; ++k) {
        // Multiplying before dividing keeps the last line on the bottom edge: a height of 202
        // gives 0, 50, 101, 151 and 202, where a step of 202 / 4 = 50 would end at 200.
        const int32_t yk = h * k / mainforce_paint::kGridRows;
        panel->Canvas.MoveTo(0, yk);
        panel->Canvas.LineTo(w, yk);
        int64_t value = 0;
        if (chart == mainforce_paint::ForeignChart) {
            // ForeignScale makes the span a multiple of four, so the step is exact: a top of 112
            // and a bottom of 100 give 112, 109, 106, 103 and 100. The 64-bit arithmetic keeps the
            // subtraction from overflowing.
            value = int64_t(scaleTop) - int64_t(k) * ((int64_t(scaleTop) - scaleBottom) / mainforce_paint::kGridRows);
        } else {
            const int64_t m = scaleTop;
            // The bar charts are symmetric about zero, so m alone fixes the rows: 12 gives 12, 6,
            // 0, -6 and -12. Zero falls on the middle line, where PaintBarChart puts the foot of
            // its bars.
            const int64_t rows[mainforce_paint::kGridRows + 1] = { m, m / 2, 0, -(m / 2), -m };
            value = rows[k];
        }
        if (m_lnumLabel) {
            std::snprintf(text, sizeof text, "%lld", static_cast<long long>(value));
            // No foreign scale (its span fit no 32-bit number): no values.
            if (chart == mainforce_paint::ForeignChart && scaleTop == scaleBottom)
                std::snprintf(text, sizeof text, "%s", kNoNumberText);
            const VCColor& colour = chart == mainforce_paint::ForeignChart ? mainforce_paint::SignColour(value)
                                    : k < 2                ? mainforce_paint::kRiseText
                                    : k == 2               ? mainforce_paint::kWhiteText
                                                           : mainforce_paint::kFallText;
            mainforce_paint::StampLabel(m_lnumLabel, text, colour, m_lnumLabel->Left, py + yk - m_lnumLabel->Height / 2);
        }
        if (m_numLabel) {
            // The price axis is shared by the three charts and divided in quarters: 110 down to 90
            // reads 110, 105, 100, 95, 90.
            const double price = double(priceTop) - double(k) * double(priceTop - priceBottom) * 0.25;
            // The format is one of GetPriceFormat's own.
            std::snprintf(text, sizeof text, priceFormat.empty() ? "%.2f" : priceFormat.c_str(), price);
            mainforce_paint::StampLabel(m_numLabel, text, m_numLabel->Font.TextColor, m_numLabel->Left,
                       py + yk - m_numLabel->Height / 2);
        }
    }
    // PaintBarChart divides by its scale and relies on this being false when that scale is 0.
    return chart == mainforce_paint::ForeignChart ? scaleTop != scaleBottom : scaleTop != 0;
}

// Month marks over the visible slots; `point` collects the chart's own
// points for slot i at x.
template<typename Fn>
static void MainforceEachSlot(AnalyseMainforceUI& screen, VisualComponent* panel, VCLabel* dayLabel, Fn point)
{
    const int32_t start = screen.WindowStart();
    // The window may reach past the last day, so the count is cut to what is left after start. A
    // start beyond the days makes it negative, and the loop does not run.
    const int32_t n = std::min(screen.visibleCount, int32_t(screen.days.size()) - start);
    const float sw = screen.slotWidth;
    const float w = float(panel->Width);
    // Starting at a full label width lets the first month mark through. After a mark the count
    // restarts at 0, so with a 40-pixel label and 10-pixel slots the next mark is at least four
    // slots on; marks that come sooner are dropped, line and label together.
    float distance = dayLabel ? float(dayLabel->Width) : 0;
    const float labelW = distance;
    for (int32_t i = 0; i < n; ++i) {
        // The slot's centre, measured from the panel's left edge. LocateCursor uses the same
        // formula, small offset included, so that the pointer finds the day drawn under it.
        const float xi = (float(i) + 0.5f) * sw + 0.00005f;
        if (xi + sw / 2 < 0 || xi - sw / 2 > w)
            continue;
        const MainforceDay& day = screen.days[size_t(start + i)];
        // The callback gets x with the panel's left edge added. The charts gather their points
        // here and draw them after the loop, so series lie over the month lines.
        point(day, float(panel->Left) + xi);
        distance += sw;
        if (!day.axisLabel.empty() && distance >= labelW) {
            GLSetColor(mainforce_paint::kMonthLine);
            GLDrawLine(float(panel->Left) + xi, float(panel->Top), float(panel->Left) + xi,
                       float(panel->Top + panel->Height), 1);
            if (dayLabel) {
                dayLabel->Caption = day.axisLabel;
                DrawControlPlaced(dayLabel, panel->Left + int32_t(xi) - dayLabel->Width / 2, panel->Top + panel->Height);
            }
            distance = 0;
        }
    }
}

void AnalyseMainforceUI::PaintForeignChart(VisualComponent* panel)
{
    // Without a foreign scale the close still draws.
    if (!panel || (!PaintFrame(panel, mainforce_paint::ForeignChart, foreignTop, foreignBottom) && days.empty()))
        return;
    const float py = float(panel->Top), h = float(panel->Height);
    const float priceSpan = priceTop - priceBottom;
    // The difference is checked because top and bottom can each fit 32 bits while their distance
    // does not. An empty optional switches off both foreign lines and leaves the close line alone.
    const std::optional<int32_t> foreignSpan =
        foreignTop != foreignBottom ? CheckedDifference(foreignTop, foreignBottom) : std::nullopt;
    const bool closeOn = SeriesOn(mainforce_paint::kForeignCloseBox), one = SeriesOn(mainforce_paint::kForeign1Box), two = SeriesOn(mainforce_paint::kForeign2Box);
    GLPointList closes, firsts, seconds;
    MainforceEachSlot(*this, panel, m_dayLabel, [&](const MainforceDay& day, float x) {
        // Equal price ends would divide by zero, so no close points are made then. Otherwise the
        // close maps downwards from the top: with 110 to 90 over 200 pixels, 105 lies 200 * 5 / 20
        // = 50 pixels down.
        if (closeOn && priceSpan != 0)
            closes.push_back({ x, py + h * (priceTop - day.close) / priceSpan });
        // A holding past 32 bits (or none at all) has no point.
        if (one && foreignSpan && CheckedInt<int32_t>(day.foreignValue1))
            firsts.push_back({ x, py + h * (float(foreignTop) - day.foreignValue1) / float(*foreignSpan) });
        if (two && foreignSpan && CheckedInt<int32_t>(day.foreignValue2))
            seconds.push_back({ x, py + h * (float(foreignTop) - day.foreignValue2) / float(*foreignSpan) });
    });
    const std::pair<const GLPointList*, GLColor> lines[3] = { { &closes, mainforce_paint::kCloseLine }, { &firsts, mainforce_paint::kForeign1Line },
                                                             { &seconds, mainforce_paint::kForeign2Line } };
    // A strip needs two points, so a series with a single day in view draws nothing.
    for (const auto& line : lines)
        if (line.first->size() > 1) {
            GLSetColor(line.second);
            GLDrawLineStrip(*line.first, 1);
        }
    PaintCursor(panel);
}

void AnalyseMainforceUI::PaintBarChart(VisualComponent* panel, int32_t chart)
{
    const int32_t m = chart == mainforce_paint::CreditChart ? creditScale[0] : selfScale[0];
    // PaintFrame comes before the divisions by m below: it returns false for a zero scale, and the
    // paint then ends with the grid.
    if (!panel || !PaintFrame(panel, chart, m, -m))
        return;
    const int32_t barBox = chart == mainforce_paint::CreditChart ? mainforce_paint::kCreditBarBox : mainforce_paint::kSelfBarBox;
    const int32_t closeBox = chart == mainforce_paint::CreditChart ? mainforce_paint::kCreditCloseBox : mainforce_paint::kSelfCloseBox;
    const bool barsOn = SeriesOn(barBox), closeOn = SeriesOn(closeBox);
    const int32_t h = panel->Height;
    // The zero line, at half the panel's height. It is also the length of a full-scale bar in
    // either direction.
    const int64_t z = int64_t(m) * h / (2 * int64_t(m));
    const int64_t lower = z;
    const float py = float(panel->Top), band = mainforce_paint::kBarBand * slotWidth;
    const float priceSpan = priceTop - priceBottom;
    GLColoredList bars;
    GLPointList closes;
    MainforceEachSlot(*this, panel, m_dayLabel, [&](const MainforceDay& day, float x) {
        const int64_t v = chart == mainforce_paint::CreditChart ? day.creditValue : day.selfValue;
        if (barsOn && v > 0) {
            // Bar length in whole pixels: a value of 30 on a scale of 120 with z at 100 gives 30 *
            // 100 / 120 = 25. The product needs 64 bits. A value worth less than one pixel rounds
            // to 0 and adds no bar.
            const int64_t bh = v * z / m;
            if (bh > 0)
                mainforce_paint::AddBar(bars, x - band, x + band, py + float(z - bh), py + float(z), mainforce_paint::kRiseBar);
        } else if (barsOn && v < 0) {
            // Both the value and the divisor are negative, so the length comes out positive and
            // the bar hangs down from the zero line.
            const int64_t bh = v * lower / (-int64_t(m));
            if (bh > 0)
                mainforce_paint::AddBar(bars, x - band, x + band, py + float(z), py + float(z + bh), mainforce_paint::kFallBar);
        }
        if (closeOn && priceSpan != 0)
            closes.push_back({ x, py + float(h) * (priceTop - day.close) / priceSpan });
    });
    if (!bars.empty())
        GLDrawColoredTriangles(bars);
    if (closes.size() > 1) {
        GLSetColor(mainforce_paint::kCloseLine);
        GLDrawLineStrip(closes, 1);
    }
    PaintCursor(panel);
}

void AnalyseMainforceUI::PaintCreditChart(VisualComponent* panel) { PaintBarChart(panel, mainforce_paint::CreditChart); }

void AnalyseMainforceUI::PaintSelfChart(VisualComponent* panel) { PaintBarChart(panel, mainforce_paint::SelfChart); }

void AnalyseMainforceUI::PaintCursor(VisualComponent* panel)
{
    // A negative cursorPoint means that no day has been picked; BuildDays and OnShow put it back
    // to -1. SelectDay sets it, so cursor mode alone is not enough to draw.
    if (!panel || !cursorMode || cursorPoint[0] < 0 || cursorPoint[1] < 0)
        return;
    panel->Canvas.SetClipRect(nullptr);
    const float x = float(cursorPoint[0] + panel->Left);
    GLSetColor(mainforce_paint::kCursorLine);
    GLDrawLine(x, float(panel->Top), x, float(panel->Top + panel->Height), 1);
    if (!m_xPanel)
        return;
    int32_t left = cursorPoint[0] + panel->Left - m_xPanel->Width / 2;
    // Keeps the date box within the chart's sides: with the panel at 50, a box 80 wide and the
    // cursor at 10, 20 becomes 50. The left limit is applied last, so a box wider than the chart
    // starts at its left edge.
    left = std::max(panel->Left, std::min(left, panel->Left + panel->Width - m_xPanel->Width));
    const int32_t top = panel->Top + panel->Height;
    DrawControlPlaced(m_xPanel, left, top);
    if (m_xLabel)
        DrawControlPlaced(m_xLabel, left, top + m_xPanel->Height - m_xLabel->Height);
}

void AnalyseMainforceUI::SelectDay()
{
    // cursorIndex counts from the first visible slot, so the scroll position is added to reach the
    // day. A window that has moved or shrunk can leave the sum out of range, and the earlier
    // selection then stays as it was.
    const int32_t index = WindowStart() + cursorIndex;
    if (index < 0 || index >= int32_t(days.size()))
        return;
    const MainforceDay& day = days[size_t(index)];
    const float s = (float(cursorIndex) + 0.5f) * slotWidth;
    cursorPoint[0] = int32_t(s);
    const float span = priceTop - priceBottom;
    const int32_t fh = m_foreignPanel ? m_foreignPanel->Height : 0;
    // The height of the day's close on the foreign chart, by the same mapping as the close line. A
    // flat price range gives 0 instead of a division by zero.
    cursorPoint[1] = span != 0 ? int32_t((priceTop - day.close) * float(fh) / span) : 0;
    if (m_xLabel)
        m_xLabel->Caption = day.dayLabel;
    // Both foreign figures must be finite; if either is missing, the box shows the close with a
    // mark for both.
    const bool foreignKnown = std::isfinite(day.foreignValue1) && std::isfinite(day.foreignValue2);
    // The argument order and types must fit the placeholders of each preset text. The two foreign
    // variants differ: one starts with the colours, the other with the close.
    const std::string texts[kViewers] = {
        foreignKnown ? GetText(mainforce_paint::kForeignText, mainforce_paint::HtmlColour(day.foreignValue1),
                               mainforce_paint::HtmlColour(day.foreignValue2), double(day.close),
                               double(day.foreignValue1), double(day.foreignValue2))
                     : GetText(mainforce_paint::kNoForeignText, double(day.close), kNoNumberText, kNoNumberText),
        GetText(mainforce_paint::kCreditText, mainforce_paint::HtmlColour(day.creditValue), day.creditValue, double(day.close)),
        GetText(mainforce_paint::kSelfText, mainforce_paint::HtmlColour(day.selfValue), day.selfValue, double(day.close)),
    };
    const int32_t half = m_foreignPanel ? m_foreignPanel->Width / 2 : 0;
    int32_t left = m_foreignPanel ? m_foreignPanel->Left : 0;
    // With the cursor in the left half the boxes move to the right edge, so they do not cover the
    // chosen day. The first viewer's width sets the place for all of them.
    if (!(s > float(half)) && m_foreignPanel && m_viewers[0])
        left = m_foreignPanel->Left + m_foreignPanel->Width - m_viewers[0]->Width;
    for (int32_t i = 0; i < kViewers; ++i) {
        VCHTMLViewer* viewer = m_viewers[i];
        if (!viewer)
            continue;
        viewer->Document.clear();
        viewer->Document.push_back(texts[i]);
        viewer->UpdateDocument(false, 0);
        ++viewerBuilds;
        viewer->Left = left;
        viewer->Show();
    }
}

void AnalyseMainforceUI::PaintDataCell(VisualComponent* control, const VCHandlerArgs& args)
{
    auto* list = dynamic_cast<VCListBox*>(control);
    if (!list || args.Index < 0 || args.Index >= int32_t(list->Items.size()))
        return;
    // The list is flat, five cells to a day, and each cell at a multiple of five is the date,
    // which is drawn without a sign colour. The 5 tested below must stay equal to kColumns, by
    // which BuildDays fills the list.
    std::string text = list->Items[size_t(args.Index)];
    // A cell without a figure draws its mark as it is, in the list's colour.
    if (args.Index % 5 != 0 && text != kNoNumberText) {
        VCFontStyle style = list->Canvas.Font;
        float value = 0;
        ParseFloatPrefix(text, value);
        if (value > 0)
            style.TextColor = mainforce_paint::kRiseText;
        else if (value < 0)
            style.TextColor = mainforce_paint::kFallText;
        else
            text = "-";
        list->Canvas.Font = style;
    }
    list->Canvas.DrawText(text);
    list->Canvas.Color = mainforce_paint::kGrid;
    list->Canvas.MoveTo(args.Rect.left, args.Rect.bottom);
    list->Canvas.LineTo(args.Rect.right, args.Rect.bottom);
}
