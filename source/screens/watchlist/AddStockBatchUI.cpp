#include "screens/watchlist/AddStockBatchUI.h"

#include "datacenter/records/StockGroup.h"
#include "engine/tables/StockPreset.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/FormatText.h"
#include "globalfunc/TextHelpers.h"
#include "graphics/controls/KeyCodes.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCEdit.h"
#include "graphics/controls/VCLabel.h"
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

constexpr const char* kBatchErrorTitle = "err";

const StockPreset* BatchStock(const std::string& code)
{
    return dynamic_cast<const StockPreset*>(StockPreset::Table().FindByKey(code));
}

bool BatchHolds(const std::vector<std::string>& codes, const std::string& code)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

} // namespace

bool ReorderRowShown(const BatchGroupRow&) { return true; }
bool ReorderRowShown(const BatchStockRow& row) { return !row.deleted; }

AddStockBatchUI::AddStockBatchUI() : CustomUI("AddStockBatchUI") { }

AddStockBatchUI::~AddStockBatchUI()
{
    m_groups.clear();
    m_stocks.clear();
}

void AddStockBatchUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    m_background = BindControl(*this, "BgPanel");
    m_groupPanel = BindControl(*this, "GroupListPanel");
    m_groupBase = BindControl(*this, "GroupBasePanel");
    m_groupMove = BindControl(*this, "GroupMovePanel");
    m_groupFull = BindControl(*this, "GroupFullPanel");
    m_detail = dynamic_cast<VCButton*>(BindControl(*this, "DetailButton"));
    m_groupLine = BindControl(*this, "GroupLinePanel");
    m_groupName = dynamic_cast<VCLabel*>(BindControl(*this, "GroupNameLabel"));
    m_stockPanel = BindControl(*this, "StockListPanel");
    m_stockBase = BindControl(*this, "StockBasePanel");
    m_stockName = dynamic_cast<VCLabel*>(BindControl(*this, "StockNameLabel"));
    m_stockMove = BindControl(*this, "StockMovePanel");
    m_stockDel = BindControl(*this, "StockDelPanel");
    m_stockLine = BindControl(*this, "StockLinePanel");
    m_total = dynamic_cast<VCLabel*>(BindControl(*this, "TotalLabel"));
    m_nameEdit = dynamic_cast<VCEdit*>(BindControl(*this, "NameEdit"));
    m_bar = dynamic_cast<VCScrollBar*>(BindControl(*this, "ScrollBar"));
    m_stockBar = dynamic_cast<VCScrollBar*>(BindControl(*this, "ScrollBar1"));
    VisualComponent* add = BindControl(*this, "AddButton");
    VisualComponent* ok = BindControl(*this, "OkButton");
    VisualComponent* cancel = BindControl(*this, "CancelButton");
    BindControl(*this, "BasePanel");

    for (VisualComponent* hidden :
         { BindControl(*this, "GroupBoardPanel"), m_groupBase, BindControl(*this, "GroupDelPanel"), m_groupMove,
           m_groupFull, static_cast<VisualComponent*>(m_detail), m_groupLine,
           static_cast<VisualComponent*>(m_groupName), m_stockBase, static_cast<VisualComponent*>(m_stockName),
           m_stockMove, m_stockDel, m_stockLine, BindControl(*this, "DownLabel0"), BindControl(*this, "DownLabel1") })
        if (hidden)
            hidden->Hide();

    if (m_groupPanel) {
        m_groupPanel->MouseDownHandler = [this](VisualComponent*, int32_t, int32_t x, int32_t y) { OnGroupPress(x, y); };
        m_groupPanel->MouseMoveHandler = [this](VisualComponent*, int32_t x, int32_t y) { OnGroupMove(x, y); };
        m_groupPanel->MouseUpHandler = [this](VisualComponent*, int32_t, int32_t x, int32_t y) {
            OnGroupRelease(x, y);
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
    m_groupList.rows = &m_groups;
    m_groupList.drag = &m_drag;
    m_groupList.drawRow = [this](BatchGroupRow& row, int32_t dx, int32_t dy) { DrawGroupRow(row, dx, dy); };
    m_groupList.tapRow = [this](BatchGroupRow& row, int32_t x, int32_t y) { TapGroup(row, x, y); };
    m_groupList.dropped = [this]() { LayoutRows(); };

    m_stockList.panel = m_stockPanel;
    m_stockList.bar = m_stockBar;
    m_stockList.scroll = m_stockScroll.get();
    m_stockList.handle = m_stockMove;
    m_stockList.rows = &m_stocks;
    m_stockList.drag = &m_drag;
    m_stockList.drawRow = [this](BatchStockRow& row, int32_t dx, int32_t dy) { DrawStockRow(row, dx, dy); };
    m_stockList.tapRow = [this](BatchStockRow& row, int32_t x, int32_t y) {
        if (m_stockList.InTemplate(m_stockDel, row, x, y)) {
            row.deleted = true;
            row.hover = false;
            LayoutRows();
        }
    };
    m_stockList.dropped = [this]() { LayoutRows(); };

    m_children = std::make_unique<ChildScreen>(this);
    AdoptMessageBox(CMessageBoxUI::Make());
}

void AddStockBatchUI::OnRelease()
{
    m_groupList.EndDrag();
    m_stockList.EndDrag();
    m_renameTarget = nullptr;
    m_groups.clear();
}

void AddStockBatchUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    if (m_stockScroll)
        m_stockScroll->Update(seconds);
    m_groupList.AutoScroll();
    m_stockList.AutoScroll();
}

