"""Layouts: stock-selection tactics editor."""

from palette import (
    ACCENT, BOARD, BOLD, CENTER, LEFT_MIDDLE, LINE, MUTED, RAISED, TEXT, WINDOW, argb, button, font, html,
    label, obj, panel,
)
from shared import dim, edit, hidden, register
from topics.groups import (
    GROUPS_BH, GROUPS_BL, GROUPS_BT, GROUPS_BW, GROUPS_DELETE, GROUPS_MOVE, GROUPS_OPEN_OFF, GROUPS_OPEN_ON,
    GROUPS_TICK_OFF, GROUPS_TICK_ON, groups_buttons, groups_list_box, groups_mark, groups_pictures,
)
from topics.marketpages import list_scroll
from topics.strategy import strategy_tab_look


FILTER_ROW = 52  # a category row (TitleLabel) and a one-line condition row
FILTER_HTML_H = 44  # the condition title template: one line of its font


def filter_edit():
    """The tactics editor: the member's tactics at the left (a name box and
    add button over the list), the catalogue by category in the middle (a
    tick, the title as HTML and a value box per condition), the summary of
    the ticked conditions at the right. Every row is drawn from the hidden
    templates at its list's top; BgPanel, the cover behind the value list,
    spans the window."""
    groups_pictures()
    bl, bt, bw, bh = GROUPS_BL, GROUPS_BT, GROUPS_BW, GROUPS_BH
    x0, w0 = bl + 40, 320
    x1, w1 = x0 + w0 + 24, 500
    x2 = x1 + w1 + 24
    w2 = bl + bw - 40 - x2
    edit_top, list_top = bt + 124, bt + 208
    list_h = bh - 208 - 124
    r = FILTER_ROW
    lw1 = w1 - 14
    value_w = 150
    value_l = x1 + lw1 - value_w - 12
    html_l = x1 + 52
    tactics_row = 60
    objs = [
        dim(),
        panel("BoardPanel", bl, bt, bw, bh, BOARD),
        panel("BoardEdge", bl, bt, bw, 4, ACCENT),
        label("BoardTitle", bl + 40, bt + 20, bw - 80, 52, "選股策略設定", 26, TEXT, CENTER | BOLD),
        label("HintLabel", bl + 40, bt + 70, bw - 80, 28,
              "點選策略編輯其條件；勾選條件並點數值框選擇數值，最多八個條件；按兩下策略可改名", 17, MUTED, CENTER),
        panel("TitleLine", bl + 40, bt + 104, bw - 80, 2, LINE),
        *edit("NameEdit", x0, edit_top, w0 - 112, 60, "新策略名稱", reserve=8),
        button("AddButton", x0 + w0 - 100, edit_top, 100, 60, "新增", size=20, color=RAISED),
        panel("GroupListPanel", x0, list_top, w0 - 14, list_h, WINDOW),
        list_scroll("ScrollBar", x0 + w0 - 8, list_top, list_h),
        label("NameTitle", x1, edit_top, 120, 60, "目前策略", 18, MUTED, LEFT_MIDDLE),
        label("NameLabel", x1 + 120, edit_top, w1 - 120, 60, "", 24, ACCENT, LEFT_MIDDLE | BOLD),
        panel("ItemListPanel", x1, list_top, lw1, list_h, WINDOW),
        list_scroll("ScrollBar1", x1 + w1 - 8, list_top, list_h),
        label("SummaryTitle", x2, edit_top, w2, 60, "已選條件", 18, MUTED, LEFT_MIDDLE),
        panel("SummaryPanel", x2, list_top, w2, list_h, RAISED),
        html("FiltersViewer", x2, list_top, w2, list_h, [], size=19),
    ]
    # Tactics row templates.
    objs += [hidden(item) for item in [
        panel("GroupBasePanel", x0, list_top, w0 - 14, tactics_row, RAISED),
        obj("DetailButton", "button", x0, list_top, w0 - 14 - 52, tactics_row - 1, Caption="", Color=argb(RAISED),
            BevelStyle="BEVEL_NONE", Flat="true", Selectable="true", **strategy_tab_look(21)),
        groups_mark("GroupDelPanel", x0 + w0 - 14 - 44, list_top + 14, 32, GROUPS_DELETE, kind="bitpanel"),
        groups_mark("GroupMovePanel", x0 + w0 - 14 - 44, list_top + 10, 40, GROUPS_MOVE, kind="bitpanel"),
        panel("GroupLinePanel", x0, list_top + tactics_row - 1, w0 - 14, 1, WINDOW),
    ]]
    # Category and condition row templates: the category row's band and
    # title at the list's top, a condition row one category row lower (its
    # templates stand where the list's first row is; each is drawn moved
    # down by the row's place).
    check_box = ("BitCheckBox", 5, {"Left": x1 + 14, "Top": list_top + (r - 28) // 2, "Width": 28, "Height": 28,
                                    "Caption": "", "Color": argb(RAISED, 0), "BevelStyle": "BEVEL_NONE",
                                    "MarkColor": argb(ACCENT),
                                    "Box": {"Bitmap": GROUPS_TICK_OFF, "Stretch": "1"},
                                    "Mark": {"Bitmap": GROUPS_TICK_ON, "Stretch": "1"}, **font(18, TEXT, 0)})
    objs += [hidden(item) for item in [
        panel("LinePanel0", x1, list_top, lw1, r, RAISED),
        label("TitleLabel", x1 + 16, list_top, lw1 - 80, r, "", 21, TEXT, LEFT_MIDDLE | BOLD),
        groups_mark("OpenButton", x1 + lw1 - 48, list_top + (r - 32) // 2, 32, GROUPS_OPEN_OFF, GROUPS_OPEN_ON),
        panel("LinePanel", x1, list_top + r - 1, lw1, 1, LINE),
        check_box,
        html("HTMLViewer", html_l, list_top + (r - FILTER_HTML_H) // 2, value_l - html_l - 8, FILTER_HTML_H, [],
             size=19, bar=False, ScrollType="SCROLL_NONE"),
        panel("ConditionPanel", value_l, list_top + 8, value_w, r - 16, RAISED),
        label("ConditionLabel", value_l + 10, list_top + 8, value_w - 44, r - 16, "", 19, TEXT, LEFT_MIDDLE),
        button("SelectButton", value_l + value_w - 34, list_top + 8, 34, r - 16, "▾", size=16, color=RAISED),
    ]]
    # The value list over the catalogue, with its label; the cover behind.
    # The list stands left of the category's open mark; its label is a
    # header strip of its own colour.
    pick_l, pick_w = value_l - 140, value_w + 80
    box = groups_list_box("SelectListBox", pick_l, list_top + 44, pick_w, 6)
    objs += [
        panel("BgPanel", 0, 0, 1920, 1024, "000000", 0x40, Visible="false"),
        hidden(button("OptionLabel", pick_l, list_top, pick_w, 44, "選擇數值", size=18, color=LINE,
                      Pickable="false")),
        box,
    ]
    objs += groups_buttons("儲存")
    return objs


register(__name__, {
    "filtereditui.xml": filter_edit,
})
