// The technical chart's texts: the legend of a bar with its pane legends,
// the information line and the volume at the price under the pointer.
#include "screens/techchart/ViewTechUI.h"

#include "chart/BarLegend.h"
#include "chart/StockInfo.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/FormatText.h"
#include "globalfunc/NumberFormat.h"
#include "globalfunc/PrintfText.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/HTMLDocument.h"
#include "graphics/html/HTMLGrammar.h"
#include "graphics/html/VCHTMLViewer.h"
#include "ui/ControlBinding.h"

#include <algorithm>

namespace {

enum LegendText : int32_t {
    kTextRise = 1,
    kTextFall = 2,
    kTextVolumeCount = 16,
    kTextLots = 50,
    kTextHedge = 51,
    kTextNetBuy = 52,
    kTextNetSell = 53,
    kTextVolume = 65,
    kTextNameCode = 99,
    kTextFlatPrice = 110,
    kTextRisingPrice = 111,
    kTextFallingPrice = 112,
    kTextQuote = 114,
    kTextPrices = 121,
};

constexpr const char* kUpColour = "#e13b3b";
constexpr const char* kDownColour = "#31a931";
constexpr const char* kFlatColour = "#ffffff";

// A net institutional figure: empty for 0.
std::string NetLine(int32_t v)
{
    if (v == 0)
        return std::string();
    const bool up = v > 0;
    return GetText(up ? kTextNetBuy : kTextNetSell) +
           PrintfText("<font color=\"%s\">%d</font> ", up ? kUpColour : kDownColour, up ? v : -v) +
           GetText(kTextLots);
}

} // namespace

void ViewTechUI::BuildLegend(const ChartBar& bar, const ChartBar* previous)
{
    const int32_t priceText = bar.close > bar.open ? kTextRisingPrice : bar.close < bar.open ? kTextFallingPrice
                                                                                          : kTextFlatPrice;
    auto price = [priceText](float x) { return GetText(priceText, double(x)); };
    std::string line = GetText(kTextPrices, bar.shortLabel, price(bar.open), price(bar.high), price(bar.low),
                               price(bar.close));
    // Items are parted by a blank so that the line can wrap between them.
    if (previous) {
        line += " ";
        const float change = bar.close - previous->close;
        const float percent = previous->close != 0 ? change / previous->close * 100 : 0;
        if (change > 0)
            line += PrintfText("<font color=\"%s\">+%.02f(+%.02f%%)%s</font> ", kUpColour, double(change),
                               double(percent), GetText(kTextRise).c_str());
        else if (change < 0)
            line += PrintfText("<font color=\"%s\">%.02f(%.02f%%)%s</font> ", kDownColour, double(change),
                               double(percent), GetText(kTextFall).c_str());
        else
            line += PrintfText("<font color=\"%s\">%.02f(%.02f%%)%s</font> ", kFlatColour, double(change),
                               double(percent), "");
    }
    line += GetText(kTextVolume, uint32_t(bar.volume)) + " ";

    candle::OverlaySwitches on;
    on.shortMa = OverlayOn(OverlayShort);
    on.longMa = OverlayOn(OverlayLong);
    on.shortEma = OverlayOn(OverlayShortEma);
    on.longEma = OverlayOn(OverlayLongEma);
    on.ema23 = OverlayOn(OverlayEma);
    on.boll1 = OverlayOn(OverlayBoll1);
    on.boll2 = OverlayOn(OverlayBoll2);
    on.keltner = OverlayOn(OverlayKeltner);
    on.mainForceCost = OverlayOn(OverlayMainforce);
    on.foreignCost = OverlayOn(OverlayForeign);
    on.creditCost = OverlayOn(OverlayCredit);
    on.financingCost = OverlayOn(OverlayFinancing);
    barlegend::AppendOverlays(line, on, OverlayOn(OverlaySar), bar, previous);

    if (VCHTMLViewer* main = m_legendViewers[0]) {
        main->Document = { "<b>", line, "</b>" };
        main->UpdateDocument(false, 0);
    }

    // The pane legends are laid out through one viewer by swapping its
    // document, then the viewer gets its own back.
    VCHTMLViewer* viewer = m_legendViewers[1];
    if (!viewer)
        return;
    HTMLDocument* shown = viewer->GetDocument();
    for (int32_t kind = 1; kind < kPaneKinds; ++kind) {
        std::string text;
        switch (kind) {
        case PaneKd: text = barlegend::KdText(bar, previous); break;
        case PaneMacd: text = barlegend::MacdText(bar, previous); break;
        case PaneRsi: text = barlegend::RsiText(bar, previous); break;
        case PaneDmi: text = barlegend::DmiText(bar, previous); break;
        case PaneForeign: text = NetLine(bar.foreign); break;
        case PaneInvestment: text = NetLine(bar.investment); break;
        case PaneDealers:
            text = NetLine(bar.selfEmploy);
            if (!text.empty())
                text += GetText(kTextHedge, bar.selfHedging);
            break;
        case PaneMainForce: text = NetLine(bar.mainforceTotal); break;
        case PaneAtr: text = barlegend::AtrText(bar); break;
        case PaneBias: text = barlegend::BiasText(bar); break;
        case PaneBreakout: break;
        case PaneIndicatorData: text = barlegend::IndicatorText(bar); break;
        case PaneEquivalent: text = barlegend::EquivalentText(bar); break;
        case PaneTurnover: text = barlegend::TurnoverText(bar); break;
        default: break;
        }
        HTMLDocument* doc = m_kindLegendDocs[kind].get();
        if (!doc)
            continue;
        viewer->SetDocument(doc, true);
        doc->ClearLines();
        viewer->Document = { "<b>", text, "</b>" };
        viewer->UpdateDocument(false, 0);
    }
    viewer->SetDocument(shown, true);
}

