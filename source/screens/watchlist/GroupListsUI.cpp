#include "screens/watchlist/GroupListsUI.h"

#include "datacenter/records/StockGroup.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/TextHelpers.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCEdit.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/display/Redraw.h"
#include "screens/watchlist/AddGroupUI.h"
#include "screens/watchlist/ChildScreen.h"
#include "screens/watchlist/StockPicking.h"
#include "ui/CMessageBoxUI.h"
#include "ui/ControlBinding.h"
#include "ui/UIManager.h"
#include "ui/UIMessage.h"

// The two dialogs' group rows, for the instantiations at the end.
#include "screens/watchlist/AddStockBatchUI.h"
#include "screens/watchlist/GroupEditUI.h"

#include <algorithm>

namespace {

constexpr const char* kGroupListsErrorTitle = "err";

} // namespace

bool ReorderRowShown(const GroupListStockRow& row) { return !row.deleted; }

template<typename GroupRow>
GroupListsUI<GroupRow>::GroupListsUI(const std::string& name) : PickerUI(name)
{
}

template<typename GroupRow>
GroupListsUI<GroupRow>::~GroupListsUI() = default;

template<typename GroupRow>
void GroupListsUI<GroupRow>::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    m_background = BindControl(*this, "BgPanel");
    m_groupPanel = BindControl(*this, "GroupListPanel");
    m_groupBoard = BindControl(*this, "GroupBoardPanel");
    m_groupBase = BindControl(*this, "GroupBasePanel");
    m_groupDel = BindControl(*this, "GroupDelPanel");
    m_groupMove = BindControl(*this, "GroupMovePanel");
    m_detail = dynamic_cast<VCButton*>(BindControl(*this, "DetailButton"));
    m_groupLine = BindControl(*this, "GroupLinePanel");
    m_groupName = dynamic_cast<VCLabel*>(BindControl(*this, "GroupNameLabel"));
    m_stockPanel = BindControl(*this, "StockListPanel");
    m_stockBase = BindControl(*this, "StockBasePanel");
    m_stockName = dynamic_cast<VCLabel*>(BindControl(*this, "StockNameLabel"));
    m_stockDel = BindControl(*this, "StockDelPanel");
    m_stockMove = BindControl(*this, "StockMovePanel");
    m_stockLine = BindControl(*this, "StockLinePanel");
    m_nameEdit = dynamic_cast<VCEdit*>(BindControl(*this, "NameEdit"));
    m_bar = dynamic_cast<VCScrollBar*>(BindControl(*this, "ScrollBar"));
    m_stockBar = dynamic_cast<VCScrollBar*>(BindControl(*this, "ScrollBar1"));
    VisualComponent* add = BindControl(*this, "AddButton");
    VisualComponent* ok = BindControl(*this, "OkButton");
    VisualComponent* cancel = BindControl(*this, "CancelButton");
    BindControl(*this, "BasePanel");

    // The row templates are only drawn by the lists' paint, once per row.
    for (VisualComponent* hidden : { m_groupBoard, m_groupBase, m_groupDel, m_groupMove,
                                     static_cast<VisualComponent*>(m_detail), m_groupLine,
                                     static_cast<VisualComponent*>(m_groupName), m_stockBase,
                                     static_cast<VisualComponent*>(m_stockName), m_stockDel, m_stockMove,
                                     m_stockLine, BindControl(*this, "DownLabel0"), BindControl(*this, "DownLabel1") })
        if (hidden)
            hidden->Hide();

    // Each list panel passes its pointer input and paint to its list.
    auto route = [this](VisualComponent* panel, VCScrollBar* bar, auto& list) {
        if (!panel)
            return;
        panel->MouseDownHandler = [&list](VisualComponent*, int32_t, int32_t x, int32_t y) { list.Press(x, y); };
        panel->MouseMoveHandler = [&list](VisualComponent*, int32_t x, int32_t y) { list.Move(x, y); };
        panel->MouseUpHandler = [&list](VisualComponent*, int32_t, int32_t x, int32_t y) { list.Release(x, y); };
        panel->PaintHandler = [&list](VisualComponent*) { list.Paint(); };
        AddScrollRegion(panel, bar);
    };
    route(m_groupPanel, m_bar, m_groupList);
    route(m_stockPanel, m_stockBar, m_stockList);
    if (add)
        add->ClickHandler = [this](VisualComponent*) { OnAddGroup(); };
    if (ok)
        ok->ClickHandler = [this](VisualComponent*) { OnOk(); };
    if (cancel)
        cancel->ClickHandler = [this](VisualComponent*) { Close(ResultCancel); };

    for (VCScrollBar* bar : { m_bar, m_stockBar })
        if (bar) {
            bar->Min = 0;
            bar->Max = 0;
            bar->Position = 0;
        }
    if (m_bar)
        GetScrollCtrl()->SetTarget(m_bar);
    m_stockScroll = MakeScrollCtrl();

    m_groupList.panel = m_groupPanel;
    m_groupList.bar = m_bar;
    m_groupList.scroll = GetScrollCtrl();
    m_groupList.handle = m_groupMove;
    m_groupList.rows = &m_rows;
    m_groupList.drag = &m_drag;
    m_groupList.drawRow = [this](GroupRow& row, int32_t dx, int32_t dy) { DrawGroupRow(row, dx, dy); };
    m_groupList.tapRow = [this](GroupRow& row, int32_t x, int32_t y) { TapGroup(row, x, y); };
    m_groupList.dropped = [this]() { LayoutRows(); };

    m_stockList.panel = m_stockPanel;
    m_stockList.bar = m_stockBar;
    m_stockList.scroll = m_stockScroll.get();
    m_stockList.handle = m_stockMove;
    m_stockList.drag = &m_drag;
    m_stockList.drawRow = [this](StockRow& row, int32_t dx, int32_t dy) { DrawStockRow(row, dx, dy); };
    m_stockList.tapRow = [this](StockRow& row, int32_t x, int32_t y) {
        if (m_stockList.InTemplate(m_stockDel, row, x, y))
            DeleteStock(&row);
    };
    m_stockList.dropped = [this]() { LayoutRows(); };

    m_children = std::make_unique<ChildScreen>(this);
    AdoptMessageBox(CMessageBoxUI::Make());
}

