#pragma once

#include "ui/CustomUI.h"

#include <vector>

class VCEdit;

// The pop-up bar with Paste, Copy, Cut and Select above a text edit: it shows
// the actions that fit the edit's state, centres itself on the caret (kept
// inside the window), performs the chosen action, hides and posts message
// 371 with the action. One per application, hidden and top-most in the main
// window's manager. Main thread only.
class ClipboardMenuUI : public CustomUI {
public:
    enum Action : int32_t { None = 0, Paste = 1, Select = 2, Copy = 4, Cut = 8 };
    // Colour of the bar's body (#415263), painted a little above the panel.
    static constexpr int32_t kBarLift = 5;

    ClipboardMenuUI() : CustomUI("ClipboardMenuUI") { }

    std::string ClassName() const override { return "ClipboardMenuUI"; }
    // The menu cannot be made by class name.
    UI* New() const override { return nullptr; }
    std::string LayoutFileName() const override { return "clipboardmenuui.xml"; }

    void OnCreate(UICreateContext& context) override;
    void OnShow(bool visible) override;
    void OnMessage(UIMessage& message, bool& handled) override;

    // Prepares the menu for `edit` (null only clears the target); the caller
    // then shows it.
    void ShowFor(VCEdit* edit);
    void LayoutButtons(int32_t actions);
    void PlaceAt(int32_t x, int32_t y);
    void OnPaintBar(VisualComponent* panel);

    int32_t LastAction() const { return m_action; }
    VCEdit* Target() const { return m_target; }
    const std::vector<int32_t>& Separators() const { return m_separators; }

private:
    void Perform(int32_t action);
    bool TargetIsLive() const;

    VCEdit* m_target { nullptr }; // not owned; compared before any use
    int32_t m_action { None };
    std::vector<int32_t> m_separators;
    VisualComponent* m_base { nullptr };
    VisualComponent* m_bar { nullptr };
    VisualComponent* m_buttons[4] { nullptr, nullptr, nullptr, nullptr }; // Paste, Copy, Cut, Select
};

// The text clipboard's menu hook: shows the main window's clipboard menu for
// the asking edit. Does nothing without a screen named "ClipboardMenuUI".
void OnClipboardMenu(VisualComponent* asking);
