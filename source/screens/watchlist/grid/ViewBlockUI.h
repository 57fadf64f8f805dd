#pragma once

#include "chart/StockInfo.h"
#include "datacenter/records/StockGroup.h"
#include "globalfunc/Geometry.h"
#include "screens/frame/PageInterfaces.h"
#include "screens/stocklist/ViewNewUI.h"
#include "screens/techchart/ViewUnitUI.h"
#include "screens/watchlist/GroupWriter.h"
#include "screens/watchlist/ViewGroupUI.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ChildScreen;
class CustomUI;
class RowPickUI;
class VCCheckBox;
class VCScrollBar;
class ViewIndependentDetailUI;

// The tile grid's arithmetic, kept apart to be checked on plain numbers.
namespace blockgrid {

// Tiles per row when the profile or the picker gives none usable.
constexpr int32_t kDefaultColumns = 4;
// The bars move by a tenth of the grid area per step.
constexpr int32_t kStepsPerPanel = 10;
// One wheel notch is 100.
constexpr double kWheelNotch = 100.0;

// A column count of at least 1: anything below reads as the default.
int32_t UsableColumns(int32_t columns);

struct Layout {
    int32_t rows { 0 };
    int32_t contentWidth { 0 };
    int32_t contentHeight { 0 };
    int32_t hRange { 0 }; // 0: the horizontal bar pair is hidden
    int32_t vRange { 0 }; // 0: the vertical bar pair is hidden
};

// n tiles of one size in `columns` columns against a panel of the given size.
Layout Measure(int32_t tiles, int32_t columns, int32_t tileWidth, int32_t tileHeight, int32_t panelWidth,
               int32_t panelHeight);

// A bar's position after an arrow key: one step towards `direction` (-1 or
// 1), held within 0 and the range.
int32_t KeyPosition(int32_t position, int32_t step, int32_t direction, int32_t range);

// A bar's position after the wheel: position - (delta / 100) x step, taken
// toward zero, held within 0 and the range.
int32_t WheelPosition(int32_t position, int32_t step, int32_t delta, int32_t range);

} // namespace blockgrid

// The stocks of one watch-list group as a grid of chart tiles, optionally
// after three index tiles: mode 0 the day's line cells, mode 1 the K-line
// unit tiles ending with an add tile. The columns come from the profile
// ("ShowBrowseNum") and the column picker. Adding and removing a stock
// rewrites every group through the group writer. The page owns its stock
// records; its tiles are its child screens. Main thread only.
class ViewBlockUI : public ViewGroupUI, public IWatchlistPage, public IStockPickerOwner, public IStockTileOwner {
public:
    enum Mode : int32_t { ModeCharts = 0, ModeUnits = 1, kModes = 2 };
    // The title bar of the main frame while the grid shows (detail and logout).
    static constexpr int32_t kTitleButtons = 6;
    // Messages the page answers.
    static constexpr int32_t kColumnPickerMessage = 14;
    static constexpr int32_t kOpenStockMessage = 10;
    // Texts: a code the page already shows; the groups were saved.
    static constexpr int32_t kCodeShownText = 89;
    static constexpr int32_t kSavedText = 252;
    // Index tiles: their numbers in mode 1 and their text numbers in mode 0.
    static constexpr int32_t kIndexTiles = 3;

    ViewBlockUI();
    ~ViewBlockUI() override;

    std::string ClassName() const override { return "ViewBlockUI"; }
    UI* New() const override { return new ViewBlockUI(); }
    std::string LayoutFileName() const override { return "viewblockui.xml"; }
    void OnCreate(UICreateContext& context) override;
    void OnRelease() override;
    void OnShow(bool visible) override;
    void OnChildClosed(UI* child, int32_t result) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void HideChildren() override;
    void FitToFrame() override;

    // ViewGroupUI
    void ClearStocks(GroupItem* item) override;
    void OnGroupsChanged() override;
    void ShowGroup(GroupItem* item) override;
    void* AddStock(const std::string& code) override;
    void EditGroups() override;

    // IWatchlistPage: the main frame's reload after an upload.
    void ResetSelection() override { OnGroupsChanged(); }
    void ApplyGroupStocks(const std::string&) override { }
    void SelectStockInList(const std::string&) override { }

    // IStockPickerOwner: the add tile's pick.
    void AddCode(const std::string& code) override { AddStockToGroup(code); }

    // IStockTileOwner: a stock tile's delete button.
    void RemoveStock(const std::string& code) override;
    void AddStockToGroup(const std::string& code);
    void UploadGroups();

