#pragma once

#include "ui/CustomUI.h"

#include <cstdint>
#include <functional>
#include <string>

class GameCenter;
class VCButton;
class VCCheckBox;
class VCEdit;
class VCLabel;
class VCListBox;

// Hands the window from a sign-in screen to the main frame: the frame (by
// class name; its library registers it) is made first, then `screen` is
// released, the busy indicator rises, the news screen is made hidden and the
// frame shown. False, with `screen` kept, when no frame can be made.
bool HandOverToMainFrame(UI* screen);

// The sign-in screen: the member's mobile number and password, the remember
// boxes of the profile (the password itself lives in the profile's password
// store, never in its file), clear buttons, the eye toggle, and the wait for
// the data center's sign-in chain; at member state 3 it hands the window to
// the main frame. Main thread only.
class LoginUI : public CustomUI {
public:
    // What the screen asks of the application shell; unset members do
    // nothing. The shell installs the platform's answers.
    struct ShellHooks {
        std::function<void()> quitApplication;
        std::function<void()> maximizeWindow;
        std::function<void()> zoomWindow;
        std::function<void()> minimizeWindow;
        std::function<void(const std::string& address)> openInBrowser;
    };
    static ShellHooks& Shell();

    // The main frame and the news screen made at hand-over, by class name:
    // the frame's library registers their prototypes.
    static constexpr const char* kMainFrameScreen = "MainFrameUI";
    static constexpr const char* kNewsScreen = "GlobalNewsUI";
    static constexpr int32_t kTokenRetries = 5;
    static constexpr int32_t kProductRows = 7;
    static constexpr int32_t kFirstPollMessage = 187;
    static constexpr int32_t kNeedVerifyCode = 903;
    static constexpr int32_t kMissingFieldsText = 1001;
    static constexpr int32_t kPollFailedText = 1048;
    // The eye button's label: what a click does next.
    static constexpr int32_t kShowPasswordText = 1050;
    static constexpr int32_t kHidePasswordText = 1051;
    static constexpr int32_t kClearDataQuestionText = 1052;
    // Said when 記住密碼 is ticked where no keyring keeps the password.
    static constexpr int32_t kPasswordNotKeptText = 1053;
    static constexpr int32_t kTokenFailedText = 9038;
    static constexpr int32_t kFirstProductTitleText = 30000;
    static constexpr int32_t kFrameStyle = 2;
    static constexpr float kPollSoon = 0.1f;

    LoginUI() : CustomUI("LoginUI") { }

    std::string ClassName() const override { return "LoginUI"; }
    UI* New() const override { return new LoginUI(); }
    std::string LayoutFileName() const override { return "loginui.xml"; }

    void OnCreate(UICreateContext& context) override;
    void OnActivate(bool) override { }
    void OnShow(bool visible) override;
    void Update(float seconds) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void OnChildClosed(UI* child, int32_t result) override;
    void OnMessageBoxResult(const MessageBoxRequest& request, int32_t result) override;
    void OnResize(int32_t width, int32_t height) override;
    void FitToFrame() override;

    void SignIn();
    void OnProductSelected();
    void ToggleProductList();
    void OnEditChanged(VisualComponent* edit);
    void OnEditKeyDown(VisualComponent* edit, int32_t key);
    void OnClearButton(int32_t which);
    void OnClearDataButton();
    void OnEyeButton();
    void ShowEyeCaption();
    void EnterMainFrame() { HandOverToMainFrame(this); }
    // After a sign-out: the account just signed out of stands in the account
    // edit (whatever the remember box says) and the password edit takes the
    // keys.
    void ShowAccount(const std::string& account);

private:
    GameCenter* Center() const;
    void OnAccountBox();
    void OnPasswordBox();
    void OnRegisterButton();
    void ShowClearControls(int32_t which, bool show);
    static void FocusAtEnd(VCEdit* edit);

    VisualComponent* m_bg { nullptr };
    VCLabel* m_version { nullptr };
    VCButton* m_select { nullptr };
    VCButton* m_open { nullptr };
    VCLabel* m_selectLabel { nullptr };
    VCListBox* m_products { nullptr };
    VCLabel* m_name { nullptr };
    VCEdit* m_phone { nullptr };
    VCEdit* m_code { nullptr };
    VCCheckBox* m_saveAccount { nullptr };
    VCCheckBox* m_savePassword { nullptr };
    VisualComponent* m_confirm { nullptr };
    VisualComponent* m_clearData { nullptr };
    VisualComponent* m_clearButton[2] {};
    VisualComponent* m_clearPanel[2] {};
    VisualComponent* m_max { nullptr };
    VisualComponent* m_norm { nullptr };
    VCButton* m_eye { nullptr };
    VisualComponent* m_contact { nullptr };
    UI* m_eula { nullptr }; // children: the children list owns them
    UI* m_register { nullptr };
    int32_t m_tokenRetries { kTokenRetries };
};
