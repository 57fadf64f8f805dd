// The texts of the margin and day-trade pages: the summary line (the day's
// prices, its change against the day before and its three averages) and the
// cells of the detail list.
#include "screens/analysis/MarginPages.h"

#include "chart/LegendTexts.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/FormatText.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/common/ChipsCandleLegend.h"
#include "ui/ChartPalette.h"

#include <cmath>

namespace margin_text {

constexpr int32_t kRiseMark = 1;
constexpr int32_t kFallMark = 2;
constexpr const char* kFlatColour = "#ffffff";
constexpr const char* kRiseColour = "#e13b3b";
constexpr const char* kFallColour = "#31a931";
// The same red and green as the hex strings above, as fractions of 255: 0xe1 is 225, and 225 / 255
// is 0.882. Change both forms together.
const VCColor kRiseText { 0.88235295f, 0.23137255f, 0.23137255f, 1 };
const VCColor kFallText { 0.19215687f, 0.6627451f, 0.19215687f, 1 };
const VCColor kWhiteText { 1, 1, 1, 1 };
const VCColor kCellRule { 0.3f, 0.3f, 0.3f, 1 };
constexpr const char* kNoFigure = "-";

} // namespace margin_text


// Joins the prices, the change and the averages into one bold HTML line. Without a previous day
// the change is left out and the averages are compared with 0.
std::string MarginChartUI::SummaryLine(const MarginChartDay& d, const MarginChartDay* p)
{
    std::string line = "<b>";
    line += candle_legend::PricePiece(d.dayLabel, d.open, d.high, d.low, d.close);
    if (p) {
        const double diff = double(d.close) - double(p->close);
        // Without a previous close there is no percentage to give.
        const bool hasPercent = p->close != 0;
        // A close of 52 after 50 gives a difference of 2 and 2 / 50 * 100 = 4 percent.
        if (hasPercent) {
            line += legend::ChangePiece(diff, diff / double(p->close) * 100);
        } else {
            // A change that prints as zero is flat.
            const int direction = legend::ChangeDirection(diff, 2);
            const char* colour = direction > 0   ? margin_text::kRiseColour
                                 : direction < 0 ? margin_text::kFallColour
                                                 : margin_text::kFlatColour;
            const std::string suffix = direction > 0   ? GetText(margin_text::kRiseMark)
                                       : direction < 0 ? GetText(margin_text::kFallMark)
                                                       : std::string();
            // A rise needs its plus sign written out, while a fall brings its minus from the
            // number. A flat change prints a literal 0.0, so a tiny negative difference cannot
            // appear as "-0.00".
            line += FormatTextArgs("<font color=\"%s\">%s%.02f%s</font> ", colour, direction > 0 ? "+" : "",
                                   direction != 0 ? diff : 0.0, suffix);
        }
    }
    const float now[3] = { d.ma5, d.ma20, d.ma60 };
    const float before[3] = { p ? p->ma5 : 0, p ? p->ma20 : 0, p ? p->ma60 : 0 };
    line += candle_legend::AveragesPiece(now, before, false) + "</b>";
    return line;
}

void MarginChartUI::ShowSummary()
{
    const size_t count = DayCount();
    if (count == 0)
        return;
    // While the crosshair stands on an older day, its text must stay. With 60 days, a first
    // visible bar of 40 and crossBar 19, the sum is 59, the newest day, and the summary is
    // refreshed.
    if (crosshairOn && size_t(FirstVisible() + crossBar) != count - 1)
        return;
    // With a single day the second argument is -1, which BuildSummaryHtml takes as no previous
    // day.
    BuildSummaryHtml(int32_t(count) - 1, int32_t(count) - 2);
}

void MarginChartUI::BuildSummaryHtml(int32_t index, int32_t previous)
{
    if (index < 0 || size_t(index) >= DayCount())
        return;
    const MarginChartDay& d = DayAt(size_t(index));
    const MarginChartDay* p = previous >= 0 && size_t(previous) < DayCount() ? &DayAt(size_t(previous)) : nullptr;
    if (m_descriptionViewer) {
        m_descriptionViewer->Document.clear();
        m_descriptionViewer->Document.push_back(SummaryLine(d, p));
        m_descriptionViewer->UpdateDocument(false, 0);
    }
    // The band titles do not depend on the description viewer, so they are rebuilt even when it is
    // absent.
    BuildBandTitles(size_t(index));
}

void MarginChartUI::PaintDetailCell(VisualComponent* control, const VCHandlerArgs& args)
{
    auto* list = dynamic_cast<VCListBox*>(control);
    if (!list || args.Index < 0 || size_t(args.Index) >= list->Items.size())
        return;
    // A copy, because a zero figure is replaced by a dash below while the list keeps its item.
    std::string text = list->Items[size_t(args.Index)];
    int32_t sign = 0;
    // A cell that is not a figure, such as the day label, skips this block and keeps the font
    // colour already set.
    if (FigureSign(args.Index, text, sign)) {
        if (sign > 0) {
            list->Canvas.Font.TextColor = margin_text::kRiseText;
        } else if (sign < 0) {
            list->Canvas.Font.TextColor = margin_text::kFallText;
        } else {
            list->Canvas.Font.TextColor = margin_text::kWhiteText;
            text = margin_text::kNoFigure;
        }
    }
    list->Canvas.DrawText(text);
    list->Canvas.Color = margin_text::kCellRule;
    list->Canvas.MoveTo(args.Rect.left, args.Rect.top);
    list->Canvas.LineTo(args.Rect.right, args.Rect.top);
}
