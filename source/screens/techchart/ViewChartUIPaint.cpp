// The chart cell's picture: the time axis, the scale about the reference
// price, the split-colour line of the day, and the name line with its limit
// patch.
#include "screens/techchart/ViewChartUI.h"

#include "chart/IntradayLine.h"
#include "chart/PaneDrawing.h"
#include "chart/StockInfo.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/FormatText.h"
#include "graphics/controls/TemplateDrawing.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCPanel.h"
#include "graphics/display/GLDraw.h"
#include "graphics/html/HTMLDocument.h"
#include "graphics/html/HTMLGrammar.h"
#include "graphics/html/HTMLItem.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/common/ChartLineColours.h"
#include "ui/ControlBinding.h"

#include <cmath>

namespace {

constexpr int32_t kCellTextHour = 10;
constexpr int32_t kCellFirstHour = 9;
constexpr int32_t kCellHourMarks = 5;        // 09 to 13
constexpr int32_t kCellEmergingMarks = 7;    // 09 to 15
constexpr float kCellHourStep = 4.5f;        // 4.5 hours across the panel
constexpr float kCellEmergingStep = 6.0f;
// Price and limit are compared as floats, so equality is tested within this margin instead of with
// ==.
constexpr float kCellLimitTolerance = 0.0001f;
// In seconds: it is added to a bar's time offset before the offset is turned into pixels.
constexpr float kCellBarNudge = 0.005f;
constexpr int32_t kCellFontIncrease = 2;
constexpr VCColor kCellLimitUp { 225 / 255.0f, 59 / 255.0f, 59 / 255.0f, 1 };
constexpr VCColor kCellLimitDown { 49 / 255.0f, 169 / 255.0f, 49 / 255.0f, 1 };

} // namespace

// Mark positions are pixels from the panel's left edge. A panel 450 wide gets the hour marks 0,
// 100, 200, 300 and 400 for a normal stock. Without a panel the width is 0, so the marks all fall
// on 0 and m_pixelsPerSecond becomes 0, a case PaintChart tests for. This has to run again when
// the panel's width changes, as both results hold for one width.
void ViewChartUI::BuildAxis()
{
    m_axisLabels.clear();
    const float w = m_chartPanel ? float(m_chartPanel->Width) : 0;
    if (m_stock && m_stock->emerging) {
        // Six steps span the panel, so the seventh mark falls on the right edge and this axis
        // needs no closing mark of its own.
        for (int32_t k = 0; k < kCellEmergingMarks; ++k)
            m_axisLabels.push_back({ GetText(kCellTextHour, kCellFirstHour + k),
                                     int32_t(float(k) * w / kCellEmergingStep) });
        m_pixelsPerSecond = w / kEmergingSessionSeconds;
        return;
    }
    for (int32_t i = 0; i < kCellHourMarks; ++i)
        m_axisLabels.push_back({ GetText(kCellTextHour, kCellFirstHour + i), int32_t(float(i) * w / kCellHourStep) });
    // The last hour mark lies at 4 / 4.5 of the width, so a mark without text closes the axis at
    // the right edge. PaintFrame draws its line and skips its label.
    m_axisLabels.push_back({ std::string(), int32_t(w) });
    m_pixelsPerSecond = w / kSessionSeconds;
}

// Reads m_bars, so the bars have to be in place first. Without a stock the former top and bottom
// stay.
void ViewChartUI::ComputeScale()
{
    if (!m_stock)
        return;
    const chartcell::Scale scale = chartcell::StockScale(m_bars, float(m_stock->refPrice));
    m_scaleTop = scale.top;
    m_scaleBottom = scale.bottom;
}

// The viewer's Hint is the template and the arguments fill it in order; the colour goes in twice,
// once for the price and once for the change. The name is inserted as markup, so callers escape it
// beforehand. The byte limit applies to the filled line, tags included.
std::string ViewChartUI::NameLine(int32_t fontSize, const std::string& name, const char* colour,
                                  const std::string& price, const std::string& change) const
{
    // The conditional yields a temporary string, and binding it to a const reference keeps it
    // alive to the end of the function.
    const std::string& hint = m_nameViewer ? m_nameViewer->Hint : std::string();
    return chartcell::CutUtf8(FormatTextArgs(hint, fontSize, name, colour, price, colour, change), kNameLineBytes);
}

// Replaces the viewer's whole document; the new parts show once UpdateDocument has run, so it
// comes last.
void ViewChartUI::WriteNameLine(const std::string& line)
{
    if (!m_nameViewer)
        return;
    m_nameViewer->Document.clear();
    m_nameViewer->Document.push_back("<b>");
    m_nameViewer->Document.push_back(line);
    m_nameViewer->Document.push_back("</b>");
    m_nameViewer->UpdateDocument(false, 0);
}

