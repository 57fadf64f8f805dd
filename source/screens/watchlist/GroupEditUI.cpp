#include "screens/watchlist/GroupEditUI.h"

#include "datacenter/records/StockGroup.h"
#include "engine/tables/StockPreset.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/TextEncoding.h"
#include "globalfunc/TaiwanTime.h"
#include "globalfunc/TextHelpers.h"
#include "graphics/controls/KeyCodes.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCEdit.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/display/Redraw.h"
#include "screens/watchlist/AddGroupUI.h"
#include "screens/watchlist/ChildScreen.h"
#include "ui/CMessageBoxUI.h"
#include "ui/ControlBinding.h"
#include "ui/LayoutScaling.h"
#include "ui/UIManager.h"
#include "ui/UIMessage.h"

#include <algorithm>

namespace {

constexpr const char* kGroupEditErrorTitle = "err";
constexpr const char* kGroupEditDiscardTitle = "discard";

const StockPreset* GroupEditStock(const std::string& code)
{
    return dynamic_cast<const StockPreset*>(StockPreset::Table().FindByKey(code));
}

bool GroupEditListed(const StockPreset* stock)
{
    return stock && stock->IsListed >= 1 && stock->IsListed <= 3;
}

bool GroupEditOffered(const BasePreset* record, const PresetFilterValue&)
{
    return GroupEditListed(dynamic_cast<const StockPreset*>(record));
}

std::string GroupEditJoined(const std::vector<std::string>& codes)
{
    std::string joined;
    for (const std::string& code : codes)
        joined += code;
    return joined;
}

} // namespace

bool ReorderRowShown(const GroupEditRow& row) { return !row.deleted; }
bool ReorderRowShown(const GroupEditStockRow& row) { return !row.deleted; }

GroupEditUI::GroupEditUI() : CustomUI("GroupEditUI") { }

GroupEditUI::~GroupEditUI()
{
    m_rows.clear();
}

