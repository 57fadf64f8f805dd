/*
 * Runs registration in two steps: RegisterUI takes the name, phone and password, and VerifyUI
 * takes the code sent by SMS. The OK button is disabled on each show until CheckName gets a good
 * reply; RequestCode then asks for a code, and the reply opens the verify dialog. When that dialog
 * closes with Ok, OnChildClosed sends the registration, and a zero reply fades back to the parent.
 * Both classes handle the SMS reply, and visibility decides which one answers.
 */
#include "screens/account/RegisterUI.h"

#include "datacenter/GameCenter.h"
#include "engine/tables/StringPreset.h"
#include "graphics/controls/VCEdit.h"
#include "graphics/controls/VCLabel.h"
#include "screens/account/AccountRules.h"
#include "ui/ControlBinding.h"
#include "ui/MessageBoxUI.h"
#include "ui/UIList.h"
#include "ui/UIMessage.h"

#include <algorithm>
#include <cmath>

namespace {

void ShowInputError(UI& screen, int32_t text)
{
    screen.ShowMessageBox(GetText(text), account::kInputErrorTitle, MessageBoxRequest::Ok, nullptr, true);
}

} // namespace

// ---- VerifyUI

void VerifyUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    BindControl(*this, "BgPanel");
    m_code = dynamic_cast<VCEdit*>(BindControl(*this, "OtpCodeEdit"));
    m_phone = dynamic_cast<VCEdit*>(BindControl(*this, "PhoneEdit"));
    m_verifyLabel = BindControl(*this, "VerifyLabel");
    m_version = dynamic_cast<VCLabel*>(BindControl(*this, "VersionLabel"));
    if (VisualComponent* ok = BindControl(*this, "OkButton"))
        ok->ClickHandler = [this](VisualComponent*) { OnOk(); };
    if (VisualComponent* cancel = BindControl(*this, "CancelButton"))
        cancel->ClickHandler = [this](VisualComponent*) {
            SetDialogResult(ResultCancel);
            SetVisible(false);
        };
    if (VisualComponent* resend = BindControl(*this, "ResendButton")) {
        resend->ClickHandler = [this](VisualComponent*) { Resend(); };
        // A control that is not a label still resends on a click but shows no countdown. The
        // original caption is kept because Update overwrites it while counting.
        m_resend = dynamic_cast<VCLabel*>(resend);
        if (m_resend)
            m_resendCaption = m_resend->Caption;
    }
    SetControlVisible(BindControl(*this, "ScrollBar"), false);
}

// The phone edit is not cleared, because RegisterUI sets it just before showing the dialog. The
// cool-down is kept as well, so closing and reopening does not shorten the wait.
void VerifyUI::OnShow(bool visible)
{
    if (!visible)
        return;
    // A reply that came while hidden went to the sign-up screen.
    m_resendInFlight = false;
    if (m_code)
        m_code->SetText(std::string());
    SetControlVisible(m_verifyLabel, false);
    if (m_version)
        m_version->Caption = account::VersionCaption();
}

void VerifyUI::OnOk()
{
    // Only an empty code is stopped here; whether it is the right one is settled by the reply to
    // the registration.
    if (GetCode().empty()) {
        ShowInputError(*this, account::kMissingCodeText);
        return;
    }
    // The result is set before hiding, so that the parent gets Ok when the dialog closes.
    SetDialogResult(ResultOk);
    SetVisible(false);
}

void VerifyUI::Resend()
{
    const std::string phone = m_phone ? m_phone->Text : std::string();
    if (phone.empty()) {
        ShowInputError(*this, account::kMissingPhoneText);
        return;
    }
    // One request at a time and none during the cool-down; a click in between is ignored without a
    // message.
    if (m_resendInFlight || m_coolDown > 0)
        return;
    // True only if the request went out. In that case the button stays disabled until the reply;
    // otherwise it remains usable.
    if (GameCenter* center = account::CurrentCenter())
        m_resendInFlight = center->RequestSmsCode(phone, account::kSmsCodeType, ClassName());
    if (m_resend)
        m_resend->SetEnabled(!m_resendInFlight);
}

void VerifyUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    // Clamped at 0, so a long frame cannot take the cool-down below zero.
    if (m_coolDown > 0)
        m_coolDown = std::max(0.0f, m_coolDown - seconds);
    // Rounded up, so 2.3 seconds left shows 3 and 0.4 shows 1. The countdown reaches 0 only when
    // the wait is really over.
    const int32_t shown = m_coolDown > 0 ? int32_t(std::ceil(m_coolDown)) : 0;
    // Caption and state are touched only when the whole number changes, about once a second and
    // not on every update.
    if (!m_resend || shown == m_shownSeconds)
        return;
    m_shownSeconds = shown;
    m_resend->Caption = shown > 0 ? GetText(account::kResendCountdownText, shown) : m_resendCaption;
    // This enables the button again at the end of the cool-down, unless a request is still waiting
    // for its reply.
    m_resend->SetEnabled(shown == 0 && !m_resendInFlight);
    m_resend->Invalidate();
}

void VerifyUI::SetPhone(const std::string& phone)
{
    if (m_phone)
        m_phone->SetText(phone);
}

std::string VerifyUI::GetCode() const
{
    return m_code ? m_code->Text : std::string();
}

void VerifyUI::OnMessage(UIMessage& message, bool& handled)
{
    // Taken only while the dialog is visible, when the reply belongs to a resend.
    if (IsVisible() && message.id == GameCenter::kSmsCodeMessage) {
        const int32_t code = static_cast<int32_t>(message.p1);
        m_resendInFlight = false;
        // A code was sent: the next not before the cool-down. A failure
        // may be tried again at once.
        if (code == 0)
            m_coolDown = kResendCoolDownSeconds;
        // After success the cool-down has just been set, so the button stays disabled and Update
        // enables it later. This runs before the box opens, because a box gives controls back the
        // state they had.
        if (m_resend)
            m_resend->SetEnabled(m_coolDown <= 0);
        if (code == 0)
            ShowMessageBox(GetText(account::kCodeResentText), account::kResentTitle, MessageBoxRequest::Ok, nullptr,
                           true);
        else
            ShowErrorCode(code);
        handled = true;
        return;
    }
    CustomUI::OnMessage(message, handled);
}

void VerifyUI::OnResize(int32_t width, int32_t height)
{
    CustomUI::OnResize(width, height);
    account::KeepAtEdge(*this, false);
}

// ---- RegisterUI

void RegisterUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    BindControl(*this, "BgPanel");
    m_name = dynamic_cast<VCEdit*>(BindControl(*this, "NameEdit"));
    m_phone = dynamic_cast<VCEdit*>(BindControl(*this, "PhoneEdit"));
    m_password = dynamic_cast<VCEdit*>(BindControl(*this, "PasswordEdit"));
    m_confirm = dynamic_cast<VCEdit*>(BindControl(*this, "ConfirmEdit"));
    m_verifyLabel = BindControl(*this, "VerifyLabel");
    m_version = dynamic_cast<VCLabel*>(BindControl(*this, "VersionLabel"));
    m_ok = BindControl(*this, "OkButton");
    for (VCEdit* edit : { m_password, m_confirm })
        if (edit)
            edit->PasswordChar = "*";
    if (m_ok)
        m_ok->ClickHandler = [this](VisualComponent*) { RequestCode(); };
    if (VisualComponent* cancel = BindControl(*this, "CancelButton"))
        cancel->ClickHandler = [this](VisualComponent*) { FadeBackToParent(); };
    // This button checks the account name; m_confirm is the edit for the repeated password.
    if (VisualComponent* confirm = BindControl(*this, "ConfirmButton"))
        confirm->ClickHandler = [this](VisualComponent*) { CheckName(); };
    if (VisualComponent* phone = BindControl(*this, "PhoneButton"))
        phone->ClickHandler = [](VisualComponent*) { };
    SetControlVisible(BindControl(*this, "ScrollBar"), false);
}

void RegisterUI::OnShow(bool visible)
{
    if (!visible)
        return;
    for (VCEdit* edit : { m_name, m_phone, m_confirm, m_password })
        if (edit)
            edit->SetText(std::string());
    // The name has to be checked again on each show, since the edits were just emptied; only a
    // good reply to that check enables the button.
    if (m_ok)
        m_ok->SetEnabled(false);
    SetControlVisible(m_verifyLabel, false);
    if (m_version)
        m_version->Caption = account::VersionCaption();
}

