"""Layouts: stock comparison page."""

from palette import (
    ACCENT, BOARD, BOLD, CENTER, LEFT_MIDDLE, LINE, MUTED, RAISED, TEXT, WINDOW, argb, button, font, label,
    obj, panel, scroll_bar_colors,
)
from shared import edit, hidden, register
from topics.groups import GROUPS_DELETE, GROUPS_MOVE, groups_mark
from topics.pageframe import PAGE_H
from topics.zw import RIGHT_MIDDLE


# The comparison page: the list at the left (search box with its drop-down,
# the listed stocks drawn from the row templates, export and confirm at the
# foot) and the table at the right (head row, figure names, value cells all
# drawn from templates at the table's top-left corner, moved per cell).
COMPARE_LIST_W = 520
COMPARE_ROW = 64
COMPARE_W, COMPARE_R, COMPARE_HEAD = 240, 48, 56


def compare_page():
    h = PAGE_H
    lx, lw = 24, COMPARE_LIST_W - 48
    list_top = 140
    foot = 72
    tx = COMPARE_LIST_W + 16
    tw = 1920 - tx
    r, w, head = COMPARE_R, COMPARE_W, COMPARE_HEAD
    objs = [
        panel("BgPanel", 0, 0, 1920, h, WINDOW),
        panel("ListBoard", 0, 0, COMPARE_LIST_W, h, BOARD),
        label("HeadLabel", lx, 12, lw, 40, "股票比較（最多 10 檔）", 22, TEXT, LEFT_MIDDLE | BOLD),
        *edit("StockEdit", lx, 60, lw, 60, "輸入代號或名稱", reserve=8),
        panel("StockListPanel", lx, list_top, lw, h - foot - list_top, WINDOW),
        button("ExportButton", lx, h - foot, lw // 2 - 8, foot, "匯出報告", size=22, color=RAISED),
        button("ConfirmButton", lx + lw // 2 + 8, h - foot, lw // 2 - 8, foot, "開始比較", primary=True,
               color=RAISED),
        # The table's backgrounds lie under its panel, which draws every
        # cell over them.
        panel("TopPanel", tx, 0, tw, head, RAISED),
        panel("TitlePanel", tx, head, w, h - head, BOARD),
        panel("ItemListPanel", tx, 0, tw, h, WINDOW, 0),
        hidden(obj("ScrollBar", "scrollbar", 1920 - 8, head, 8, h - head, Orientation="VERTICAL",
                   **scroll_bar_colors(""))),
    ]
    # A list row: its board while dragged, delete mark, caption, move handle
    # and the separator on its last pixel.
    rows = [
        panel("BoardPanel", lx, list_top, lw, COMPARE_ROW, RAISED),
        groups_mark("DelPanel", lx + 14, list_top + 16, 32, GROUPS_DELETE, kind="bitpanel"),
        label("StockLabel", lx + 60, list_top, lw - 120, COMPARE_ROW, "", 22, TEXT, LEFT_MIDDLE),
        groups_mark("MovePanel", lx + lw - 52, list_top + 12, 40, GROUPS_MOVE, kind="bitpanel"),
        panel("LinePanel", lx, list_top + COMPARE_ROW - 1, lw, 1, LINE),
        # A table cell: figure name (W x R), column head, value, separator.
        label("TitleLabel", tx + 20, head, w, r, "", 20, MUTED, LEFT_MIDDLE),
        label("NameLabel", tx, 0, w, head, "", 20, TEXT, CENTER | BOLD),
        label("NumLabel", tx, head, w - 24, r, "", 20, TEXT, RIGHT_MIDDLE),
        panel("SeperatePanel", tx, head + r - 1, w, 1, LINE),
    ]
    objs += [hidden(item) for item in rows]
    box = dict(ItemHeight="44", ItemWidth=str(lw - 16), GridColor=argb(LINE), AutoItemHeight="false",
               TextPadding="16", Visible="false", Color=argb(RAISED), BevelStyle="BEVEL_NONE",
               HighlightColor=argb(ACCENT, 0x40), ScrollType="SCROLL_VERTICAL", **font(20, TEXT, LEFT_MIDDLE))
    box.update(scroll_bar_colors("VScrollBar."))
    # Its scroll bar rides on its right edge, inside the board.
    objs.append(obj("StockListBox", "listbox", lx, 124, lw - 16, 44 * 10, **box))
    return objs


register(__name__, {
    "compareui.xml": compare_page,
})
