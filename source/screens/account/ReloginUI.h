#pragma once

#include "ui/CustomUI.h"

#include <string>

class GameCenter;

// Signs the member in again with the profile's stored account and password
// after the main frame switched products, silently: on success the window
// goes back to the main frame, on a refusal to a fresh sign-in screen.
// Main thread only.
class ReloginUI : public CustomUI {
public:
    ReloginUI() : CustomUI("ReloginUI") { }

    std::string ClassName() const override { return "ReloginUI"; }
    UI* New() const override { return new ReloginUI(); }
    std::string LayoutFileName() const override { return "reloginui.xml"; }

    void OnActivate(bool) override { }
    void OnShow(bool visible) override;
    void Update(float seconds) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void OnMessageBoxResult(const MessageBoxRequest&, int32_t) override { }

    void EnterMainFrame();
    // Releases this screen and shows a new sign-in screen.
    void ReturnToLogin();

private:
    GameCenter* Center() const;
};
