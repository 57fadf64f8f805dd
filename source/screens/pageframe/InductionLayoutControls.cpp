// The shared controls of the daily K-line induction layouts, bound by name.
#include "screens/pageframe/InductionLayoutControls.h"

#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCScrollBar.h"
#include "screens/pageframe/InductionScreenKit.h"
#include "ui/ControlBinding.h"

#include <string>

// Assigns every pointer afresh, so nothing from an earlier binding survives a second call. The
// lookup keys are the member names without their prefix and with a capital first letter.
void InductionLayoutControls::BindLayoutControls(UI& screen)
{
    auto any = [&screen](const std::string& name) { return BindControl(screen, name); };
    // A dynamic_cast of null is null, and so is one to the wrong type. A control that exists under
    // the name but is of another kind therefore reads as missing, and users of these pointers need
    // just one null check.
    auto button = [&](const std::string& name) { return dynamic_cast<VCButton*>(any(name)); };
    auto text = [&](const std::string& name) { return dynamic_cast<VCLabel*>(any(name)); };
    auto bar = [&](const std::string& name) { return dynamic_cast<VCScrollBar*>(any(name)); };
    m_bgPanel = any("BgPanel");
    m_chartPanel = any("ChartPanel");
    m_volumePanel = any("VolumePanel");
    // The spelling is part of the lookup key, here and in the next line, so it has to match the
    // layout's name exactly.
    m_seperatePanel = any("SeperatePanel");
    m_seperatePanel1 = any("SeperatePanel1");
    m_trianglePanel = any("TrianglePanel");
    m_numLabel = text("NumLabel");
    m_dateLabel = text("DateLabel");
    m_markLabel = text("MarkLabel");
    m_xPanel = any("XPanel");
    m_yPanel = any("YPanel");
    m_xLabel = text("XLabel");
    m_yLabel = text("YLabel");
    m_noDataLabel = text("NoDataLabel");
    m_supportPanel = any("SupportPanel");
    m_supportLabel = text("SupportLabel");
    m_checkPanel = any("CheckPanel");
    m_scrollBar2 = bar("ScrollBar2");
    m_fullButton = button("FullButton");
    m_fullBasePanel = any("FullBasePanel");
    m_fullChartPanel = any("FullChartPanel");
    m_filterPanel = any("FilterPanel");
    m_scrollBar0 = bar("ScrollBar0");
    m_funcSelectButton = button("FuncSelectButton");
    m_funcOpenButton = button("FuncOpenButton");
    // List boxes are kept as plain components, with no cast, so they are bound whatever their
    // concrete type.
    m_funcListBox = any("FuncListBox");
    m_itemListPanel = any("ItemListPanel");
    m_boardPanel = any("BoardPanel");
    m_triggerPanel = any("TriggerPanel");
    m_linePanel = any("LinePanel");
    m_triggerLabel = text("TriggerLabel");
    m_nameLabel = text("NameLabel");
    m_timeLabel = text("TimeLabel");
    m_messageLabel = text("MessageLabel");
    m_stateLabel = text("StateLabel");
    m_priceLabel = text("PriceLabel");
    m_decLabel = text("DecLabel");
    m_noneLabel = text("NoneLabel");
    m_scrollBar1 = bar("ScrollBar1");
    // Binds FilterButton0 to FilterButton2; the array index equals the number in the name.
    for (int32_t i = 0; i < kFilterTabs; ++i)
        m_filterButtons[i] = button(screen_kit::Numbered("FilterButton%d", i));
    m_strategyButton = button("StrategyButton");
    m_openButton = button("OpenButton");
    m_groupListBox = any("GroupListBox");
}
