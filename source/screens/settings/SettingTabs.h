#pragma once

#include "screens/account/MailUI.h"
#include "ui/CustomUI.h"

#include <cstdint>
#include <string>
#include <vector>

class GameCenter;
class VCEdit;
class VCHTMLViewer;
class VCLabel;
class VCPicture;

// Lays a tab screen of the settings page out at `width` x `height`: its
// controls scaled from the layout (no letterboxing) against the design size
// in the hint of `bg` ("width height"), `bg` as large as the
// screen and the screen back at (0, 0). The page then moves it onto its
// content area.
void FitSettingTab(CustomUI& screen, VisualComponent* bg, int32_t width, int32_t height);

// The password change tab: the new password twice, checked by the sign-up
// rules and sent to the member service. The stored password follows a
// successful change only. Main thread only.
class ChangePasswordUI : public CustomUI {
public:
    ChangePasswordUI() : CustomUI("ChangePasswordUI") { }

    std::string ClassName() const override { return "ChangePasswordUI"; }
    UI* New() const override { return new ChangePasswordUI(); }
    std::string LayoutFileName() const override { return "changepasswordui.xml"; }

    void OnCreate(UICreateContext& context) override;
    void OnShow(bool visible) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void OnMessageBoxResult(const MessageBoxRequest& request, int32_t result) override;
    void OnResize(int32_t width, int32_t height) override;

    // "OkButton": the password rules, then the change request.
    void Submit();
    void ClearEdits();

private:
    VisualComponent* m_bg { nullptr };
    VCEdit* m_new { nullptr };
    VCEdit* m_check { nullptr };
};

// The feedback mail as a settings tab: after a successful send the text is
// emptied and the tab stays.
class SettingMailUI : public MailUI {
public:
    SettingMailUI() : MailUI("SettingMailUI") { }

    std::string ClassName() const override { return "SettingMailUI"; }
    UI* New() const override { return new SettingMailUI(); }
    std::string LayoutFileName() const override { return "settingmailui.xml"; }

    void OnResize(int32_t width, int32_t height) override;
    void OnMessageBoxResult(const MessageBoxRequest& request, int32_t result) override;

protected:
    GameCenter* Center() const override;
};

// The account tab: the name and logo of the product in use.
class AccountUI : public CustomUI {
public:
    // The logo strip holds one cell per edition, side by side.
    static constexpr int32_t kLogoCells = 7;

    AccountUI() : CustomUI("AccountUI") { }

    std::string ClassName() const override { return "AccountUI"; }
    UI* New() const override { return new AccountUI(); }
    std::string LayoutFileName() const override { return "accountui.xml"; }

    void OnCreate(UICreateContext& context) override;
    void OnShow(bool visible) override;
    void OnResize(int32_t width, int32_t height) override;

private:
    VisualComponent* m_bg { nullptr };
    VCLabel* m_name { nullptr };
    VCPicture* m_logo { nullptr };
    float m_stripU { 0 }; // the whole strip as the layout gives it
    float m_stripWidth { 1 };
};

// The release-notes tab: the notes of the running edition from the update
// list the start-up check fetched, in an HTML view.
class UpdateLogUI : public CustomUI {
public:
    UpdateLogUI() : CustomUI("UpdateLogUI") { }

    std::string ClassName() const override { return "UpdateLogUI"; }
    UI* New() const override { return new UpdateLogUI(); }
    std::string LayoutFileName() const override { return "updatelogui.xml"; }

    void OnCreate(UICreateContext& context) override;
    void OnShow(bool visible) override;
    void OnResize(int32_t width, int32_t height) override;
    void OnMessageBoxResult(const MessageBoxRequest&, int32_t) override { }

    VCHTMLViewer* Viewer() const { return m_viewer; }

private:
    VisualComponent* m_bg { nullptr };
    VCHTMLViewer* m_viewer { nullptr };
};

// The document lines of the notes of `edition` in `updateList` (a JSON array
// of {"App", "Version", "Content"}): a version line and a content line per
// note, in the list's order, between an opening "<b>" and a closing "</b>".
// A note without "App" belongs to every edition; an "App" that is not a
// number counts as edition 0. Versions are escaped; contents keep only the
// text styling tags the view draws (no links, pictures or form fields). An
// unreadable list gives no notes.
std::vector<std::string> UpdateLogLines(const std::string& updateList, int32_t edition);

// Server markup reduced to the styling tags the HTML view draws (b, strong,
// i, em, u, br, p, font, span, center, h1-h6, ul, ol, li); every other tag is
// dropped with its angle brackets, its text kept. A "<" that opens no tag
// is escaped.
std::string KeepStylingMarkup(const std::string& markup);
