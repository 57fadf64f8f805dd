/*
 * Decides which text runs may be joined on a line and packs a run's font flags into style bits: a
 * bold link gives 1 + 4 = 5.
 */
#include "graphics/html/HTMLItem.h"

bool HTMLItem::SameStyle(const HTMLItem& a, const HTMLItem& b)
{
    return a.Kind == HTML_ITEM_TEXT && b.Kind == HTML_ITEM_TEXT && a.Size == b.Size && a.Link == b.Link
        && a.Color == b.Color && a.Face == b.Face && a.Bold == b.Bold && a.Italic == b.Italic
        && a.Underline == b.Underline && a.PageFill == b.PageFill;
}

uint32_t HTMLItem::DisplayStyle() const
{
    uint32_t style = 0;
    if (Bold)
        style |= 1;
    if (Italic)
        style |= 2;
    if (Underline || !Link.empty())
        style |= 4;
    return style;
}
