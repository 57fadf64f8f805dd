#pragma once

#include "ui/CustomUI.h"

#include <cstdint>
#include <string>

class VCEdit;
class VCLabel;

// Asks for one name: a new watch-list group's or a group's new one. The
// opener sets the title and, for a rename, the current name, shows it
// modally and reads GetName after result 1 (Ok); Cancel gives 2. The dialog
// only checks the name: letters, digits and characters of two bytes or more
// (Chinese and other non-ASCII letters); no blank, punctuation, quote or
// backslash. Main thread only.
class AddGroupUI : public CustomUI {
public:
    static constexpr int32_t kEmptyNameText = 251;
    static constexpr int32_t kRefusedCharacterText = 257;

    AddGroupUI() : CustomUI("AddGroupUI") { }
    explicit AddGroupUI(const std::string& name) : CustomUI(name) { }
    std::string ClassName() const override { return "AddGroupUI"; }
    UI* New() const override { return new AddGroupUI(); }
    std::string LayoutFileName() const override { return "addgroupui.xml"; }

    void OnCreate(UICreateContext& context) override;
    void OnShow(bool visible) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void OnActivate(bool) override { }
    void OnMessageBoxResult(const MessageBoxRequest&, int32_t) override { }

    virtual void OnOk();
    virtual void OnCancel();

    void SetTitle(const std::string& title);
    // Put into the edit box by the next showing, once.
    void SetInitialName(const std::string& name)
    {
        m_initialName = name;
        m_hasInitialName = true;
    }
    std::string GetName() const;

    // The number of one-byte characters of `name` that a group name may not
    // hold (anything but an ASCII letter or digit). A malformed byte counts
    // as one refused character.
    static size_t CountRefusedCharacters(const std::string& name);

private:
    VisualComponent* m_background { nullptr };
    VCEdit* m_edit { nullptr };
    VCLabel* m_title { nullptr };
    VisualComponent* m_ok { nullptr };
    VisualComponent* m_cancel { nullptr };
    std::string m_initialName;
    bool m_hasInitialName { false }; // a showing without one keeps the box's text
};

// The name dialog every opener makes; the same but for its class name.
class EditGroupUI : public AddGroupUI {
public:
    EditGroupUI() : AddGroupUI("EditGroupUI") { }
    std::string ClassName() const override { return "EditGroupUI"; }
    UI* New() const override { return new EditGroupUI(); }
};
