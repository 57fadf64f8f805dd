/*
 * Shows the stocks of one watch-list group as a scrollable grid of chart tiles, as a page of the
 * main frame or in a detached window. ShowGroup rebuilds the grid for a group, a mode or the index
 * switch: it loads the stock records, makes a tile for each and sets the scroll bars. LayoutTiles
 * stores the unscrolled places in m_placed, which runs parallel to m_tiles, and MoveTiles
 * subtracts the scroll positions from them. Adding or removing a stock changes nothing locally at
 * first: the full set of groups is uploaded, and the answer starts the reload. The detached window
 * overrides where stocks open, which area counts as visible and how a finished upload is
 * announced.
 */
#include "screens/watchlist/grid/ViewBlockUI.h"

#include "engine/settings/Profile.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/Geometry.h"
#include "graphics/controls/KeyCodes.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "screens/common/PageStockIdentity.h"
#include "screens/detail/ViewIndependentDetailUI.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/frame/PageMakers.h"
#include "screens/pageframe/ListPageShow.h"
#include "screens/stocklist/FrameFit.h"
#include "screens/techchart/ViewChartUI.h"
#include "screens/techchart/ViewExpChartUI.h"
#include "screens/techchart/ViewExpUnitUI.h"
#include "screens/techchart/ViewTxfChartUI.h"
#include "screens/techchart/ViewTxfUnitUI.h"
#include "screens/techchart/ViewUnitUI.h"
#include "screens/watchlist/ChildScreen.h"
#include "screens/watchlist/grid/CompareUI.h"
#include "screens/watchlist/WatchlistDialogs.h"
#include "ui/ChoiceDialogs.h"
#include "ui/ControlBinding.h"
#include "ui/CustomUIManager.h"
#include "ui/DetachedWindowFit.h"
#include "ui/GameContext.h"
#include "ui/UIList.h"
#include "ui/UIMessage.h"

#include <algorithm>
#include <cstdio>

namespace blockgrid {

// The result is used as a divisor for tile sizes and row counts, so zero or a negative count from
// the profile must not get through.
int32_t UsableColumns(int32_t columns)
{
    return columns < 1 ? kDefaultColumns : columns;
}

// Example: 7 tiles in 3 columns of 200 x 100 on a 500 x 250 panel give 3 rows and a content of 600
// x 300, so the ranges are 100 across and 50 down.
Layout Measure(int32_t tiles, int32_t columns, int32_t tileWidth, int32_t tileHeight, int32_t panelWidth,
               int32_t panelHeight)
{
    Layout layout;
    columns = UsableColumns(columns);
    if (tiles <= 0)
        return layout;
    layout.rows = (tiles + columns - 1) / columns;
    // A single short row counts only the tiles it has: 2 tiles in 3 columns are two tiles wide, so
    // blank columns cause no scrolling.
    layout.contentWidth = tileWidth * std::min(tiles, columns);
    layout.contentHeight = layout.rows * tileHeight;
    layout.hRange = std::max(0, layout.contentWidth - panelWidth);
    layout.vRange = std::max(0, layout.contentHeight - panelHeight);
    return layout;
}

// `direction` is -1 or 1. From position 30 with step 50, going back gives -20 and is held at 0.
// The upper bound is kept at 0 or more because std::clamp needs its bounds in order.
int32_t KeyPosition(int32_t position, int32_t step, int32_t direction, int32_t range)
{
    return std::clamp(position + direction * step, 0, std::max(0, range));
}

int32_t WheelPosition(int32_t position, int32_t step, int32_t delta, int32_t range)
{
    // Worked out in double so that part of a notch still scrolls: half of kWheelNotch with a step
    // of 40 moves 20 pixels. A positive delta lowers the position, towards the start.
    const int32_t move = int32_t(double(delta) / kWheelNotch * double(step));
    return std::clamp(position - move, 0, std::max(0, range));
}

} // namespace blockgrid

