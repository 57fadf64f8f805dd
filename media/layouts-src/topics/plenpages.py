"""Layouts: Plen scout, treasure and Plen pages."""

from palette import (
    ACCENT, BOARD, BOLD, LEFT_MIDDLE, LINE, MUTED, RAISED, TEXT, WINDOW, argb, button, label, obj, panel,
    scroll_bar_colors,
)
from shared import hidden, register
from topics.kline import KLINE_AREA_H, KLINE_AREA_W, KLINE_SIDE_W
from topics.marketpages import list_scroll
from topics.pageframe import PAGE_H, PAGE_LEFT_W, PLEN_PAGE_TABS, TAB_W, page_frame, tab_button
from topics.plenchart2 import plen_chart
from topics.strategy import strategy_tab_look


PLEN_GROUP_KINDS = ["推播策略", "精選名單", "處置股", "注意股"]


def plen_list_page(drop_group_chooser):
    """The stock-list page frame with the Plen tabs in place of the common ones."""
    dropped = {"GroupButton", "EditButton"}
    if drop_group_chooser:
        dropped.add("GroupOpenButton")
    objs = [o for o in page_frame() if o[0] not in dropped
            and not o[0].startswith(("RankButton", "ArrawButton", "PageButton"))]
    right = 1920 - 8
    for i, (hint, caption) in enumerate(PLEN_PAGE_TABS):
        objs.append(tab_button("PageButton%d" % i, right - (len(PLEN_PAGE_TABS) - i) * TAB_W, caption, hint))
    return objs


def power_plen_page_frame():
    """The partner strategy page: the source chooser and its list, two
    function buttons, the group bar (tag 32) and the list under it (tag 16);
    history, info and refresh buttons as each group asks."""
    lw = PAGE_LEFT_W
    row1, row2, bar_top, bar_h = 8, 64, 120, 56
    list_top = bar_top + bar_h + 4
    objs = plen_list_page(False)
    for o in objs:
        if o[0] == "StockListPanel":
            o[2]["Top"] = list_top
            o[2]["Height"] = PAGE_H - 56 - list_top
            o[2]["GroupId"] = "16"
        if o[0] == "GroupOpenButton":
            o[2]["Left"], o[2]["Top"] = 352, row1
        if o[0] == "GroupListBox":
            o[2]["Items"] = "\n".join(PLEN_GROUP_KINDS)
            o[2]["Top"] = row1 + 48
            o[2]["Height"] = 44 * len(PLEN_GROUP_KINDS)
    objs += [
        button("SelectGroupButton", 8, row1, 344, 48, PLEN_GROUP_KINDS[0], size=22, color=RAISED),
        obj("FuncButton0", "button", 8, row2, 120, 48, Caption="多方", Color=argb(RAISED), Down="true",
            BevelStyle="BEVEL_NONE", Flat="true", Selectable="true", **strategy_tab_look(20)),
        obj("FuncButton1", "button", 136, row2, 120, 48, Caption="空方", Color=argb(RAISED),
            BevelStyle="BEVEL_NONE", Flat="true", Selectable="true", **strategy_tab_look(20)),
        hidden(obj("HistoryButton", "button", lw - 216, row2, 96, 48, Caption="歷史", Color=argb(RAISED),
                   BevelStyle="BEVEL_NONE", Flat="true", Selectable="true", **strategy_tab_look(20))),
        hidden(button("RefreshButton", lw - 112, row2, 48, 48, "↻", size=22, color=RAISED)),
        hidden(button("InfoButton", lw - 56, row2, 48, 48, "?", size=20, color=RAISED)),
        panel("GroupBasePanel", 0, bar_top, lw - 2, bar_h, BOARD, GroupId="32"),
        panel("GroupPanel", 8, bar_top, lw - 18, bar_h - 8, BOARD, GroupId="32"),
        obj("ScrollBar", "scrollbar", 8, bar_top + bar_h - 6, lw - 18, 4, Orientation="HORIZONTAL", GroupId="32",
            **scroll_bar_colors("")),
        hidden(obj("GroupButton", "button", 8, bar_top + 4, 120, 40, Caption="", Color=argb(BOARD),
                   BevelStyle="BEVEL_NONE", Flat="true", **strategy_tab_look(20))),
        hidden(label("LengthLabel", 8, bar_top, 10, 40, "", 20, TEXT, AutoSize="true")),
    ]
    # The chooser's list drops over everything under it.
    objs.sort(key=lambda o: o[0] == "GroupListBox")
    return objs


