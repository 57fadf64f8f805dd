// The K-line analysis screen's texts: the legend strips of a bar (the
// chart's and the sub-chart's), the bar under the crosshair and the tip of
// the price-volume profile. Format texts come from the string table, so every
// piece goes through the typed formatter and is bounded without cutting a
// character.
#include "screens/kline/AnalyseKUI.h"

#include "chart/LegendTexts.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/FormatText.h"
#include "globalfunc/NumberFormat.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "screens/stocklist/BrowseText.h"
#include "screens/stocklist/MyStockInfo.h"
#include "screens/stockchart/StockChartControls.h"
#include "ui/ControlBinding.h"

#include <algorithm>

namespace {

// Builds the texts that describe one bar and finds which bar or price bucket lies under the mouse.
// BuildBarLegend writes two lines, the chart's into the first description viewer and the
// sub-chart's into the second; ShowLatestLegend calls it for the newest bar. PickBarAtCursor turns
// the stored cursor point into a bar and leaves that bar in pendingLegendBar instead of building
// its legend. ShowProfileHover works apart from the crosshair and shows its own tip.
enum KLineLegendText : int32_t {
    kTextUp = 1,
    kTextDown = 2,
    kTextCount = 16,
    kTextFlatPrice = 110,
    kTextUpPrice = 111,
    kTextDownPrice = 112,
    kTextPrices = 121,
    kTextVolumeLegend = 122,
    kTextIndex = 3001,
    kTextAverage = 7201,
    // The first of three consecutive keys, read as kColourMa5 + i for the 5, 10 and 20 bar
    // averages. kColourMa60 starts the next three in the same way.
    kColourMa5 = 7001,
    kColourMa60 = 7004,
    kColourBias = 7033,
};

// The limit applies to the finished piece, font tags included, so longer markup leaves less room
// for the figures.
constexpr size_t kPieceBytes = 62;
constexpr size_t kIndexPieceBytes = 126;
using legend::kDownColour;
using legend::kFlatColour;
using legend::kUpColour;
// The position in these arrays ties a window to its average and its colour key in BuildBarLegend;
// all three must keep the same order.
constexpr int32_t kShortWindows[3] = { 5, 10, 20 };
constexpr int32_t kLongWindows[3] = { 60, 120, 240 };

template<typename... Args>
std::string Piece(size_t bytes, const char* format, const Args&... args)
{
    return browsetext::Bounded(FormatTextArgs(format, args...), bytes);
}

// A legend is drawn as tall as its line. Laid out again at that height, the
// same line next time is the same layout, and draws nothing.
void ShowLegendLine(VCHTMLViewer* viewer, const std::string& line)
{
    chartcontrols::ShowBoldLine(viewer, line);
    if (viewer && viewer->Height != viewer->ContentHeight) {
        viewer->Height = viewer->ContentHeight;
        viewer->UpdateDocument(false, 0);
    }
}

} // namespace

void AnalyseKUI::ShowLatestLegend()
{
    if (bars.empty())
        return;
    // While the crosshair is on an older bar, its legend must not be overwritten. crosshairIndex
    // counts from the first visible bar: with 200 bars and first 140, only index 59 is the newest.
    if (crosshairOn && int64_t(FirstVisible()) + crosshairIndex != int64_t(bars.size()) - 1)
        return;
    BuildBarLegend(bars.back(), bars.size() > 1 ? &bars[bars.size() - 2] : nullptr);
}