namespace {

constexpr const char* kBlockErrTitle = "err";
constexpr const char* kBlockFinishTitle = "input_finish";
// Index tiles of mode 1 (numbers) and of mode 0 (text numbers).
constexpr int32_t kBlockUnitIndices[2] = { ViewExpUnitUI::kTaiex, ViewExpUnitUI::kOtc };
constexpr int32_t kBlockChartIndices[2] = { ViewExpChartUI::kTaiexText, ViewExpChartUI::kOtcText };

// Creates a new screen hidden and makes it a child of `parent`; one that does
// not create is gone (its manager frees it, else it is freed here): false.
bool AdoptCreated(CustomUI& parent, CustomUI* child)
{
    if (!child->Create(false)) {
        if (!child->Manager())
            delete child;
        // After false the pointer must not be used again, since the child is deleted or left to
        // its manager; PlaceTile and ShowColumnPicker both drop it at once.
        return false;
    }
    // Added only once creation has worked, so a failed child never enters the parent's list.
    parent.Children().Add(child);
    return true;
}

// One mode's tiles in their order: the two index tiles and the futures tile
// (made by `txf`) when the indices show, then a tile for every stock.
template <typename IndexTile, typename StockTile, typename Txf, typename Stocks, typename Place>
void PlaceModeTiles(bool indices, const int32_t (&numbers)[2], Txf txf, const Stocks& stocks, Place place)
{
    if (indices) {
        for (int32_t number : numbers) {
            auto* tile = new IndexTile();
            // Set before `place`, which runs Create: the tile already knows its index while it is
            // being created.
            tile->SetIndex(number);
            place(tile);
        }
        // `txf` is called only here, so no futures tile is made while the indices are hidden.
        place(txf());
    }
    for (const auto& stock : stocks) {
        auto* tile = new StockTile();
        // The tile receives a plain pointer; the record stays owned by the stock list.
        tile->SetStock(stock.get());
        place(tile);
    }
}

// Right and bottom edges are outside: a control at left 10 with width 20 takes x from 10 to 29. A
// null or hidden control holds no point, so the wheel passes over a scroll bar that is not needed.
bool BlockPointIn(const VisualComponent* control, const UIPoint& point)
{
    return control && control->Visible && point.x >= control->Left && point.y >= control->Top &&
        point.x < control->Left + control->Width && point.y < control->Top + control->Height;
}

} // namespace

ViewBlockUI::ViewBlockUI() : ViewGroupUI("ViewBlockUI"), m_childScreens(std::make_unique<ChildScreen>(this)) { }

// Defined here because the unique_ptr needs the complete ChildScreen type to delete it.
ViewBlockUI::~ViewBlockUI() = default;

void ViewBlockUI::OnCreate(UICreateContext& context)
{
    ViewGroupUI::OnCreate(context);
    SetCenter(MainFrameUI::DataCenter());
    for (int32_t i = 0; i < kModes; ++i) {
        // Large enough for the 12 letters, an int of any size and the closing zero.
        char name[32];
        std::snprintf(name, sizeof name, "ModeCheckBox%d", i);
        // Gives ModeCheckBox0, ModeCheckBox1 and so on. A control that is missing or of another
        // class becomes null, which is why later uses of the bound controls test them first.
        m_modeBoxes[i] = dynamic_cast<VCCheckBox*>(BindControl(*this, name));
        if (m_modeBoxes[i])
            m_modeBoxes[i]->ClickHandler = [this, i](VisualComponent*) { OnModeBox(i); };
    }
    m_expCheckBox = dynamic_cast<VCCheckBox*>(BindControl(*this, "ExpCheckBox"));
    if (m_expCheckBox)
        m_expCheckBox->ClickHandler = [this](VisualComponent*) { OnExpBox(); };
    m_selectButton = dynamic_cast<VCButton*>(BindControl(*this, "SelectButton"));
    m_selectOpenButton = dynamic_cast<VCButton*>(BindControl(*this, "SelectOpenButton"));
    m_selectListBox = dynamic_cast<VCListBox*>(BindControl(*this, "SelectListBox"));
    if (m_selectButton)
        m_selectButton->ClickHandler = [this](VisualComponent*) { ToggleSelectList(); };
    if (m_selectOpenButton)
        m_selectOpenButton->ClickHandler = [this](VisualComponent*) { ToggleSelectList(); };
    // Acts on the row the list box has selected, not on the mouse position. With no valid row
    // nothing is applied and the list stays open, as ApplyChartKind is what closes it.
    if (m_selectListBox)
        m_selectListBox->MouseDownHandler = [this](VisualComponent*, int32_t, int32_t, int32_t) {
            if (m_selectListBox->RowIndex >= 0 && m_selectListBox->RowIndex < int32_t(m_selectListBox->Items.size()))
                ApplyChartKind(m_selectListBox->RowIndex);
        };
    m_stockPanel = BindControl(*this, "StockListPanel");
    m_hScrollBar = dynamic_cast<VCScrollBar*>(BindControl(*this, "HScrollBar"));
    m_vScrollBar = dynamic_cast<VCScrollBar*>(BindControl(*this, "VScrollBar"));
    if (m_hScrollBar)
        m_hScrollBar->ChangeHandler = [this](VisualComponent*, const VCHandlerArgs&) { OnHorizontalScroll(); };
    if (m_vScrollBar)
        m_vScrollBar->ChangeHandler = [this](VisualComponent*, const VCHandlerArgs&) { OnVerticalScroll(); };
    m_hBarPanel = BindControl(*this, "HBarPanel");
    m_vBarPanel = BindControl(*this, "VBarPanel");
    m_nonePanel = BindControl(*this, "NonePanel");
    m_noneLabel = BindControl(*this, "NoneLabel");
    m_mainLabel = BindControl(*this, "MainLabel");
    // The notice for an empty watch list stays hidden until OnGroupsChanged finds no groups.
    for (VisualComponent* c : { m_nonePanel, m_noneLabel, m_mainLabel })
        ShowControl(c, false);
}