void GroupEditUI::OnCreate(UICreateContext& context)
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
    m_stockEdit = dynamic_cast<VCEdit*>(BindControl(*this, "StockEdit"));
    m_search = dynamic_cast<VCListBox*>(BindControl(*this, "SearchListBox"));
    m_bar = dynamic_cast<VCScrollBar*>(BindControl(*this, "ScrollBar"));
    m_stockBar = dynamic_cast<VCScrollBar*>(BindControl(*this, "ScrollBar1"));
    VisualComponent* add = BindControl(*this, "AddButton");
    VisualComponent* addStock = BindControl(*this, "NewButton");
    VisualComponent* ok = BindControl(*this, "OkButton");
    VisualComponent* cancel = BindControl(*this, "CancelButton");
    BindControl(*this, "BasePanel");

    for (VisualComponent* hidden : { m_groupBoard, m_groupBase, m_groupDel, m_groupMove,
                                     static_cast<VisualComponent*>(m_detail), m_groupLine,
                                     static_cast<VisualComponent*>(m_groupName), m_stockBase,
                                     static_cast<VisualComponent*>(m_stockName), m_stockDel, m_stockMove,
                                     m_stockLine, BindControl(*this, "DownLabel0"), BindControl(*this, "DownLabel1") })
        if (hidden)
            hidden->Hide();
    if (m_search)
        m_search->Hide();

    if (m_groupPanel) {
        m_groupPanel->MouseDownHandler = [this](VisualComponent*, int32_t, int32_t x, int32_t y) { OnGroupPress(x, y); };
        m_groupPanel->MouseMoveHandler = [this](VisualComponent*, int32_t x, int32_t y) { OnGroupMove(x, y); };
        m_groupPanel->MouseUpHandler = [this](VisualComponent*, int32_t, int32_t x, int32_t y) {
            OnGroupRelease(x, y);
        };
        m_groupPanel->DoubleClickHandler = [this](VisualComponent*, int32_t, int32_t x, int32_t y) {
            OnGroupDoubleClick(x, y);
        };
        m_groupPanel->PaintHandler = [this](VisualComponent*) { OnGroupPaint(); };
        AddScrollRegion(m_groupPanel, m_bar);
    }
    if (m_stockPanel) {
        m_stockPanel->MouseDownHandler = [this](VisualComponent*, int32_t, int32_t x, int32_t y) { OnStockPress(x, y); };
        m_stockPanel->MouseMoveHandler = [this](VisualComponent*, int32_t x, int32_t y) { OnStockMove(x, y); };
        m_stockPanel->MouseUpHandler = [this](VisualComponent*, int32_t, int32_t x, int32_t y) {
            OnStockRelease(x, y);
        };
        m_stockPanel->PaintHandler = [this](VisualComponent*) { OnStockPaint(); };
        AddScrollRegion(m_stockPanel, m_stockBar);
    }
    if (m_nameEdit)
        m_nameEdit->KeyDownHandler = [this](VisualComponent* c, int32_t key) { OnEditKey(c, key); };
    if (m_stockEdit) {
        m_stockEdit->KeyDownHandler = [this](VisualComponent* c, int32_t key) { OnEditKey(c, key); };
        m_stockEdit->MouseDownHandler = [this](VisualComponent*, int32_t, int32_t, int32_t) { OnStockEditPress(); };
        m_stockEdit->ChangeHandler = [this](VisualComponent*, const VCHandlerArgs&) { OnStockEditChanged(); };
    }
    if (m_search)
        m_search->MouseUpHandler = [this](VisualComponent*, int32_t, int32_t, int32_t) { OnSearchPick(); };
    if (add)
        add->ClickHandler = [this](VisualComponent*) { OnAddGroup(); };
    if (addStock)
        addStock->ClickHandler = [this](VisualComponent*) { OnAddStock(); };
    if (ok)
        ok->ClickHandler = [this](VisualComponent*) { OnOk(); };
    if (cancel)
        cancel->ClickHandler = [this](VisualComponent*) { Close(ResultCancel); };

    const int32_t page = m_groupName ? m_groupName->Height : 1;
    for (VCScrollBar* bar : { m_bar, m_stockBar })
        if (bar) {
            bar->PageSize = page;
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
    m_groupList.drawRow = [this](GroupEditRow& row, int32_t dx, int32_t dy) { DrawGroupRow(row, dx, dy); };
    m_groupList.tapRow = [this](GroupEditRow& row, int32_t x, int32_t y) {
        if (m_groupList.InTemplate(m_groupDel, row, x, y))
            DeleteGroup(&row);
        else
            OpenGroup(&row);
    };
    m_groupList.dropped = [this]() { LayoutRows(); };

    m_stockList.panel = m_stockPanel;
    m_stockList.bar = m_stockBar;
    m_stockList.scroll = m_stockScroll.get();
    m_stockList.handle = m_stockMove;
    m_stockList.drag = &m_drag;
    m_stockList.drawRow = [this](GroupEditStockRow& row, int32_t dx, int32_t dy) { DrawStockRow(row, dx, dy); };
    m_stockList.tapRow = [this](GroupEditStockRow& row, int32_t x, int32_t y) {
        if (m_stockList.InTemplate(m_stockDel, row, x, y))
            DeleteStock(&row);
    };
    m_stockList.dropped = [this]() { LayoutRows(); };

    m_children = std::make_unique<ChildScreen>(this);
    AdoptMessageBox(CMessageBoxUI::Make());
}

void GroupEditUI::OnRelease()
{
    m_groupList.EndDrag();
    m_stockList.EndDrag();
    m_stockList.rows = nullptr;
    m_open = nullptr;
    m_renameTarget = nullptr;
    m_rows.clear();
}

void GroupEditUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    if (m_stockScroll)
        m_stockScroll->Update(seconds);
    m_groupList.AutoScroll();
    m_stockList.AutoScroll();
}

void GroupEditUI::OnShow(bool visible)
{
    if (!visible)
        return;
    m_groupList.EndDrag();
    m_stockList.EndDrag();
    if (m_nameEdit)
        m_nameEdit->SetText(std::string());
    BuildGroupRows();
    m_open = nullptr;
    m_stockList.rows = nullptr;
    for (const auto& row : m_rows) {
        row->open = !m_openGroupId.empty() && row->id == m_openGroupId;
        if (row->open)
            m_open = row.get();
    }
    if (m_open) {
        m_stockList.rows = &m_open->stocks;
        ResetStockRange();
    } else if (m_stockBar) {
        if (m_stockScroll)
            m_stockScroll->SetTarget(nullptr);
        m_stockBar->Position = m_stockBar->Min = m_stockBar->Max = 0;
    }
    if (m_search)
        m_search->Hide();
    MarkRedraw();
}

void GroupEditUI::OnResize(int32_t width, int32_t height)
{
    CustomUI::OnResize(width, height);
    LayoutRows();
    if (m_open)
        ResetStockRange();
}

