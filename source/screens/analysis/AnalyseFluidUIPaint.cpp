// The band page's drawing: grid and values, the four bands, the top level,
// the close with its quarter captions, the crosshair, and the info panes.
#include "screens/analysis/AnalyseFluidUI.h"

#include "engine/tables/StringPreset.h"
#include "globalfunc/PrintfText.h"
#include "graphics/controls/TemplateDrawing.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/display/GLDraw.h"
#include "graphics/html/VCHTMLViewer.h"
#include "ui/GameContext.h"

#include <optional>

namespace {

// Paints one chart panel from rows and an axis prepared beforehand, and writes the info panes for
// one chosen row. PaintChart picks the rows, axis, colours and crosshair that belong to the panel,
// and PaintBands lays them down from back to front: grid, bands, top level, close, captions,
// crosshair. Column spacing and crossX are shared by both charts, while height and value scale are
// each chart's own. The clip rectangle is set for the curves and lifted for whatever stands
// outside the panel.
const GLColor kBandGrid { 0.3f, 0.3f, 0.3f, 1 };
const GLColor kBandCrosshair { 0.972549f, 0.788235f, 0.109804f, 1 };
constexpr int32_t kCloseText = 2388;
constexpr int32_t kAveragePerText = 2381;
constexpr int32_t kAveragePbrText = 2382;
constexpr int32_t kLevelsText = 2384;
constexpr float kThickLine = 3.0f;

GLColor GLColourOf(const ColorRGBA& c) { return GLColor { c.r, c.g, c.b, c.a }; }

// The negated test sends NaN to 0 along with negatives, since converting either to a byte is not
// defined. Between the limits the fraction is cut: 0.5 gives 127.
uint8_t ByteOf(float component)
{
    if (!(component > 0))
        return 0;
    return component >= 1 ? 255 : uint8_t(component * 255);
}

} // namespace

void AnalyseFluidUI::PaintChart(VisualComponent* panel)
{
    if (!panel)
        return;
    if (panel == m_perPanel)
        PaintBands(panel, perRows, perAxis, perColours, crossYPer, crossClosePer);
    else if (panel == m_pbrPanel)
        PaintBands(panel, pbrRows, pbrAxis, pbrColours, crossYPbr, crossClosePbr);
}

