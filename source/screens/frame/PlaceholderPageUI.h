#pragma once

#include "ui/CustomUI.h"

#include <string>

// A page whose screen is not built yet: it answers to its screen's class
// name, and shows the member its layout's own line (never the class name).
class PlaceholderPageUI : public CustomUI {
public:
    // `layout`: a full page, or the strip of a header screen.
    explicit PlaceholderPageUI(std::string className, std::string layout = "placeholderpageui.xml");
    std::string ClassName() const override { return m_className; }
    UI* New() const override { return new PlaceholderPageUI(m_className, m_layout); }
    std::string LayoutFileName() const override { return m_layout; }

private:
    std::string m_className;
    std::string m_layout;
};