void ViewBlockUI::OnRelease()
{
    ReleaseTiles();
    ClearStocks(nullptr);
    ViewGroupUI::OnRelease();
}

void ViewBlockUI::OnShow(bool visible)
{
    CustomUI::OnShow(visible);
    if (!visible)
        return;
    list_page::ShowTitleBar(kTitleButtons);
    FitToFrame();
    if (Profile::Current) {
        if (m_expCheckBox)
            m_expCheckBox->Checked = Profile::Current->HideExponent;
        // Must be set before any tile is made, because PlaceTile derives each tile's size from
        // m_columns.
        m_columns = blockgrid::UsableColumns(Profile::Current->ShowBrowseNum);
    }
    // ShowGroup writes this id while the screen is in the frame, so the page comes back to the
    // group shown last.
    if (MainFrameUI* frame = MainFrameUI::Instance())
        m_currentId = frame->RememberedGroupId();
    for (int32_t i = 0; i < kModes; ++i)
        if (m_modeBoxes[i])
            m_modeBoxes[i]->Checked = i == m_mode;
    ShowControl(m_nonePanel, false);
    ShowControl(m_noneLabel, false);
    ReloadGroups();
}

void ViewBlockUI::OnChildClosed(UI* child, int32_t result)
{
    ViewGroupUI::OnChildClosed(child, result);
    // Other children end up here too; only the picker closed with OK changes the columns.
    if (child && child == m_columnPicker && result == UI::ResultOk) {
        const int32_t picked = m_columnPicker->GetRowCount();
        // No box ticked: the columns stay.
        if (picked < 1)
            return;
        m_columns = picked;
        // Resizes the tiles already there instead of building new ones: on a 900 pixel panel,
        // going from 2 to 3 columns takes them from 450 to 300 wide.
        FitToFrame();
        if (Profile::Current) {
            // Both this page and the detached grid read the saved count in their OnShow.
            Profile::Current->ShowBrowseNum = m_columns;
            Profile::Current->Save();
        }
    }
}

void ViewBlockUI::OnMessage(UIMessage& message, bool& handled)
{
    // While hidden, the grid does not even pass messages on to its base class.
    if (!IsVisible())
        return;
    // A scroll bar moved by a key or the wheel scrolls the grid with it.
    auto scroll = [this](VCScrollBar* bar, int32_t position) {
        // The position goes in first because the scroll handlers read it back from the bar in
        // MoveTiles.
        bar->Position = position;
        if (bar == m_hScrollBar)
            OnHorizontalScroll();
        else
            OnVerticalScroll();
    };
    switch (message.id) {
    case kColumnPickerMessage:
        ShowColumnPicker();
        handled = true;
        return;
    case kOpenStockMessage:
        if (MainFrameUI* frame = MainFrameUI::Instance())
            frame->PassToPage(message.Text(), int32_t(message.p2), ClassName());
        handled = true;
        return;
    case UIMessageId::Back:
        // The page is left empty when it closes; OnShow loads the groups again on the next visit.
        ClearStocks(nullptr);
        ReleaseTiles();
        if (MainFrameUI* frame = MainFrameUI::Instance())
            frame->OpenPageByClass("ViewPageframeUI", true, std::string());
        handled = true;
        return;
    case UIMessageId::KeyDown: {
        const int32_t key = int32_t(message.p1);
        // Arrow keys choose the bar by their axis; for other keys it stays null and nothing
        // scrolls.
        VCScrollBar* bar = (key == VKey::Left || key == VKey::Right) ? m_hScrollBar
            : (key == VKey::Up || key == VKey::Down)                 ? m_vScrollBar
                                                                     : nullptr;
        if (bar) {
            const int32_t direction = (key == VKey::Left || key == VKey::Up) ? -1 : 1;
            // PageSize is the step and Max the scroll range. A bar that is not needed has Max 0,
            // so its arrow keys leave it at 0.
            scroll(bar, blockgrid::KeyPosition(bar->Position, bar->PageSize, direction, bar->Max));
        }
        // Every key is the grid's while it shows.
        handled = true;
        return;
    }
    case UIMessageId::Wheel: {
        // The message carries the pointer position as an address in p1 and the wheel delta in p2;
        // the point is read during this call and not kept.
        const auto* point = reinterpret_cast<const UIPoint*>(static_cast<intptr_t>(message.p1));
        VCScrollBar* bar = nullptr;
        if (point && BlockPointIn(m_vScrollBar, *point))
            bar = m_vScrollBar;
        else if (point && BlockPointIn(m_hScrollBar, *point))
            bar = m_hScrollBar;
        if (bar) {
            scroll(bar, blockgrid::WheelPosition(bar->Position, bar->PageSize, int32_t(message.p2), bar->Max));
            handled = true;
            return;
        }
        // A wheel turn away from both bars is left to the base class.
        break;
    }
    case GameCenter::kUploadGroupsMessage:
        // Each writer answers its own upload only.
        if (m_upload.Pending()) {
            OnUploaded(int32_t(message.p1));
            handled = true;
            return;
        }
        break;
    default:
        break;
    }
    ViewGroupUI::OnMessage(message, handled);
}