void GroupEditUI::BuildGroupRows()
{
    m_groupList.EndDrag();
    m_stockList.EndDrag();
    m_stockList.rows = nullptr;
    m_open = nullptr;
    m_renameTarget = nullptr;
    m_rows.clear();
    const size_t count = m_center ? m_center->watchlistGroups.Count() : 0;
    for (size_t i = 0; i < count; ++i) {
        RefPtr<GameCenter::StockGroup> record = m_center->watchlistGroups.At(i);
        if (!record)
            continue;
        auto row = std::make_unique<GroupEditRow>();
        std::vector<std::string> codes;
        {
            RefMutexLock lock(m_center->watchlistGroups.mutex());
            row->name = record->name;
            row->id = record->id;
            row->sort = record->sort;
            codes = record->symbols;
        }
        RemoveChar(row->name, '\n');
        for (const std::string& code : codes) {
            const StockPreset* stock = GroupEditStock(code);
            if (!stock) {
                row->hidden.push_back({ code, row->shownCodes });
                continue;
            }
            auto stockRow = std::make_unique<GroupEditStockRow>();
            stockRow->code = code;
            stockRow->caption = code + " " + stock->Name;
            row->stocks.push_back(std::move(stockRow));
            row->shownCodes.push_back(code);
        }
        row->group = std::move(record);
        m_rows.push_back(std::move(row));
    }
    std::stable_sort(m_rows.begin(), m_rows.end(),
                     [](const std::unique_ptr<GroupEditRow>& a, const std::unique_ptr<GroupEditRow>& b) {
                         return a->sort < b->sort;
                     });
    LayoutRows();
}

void GroupEditUI::LayoutRows()
{
    const int32_t g = m_groupLine && m_groupPanel ? m_groupLine->Top - m_groupPanel->Top : 0;
    const int32_t s = m_stockBase ? m_stockBase->Height : 0;
    int32_t k = 0;
    for (auto& row : m_rows) {
        if (row->deleted) {
            row->sort = kDeletedSort;
            continue;
        }
        ++k;
        row->sort = k;
        row->y = (k - 1) * g;
        row->height = g;
        int32_t i = 0;
        for (auto& stock : row->stocks) {
            if (stock->deleted)
                continue;
            stock->y = i * s;
            stock->height = s;
            ++i;
        }
        row->stockListHeight = i * s;
    }
    std::stable_sort(m_rows.begin(), m_rows.end(),
                     [](const std::unique_ptr<GroupEditRow>& a, const std::unique_ptr<GroupEditRow>& b) {
                         return a->sort < b->sort;
                     });
    if (m_bar) {
        m_bar->Min = 0;
        m_bar->Max = std::max(0, k * g - (m_groupPanel ? m_groupPanel->Height : 0));
        m_bar->Position = std::max(0, std::min(m_bar->Position, m_bar->Max));
        m_bar->AutoDragSize = false;
        m_bar->Update();
        UI_ScrollCtrl* scroll = GetScrollCtrl();
        if (!scroll->Dragging)
            scroll->SetTarget(m_bar);
    }
    MarkRedraw();
}

void GroupEditUI::ResetStockRange()
{
    if (!m_stockBar || !m_open)
        return;
    m_stockBar->Position = 0;
    m_stockBar->Min = 0;
    m_stockBar->Max = std::max(0, m_open->stockListHeight - (m_stockPanel ? m_stockPanel->Height : 0));
    m_stockBar->Update();
    if (m_stockScroll) {
        m_stockScroll->SetTarget(nullptr);
        m_stockScroll->SetTarget(m_stockBar);
    }
}

void GroupEditUI::OpenGroup(GroupEditRow* row)
{
    if (!row)
        return;
    if (row->open) {
        row->open = false;
        m_open = nullptr;
        m_stockList.EndDrag();
        m_stockList.rows = nullptr;
        if (m_stockScroll)
            m_stockScroll->SetTarget(nullptr);
        if (m_stockBar) {
            m_stockBar->Max = m_stockBar->Min = m_stockBar->Position = 0;
            m_stockBar->Update();
        }
        MarkRedraw();
        return;
    }
    for (auto& other : m_rows)
        other->open = false;
    row->open = true;
    m_open = row;
    m_stockList.EndDrag();
    m_stockList.rows = &row->stocks;
    ResetStockRange();
    MarkRedraw();
}

void GroupEditUI::DeleteGroup(GroupEditRow* row)
{
    if (!row)
        return;
    // An open group stays open: its stocks stay shown until another opens,
    // and nothing of it is written.
    row->deleted = true;
    row->hover = false;
    LayoutRows();
}

