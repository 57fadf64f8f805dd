// The K-line analysis screen's texts: the legend strips of a bar (the
// chart's and the sub-chart's), the bar under the crosshair and the tip of
// the price-volume profile. Format texts come from the string table, so every
// piece goes through the typed formatter and is bounded without cutting a
// character.
#include "screens/kline/AnalyseKUI.h"

#include "engine/tables/StringPreset.h"
#include "engine/text/FormatText.h"
#include "globalfunc/IndicatorPeriods.h"
#include "globalfunc/NumberFormat.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "screens/stocklist/BrowseText.h"
#include "screens/stocklist/MyStockInfo.h"
#include "ui/ControlBinding.h"

#include <algorithm>

namespace {

enum KLineLegendText : int32_t {
    kTextUp = 1,
    kTextDown = 2,
    kTextSame = 3,
    kTextValue = 9,
    kTextCount = 16,
    kTextLots = 50,
    kTextHedge = 51,
    kTextNetBuy = 52,
    kTextNetSell = 53,
    kTextPercent = 70,
    kTextFlatPrice = 110,
    kTextUpPrice = 111,
    kTextDownPrice = 112,
    kTextColoured = 115,
    kTextPrices = 121,
    kTextVolumeLegend = 122,
    kTextMacd = 125,
    kTextKd = 126,
    kTextRsi = 127,
    kTextChannel = 128,
    kTextDmi = 131,
    kTextMainForceCost = 134,
    kTextForeignCost = 135,
    kTextCreditCost = 136,
    kTextFinancingCost = 137,
    kTextBias = 296,
    kTextIndicator = 297,
    kTextIndex = 3001,
    kTextAverage = 7201,
    kTextExpAverage = 7203,
    kTextEquivalent = 8187,
    kTextNoEquivalent = 8229,
    kTextTurnover = 8233,
    kColourMa5 = 7001,
    kColourMa60 = 7004,
    kColourEma5 = 7007,
    kColourEma60 = 7010,
    kColourBollinger = 7013,
    kColourKeltner = 7014,
    kColourForeignCost = 7015,
    kColourCreditCost = 7016,
    kColourFinancingCost = 7017,
    kColourEma23 = 7031,
    kColourMainForceCost = 7032,
    kColourBias = 7033,
};

constexpr size_t kPieceBytes = 62;
constexpr size_t kIndexPieceBytes = 126;
const char* const kRiseColour = "#e13b3b";
const char* const kFallColour = "#31a931";
const char* const kSameColour = "#ffffff";
constexpr int32_t kShortWindows[3] = { 5, 10, 20 };
constexpr int32_t kLongWindows[3] = { 60, 120, 240 };

// The marker of a value against the same value of the bar before.
std::string ChangeMarker(float value, const ChartBar* previous, float before)
{
    if (!previous || value == before)
        return GetText(kTextSame);
    return GetText(value > before ? kTextUp : kTextDown);
}

std::string ValueText(float value, const ChartBar* previous, float before)
{
    return GetText(kTextValue, double(value)) + ChangeMarker(value, previous, before);
}

template<typename... Args>
std::string Piece(size_t bytes, const char* format, const Args&... args)
{
    return browsetext::Bounded(FormatTextArgs(format, args...), bytes);
}

// A net institutional figure: empty for 0.
std::string NetFigure(int32_t v)
{
    if (v == 0)
        return std::string();
    const int64_t size = v > 0 ? int64_t(v) : -int64_t(v);
    return GetText(v > 0 ? kTextNetBuy : kTextNetSell) + Piece(kPieceBytes, "%d ", size) + GetText(kTextLots);
}

void SetLines(VCHTMLViewer* viewer, const std::string& line)
{
    if (!viewer)
        return;
    viewer->Document = { "<b>", line, "</b>" };
    viewer->UpdateDocument(false, 0);
}

} // namespace

void AnalyseKUI::ShowLatestLegend()
{
    if (bars.empty())
        return;
    if (crosshairOn && int64_t(FirstVisible()) + crosshairIndex != int64_t(bars.size()) - 1)
        return;
    BuildBarLegend(bars.back(), bars.size() > 1 ? &bars[bars.size() - 2] : nullptr);
}

