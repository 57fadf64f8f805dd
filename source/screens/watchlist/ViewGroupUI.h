#pragma once

#include "datacenter/GameCenter.h"
#include "engine/core/RefCountable.h"
#include "ui/CustomUI.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class VCButton;
class VCListBox;

// One group of a group page's own sorted copy of the member's groups.
struct GroupItem {
    RefPtr<GameCenter::StockGroup> group;
    std::string id;
    std::string name; // without line feeds
    int32_t sort { 0 };
    std::vector<std::string> codes;
};

// The base of the pages that show one watch-list group at a time: the group
// button with the current group's name, its drop-down list of every group
// (sorted by sort) and the edit button. Picking a group shows its stocks
// through the virtual operations the pages fill in. The page names its
// layout, which holds "BgPanel", "GroupButton", "GroupOpenButton",
// "EditButton" and "GroupListBox". Main thread only.
class ViewGroupUI : public CustomUI {
public:
    explicit ViewGroupUI(std::string name = std::string()) : CustomUI(std::move(name)) { }
    ~ViewGroupUI() override;

    void OnCreate(UICreateContext& context) override;
    void OnRelease() override;
    void OnShow(bool) override { }
    void OnMessage(UIMessage& message, bool& handled) override;
    void FitToFrame() override { }

    // The page's own operations, in this order.
    virtual void OnGroupShown() { }
    virtual void ClearStocks(GroupItem*) { }
    virtual void OnGroupsChanged() { }
    virtual void ShowGroup(GroupItem* item);
    // The page's new row or tile for a code of the group shown; null by default.
    virtual void* AddStock(const std::string&) { return nullptr; }
    virtual void EditGroups() { }
    virtual void ToggleGroupList();
    virtual void OnGroupPicked();

    // The data center whose groups the page shows.
    void SetCenter(GameCenter* center) { m_center = center; }
    GameCenter* Center() const { return m_center; }

    // Rebuilds the items from the data center's group list and shows the
    // current group (the first one when it has gone).
    void ReloadGroups();
    void ClearGroupItems();

    const std::vector<std::unique_ptr<GroupItem>>& GroupItems() const { return m_items; }
    GroupItem* CurrentItem() const { return m_current; }
    const std::string& CurrentGroupId() const { return m_currentId; }

protected:
    VisualComponent* m_background { nullptr };
    VCButton* m_groupButton { nullptr };
    VCButton* m_groupOpenButton { nullptr };
    VisualComponent* m_editButton { nullptr };
    VCListBox* m_groupListBox { nullptr };
    std::vector<std::unique_ptr<GroupItem>> m_items;
    GroupItem* m_current { nullptr }; // into m_items
    std::string m_currentId;
    int32_t m_pickedRow { 0 };

private:
    GameCenter* m_center { nullptr }; // the page's
};