void ViewBlockUI::HideChildren()
{
    for (CustomUI* tile : m_tiles)
        tile->SetVisible(false);
    CustomUI::HideChildren();
}

// Groups and stocks.

void ViewBlockUI::ClearStocks(GroupItem*)
{
    m_stocks.clear();
}

void ViewBlockUI::OnGroupsChanged()
{
    // The pointer refers to an item of the list about to be reloaded, so it is dropped first. The
    // id in m_currentId is not reset here.
    m_current = nullptr;
    ReloadGroups();
    const bool none = m_items.empty();
    ShowControl(m_nonePanel, none);
    ShowControl(m_noneLabel, none);
}

void* ViewBlockUI::AddStock(const std::string& code)
{
    std::unique_ptr<StockInfo> stock = MakePresetStock(code);
    // A code that yields no stock is skipped, so a group can show fewer tiles than it has codes.
    if (!stock)
        return nullptr;
    // Done before the tile exists, so that the tile is handed a record already filled from the
    // feed.
    stock->RefreshFromFeed();
    m_stocks.push_back(std::move(stock));
    // The record lives on the heap, so this pointer survives later additions and stays valid until
    // ClearStocks.
    return m_stocks.back().get();
}

void ViewBlockUI::EditGroups()
{
    if (GroupEditUI* editor = m_childScreens->GetGroupEditUI())
        editor->ShowModal(true);
}

void ViewBlockUI::RemoveStock(const std::string& code)
{
    // Only notes the code. UploadGroups leaves it out of the text it sends, and clearing the code
    // to add keeps each upload to one change.
    m_codeToRemove = code;
    m_codeToAdd.clear();
    UploadGroups();
}

void ViewBlockUI::AddStockToGroup(const std::string& code)
{
    // Compared with the stocks on show; a code already there is reported and nothing is uploaded.
    for (const auto& stock : m_stocks)
        if (stock->code == code) {
            ShowMessageBox(GetText(kCodeShownText), kBlockErrTitle, MessageBoxRequest::Ok, nullptr, true);
            return;
        }
    m_codeToRemove.clear();
    m_codeToAdd = code;
    UploadGroups();
}

// Sends every group, with the one pending change applied to the current group alone. With codes A,
// B, C there, removing B sends A, C, and adding D sends A, B, C, D. m_items itself is not touched,
// so the grid changes only after the reload.
void ViewBlockUI::UploadGroups()
{
    std::vector<WatchlistGroupText> groups;
    groups.reserve(m_items.size());
    for (const auto& item : m_items) {
        WatchlistGroupText group;
        group.name = item->name; // line feeds already taken out
        group.id = item->id;
        const bool current = item->id == m_currentId;
        for (const std::string& code : item->codes)
            if (!current || code != m_codeToRemove)
                group.codes.push_back(code);
        if (current && !m_codeToAdd.empty())
            group.codes.push_back(m_codeToAdd);
        groups.push_back(std::move(group));
    }
    if (!m_upload.Send(Center(), WriteWatchlistTexts(groups), ClassName()))
        ShowErrorCode(WatchlistUpload::kNotSent);
}

void ViewBlockUI::OnUploaded(int32_t result)
{
    // On false the noted codes stay as they are and no change is announced.
    if (!m_upload.FinishShown(result, *this))
        return;
    m_codeToAdd.clear();
    m_codeToRemove.clear();
    OnUploadDone();
    ShowMessageBox(GetText(kSavedText), kBlockFinishTitle, MessageBoxRequest::Ok, nullptr, true);
}

// Announces the change by a posted message, so the reload runs later and not inside the handling
// of the upload's answer. The detached grid overrides this.
void ViewBlockUI::OnUploadDone()
{
    if (UIManager* manager = Manager())
        manager->PostMessage(kWatchlistGroupsChanged, 0, 0);
}

// The grid.

void ViewBlockUI::ReleaseTiles()
{
    std::vector<CustomUI*> tiles;
    // Emptying the member first means that anything called back during a release sees an empty
    // grid, not tiles that are half gone.
    tiles.swap(m_tiles);
    m_placed.clear();
    // The last first, as a child list is cleared.
    for (auto it = tiles.rbegin(); it != tiles.rend(); ++it) {
        CustomUI* tile = *it;
        // Asked before Release, because a managed tile may no longer exist afterwards; one without
        // a manager is deleted here.
        const bool managed = tile->Manager() != nullptr;
        tile->Release();
        if (!managed)
            delete tile;
    }
}