void AnalyseKUI::BuildBarLegend(const AnalyseBar& bar, const AnalyseBar* previous)
{
    const ChartBar none;
    const ChartBar& prev = previous ? *previous : none;
    auto value = [previous](float v, float before) { return ValueText(v, previous, before); };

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
        if (change > 0)
            part = percent ? Piece(kPieceBytes, "<font color=\"%s\">+%.02f(+%.02f%%)%s</font>", kRiseColour, change,
                                   share, GetText(kTextUp))
                           : Piece(kPieceBytes, "<font color=\"%s\">+%.02f%s</font>", kRiseColour, change,
                                   GetText(kTextUp));
        else if (change < 0)
            part = percent ? Piece(kPieceBytes, "<font color=\"%s\">%.02f(%.02f%%)%s</font>", kFallColour, change,
                                   share, GetText(kTextDown))
                           : Piece(kPieceBytes, "<font color=\"%s\">%.02f%s</font>", kFallColour, change,
                                   GetText(kTextDown));
        else
            part = Piece(kPieceBytes, "<font color=\"%s\">%.02f(%.02f%%)</font>", kSameColour, change, share);
        line += " " + part;
    }
    auto averages = [&](int32_t text, int32_t colour, const int32_t (&windows)[3], const float (&now)[3],
                        const float (&before)[3]) {
        for (int i = 0; i < 3; ++i)
            if (now[i] > 0)
                line += " " + GetText(text, GetText(colour + i), windows[i], ChangeMarker(now[i], previous, before[i]),
                                      double(now[i]));
    };
    if (OverlayOn(OverlayShort))
        averages(kTextAverage, kColourMa5, kShortWindows, { bar.ma5, bar.ma10, bar.ma20 },
                 { prev.ma5, prev.ma10, prev.ma20 });
    if (OverlayOn(OverlayLong))
        averages(kTextAverage, kColourMa60, kLongWindows, { bar.ma60, bar.ma120, bar.ma240 },
                 { prev.ma60, prev.ma120, prev.ma240 });
    if (OverlayOn(OverlayShortEma))
        averages(kTextExpAverage, kColourEma5, kShortWindows, { bar.ema5, bar.ema10, bar.ema20 },
                 { prev.ema5, prev.ema10, prev.ema20 });
    if (OverlayOn(OverlayLongEma))
        averages(kTextExpAverage, kColourEma60, kLongWindows, { bar.ema60, bar.ema120, bar.ema240 },
                 { prev.ema60, prev.ema120, prev.ema240 });
    if (OverlayOn(OverlayEma)) {
        const std::string s = bar.ema23 > 0 ? "23EMA " + GetText(kTextValue, double(bar.ema23)) : "23EMA - ";
        line += " " + GetText(kTextColoured, GetText(kColourEma23), s);
    }
    auto channel = [&](int32_t colour, float upper, float middle, float lower, float upperBefore, float middleBefore,
                       float lowerBefore) {
        line += " " + GetText(kTextChannel, GetText(colour), value(upper, upperBefore), value(middle, middleBefore),
                              value(lower, lowerBefore));
    };
    if (OverlayOn(OverlayBoll1))
        channel(kColourBollinger, bar.bollUpper1, (bar.bollUpper1 + bar.bollLower1) / 2, bar.bollLower1,
                prev.bollUpper1, (prev.bollUpper1 + prev.bollLower1) / 2, prev.bollLower1);
    if (OverlayOn(OverlayBoll2))
        channel(kColourBollinger, bar.bollUpper2, (bar.bollUpper2 + bar.bollLower2) / 2, bar.bollLower2,
                prev.bollUpper2, (prev.bollUpper2 + prev.bollLower2) / 2, prev.bollLower2);
    if (OverlayOn(OverlayKeltner))
        channel(kColourKeltner, bar.keltnerUpper, bar.keltnerMiddle, bar.keltnerLower, prev.keltnerUpper,
                prev.keltnerMiddle, prev.keltnerLower);
    if (OverlayOn(OverlaySar))
        line += " " + Piece(kPieceBytes, "<font color=\"#ff8080\">SAR %.02f</font>", bar.sar);
    auto cost = [&](Overlay overlay, int32_t text, int32_t colour, float now, float before) {
        if (OverlayOn(overlay))
            line += " " + GetText(text, GetText(colour), now > 0 ? value(now, before) : std::string(" - "));
    };
    cost(OverlayMainforce, kTextMainForceCost, kColourMainForceCost, bar.screenValue6, prev.screenValue6);
    cost(OverlayForeign, kTextForeignCost, kColourForeignCost, bar.costLine1, prev.costLine1);
    cost(OverlayCredit, kTextCreditCost, kColourCreditCost, bar.costLine2, prev.costLine2);
    cost(OverlayFinancing, kTextFinancingCost, kColourFinancingCost, bar.costLine3, prev.costLine3);
    if (VCHTMLViewer* viewer = m_subDescriptionViewers[0]) {
        SetLines(viewer, line);
        viewer->Height = viewer->LaidOutHeight;
    }

    // The sub-chart's legend.
    std::string sub;
    switch (subChartKind) {
    case KindVolume: {
        std::string v;
        if (bar.volumeInShares)
            FormatMsAsSeconds(bar.volume, v);
        else
            v = GetText(kTextCount, bar.volume);
        sub = GetText(kTextVolumeLegend, v);
        const float shortMa[3] = { bar.volMa5, bar.volMa10, bar.volMa20 }, longMa[3] = { bar.volMa60, bar.volMa120, bar.volMa240 };
        const float shortBefore[3] = { prev.volMa5, prev.volMa10, prev.volMa20 };
        const float longBefore[3] = { prev.volMa60, prev.volMa120, prev.volMa240 };
        for (int i = 0; i < 3; ++i) {
            if (OverlayOn(OverlayShort) && shortMa[i] > 0)
                sub += " " + GetText(kTextAverage, GetText(kColourMa5 + i), kShortWindows[i],
                                     ChangeMarker(shortMa[i], previous, shortBefore[i]), double(shortMa[i]));
        }
        for (int i = 0; i < 3; ++i) {
            if (OverlayOn(OverlayLong) && longMa[i] > 0)
                sub += " " + GetText(kTextAverage, GetText(kColourMa60 + i), kLongWindows[i],
                                     ChangeMarker(longMa[i], previous, longBefore[i]), double(longMa[i]));
        }
        break;
    }
    case KindMarketCandles:
        if (bar.indexChange > 0)
            sub = Piece(kIndexPieceBytes, "<font color=\"%s\"> %.02f +%.02f(+%.02f%%)%s</font>", kRiseColour,
                        bar.indexClose, bar.indexChange, bar.indexChangePercent, GetText(kTextUp));
        else if (bar.indexChange < 0)
            sub = Piece(kIndexPieceBytes, "<font color=\"%s\"> %.02f %.02f(%.02f%%)%s</font>", kFallColour,
                        bar.indexClose, bar.indexChange, bar.indexChangePercent, GetText(kTextDown));
        else
            sub = Piece(kIndexPieceBytes, "%.02f 0.00(0.00%%)", bar.indexClose);
        sub = GetText(kTextIndex) + sub;
        break;
    case KindKdj: {
        const float j = 3 * bar.k - 2 * bar.d, jBefore = 3 * prev.k - 2 * prev.d;
        sub = GetText(kTextKd, "K " + value(bar.k, prev.k), "D " + value(bar.d, prev.d), "J " + value(j, jBefore));
        break;
    }
    case KindMacd:
        sub = GetText(kTextMacd, value(bar.macdSignal + bar.macdOsc, prev.macdSignal + prev.macdOsc),
                      value(bar.macdSignal, prev.macdSignal), value(bar.macdOsc, prev.macdOsc));
        break;
    case KindRsi:
        sub = GetText(kTextRsi, GetRsiShortPeriod(), value(bar.rsiShort, prev.rsiShort), GetRsiLongPeriod(),
                      value(bar.rsiLong, prev.rsiLong));
        break;
    case KindDmi:
        sub = GetText(kTextDmi, value(bar.plusDi, prev.plusDi), value(bar.minusDi, prev.minusDi),
                      value(bar.adx, prev.adx));
        break;
    case KindForeign: sub = NetFigure(bar.foreign); break;
    case KindInvestment: sub = NetFigure(bar.investment); break;
    case KindMainforce: sub = NetFigure(bar.mainforceTotal); break;
    case KindSelfEmploy:
        sub = NetFigure(bar.selfEmploy);
        if (!sub.empty())
            sub += GetText(kTextHedge, bar.selfHedging);
        break;
    case KindAtr: sub = Piece(kPieceBytes, "ATR <font color=\"#e8f589\">%.02f</font>", bar.atr14); break;
    case KindBias:
        sub = Piece(kPieceBytes, "%s <font color=\"%s\">%.02f%%</font>", GetText(kTextBias), GetText(kColourBias),
                    bar.bias);
        break;
    case KindIndicatorValue:
        sub = GetText(kTextIndicator);
        if (!sub.empty() && bar.indicatorValue != 0) {
            const bool up = bar.indicatorValue > 0;
            sub += Piece(kPieceBytes, " <font color=\"%s\">%d</font>", up ? kRiseColour : kFallColour,
                         up ? int64_t(bar.indicatorValue) : -int64_t(bar.indicatorValue));
        }
        break;
    case KindEquivalent:
        // Without a volume the share has no value: the legend without it.
        if (bar.equivalent > 0 && bar.volume > 0)
            sub = GetText(kTextEquivalent, bar.equivalent, double(bar.equivalent) * 100.0 / double(bar.volume));
        else
            sub = GetText(kTextNoEquivalent, bar.equivalent);
        break;
    case KindTurnover: sub = GetText(kTextTurnover) + " " + GetText(kTextPercent, double(bar.turnover)); break;
    default: break;
    }
    SetLines(m_subDescriptionViewers[1], sub);
}

