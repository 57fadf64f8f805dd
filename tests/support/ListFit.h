#pragma once

// Whether a list's figures end within the list as drawn: each shown row's
// last cell, found after the row's first one among a frame's texts and
// measured as the display draws it, ends left of the list's edge or of its
// shown vertical scroll bar.
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "support/DrawnTexts.h"

#include <cstdint>
#include <string>

// The right edge of a list's room for figures: its own, or its shown
// vertical scroll bar's left.
inline int32_t ListRoomRight(const VCListBox& list)
{
    int32_t limit = list.Left + list.Width;
    if (list.VScrollBar && list.VScrollBar->Visible)
        limit -= list.VScrollBar->Width;
    return limit;
}

// Where a drawn text of the list's font ends.
inline int32_t DrawnEnd(ShapeDisplay& display, const VCListBox& list, const DrawnText& text)
{
    int32_t w = 0, h = 0;
    display.SetFont(list.Font.FontName, list.Font.FontSize, list.Font.DisplayStyle());
    display.MeasureText(text.text, w, h);
    return text.x + w;
}

// The rows whose last cell runs past the list, as "first ... last ends at x
// past limit"; "" when none does. `drawn` counts the rows found drawn.
inline std::string LastCellsPastTheList(ShapeDisplay& display, const DrawnFrame& frame, const VCListBox& list,
                                        int& drawn)
{
    drawn = 0;
    const int32_t limit = ListRoomRight(list);
    const size_t columns = size_t(list.Columns());
    if (columns < 2)
        return "one column";
    std::string past;
    size_t from = 0;
    for (size_t first = 0; first + columns <= list.Items.size(); first += columns) {
        const size_t name = frame.Find(list.Items[first], from);
        if (name == frame.texts.size())
            continue; // scrolled out of sight
        const std::string& text = list.Items[first + columns - 1];
        const size_t last = frame.Find(text, name + 1);
        if (last == frame.texts.size())
            continue;
        from = last + 1;
        ++drawn;
        const int32_t end = DrawnEnd(display, list, frame.texts[last]);
        if (end > limit)
            past += list.Items[first] + " ... " + text + " ends at " + std::to_string(end) + " past " +
                    std::to_string(limit) + "; ";
    }
    return past;
}
