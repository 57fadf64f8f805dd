#pragma once

#include "ui/CustomUI.h"
#include "ui/RequestChain.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GameCenter;
class VCEdit;
class VCLabel;
class VCListBox;
class VCScrollBar;

// One row of the comparison list: `position` is its top inside the list
// panel, `label` the code, one blank and the stock's name.
struct CompareItem {
    int32_t position { 0 };
    int32_t height { 0 };
    std::string label;
    std::string code;
};

// One stock column of the comparison table; `position` is its left before
// scrolling, the values follow the table's rows.
struct CompareColumn {
    static constexpr size_t kFigures = 21;
    int32_t position { 0 };
    int32_t width { 0 };
    std::string stockName;
    std::string stockCode;
    std::array<double, kFigures> values {}; // amounts among them: not floats
};

namespace comparetable {

// The reply keys of the table's rows, top to bottom.
extern const char* const kFigureKeys[CompareColumn::kFigures];
// Rows shown with their own rule: a negative PEG is no figure, and capital
// expenditures are an outflow shown with the sign reversed.
constexpr size_t kPegRow = 9;
constexpr size_t kCapexRow = 17;
// Display texts of the row names start here (one per row).
constexpr int32_t kFirstFigureText = 6801;

// The text of one value cell.
std::string CellText(size_t row, double value);

// The new order of `count` rows of one height after the row `dragged` was
// dropped at `y` (panel pixels, rows at i x height): indexes into the old
// order.
std::vector<size_t> DropOrder(size_t count, int32_t height, size_t dragged, int32_t y);

// A table scroll offset after a drag: `wanted` held between panel - total
// and 0; 0 while everything fits.
float ClampScroll(float wanted, float total, float panel);

} // namespace comparetable

// The stock comparison page: up to ten stocks, picked by code or name from
// the local stock table, listed at the left (opened, deleted and reordered
// by dragging) and compared side by side on 21 figures of the
// stock-selection service at the right; the table is dragged to scroll. The
// list is kept in the profile's "CompareHistory" each time a comparison
// arrives, and the export opens the service's report on that list in the
// system browser. A page of the main frame; main thread only.
class CompareUI : public CustomUI {
public:
    static constexpr size_t kMaxItems = 10;
    // Title-bar buttons while the page shows (exit, logout, search).
    static constexpr int32_t kTitleButtons = 13;
    static constexpr int32_t kCompareMessage = 148;
    static constexpr int32_t kReportMessage = 149;
    // Texts: the list is full; an address the page will not open.
    static constexpr int32_t kListFullText = 8231;
    static constexpr int32_t kBadAddressText = 9037;

    CompareUI();
    ~CompareUI() override;

    std::string ClassName() const override { return "CompareUI"; }
    UI* New() const override { return new CompareUI(); }
    std::string LayoutFileName() const override { return "compareui.xml"; }
    void OnCreate(UICreateContext& context) override;
    void OnRelease() override;
    void OnShow(bool visible) override;
    void Update(float seconds) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void OnMessageBoxResult(const MessageBoxRequest&, int32_t) override { }
    void OnActivate(bool) override { }
    void FitToFrame() override;

    // The data center asked and read; the main frame's by default.
    void SetCenter(GameCenter* center) { m_center = center; }

    void RebuildItems();
    void ClearItems();
    void AddPickedStock();
    void Compare();
    void OnExport();
    void BuildColumns();

    // The search edit.
    void OnSearchChange();
    void OnEditKey(int32_t key);
    void OnEditPress();
    void OnSearchPick();

    // The list; x, y relative to the list panel.
    int32_t ItemAt(int32_t x, int32_t y) const; // screen pixels; -1 for none
    void OnStockPress(int32_t x, int32_t y);
    void OnStockMove(int32_t x, int32_t y);
    void OnStockRelease(int32_t x, int32_t y);
    void OnStockPaint();

    // The table; x, y relative to the table panel.
    void OnTablePress(int32_t x, int32_t y);
    void OnTableMove(int32_t x, int32_t y);
    void OnTableRelease();
    void OnTablePaint();

    const std::vector<std::unique_ptr<CompareItem>>& Items() const { return m_items; }
    const std::vector<std::unique_ptr<CompareColumn>>& Columns() const { return m_columns; }
    const RequestChain& CompareAsk() const { return m_compareAsk; }
    std::vector<std::string> ItemCodes() const;
    float ScrollX() const { return m_scrollX; }
    float TotalWidth() const { return m_totalWidth; }
    bool AddPending() const { return m_addPending; }
    VCEdit* StockEdit() const { return m_stockEdit; }
    VCListBox* StockListBox() const { return m_stockListBox; }
    VisualComponent* StockListPanel() const { return m_stockListPanel; }
    VisualComponent* ItemListPanel() const { return m_itemListPanel; }
    VisualComponent* DelPanel() const { return m_delPanel; }
    VisualComponent* MovePanel() const { return m_movePanel; }

private:
    GameCenter* Center() const;
    int32_t RowHeight() const;
    int32_t ColumnWidth() const;
    int32_t TableRowHeight() const;
    void LayoutItems();
    void LayoutColumns();
    void SetEditQuietly(const std::string& text);
    void HideSearchList();
    void OpenReport();
    // Shows a template at its layout place moved by (dx, dy) with `clip`
    // (left, top, right, bottom relative to the table panel), then puts it
    // back.
    void DrawInTable(VisualComponent* control, int32_t dx, int32_t dy, const int32_t clip[4]);

    VisualComponent* m_bgPanel { nullptr };
    VisualComponent* m_stockListPanel { nullptr };
    VCEdit* m_stockEdit { nullptr };
    VCListBox* m_stockListBox { nullptr };
    VCLabel* m_stockLabel { nullptr };
    VisualComponent* m_delPanel { nullptr };
    VisualComponent* m_movePanel { nullptr };
    VisualComponent* m_linePanel { nullptr };
    VisualComponent* m_boardPanel { nullptr };
    VisualComponent* m_exportButton { nullptr };
    VisualComponent* m_confirmButton { nullptr };
    VisualComponent* m_itemListPanel { nullptr };
    VisualComponent* m_topPanel { nullptr };
    VisualComponent* m_titlePanel { nullptr };
    VCLabel* m_titleLabel { nullptr };
    VCLabel* m_nameLabel { nullptr };
    VCLabel* m_numLabel { nullptr };
    VisualComponent* m_seperatePanel { nullptr };
    VCScrollBar* m_scrollBar { nullptr };

    std::vector<std::unique_ptr<CompareItem>> m_items;
    std::vector<std::unique_ptr<CompareColumn>> m_columns;
    int32_t m_pressed { -1 }; // index into m_items
    int32_t m_dragged { -1 };
    int32_t m_pressX { 0 };
    int32_t m_grab { 0 };
    int32_t m_pointerX { 0 };
    int32_t m_pointerY { 0 };
    float m_scrollX { 0 };
    int32_t m_scrollY { 0 };
    float m_totalWidth { 0 };
    float m_totalHeight { 0 };
    bool m_tableDragging { false };
    float m_grabX { 0 };
    float m_grabY { 0 };
    bool m_addPending { false };
    bool m_firstUpdate { true };
    // The comparison of the listed stocks: a failure is told once and asked
    // again after 2 s, then 4 ... at most 60 s, until the next choice.
    RequestChain m_compareAsk;
    bool m_quiet { false };
    GameCenter* m_center { nullptr }; // not owned
};

// The comparison page; called by the watch-list library's registration.
void RegisterCompareScreen();