void AnalyseKUI::PickBarAtCursor()
{
    const int32_t shown = ShownBars();
    if (bars.empty() || visibleBarCount <= 0 || shown <= 0)
        return;
    const int32_t first = FirstVisible();
    const float x = float(cursorPoint[0]), half = barWidth / 2;
    const float chartWidth = float(m_chartPanel ? m_chartPanel->Width : 0);
    int32_t picked = -2;
    // Only slots that hold a bar are walked: a short series leaves the
    // last slots of the view empty.
    for (int32_t t = 0; t < shown; ++t) {
        const float centre = (float(t) + 0.5f) * barWidth;
        if (centre + half < 0 || centre - half > chartWidth)
            continue;
        if (centre - half < x && x < centre + half) {
            picked = t;
            break;
        }
        if (x < centre - half) {
            picked = first + t == 0 ? 0 : t - 1;
            break;
        }
    }
    if (picked < -1)
        return;
    crosshairIndex = picked;
    m_panes.first = first;
    m_panes.pitch = barWidth;
    m_panes.selectedOffset = picked;
    m_panes.UpdateCrosshairReadout();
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
    const int32_t t = (m_numLabel ? m_numLabel->Height / 2 : 0) +
                      (m_subDescriptionViewers[0] ? m_subDescriptionViewers[0]->Height : 0);
    const float h = float(m_chartPanel->Height - t);
    const float inside = float(y - t);
    const float range = priceMax - priceMin;
    ShowControl(m_priceViewer, false);
    if (!(range > 0))
        return;
    MyStockInfo* stock = m_pageFrame ? m_pageFrame->CurrentStock() : nullptr;
    const bool emerging = stock && stock->emerging;
    for (ProfileBucket& bucket : priceVolumeProfile) {
        bucket.highlight = false;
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
        m_priceViewer->Document = { browsetext::Bounded(FormatTextArgs(m_priceViewer->Hint, v, double(bucket.price)),
                                                        kPieceBytes) };
        m_priceViewer->UpdateDocument(false, 0);
        m_priceViewer->Top = m_chartPanel->Top + t;
        if (y < m_chartPanel->Height / 2)
            m_priceViewer->Top = m_chartPanel->Top + m_chartPanel->Height - m_priceViewer->Height;
    }
}