void AnalyseFluidUI::PaintBands(VisualComponent* panel, const std::vector<FluidRow>& rows, const BandAxis& axis,
                                const std::vector<ColorRGBA>& colours, int32_t crossY, float crossClose)
{
    const float left = float(panel->Left), top = float(panel->Top);
    const float width = float(panel->Width), height = float(panel->Height);
    // Tested before anything else because the axis and the column step may still be those of
    // earlier rows.
    if (rows.empty()) {
        DrawOverPanel(m_noDataLabel, panel);
        return;
    }
    panel->Canvas.SetClipRect(nullptr);
    if (m_numLabel) {
        // The shift that centres the label on the panel's top edge. With the panel at 100 and a
        // label 20 high placed at 40, it is 50, so the label runs from 90 to 110. Each value then
        // adds its own offset.
        const int32_t labelDy = panel->Top - m_numLabel->Height / 2 - m_numLabel->Top;
        for (const BandAxisLabel& label : axis.labels) {
            m_numLabel->Caption = label.text;
            GLSetColor(kBandGrid);
            GLDrawLine(left, top + float(label.offset), left + width, top + float(label.offset), 1);
            m_numLabel->DrawAt(0, labelDy + label.offset);
        }
    }
    const DisplayRect own { 0, 0, panel->Width, panel->Height };
    panel->Canvas.SetClipRect(&own);
    const float span = axis.top - axis.bottom;
    // Uses the scale of the axis labels, so curves and grid agree: on an axis from 90 to 20 and a
    // height of 350, the value 70 lies at 100. An empty axis has no span and would divide by zero.
    auto yOf = [&](float v) { return span != 0 ? (axis.top - v) * height / span : 0.0f; };
    auto xOf = [&](float i) { return i * columnStep + columnOffset; };
    const size_t count = rows.size();
    float scaleX = 1, scaleY = 1;
    GameContext::GlobalScale(scaleX, scaleY);
    const float thick = kThickLine * scaleX;
    // Colours 0 to 3 fill the bands, 4 is the top level and 5 the close. One row alone has no
    // width to draw.
    if (count > 1 && colours.size() >= 6) {
        // The band's vertices reuse the room of the frame before. Each run
        // of days goes as one strip of (upper, lower) pairs, a day a pair:
        // the batch thins a long one where the pixels allow.
        GLColoredList& band = m_bandVertices;
        for (int32_t k = 0; k < 4; ++k) {
            const ColorRGBA& c = colours[size_t(k)];
            // Adds one day's edge of band k, from level k to level k + 1. The vertices are opaque
            // whatever alpha the colour holds.
            auto pair = [&](float x, const FluidRow& row) {
                GLColoredVertex v;
                v.x = x + left;
                v.r = ByteOf(c.r);
                v.g = ByteOf(c.g);
                v.b = ByteOf(c.b);
                v.a = 255;
                v.y = yOf(row.value[k]) + top;
                band.push_back(v);
                v.y = yOf(row.value[k + 1]) + top;
                band.push_back(v);
            };
            GLBatch batch;
            band.clear();
            for (size_t i = 0; i + 1 < count; ++i) {
                const FluidRow& row = rows[i];
                if (!row.valid[k] || !row.valid[k + 1])
                    continue;
                // An empty list marks the start of a run. If days 3 to 5 are valid and 6 is not,
                // day 3 adds itself and 4, day 4 adds 5, and day 5 adds the half-day end and sends
                // the strip.
                if (band.empty())
                    pair(xOf(float(i)), row);
                const FluidRow& next = rows[i + 1];
                if (next.valid[k] && next.valid[k + 1]) {
                    pair(xOf(float(i + 1)), next);
                    continue;
                }
                // A day with none after it reaches half a day on, level.
                pair(xOf(float(i) + 0.5f), row);
                batch.TriangleStrip(band.data(), int32_t(band.size()));
                band.clear();
            }
            // Sends the run that is still open when the last day is reached.
            batch.TriangleStrip(band.data(), int32_t(band.size()));
            band.clear();
        }
        // The top level and the close, each as strips (the batch thins a
        // long one) with both ends of the line lit.
        GLBatch lines;
        GLPointList& points = m_linePoints;
        // A line needs two points, so a lone one is dropped. Clearing on each call lets the next
        // run start afresh.
        auto drawPoints = [&](const GLColor& colour) {
            if (points.size() >= 2) {
                lines.LineStrip(points, thick, colour);
                const GLPoint& a = points[points.size() - 2];
                const GLPoint& b = points.back();
                lines.Line(a.x, a.y, b.x, b.y, thick, colour);
            }
            points.clear();
        };
        const GLColor top4 = GLColourOf(colours[4]);
        points.clear();
        for (size_t i = 0; i < count; ++i) {
            // The top level breaks at a day that is not drawn, so no line crosses the gap.
            if (!rows[i].valid[4]) {
                drawPoints(top4);
                continue;
            }
            points.push_back({ xOf(float(i)) + left, yOf(rows[i].value[4]) + top });
        }
        drawPoints(top4);
        lines.Flush();
        const GLColor close5 = GLColourOf(colours[5]);
        // A row without a close is bridged.
        points.push_back({ columnOffset + left, yOf(rows[0].close) + top });
        // Row 0 is already in the list, at columnOffset, which is also what xOf gives for 0.
        for (size_t u = 1; u < count; ++u)
            if (rows[u].close > 0)
                points.push_back({ xOf(float(u)) + left, yOf(rows[u].close) + top });
        drawPoints(close5);
        lines.Flush();
        // The quarter captions stand below the panel, so the clip must be lifted first.
        panel->Canvas.SetClipRect(nullptr);
        if (m_dateLabel) {
            // A quarter that would start inside the one before gives way to
            // it, as two quarters a few days apart would run together.
            std::optional<int32_t> last;
            for (size_t u = 1; u < count; ++u) {
                if (rows[u].quarterLabel.empty())
                    continue;
                const int32_t x = int32_t(xOf(float(u)) + left - float(m_dateLabel->Width / 2));
                // Compares with the last caption drawn, not the last one skipped. With a width of
                // 40, a caption at 100 holds back those starting before 140.
                if (last && x < *last + m_dateLabel->Width)
                    continue;
                last = x;
                m_dateLabel->Caption = rows[u].quarterLabel;
                DrawControlPlaced(m_dateLabel, x, panel->Top + panel->Height);
            }
        }
    }
    panel->Canvas.SetClipRect(nullptr);
    if (crosshairOn && crossX >= 0 && crossY >= 0) {
        GLSetColor(kBandCrosshair);
        GLDrawLine(float(crossX) + left, top, float(crossX) + left, top + height, 1);
        GLDrawLine(left, float(crossY) + top, left + width, float(crossY) + top, 1);
        // Set while painting because both charts use this one label, each with its own value.
        if (m_yLabel)
            m_yLabel->Caption = PrintfText("%.02f", double(crossClose));
        // Centres the date box on the crosshair: at 200, with a box 80 wide and the panel at 10,
        // it starts at 170. The label shares this x and sits on the box's lower edge.
        const int32_t x = crossX - (m_xPanel ? m_xPanel->Width / 2 : 0) + panel->Left;
        DrawControlPlaced(m_xPanel, x, panel->Top + panel->Height);
        if (m_xLabel)
            DrawControlPlaced(m_xLabel, x,
                              panel->Top + panel->Height + (m_xPanel ? m_xPanel->Height : 0) - m_xLabel->Height);
        const int32_t y = crossY - (m_yPanel ? m_yPanel->Height / 2 : 0) + panel->Top;
        if (m_yPanel)
            m_yPanel->DrawAt(0, y - m_yPanel->Top);
        if (m_yLabel)
            m_yLabel->DrawAt(0, y - m_yLabel->Top);
    }
}

