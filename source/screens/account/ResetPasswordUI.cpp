/*
 * Takes an account name, asks the data center to reset its password and closes once the member has
 * answered the confirmation box. SendReset starts the request, OnMessage passes the reply to the
 * shared account helper with the text and title for the box, and OnMessageBoxResult closes the
 * dialog. The title is the link between the last two, so both must use the same constant.
 */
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
    // This box carries the input error title, which OnMessageBoxResult does not act on, so the
    // dialog stays open for another try.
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
    if (account::TakeDialogMessage(*this, message, GameCenter::kResetPasswordMessage, account::kResetSentText,
                                   account::kResetTitle)) {
        handled = true;
        return;
    }
    CustomUI::OnMessage(message, handled);
}

void ResetPasswordUI::OnMessageBoxResult(const MessageBoxRequest& request, int32_t)
{
    // The title tells the boxes apart; which button was pressed makes no difference.
    if (request.title != account::kResetTitle)
        return;
    SetDialogResult(ResultOk);
    SetVisible(false);
}

void ResetPasswordUI::OnResize(int32_t width, int32_t height)
{
    CustomUI::OnResize(width, height);
    account::KeepAtEdge(*this, false);
}
