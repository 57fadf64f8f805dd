// The chips page's institutional summary: the three amounts and pies, the
// data date, the five summary lines, and the HTML texts of one bar.
#include "screens/chips/AnalyseChipsUI.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/ShareholdingRecords.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/FormatText.h"
#include "globalfunc/NumberFormat.h"
#include "graphics/controls/VCBitPanel.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/display/GLDraw.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/chips/ChipsPageKit.h"

#include <algorithm>
#include <cmath>

namespace chips_summary {

// These are text preset ids for GetText. The arguments that follow an id have to fit its format in
// number and type, so a changed id means checking each call that uses it.
constexpr int32_t kNumberText = 9;
constexpr int32_t kSignedUnitsText = 16; // plain "%d": a figure keeps its sign and no padding
constexpr int32_t kLotsText = 50;
constexpr int32_t kFlatPrice = 110;
constexpr int32_t kRisePrice = 111;
constexpr int32_t kFallPrice = 112;
constexpr int32_t kPercentText = 8162;
constexpr int32_t kPriceLine = 8168;
constexpr int32_t kCountText = 8170;
constexpr int32_t kRangeText = 8183;
constexpr int32_t kDayText = 8184;
// Upper limit, in bytes, for the caption of the data date label.
constexpr size_t kLongestDate = 62;

// The indicator figures of a period: unit, percentage and count; false for
// a period the record does not carry.
bool PeriodFigures(const GameCenter::IndicatorData& r, int32_t days, int32_t& units, float& percent, int32_t& count)
{
    // The cell numbers follow no regular order, so a period can't be computed into a cell and each
    // one is spelled out. For 5 days the three figures come from cell25, cell8 and cell18.
    switch (days) {
    case 1: units = r.cell5; percent = r.cell7; count = r.cell6; return true;
    case 2: units = r.cell22; percent = r.cell11; count = r.cell15; return true;
    case 3: units = r.cell23; percent = r.cell12; count = r.cell16; return true;
    case 4: units = r.cell24; percent = r.cell13; count = r.cell17; return true;
    case 5: units = r.cell25; percent = r.cell8; count = r.cell18; return true;
    case 10: units = r.cell26; percent = r.cell9; count = r.cell19; return true;
    case 20: units = r.cell27; percent = r.cell10; count = r.cell20; return true;
    case 60: units = r.cell28; percent = r.cell14; count = r.cell21; return true;
    case 100: units = r.cell31; percent = r.cell29; count = r.cell30; return true;
    // The outputs are left untouched here, so the caller has to supply its own values for an
    // unknown period.
    default: return false;
    }
}


} // namespace chips_summary


// Returns the five lines in display order. PaintSummaryCell depends on that order, because it
// treats the last line, the ratio, differently from the others.
std::vector<std::string> AnalyseChipsUI::SummaryLines(int32_t unitFigure, float percentFigure, int32_t countFigure,
                                                      int64_t netUnits, int64_t s32, int64_t s37)
{
    // The net is summed in 64 bits but printed through a 32-bit format, so a sum out of range is
    // held at the limit instead of wrapping to the other sign.
    const int32_t net = int32_t(std::clamp<int64_t>(netUnits, INT32_MIN, INT32_MAX));
    // The last line is s32 as a percentage of s37: 30 and 120 give 25. With s37 at 0 there is
    // nothing to divide by, and a dash is shown.
    return {
        GetText(chips_summary::kSignedUnitsText, unitFigure) + GetText(chips_summary::kLotsText),
        GetText(chips_summary::kPercentText, double(percentFigure)),
        GetText(chips_summary::kSignedUnitsText, net) + GetText(chips_summary::kLotsText),
        GetText(chips_summary::kCountText, countFigure),
        s37 != 0 ? GetText(chips_summary::kNumberText, double(s32) * 100 / double(s37)) : std::string("-"),
    };
}