// One index serves both lists, and an index outside either leaves the panes as they were. The
// first two panes show PER and its levels, the last two PBR. The multiple shown is the middle
// band's.
void AnalyseFluidUI::FillInfoPanes(int32_t i)
{
    if (i < 0 || i >= int32_t(perRows.size()) || i >= int32_t(pbrRows.size()))
        return;
    const FluidRow& per = perRows[size_t(i)];
    const FluidRow& pbr = pbrRows[size_t(i)];
    auto levels = [](const FluidRow& row) {
        return GetText(kLevelsText, double(row.value[0]), double(row.value[1]), double(row.value[2]),
                       double(row.value[3]), double(row.value[4]));
    };
    const std::string texts[kInfoViewers] = {
        GetText(kCloseText, double(per.close)) + GetText(kAveragePerText, averageWindow, double(per.multiple[2])),
        levels(per),
        GetText(kCloseText, double(per.close)) + GetText(kAveragePbrText, averageWindow, double(pbr.multiple[2])),
        levels(pbr),
    };
    for (int32_t k = 0; k < kInfoViewers; ++k) {
        VCHTMLViewer* viewer = m_viewers[k];
        if (!viewer)
            continue;
        // The document is rebuilt from nothing, or each call would add its text after the former
        // one.
        viewer->Document.clear();
        viewer->Document.push_back("<b>");
        viewer->Document.push_back(texts[k]);
        viewer->Document.push_back("</b>");
        viewer->UpdateDocument(false, 0);
    }
}
