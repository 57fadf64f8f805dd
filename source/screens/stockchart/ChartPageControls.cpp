#include "screens/stockchart/ChartPageControls.h"

#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/common/ChartControlTable.h"
#include "ui/ControlBinding.h"

#include <initializer_list>
#include <string>

void ChartPageControls::BindChartPage(UI& screen)
{
    BindNamedControls<VisualComponent>(screen, {
        { &m_bgPanel, "BgPanel" }, { &m_bgBasePanel, "BgBasePanel" }, { &m_xPanel, "XPanel" },
        { &m_xLabel, "XLabel" }, { &m_yPanel, "YPanel" }, { &m_yLabel, "YLabel" },
        { &m_nonePanel, "NonePanel" }, { &m_noneLabel, "NoneLabel" }, { &m_chartPanel, "ChartPanel" },
        { &m_volumePanel, "VolumePanel" }, { &m_trianglePanel, "TrianglePanel" }, { &m_numLabel, "NumLabel" },
        { &m_dateLabel, "DateLabel" }, { &m_markLabel, "MarkLabel" }, { &m_filterPanel, "FilterPanel" },
        { &m_bottomPanel, "BottomPanel" }, { &m_checkPanel, "CheckPanel" },
    });
    BindNamedControls<VCScrollBar>(screen, { { &m_scrollBar0, "ScrollBar0" }, { &m_scrollBar2, "ScrollBar2" },
                                             { &m_scrollBar3, "ScrollBar3" },
                                             { &m_guideScrollBar, "GuideScrollBar" } });
    BindNamedControls<VCHTMLViewer>(
        screen, { { &m_priceViewer, "PriceViewer" }, { &m_descriptionViewer, "DescriptionViewer" } });
    BindNamedControls<VCButton>(screen, { { &m_restoreButton, "RestoreButton" }, { &m_backButton, "BackButton" } });
    auto button = [&screen](const std::string& name) { return dynamic_cast<VCButton*>(BindControl(screen, name)); };
    for (int32_t i = 0; i < StockChartBasics::kPeriodButtons; ++i)
        m_periodButtons[i] = button("DateTimeButton" + std::to_string(i));
    for (int32_t i = 0; i < kDialogButtons; ++i)
        m_dialogButtons[i] = button("DialogButton" + std::to_string(i));

    for (VisualComponent* c : std::initializer_list<VisualComponent*> {
             m_scrollBar2, m_scrollBar3, m_guideScrollBar, m_xPanel, m_xLabel, m_yPanel, m_yLabel, m_nonePanel,
             m_noneLabel, m_trianglePanel, m_numLabel, m_dateLabel, m_markLabel, m_priceViewer })
        ShowControl(c, false);
    for (VCButton* b : m_dialogButtons)
        ShowControl(b, false);
}

VCButton* ChartPageControls::PeriodButton(int32_t index) const
{
    return index >= 0 && index < StockChartBasics::kPeriodButtons ? m_periodButtons[index] : nullptr;
}