// A price at its limit is marked by the coloured patch and keeps white text; another rise or fall
// colours the text instead. With reference 100 and upper limit 110, a price of 110 shows the red
// patch, 105 gives red text without a patch, and 100 gives plain white.
void ViewChartUI::UpdateNameText()
{
    if (!m_stock || !m_nameViewer)
        return;
    // Hidden first, so a patch from an earlier price goes away unless the branches below show it
    // again.
    ShowControl(m_limitPanel, false);
    // Codes and names come from the stock table: escaped before the markup.
    const std::string link = "<a href=\"1=" + HtmlEscapeAttribute(m_stock->code) + "\">" +
                             HtmlEscape(m_stock->name) + "</a>";
    std::string line;
    // A price of 0 means there is nothing to compare with the reference: the line then holds the
    // linked name and dashes.
    if (m_stock->price > 0) {
        const char* colour = "#ffffff";
        const double change = m_stock->price - m_stock->refPrice;
        const float price = float(m_stock->price);
        if (change > 0) {
            if (std::fabs(price - float(m_stock->limitUp)) <= kCellLimitTolerance) {
                if (m_limitPanel) {
                    m_limitPanel->Color = kCellLimitUp;
                    ShowControl(m_limitPanel, true);
                }
            } else {
                colour = "#e13b3b";
            }
        } else if (change < 0) {
            if (std::fabs(price - float(m_stock->limitDown)) <= kCellLimitTolerance) {
                if (m_limitPanel) {
                    m_limitPanel->Color = kCellLimitDown;
                    ShowControl(m_limitPanel, true);
                }
            } else {
                colour = "#31a931";
            }
        }
        // The volume is appended after NameLine has cut its result, so it does not count towards
        // that byte limit.
        line = NameLine(m_nameViewer->Font.FontSize + kCellFontIncrease, link, colour, m_stock->priceText,
                        m_stock->changeText) +
               "<font color=\"#F0F0F0\"> " + HtmlEscape(m_stock->volumeText) + "</font>";
    } else {
        line = link + "- -";
    }
    WriteNameLine(line);
    // Must follow WriteNameLine: the patch takes its place from the items of the document just
    // written.
    PlaceLimitPanel();
}

// Lays the patch over the second item from the end of the name line. With fewer than three items,
// or no document, the patch keeps its former rectangle.
void ViewChartUI::PlaceLimitPanel()
{
    if (!m_nameViewer || !m_limitPanel || !m_nameViewer->GetDocument())
        return;
    const std::vector<HTMLItem*> items = m_nameViewer->GetDocument()->GetItems();
    if (items.size() < 3)
        return;
    const HTMLItem* item = items[items.size() - 2];
    // Item positions are relative to the viewer, so the viewer's own corner is added.
    m_limitPanel->Left = m_nameViewer->Left + item->X;
    m_limitPanel->Top = m_nameViewer->Top + item->Y;
    m_limitPanel->Width = item->Width;
    m_limitPanel->Height = item->Height;
}

// The lines go out as one batch before the labels are drawn. Mark positions are relative to the
// panel and are shifted by its left edge here.
void ViewChartUI::PaintFrame(VisualComponent* panel, const std::vector<AxisMark>& marks)
{
    const float left = float(panel->Left), top = float(panel->Top);
    const float width = float(panel->Width), height = float(panel->Height);
    panel->Canvas.SetClipRect(nullptr);
    GLBatch lines;
    lines.RectOutline(left, top, width, height, 1, chart_colours::kWhite);
    for (const AxisMark& mark : marks)
        lines.Line(left + float(mark.x), top, left + float(mark.x), top + height, 1, chart_colours::kGrid);
    // Integer division puts the middle line on a whole pixel: a height of 101 gives 50. PaintLine
    // uses the same expression, so a flat day lies exactly on this line.
    lines.Line(left, top + float(panel->Height / 2), left + width, top + float(panel->Height / 2), 1, chart_colours::kGrid);
    lines.Flush();
    if (!m_dateLabel)
        return;
    for (const AxisMark& mark : marks) {
        if (mark.text.empty())
            continue;
        // One label control serves all marks: its caption is changed and drawn at once, centred on
        // the mark and just below the panel.
        m_dateLabel->Caption = mark.text;
        DrawControlPlaced(m_dateLabel, panel->Left + mark.x - m_dateLabel->Width / 2, panel->Top + panel->Height);
    }
}

void ViewChartUI::PaintLine(VisualComponent* panel, float reference, float daySeconds)
{
    if (m_bars.empty())
        return;
    const float left = float(panel->Left), top = float(panel->Top);
    const float width = float(panel->Width), height = float(panel->Height);
    GLBatch batch;
    // A scale without height cannot place prices, so the curve is drawn only for a positive range.
    if (m_scaleTop - m_scaleBottom > 0) {
        IntradayScale scale;
        scale.top = m_scaleTop;
        scale.bottom = m_scaleBottom;
        scale.reference = reference;
        scale.daySeconds = daySeconds;
        scale.average = false;
        DrawIntradayLine(batch, left, top, width, height, m_bars, scale);
    } else if (m_bars.size() > 1 && daySeconds > 0) {
        // No price range: the day's line lies flat on the middle line.
        const float perSecond = width / daySeconds;
        const float mid = top + float(panel->Height / 2);
        // With 450 pixels for 16,200 seconds a bar at 3600 lands near x = 100. Both ends are held
        // inside the panel, and a single bar draws nothing because it has no length.
        const float x0 = (float(m_bars.front().timeOffset) + kCellBarNudge) * perSecond;
        const float x1 = (float(m_bars.back().timeOffset) + kCellBarNudge) * perSecond;
        batch.Line(left + std::max(0.0f, x0), mid, left + std::min(width, x1), mid, 1, chart_colours::kWhite);
    }
    batch.Flush();
}

void ViewChartUI::PaintChart(VisualComponent* panel)
{
    PaintFrame(panel, m_axisLabels);
    const float reference = m_stock ? float(m_stock->refPrice) : 0;
    // Undoes the division made in BuildAxis, which gives back the length of the session the axis
    // was built for, normal or emerging. The default covers a chart whose axis has no width yet.
    const float daySeconds = m_pixelsPerSecond > 0 ? float(panel->Width) / m_pixelsPerSecond : kSessionSeconds;
    PaintLine(panel, reference, daySeconds);
}
