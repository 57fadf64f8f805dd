// The page frame's watch-list groups: the group selector, the group list,
// the dialogs that change groups, and deleting the current stock from the
// selected group with its upload to the member service.
#include "screens/pageframe/ViewPageframeUI.h"

#include "engine/core/RefCountable.h"
#include "engine/documents/DataNode.h"
#include "engine/documents/JsonWriter.h"
#include "engine/settings/Profile.h"
#include "engine/tables/StringPreset.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCListBox.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/watchlist/GroupDropList.h"
#include "screens/watchlist/WatchlistDialogs.h"
#include "screens/watchlist/GroupWriter.h"
#include "ui/LayoutScaling.h"
#include "ui/UIManager.h"

#include <algorithm>

namespace {

constexpr int32_t kDeleteQuestionText = 1036;
constexpr int32_t kGroupsSavedText = 252;
constexpr const char* kFinishTitle = "FINISH";

} // namespace

std::string& ViewPageframeUI::RememberedGroupId()
{
    if (MainFrameUI* frame = MainFrameUI::Instance())
        return frame->RememberedGroupId();
    static std::string withoutFrame; // a page shown without the main frame
    return withoutFrame;
}

void ViewPageframeUI::ReloadGroups()
{
    ClearGroups();
    m_selectedGroup = nullptr;
    if (GameCenter* center = MainCenter()) {
        RefMutexLock lock(center->watchlistGroups.mutex());
        for (GameCenter::StockGroup* record : center->watchlistGroups.Records())
            if (record && !record->deleted)
                m_groups.push_back(std::make_unique<PageframeGroup>(record));
    }
    std::stable_sort(m_groups.begin(), m_groups.end(),
                     [](const std::unique_ptr<PageframeGroup>& a, const std::unique_ptr<PageframeGroup>& b) {
                         return a->sort < b->sort;
                     });
    if (m_groupListBox) {
        std::vector<std::string> names;
        names.reserve(m_groups.size());
        for (const auto& group : m_groups)
            names.push_back(group->name);
        m_groupListBox->SetItems(names);
        FitGroupList();
    }
    if (m_groups.empty()) {
        SelectGroup(nullptr);
        ShowStock(std::string(), std::string());
        return;
    }
    SelectRememberedGroup();
}

bool ViewPageframeUI::SelectRememberedGroup()
{
    m_selectedGroup = nullptr;
    if (m_groups.empty())
        return false;
    PageframeGroup* chosen = nullptr;
    if (!m_selectedGroupId.empty())
        for (const auto& group : m_groups)
            if (group->id == m_selectedGroupId) {
                chosen = group.get();
                break;
            }
    // None remembered, or the remembered group is gone: the first one stands in.
    if (!chosen) {
        chosen = m_groups.front().get();
        m_selectedGroupId = chosen->id;
    }
    chosen->selected = true;
    m_selectedGroup = chosen;
    SelectGroup(chosen);
    return true;
}

bool ViewPageframeUI::TakeTappedGroup(PageframeGroup* group)
{
    if (!group || group->id == m_selectedGroupId)
        return false;
    for (const auto& g : m_groups)
        g->selected = false;
    group->selected = true;
    m_selectedGroup = group;
    m_selectedGroupId = group->id;
    return true;
}

void ViewPageframeUI::FitGroupList()
{
    if (!m_groupListBox)
        return;
    int32_t height = m_groupListBox->ItemHeight * int32_t(m_groups.size());
    if (m_bgPanel) {
        const int32_t room = m_bgPanel->Top + m_bgPanel->Height - m_groupListBox->Top;
        height = std::min(height, std::max(0, room));
    }
    m_groupListBox->Height = height;
    FitOneColumnList(*m_groupListBox);
}

void ViewPageframeUI::SelectGroup(PageframeGroup* group)
{
    ViewStockUI* list = GetStockList();
    list->groupText.clear();
    if (m_groupButton)
        m_groupButton->Caption.clear();
    if (!group) {
        // No group: no stocks of a group that is gone stay listed.
        list->SetStocks({});
        return;
    }
    if (m_groupButton)
        m_groupButton->Caption = group->name;
    RememberedGroupId() = group->id;
    list->SetStocks(group->codes);
    switch (RunningEdition()) {
    case 3:
    case 5: list->BuildBondSymbols(); break;
    case 0: list->RequestHighLowMatch(); break;
    case 1: list->EnableWarningTopics(); break;
    case 2: list->SubscribeLongShortTopics(); break;
    default: break;
    }
}

void ViewPageframeUI::ResetSelection()
{
    // The groups are laid out again and the stock record is made afresh from
    // its row; a stock shown before and after still had its last quote over
    // the feed when it had, so that time stays with it.
    const std::string shownCode = m_currentCode;
    const bool shownListed = m_inList == 1;
    const uint64_t feedQuoteAtMs = m_currentStock ? m_currentStock->feedQuoteAtMs : 0;
    m_selectedGroup = nullptr;
    ShowStock(std::string(), std::string());
    ReloadGroups();
    // The stock shown stays shown: picked in the list when the group now
    // holds it (one just added to it from the search), or still outside the
    // list when it was shown from there. A listed stock the group no longer
    // holds (deleted from it) gives way to the list's own choice.
    if (!shownCode.empty() && m_currentCode != shownCode) {
        if (GetStockList()->LocateRow(shownCode))
            SelectStockInList(shownCode);
        else if (!shownListed)
            ShowStock(shownCode, std::string());
    }
    if (m_currentStock && feedQuoteAtMs != 0 && m_currentCode == shownCode)
        m_currentStock->feedQuoteAtMs = std::max(m_currentStock->feedQuoteAtMs, feedQuoteAtMs);
}