void GroupEditUI::DeleteStock(GroupEditStockRow* row)
{
    if (!row)
        return;
    row->deleted = true;
    row->hover = false;
    LayoutRows();
    ResetStockRange();
}

void GroupEditUI::OnGroupDoubleClick(int32_t x, int32_t y)
{
    if (!m_groupPanel)
        return;
    GroupEditRow* row = FindGroupRowAt(m_groupPanel->Left + x, m_groupPanel->Top + y);
    if (!row)
        return;
    m_renameTarget = row;
    if (!m_rename && m_children)
        m_rename = m_children->GetEditGroupUI();
    if (!m_rename)
        return;
    m_rename->SetTitle(GetText(kRenameTitleText));
    m_rename->SetInitialName(row->name);
    m_rename->ShowModal(true);
}

void GroupEditUI::OnChildClosed(UI* child, int32_t result)
{
    CustomUI::OnChildClosed(child, result);
    if (child && child == m_rename) {
        if (result == ResultOk && m_renameTarget)
            m_renameTarget->name = m_rename->GetName();
        m_renameTarget = nullptr;
        MarkRedraw();
    }
}

std::string GroupEditUI::NewGroupId() const
{
    std::vector<std::string> taken;
    for (const auto& row : m_rows)
        taken.push_back(row->id);
    return UnusedGroupId(taken);
}

bool GroupEditUI::NameRefused(const std::string& name)
{
    if (AddGroupUI::CountRefusedCharacters(name) == 0)
        return false;
    ShowMessageBox(GetText(kRefusedNameText), kGroupEditErrorTitle, MessageBoxRequest::Ok, nullptr, true);
    return true;
}

void GroupEditUI::OnAddGroup()
{
    if (m_rows.size() >= kMaxGroups) {
        ShowMessageBox(GetText(kTooManyGroupsText, int32_t(kMaxGroups)), kGroupEditErrorTitle, MessageBoxRequest::Ok,
                       nullptr, true);
        return;
    }
    const std::string name = m_nameEdit ? m_nameEdit->GetText() : std::string();
    if (name.empty() || NameRefused(name))
        return;
    auto row = std::make_unique<GroupEditRow>();
    row->name = name;
    row->id = NewGroupId();
    m_rows.push_back(std::move(row));
    LayoutRows();
    if (m_bar) {
        m_bar->Position = m_bar->Max;
        m_bar->Update();
    }
    m_nameEdit->SetText(std::string());
}

void GroupEditUI::SetStockTextQuietly(const std::string& text)
{
    if (!m_stockEdit)
        return;
    m_quiet = true;
    m_stockEdit->SetText(text);
    m_stockEdit->SetCaretIndex(9999);
    m_quiet = false;
}

void GroupEditUI::OnStockEditChanged()
{
    if (!m_stockEdit || !m_search || m_quiet)
        return;
    std::string text = m_stockEdit->GetText();
    const int32_t caret = m_stockEdit->Caret;
    if (caret > 0 && caret < int32_t(text.size())) {
        text.resize(size_t(caret));
        SetStockTextQuietly(text);
    }
    if (text.empty()) {
        m_search->Hide();
        return;
    }
    std::vector<std::string> entries;
    const bool byCode = text[0] >= '0' && text[0] <= '9';
    PresetDB& table = StockPreset::Table();
    for (BasePreset* record = table.First(GroupEditOffered); record; record = table.Next()) {
        const auto* stock = static_cast<const StockPreset*>(record);
        const bool match = byCode ? stock->StockNo.compare(0, text.size(), text) == 0
                                  : stock->Name.find(text) != std::string::npos;
        if (match)
            entries.push_back(stock->StockNo + " " + stock->Name);
    }
    m_search->SetItems(entries);
    m_search->RowIndex = -1;
    m_search->ScrollY = 0;
    m_search->Show();
    m_search->BringToFront();
    MarkRedraw();
}

void GroupEditUI::OnSearchPick()
{
    if (!m_search || !m_stockEdit)
        return;
    const int32_t index = m_search->RowIndex;
    if (index < 0 || index >= int32_t(m_search->Items.size()))
        return;
    SetStockTextQuietly(m_search->Items[size_t(index)]);
    m_search->Hide();
}

void GroupEditUI::OnStockEditPress()
{
    if (m_stockEdit)
        m_stockEdit->SetText(std::string());
    if (m_search)
        m_search->Hide();
}

