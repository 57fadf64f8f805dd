/*
 * Keeps a page's own sorted copy of a data center's stock groups and shows one of them at a time.
 * ReloadGroups builds the copy, fills the drop-down list and chooses the current group, while
 * OnGroupPicked chooses it from a pressed row. Both call ShowGroup, which passes the group's codes
 * to the virtual operations of the derived page. List rows and m_items share one order, so a row
 * number serves as an index into the items.
 */
#include "screens/watchlist/ViewGroupUI.h"

#include "datacenter/records/StockGroup.h"
#include "globalfunc/TextHelpers.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCListBox.h"
#include "screens/watchlist/GroupDropList.h"
#include "ui/CMessageBoxUI.h"
#include "ui/ControlBinding.h"
#include "ui/LayoutScaling.h"

#include <algorithm>

ViewGroupUI::~ViewGroupUI() = default;

void ViewGroupUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    m_background = BindControl(*this, "BgPanel");
    m_editButton = BindControl(*this, "EditButton");
    m_groupButton = dynamic_cast<VCButton*>(BindControl(*this, "GroupButton"));
    m_groupOpenButton = dynamic_cast<VCButton*>(BindControl(*this, "GroupOpenButton"));
    m_groupListBox = dynamic_cast<VCListBox*>(BindControl(*this, "GroupListBox"));
    if (m_editButton)
        m_editButton->ClickHandler = [this](VisualComponent*) { EditGroups(); };
    if (m_groupButton)
        m_groupButton->ClickHandler = [this](VisualComponent*) { ToggleGroupList(); };
    if (m_groupListBox)
        m_groupListBox->MouseDownHandler = [this](VisualComponent*, int32_t, int32_t, int32_t) { OnGroupPicked(); };
    AdoptMessageBox(CMessageBoxUI::Make());
}

void ViewGroupUI::OnRelease()
{
    ClearGroupItems();
}

void ViewGroupUI::OnMessage(UIMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    if (!handled)
        CustomUI::OnMessage(message, handled);
}

void ViewGroupUI::ClearGroupItems()
{
    // m_current points into m_items, so it is dropped before the items are destroyed. m_currentId
    // stays, which lets ReloadGroups find the same group again.
    m_current = nullptr;
    m_items.clear();
}

void ViewGroupUI::ReloadGroups()
{
    ClearGroupItems();
    const size_t count = m_center ? m_center->watchlistGroups.Count() : 0;
    for (size_t i = 0; i < count; ++i) {
        RefPtr<GameCenter::StockGroup> record = m_center->watchlistGroups.At(i);
        if (!record)
            continue;
        auto item = std::make_unique<GroupItem>();
        {
            // The record's fields are copied under the list's lock, so the page can later read its
            // item without holding it.
            RefMutexLock lock(m_center->watchlistGroups.mutex());
            item->id = record->id;
            item->name = record->name;
            item->sort = record->sort;
            item->codes = record->symbols;
        }
        RemoveChar(item->name, '\n');
        item->group = std::move(record);
        m_items.push_back(std::move(item));
    }
    // Stable, so groups with an equal sort keep the data center's order.
    std::stable_sort(m_items.begin(), m_items.end(),
                     [](const std::unique_ptr<GroupItem>& a, const std::unique_ptr<GroupItem>& b) {
                         return a->sort < b->sort;
                     });
    if (m_groupListBox) {
        std::vector<std::string> names;
        names.reserve(m_items.size());
        for (const auto& item : m_items)
            names.push_back(item->name);
        m_groupListBox->SetItems(names);
        int32_t height = m_groupListBox->ItemHeight * int32_t(m_items.size());
        // The list ends at the background's bottom edge: 20 rows of 30 need 600, but a background
        // ending at 500 and a list starting at 40 leave 460.
        if (m_background)
            height = std::min(height, std::max(0, m_background->Top + m_background->Height - m_groupListBox->Top));
        m_groupListBox->Height = height;
        FitOneColumnList(*m_groupListBox);
    }
    if (m_items.empty()) {
        ShowGroup(nullptr);
        return;
    }
    for (const auto& item : m_items)
        if (!m_currentId.empty() && item->id == m_currentId) {
            m_current = item.get();
            break;
        }
    // No group kept the remembered id, or none was chosen yet, so the first in sort order becomes
    // current.
    if (!m_current) {
        m_current = m_items.front().get();
        m_currentId = m_current->id;
    }
    ShowGroup(m_current);
}

void ViewGroupUI::ShowGroup(GroupItem* item)
{
    // Called for a null item too: without groups, the old stocks are cleared and nothing else is
    // shown.
    ClearStocks(item);
    if (!item)
        return;
    if (m_groupButton)
        m_groupButton->Caption = item->name;
    for (const std::string& code : item->codes)
        AddStock(code);
    OnGroupShown();
}

void ViewGroupUI::ToggleGroupList()
{
    ToggleGroupDropList(m_groupListBox, m_groupOpenButton);
}

void ViewGroupUI::OnGroupPicked()
{
    if (!m_groupListBox)
        return;
    const int32_t row = m_groupListBox->RowIndex;
    // A press below the last row picks nothing.
    if (row < 0 || row >= int32_t(m_items.size()))
        return;
    // The id is stored along with the pointer, so the choice outlives the items when they are next
    // rebuilt.
    m_current = m_items[size_t(row)].get();
    m_currentId = m_current->id;
    m_pickedRow = 0;
    ShowGroup(m_current);
    m_groupListBox->Hide();
    if (m_groupOpenButton)
        m_groupOpenButton->Down = false;
}
