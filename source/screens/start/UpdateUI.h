#pragma once

#include "ui/CustomUI.h"

#include <cstdint>
#include <functional>
#include <string>

class GameCenter;
class UpdateAskUI;
class VCLabel;

// The first screen of the main window: asks the member service whether this
// version is current, offers (or requires) the update, downloads the
// installer package with a progress bar, checks its SHA-256 against the
// update list and hands it to the system, then quits. In every other case it
// opens the sign-in screen and releases itself. Main thread only.
class UpdateUI : public CustomUI {
public:
    // What the screen asks of the application shell; unset members do
    // nothing (open: refused). The shell installs the platform's answers.
    struct ShellHooks {
        std::function<bool(const std::string& path)> openWithSystem;
        std::function<void()> quitApplication;
    };
    static ShellHooks& Shell();

    // The screen opened in its place (made by class name).
    static constexpr const char* kSignInScreen = "LoginUI";
    static constexpr const char* kFailTitle = "fail";
    static constexpr float kErrorDelay = 5.0f;
    static constexpr float kNoUpdateDelay = 0.1f;
    static constexpr int32_t kAskTitleText = 9100;
    static constexpr int32_t kAskMessageText = 8218;
    static constexpr int32_t kRateText = 70;
    static constexpr int32_t kAmountText = 9;
    static constexpr int32_t kDownloadFailedText = 2120;
    static constexpr int32_t kPackageRejectedText = 2121;

    UpdateUI() : CustomUI("UpdateUI") { }

    std::string ClassName() const override { return "UpdateUI"; }
    UI* New() const override { return new UpdateUI(); }
    std::string LayoutFileName() const override { return "updateui.xml"; }

    void OnCreate(UICreateContext& context) override;
    void Update(float seconds) override;
    void OnActivate(bool) override { }
    void OnShow(bool visible) override;
    void OnMessageBoxResult(const MessageBoxRequest& request, int32_t result) override;
    void OnChildClosed(UI* child, int32_t result) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void OnResize(int32_t width, int32_t height) override;

    // Shows the download board with an empty bar.
    void ShowDownload();
    // Creates the sign-in screen shown; this screen is released when it was.
    void OpenLogin();

    // The installer package's name: the deployment setting "UpdatePackage",
    // else the build's.
    static std::string PackageName();

    float SignInCountdown() const { return m_signInCountdown; }
    UpdateAskUI* AskDialog() const { return m_ask; }
    // Message 344: the bar, the percentage and the amount received.
    void OnProgress(int64_t received, int64_t total);

private:
    GameCenter* Center() const;
    void OnPackageSaved(const std::string& name);

    VisualComponent* m_board { nullptr };
    VisualComponent* m_bar { nullptr };
    VisualComponent* m_track { nullptr };
    VCLabel* m_message { nullptr };
    VCLabel* m_rate { nullptr };
    VCLabel* m_amount { nullptr };
    UpdateAskUI* m_ask { nullptr }; // a child: the children list owns it
    int32_t m_updateLevel { 0 };
    bool m_versionCheckSent { false };
    float m_signInCountdown { 0 };
};
