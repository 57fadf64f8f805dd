#pragma once

#include "ui/UIList.h"

#include <cstdint>
#include <string>

class UIManager;

// Screens whose visibility is tied together. The group does not own its
// members and never releases them.
class UIGroup : public UIList {
public:
    enum Behavior : uint32_t {
        ShowTogether = 1,
        HideTogether = 2,
        Exclusive = 4,
    };

    explicit UIGroup(uint32_t behaviors = 0, std::string name = std::string());
    ~UIGroup() override;

    bool Serialize(DataNode& node, bool save) override;

    void SetBehavior(uint32_t bit, bool on);
    bool HasBehavior(uint32_t bit) const { return (m_behaviors & bit) != 0; }
    uint32_t Behaviors() const { return m_behaviors; }
    const std::string& Name() const { return m_name; }
    UIManager* Manager() const { return m_manager; }
    void SetManager(UIManager* manager) { m_manager = manager; }

    // Called by the manager when a member was shown or hidden.
    void OnMemberShown(UI* screen, bool shown);

private:
    std::string m_name;
    uint32_t m_behaviors { 0 };
    UIManager* m_manager { nullptr }; // not owned
};
