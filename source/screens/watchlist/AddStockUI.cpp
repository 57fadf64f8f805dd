/*
 * Shows the watch-list groups as tickable rows and turns the ticks into one upload. The rows are
 * built afresh on each show from a snapshot of the groups, so the data center and the stock must
 * be set first: the stock decides which rows start ticked. A press and its release go to the
 * scroll control as well as to the rows, and a release toggles a row unless the pointer travelled
 * far enough to count as a drag. Confirm compares each tick with the row's starting state and
 * sends the changes; the answer comes back through OnPickerMessage, which closes the dialog on
 * success.
 */
#include "screens/watchlist/AddStockUI.h"

#include "datacenter/records/StockGroup.h"
#include "engine/tables/StockPreset.h"
#include "engine/tables/StringPreset.h"
#include "graphics/controls/KeyCodes.h"
#include "graphics/controls/UI_ScrollCtrl.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/display/Redraw.h"
#include "screens/watchlist/ReorderList.h"
#include "screens/watchlist/StockPicking.h"
#include "ui/CMessageBoxUI.h"
#include "ui/ControlBinding.h"
#include "ui/LayoutScaling.h"
#include "ui/UIManager.h"
#include "ui/UIMessage.h"

#include <algorithm>

namespace {

constexpr const char* kAddStockNoStockTitle = "error_msg";
constexpr const char* kAddStockFullTitle = "err_msg";

} // namespace

AddStockUI::~AddStockUI() = default;

void AddStockUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    m_background = BindControl(*this, "BgPanel");
    m_list = BindControl(*this, "ItemListPanel");
    m_rowPanel = BindControl(*this, "GroupPanel");
    m_fullPanel = BindControl(*this, "FullPanel");
    m_line = BindControl(*this, "LinePanel");
    // The cast gives null for a control of another class just as for a null control, so one null
    // test covers both cases wherever the member is used.
    m_title = dynamic_cast<VCLabel*>(BindControl(*this, "TitleLabel"));
    m_rowLabel = dynamic_cast<VCLabel*>(BindControl(*this, "GroupLabel"));
    m_nameEdit = BindControl(*this, "NameEdit");
    m_check = dynamic_cast<VCCheckBox*>(BindControl(*this, "CheckBox"));
    m_ok = BindControl(*this, "OkButton");
    m_cancel = BindControl(*this, "CancelButton");
    m_bar = dynamic_cast<VCScrollBar*>(BindControl(*this, "ScrollBar"));

    // The row templates are only drawn by the list's paint, once per row.
    for (VisualComponent* row : { m_rowPanel, m_fullPanel, m_line, static_cast<VisualComponent*>(m_rowLabel),
                                  static_cast<VisualComponent*>(m_check), m_nameEdit })
        if (row)
            row->Hide();
    if (m_title)
        m_title->Hide();
    if (m_ok)
        m_ok->ClickHandler = [this](VisualComponent*) { Confirm(); };
    if (m_cancel)
        m_cancel->ClickHandler = [this](VisualComponent*) { Close(ResultCancel); };
    if (m_list) {
        m_list->PaintHandler = [this](VisualComponent*) { PaintRows(); };
        // The handlers get positions relative to the list. Adding the list's own corner gives
        // window pixels, which FindRowAt compares with m_list->Left and Top.
        m_list->MouseDownHandler = [this](VisualComponent* c, int32_t, int32_t x, int32_t y) {
            PressList(c->Left + x, c->Top + y);
        };
        m_list->MouseMoveHandler = [this](VisualComponent* c, int32_t x, int32_t y) {
            DragList(c->Left + x, c->Top + y);
        };
        m_list->MouseUpHandler = [this](VisualComponent* c, int32_t, int32_t x, int32_t y) {
            ReleaseList(c->Left + x, c->Top + y);
        };
        AddScrollRegion(m_list, m_bar);
    }
    if (m_bar)
        GetScrollCtrl()->SetTarget(m_bar);
    AdoptMessageBox(CMessageBoxUI::Make());
}