// `previous` may be null, as for the only bar of a series; the change from the previous close is
// then left out.
void AnalyseKUI::BuildBarLegend(const AnalyseBar& bar, const AnalyseBar* previous)
{
    const ChartBar none;
    // An empty bar takes the place of a missing previous one, so the arrays of earlier averages
    // below can be filled without a null check. Mark still receives `previous` itself.
    const ChartBar& prev = previous ? *previous : none;

    // The price colour follows the candle, close against open, and not the change from the day or
    // bar before. A bar opening at 10 and closing at 11 after a close of 12 has rising prices
    // beside a change of -1.00(-8.33%).
    const int32_t priceId = bar.close > bar.open ? kTextUpPrice : bar.close < bar.open ? kTextDownPrice : kTextFlatPrice;
    auto price = [priceId](float p) { return GetText(priceId, double(p)); };
    std::string line = GetText(kTextPrices, bar.shortLabel, price(bar.open), price(bar.high), price(bar.low),
                               price(bar.close));
    if (previous) {
        const double change = double(bar.close) - double(previous->close);
        // A previous close of 0 has no percent to show.
        const bool percent = previous->close != 0;
        const double share = percent ? change / double(previous->close) * 100 : 0;
        std::string part;
        // The plus sign is written into the format, while a fall gets its minus from the number. A
        // close of 105 after 100 gives +5.00(+5.00%). If both closes are 0, the last branch prints
        // 0.00(0.00%).
        if (change > 0)
            part = percent ? Piece(kPieceBytes, "<font color=\"%s\">+%.02f(+%.02f%%)%s</font>", kUpColour, change,
                                   share, GetText(kTextUp))
                           : Piece(kPieceBytes, "<font color=\"%s\">+%.02f%s</font>", kUpColour, change,
                                   GetText(kTextUp));
        else if (change < 0)
            part = percent ? Piece(kPieceBytes, "<font color=\"%s\">%.02f(%.02f%%)%s</font>", kDownColour, change,
                                   share, GetText(kTextDown))
                           : Piece(kPieceBytes, "<font color=\"%s\">%.02f%s</font>", kDownColour, change,
                                   GetText(kTextDown));
        else
            part = Piece(kPieceBytes, "<font color=\"%s\">%.02f(%.02f%%)</font>", kFlatColour, change, share);
        line += " " + part;
    }
    const candle::OverlaySwitches on = OverlaySwitchesOn();
    line += " ";
    line += legend::OverlaySegments(bar, previous, on, OverlayOn(OverlaySar));
    ShowLegendLine(m_subDescriptionViewers[0], line);

    // The sub-chart's legend.
    std::string sub;
    switch (subChartKind) {
    case KindVolume: {
        sub = GetText(kTextVolumeLegend, legend::VolumeFigure(bar));
        const float shortMa[3] = { bar.volMa5, bar.volMa10, bar.volMa20 }, longMa[3] = { bar.volMa60, bar.volMa120, bar.volMa240 };
        const float shortBefore[3] = { prev.volMa5, prev.volMa10, prev.volMa20 };
        const float longBefore[3] = { prev.volMa60, prev.volMa120, prev.volMa240 };
        for (int i = 0; i < 3; ++i) {
            // An average of 0 or less is left out: a bar with volMa5 and volMa10 but a volMa20 of
            // 0 gets two entries. The same overlay boxes that govern the chart's averages switch
            // these.
            if (OverlayOn(OverlayShort) && shortMa[i] > 0)
                sub += " " + GetText(kTextAverage, GetText(kColourMa5 + i), kShortWindows[i],
                                     legend::Mark(shortMa[i], previous, shortBefore[i]), double(shortMa[i]));
        }
        for (int i = 0; i < 3; ++i) {
            if (OverlayOn(OverlayLong) && longMa[i] > 0)
                sub += " " + GetText(kTextAverage, GetText(kColourMa60 + i), kLongWindows[i],
                                     legend::Mark(longMa[i], previous, longBefore[i]), double(longMa[i]));
        }
        break;
    }
    case KindMarketCandles:
        if (bar.indexChange > 0)
            sub = Piece(kIndexPieceBytes, "<font color=\"%s\"> %.02f +%.02f(+%.02f%%)%s</font>", kUpColour,
                        bar.indexClose, bar.indexChange, bar.indexChangePercent, GetText(kTextUp));
        else if (bar.indexChange < 0)
            sub = Piece(kIndexPieceBytes, "<font color=\"%s\"> %.02f %.02f(%.02f%%)%s</font>", kDownColour,
                        bar.indexClose, bar.indexChange, bar.indexChangePercent, GetText(kTextDown));
        else
            sub = Piece(kIndexPieceBytes, " %.02f 0.00(0.00%%)", bar.indexClose);
        // The heading is added after the piece was bounded, so it does not use up any of its
        // bytes.
        sub = GetText(kTextIndex) + sub;
        break;
    case KindKdj: sub = legend::IndicatorLine(legend::IndicatorKd, bar, previous, ""); break;
    case KindMacd: sub = legend::IndicatorLine(legend::IndicatorMacd, bar, previous, ""); break;
    case KindRsi: sub = legend::IndicatorLine(legend::IndicatorRsi, bar, previous, ""); break;
    case KindDmi: sub = legend::IndicatorLine(legend::IndicatorDmi, bar, previous, ""); break;
    case KindForeign: sub = legend::IndicatorLine(legend::IndicatorForeign, bar, previous, ""); break;
    case KindInvestment: sub = legend::IndicatorLine(legend::IndicatorInvestment, bar, previous, ""); break;
    case KindMainforce: sub = legend::IndicatorLine(legend::IndicatorMainForce, bar, previous, ""); break;
    case KindSelfEmploy: sub = legend::IndicatorLine(legend::IndicatorDealers, bar, previous, ""); break;
    case KindAtr: sub = legend::IndicatorLine(legend::IndicatorAtr, bar, previous, ""); break;
    case KindBias: sub = legend::IndicatorLine(legend::IndicatorBias, bar, previous, GetText(kColourBias)); break;
    case KindIndicatorValue: sub = legend::IndicatorLine(legend::IndicatorData, bar, previous, ""); break;
    case KindEquivalent: sub = legend::IndicatorLine(legend::IndicatorEquivalent, bar, previous, ""); break;
    case KindTurnover: sub = legend::IndicatorLine(legend::IndicatorTurnover, bar, previous, ""); break;
    // Other kinds leave `sub` empty, and the second viewer is still written, so the text of the
    // last kind does not remain.
    default: break;
    }
    ShowLegendLine(m_subDescriptionViewers[1], sub);
}

