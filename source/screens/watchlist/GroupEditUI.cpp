/*
 * Edits groups and their stocks as rows in memory. Deleted groups stay among the rows with a mark,
 * LayoutRows numbers and places what remains, and GroupsToWrite turns the rows into the groups to
 * be stored. m_open points to the row whose stocks are shown and m_stockList.rows to that row's
 * stocks, so both must be reset whenever the rows are rebuilt. Typing in the stock edit fills the
 * search list, from which OnAddStock takes a code for the open group. Leaving goes through
 * AskOrClose, which asks first when HasChanges finds a difference.
 */
#include "screens/watchlist/GroupEditUI.h"

#include "datacenter/records/StockGroup.h"
#include "engine/tables/StockPreset.h"
#include "engine/tables/StringPreset.h"
#include "graphics/controls/KeyCodes.h"
#include "graphics/controls/VCEdit.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/display/Redraw.h"
#include "screens/watchlist/StockPicking.h"
#include "ui/ControlBinding.h"

#include <algorithm>

namespace {

constexpr const char* kGroupEditErrorTitle = "err";
// Also how OnMessageBoxResult tells the discard question from the error boxes, so it must differ
// from the error title.
constexpr const char* kGroupEditDiscardTitle = "discard";

// Makes a list of codes comparable in one step, order included: A, B gives AB while B, A gives BA.
std::string GroupEditJoined(const std::vector<std::string>& codes)
{
    std::string joined;
    for (const std::string& code : codes)
        joined += code;
    return joined;
}

} // namespace

bool ReorderRowShown(const GroupEditRow& row) { return !row.deleted; }

GroupEditUI::GroupEditUI() : GroupListsUI("GroupEditUI") { }

void GroupEditUI::OnCreate(UICreateContext& context)
{
    // The base goes first: the group panel, the name edit and the bars are used below without
    // being bound here.
    GroupListsUI::OnCreate(context);
    m_stockEdit = dynamic_cast<VCEdit*>(BindControl(*this, "StockEdit"));
    m_search = dynamic_cast<VCListBox*>(BindControl(*this, "SearchListBox"));
    VisualComponent* addStock = BindControl(*this, "NewButton");
    if (m_search) {
        m_search->Hide();
        m_search->MouseUpHandler = [this](VisualComponent*, int32_t, int32_t, int32_t) { OnSearchPick(); };
    }
    if (m_groupPanel)
        m_groupPanel->DoubleClickHandler = [this](VisualComponent*, int32_t, int32_t x, int32_t y) {
            OnGroupDoubleClick(x, y);
        };
    if (m_nameEdit)
        m_nameEdit->KeyDownHandler = [this](VisualComponent* c, int32_t key) { OnEditKey(c, key); };
    if (m_stockEdit) {
        m_stockEdit->KeyDownHandler = [this](VisualComponent* c, int32_t key) { OnEditKey(c, key); };
        m_stockEdit->MouseDownHandler = [this](VisualComponent*, int32_t, int32_t, int32_t) { OnStockEditPress(); };
        m_stockEdit->ChangeHandler = [this](VisualComponent*, const VCHandlerArgs&) { OnStockEditChanged(); };
    }
    if (addStock)
        addStock->ClickHandler = [this](VisualComponent*) { OnAddStock(); };
    const int32_t page = m_groupName ? m_groupName->Height : 1;
    for (VCScrollBar* bar : { m_bar, m_stockBar })
        if (bar)
            bar->PageSize = page;
}

