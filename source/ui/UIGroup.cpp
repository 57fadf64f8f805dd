/*
 * Ties the visibility of several screens together and saves that set by screen name. OnMemberShown
 * answers one member's change by showing, hiding or asking the others, as the behaviour bits
 * direct. Loading looks the names up in the manager, so the screens must be there before a group
 * is read.
 */
#include "ui/UIGroup.h"

#include "engine/documents/DataNode.h"
#include "engine/text/TextParse.h"
#include "ui/UI.h"
#include "ui/UIManager.h"

UIGroup::UIGroup(uint32_t behaviors, std::string name)
    : m_name(std::move(name)), m_behaviors(behaviors), m_manager(UIManager::Current())
{
}

// The base destructor releases every screen still listed, so the list must be empty before it
// runs.
UIGroup::~UIGroup()
{
    // Members are not the group's to release.
    UIList::Clear(false);
}

void UIGroup::SetBehavior(uint32_t bit, bool on)
{
    if (on)
        m_behaviors |= bit;
    else
        m_behaviors &= ~bit;
}

void UIGroup::OnMemberShown(UI* screen, bool shown)
{
    const std::vector<UI*> members = Snapshot();
    // ShowTogether wins over Exclusive: with bits 5 (1 | 4) every member is shown and the return
    // skips the exclusive branch.
    if (shown && HasBehavior(ShowTogether)) {
        for (UI* member : members)
            member->SetVisible(true);
        return;
    }
    if (shown && HasBehavior(Exclusive)) {
        for (UI* member : members) {
            if (member == screen || !member->IsVisible())
                continue;
            bool refuse = false;
            member->OnGroupShow(screen, refuse);
            if (refuse) {
                screen->SetVisible(false);
                return;
            }
            member->SetVisible(false);
        }
        return;
    }
    if (!shown && HasBehavior(HideTogether)) {
        for (UI* member : members)
            member->SetVisible(false);
    }
}

bool UIGroup::Serialize(DataNode& node, bool save)
{
    if (save) {
        node.name = "Group";
        node.Child("Name").value = m_name;
        node.Child("Behaviors").value = std::to_string(m_behaviors);
        for (UI* member : Snapshot()) {
            DataNode entry;
            entry.name = "UI";
            entry.value = member->Name();
            node.children.push_back(std::move(entry));
        }
        return true;
    }
    Clear(false);
    if (DataNode* name = node.FindChild("Name"))
        m_name = name->value;
    if (DataNode* behaviors = node.FindChild("Behaviors"))
        ParseLeadingUInt(behaviors->value, m_behaviors);
    // Without a manager the name and bits are still read, but the group stays empty.
    if (!m_manager)
        return true;
    for (DataNode* entry = node.FindChild("UI"); entry; entry = node.NextChild())
        if (UI* member = m_manager->FindByName(entry->value))
            Add(member);
    return true;
}
