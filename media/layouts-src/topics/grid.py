"""Layouts: watch-list tile grid."""

from palette import (
    ACCENT, BOARD, CENTER, LEFT_MIDDLE, LINE, MUTED, RAISED, TEXT, WINDOW, argb, button, font, label, obj,
    panel, scroll_bar_colors,
)
from shared import check, hidden, register
from topics.kline import TILE_PERIODS
from topics.pageframe import PAGE_H


# The tile grid: a header strip with the group selector, the two mode boxes,
# the index switch and the chart-kind selector, then the grid area with a
# scroll bar at the right and one at the bottom. The page sizes and places
# the tiles inside "StockListPanel" itself.
GRID_HEAD_H = 64
GRID_BAR = 16


def tile_grid(detached=False):
    h = 1024 if detached else PAGE_H
    w = 1920
    top = GRID_HEAD_H
    grid_w, grid_h = w - GRID_BAR, h - top - GRID_BAR
    objs = [
        panel("BgPanel", 0, 0, w, h, WINDOW),
        panel("HeadPanel", 0, 0, w, top, BOARD),
        panel("HeadLine", 0, top - 2, w, 2, LINE),
        button("GroupButton", 8, 8, 344, 48, "自選股", size=22, color=RAISED),
        button("GroupOpenButton", 352, 8, 48, 48, "▾", size=20, color=RAISED, Selectable="true"),
        button("EditButton", 408, 8, 64, 48, "編輯", size=20, color=RAISED),
        check("ModeCheckBox0", 504, 18, 28, "走勢圖"),
        check("ModeCheckBox1", 664, 18, 28, "K線圖"),
        check("ExpCheckBox", 824, 18, 28, "隱藏指數"),
        hidden(button("SelectButton", 1000, 8, 136, 48, TILE_PERIODS[0], size=20, color=RAISED)),
        hidden(button("SelectOpenButton", 1136, 8, 48, 48, "▾", size=20, color=RAISED, Selectable="true")),
        hidden(label("MainLabel", 1200, 8, 400, 48, "", 20, MUTED, LEFT_MIDDLE)),
    ]
    if detached:
        objs.append(button("SettingButton", w - 136, 8, 128, 48, "設定", size=20, color=RAISED))
    objs += [
        panel("StockListPanel", 0, top, grid_w, grid_h, WINDOW, 0, Pickable="false"),
        panel("HBarPanel", 0, h - GRID_BAR, grid_w, GRID_BAR, BOARD),
        panel("VBarPanel", grid_w, top, GRID_BAR, h - top, BOARD),
        obj("HScrollBar", "scrollbar", 0, h - GRID_BAR + 4, grid_w, GRID_BAR - 8, Orientation="HORIZONTAL",
            **scroll_bar_colors("")),
        obj("VScrollBar", "scrollbar", grid_w + 4, top, GRID_BAR - 8, grid_h, Orientation="VERTICAL",
            **scroll_bar_colors("")),
        hidden(panel("NonePanel", w // 2 - 300, top + grid_h // 2 - 60, 600, 80, BOARD, 0)),
        hidden(label("NoneLabel", w // 2 - 300, top + grid_h // 2 + 20, 600, 48, "尚無自選股群組，請按「編輯」新增",
                     22, MUTED, CENTER)),
    ]
    box = dict(ItemHeight="44", ItemWidth="400", GridColor=argb(LINE), AutoItemHeight="false", TextPadding="12",
               Visible="false", Color=argb(RAISED), BevelStyle="BEVEL_NONE", HighlightColor=argb(ACCENT, 0x40),
               **font(20, TEXT, LEFT_MIDDLE))
    box.update(scroll_bar_colors("VScrollBar."))
    box.update(scroll_bar_colors("HScrollBar."))
    objs.append(obj("GroupListBox", "listbox", 8, 56, 464, 44 * 8, **box))
    select = dict(box, ItemWidth="184", Items="\n".join(TILE_PERIODS))
    objs.append(obj("SelectListBox", "listbox", 1000, 56, 184, 44 * len(TILE_PERIODS), **select))
    return objs


def tile_grid_detached():
    return tile_grid(True)


register(__name__, {
    "viewblockui.xml": tile_grid,
    "viewindependentblockui.xml": tile_grid_detached,
})