template<typename GroupRow>
void GroupListsUI<GroupRow>::OnRelease()
{
    DropRows();
}

template<typename GroupRow>
void GroupListsUI<GroupRow>::DropRows()
{
    EndDrags();
    ForgetRows();
    m_renameTarget = nullptr;
    m_rows.clear();
}

template<typename GroupRow>
void GroupListsUI<GroupRow>::BuildGroupRows()
{
    DropRows();
    for (GroupSnapshot& record : SnapshotGroups(m_center)) {
        auto row = std::make_unique<GroupRow>();
        row->name = std::move(record.name);
        row->id = std::move(record.id);
        row->sort = record.sort;
        FillGroupRow(*row, record.codes);
        row->group = std::move(record.record);
        m_rows.push_back(std::move(row));
    }
    std::stable_sort(m_rows.begin(), m_rows.end(),
                     [](const std::unique_ptr<GroupRow>& a, const std::unique_ptr<GroupRow>& b) {
                         return a->sort < b->sort;
                     });
    LayoutRows();
}

template<typename GroupRow>
void GroupListsUI<GroupRow>::Update(float seconds)
{
    CustomUI::Update(seconds);
    if (m_stockScroll)
        m_stockScroll->Update(seconds);
    m_groupList.AutoScroll();
    m_stockList.AutoScroll();
}

template<typename GroupRow>
void GroupListsUI<GroupRow>::OnResize(int32_t width, int32_t height)
{
    CustomUI::OnResize(width, height);
    LayoutRows();
}