// A null item is allowed: it clears the group caption and leaves the grid without stock tiles,
// though the index tiles can still show.
void ViewBlockUI::ShowGroup(GroupItem* item)
{
    ClearStocks(item);
    ReleaseTiles();
    if (m_groupButton)
        m_groupButton->Caption.clear();
    ShowControl(m_selectButton, false);
    ShowControl(m_selectOpenButton, false);
    ShowControl(m_selectListBox, false);
    if (m_selectOpenButton)
        m_selectOpenButton->Down = false;
    // The chart kind can be chosen in this mode only; the other mode keeps its controls hidden.
    if (m_mode == ModeUnits) {
        ShowControl(m_selectButton, true);
        ShowControl(m_selectOpenButton, true);
    }
    if (item) {
        if (m_groupButton)
            m_groupButton->Caption = item->name;
        // The detached grid is not in the frame, so choosing a group there leaves the main
        // window's remembered group alone.
        if (MainFrameUI* frame = MainFrameUI::Instance(); frame && IsInFrame())
            frame->RememberedGroupId() = item->id;
        for (const std::string& code : item->codes)
            AddStock(code);
    }
    // The tiles must exist before the scroll bars are set, since the ranges come from their number
    // and size. SetScrollBars also returns the grid to its top left corner.
    MakeTiles();
    OnGroupShown();
    RaiseControls();
    SetScrollBars();
}

void ViewBlockUI::MakeTiles()
{
    // The box means "hide", so the flag is turned round; without the box the indices show.
    const bool indices = !(m_expCheckBox && m_expCheckBox->Checked);
    auto place = [this](CustomUI* tile) { PlaceTile(tile); };
    if (m_mode == ModeUnits) {
        auto txf = [] {
            auto* tile = new ViewTxfUnitUI();
            tile->SetFuture(ViewTxfUnitUI::kTxf);
            return tile;
        };
        PlaceModeTiles<ViewExpUnitUI, ViewUnitUI>(indices, kBlockUnitIndices, txf, m_stocks, place);
        // Placed after the stocks so that it is the last tile of the grid.
        if (m_addTile)
            PlaceTile(new ViewNewUI(this));
        // Applied once all tiles are in m_tiles, since ApplyChartKind reaches only those. A
        // negative RowIndex, with nothing selected, becomes the first kind.
        const int32_t row = m_selectListBox ? std::max(0, m_selectListBox->RowIndex) : 0;
        ApplyChartKind(row);
        return;
    }
    auto txf = [] {
        auto* tile = new ViewTxfChartUI();
        tile->SetIndex(ViewExpChartUI::kTxfText);
        return tile;
    };
    PlaceModeTiles<ViewExpChartUI, ViewChartUI>(indices, kBlockChartIndices, txf, m_stocks, place);
}

void ViewBlockUI::PlaceTile(CustomUI* tile)
{
    if (!AdoptCreated(*this, tile))
        return;
    tile->SetVisible(true);
    const int32_t columns = blockgrid::UsableColumns(m_columns);
    // Width and height are both divided by the column count, so a full panel holds as many rows as
    // columns: 900 x 600 with 3 columns gives tiles of 300 x 200, nine at a time.
    const int32_t width = m_stockPanel ? m_stockPanel->Width / columns : 0;
    const int32_t height = m_stockPanel ? m_stockPanel->Height / columns : 0;
    tile->Resize(width, height);
    m_tiles.push_back(tile);
    // A placeholder that keeps m_placed as long as m_tiles; LayoutTiles writes the real place by
    // index.
    m_placed.emplace_back(0, 0);
    LayoutTiles();
}

void ViewBlockUI::LayoutTiles()
{
    // A tile may keep a larger size than it was given (its layout keeps its
    // proportions): columns are as wide as the first tile and each row as
    // high as its highest tile, so no two tiles overlap.
    const int32_t columns = blockgrid::UsableColumns(m_columns);
    const int32_t left = m_stockPanel ? m_stockPanel->Left : 0;
    const int32_t top = m_stockPanel ? m_stockPanel->Top : 0;
    m_tileWidth = m_tileHeight = 0;
    // Read back from the tile, as it may not have taken the size given by Resize.
    if (!m_tiles.empty())
        m_tiles.front()->GetClientSize(m_tileWidth, m_tileHeight);
    int32_t rowTop = top, rowHeight = 0;
    for (size_t i = 0; i < m_tiles.size(); ++i) {
        const int32_t n = int32_t(i);
        // A new row starts below the highest tile of the one before. With 3 columns and heights
        // 100, 120, 100, the fourth tile starts 120 below the first.
        if (n % columns == 0 && n > 0) {
            rowTop += rowHeight;
            rowHeight = 0;
        }
        int32_t width = 0, height = 0;
        m_tiles[i]->GetClientSize(width, height);
        rowHeight = std::max(rowHeight, height);
        m_placed[i] = { (n % columns) * m_tileWidth + left, rowTop };
        m_tiles[i]->SetPosition(m_placed[i].first, m_placed[i].second);
    }
    // The last row has not been added to rowTop yet, and taking `top` off makes the height
    // relative to the panel.
    m_contentHeight = rowTop + rowHeight - top;
}

