#pragma once

#include "screens/market/MarketUI.h"

#include <cstdint>
#include <vector>

// The market overview alone in a detached window: the same screen, filling
// its own window instead of the main frame's content area. Its texts keep
// their design size: the layout is scaled up only for a window larger than
// the design both ways, and the columns that do not fit whole beside the
// index column are left out of the window (the index column then widens by
// the room they leave), so a small window shows readable text.
class MarketIndependentUI : public MarketUI {
public:
    MarketIndependentUI() = default;
    ~MarketIndependentUI() override = default;

    std::string ClassName() const override { return "MarketIndependentUI"; }
    UI* New() const override { return new MarketIndependentUI(); }
    void OnResize(int32_t width, int32_t height) override;
    bool IsInFrame() const override { return false; }

    // How many columns, from the left, a window of width x height shows:
    // `columnEnds` are the design right edges of the columns, `factor` the
    // layout's scale. The index column is always shown.
    static int32_t ShownColumns(int32_t width, int32_t height, const std::vector<int32_t>& columnEnds,
                                int32_t designHeight, double& factor);
    int32_t ShownColumnCount() const { return m_shownColumns; }

private:
    int32_t m_shownColumns { 0 };
};
