"""Layouts: strategy group, warning and robot pages."""

from palette import (
    ACCENT, BOARD, BOLD, CENTER, RAISED, TEXT, argb, button, font, label, obj, panel, scroll_bar_colors,
)
from shared import hidden, register
from topics.pageframe import PAGE_H, PAGE_LEFT_W, PLEN_PAGE_TABS, page_frame, with_tabs


def strategy_tab_look(size=20):
    """The down look of the strategy pages' tab and function buttons."""
    props = font(size, TEXT, CENTER)
    props.update({"UseDownFont": "true", "DownFont": font(size, ACCENT, CENTER | BOLD)["Font"]})
    return props


def power_page_frame():
    """The stock-list page with a strip of strategy-group tabs over its list:
    two buttons choose the group set, a two-state button five days of
    history."""
    lw = PAGE_LEFT_W
    func_top, strip_top, strip_h = 8, 64, 56
    list_top = strip_top + strip_h + 8
    dropped = {"GroupButton", "GroupOpenButton", "EditButton"}
    objs = [o for o in with_tabs(page_frame(), PLEN_PAGE_TABS)
            if o[0] not in dropped and not o[0].startswith(("RankButton", "ArrawButton"))]
    for o in objs:
        if o[0] == "StockListPanel":
            o[2]["Top"] = list_top
            o[2]["Height"] = PAGE_H - 56 - list_top
    objs += [
        obj("FuncButton0", "button", 8, func_top, 148, 48, Caption="多方策略", Color=argb(RAISED),
            BevelStyle="BEVEL_NONE", Flat="true", Selectable="true", **strategy_tab_look(20)),
        obj("FuncButton1", "button", 164, func_top, 148, 48, Caption="空方策略", Color=argb(RAISED),
            BevelStyle="BEVEL_NONE", Flat="true", Selectable="true", **strategy_tab_look(20)),
        obj("HistoryButton", "button", lw - 160, func_top, 152, 48, Caption="近五日", Color=argb(RAISED),
            BevelStyle="BEVEL_NONE", Flat="true", Selectable="true", **strategy_tab_look(20)),
        hidden(button("InfoButton", lw - 216, func_top, 48, 48, "?", size=20, color=RAISED)),
        hidden(panel("GroupBasePanel", 0, strip_top, lw - 2, strip_h, BOARD)),
        panel("GroupPanel", 8, strip_top, lw - 18, strip_h - 8, BOARD),
        obj("ScrollBar", "scrollbar", 8, strip_top + strip_h - 6, lw - 18, 4, Orientation="HORIZONTAL",
            **scroll_bar_colors("")),
        # The tab template: drawn once per visible tab, its height added to
        # each caption's width as padding.
        hidden(obj("GroupButton", "button", 8, strip_top + 4, 120, 40, Caption="", Color=argb(BOARD),
                   BevelStyle="BEVEL_NONE", Flat="true", **strategy_tab_look(20))),
        hidden(label("LengthLabel", 8, strip_top, 10, 40, "", 20, TEXT, AutoSize="true")),
    ]
    return objs


register(__name__, {
    "powerpageframeui.xml": power_page_frame,
})