void AddStockBatchUI::OnShow(bool visible)
{
    if (!visible)
        return;
    if (m_nameEdit)
        m_nameEdit->SetText(std::string());
    BuildGroupRows();
    m_groupList.EndDrag();
    m_stockList.EndDrag();
}

void AddStockBatchUI::OnResize(int32_t width, int32_t height)
{
    CustomUI::OnResize(width, height);
    LayoutRows();
}

void AddStockBatchUI::SetStocks(const std::vector<std::string>& codes)
{
    m_stockList.EndDrag();
    m_stocks.clear();
    for (const std::string& code : codes) {
        const StockPreset* stock = BatchStock(code);
        if (!stock)
            continue;
        auto row = std::make_unique<BatchStockRow>();
        row->code = code;
        row->name = stock->Name;
        m_stocks.push_back(std::move(row));
    }
}

std::string AddStockBatchUI::RowCaption(const std::string& name, size_t count) const
{
    return name + "(" + GetText(kCountText, int32_t(count)) + "/" + GetText(kCountText, int32_t(kGroupLimit)) + ")";
}

int32_t AddStockBatchUI::MeasureName(const std::string& caption)
{
    if (!m_groupName)
        return 0;
    // The caption's own width, at most the label's.
    m_groupName->Caption = caption;
    m_groupName->Update();
    m_groupName->Canvas.Font = m_groupName->Font;
    int32_t width = 0, height = 0;
    m_groupName->Canvas.MeasureText(caption, width, height);
    return std::min(width, m_groupName->Width);
}

void AddStockBatchUI::BuildGroupRows()
{
    m_groupList.EndDrag();
    m_renameTarget = nullptr;
    m_groups.clear();
    // The count and the records come from the same list.
    const size_t count = m_center ? m_center->watchlistGroups.Count() : 0;
    for (size_t i = 0; i < count; ++i) {
        RefPtr<GameCenter::StockGroup> record = m_center->watchlistGroups.At(i);
        if (!record)
            continue;
        auto row = std::make_unique<BatchGroupRow>();
        {
            RefMutexLock lock(m_center->watchlistGroups.mutex());
            row->name = record->name;
            row->id = record->id;
            row->sort = record->sort;
            row->allCodes = record->symbols;
        }
        RemoveChar(row->name, '\n');
        row->nameWidth = MeasureName(RowCaption(row->name, row->allCodes.size()));
        for (const std::string& code : row->allCodes)
            if (BatchStock(code))
                row->codes.push_back(code);
        row->group = std::move(record);
        m_groups.push_back(std::move(row));
    }
    std::stable_sort(m_groups.begin(), m_groups.end(),
                     [](const std::unique_ptr<BatchGroupRow>& a, const std::unique_ptr<BatchGroupRow>& b) {
                         return a->sort < b->sort;
                     });
    LayoutRows();
}