std::string RegisterUI::TextOf(VCEdit* edit) const
{
    return edit ? edit->Text : std::string();
}

// Cleans the name and sends it off for checking. The cleaned form is written back to the edit, so
// the later registration reads the same name that was checked.
void RegisterUI::CheckName()
{
    std::string name = TextOf(m_name);
    bool changed = false;
    if (!account::CleanAccountName(name, changed)) {
        ShowInputError(*this, account::kNameNeedsAtText);
        return;
    }
    if (changed && m_name)
        m_name->SetText(name);
    if (GameCenter* center = account::CurrentCenter())
        center->CheckAccount(name, ClassName());
}

void RegisterUI::RequestCode()
{
    // Zero means the two passwords pass; any other value is the number of the text to show. The
    // phone number is not checked here, and a refusal arrives with the SMS reply.
    if (const int32_t text = account::PasswordRuleText(TextOf(m_password), TextOf(m_confirm))) {
        ShowInputError(*this, text);
        return;
    }
    if (GameCenter* center = account::CurrentCenter())
        center->RequestSmsCode(TextOf(m_phone), account::kSmsCodeType, ClassName());
}

// Makes the dialog on first use and keeps it. m_verify is set only after Create succeeds, so null
// means no dialog this time and the next call tries again.
VerifyUI* RegisterUI::GetVerify()
{
    if (m_verify)
        return m_verify;
    auto* verify = new VerifyUI();
    if (!verify->Create(false))
        return nullptr; // released by Create
    Children().Add(verify);
    m_verify = verify;
    return m_verify;
}

// The last step of registration. The fields are read from the edits now, not remembered from the
// code request, and the code comes from the dialog, which is hidden but still alive as a child.
void RegisterUI::OnChildClosed(UI* child, int32_t result)
{
    CustomUI::OnChildClosed(child, result);
    if (!m_verify || child != m_verify || result != ResultOk)
        return;
    if (GameCenter* center = account::CurrentCenter())
        center->Register(TextOf(m_name), TextOf(m_phone), TextOf(m_password), TextOf(m_confirm), m_verify->GetCode(),
                         ClassName());
}

void RegisterUI::OnMessage(UIMessage& message, bool& handled)
{
    // While hidden, the screen leaves replies and notices to the base class.
    if (!IsVisible()) {
        CustomUI::OnMessage(message, handled);
        return;
    }
    // Read up front for the reply cases; Back and the server notice do not use it.
    const int32_t code = static_cast<int32_t>(message.p1);
    switch (message.id) {
    case UIMessageId::Back:
        FadeBackToParent();
        handled = true;
        return;
    case UIMessageId::ServerNotice:
        ShowMessageBox(message.Text(), account::kKickOutTitle, MessageBoxRequest::Ok, nullptr, true);
        handled = true;
        return;
    case GameCenter::kRegisterMessage:
        if (code == 0)
            FadeBackToParent();
        else
            ShowErrorCode(code);
        handled = true;
        return;
    case GameCenter::kCheckAccountMessage:
        if (code == 0) {
            // Enabled before any box: a box gives controls back the state they had.
            if (m_ok)
                m_ok->SetEnabled(true);
            SetControlVisible(m_verifyLabel, true);
        } else {
            ShowErrorCode(code);
            // A name the service turned down goes; a failed exchange keeps it.
            if (m_name && account::IsServiceVerdict(code))
                m_name->SetText(std::string());
        }
        handled = true;
        return;
    case GameCenter::kSmsCodeMessage:
        if (m_verify && m_verify->IsVisible())
            break; // a code asked for again: the shown dialog answers it
        // Reached only while the verify dialog is not showing. A zero code opens it, making it
        // first if needed.
        if (code == 0) {
            if (VerifyUI* verify = GetVerify()) {
                // Set before ShowModal; the dialog's OnShow clears the code but leaves the phone,
                // so the number stays.
                verify->SetPhone(TextOf(m_phone));
                verify->ShowModal(true);
            }
        } else {
            // The service refused the number: say why rather than nothing.
            ShowErrorCode(code);
        }
        handled = true;
        return;
    default:
        break;
    }
    CustomUI::OnMessage(message, handled);
}

void RegisterUI::OnResize(int32_t width, int32_t height)
{
    CustomUI::OnResize(width, height);
    account::KeepAtEdge(*this, true);
}
