/*
 * Runs the feedback form: OnShow fills in the reply address and subject, Send checks the fields
 * and passes the mail to the data center, and OnMessage turns the reply into a message box.
 * Closing the success box, recognised by its title, fades back to the parent screen.
 */
#include "screens/account/MailUI.h"

#include "datacenter/GameCenter.h"
#include "engine/tables/StringPreset.h"
#include "graphics/controls/VCEdit.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCRichEdit.h"
#include "screens/account/AccountRules.h"
#include "ui/ControlBinding.h"
#include "ui/MessageBoxUI.h"
#include "ui/UIMessage.h"

void MailUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    m_bg = BindControl(*this, "BgPanel");
    m_receiver = dynamic_cast<VCEdit*>(BindControl(*this, "ReceiverEdit"));
    m_subject = dynamic_cast<VCEdit*>(BindControl(*this, "SubjectEdit"));
    m_content = dynamic_cast<VCRichEdit*>(BindControl(*this, "ContentEdit"));
    m_version = dynamic_cast<VCLabel*>(BindControl(*this, "VersionLabel"));
    if (VisualComponent* ok = BindControl(*this, "OkButton"))
        ok->ClickHandler = [this](VisualComponent*) { Send(); };
    if (VisualComponent* cancel = BindControl(*this, "CancelButton"))
        cancel->ClickHandler = [this](VisualComponent*) { FadeBackToParent(); };
    BindControl(*this, "BasePanel");
}

GameCenter* MailUI::Center() const
{
    return account::CurrentCenter();
}

// Each show starts a new mail, so an unsent draft does not survive hiding. Without a data center
// the address is empty and the product title is asked for with edition -1.
void MailUI::OnShow(bool visible)
{
    if (!visible)
        return;
    GameCenter* center = Center();
    if (m_receiver)
        m_receiver->SetText(center ? center->memberInfo.email : std::string());
    if (m_subject)
        m_subject->SetText(account::MailSubject(m_subject->Hint, account::ProductTitle(center ? center->edition : -1)));
    if (m_content)
        m_content->Clear();
    if (m_version)
        m_version->Caption = account::VersionCaption();
}

void MailUI::Send()
{
    GameCenter* center = Center();
    const std::string receiver = m_receiver ? m_receiver->Text : std::string();
    // An empty address edit is accepted as long as the member's record has an email; the box
    // appears only when both are empty.
    if (receiver.empty() && (!center || center->memberInfo.email.empty())) {
        ShowMessageBox(GetText(account::kMissingReceiverText), account::kInputErrorTitle, MessageBoxRequest::Ok,
                       nullptr, true);
        return;
    }
    std::string subject = m_subject ? m_subject->Text : std::string();
    // An emptied subject falls back to the edit's hint, so only the address and the text can stop
    // a mail.
    if (subject.empty() && m_subject)
        subject = m_subject->Hint;
    const std::string content = m_content ? account::MailContent(m_content->Lines) : std::string();
    if (content.empty()) {
        ShowMessageBox(GetText(account::kMissingContentText), account::kInputErrorTitle, MessageBoxRequest::Ok,
                       nullptr, true);
        return;
    }
    if (center)
        center->SendFeedback(account::kFeedbackType, content, receiver, subject, ClassName());
}

void MailUI::OnMessage(UIMessage& message, bool& handled)
{
    // A true return means the helper has dealt with the message, so the base class must not see it
    // again.
    if (account::TakeDialogMessage(*this, message, GameCenter::kFeedbackMessage, account::kMailSentText,
                                   account::kSucceedTitle)) {
        handled = true;
        return;
    }
    CustomUI::OnMessage(message, handled);
}

void MailUI::OnMessageBoxResult(const MessageBoxRequest& request, int32_t)
{
    // Input errors use another title, so closing one leaves the form open with its text. The
    // result does not matter here.
    if (request.title == account::kSucceedTitle)
        FadeBackToParent();
}