void ViewTechUI::UpdateDescription(StockInfo& stock)
{
    if (!m_descriptionViewer)
        return;
    // Names and classifications come from tables the server refreshes: all
    // of their markup characters are escaped, not only the first '&'.
    const std::string name = HtmlEscape(stock.name);
    const std::string code = HtmlEscape(stock.code);
    std::string line = "<a href=\"1=" + HtmlEscapeAttribute(stock.code) + "\">" +
                       GetText(kTextNameCode, name, code) + "</a> ";
    line += "<a href=\"2=" + HtmlEscapeAttribute(stock.classifyCode) + "\"><font color=\"#10a9cf\">" +
            HtmlEscape(stock.classification) + "</font></a>";
    const char* colour = stock.changePercent > 0 ? kUpColour : stock.changePercent < 0 ? kDownColour : kFlatColour;
    line += " " + GetText(kTextQuote, colour, stock.volumeText, stock.price);
    m_descriptionViewer->Document = { "<b>", line, "</b>" };
    m_descriptionViewer->UpdateDocument(false, 0);
}

void ViewTechUI::ShowHoverInfo(int32_t y)
{
    if (!m_priceViewer)
        return;
    ShowControl(m_priceViewer, false);
    const float range = m_priceTop - m_priceBottom;
    const int32_t height = m_chartPanel ? m_chartPanel->Height : 0;
    if (range == 0)
        return;
    for (PriceLevel& level : m_priceLevels) {
        level.highlighted = false;
        const float line = float(height) * (m_priceTop - level.price) / range;
        const float band = float(height) * (float(level.step) * 0.01f) / range;
        if (!(line - band < float(y) && float(y) < line) || level.total <= 0)
            continue;
        ShowControl(m_priceViewer, true);
        level.highlighted = true;
        std::string volume;
        if (m_stock && m_stock->emerging)
            FormatMsAsSeconds(level.total, volume);
        else
            volume = GetText(kTextVolumeCount, level.total);
        m_priceViewer->Document = { FormatTextArgs(m_priceViewer->Hint, volume, double(level.price)) };
        m_priceViewer->UpdateDocument(false, 0);
        const int32_t chartTop = m_chartPanel ? m_chartPanel->Top : 0;
        m_priceViewer->Top = chartTop + (m_legendViewers[0] ? m_legendViewers[0]->Height : 0);
        if (y < height / 2)
            m_priceViewer->Top = chartTop + height - m_priceViewer->Height;
    }
}

void ViewTechUI::OnChartMouseMove(int32_t x, int32_t y)
{
    if (m_switchListBox && m_switchListBox->Visible)
        CloseSwitchList();
    m_pointerX = x;
    m_pointerY = y;
    if (m_cursorMode)
        PlaceCursor();
    ShowHoverInfo(y);
}
