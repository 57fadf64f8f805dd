#pragma once

#include "ui/CustomUI.h"

#include <cstdint>
#include <string>

class VCEdit;
class VCLabel;

// The one-time code dialog of the sign-up: the member types the code sent to
// the mobile number, may ask for it again, and closes with Ok (1) or Cancel
// (2). Modal over RegisterUI, which makes it on first use. A code is asked
// for again one request at a time, then not before the cool-down has run
// out, counted down on the resend button. Main thread only.
class VerifyUI : public CustomUI {
public:
    static constexpr float kResendCoolDownSeconds = 60;

    VerifyUI() : CustomUI("VerifyUI") { }

    std::string ClassName() const override { return "VerifyUI"; }
    UI* New() const override { return new VerifyUI(); }
    std::string LayoutFileName() const override { return "verifyui.xml"; }

    void OnCreate(UICreateContext& context) override;
    void OnShow(bool visible) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void OnResize(int32_t width, int32_t height) override;
    // Counts the cool-down down by the frame's seconds.
    void Update(float seconds) override;

    void OnOk();
    void Resend();
    bool ResendInFlight() const { return m_resendInFlight; }
    float ResendCoolDown() const { return m_coolDown; }
    void SetPhone(const std::string& phone);
    std::string GetCode() const;

private:
    VCEdit* m_code { nullptr };
    VCEdit* m_phone { nullptr };
    VisualComponent* m_verifyLabel { nullptr };
    VCLabel* m_version { nullptr };
    VCLabel* m_resend { nullptr };
    std::string m_resendCaption; // the layout's
    bool m_resendInFlight { false };
    float m_coolDown { 0 };
    int32_t m_shownSeconds { -1 };
};

// The sign-up screen: an e-mail address as the account name (checked with
// the member service first), a mobile number and the password twice. The
// code sent to the number is typed into VerifyUI; its Ok sends the sign-up,
// after which the data center signs the new member in and the screen fades
// back to the sign-in screen. Nothing typed is logged. Main thread only.
class RegisterUI : public CustomUI {
public:
    RegisterUI() : CustomUI("RegisterUI") { }

    std::string ClassName() const override { return "RegisterUI"; }
    UI* New() const override { return new RegisterUI(); }
    std::string LayoutFileName() const override { return "registerui.xml"; }

    void OnCreate(UICreateContext& context) override;
    void OnShow(bool visible) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void OnChildClosed(UI* child, int32_t result) override;
    void OnResize(int32_t width, int32_t height) override;

    // "ConfirmButton": the name's local test, then the account check.
    void CheckName();
    // "OkButton": the password rules, then the code request.
    void RequestCode();

    // The code dialog once made (owned by the child list), else null.
    VerifyUI* Verify() const { return m_verify; }

private:
    VerifyUI* GetVerify();
    std::string TextOf(VCEdit* edit) const;

    VCEdit* m_name { nullptr };
    VCEdit* m_phone { nullptr };
    VCEdit* m_password { nullptr };
    VCEdit* m_confirm { nullptr };
    VisualComponent* m_verifyLabel { nullptr };
    VCLabel* m_version { nullptr };
    VisualComponent* m_ok { nullptr };
    VerifyUI* m_verify { nullptr }; // in the child list
};
