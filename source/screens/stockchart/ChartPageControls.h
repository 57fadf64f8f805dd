#pragma once

#include "engine/tables/StringPreset.h"
#include "engine/text/StringSplitter.h"
#include "globalfunc/Geometry.h"
#include "screens/stockchart/StockChartFeed.h"

#include <cstdint>
#include <string>
#include <vector>

class UI;
class VCButton;
class VCHTMLViewer;
class VCScrollBar;
class VisualComponent;

// The controls the stock chart pages (the detail page, the technical chart,
// the K-line analysis) name alike in their layouts, bound to the screen in
// one step. Any may be missing from a layout. Main thread only.
class ChartPageControls {
public:
    static constexpr int32_t kDialogButtons = 4;

    // The "DateTimeButton" of period `index`; null out of range.
    VCButton* PeriodButton(int32_t index) const;

protected:
    // The chart pages' colour list: display text 176, colours between
    // commas as ParseColor reads them, each as `Colour { r, g, b, a }`.
    template<class Colour>
    static std::vector<Colour> ChartColours()
    {
        std::vector<Colour> colours;
        StringSplitter pieces(GetText(kChartColoursText), ',');
        for (const std::string& piece : pieces.Pieces()) {
            const ColorRGBA c = ParseColor(piece);
            colours.push_back({ c.r, c.g, c.b, c.a });
        }
        return colours;
    }

    // Binds the controls to `screen` (its listener) and hides the stamps the
    // painters move into place, the strip scroll bars, the guide bar, the
    // "no stock" notice and the dialog buttons the strips draw themselves.
    void BindChartPage(UI& screen);

    VisualComponent* m_bgPanel { nullptr };
    VisualComponent* m_bgBasePanel { nullptr };
    VCScrollBar* m_scrollBar0 { nullptr };
    VCScrollBar* m_scrollBar2 { nullptr };
    VCScrollBar* m_scrollBar3 { nullptr };
    VCScrollBar* m_guideScrollBar { nullptr };
    VisualComponent* m_xPanel { nullptr };
    VisualComponent* m_xLabel { nullptr };
    VisualComponent* m_yPanel { nullptr };
    VisualComponent* m_yLabel { nullptr };
    VisualComponent* m_nonePanel { nullptr };
    VisualComponent* m_noneLabel { nullptr };
    VisualComponent* m_chartPanel { nullptr };
    VisualComponent* m_volumePanel { nullptr };
    VisualComponent* m_trianglePanel { nullptr };
    VisualComponent* m_numLabel { nullptr };
    VisualComponent* m_dateLabel { nullptr };
    VisualComponent* m_markLabel { nullptr };
    VCHTMLViewer* m_priceViewer { nullptr };
    VCHTMLViewer* m_descriptionViewer { nullptr };
    VisualComponent* m_filterPanel { nullptr };
    VisualComponent* m_bottomPanel { nullptr };
    VisualComponent* m_checkPanel { nullptr };
    VCButton* m_restoreButton { nullptr };
    VCButton* m_backButton { nullptr };
    VCButton* m_periodButtons[StockChartBasics::kPeriodButtons] {};
    VCButton* m_dialogButtons[kDialogButtons] {};

private:
    static constexpr int32_t kChartColoursText = 176;
};