template<typename GroupRow>
int32_t GroupListsUI<GroupRow>::GroupRowHeight() const
{
    return m_groupLine && m_groupPanel ? m_groupLine->Top - m_groupPanel->Top : 0;
}

template<typename GroupRow>
void GroupListsUI<GroupRow>::FitGroupBar(int32_t shown, int32_t height)
{
    if (!m_bar)
        return;
    m_bar->Min = 0;
    m_bar->Max = std::max(0, shown * height - (m_groupPanel ? m_groupPanel->Height : 0));
    m_bar->Position = std::max(0, std::min(m_bar->Position, m_bar->Max));
    m_bar->AutoDragSize = false;
    m_bar->Update();
    UI_ScrollCtrl* scroll = GetScrollCtrl();
    if (!scroll->Dragging)
        scroll->SetTarget(m_bar);
}

template<typename GroupRow>
void GroupListsUI<GroupRow>::ResetStockBar(int32_t total, bool evenWhileDragging)
{
    if (!m_stockBar)
        return;
    m_stockBar->Position = 0;
    m_stockBar->Min = 0;
    m_stockBar->Max = std::max(0, total - (m_stockPanel ? m_stockPanel->Height : 0));
    m_stockBar->Update();
    if (m_stockScroll && (evenWhileDragging || !m_stockScroll->Dragging)) {
        m_stockScroll->SetTarget(nullptr);
        m_stockScroll->SetTarget(m_stockBar);
    }
}

template<typename GroupRow>
void GroupListsUI<GroupRow>::DeleteStock(StockRow* row)
{
    if (!row)
        return;
    row->deleted = true;
    row->hover = false;
    LayoutRows();
}

template<typename GroupRow>
bool GroupListsUI<GroupRow>::RenamedOrMoved(const GroupRow& row) const
{
    if (!row.group)
        return true;
    std::string name;
    int32_t sort = 0;
    if (m_center) {
        RefMutexLock lock(m_center->watchlistGroups.mutex());
        name = row.group->name;
        sort = row.group->sort;
    } else {
        name = row.group->name;
        sort = row.group->sort;
    }
    RemoveChar(name, '\n');
    return row.name != name || row.sort != sort;
}

template<typename GroupRow>
void GroupListsUI<GroupRow>::AskRename(GroupRow& row)
{
    m_renameTarget = &row;
    if (!m_rename && m_children)
        m_rename = m_children->GetEditGroupUI();
    if (!m_rename)
        return;
    m_rename->SetTitle(GetText(kRenameTitleText));
    m_rename->SetInitialName(row.name);
    m_rename->ShowModal(true);
}

template<typename GroupRow>
void GroupListsUI<GroupRow>::OnChildClosed(UI* child, int32_t result)
{
    CustomUI::OnChildClosed(child, result);
    if (child && child == m_rename) {
        if (result == ResultOk && m_renameTarget) {
            m_renameTarget->name = m_rename->GetName();
            OnRenamed(*m_renameTarget);
        }
        m_renameTarget = nullptr;
        MarkRedraw();
    }
}

template<typename GroupRow>
GroupRow* GroupListsUI<GroupRow>::AddNamedGroup()
{
    if (m_rows.size() >= kMaxGroups) {
        ShowMessageBox(GetText(kTooManyGroupsText, int32_t(kMaxGroups)), kGroupListsErrorTitle, MessageBoxRequest::Ok,
                       nullptr, true);
        return nullptr;
    }
    const std::string name = m_nameEdit ? m_nameEdit->GetText() : std::string();
    if (name.empty())
        return nullptr;
    if (AddGroupUI::CountRefusedCharacters(name) > 0) {
        ShowMessageBox(GetText(kRefusedNameText), kGroupListsErrorTitle, MessageBoxRequest::Ok, nullptr, true);
        return nullptr;
    }
    std::vector<std::string> taken;
    for (const auto& row : m_rows)
        taken.push_back(row->id);
    auto row = std::make_unique<GroupRow>();
    row->name = name;
    row->id = UnusedGroupId(taken);
    GroupRow* added = row.get();
    m_rows.push_back(std::move(row));
    m_nameEdit->SetText(std::string());
    return added;
}

