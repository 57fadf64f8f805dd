/*
 * Runs a small modal prompt for a name. A showing loads the pending initial name into the edit box
 * and gives it the focus; Ok checks the text and either puts up a message box, leaving the dialog
 * open with its text, or sets the result and hides it. The opener then reads the name from the
 * edit box, which outlives the showing.
 */
#include "screens/watchlist/AddGroupUI.h"

#include "engine/tables/StringPreset.h"
#include "engine/text/TextEncoding.h"
#include "graphics/controls/KeyCodes.h"
#include "graphics/controls/VCEdit.h"
#include "graphics/controls/VCLabel.h"
#include "ui/CMessageBoxUI.h"
#include "ui/ControlBinding.h"
#include "ui/UIMessage.h"

namespace {

constexpr const char* kAddGroupEmptyTitle = "error";
constexpr const char* kAddGroupRefusedTitle = "err";

bool AddGroupPlainCharacter(char c)
{
    // Plain range tests do not depend on the locale, and a byte outside ASCII fails them whether
    // char is signed or not.
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

void AddGroupUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    m_background = BindControl(*this, "BgPanel");
    // The cast gives null when the control is of another type, so later uses test the pointer.
    m_edit = dynamic_cast<VCEdit*>(BindControl(*this, "CodeEdit"));
    m_title = dynamic_cast<VCLabel*>(BindControl(*this, "MainLabel"));
    m_ok = BindControl(*this, "OkButton");
    m_cancel = BindControl(*this, "CancelButton");
    if (m_ok)
        m_ok->ClickHandler = [this](VisualComponent*) { OnOk(); };
    if (m_cancel)
        m_cancel->ClickHandler = [this](VisualComponent*) { OnCancel(); };
    AdoptMessageBox(CMessageBoxUI::Make());
}

void AddGroupUI::OnShow(bool visible)
{
    if (!visible)
        return;
    if (m_edit) {
        // The flag decides, not the text: an empty initial name still clears the box.
        if (m_hasInitialName)
            m_edit->SetText(m_initialName);
        m_edit->SetFocus();
    }
    m_initialName.clear();
    m_hasInitialName = false;
}

void AddGroupUI::OnMessage(UIMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    if (message.id == UIMessageId::KeyDown) {
        const int32_t key = int32_t(message.p1);
        // Return leaves the dialog as Cancel: a name is confirmed with Ok only.
        if (key == VKey::Return) {
            OnCancel();
            handled = true;
        } else if (key == VKey::Up || key == VKey::Down) {
            handled = true;
        }
    }
    if (!handled)
        CustomUI::OnMessage(message, handled);
}

void AddGroupUI::SetTitle(const std::string& title)
{
    if (m_title)
        m_title->Caption = title;
}

std::string AddGroupUI::GetName() const
{
    return m_edit ? m_edit->GetText() : std::string();
}

size_t AddGroupUI::CountRefusedCharacters(const std::string& name)
{
    size_t refused = 0;
    for (size_t i = 0; i < name.size();) {
        // Steps by whole UTF-8 characters, so the later bytes of a long one are not judged alone.
        // "A b群" gives 1: only the blank is refused.
        const int length = Utf8CharLengthAt(name, i);
        if (length <= 1) {
            // A malformed byte (length 0) is refused like any other one-byte
            // character that is no letter or digit, and passed over.
            if (length == 0 || !AddGroupPlainCharacter(name[i]))
                ++refused;
            ++i;
        } else {
            i += size_t(length);
        }
    }
    return refused;
}

void AddGroupUI::OnOk()
{
    const std::string name = GetName();
    if (name.empty()) {
        ShowMessageBox(GetText(kEmptyNameText), kAddGroupEmptyTitle, MessageBoxRequest::Ok, nullptr, true);
        return;
    }
    if (CountRefusedCharacters(name) > 0) {
        ShowMessageBox(GetText(kRefusedCharacterText), kAddGroupRefusedTitle, MessageBoxRequest::Ok, nullptr, true);
        return;
    }
    // The result is set before the dialog hides, so that code reacting to the hiding already finds
    // it.
    SetDialogResult(ResultOk);
    SetVisible(false);
    if (UI* parent = Parent())
        parent->SetVisible(true);
}

void AddGroupUI::OnCancel()
{
    SetDialogResult(ResultCancel);
    SetVisible(false);
}