void ViewBlockUI::SetScrollBars()
{
    const int32_t panelWidth = m_stockPanel ? m_stockPanel->Width : 0;
    const int32_t panelHeight = m_stockPanel ? m_stockPanel->Height : 0;
    blockgrid::Layout layout =
        blockgrid::Measure(int32_t(m_tiles.size()), m_columns, m_tileWidth, m_tileHeight, panelWidth, panelHeight);
    // Rows of taller tiles count as they stand.
    layout.contentHeight = std::max(layout.contentHeight, m_contentHeight);
    // Worked out again from the larger height: rows of 120 and 100 on a panel of 200 need a range
    // of 20, where Measure with a tile height of 100 would find none.
    layout.vRange = std::max(0, layout.contentHeight - panelHeight);
    const bool hBar = layout.hRange > 0, vBar = layout.vRange > 0;
    ShowControl(m_hScrollBar, hBar);
    ShowControl(m_hBarPanel, hBar);
    ShowControl(m_vScrollBar, vBar);
    ShowControl(m_vBarPanel, vBar);
    if (m_hScrollBar) {
        m_hScrollBar->Min = 0;
        m_hScrollBar->Max = layout.hRange;
        // Rebuilding or refitting the grid goes back to the start, as an old position could lie
        // beyond the new range.
        m_hScrollBar->Position = 0;
    }
    if (m_vScrollBar) {
        m_vScrollBar->Min = 0;
        m_vScrollBar->Max = layout.vRange;
        m_vScrollBar->Position = 0;
    }
    MoveTiles();
}

// The area in which tiles count as shown: the frame's content, or the whole screen when there is
// no main frame.
IntRect ViewBlockUI::VisibleRect()
{
    if (IMainFrame* frame = CustomUI::MainFrame()) {
        const DisplayRect content = frame->GetContentRect(true);
        return IntRect { content.left, content.top, content.right, content.bottom };
    }
    int32_t width = 0, height = 0;
    if (Manager())
        Manager()->GetScreenSize(width, height);
    return IntRect { 0, 0, width, height };
}

void ViewBlockUI::MoveTiles()
{
    const int32_t dx = m_hScrollBar ? m_hScrollBar->Position : 0;
    const int32_t dy = m_vScrollBar ? m_vScrollBar->Position : 0;
    const IntRect visible = VisibleRect();
    for (size_t i = 0; i < m_tiles.size(); ++i) {
        CustomUI* tile = m_tiles[i];
        // Always taken from the unscrolled place, so repeated scrolling adds up no error.
        const int32_t x = m_placed[i].first - dx, y = m_placed[i].second - dy;
        tile->SetPosition(x, y);
        int32_t width = 0, height = 0;
        tile->GetClientSize(width, height);
        const bool shown = RectsOverlap(IntRect { x, y, x + width, y + height }, visible);
        // Only a tile that crosses the edge of the visible area is switched; the others keep their
        // state.
        if (tile->IsVisible() != shown)
            tile->SetVisible(shown);
    }
    // Tiles move whole and are not clipped here, so one scrolled partly out would cover the head
    // or the bars if these were not raised again.
    RaiseControls();
}

void ViewBlockUI::OnHorizontalScroll()
{
    MoveTiles();
}

void ViewBlockUI::OnVerticalScroll()
{
    MoveTiles();
}

// Each call puts a control above those raised before it, so the order matters: the head panel
// comes before the buttons on it, and the list boxes come late so that an open list covers the
// rest.
void ViewBlockUI::RaiseControls()
{
    for (const char* name : { "HeadPanel", "HeadLine" })
        if (VisualComponent* c = FindControl(*this, name))
            c->BringToFront();
    for (VisualComponent* c : std::initializer_list<VisualComponent*> {
             m_groupButton, m_groupOpenButton, m_editButton, m_modeBoxes[0], m_modeBoxes[1], m_expCheckBox,
             m_selectButton, m_selectOpenButton, m_mainLabel, m_hBarPanel, m_vBarPanel, m_hScrollBar, m_vScrollBar,
             m_nonePanel, m_noneLabel, m_groupListBox, m_selectListBox })
        if (c)
            c->BringToFront();
    if (VisualComponent* setting = FindControl(*this, "SettingButton"))
        setting->BringToFront();
}

