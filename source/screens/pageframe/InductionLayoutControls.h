#pragma once

#include <cstdint>

class UI;
class VCButton;
class VCLabel;
class VCScrollBar;
class VisualComponent;

// The controls the daily K-line induction layouts share: the chart and its
// sub-chart panel with their stamps and labels, the switch strip, the
// full-chart view, the window's scroll bar, the upper-kind picker, the
// signal list with its row templates, its filter tabs and the strategy
// picker. A screen binds them once and adds its own. Each may be missing
// from a layout (null). Main thread only.
struct InductionLayoutControls {
    static constexpr int32_t kFilterTabs = 3;

    // Looks each control up by its layout name with `screen` its listener.
    void BindLayoutControls(UI& screen);

    VisualComponent* m_bgPanel { nullptr };
    VisualComponent* m_chartPanel { nullptr };
    VisualComponent* m_volumePanel { nullptr };
    VisualComponent* m_seperatePanel { nullptr };
    VisualComponent* m_seperatePanel1 { nullptr };
    VisualComponent* m_trianglePanel { nullptr };
    VCLabel* m_numLabel { nullptr };
    VCLabel* m_dateLabel { nullptr };
    VCLabel* m_markLabel { nullptr };
    VisualComponent* m_xPanel { nullptr };
    VisualComponent* m_yPanel { nullptr };
    VCLabel* m_xLabel { nullptr };
    VCLabel* m_yLabel { nullptr };
    VCLabel* m_noDataLabel { nullptr };
    VisualComponent* m_supportPanel { nullptr };
    VCLabel* m_supportLabel { nullptr };
    VisualComponent* m_checkPanel { nullptr };
    VCScrollBar* m_scrollBar2 { nullptr };
    VCButton* m_fullButton { nullptr };
    VisualComponent* m_fullBasePanel { nullptr };
    VisualComponent* m_fullChartPanel { nullptr };
    VisualComponent* m_filterPanel { nullptr };
    VCScrollBar* m_scrollBar0 { nullptr };
    VCButton* m_funcSelectButton { nullptr };
    VCButton* m_funcOpenButton { nullptr };
    VisualComponent* m_funcListBox { nullptr };
    VisualComponent* m_itemListPanel { nullptr };
    VisualComponent* m_boardPanel { nullptr };
    VisualComponent* m_triggerPanel { nullptr };
    VisualComponent* m_linePanel { nullptr };
    VCLabel* m_triggerLabel { nullptr };
    VCLabel* m_nameLabel { nullptr };
    VCLabel* m_timeLabel { nullptr };
    VCLabel* m_messageLabel { nullptr };
    VCLabel* m_stateLabel { nullptr };
    VCLabel* m_priceLabel { nullptr };
    VCLabel* m_decLabel { nullptr };
    VCLabel* m_noneLabel { nullptr };
    VCScrollBar* m_scrollBar1 { nullptr };
    VCButton* m_filterButtons[kFilterTabs] {};
    VCButton* m_strategyButton { nullptr };
    VCButton* m_openButton { nullptr };
    VisualComponent* m_groupListBox { nullptr };
};