void AddStockBatchUI::LayoutRows()
{
    const int32_t h = m_groupLine && m_groupPanel ? m_groupLine->Top - m_groupPanel->Top : 0;
    int32_t n = 0;
    for (auto& stock : m_stocks) {
        if (stock->deleted)
            continue;
        stock->y = n * h;
        stock->height = h;
        ++n;
    }
    if (m_stockBar) {
        m_stockBar->Position = 0;
        m_stockBar->Min = 0;
        m_stockBar->Max = std::max(0, n * h - (m_stockPanel ? m_stockPanel->Height : 0));
        m_stockBar->Update();
        if (m_stockScroll && !m_stockScroll->Dragging) {
            m_stockScroll->SetTarget(nullptr);
            m_stockScroll->SetTarget(m_stockBar);
        }
    }
    if (m_total) {
        // The layout's format, checked against the one integer it gets.
        std::string caption = FormatTextArgs(m_total->Hint, n);
        caption.resize(size_t(VCEdit::PrefixBytes(caption, int32_t(kTotalCaptionLimit))));
        m_total->Caption = caption;
    }
    int32_t k = 0;
    for (auto& row : m_groups) {
        ++k;
        row->sort = k;
        row->y = (k - 1) * h;
        row->height = h;
        row->full = row->allCodes.size() + size_t(n) > kGroupLimit;
        if (row->full)
            row->ticked = false;
    }
    if (m_bar) {
        m_bar->Min = 0;
        m_bar->Max = std::max(0, k * h - (m_groupPanel ? m_groupPanel->Height : 0));
        m_bar->Position = std::max(0, std::min(m_bar->Position, m_bar->Max));
        m_bar->AutoDragSize = false;
        m_bar->Update();
        UI_ScrollCtrl* scroll = GetScrollCtrl();
        if (!scroll->Dragging)
            scroll->SetTarget(m_bar);
    }
    MarkRedraw();
}

void AddStockBatchUI::TapGroup(BatchGroupRow& row, int32_t x, int32_t y)
{
    if (m_groupName && m_groupBase && m_groupPanel) {
        const int32_t left = m_groupName->Left - m_groupPanel->Left;
        const int32_t top = m_groupBase->Top + row.y - m_groupPanel->Top - m_groupList.Position();
        if (x > left && x < left + row.nameWidth && y > top && y < top + row.height) {
            m_renameTarget = &row;
            if (!m_rename && m_children)
                m_rename = m_children->GetEditGroupUI();
            if (m_rename) {
                m_rename->SetTitle(GetText(kRenameTitleText));
                m_rename->SetInitialName(row.name);
                m_rename->ShowModal(true);
            }
            return;
        }
    }
    if (row.full)
        return;
    row.ticked = !row.ticked;
    MarkRedraw();
}

void AddStockBatchUI::OnChildClosed(UI* child, int32_t result)
{
    CustomUI::OnChildClosed(child, result);
    if (child && child == m_rename) {
        if (result == ResultOk && m_renameTarget) {
            m_renameTarget->name = m_rename->GetName();
            m_renameTarget->nameWidth = MeasureName(m_renameTarget->name);
        }
        m_renameTarget = nullptr;
        MarkRedraw();
    }
}

void AddStockBatchUI::OnAddGroup()
{
    if (m_groups.size() >= kMaxGroups) {
        ShowMessageBox(GetText(kTooManyGroupsText, int32_t(kMaxGroups)), kBatchErrorTitle, MessageBoxRequest::Ok,
                       nullptr, true);
        return;
    }
    const std::string name = m_nameEdit ? m_nameEdit->GetText() : std::string();
    if (name.empty())
        return;
    if (AddGroupUI::CountRefusedCharacters(name) > 0) {
        ShowMessageBox(GetText(kRefusedNameText), kBatchErrorTitle, MessageBoxRequest::Ok, nullptr, true);
        return;
    }
    std::vector<std::string> taken;
    for (const auto& row : m_groups)
        taken.push_back(row->id);
    auto row = std::make_unique<BatchGroupRow>();
    row->name = name;
    row->id = UnusedGroupId(taken);
    row->nameWidth = MeasureName(name);
    row->ticked = true;
    m_groups.push_back(std::move(row));
    LayoutRows();
    m_nameEdit->SetText(std::string());
}