void ViewPageframeUI::OpenGroupEdit()
{
    GroupEditUI* dialog = m_children->GetGroupEditUI();
    if (!dialog)
        return;
    dialog->SetCenter(MainCenter(), CurrentCenter());
    dialog->SetOpenGroupId(RememberedGroupId());
    dialog->ShowModal(true);
}

void ViewPageframeUI::OpenAddStock()
{
    AddStockUI* dialog = m_children->GetAddStockUI();
    if (!dialog)
        return;
    dialog->SetCenter(CurrentCenter());
    dialog->SetStock(m_currentStock ? m_currentStock->code : std::string());
    dialog->ShowModal(true);
}

void ViewPageframeUI::OnAddButton()
{
    AddStockBatchUI* dialog = m_children->GetAddStockBatchUI();
    if (!dialog)
        return;
    std::vector<std::string> codes;
    GetStockList()->GetCodes(codes);
    dialog->SetCenter(MainCenter(), CurrentCenter());
    dialog->SetStocks(codes);
    dialog->ShowModal(true);
}

void ViewPageframeUI::EditSelectedGroup(VisualComponent* sender)
{
    if (!m_groupListBox)
        return;
    const int32_t index = m_groupListBox->RowIndex;
    if (index < 0 || index >= int32_t(m_groups.size()))
        return;
    m_selectedGroup = m_groups[size_t(index)].get();
    m_selectedGroup->selected = true;
    m_selectedGroupId = m_selectedGroup->id;
    m_currentCodeCopy.clear();
    m_currentStock.reset();
    KeepCurrentStockFeeds();
    SelectGroup(m_selectedGroup);
    if (sender)
        sender->Hide();
    if (m_groupOpenButton)
        m_groupOpenButton->Down = false;
}

void ViewPageframeUI::OnGroupButton()
{
    // It drops over the stock list, a screen of its own above the page.
    ToggleGroupDropList(m_groupListBox, m_groupOpenButton, [this] { FitGroupList(); });
}

void ViewPageframeUI::ClearGroups() { m_groups.clear(); }

void ViewPageframeUI::ApplyGroupStocks(const std::string& groupId)
{
    RefreshGroupCodes(groupId);
    if (groupId != m_selectedGroupId)
        return;
    for (const auto& group : m_groups) {
        group->selected = false;
        if (group->id == groupId)
            m_selectedGroup = group.get();
    }
    if (m_selectedGroup)
        m_selectedGroup->selected = true;
    OnGroupsLaidOut();
}

void ViewPageframeUI::RefreshGroupCodes(const std::string& groupId)
{
    GameCenter* center = MainCenter();
    if (!center)
        return;
    RefPtr<GameCenter::StockGroup> record = center->watchlistGroups.FindByName(groupId);
    if (!record)
        return;
    std::vector<std::string> codes;
    {
        RefMutexLock lock(center->watchlistGroups.mutex());
        codes = record->symbols;
    }
    for (const auto& group : m_groups)
        if (group->id == groupId && group->id == m_selectedGroupId)
            group->codes = codes;
}

void ViewPageframeUI::AskDeleteCurrentStock()
{
    if (ClassName() != "ViewPageframeUI" || !m_currentStock)
        return;
    ShowMessageBox(GetText(kDeleteQuestionText, m_currentCode, m_currentStock->name), kDeleteStockTitle,
                   MessageBoxRequest::OkCancel, nullptr, true);
}

void ViewPageframeUI::OnMessageBoxResult(const MessageBoxRequest& request, int32_t result)
{
    if (request.title == kDeleteStockTitle && result == ResultOk)
        UploadGroups();
}

WatchlistTexts ViewPageframeUI::WriteGroupUpload() const
{
    // The page's own groups in their order; the selected one drops the stock
    // being deleted.
    std::vector<WatchlistGroupText> groups;
    for (const auto& group : m_groups) {
        if (group->skipOnUpload)
            continue;
        WatchlistGroupText written;
        written.name = group->name;
        written.id = group->id;
        const bool dropCurrent = group->id == m_selectedGroupId;
        for (const std::string& code : group->codes)
            if (!(dropCurrent && code == m_currentCodeCopy))
                written.codes.push_back(code);
        groups.push_back(std::move(written));
    }
    return WriteWatchlistTexts(groups);
}

void ViewPageframeUI::UploadGroups()
{
    if (!m_upload.Send(CurrentCenter(), WriteGroupUpload(), ClassName()))
        ShowErrorCode(WatchlistUpload::kNotSent);
}

bool ViewPageframeUI::OnGroupsUploaded(int32_t result)
{
    // Another screen's upload is that screen's to answer.
    const bool ours = m_upload.Pending();
    if (!m_upload.FinishShown(result, *this))
        return ours;
    if (UIManager* manager = Manager())
        manager->PostMessage(MainFrameUI::MsgGroupsUploaded, 0, 0);
    ShowMessageBox(GetText(kGroupsSavedText), kFinishTitle, MessageBoxRequest::Ok, nullptr, true);
    return true;
}