def treasure_page_frame():
    """The treasure lists: two list buttons, a history toggle and info."""
    lw = PAGE_LEFT_W
    top = 8
    list_top = top + 56
    objs = plen_list_page(True)
    for o in objs:
        if o[0] == "StockListPanel":
            o[2]["Top"] = list_top
            o[2]["Height"] = PAGE_H - 56 - list_top
    objs += [
        obj("FuncButton0", "button", 8, top, 120, 48, Caption="寶藏一", Color=argb(RAISED), Down="true",
            BevelStyle="BEVEL_NONE", Flat="true", Selectable="true", **strategy_tab_look(20)),
        obj("FuncButton1", "button", 136, top, 120, 48, Caption="寶藏二", Color=argb(RAISED),
            BevelStyle="BEVEL_NONE", Flat="true", Selectable="true", **strategy_tab_look(20)),
        obj("HistoryButton", "button", lw - 208, top, 144, 48, Caption="歷史訊號", Color=argb(RAISED),
            BevelStyle="BEVEL_NONE", Flat="true", Selectable="true", **strategy_tab_look(20)),
        button("InfoButton", lw - 56, top, 48, 48, "?", size=20, color=RAISED),
    ]
    return objs


PLEN_SCOUT_ROW_H = 76


def plen_scout():
    """The scout form: the Plen chart with a third side tab over the scout
    list, whose row stamps lie on its first row."""
    w, h, sw = KLINE_AREA_W, KLINE_AREA_H, KLINE_SIDE_W
    x, lw = w - sw + 2, sw - 2
    objs = plen_chart()
    names = [item[0] for item in objs]
    # The third tab looks like the chart's two, one step further right.
    first, second = (objs[names.index("MenuButton%d" % i)] for i in range(2))
    tab = ("MenuButton2", second[1], dict(second[2], Left=2 * second[2]["Left"] - first[2]["Left"],
                                          Caption="斥候訊號"))
    objs.insert(names.index("MenuButton1") + 1, tab)
    lt = second[2]["Top"] + second[2]["Height"] + 6
    r = PLEN_SCOUT_ROW_H
    objs += [
        hidden(panel("ItemListPanel", x, lt, lw - 10, h - lt, WINDOW)),
        hidden(list_scroll("ScrollBar1", x + lw - 8, lt, h - lt)),
        hidden(label("NoneLabel", x, lt + 40, lw, 48, "今日尚無斥候訊號", 20, MUTED)),
    ]
    # The stamps of one row, on the list's first row.
    objs += [hidden(item) for item in [
        panel("TriggerBoardPanel", x, lt, lw - 10, r, WINDOW),
        panel("TriggerPanel", x + 8, lt + 11, lw - 26, 2, LINE),
        label("TriggerLabel", x + (lw - 10) // 2 - 70, lt, 140, 24, "", 16, MUTED),
        panel("LinePanel", x + 8, lt + 11, lw - 26, 1, RAISED),
        label("ScoutLabel", x + 8, lt + 24, 56, 26, "", 18, ACCENT, LEFT_MIDDLE | BOLD),
        label("NameLabel", x + 8, lt + 24, 56, 26, "", 18, TEXT, LEFT_MIDDLE),
        label("StateLabel", x + 64, lt + 24, lw - 90, 26, "", 18, TEXT, LEFT_MIDDLE),
        label("TimeLabel", x + lw - 170, lt + 50, 152, 24, "", 16, MUTED, 0x310),
        label("MessageLabel", x + 64, lt + 50, 240, 24, "", 16, MUTED, LEFT_MIDDLE),
        label("PriceLabel", x + 64, lt + 50, 120, 24, "", 18, TEXT, LEFT_MIDDLE),
        label("DecLabel", x + 190, lt + 50, 180, 24, "", 18, TEXT, LEFT_MIDDLE),
    ]]
    return objs


register(__name__, {
    "powerplenpageframeui.xml": power_plen_page_frame,
    "treasurepageframeui.xml": treasure_page_frame,
    "analyseplenscoutui.xml": plen_scout,
})
