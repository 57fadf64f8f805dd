#pragma once

#include "ui/CustomUI.h"

#include <cstdint>
#include <string>

class GameCenter;
class VCEdit;
class VCLabel;
class VCRichEdit;

// The feedback mail to the service's support: reply address, subject and a
// text of several lines, sent through the member service. Opened from the
// sign-in screen's "ServiceButton"; SettingMailUI is the settings page's tab.
// Main thread only.
class MailUI : public CustomUI {
public:
    MailUI() : CustomUI("MailUI") { }
    explicit MailUI(const std::string& name) : CustomUI(name) { }

    std::string ClassName() const override { return "MailUI"; }
    UI* New() const override { return new MailUI(); }
    std::string LayoutFileName() const override { return "mailui.xml"; }

    void OnCreate(UICreateContext& context) override;
    void OnShow(bool visible) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void OnMessageBoxResult(const MessageBoxRequest& request, int32_t result) override;

    // "OkButton": checks the address and the text, then sends.
    void Send();

protected:
    // The data center the mail goes through: the running window's.
    virtual GameCenter* Center() const;

    VCEdit* m_receiver { nullptr };
    VCEdit* m_subject { nullptr };
    VCRichEdit* m_content { nullptr };
    VCLabel* m_version { nullptr };
    VisualComponent* m_bg { nullptr };
};