// Does not rebuild the rows: their held flags come from m_code at the next show. Until a known
// code is set the title stays hidden and Confirm answers with a message.
void AddStockUI::SetStock(const std::string& code)
{
    const StockPreset* stock = TableStock(code);
    if (!stock)
        return;
    m_code = code;
    if (m_title) {
        m_title->Caption = GetText(kTitleText, code, stock->Name);
        m_title->Show();
    }
}

void AddStockUI::OnShow(bool visible)
{
    if (visible)
        BuildRows();
}

bool AddStockUI::OnPickerMessage(UIMessage& message)
{
    // Each writer answers its own upload only.
    if (message.id != GameCenter::kUploadGroupsMessage || !m_upload.Pending())
        return false;
    OnUploaded(int32_t(message.p1));
    return true;
}

int32_t AddStockUI::ScrollPosition() const
{
    return m_bar ? m_bar->Position : 0;
}

void AddStockUI::BuildRows()
{
    m_rows.clear();
    // Clearing m_rows destroys the rows, so a press still remembered from before would dangle.
    m_pressed = nullptr;
    // Measured from the top of the list to the bottom of the row template, so a gap above the
    // template is part of each row. With the list at 100 and a template at 104 of height 30, a row
    // is 34 high.
    const int32_t height = m_rowPanel && m_list ? m_rowPanel->Top + m_rowPanel->Height - m_list->Top : 0;
    const int32_t width = m_rowPanel ? m_rowPanel->Width : 0;
    int32_t top = 0;
    for (GroupSnapshot& group : SnapshotGroups(m_center)) {
        auto row = std::make_unique<AddStockRow>();
        row->id = std::move(group.id);
        row->name = std::move(group.name);
        row->held = std::find(group.codes.begin(), group.codes.end(), m_code) != group.codes.end();
        // Asks whether one more code would pass the limit: 49 codes give 50 > 50, not full; 50
        // codes give 51 > 50, full. A group that already holds the stock is never full, so it can
        // still be unticked.
        row->full = !row->held && group.codes.size() + 1 > kGroupLimit;
        row->ticked = row->held;
        row->top = top;
        row->width = width;
        row->height = height;
        row->group = std::move(group.record);
        top += height;
        m_rows.push_back(std::move(row));
    }
    if (m_bar) {
        m_bar->Min = 0;
        // The range is the part of the rows that does not fit: 12 rows of 34 make 408, and a list
        // 300 high leaves 108. When all rows fit it is 0.
        m_bar->Max = std::max(0, top - (m_list ? m_list->Height : 0));
        // The bar keeps its position from the last show, which may lie beyond the new range when
        // there are fewer groups now.
        m_bar->Position = std::min(std::max(m_bar->Position, 0), m_bar->Max);
        if (m_list)
            m_bar->PageSize = m_list->Height;
        m_bar->Update();
    }
}

AddStockRow* AddStockUI::FindRowAt(int32_t x, int32_t y) const
{
    if (!m_list)
        return nullptr;
    for (const auto& row : m_rows) {
        if (row->full)
            continue;
        // Undoes the scrolling: a row with top 68 in a list at 100, scrolled by 34, is looked for
        // from 134 down.
        const int32_t top = m_list->Top + row->top - ScrollPosition();
        if (x > m_list->Left && x < m_list->Left + row->width && y > top && y < top + row->height)
            return row.get();
    }
    return nullptr;
}

void AddStockUI::PressList(int32_t x, int32_t y)
{
    GetScrollCtrl()->OnPress(x, y);
    m_pressed = FindRowAt(x, y);
}

void AddStockUI::DragList(int32_t x, int32_t y)
{
    UI_ScrollCtrl* scroll = GetScrollCtrl();
    if (scroll->Dragging)
        scroll->OnDrag(x, y);
}

