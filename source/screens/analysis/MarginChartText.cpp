// The texts of the margin and day-trade pages: the summary line (the day's
// prices, its change against the day before and its three averages) and the
// cells of the detail list.
#include "screens/analysis/MarginPages.h"

#include "chart/LegendTexts.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/FormatText.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/html/VCHTMLViewer.h"
#include "ui/ChartPalette.h"

#include <cmath>

namespace margin_text {

constexpr int32_t kRiseMark = 1;
constexpr int32_t kFallMark = 2;
constexpr int32_t kLevelMark = 3;
constexpr int32_t kFlatPrice = 110;
constexpr int32_t kRisePrice = 111;
constexpr int32_t kFallPrice = 112;
constexpr int32_t kDayLine = 121;
constexpr int32_t kAverageText = 7201;
constexpr int32_t kAverageColours[3] = { 7001, 7003, 7004 };
constexpr const char* kFlatColour = "#ffffff";
constexpr const char* kRiseColour = "#e13b3b";
constexpr const char* kFallColour = "#31a931";
const VCColor kRiseText { 0.88235295f, 0.23137255f, 0.23137255f, 1 };
const VCColor kFallText { 0.19215687f, 0.6627451f, 0.19215687f, 1 };
const VCColor kWhiteText { 1, 1, 1, 1 };
const VCColor kCellRule { 0.3f, 0.3f, 0.3f, 1 };
constexpr const char* kNoFigure = "-";

} // namespace margin_text


std::string MarginChartUI::SummaryLine(const MarginChartDay& d, const MarginChartDay* p)
{
    const int32_t priceText = d.close > d.open ? margin_text::kRisePrice : d.close < d.open ? margin_text::kFallPrice : margin_text::kFlatPrice;
    std::string line = "<b>";
    line += GetText(margin_text::kDayLine, d.dayLabel, GetText(priceText, double(d.open)), GetText(priceText, double(d.high)),
                    GetText(priceText, double(d.low)), GetText(priceText, double(d.close)));
    if (p) {
        const double diff = double(d.close) - double(p->close);
        // Without a previous close there is no percentage to give.
        const bool hasPercent = p->close != 0;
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
            line += FormatTextArgs("<font color=\"%s\">%s%.02f%s</font> ", colour, direction > 0 ? "+" : "",
                                   direction != 0 ? diff : 0.0, suffix);
        }
    }
    const float now[3] = { d.ma5, d.ma20, d.ma60 };
    const float before[3] = { p ? p->ma5 : 0, p ? p->ma20 : 0, p ? p->ma60 : 0 };
    std::string averages;
    for (size_t k = 0; k < 3; ++k) {
        if (!(now[k] > 0))
            continue;
        int32_t arrow = margin_text::kLevelMark;
        if (before[k] > 0 && before[k] != now[k])
            arrow = now[k] > before[k] ? margin_text::kRiseMark : margin_text::kFallMark;
        if (!averages.empty())
            averages += " ";
        averages += GetText(margin_text::kAverageText, GetText(margin_text::kAverageColours[k]), kAveragePeriods[k], GetText(arrow),
                            double(now[k]));
    }
    line += averages + "</b>";
    return line;
}

void MarginChartUI::ShowSummary()
{
    const size_t count = DayCount();
    if (count == 0)
        return;
    if (crosshairOn && size_t(FirstVisible() + crossBar) != count - 1)
        return;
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
    BuildBandTitles(size_t(index));
}

void MarginChartUI::PaintDetailCell(VisualComponent* control, const VCHandlerArgs& args)
{
    auto* list = dynamic_cast<VCListBox*>(control);
    if (!list || args.Index < 0 || size_t(args.Index) >= list->Items.size())
        return;
    std::string text = list->Items[size_t(args.Index)];
    int32_t sign = 0;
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
