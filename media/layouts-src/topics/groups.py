"""Layouts: watch-list groups."""

import os

from palette import (
    ACCENT, BOARD, BOLD, CENTER, LEFT_MIDDLE, LINE, MUTED, RAISED, RISE, TEXT, WINDOW, argb, button, font,
    label, obj, panel, scroll_bar_colors,
)
from shared import BH, BL, BT, BW, MEDIA, check, dim, edit, hidden, register, two_buttons
from topics.marketpages import list_scroll


def add_group():
    # The group-name dialog: a small board with the title, one input box and
    # Ok / Cancel. "BgPanel" is the board itself.
    bl, bt, bw, bh = 620, 312, 680, 400
    x, w = bl + 48, bw - 96
    return [
        dim(),
        panel("BgPanel", bl, bt, bw, bh, BOARD),
        panel("BoardEdge", bl, bt, bw, 4, ACCENT),
        label("MainLabel", x, bt + 24, w, 56, "新增群組", 26, TEXT, CENTER | BOLD),
        panel("TitleLine", x, bt + 88, w, 2, LINE),
        label("HintLabel", x, bt + 112, w, 36, "群組名稱可用中文、英文字母或數字", 18, MUTED, LEFT_MIDDLE),
        *edit("CodeEdit", x, bt + 160, w, 64, "輸入群組名稱", reserve=16),
        button("OkButton", bl + bw // 2 - 260, bt + bh - 96, 240, 64, "確定", primary=True, color=RAISED),
        button("CancelButton", bl + bw // 2 + 20, bt + bh - 96, 240, 64, "取消", color=RAISED),
    ]


def add_stock():
    # The add-to-groups board: the stock in the title, one row per group
    # drawn from the row templates (panel, name, tick, full shade, line)
    # inside "ItemListPanel", and Ok / Cancel.
    x, w = BL + 40, BW - 80
    list_top, row = BT + 112, 64
    list_h = (BH - 112 - 120) // row * row
    return [
        dim(),
        panel("BgPanel", BL, BT, BW, BH, BOARD),
        panel("BoardEdge", BL, BT, BW, 4, ACCENT),
        label("TitleLabel", x, BT + 24, w, 56, "", 26, TEXT, CENTER | BOLD),
        panel("TitleLine", x, BT + 88, w, 2, LINE),
        panel("ItemListPanel", x, list_top, w, list_h, WINDOW),
        panel("GroupPanel", x, list_top, w - 12, row, WINDOW),
        label("GroupLabel", x + 80, list_top, w - 200, row, "", 22, TEXT, LEFT_MIDDLE),
        check("CheckBox", x + 28, list_top + (row - 28) // 2, 28, ""),
        panel("FullPanel", x, list_top, w - 12, row, "000000", 0x80),
        panel("LinePanel", x + 16, list_top + row - 1, w - 44, 1, LINE),
        obj("NameEdit", "edit", x, list_top, 10, 10, Visible="false"),
        obj("ScrollBar", "scrollbar", x + w - 8, list_top, 8, list_h, Orientation="VERTICAL",
            **scroll_bar_colors("")),
    ] + two_buttons("確定", "取消")


# The group editor and the batch add-to-groups dialog: a wide board with the
# groups at the left and the stocks at the right. Each list is a panel the
# dialog paints row by row from the templates laid out at the list's top.
GROUPS_BL, GROUPS_BT, GROUPS_BW, GROUPS_BH = 360, 112, 1200, 800
GROUPS_ROW = 64
GROUPS_MOVE, GROUPS_DELETE = "groups_move_handle.png", "groups_delete_mark.png"
GROUPS_OPEN_OFF, GROUPS_OPEN_ON = "groups_open_off.png", "groups_open_on.png"
GROUPS_TICK_OFF, GROUPS_TICK_ON = "groups_tick_off.png", "groups_tick_on.png"


def groups_pictures():
    """The lists' marks: move handle, delete mark, open mark, tick box."""
    import make_sprites
    from make_sprites import ellipse, polygon, render, ring, write_png

    def bar(top):
        return polygon([(0.2, top), (0.8, top), (0.8, top + 0.1), (0.2, top + 0.1)])

    def box(inset):
        return polygon([(inset, inset), (1 - inset, inset), (1 - inset, 1 - inset), (inset, 1 - inset)])

    chevron = polygon([(0.36, 0.2), (0.7, 0.5), (0.36, 0.8), (0.28, 0.72), (0.54, 0.5), (0.28, 0.28)])
    tick = polygon([(0.24, 0.5), (0.32, 0.42), (0.44, 0.56), (0.7, 0.28), (0.78, 0.36), (0.44, 0.72)])
    pictures = {
        GROUPS_MOVE: render(40, [(bar(0.28), MUTED, 0xFF), (bar(0.46), MUTED, 0xFF), (bar(0.64), MUTED, 0xFF)]),
        GROUPS_DELETE: render(32, [(ellipse(0.5, 0.5, 0.46, 0.46), RISE, 0xFF),
                                   (polygon([(0.24, 0.44), (0.76, 0.44), (0.76, 0.56), (0.24, 0.56)]), "FFFFFF", 0xFF)]),
        GROUPS_OPEN_OFF: render(32, [(chevron, MUTED, 0xFF)]),
        GROUPS_OPEN_ON: render(32, [(ring(0.5, 0.5, 0.48, 0.40), ACCENT, 0xFF), (chevron, ACCENT, 0xFF)]),
        GROUPS_TICK_OFF: render(32, [(box(0.1), LINE, 0xFF), (box(0.18), WINDOW, 0xFF)]),
        GROUPS_TICK_ON: render(32, [(box(0.1), ACCENT, 0xFF), (tick, WINDOW, 0xFF)]),
    }
    for name, rows in pictures.items():
        write_png(os.path.join(MEDIA, name), rows)
    del make_sprites


def groups_mark(name, left, top, size, picture, down=None, kind="bitbutton"):
    props = dict(Color=argb(RAISED, 0), BevelStyle="BEVEL_NONE", Glyph={"Bitmap": picture, "Stretch": "1"})
    if kind == "bitbutton":
        props.update(Caption="", Flat="true", Pickable="false", **font(12, TEXT, CENTER))
        props["DownGlyph"] = {"Bitmap": down or picture, "Stretch": "1"}
    return obj(name, kind, left, top, size, size, **props)


def groups_board(title, hint):
    bl, bt, bw, bh = GROUPS_BL, GROUPS_BT, GROUPS_BW, GROUPS_BH
    return [
        dim(),
        panel("BgPanel", bl, bt, bw, bh, BOARD),
        panel("BoardEdge", bl, bt, bw, 4, ACCENT),
        label("TitleLabel", bl + 40, bt + 20, bw - 80, 52, title, 26, TEXT, CENTER | BOLD),
        label("HintLabel", bl + 40, bt + 70, bw - 80, 28, hint, 17, MUTED, CENTER),
        panel("TitleLine", bl + 40, bt + 104, bw - 80, 2, LINE),
    ]


def groups_columns():
    cw = (GROUPS_BW - 80 - 40) // 2
    x0 = GROUPS_BL + 40
    return x0, x0 + cw + 40, cw


def groups_list_box(name, left, top, width, rows):
    box = dict(ItemHeight="44", ItemWidth=str(width), GridColor=argb(LINE), AutoItemHeight="false",
               TextPadding="16", Visible="false", Color=argb(RAISED), BevelStyle="BEVEL_NONE",
               HighlightColor=argb(ACCENT, 0x40), ScrollType="SCROLL_VERTICAL", **font(20, TEXT, LEFT_MIDDLE))
    box.update(scroll_bar_colors("VScrollBar."))
    return obj(name, "listbox", left, top, width, 44 * rows, **box)


def groups_buttons(ok):
    top = GROUPS_BT + GROUPS_BH - 92
    mid = GROUPS_BL + GROUPS_BW // 2
    return [
        panel("ButtonLine", GROUPS_BL + 40, top - 20, GROUPS_BW - 80, 1, LINE),
        button("OkButton", mid - 300, top, 280, 64, ok, primary=True, color=RAISED),
        button("CancelButton", mid + 20, top, 280, 64, "取消", color=RAISED),
    ]


def groups_row_templates(prefix, left, top, width, full=False, open_mark=None):
    """One row's templates at the list's top: base, mark, name, delete mark,
    move handle, separator (its top ends the row)."""
    r = GROUPS_ROW
    items = []
    if prefix == "Group":
        items.append(panel("GroupBoardPanel", left, top, width, r, RAISED))
    # Group rows leave their last pixel to the list's colour as the
    # separator (the line's top fixes their height); a stock row's base
    # fixes its height and its line lies on its last pixel.
    items.append(panel(prefix + "BasePanel", left, top, width, r - 1 if prefix == "Group" else r, RAISED))
    if open_mark:
        items.append(groups_mark("DetailButton", left + 14, top + 16, 32, open_mark[0], open_mark[1]))
    if full:
        items.append(panel("GroupFullPanel", left, top, width, r, "000000", 0x90))
    name_left = left + (60 if open_mark else 56)
    # In the batch dialog the caption's own width bounds the rename area.
    items.append(label(prefix + "NameLabel", name_left, top, width - (name_left - left) - 110, r, "", 21, TEXT,
                       LEFT_MIDDLE))
    delete = groups_mark(prefix + "DelPanel", left + width - 100 if open_mark else left + 14, top + 16, 32,
                         GROUPS_DELETE, kind="bitpanel")
    items.append(delete)
    items.append(groups_mark(prefix + "MovePanel", left + width - 52, top + 12, 40, GROUPS_MOVE, kind="bitpanel"))
    items.append(panel(prefix + "LinePanel", left, top + (r if prefix == "Group" else r - 1), width, 1, WINDOW))
    return [hidden(item) for item in items]


def group_edit():
    # Left: the groups (name box and add button over the list); right: the
    # open group's stocks (code or name box with its search list, add
    # button). A group row: open mark, name, delete mark, move handle.
    groups_pictures()
    x0, x1, cw = groups_columns()
    bt = GROUPS_BT
    edit_top, list_top = bt + 124, bt + 208
    list_h = GROUPS_ROW * 7
    lw = cw - 14
    objs = groups_board("編輯自選股群組", "點選群組開啟其股票；拖曳右側把手調整順序，點紅色圓鈕刪除，按兩下群組可改名")
    objs += [
        label("DownLabel0", x0, edit_top - 24, cw, 20, "群組", 16, MUTED, LEFT_MIDDLE, Visible="false"),
        label("DownLabel1", x1, edit_top - 24, cw, 20, "股票", 16, MUTED, LEFT_MIDDLE, Visible="false"),
        *edit("NameEdit", x0, edit_top, cw - 152, 60, "輸入新群組名稱", reserve=8),
        button("AddButton", x0 + cw - 140, edit_top, 140, 60, "新增群組", size=20, color=RAISED),
        *edit("StockEdit", x1, edit_top, cw - 152, 60, "輸入代號或名稱", reserve=8),
        button("NewButton", x1 + cw - 140, edit_top, 140, 60, "加入股票", size=20, color=RAISED),
        panel("GroupListPanel", x0, list_top, lw, list_h, WINDOW),
        list_scroll("ScrollBar", x0 + cw - 8, list_top, list_h),
        panel("StockListPanel", x1, list_top, lw, list_h, WINDOW),
        list_scroll("ScrollBar1", x1 + cw - 8, list_top, list_h),
    ]
    objs += groups_row_templates("Group", x0, list_top, lw, open_mark=(GROUPS_OPEN_OFF, GROUPS_OPEN_ON))
    objs += groups_row_templates("Stock", x1, list_top, lw)
    objs.append(groups_list_box("SearchListBox", x1, edit_top + 64, cw, 8))
    objs += groups_buttons("儲存")
    return objs


def add_stock_batch():
    # Left: the groups to tick (name box and add button over the list; a
    # full group is shaded); right: the batch with its count. Row heights
    # of both lists come from the group row's separator.
    groups_pictures()
    x0, x1, cw = groups_columns()
    bt = GROUPS_BT
    edit_top, list_top = bt + 124, bt + 208
    list_h = GROUPS_ROW * 7
    lw = cw - 14
    objs = groups_board("全部加入自選股", "勾選要加入的群組（每群組最多 50 檔）；點群組名稱可改名，拖曳把手調整順序")
    objs += [
        label("DownLabel0", x0, edit_top - 24, cw, 20, "群組", 16, MUTED, LEFT_MIDDLE, Visible="false"),
        label("DownLabel1", x1, edit_top - 24, cw, 20, "股票", 16, MUTED, LEFT_MIDDLE, Visible="false"),
        *edit("NameEdit", x0, edit_top, cw - 152, 60, "輸入新群組名稱", reserve=8),
        button("AddButton", x0 + cw - 140, edit_top, 140, 60, "新增群組", size=20, color=RAISED),
        label("TotalLabel", x1, edit_top, cw, 60, "", 22, TEXT, LEFT_MIDDLE, Hint="將加入 %d 檔股票"),
        panel("GroupListPanel", x0, list_top, lw, list_h, WINDOW),
        list_scroll("ScrollBar", x0 + cw - 8, list_top, list_h),
        panel("StockListPanel", x1, list_top, lw, list_h, WINDOW),
        list_scroll("ScrollBar1", x1 + cw - 8, list_top, list_h),
    ]
    objs += groups_row_templates("Group", x0, list_top, lw, full=True, open_mark=(GROUPS_TICK_OFF, GROUPS_TICK_ON))
    objs += groups_row_templates("Stock", x1, list_top, lw)
    objs += groups_buttons("全部加入")
    return objs


register(__name__, {
    "addgroupui.xml": add_group,
    "addstockui.xml": add_stock,
    "groupeditui.xml": group_edit,
    "addstockbatchui.xml": add_stock_batch,
})