// Finds the slot under the cursor's x and turns the crosshair on there. If none is found it
// returns before changing anything, so an earlier crosshair stays where it was.
void AnalyseKUI::PickBarAtCursor()
{
    const int32_t shown = ShownBars();
    if (bars.empty() || visibleBarCount <= 0 || shown <= 0)
        return;
    const int32_t first = FirstVisible();
    const float x = float(cursorPoint[0]), half = barWidth / 2;
    const float chartWidth = float(m_chartPanel ? m_chartPanel->Width : 0);
    // -2 means nothing was found. -1 is a valid result, the bar just left of the view, and so the
    // test after the loop lets it through.
    int32_t picked = -2;
    // Only slots that hold a bar are walked: a short series leaves the
    // last slots of the view empty.
    for (int32_t t = 0; t < shown; ++t) {
        const float centre = (float(t) + 0.5f) * barWidth;
        if (centre + half < 0 || centre - half > chartWidth)
            continue;
        // Both ends are exclusive, so an x on the edge between two slots is settled by the next
        // one. With bars 10 wide, x = 10 is in neither slot 0 nor slot 1; slot 2 starts at 20, to
        // the right of it, and gives 2 - 1 = 1.
        if (centre - half < x && x < centre + half) {
            picked = t;
            break;
        }
        if (x < centre - half) {
            // Left of the very first bar of the series there is nothing to step back to, so that
            // bar is taken.
            picked = first + t == 0 ? 0 : t - 1;
            break;
        }
    }
    if (picked < -1)
        return;
    crosshairIndex = picked;
    // The panes need the first bar, the pitch and the offset before UpdateCrosshairReadout;
    // selectedBar and the crosshair position are read only after it.
    m_panes.first = first;
    m_panes.pitch = barWidth;
    m_panes.selectedOffset = picked;
    m_panes.UpdateCrosshairReadout();
    // The downcast holds only as long as the panes' bars are AnalyseBar objects.
    pendingLegendBar = static_cast<const AnalyseBar*>(m_panes.selectedBar);
    crosshairX = m_panes.crosshairX;
    crosshairY = m_panes.crosshairY;
    crosshairOn = true;
    viewHeld = true;
}

void AnalyseKUI::ShowProfileHover(int32_t y)
{
    if (!m_priceViewer || !m_chartPanel)
        return;
    // The price scale starts below the legend and half a number label. Both y and t count from the
    // top of the chart panel.
    const int32_t t = (m_numLabel ? m_numLabel->Height / 2 : 0) +
                      (m_subDescriptionViewers[0] ? m_subDescriptionViewers[0]->Height : 0);
    const float h = float(m_chartPanel->Height - t);
    const float inside = float(y - t);
    const float range = priceMax - priceMin;
    // Hidden first and shown again only on a hit, so the tip goes away when the mouse leaves the
    // buckets.
    ShowControl(m_priceViewer, false);
    // Written this way round, the test also stops a range that is not a number, before it is
    // divided by.
    if (!(range > 0))
        return;
    MyStockInfo* stock = m_pageFrame ? m_pageFrame->CurrentStock() : nullptr;
    const bool emerging = stock && stock->emerging;
    for (ProfileBucket& bucket : priceVolumeProfile) {
        bucket.highlight = false;
        // The bucket's price is its lower edge, and step counts hundredths of a price unit upwards
        // from it. With prices from 100 to 110 over 200 pixels, price 105 and step 50 cover 90 to
        // 100.
        const float yb = (priceMax - bucket.price) * h / range;
        const float bh = float(bucket.step) * 0.01f * h / range;
        if (!(yb - bh < inside && inside < yb) || bucket.volume <= 0)
            continue;
        ShowControl(m_priceViewer, true);
        bucket.highlight = true;
        std::string v;
        if (emerging)
            FormatMsAsSeconds(bucket.volume, v);
        else
            v = GetText(kTextCount, bucket.volume);
        // The viewer's Hint is the format text and must take a text, then a number: the volume and
        // the price.
        m_priceViewer->Document = { browsetext::Bounded(FormatTextArgs(m_priceViewer->Hint, v, double(bucket.price)),
                                                        kPieceBytes) };
        m_priceViewer->UpdateDocument(false, 0);
        m_priceViewer->Top = m_chartPanel->Top + t;
        // The tip goes to the half the mouse is not in. In a chart 400 high, y = 150 puts it at
        // the bottom and y = 250 leaves it under the legend.
        if (y < m_chartPanel->Height / 2)
            m_priceViewer->Top = m_chartPanel->Top + m_chartPanel->Height - m_priceViewer->Height;
    }
}