// Fits the panel between the bars, then the tiles to the panel. The bar panels must already be in
// place, since the stock panel ends where they begin: with the bottom bar at 700 and the panel's
// top at 100, it becomes 600 high.
void ViewBlockUI::FitGrid()
{
    if (!m_stockPanel || !m_background)
        return;
    if (m_hBarPanel)
        m_stockPanel->Height = std::max(0, m_hBarPanel->Top - m_stockPanel->Top);
    if (m_vBarPanel)
        m_stockPanel->Width = std::max(0, m_vBarPanel->Left - m_stockPanel->Left);
    const int32_t bottom = m_background->Top + m_background->Height;
    if (m_vBarPanel)
        m_vBarPanel->Height = std::max(0, bottom - m_vBarPanel->Top);
    if (m_vScrollBar && m_hBarPanel)
        m_vScrollBar->Height = std::max(0, m_hBarPanel->Top - m_vScrollBar->Top);
    // PageSize is the distance of one arrow key or wheel notch; at least 1, so that a very small
    // panel can still be scrolled.
    if (m_hScrollBar)
        m_hScrollBar->PageSize = std::max(1, m_stockPanel->Width / blockgrid::kStepsPerPanel);
    if (m_vScrollBar)
        m_vScrollBar->PageSize = std::max(1, m_stockPanel->Height / blockgrid::kStepsPerPanel);
    if (m_nonePanel) {
        // Centres the notice on the panel: 200 high on a panel at 100 with height 600, it goes to
        // 300. The label follows directly below.
        m_nonePanel->Top = m_stockPanel->Top + (m_stockPanel->Height - m_nonePanel->Height) / 2;
        if (m_noneLabel)
            m_noneLabel->Top = m_nonePanel->Top + m_nonePanel->Height;
    }
    SetClientSize(m_background->Width, m_background->Height);
    const int32_t columns = blockgrid::UsableColumns(m_columns);
    const int32_t width = m_stockPanel->Width / columns, height = m_stockPanel->Height / columns;
    for (CustomUI* tile : m_tiles) {
        // All tiles get their new size before LayoutTiles, which reads the sizes back to place
        // them.
        tile->Resize(width, height);
        tile->OnLayoutChanged();
    }
    LayoutTiles();
    SetScrollBars();
}

void ViewBlockUI::FitToFrame()
{
    if (!m_background)
        return;
    FitHeightToFrame(*m_background);
    // The bottom bar sits on the background's foot before the panel takes
    // its height from it.
    if (m_hScrollBar && m_hBarPanel) {
        m_hBarPanel->Top = m_background->Top + m_background->Height - m_hBarPanel->Height;
        // Centres the scroll bar in its panel: 12 high in a panel of 20, it sits 4 below the
        // panel's top.
        m_hScrollBar->Top = m_hBarPanel->Top + (m_hBarPanel->Height - m_hScrollBar->Height) / 2;
    }
    FitGrid();
}

// Modes, switches and the chart kind.

void ViewBlockUI::SetMode(int32_t mode)
{
    if (mode < 0 || mode >= kModes)
        return;
    // Set even when the mode stays the same, so a click on the current mode's box leaves it
    // checked.
    for (int32_t i = 0; i < kModes; ++i)
        if (m_modeBoxes[i])
            m_modeBoxes[i]->Checked = i == mode;
    if (mode == m_mode)
        return;
    m_mode = mode;
    ShowGroup(m_current);
}

void ViewBlockUI::OnModeBox(int32_t mode)
{
    SetMode(mode);
}

void ViewBlockUI::OnExpBox()
{
    if (Profile::Current && m_expCheckBox) {
        Profile::Current->HideExponent = m_expCheckBox->Checked;
        Profile::Current->Save();
    }
    // The index tiles stand before the stocks, so switching them moves every place and the whole
    // grid is built again.
    ShowGroup(m_current);
}

void ViewBlockUI::ToggleSelectList()
{
    if (!m_selectListBox)
        return;
    const bool open = !m_selectListBox->Visible;
    ShowControl(m_selectListBox, open);
    if (open)
        m_selectListBox->BringToFront();
    if (m_selectOpenButton)
        m_selectOpenButton->Down = open;
}

void ViewBlockUI::ApplyChartKind(int32_t row)
{
    if (m_selectListBox) {
        if (row < 0 || row >= int32_t(m_selectListBox->Items.size()))
            row = 0;
        m_selectListBox->RowIndex = row;
    }
    // Tested again because row 0 does not exist either when the list has no items.
    if (m_selectButton && m_selectListBox && row < int32_t(m_selectListBox->Items.size()))
        m_selectButton->Caption = m_selectListBox->Items[size_t(row)];
    // Index, futures and add tiles share the list; the cast passes over a tile that is not a
    // ViewUnitUI.
    for (CustomUI* tile : m_tiles)
        if (auto* unit = dynamic_cast<ViewUnitUI*>(tile))
            unit->SelectDateMode(row);
    ShowControl(m_selectListBox, false);
    if (m_selectOpenButton)
        m_selectOpenButton->Down = false;
}

void ViewBlockUI::ShowColumnPicker()
{
    // Made on first use and kept, so that OnChildClosed can recognise it by its pointer. If
    // creation fails the member stays null and the next request tries again.
    if (!m_columnPicker) {
        auto* picker = new RowPickUI();
        if (!AdoptCreated(*this, picker))
            return;
        m_columnPicker = picker;
    }
    m_columnPicker->ShowModal(true);
}