void GroupEditUI::OnShow(bool visible)
{
    if (!visible)
        return;
    // Drags end before the rows are rebuilt, since a drag belongs to rows that are about to go.
    EndDrags();
    if (m_nameEdit)
        m_nameEdit->SetText(std::string());
    BuildGroupRows();
    m_open = nullptr;
    m_stockList.rows = nullptr;
    for (const auto& row : m_rows) {
        // The open group is found again by its id because the old row pointer means nothing after
        // the rebuild. An empty id opens no group, so a row without an id is not taken for it.
        row->open = !m_openGroupId.empty() && row->id == m_openGroupId;
        if (row->open)
            m_open = row.get();
    }
    if (m_open) {
        m_stockList.rows = &m_open->stocks;
        ResetStockRange();
    } else if (m_stockBar) {
        // With no group open there are no stocks to scroll: the scroll control lets go of the bar
        // and the range becomes empty.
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
    GroupListsUI::OnResize(width, height);
    if (m_open)
        ResetStockRange();
}

// Drops both pointers into the rows, the list of the open group's stocks included, so that neither
// outlives them.
void GroupEditUI::ForgetRows()
{
    m_stockList.rows = nullptr;
    m_open = nullptr;
}

void GroupEditUI::FillGroupRow(GroupEditRow& row, const std::vector<std::string>& codes)
{
    for (const std::string& code : codes) {
        const StockPreset* stock = TableStock(code);
        if (!stock) {
            // A code the table lacks gets no row but is kept together with the shown codes that
            // came before it. For A, X, B with X unknown, the rows are A and B, and X is stored
            // with A before it. GroupsToWrite uses this to put X back.
            row.hidden.push_back({ code, row.shownCodes });
            continue;
        }
        auto stockRow = std::make_unique<GroupEditStockRow>();
        stockRow->code = code;
        stockRow->caption = StockRowText(code, stock->Name);
        row.stocks.push_back(std::move(stockRow));
        row.shownCodes.push_back(code);
    }
}

// Must run after rows are added or deleted, and before ResetStockRange, which reads the
// stockListHeight set here. Deleted rows take no number and no space: with rows 30 high and the
// second of three deleted, the first gets sort 1 and y 0, the third sort 2 and y 30.
void GroupEditUI::LayoutRows()
{
    const int32_t g = GroupRowHeight();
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
    // The remaining rows are numbered in their present order, so sorting only sets the deleted
    // ones apart; being stable, it keeps those in order too. It moves the unique_ptrs, not the
    // rows, so m_open and m_stockList.rows stay valid.
    std::stable_sort(m_rows.begin(), m_rows.end(),
                     [](const std::unique_ptr<GroupEditRow>& a, const std::unique_ptr<GroupEditRow>& b) {
                         return a->sort < b->sort;
                     });
    FitGroupBar(k, g);
    MarkRedraw();
}

void GroupEditUI::ResetStockRange()
{
    if (m_open)
        ResetStockBar(m_open->stockListHeight, true);
}

// Works as a toggle: the open row closes, another row takes its place. At most one row is open at
// a time.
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
    // The drag must end before the list is pointed at other stocks, as it refers to a row of the
    // old ones.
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
    GroupListsUI::DeleteStock(row);
    ResetStockRange();
}

void GroupEditUI::TapGroup(GroupEditRow& row, int32_t x, int32_t y)
{
    // The delete template lies inside the row, so it is tested first; a tap anywhere else opens or
    // closes the group.
    if (m_groupList.InTemplate(m_groupDel, row, x, y))
        DeleteGroup(&row);
    else
        OpenGroup(&row);
}

void GroupEditUI::OnGroupDoubleClick(int32_t x, int32_t y)
{
    if (!m_groupPanel)
        return;
    if (GroupEditRow* row = FindGroupRowAt(m_groupPanel->Left + x, m_groupPanel->Top + y))
        AskRename(*row);
}

void GroupEditUI::OnAddGroup()
{
    if (!AddNamedGroup())
        return;
    // Layout comes first so that the bar's range already counts the new row; moving to Max then
    // brings the end of the list into view.
    LayoutRows();
    if (m_bar) {
        m_bar->Position = m_bar->Max;
        m_bar->Update();
    }
}

