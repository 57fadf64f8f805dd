#pragma once

#include "graphics/controls/UI_ScrollCtrl.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/controls/VisualComponent.h"
#include "ui/CustomUI.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// A self-drawn list whose rows the member reorders by dragging their move
// handle: a press elsewhere scrolls the list, a tap (the scroll travelled no
// more than the drag threshold) goes to the owner, and a dragged row dropped
// inside the panel takes its new place while the rows it passes make room.
// The group editor and the batch add-to-groups dialog use it for all four of
// their lists. Rows are owned by the dialog; a row type has `y`, `height`
// and `hover`, and `ReorderRowShown(const Row&)` tells whether it is shown.
// Main thread only.

// The drag of one dialog, shared by its lists, relative to the pressed panel.
struct ReorderDrag {
    int32_t pressX { 0 };
    int32_t grab { 0 }; // press y plus the scroll position minus the row's y
    int32_t x { 0 };
    int32_t y { 0 };
};

// Auto-scroll while a row is dragged near either end of its list.
constexpr int32_t kReorderAutoScrollBand = 10;
constexpr int32_t kReorderAutoScrollStep = 10;

// Draws a row template moved by (dx, dy) and clipped to the list panel, then
// puts it back. Templates stand in the layout where the list's first row is.
void DrawReorderTemplate(VisualComponent* control, const VisualComponent* panel, int32_t dx, int32_t dy);

// Whether any of a row `height` high, drawn `offset` below the templates'
// place, shows in the list panel.
inline bool ListRowShown(const VisualComponent& panel, int32_t offset, int32_t height)
{
    return offset < panel.Height && offset + height > 0;
}

// The new order after a drop at content position `p`: the rows before, the
// dragged row, the rows after, then the rows not shown, each kept in its
// order. Rows after the dragged one compare their bottom with p plus one row
// when the dragged row lies wholly above p, p minus one row when wholly
// below, else p. Nothing changes when `dragged` is not among the rows.
template<typename Row>
void DropReorderRow(std::vector<std::unique_ptr<Row>>& rows, const Row* dragged, int32_t p)
{
    if (std::none_of(rows.begin(), rows.end(), [dragged](const std::unique_ptr<Row>& r) { return r.get() == dragged; }))
        return;
    std::vector<std::unique_ptr<Row>> before, after, hidden;
    std::unique_ptr<Row> moving;
    int32_t compared = p;
    for (auto& row : rows) {
        if (row.get() == dragged) {
            if (row->y + row->height < p)
                compared = p + row->height;
            else if (row->y > p)
                compared = p - row->height;
            moving = std::move(row);
        } else if (!ReorderRowShown(*row)) {
            hidden.push_back(std::move(row));
        } else if (row->y + row->height <= compared) {
            before.push_back(std::move(row));
        } else {
            after.push_back(std::move(row));
        }
    }
    rows.clear();
    for (auto* part : { &before, &after }) {
        if (part == &after)
            rows.push_back(std::move(moving));
        for (auto& row : *part)
            rows.push_back(std::move(row));
    }
    for (auto& row : hidden)
        rows.push_back(std::move(row));
}

// Where a shown row is drawn while another row of its list is dragged: one
// row down when it stands above the dragged row and the dragged row's top
// (`draggedTop`, in view) has passed above it, one row up in the opposite
// case. `top` is the row's top in view.
inline int32_t ReorderShift(int32_t rowY, int32_t draggedY, int32_t draggedTop, int32_t top, int32_t height)
{
    if (rowY < draggedY && draggedTop < top)
        return height;
    if (rowY > draggedY && draggedTop > top)
        return -height;
    return 0;
}

template<typename Row>
class ReorderList {
public:
    using Rows = std::vector<std::unique_ptr<Row>>;

    VisualComponent* panel { nullptr };
    VCScrollBar* bar { nullptr };
    UI_ScrollCtrl* scroll { nullptr };
    VisualComponent* handle { nullptr }; // the move-handle template
    Rows* rows { nullptr }; // null: the list takes no pointer input
    ReorderDrag* drag { nullptr }; // the dialog's
    Row* pressed { nullptr };
    Row* dragged { nullptr };
    // Draws one row at an offset from the templates' place.
    std::function<void(Row&, int32_t dx, int32_t dy)> drawRow;
    // A tap on a row; x and y relative to the panel.
    std::function<void(Row&, int32_t x, int32_t y)> tapRow;
    // After a drop reordered the rows.
    std::function<void()> dropped;