// The detached grid.

void ViewIndependentBlockUI::OnCreate(UICreateContext& context)
{
    ViewBlockUI::OnCreate(context);
    m_settingButton = BindControl(*this, "SettingButton");
    if (m_settingButton)
        m_settingButton->ClickHandler = [this](VisualComponent*) { ShowColumnPicker(); };
}

void ViewIndependentBlockUI::OnShow(bool visible)
{
    // Calls CustomUI directly and not ViewBlockUI::OnShow, which would set the main window's title
    // bar and take over its remembered group.
    CustomUI::OnShow(visible);
    if (!visible)
        return;
    FitToFrame();
    if (Profile::Current) {
        if (m_expCheckBox)
            m_expCheckBox->Checked = Profile::Current->HideExponent;
        m_columns = blockgrid::UsableColumns(Profile::Current->ShowBrowseNum);
    }
    m_currentId.clear();
    for (int32_t i = 0; i < kModes; ++i)
        if (m_modeBoxes[i])
            m_modeBoxes[i]->Checked = i == m_mode;
    ShowControl(m_nonePanel, false);
    ShowControl(m_noneLabel, false);
    // Set before the groups load, because MakeTiles checks it: this window offers no tile for
    // adding a stock.
    m_addTile = false;
    ReloadGroups();
}

void ViewIndependentBlockUI::OnMessage(UIMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    if (message.id == kResizedMessage) {
        FitToFrame();
        handled = true;
        return;
    }
    if (message.id == kOpenStockMessage) {
        // Opens the stock inside this window, where the page version hands it to the main frame.
        OpenDetail(message.Text(), int32_t(message.p2));
        handled = true;
        return;
    }
    // Back in its own window would empty the grid and switch the main
    // window's page: the window keeps its grid.
    if (message.id == UIMessageId::Back) {
        CustomUI::OnMessage(message, handled);
        return;
    }
    ViewBlockUI::OnMessage(message, handled);
}

void ViewIndependentBlockUI::OpenDetail(const std::string& code, int32_t kind)
{
    HideChildren();
    // The detail screen is created once and used again for later stocks.
    if (!m_detail) {
        auto* detail = new ViewIndependentDetailUI();
        if (!AdoptCreated(*this, detail))
            return;
        m_detail = detail;
    }
    // The stock is handed over before the fade, so the screen does not appear with the one shown
    // earlier.
    m_detail->ReceivePageData(code, kind);
    FadeToScreen(m_detail);
}

void ViewIndependentBlockUI::OnResize(int32_t width, int32_t height)
{
    // A size can arrive before the layout is loaded, when there are no controls to fit yet.
    if (!IsLoaded())
        return;
    FillDetachedWindow(*this, width, height, m_background);
    FitToFrame();
}

// Tiles are tested against this window's own area from 0, 0, as the main frame's content area does
// not apply here.
IntRect ViewIndependentBlockUI::VisibleRect()
{
    if (!m_background)
        return IntRect {};
    return IntRect { 0, 0, m_background->Width, m_background->Height };
}

// Differs from the page version in leaving the background's height alone: here OnResize has
// already fitted it to the window.
void ViewIndependentBlockUI::FitToFrame()
{
    if (!m_background)
        return;
    if (m_hScrollBar && m_hBarPanel) {
        m_hBarPanel->Top = m_background->Top + m_background->Height - m_hBarPanel->Height;
        m_hScrollBar->Top = m_hBarPanel->Top + (m_hBarPanel->Height - m_hScrollBar->Height) / 2;
    }
    FitGrid();
}

void ViewIndependentBlockUI::OnUploadDone()
{
    // The groups are the main window's: its frame reloads them and the
    // group page it shows. Here they are read again from the pool text the
    // upload kept, since the frame's reload runs at its own window's turn.
    if (GameCenter* center = Center(); center && Profile::Current)
        center->LoadStockPool(Profile::Current->poolDocument);
    // Every window hears it; only the main frame answers it.
    CustomUIManager::Broadcast(kWatchlistGroupsChanged, 0, 0, -1);
    OnGroupsChanged();
}

// Registration.

void RegisterWatchlistScreens()
{
    RegisterPageMaker("ViewBlockUI", []() -> CustomUI* { return new ViewBlockUI(); });
    GameContext::DetachedScreenKind kind;
    kind.className = "ViewIndependentBlockUI";
    // Both arguments are ignored; the grid starts without a given stock or group.
    kind.create = [](const std::string&, const std::string&) -> CustomUI* {
        auto* screen = new ViewIndependentBlockUI();
        if (!screen->Create(false))
            return nullptr; // released to its manager
        // Created hidden and shown only once creation has worked.
        screen->SetVisible(true);
        return screen;
    };
    GameContext::RegisterDetachedScreen(GameContext::DetachedBlock, std::move(kind));
    RegisterCompareScreen();
}