// Adds up the newest rows of the period and fills the labels, the pies and the summary list from
// them. If there is no center, or one of the three lists is empty or belongs to another stock, it
// returns before changing anything, so the page keeps what it showed before.
void AnalyseChipsUI::BuildInstitutionalSummary(int32_t days)
{
    GameCenter* center = Center();
    if (!center)
        return;
    const std::string& symbol = Symbol();
    // All three locks are held to the end of the method, so the key check and the later reads see
    // the same lists.
    RefMutexLock klines(center->dailyKLine.mutex());
    RefMutexLock corporate(center->corporateData.mutex());
    RefMutexLock indicators(center->indicators.mutex());
    // Lists held for another stock are not this page's.
    auto ours = [&symbol](const auto& list) { return list.Key() == symbol && list.Count() > 0; };
    if (!ours(center->dailyKLine) || !ours(center->corporateData) || !ours(center->indicators))
        return;
    RefPtr<GameCenter::CorporateData> newest = center->corporateData.At(0);
    // The Hint holds the format and the Caption takes the result, so each build starts from an
    // unchanged format. The year is cut off: "20240315" is passed on as "0315", and a date of four
    // characters or fewer as an empty text.
    if (m_updateLabel && newest) {
        std::string text = FormatTextArgs(m_updateLabel->Hint, newest->date.size() > 4 ? newest->date.substr(4) : "");
        if (text.size() > chips_summary::kLongestDate)
            text.resize(chips_summary::kLongestDate);
        m_updateLabel->Caption = text;
    }
    foreignSum = trustSum = dealerSum = 0;
    int64_t netUnits = 0, s32 = 0, s37 = 0;
    // The list starts with the newest row, so the first rows are the period. A negative day count
    // gives no rows, and a list shorter than the period gives the rows it has.
    const size_t count = std::min(center->corporateData.Count(), size_t(std::max(days, 0)));
    for (size_t i = 0; i < count; ++i) {
        RefPtr<GameCenter::CorporateData> row = center->corporateData.At(i);
        if (!row)
            continue;
        foreignSum += double(row->cell8) * 1000;
        trustSum += double(row->cell15) * 1000;
        dealerSum += double(row->cell22) * 1000;
        // The first figure is widened before the addition, so the three are added in 64 bits and
        // can't overflow on the way.
        netUnits += int64_t(row->foreign) + row->investment + row->selfEmploy;
        s32 += row->cell32;
        s37 += row->cell37;
    }
    // Trust, foreign, dealer is the order of the label and panel arrays and of the pie parts.
    // PaintPies uses the same order, so the two must change together.
    const double sums[3] = { trustSum, foreignSum, dealerSum };
    for (int32_t k = 0; k < 3; ++k) {
        VCLabel* label = m_amountLabels[k];
        if (!label)
            continue;
        // The amount is printed without its sign, and the colour alone tells a positive sum from a
        // negative one.
        FormatAmountWithUnit(label->Caption, 2, false, std::fabs(sums[k]));
        label->Font.TextColor = ChipsSignColour(sums[k]);
    }
    pies = BuildChipsPieOutlines(trustSum, foreignSum, dealerSum);
    piesBuilt = true;
    int32_t units = 0, countFigure = 0;
    float percent = 0;
    // A missing record or a period without figures shows zeros in the three indicator lines. The
    // net and the ratio come from the summed rows and are not affected.
    if (RefPtr<GameCenter::IndicatorData> record = center->indicators.At(0))
        if (!chips_summary::PeriodFigures(*record, days, units, percent, countFigure))
            units = countFigure = 0, percent = 0;
    if (m_chipsViewer)
        m_chipsViewer->Items = SummaryLines(units, percent, countFigure, netUnits, s32, s37);
}

// Draws one line of the summary list. The index is checked against the list first, so a cell
// without an item draws nothing.
void AnalyseChipsUI::PaintSummaryCell(VisualComponent* control, const VCHandlerArgs& args)
{
    auto* list = dynamic_cast<VCListBox*>(control);
    if (!list || args.Index < 0 || size_t(args.Index) >= list->Items.size())
        return;
    const std::string& text = list->Items[size_t(args.Index)];
    // The last line and a bare "0" get no colour of their own. Without the exception for the last
    // line, the dash that stands for a missing ratio would be taken for a minus sign and drawn as
    // a fall.
    if (size_t(args.Index) + 1 < list->Items.size() && text != "0") {
        VCFontStyle font = list->Font;
        font.TextColor = !text.empty() && text[0] == '-' ? kChipsFall : kChipsRise;
        list->Canvas.Font = font;
    }
    list->Canvas.DrawText(text);
}