    void SetMode(int32_t mode);
    void SetColumns(int32_t columns) { m_columns = blockgrid::UsableColumns(columns); }
    void ApplyChartKind(int32_t row);
    void ShowColumnPicker();
    // A bar's position changed: every tile follows.
    void OnHorizontalScroll();
    void OnVerticalScroll();

    int32_t Mode() const { return m_mode; }
    int32_t Columns() const { return m_columns; }
    // The first tile's size: the column width and the height of a row of
    // its kind.
    int32_t TileWidth() const { return m_tileWidth; }
    int32_t TileHeight() const { return m_tileHeight; }
    const std::vector<CustomUI*>& Tiles() const { return m_tiles; }
    const std::vector<std::unique_ptr<StockInfo>>& Stocks() const { return m_stocks; }
    VCScrollBar* HorizontalBar() const { return m_hScrollBar; }
    VCScrollBar* VerticalBar() const { return m_vScrollBar; }
    bool UploadPending() const { return m_upload.Pending(); }

protected:
    // The rectangle the tiles are shown in.
    virtual IntRect VisibleRect();
    // The upload succeeded: the groups are reloaded where they are shown.
    virtual void OnUploadDone();
    void ReleaseTiles();
    void PlaceTile(CustomUI* tile);
    void LayoutTiles();
    void MakeTiles();
    void SetScrollBars();
    void MoveTiles();
    void FitGrid();
    void RaiseControls();
    void OnModeBox(int32_t mode);
    void OnExpBox();
    void ToggleSelectList();
    void OnUploaded(int32_t result);

    VCCheckBox* m_modeBoxes[kModes] {};
    VCCheckBox* m_expCheckBox { nullptr };
    VCButton* m_selectButton { nullptr };
    VCButton* m_selectOpenButton { nullptr };
    VCListBox* m_selectListBox { nullptr };
    VisualComponent* m_stockPanel { nullptr };
    VCScrollBar* m_hScrollBar { nullptr };
    VCScrollBar* m_vScrollBar { nullptr };
    VisualComponent* m_hBarPanel { nullptr };
    VisualComponent* m_vBarPanel { nullptr };
    VisualComponent* m_nonePanel { nullptr };
    VisualComponent* m_noneLabel { nullptr };
    VisualComponent* m_mainLabel { nullptr };
    std::vector<std::unique_ptr<StockInfo>> m_stocks;
    std::string m_codeToRemove;
    std::string m_codeToAdd;
    int32_t m_columns { blockgrid::kDefaultColumns };
    int32_t m_mode { ModeCharts };
    int32_t m_tileWidth { 0 };
    int32_t m_tileHeight { 0 };
    int32_t m_contentHeight { 0 };
    bool m_addTile { true };
    RowPickUI* m_columnPicker { nullptr }; // a child once made
    std::vector<CustomUI*> m_tiles; // children, in grid order
    // Where each tile was placed before scrolling.
    std::vector<std::pair<int32_t, int32_t>> m_placed;
    WatchlistUpload m_upload;
    std::unique_ptr<ChildScreen> m_childScreens; // the group editor, made on first use
};

// The grid alone in a detached window: it fills the window, shows the main
// window's groups, has no add tile, opens a stock in its own detail screen
// and its "SettingButton" opens the column picker.
class ViewIndependentBlockUI : public ViewBlockUI {
public:
    static constexpr int32_t kResizedMessage = 360;

    ViewIndependentBlockUI() = default;
    ~ViewIndependentBlockUI() override = default;
    std::string ClassName() const override { return "ViewIndependentBlockUI"; }
    UI* New() const override { return new ViewIndependentBlockUI(); }
    std::string LayoutFileName() const override { return "viewindependentblockui.xml"; }
    void OnCreate(UICreateContext& context) override;
    void OnShow(bool visible) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void OnResize(int32_t width, int32_t height) override;
    void FitToFrame() override;
    bool IsInFrame() const override { return false; }

    void OpenDetail(const std::string& code, int32_t kind);
    ViewIndependentDetailUI* Detail() const { return m_detail; }

protected:
    IntRect VisibleRect() override;
    void OnUploadDone() override;

private:
    VisualComponent* m_settingButton { nullptr };
    ViewIndependentDetailUI* m_detail { nullptr }; // a child once made
};

// Page key 2, detached type 2 and the comparison page; called once by the
// shell before the main frame is made.
void RegisterWatchlistScreens();
