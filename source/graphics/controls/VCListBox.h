#pragma once

#include "graphics/controls/VCAttachedScrollBar.h"

class VCListBox;

// The list box's bars sit just outside its edges (ParentAlign).
class VCListBoxVScrollBar : public VCAttachedScrollBar {
public:
    enum Align : int32_t { PA_RIGHT = 0, PA_LEFT = 1, PA_NONE = 2 };
    explicit VCListBoxVScrollBar(VCListBox* list);
    void Update() override;

    VCListBox* List; // the owner
};

class VCListBoxHScrollBar : public VCAttachedScrollBar {
public:
    enum Align : int32_t { PA_BOTTOM = 0, PA_TOP = 1, PA_NONE = 2 };
    explicit VCListBoxHScrollBar(VCListBox* list);
    void Update() override;

    VCListBox* List; // the owner
};

// A grid of text cells: optional header row, fixed-height rows, frozen
// leading columns, a selected and a hot row, and its own scroll bars.
class VCListBox : public VCBitPanel {
public:
    enum Scroll : int32_t { SCROLL_NONE = 0, SCROLL_VERTICAL = 1, SCROLL_HORIZONTAL = 2, SCROLL_BOTH = 3 };

    VCListBox();
    ~VCListBox() override = default;

    void LoadProperties(const VCPropertyBag& bag, const std::string& prefix) override;
    void SaveProperties(VCPropertyBag& bag, const std::string& prefix) override;
    void Update() override;
    void Draw() override;
    void Invalidate() override;
    void MouseMove(int32_t x, int32_t y) override;
    void MouseDown(int32_t button, int32_t x, int32_t y) override;
    void MouseWheel(int32_t delta) override;
    virtual void DrawHeaderCell(int32_t column, const DisplayRect& cell);
    virtual void DrawItemCell(int32_t index, const DisplayRect& cell);
    // The width a cell's text may take before it is drawn smaller.
    int32_t CellTextRoom(int32_t cellWidth, const VCFontStyle& font) const;
    virtual void DrawSelection();
    virtual void DrawHotRow();
    virtual void DrawHeader();
    virtual void DrawItems();

    void SetItems(const std::vector<std::string>& items);
    void SetHeaders(const std::vector<std::string>& headers);
    int32_t Columns() const { return Headers.empty() ? 1 : int32_t(Headers.size()); }
    int32_t RowCount() const;
    int32_t RowAtY(int32_t y) const;
    int32_t CellAt(int32_t x, int32_t y) const;
    bool CellToRowCol(int32_t index, int32_t& row, int32_t& column) const;
    bool CellRect(int32_t index, DisplayRect& rect) const;
    int32_t ContentHeight(bool withHeader) const;
    int32_t ContentWidth() const;
    // The stored cell drawn at shown cell `index`: the same index unless
    // the rows are drawn last row on top (LastRowOnTop).
    int32_t StoredIndex(int32_t index) const;
    // The cells in the order they are drawn, top row first.
    std::vector<std::string> ShownItems() const;

    static void RegisterClass();

    std::vector<std::string> Items;
    int32_t RowIndex { -1 };
    int32_t ItemWidth { 100 };
    int32_t ItemHeight { 12 };
    int32_t HeaderHeight { 0 };
    VCFontStyle Font;
    VCFontStyle HeaderFont;
    bool Selectable { true };
    bool AutoScroll { true };
    bool AutoItemHeight { true };
    bool AutoItemWidth { false };
    int32_t TextPadding { 4 };
    int32_t FreezeColumns { 0 };
    std::vector<std::string> Headers;
    bool ShowHeader { false };
    VCColor HeaderColor { 0.75f, 0.75f, 0.75f, 1 };
    VCColor GridColor { 0, 0, 0, 1 };
    VCColor HighlightColor { 0, 0, 0.8f, 0.5f };
    VCColor HotSpotColor { 0, 0, 0, 0 };
    int32_t ScrollType { SCROLL_NONE };
    // Items are kept oldest row first and drawn newest (last) row on top, so
    // a growing list appends its new rows in place of moving every cell;
    // rows are whole (Items holds a multiple of Columns()). Row numbers
    // (RowIndex, HotRow, RowAtY, CellAt) and draw handlers' indexes count
    // shown rows.
    bool LastRowOnTop { false };

    std::vector<int32_t> ColumnWidths;
    int32_t HotRow { -1 };
    int32_t HeaderOffset { 0 };
    int32_t FrozenWidth { 0 };
    int32_t ScrollX { 0 };
    int32_t ScrollY { 0 };
    int32_t TextHeight { 0 };
    bool LayoutDirty { false };
    VCListBoxVScrollBar* VScrollBar; // owned as children
    VCListBoxHScrollBar* HScrollBar;

private:
    void DrawRowBand(int32_t row, const VCColor& color);
};