void GroupEditUI::OnEditKey(VisualComponent* edit, int32_t key)
{
    const bool inName = edit && edit == m_nameEdit;
    if (key == VKey::Tab) {
        VCEdit* next = inName ? m_stockEdit : m_nameEdit;
        if (next) {
            next->SetFocus();
            next->SetCaretIndex(9999);
        }
    } else if (key == VKey::Return) {
        if (inName)
            OnAddGroup();
        else
            OnAddStock();
    } else if ((key == VKey::Up || key == VKey::Down) && !inName && m_search && !m_search->Items.empty()) {
        const int32_t count = int32_t(m_search->Items.size());
        int32_t index = m_search->RowIndex;
        if (key == VKey::Up)
            index = index <= 0 || index >= count ? count - 1 : index - 1;
        else
            index = index < 0 || index >= count - 1 ? 0 : index + 1;
        m_search->RowIndex = index;
        const int32_t bottom = (index + 1) * m_search->ItemHeight;
        const int32_t top = index * m_search->ItemHeight;
        if (bottom - m_search->ScrollY > m_search->Height)
            m_search->ScrollY = bottom - m_search->Height;
        else if (top < m_search->ScrollY)
            m_search->ScrollY = top;
        SetStockTextQuietly(m_search->Items[size_t(index)]);
        MarkRedraw();
    }
}

void GroupEditUI::OnAddStock()
{
    if (!m_open)
        ShowMessageBox(GetText(kNoGroupOpenText), kGroupEditErrorTitle, MessageBoxRequest::Ok, nullptr, true);
    if (!m_search || !m_stockEdit || m_search->Items.empty())
        return;
    if (m_search->RowIndex < 0 || m_search->RowIndex >= int32_t(m_search->Items.size()))
        SetStockTextQuietly(m_search->Items.front());
    const std::string text = m_stockEdit->GetText();
    if (!m_open || text.empty())
        return;
    const std::string code = text.substr(0, text.find(' '));
    if (!GroupEditStock(code)) {
        ShowMessageBox(GetText(kNoSuchStockText), kGroupEditErrorTitle, MessageBoxRequest::Ok, nullptr, true);
        return;
    }
    for (const auto& stock : m_open->stocks)
        if (!stock->deleted && stock->code == code) {
            ShowMessageBox(GetText(kStockHeldText), kGroupEditErrorTitle, MessageBoxRequest::Ok, nullptr, true);
            return;
        }
    auto row = std::make_unique<GroupEditStockRow>();
    row->code = code;
    row->caption = text;
    m_open->stocks.insert(m_open->stocks.begin(), std::move(row));
    LayoutRows();
    m_stockList.rows = &m_open->stocks;
    ResetStockRange();
    m_stockEdit->SetText(std::string());
}

bool GroupEditUI::HasChanges() const
{
    for (const auto& row : m_rows) {
        if (!row->group) {
            if (!row->deleted)
                return true;
            continue;
        }
        if (row->deleted)
            return true;
        std::string name, joined;
        int32_t sort = 0;
        if (m_center) {
            RefMutexLock lock(m_center->watchlistGroups.mutex());
            name = row->group->name;
            sort = row->group->sort;
        } else {
            name = row->group->name;
            sort = row->group->sort;
        }
        RemoveChar(name, '\n');
        for (const auto& stock : row->stocks)
            if (!stock->deleted)
                joined += stock->code;
        // Codes the stock table lacks are kept as they were: no change.
        if (row->name != name || row->sort != sort || joined != GroupEditJoined(row->shownCodes))
            return true;
    }
    return false;
}

std::vector<WatchlistGroupText> GroupEditUI::GroupsToWrite() const
{
    std::vector<WatchlistGroupText> groups;
    for (const auto& row : m_rows) {
        if (row->deleted)
            continue;
        WatchlistGroupText group;
        group.name = row->name;
        group.id = row->id;
        std::vector<std::string> kept;
        for (const auto& stock : row->stocks)
            if (!stock->deleted)
                kept.push_back(stock->code);
        // Each hidden code follows the last of its former neighbours before
        // it that is still in the group (the start when none is).
        std::vector<std::string> anchors;
        for (const auto& hidden : row->hidden) {
            std::string anchor;
            for (auto it = hidden.before.rbegin(); it != hidden.before.rend(); ++it)
                if (std::find(kept.begin(), kept.end(), *it) != kept.end()) {
                    anchor = *it;
                    break;
                }
            anchors.push_back(anchor);
        }
        auto writeAfter = [&](const std::string& anchor) {
            for (size_t i = 0; i < row->hidden.size(); ++i)
                if (anchors[i] == anchor)
                    group.codes.push_back(row->hidden[i].code);
        };
        writeAfter(std::string());
        std::vector<std::string> done;
        for (const std::string& code : kept) {
            group.codes.push_back(code);
            // A code given twice takes its hidden followers once.
            if (std::find(done.begin(), done.end(), code) == done.end()) {
                writeAfter(code);
                done.push_back(code);
            }
        }
        groups.push_back(std::move(group));
    }
    return groups;
}

