#pragma once

#include "screens/market/MarketUI.h"

// The market overview alone in a detached window: the same screen, filling
// its own window instead of the main frame's content area.
class MarketIndependentUI : public MarketUI {
public:
    MarketIndependentUI() = default;
    ~MarketIndependentUI() override = default;

    std::string ClassName() const override { return "MarketIndependentUI"; }
    UI* New() const override { return new MarketIndependentUI(); }
    void OnResize(int32_t width, int32_t height) override;
    bool IsInFrame() const override { return false; }
};