// Draws each circle from two fans, the coloured part and the rest, using the sums and outlines
// left by BuildInstitutionalSummary.
void AnalyseChipsUI::PaintPies(VisualComponent* panel)
{
    if (!panel)
        return;
    const double values[3] = { trustSum, foreignSum, dealerSum };
    const GLColor white { 1, 1, 1, 1 };
    auto fan = [&white](VisualComponent* at, VisualComponent* picture, const std::vector<float>& outline) {
        // A fan needs three points, which is six floats of x and y pairs. A missing panel, a
        // missing bitmap or a shorter outline is skipped.
        const auto* bitPanel = dynamic_cast<const VCBitPanel*>(picture);
        if (!at || !bitPanel || !bitPanel->Glyph.Bitmap || outline.size() < 6)
            return;
        GLPointList points;
        for (size_t i = 0; i + 1 < outline.size(); i += 2)
            points.push_back({ outline[i], outline[i + 1] });
        // The outline's points are the texture coordinates; the box gives their size on screen.
        const GLBox box { 0, 0, float(at->Width), float(at->Height) };
        GLDrawTexturedFan(bitPanel->Glyph.Bitmap, box, float(at->Left), float(at->Top), points, white);
    };
    for (int32_t k = 0; k < 3; ++k) {
        // Pictures 0 to 2 are for positive sums, 4 to 6 for sums of zero or less, and 3 is shared
        // by the rest of all circles. A trust sum of -5 therefore takes picture 4, and a dealer
        // sum of 5 takes picture 2.
        VisualComponent* picture = m_circlePanels[values[k] > 0 ? k : k + 4];
        // All three sums 0: only the rest of each circle is drawn.
        if (!pies.Empty())
            fan(m_circlePanels[k], picture, pies.part[k]);
        fan(m_circlePanels[k], m_circlePanels[3], pies.rest[k]);
    }
    // Until a summary has been built, the amount labels hold no figures of this page and stay
    // undrawn.
    if (!piesBuilt)
        return;
    // The labels come after the fans so that the text lies on top of the circles.
    for (int32_t k = 0; k < 3; ++k) {
        for (VCLabel* label : { m_amountTitleLabels[k], m_amountLabels[k] })
            if (label)
                label->Draw();
    }
}

// Fills the price line and the branch line for the given bar, or for the last bar when the pointer
// is null. With no bars, both viewers keep their text.
void AnalyseChipsUI::ShowBarTexts(const ChipsBar* bar)
{
    if (bars.empty())
        return;
    const ChipsBar& b = bar ? *bar : bars.back();
    // One colour preset serves all four prices and depends only on open against close. A bar that
    // opens at 50 and closes at 52 shows even its low in the rise style.
    const int32_t id = b.open < b.close   ? chips_summary::kRisePrice
                       : b.open > b.close ? chips_summary::kFallPrice
                                          : chips_summary::kFlatPrice;
    if (m_priceViewer) {
        m_priceViewer->Document = { "<b>",
                                    GetText(chips_summary::kPriceLine, b.shortLabel, GetText(id, double(b.open)),
                                            GetText(id, double(b.high)), GetText(id, double(b.low)),
                                            GetText(id, double(b.close)), b.volume),
                                    "</b>" };
        m_priceViewer->UpdateDocument(false, 0);
    }
    if (m_stateViewer) {
        // Turns "20240315" into "03/15". A date shorter than eight characters gives an empty text.
        auto monthDay = [](const std::string& date) {
            return date.size() >= 8 ? date.substr(4, 2) + "/" + date.substr(6, 2) : std::string();
        };
        // The net covers the bars marked as in range, whichever bar is shown, while the buy and
        // sell figures further down belong to the shown bar alone.
        int64_t net = 0;
        for (const ChipsBar& each : bars)
            if (each.inRange)
                net += each.branchNet;
        // The colour is chosen from the net before it is divided by 1000. A net of 999 is
        // therefore shown as 0 but in the colour of a positive net, and only an exact 0 is white.
        const char* colour = net >= 1 ? "#e13b3b" : net < 0 ? "#31a931" : "#FFFFFF";
        const int32_t netUnits = int32_t(std::clamp<int64_t>(net / 1000, INT32_MIN, INT32_MAX));
        m_stateViewer->Document = { "<b>",
                                    GetText(chips_summary::kRangeText, monthDay(rangeStart), monthDay(rangeEnd),
                                            colour, netUnits) +
                                        GetText(chips_summary::kDayText, b.shortLabel, b.branchBuy / 1000,
                                                b.branchSell / 1000),
                                    "</b>" };
        m_stateViewer->UpdateDocument(false, 0);
    }
}