void GroupEditUI::OnOk()
{
    if (!HasChanges()) {
        Close(ResultCancel);
        return;
    }
    WriteAndUpload();
}

void GroupEditUI::WriteAndUpload()
{
    if (!m_uploadCenter) {
        ShowErrorCode(WatchlistUpload::kNotSent);
        return;
    }
    if (!m_upload.Send(m_uploadCenter, WriteWatchlistTexts(GroupsToWrite()), ClassName()))
        ShowErrorCode(WatchlistUpload::kNotSent);
}

void GroupEditUI::OnUploaded(int32_t result)
{
    if (!m_upload.Finish(result))
        return;
    if (result != 0) {
        // Every edit stays; Ok may be pressed again.
        ShowErrorCode(result);
        return;
    }
    if (UIManager* manager = Manager())
        manager->PostMessage(kWatchlistGroupsChanged, 0, 0);
    Close(ResultOk);
}

void GroupEditUI::Close(int32_t result)
{
    m_groupList.EndDrag();
    m_stockList.EndDrag();
    SetDialogResult(result);
    SetVisible(false);
}

void GroupEditUI::AskOrClose()
{
    if (!HasChanges()) {
        Close(ResultCancel);
        return;
    }
    ShowMessageBox(GetText(kDiscardEditsText), kGroupEditDiscardTitle, MessageBoxRequest::OkCancel, nullptr, true);
}

void GroupEditUI::OnMessageBoxResult(const MessageBoxRequest& request, int32_t result)
{
    if (request.title == kGroupEditDiscardTitle && result == ResultOk)
        Close(ResultCancel);
}

void GroupEditUI::OnMessage(UIMessage& message, bool& handled)
{
    if (!IsVisible()) {
        // An upload still out when the dialog was left: its reply still
        // settles the pool text and, on success, reloads the groups.
        if (message.id == GameCenter::kUploadGroupsMessage && m_upload.Pending()) {
            const int32_t result = int32_t(message.p1);
            m_upload.Finish(result);
            if (result == 0 && Manager())
                Manager()->PostMessage(kWatchlistGroupsChanged, 0, 0);
            handled = true;
        }
        return;
    }
    if (message.id == UIMessageId::Back) {
        // Escape never drops edits silently.
        AskOrClose();
        handled = true;
    } else if (message.id == UIMessageId::KeyDown) {
        const int32_t key = int32_t(message.p1);
        if (key == VKey::Return) {
            const bool inEdit = (m_nameEdit && m_nameEdit->Focused) || (m_stockEdit && m_stockEdit->Focused);
            if (!inEdit)
                AskOrClose();
            handled = true;
        } else if (key == VKey::Up || key == VKey::Down) {
            handled = true;
        }
    } else if (message.id == GameCenter::kUploadGroupsMessage) {
        // Each writer answers its own upload only.
        if (m_upload.Pending()) {
            OnUploaded(int32_t(message.p1));
            handled = true;
        }
    }
    if (!handled)
        CustomUI::OnMessage(message, handled);
}

void GroupEditUI::DrawGroupRow(GroupEditRow& row, int32_t dx, int32_t dy)
{
    DrawReorderTemplate(m_groupBase, m_groupPanel, dx, dy);
    if (m_detail)
        m_detail->Down = row.open;
    DrawReorderTemplate(m_detail, m_groupPanel, dx, dy);
    DrawReorderTemplate(m_groupDel, m_groupPanel, dx, dy);
    if (m_groupName)
        m_groupName->Caption = row.name;
    DrawReorderTemplate(m_groupName, m_groupPanel, dx, dy);
    if (row.hover)
        DrawReorderTemplate(m_groupMove, m_groupPanel, dx, dy);
    DrawReorderTemplate(m_groupLine, m_groupPanel, dx, dy);
}

void GroupEditUI::DrawStockRow(GroupEditStockRow& row, int32_t dx, int32_t dy)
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