    int32_t Position() const { return bar ? bar->Position : 0; }
    void EndDrag()
    {
        pressed = nullptr;
        dragged = nullptr;
    }

    // x, y in window pixels (strict bounds).
    Row* FindAt(int32_t x, int32_t y) const
    {
        if (!rows || !panel || x <= panel->Left || x >= panel->Left + panel->Width)
            return nullptr;
        for (const auto& row : *rows) {
            if (!ReorderRowShown(*row))
                continue;
            const int32_t top = panel->Top + row->y - Position();
            if (y > top && y < top + row->height)
                return row.get();
        }
        return nullptr;
    }

    // Whether x, y (relative to the panel) lie inside a row template as
    // placed for `row`.
    bool InTemplate(const VisualComponent* control, const Row& row, int32_t x, int32_t y) const
    {
        if (!control || !panel)
            return false;
        const int32_t left = control->Left - panel->Left;
        const int32_t top = control->Top + row.y - panel->Top - Position();
        return x > left && x < left + control->Width && y > top && y < top + control->Height;
    }

    void Press(int32_t x, int32_t y)
    {
        if (!rows || !panel)
            return;
        if (scroll)
            scroll->OnPress(x, y);
        pressed = FindAt(panel->Left + x, panel->Top + y);
        dragged = nullptr;
        if (pressed && drag && InTemplate(handle, *pressed, x, y)) {
            dragged = pressed;
            drag->pressX = x;
            drag->grab = y + Position() - pressed->y;
            drag->x = x;
            drag->y = y;
        }
    }

    void Move(int32_t x, int32_t y)
    {
        if (!rows || !panel)
            return;
        if (dragged && drag) {
            drag->x = x;
            drag->y = y;
            return;
        }
        if (scroll && scroll->Dragging)
            scroll->OnDrag(x, y);
        Row* hit = FindAt(panel->Left + x, panel->Top + y);
        for (auto& row : *rows)
            row->hover = row.get() == hit;
    }

    void Release(int32_t x, int32_t y)
    {
        if (!rows || !panel)
            return;
        if (dragged && drag) {
            Row* moved = dragged;
            EndDrag();
            if (x < 0 || y < 0 || x > panel->Width || y > panel->Height)
                return;
            DropReorderRow(*rows, moved, y + Position());
            if (dropped)
                dropped();
            return;
        }
        if (scroll)
            scroll->OnRelease(x, y);
        Row* tapped = pressed;
        pressed = nullptr;
        if (!tapped || (scroll && scroll->Travelled > CustomUI::DragThreshold()))
            return;
        if (FindAt(panel->Left + x, panel->Top + y) == tapped && tapRow)
            tapRow(*tapped, x, y);
    }

    void Paint()
    {
        if (!rows || !panel || !drawRow)
            return;
        const int32_t draggedTop = drag ? drag->y - drag->grab : 0;
        for (auto& row : *rows) {
            if (row.get() == dragged || !ReorderRowShown(*row))
                continue;
            const int32_t top = row->y - Position();
            if (top + row->height < 0 || top > panel->Height)
                continue;
            const int32_t shift = dragged ? ReorderShift(row->y, dragged->y, draggedTop, top, row->height) : 0;
            drawRow(*row, 0, top + shift);
        }
        if (dragged && drag)
            drawRow(*dragged, drag->x - drag->pressX, draggedTop);
    }

    // One frame's auto-scroll; the position stays within Min and Max.
    void AutoScroll()
    {
        if (!dragged || !drag || !bar || !panel)
            return;
        int32_t position = bar->Position;
        if (drag->y < kReorderAutoScrollBand + 1)
            position -= kReorderAutoScrollStep;
        else if (drag->y >= panel->Height - kReorderAutoScrollBand)
            position += kReorderAutoScrollStep;
        position = std::max(bar->Min, std::min(position, bar->Max));
        if (position != bar->Position) {
            bar->Position = position;
            bar->Update();
        }
    }
};