void GroupEditUI::SetStockTextQuietly(const std::string& text)
{
    if (!m_stockEdit)
        return;
    // While m_quiet is set, OnStockEditChanged returns at once. Without it, text filled in from
    // the search list would count as typing and start a new search.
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
    // Searches only for what stands before the caret and cuts the rest off: ABCD with the caret at
    // 2 becomes AB. With the caret at 0 or at the end the text stays whole.
    if (caret > 0 && caret < int32_t(text.size())) {
        text.resize(size_t(caret));
        SetStockTextQuietly(text);
    }
    if (text.empty()) {
        m_search->Hide();
        return;
    }
    m_search->SetItems(OfferedStockRows(text));
    // The old selection and scroll position belong to the previous offers. With -1 no row is
    // chosen, and OnAddStock falls back on the first one.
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
        const int32_t index = SteppedRow(m_search->RowIndex, int32_t(m_search->Items.size()), key);
        m_search->RowIndex = index;
        const int32_t bottom = (index + 1) * m_search->ItemHeight;
        const int32_t top = index * m_search->ItemHeight;
        // Scrolls just far enough to show the whole row: with rows 20 high in a list of 100, index
        // 5 ends at 120, so ScrollY becomes 20. A row above the visible part is put at the top.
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
    // Without a valid choice the first offer is taken, so typing a few characters and pressing
    // Return is enough to add a stock.
    if (m_search->RowIndex < 0 || m_search->RowIndex >= int32_t(m_search->Items.size()))
        SetStockTextQuietly(m_search->Items.front());
    const std::string text = m_stockEdit->GetText();
    if (!m_open || text.empty())
        return;
    // The edit can hold text that was changed after the pick, so the code is taken from the text
    // and checked against the table again.
    const std::string code = RowTextCode(text);
    if (!TableStock(code)) {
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
    // LayoutRows works out the new list height, which ResetStockRange then uses for the bar.
    LayoutRows();
    m_stockList.rows = &m_open->stocks;
    ResetStockRange();
    m_stockEdit->SetText(std::string());
}

bool GroupEditUI::HasChanges() const
{
    for (const auto& row : m_rows) {
        // A row without a record is a group added in this dialog. It counts as a change unless it
        // was deleted again, in which case nothing is left of it.
        if (!row->group) {
            if (!row->deleted)
                return true;
            continue;
        }
        if (row->deleted)
            return true;
        std::string joined;
        for (const auto& stock : row->stocks)
            if (!stock->deleted)
                joined += stock->code;
        // Codes the stock table lacks are kept as they were: no change.
        if (RenamedOrMoved(*row) || joined != GroupEditJoined(row->shownCodes))
            return true;
    }
    return false;
}

// Merges the codes without a row back among the edited stocks. From A, X, B with X unknown, moving
// B to the front writes B, A, X; deleting A leaves X no neighbour and writes X, B.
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
            // Searched from the nearest former neighbour backwards, so a code stays beside the
            // closest one that is left.
            for (auto it = hidden.before.rbegin(); it != hidden.before.rend(); ++it)
                if (std::find(kept.begin(), kept.end(), *it) != kept.end()) {
                    anchor = *it;
                    break;
                }
            anchors.push_back(anchor);
        }
        auto writeAfter = [&](const std::string& anchor) {
            // Goes through the hidden codes in their stored order, so several that share an anchor
            // keep their order.
            for (size_t i = 0; i < row->hidden.size(); ++i)
                if (anchors[i] == anchor)
                    group.codes.push_back(row->hidden[i].code);
        };
        // The empty anchor stands for the start of the group, so these codes go in before any kept
        // one.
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

void GroupEditUI::AskOrClose()
{
    if (!HasChanges()) {
        Close(ResultCancel);
        return;
    }
    // The dialog stays open here; OnMessageBoxResult closes it if the question is answered with
    // Ok.
    ShowMessageBox(GetText(kDiscardEditsText), kGroupEditDiscardTitle, MessageBoxRequest::OkCancel, nullptr, true);
}

void GroupEditUI::OnMessageBoxResult(const MessageBoxRequest& request, int32_t result)
{
    if (request.title == kGroupEditDiscardTitle && result == ResultOk)
        Close(ResultCancel);
}

void GroupEditUI::OnBack()
{
    AskOrClose();
}

void GroupEditUI::OnReturn()
{
    // With an edit focused, Return belongs to OnEditKey, which adds a group or a stock; closing
    // here as well would end the dialog in the middle of the input.
    const bool inEdit = (m_nameEdit && m_nameEdit->Focused) || (m_stockEdit && m_stockEdit->Focused);
    if (!inEdit)
        AskOrClose();
}

void GroupEditUI::DrawGroupRow(GroupEditRow& row, int32_t dx, int32_t dy)
{
    DrawGroupTemplates(row, row.open, m_groupDel, dx, row.name, dx, dy);
}
