// The technical chart's texts: the legend of a bar with its pane legends,
// the information line and the volume at the price under the pointer.
#include "screens/techchart/ViewTechUI.h"

#include "chart/LegendTexts.h"
#include "chart/StockInfo.h"
#include "engine/core/CheckedNumber.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/FormatText.h"
#include "globalfunc/IndicatorPeriods.h"
#include "globalfunc/NumberFormat.h"
#include "globalfunc/PrintfText.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/HTMLDocument.h"
#include "graphics/html/HTMLGrammar.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/stockchart/StockChartControls.h"
#include "ui/ControlBinding.h"

#include <algorithm>

namespace {

enum LegendText : int32_t {
    kTextRise = 1,
    kTextFall = 2,
    kTextVolumeCount = 16,
    kTextVolume = 65,
    kTextFlatPrice = 110,
    kTextRisingPrice = 111,
    kTextFallingPrice = 112,
    kTextPrices = 121,
    kColourBias = 7033,
};

using legend::kDownColour;
using legend::kFlatColour;
using legend::kUpColour;

} // namespace

void ViewTechUI::BuildLegend(const ChartBar& bar, const ChartBar* previous)
{
    // The candle's own open decides the text, not the previous close: a bar that closes above its
    // open takes the rising text even if it closed below the day before. Equal prices take the
    // flat one. All four prices then go through that single text.
    const int32_t priceText = bar.close > bar.open ? kTextRisingPrice : bar.close < bar.open ? kTextFallingPrice
                                                                                          : kTextFlatPrice;
    auto price = [priceText](float x) { return GetText(priceText, double(x)); };
    std::string line = GetText(kTextPrices, bar.shortLabel, price(bar.open), price(bar.high), price(bar.low),
                               price(bar.close));
    // Items are parted by a blank so that the line can wrap between them.
    if (previous) {
        line += " ";
        const float change = bar.close - previous->close;
        // A previous close of zero gives 0 percent instead of a division by zero. A move from 50
        // to 51 gives a change of 1 and a percent of 2.
        const float percent = previous->close != 0 ? change / previous->close * 100 : 0;
        line += legend::ChangePiece(double(change), double(percent));
    }
    // A volume that fits no count (negative, infinite) is left out.
    if (const std::optional<uint32_t> volume = CheckedInt<uint32_t>(bar.volume))
        line += GetText(kTextVolume, *volume) + " ";

    const candle::OverlaySwitches on = candle::SwitchesOf<ViewTechUI>([this](Overlay o) { return OverlayOn(o); });
    line += legend::OverlaySegments(bar, previous, on, OverlayOn(OverlaySar));

    if (VCHTMLViewer* main = m_legendViewers[0]) {
        main->Document = { "<b>", line, "</b>" };
        main->UpdateDocument(false, 0);
    }

    // The pane legends are laid out through one viewer by swapping its
    // document, then the viewer gets its own back.
    VCHTMLViewer* viewer = m_legendViewers[1];
    if (!viewer)
        return;
    // Taken before the loop, because each pass replaces the viewer's document and this pointer is
    // the way back to the first one.
    HTMLDocument* shown = viewer->GetDocument();
    const std::string biasColour = GetText(kColourBias);
    // Kind 0 gets no legend here, and kinds without a document are skipped.
    for (int32_t kind = 1; kind < kPaneKinds; ++kind) {
        const std::string text = legend::IndicatorLine(kind, bar, previous, biasColour);
        HTMLDocument* doc = m_kindLegendDocs[kind].get();
        if (!doc)
            continue;
        // The swap comes first so that the clearing and the new text land in this kind's document
        // and not in the one shown before.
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
    const std::string line = legend::TitleLine(stock);
    m_descriptionViewer->Document = { "<b>", line, "</b>" };
    m_descriptionViewer->UpdateDocument(false, 0);
}

void ViewTechUI::ShowHoverInfo(int32_t y)
{
    if (!m_priceViewer)
        return;
    // Hidden up front and shown again only on a hit, so an empty price range or a pointer between
    // levels leaves no old text behind.
    ShowControl(m_priceViewer, false);
    const float range = m_priceTop - m_priceBottom;
    const int32_t height = m_chartPanel ? m_chartPanel->Height : 0;
    if (range == 0)
        return;
    for (PriceLevel& level : m_priceLevels) {
        level.highlighted = false;
        // Height in pixels below the chart's top. With a height of 400 and a range of 110 to 90,
        // price 100 lies at 400 * 10 / 20 = 200.
        const float line = float(height) * (m_priceTop - level.price) / range;
        // The step counts hundredths of a price unit. In the same chart a step of 50 is 0.5, so
        // the band is 10 pixels and reaches from 190 to 200, both edges excluded.
        const float band = float(height) * (float(level.step) * 0.01f) / range;
        // The loop goes on after a hit, since the later levels still need their highlight cleared.
        if (!(line - band < float(y) && float(y) < line) || level.total <= 0)
            continue;
        ShowControl(m_priceViewer, true);
        level.highlighted = true;
        const std::string volume = chartcontrols::ProfileVolumeText(m_stock && m_stock->emerging, level.total);
        // The control's hint serves as the format string, filled with the volume text and the
        // price.
        m_priceViewer->Document = { FormatTextArgs(m_priceViewer->Hint, volume, double(level.price)) };
        m_priceViewer->UpdateDocument(false, 0);
        const int32_t chartTop = m_chartPanel ? m_chartPanel->Top : 0;
        // The text sits below the main legend by default. With the pointer in the upper half it
        // moves to the chart's bottom, away from the pointer. That placement uses the viewer's
        // height, so it follows the document update.
        m_priceViewer->Top = chartTop + (m_legendViewers[0] ? m_legendViewers[0]->Height : 0);
        if (y < height / 2)
            m_priceViewer->Top = chartTop + height - m_priceViewer->Height;
    }
}

void ViewTechUI::OnChartMouseMove(int32_t x, int32_t y)
{
    if (m_switchListBox && m_switchListBox->Visible)
        CloseSwitchList();
    // Stored before PlaceCursor, which is handed no coordinates.
    m_pointerX = x;
    m_pointerY = y;
    if (m_cursorMode)
        PlaceCursor();
    ShowHoverInfo(y);
}