void AddStockUI::ReleaseList(int32_t x, int32_t y)
{
    UI_ScrollCtrl* scroll = GetScrollCtrl();
    scroll->OnRelease(x, y);
    AddStockRow* pressed = m_pressed;
    m_pressed = nullptr;
    // The press is forgotten before this test, so a drag or a release outside the rows leaves
    // nothing behind for the next release. The row that toggles is the one pressed.
    if (!pressed || scroll->Travelled > DragThreshold() || !FindRowAt(x, y))
        return;
    size_t codes = 0;
    if (m_center && pressed->group) {
        // The record is the live group, not the snapshot, so its size is read under the mutex of
        // the groups. The lock ends with this block, before a message box can show.
        RefMutexLock lock(m_center->watchlistGroups.mutex());
        codes = pressed->group->symbols.size();
    }
    // The limit stops adding only: a held stock can always be taken out and
    // put back, and a group that grew to the limit since the rows were built
    // takes no more.
    if (!pressed->held && !pressed->ticked && codes >= kGroupLimit) {
        ShowMessageBox(GetText(kGroupFullText, int32_t(kGroupLimit)), kAddStockFullTitle, MessageBoxRequest::Ok,
                       nullptr, true);
        return;
    }
    pressed->ticked = !pressed->ticked;
    MarkRedraw();
}

void AddStockUI::Confirm()
{
    if (m_code.empty()) {
        ShowMessageBox(GetText(kNoStockText), kAddStockNoStockTitle, MessageBoxRequest::Ok, nullptr, true);
        return;
    }
    // Emptied first because a failed upload leaves both lists filled; pressing Ok again would
    // otherwise add the same ids twice.
    m_addTo.clear();
    m_removeFrom.clear();
    for (const auto& row : m_rows) {
        if (row->full)
            continue;
        // Only differences count. Held and unticked means remove, not held and ticked means add; a
        // row toggled twice is back where it started and goes in neither list.
        if (row->held && !row->ticked)
            m_removeFrom.push_back(row->id);
        else if (!row->held && row->ticked)
            m_addTo.push_back(row->id);
    }
    // With nothing to change there is no upload, and the opener gets the same result as for
    // Cancel.
    if (m_addTo.empty() && m_removeFrom.empty()) {
        Close(ResultCancel);
        return;
    }
    if (!m_center) {
        ShowErrorCode(WatchlistUpload::kNotSent);
        return;
    }
    const WatchlistTexts texts = WriteWatchlistTexts(GroupsWithStockChanged(*m_center, m_code, m_addTo, m_removeFrom));
    if (!m_upload.Send(m_center, texts, ClassName()))
        ShowErrorCode(WatchlistUpload::kNotSent);
}

void AddStockUI::OnUploaded(int32_t result)
{
    // A failed upload keeps the ticks; Ok may be pressed again.
    if (!m_upload.FinishShown(result, *this))
        return;
    m_addTo.clear();
    m_removeFrom.clear();
    // Announces the change before closing, and only after the service accepted it.
    if (UIManager* manager = Manager())
        manager->PostMessage(kWatchlistGroupsChanged, 0, 0);
    Close(ResultOk);
}

void AddStockUI::PaintRows()
{
    if (!m_list)
        return;
    // Each template is drawn once per visible row, moved by the row's
    // offset and clipped to the list panel.
    for (const auto& row : m_rows) {
        const int32_t offset = row->top - ScrollPosition();
        if (!ListRowShown(*m_list, offset, row->height))
            continue;
        DrawReorderTemplate(m_rowPanel, m_list, 0, offset);
        // One label and one check box serve all rows, so each must be given the row's values right
        // before it is drawn.
        if (m_rowLabel)
            m_rowLabel->Caption = row->name;
        DrawReorderTemplate(m_rowLabel, m_list, 0, offset);
        if (m_check)
            m_check->Checked = row->ticked;
        DrawReorderTemplate(m_check, m_list, 0, offset);
        // Drawn after the label and the check box so that it lies over them.
        if (row->full)
            DrawReorderTemplate(m_fullPanel, m_list, 0, offset);
        DrawReorderTemplate(m_line, m_list, 0, offset);
    }
}