template<typename GroupRow>
void GroupListsUI<GroupRow>::OnOk()
{
    if (!HasChanges()) {
        Close(ResultCancel);
        return;
    }
    WriteAndUpload();
}

template<typename GroupRow>
void GroupListsUI<GroupRow>::WriteAndUpload()
{
    if (!m_upload.Send(m_uploadCenter, WriteWatchlistTexts(GroupsToWrite()), ClassName()))
        ShowErrorCode(WatchlistUpload::kNotSent);
}

template<typename GroupRow>
void GroupListsUI<GroupRow>::OnUploaded(int32_t result)
{
    // A failed upload keeps every edit; Ok may be pressed again.
    if (!m_upload.FinishShown(result, *this))
        return;
    if (UIManager* manager = Manager())
        manager->PostMessage(kWatchlistGroupsChanged, 0, 0);
    Close(ResultOk);
}

template<typename GroupRow>
void GroupListsUI<GroupRow>::EndDrags()
{
    m_groupList.EndDrag();
    m_stockList.EndDrag();
}

template<typename GroupRow>
void GroupListsUI<GroupRow>::Close(int32_t result)
{
    EndDrags();
    PickerUI::Close(result);
}

template<typename GroupRow>
bool GroupListsUI<GroupRow>::OnPickerMessage(UIMessage& message)
{
    // Each writer answers its own upload only.
    if (message.id != GameCenter::kUploadGroupsMessage || !m_upload.Pending())
        return false;
    OnUploaded(int32_t(message.p1));
    return true;
}

template<typename GroupRow>
bool GroupListsUI<GroupRow>::OnHiddenMessage(UIMessage& message)
{
    // An upload still out when the dialog was left: its reply still settles
    // the pool text and, on success, reloads the groups.
    if (message.id != GameCenter::kUploadGroupsMessage || !m_upload.Pending())
        return false;
    const int32_t result = int32_t(message.p1);
    m_upload.Finish(result);
    if (result == 0 && Manager())
        Manager()->PostMessage(kWatchlistGroupsChanged, 0, 0);
    return true;
}

template<typename GroupRow>
void GroupListsUI<GroupRow>::DrawGroupTemplates(const GroupRow& row, bool down, VisualComponent* mark, int32_t markDx,
                                                const std::string& caption, int32_t dx, int32_t dy)
{
    DrawReorderTemplate(m_groupBase, m_groupPanel, dx, dy);
    if (m_detail)
        m_detail->Down = down;
    DrawReorderTemplate(m_detail, m_groupPanel, dx, dy);
    DrawReorderTemplate(mark, m_groupPanel, markDx, dy);
    if (m_groupName)
        m_groupName->Caption = caption;
    DrawReorderTemplate(m_groupName, m_groupPanel, dx, dy);
    if (row.hover)
        DrawReorderTemplate(m_groupMove, m_groupPanel, dx, dy);
    DrawReorderTemplate(m_groupLine, m_groupPanel, dx, dy);
}

template<typename GroupRow>
void GroupListsUI<GroupRow>::DrawStockRow(StockRow& row, int32_t dx, int32_t dy)
{
    DrawReorderTemplate(m_stockBase, m_stockPanel, dx, dy);
    DrawReorderTemplate(m_stockDel, m_stockPanel, dx, dy);
    if (m_stockName)
        m_stockName->Caption = row.caption;
    DrawReorderTemplate(m_stockName, m_stockPanel, dx, dy);
    if (row.hover)
        DrawReorderTemplate(m_stockMove, m_stockPanel, dx, dy);
    DrawReorderTemplate(m_stockLine, m_stockPanel, dx, dy);
}

template class GroupListsUI<BatchGroupRow>;
template class GroupListsUI<GroupEditRow>;
