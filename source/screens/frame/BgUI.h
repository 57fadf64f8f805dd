/*
 * Declares a screen laid out by bgui.xml that takes the bottom-most style at creation; New hands
 * its caller a fresh instance.
 */
#pragma once

#include "ui/CustomUI.h"

#include <string>

// The screen behind everything: the window's background.
class BgUI : public CustomUI {
public:
    BgUI() : CustomUI("BgUI") { }
    std::string ClassName() const override { return "BgUI"; }
    UI* New() const override { return new BgUI(); }
    std::string LayoutFileName() const override { return "bgui.xml"; }
    void OnCreate(UICreateContext& context) override;
};
