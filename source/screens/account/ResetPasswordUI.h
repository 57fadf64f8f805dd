#pragma once

#include "ui/CustomUI.h"

#include <cstdint>
#include <string>

class VCEdit;
class VCLabel;

// The forgotten-password dialog of the sign-in screen: the member service
// mails a new password for the account name typed. Modal; closes with 1
// after the confirmation box, 2 on Cancel. The name stays between showings.
// Main thread only.
class ResetPasswordUI : public CustomUI {
public:
    ResetPasswordUI() : CustomUI("ResetPasswordUI") { }

    std::string ClassName() const override { return "ResetPasswordUI"; }
    UI* New() const override { return new ResetPasswordUI(); }
    std::string LayoutFileName() const override { return "resetpasswordui.xml"; }

    void OnCreate(UICreateContext& context) override;
    void OnShow(bool visible) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void OnMessageBoxResult(const MessageBoxRequest& request, int32_t result) override;
    void OnResize(int32_t width, int32_t height) override;

    // "OkButton": the name as typed (no cleaning) to the member service.
    void SendReset();

private:
    VCEdit* m_name { nullptr };
    VisualComponent* m_verifyLabel { nullptr };
    VisualComponent* m_verifyButton { nullptr };
    VCLabel* m_version { nullptr };
};