bool AddStockBatchUI::HasChanges() const
{
    for (const auto& row : m_groups) {
        if (!row->group || row->ticked)
            return true;
        std::string name;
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
        if (row->name != name || row->sort != sort)
            return true;
    }
    return false;
}

std::vector<WatchlistGroupText> AddStockBatchUI::GroupsToWrite() const
{
    std::vector<WatchlistGroupText> groups;
    for (const auto& row : m_groups) {
        WatchlistGroupText group;
        group.name = row->name;
        group.id = row->id;
        // Every code the group holds stays, also those the stock table
        // lacks; the batch follows when the group is ticked.
        group.codes = row->allCodes;
        if (row->ticked)
            for (const auto& stock : m_stocks)
                if (!stock->deleted && !BatchHolds(group.codes, stock->code))
                    group.codes.push_back(stock->code);
        groups.push_back(std::move(group));
    }
    return groups;
}

void AddStockBatchUI::OnOk()
{
    if (!HasChanges()) {
        Close(ResultCancel);
        return;
    }
    WriteAndUpload();
}

void AddStockBatchUI::WriteAndUpload()
{
    if (!m_upload.Send(m_uploadCenter, WriteWatchlistTexts(GroupsToWrite()), ClassName()))
        ShowErrorCode(WatchlistUpload::kNotSent);
}

void AddStockBatchUI::OnUploaded(int32_t result)
{
    if (!m_upload.Finish(result))
        return;
    if (result != 0) {
        // Every tick and edit stays; Ok may be pressed again.
        ShowErrorCode(result);
        return;
    }
    if (UIManager* manager = Manager())
        manager->PostMessage(kWatchlistGroupsChanged, 0, 0);
    Close(ResultOk);
}

void AddStockBatchUI::Close(int32_t result)
{
    m_groupList.EndDrag();
    m_stockList.EndDrag();
    SetDialogResult(result);
    SetVisible(false);
}

void AddStockBatchUI::OnMessage(UIMessage& message, bool& handled)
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
        Close(ResultCancel);
        handled = true;
    } else if (message.id == UIMessageId::KeyDown) {
        const int32_t key = int32_t(message.p1);
        if (key == VKey::Return) {
            // A typed name is added, not lost to a confirm.
            if (m_nameEdit && !m_nameEdit->GetText().empty())
                OnAddGroup();
            else
                OnOk();
            handled = true;
        } else if (key == VKey::Up || key == VKey::Down) {
            handled = true;
        }
    } else if (message.id == GameCenter::kUploadGroupsMessage) {
        if (m_upload.Pending()) {
            OnUploaded(int32_t(message.p1));
            handled = true;
        }
    }
    if (!handled)
        CustomUI::OnMessage(message, handled);
}

void AddStockBatchUI::DrawGroupRow(BatchGroupRow& row, int32_t dx, int32_t dy)
{
    DrawReorderTemplate(m_groupBase, m_groupPanel, dx, dy);
    if (m_detail)
        m_detail->Down = row.ticked;
    DrawReorderTemplate(m_detail, m_groupPanel, dx, dy);
    if (row.full)
        DrawReorderTemplate(m_groupFull, m_groupPanel, 0, dy);
    if (m_groupName)
        m_groupName->Caption = RowCaption(row.name, row.allCodes.size());
    DrawReorderTemplate(m_groupName, m_groupPanel, dx, dy);
    if (row.hover)
        DrawReorderTemplate(m_groupMove, m_groupPanel, dx, dy);
    DrawReorderTemplate(m_groupLine, m_groupPanel, dx, dy);
}

void AddStockBatchUI::DrawStockRow(BatchStockRow& row, int32_t dx, int32_t dy)
{
    DrawReorderTemplate(m_stockBase, m_stockPanel, dx, dy);
    DrawReorderTemplate(m_stockDel, m_stockPanel, dx, dy);
    if (m_stockName)
        m_stockName->Caption = row.name;
    DrawReorderTemplate(m_stockName, m_stockPanel, dx, dy);
    if (row.hover)
        DrawReorderTemplate(m_stockMove, m_stockPanel, dx, dy);
    DrawReorderTemplate(m_stockLine, m_stockPanel, dx, dy);
}
