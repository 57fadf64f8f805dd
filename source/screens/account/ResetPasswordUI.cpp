#include "screens/account/ResetPasswordUI.h"

#include "datacenter/GameCenter.h"
#include "engine/tables/StringPreset.h"
#include "graphics/controls/VCEdit.h"
#include "graphics/controls/VCLabel.h"
#include "screens/account/AccountRules.h"
#include "ui/ControlBinding.h"
#include "ui/MessageBoxUI.h"
#include "ui/UIMessage.h"

void ResetPasswordUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    BindControl(*this, "BgPanel");
    m_name = dynamic_cast<VCEdit*>(BindControl(*this, "NameEdit"));
    m_verifyLabel = BindControl(*this, "VerifyLabel");
    m_verifyButton = BindControl(*this, "VerifyButton");
    m_version = dynamic_cast<VCLabel*>(BindControl(*this, "VersionLabel"));
    if (VisualComponent* ok = BindControl(*this, "OkButton"))
        ok->ClickHandler = [this](VisualComponent*) { SendReset(); };
    if (VisualComponent* cancel = BindControl(*this, "CancelButton"))
        cancel->ClickHandler = [this](VisualComponent*) {
            SetDialogResult(ResultCancel);
            SetVisible(false);
        };
}

void ResetPasswordUI::OnShow(bool visible)
{
    if (!visible)
        return;
    SetControlVisible(m_verifyButton, false);
    SetControlVisible(m_verifyLabel, false);
    if (m_version)
        m_version->Caption = account::VersionCaption();
}

void ResetPasswordUI::SendReset()
{
    const std::string name = m_name ? m_name->Text : std::string();
    if (name.empty()) {
        ShowMessageBox(GetText(account::kMissingAccountText), account::kInputErrorTitle, MessageBoxRequest::Ok, nullptr,
                       true);
        return;
    }
    if (GameCenter* center = account::CurrentCenter())
        center->ResetPassword(name, ClassName());
}

void ResetPasswordUI::OnMessage(UIMessage& message, bool& handled)
{
    if (IsVisible() && message.id == UIMessageId::Back) {
        FadeBackToParent();
        handled = true;
        return;
    }
    if (IsVisible() && message.id == GameCenter::kResetPasswordMessage) {
        const int32_t code = static_cast<int32_t>(message.p1);
        if (code == 0)
            ShowMessageBox(GetText(account::kResetSentText), account::kResetTitle, MessageBoxRequest::Ok, nullptr,
                           true);
        else
            ShowErrorCode(code); // a refused reset says why
        handled = true;
        return;
    }
    CustomUI::OnMessage(message, handled);
}

void ResetPasswordUI::OnMessageBoxResult(const MessageBoxRequest& request, int32_t)
{
    if (request.title != account::kResetTitle)
        return;
    SetDialogResult(ResultOk);
    SetVisible(false);
}

void ResetPasswordUI::OnResize(int32_t width, int32_t height)
{
    CustomUI::OnResize(width, height);
    int32_t x = 0, y = 0;
    GetPosition(x, y);
    if (x != 0)
        MoveTo(0, y);
}
