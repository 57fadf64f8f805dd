"""Layouts: industry page."""

from palette import (
    ACCENT, BOARD, BOLD, CENTER, LEFT_MIDDLE, LINE, MUTED, RAISED, TEXT, WINDOW, argb, button, font, label,
    obj, panel, scroll_bar_colors,
)
from shared import hidden, register
from topics.pageframe import PAGE_H, PAGE_HEADER_H, PAGE_LEFT_W, TAB_W, page_frame, page_header, tab_button
from topics.strat2 import side_button
from topics.zw import RIGHT_MIDDLE


INDUSTRY_W = 720  # the sectors' column; the stock list and the analysis follow
INDUSTRY_ROW_H = 40  # one ranking row (HLinePanel's top minus the list's)
INDUSTRY_CELL_H = 52  # one concept or group cell


def industry_page_frame():
    """The industry page: three tabs over the sectors' column (treemaps over
    a two-column ranking list, or a grid of concepts or groups with its
    filter), then the stock list and the header with the analysis tabs."""
    iw, lw, h = INDUSTRY_W, PAGE_LEFT_W, PAGE_H
    ax = iw + lw
    keep_left = {"LeftPanel", "LeftLine", "StockListPanel", "AddPanel", "AddEdit", "AddButton", "BackButton",
                 "SearchListBox"}
    objs = [panel("BgPanel", 0, 0, 1920, h, WINDOW)]
    for name, kind, props in page_frame():
        if name not in keep_left:
            continue
        props = dict(props, Left=props["Left"] + iw)
        if name == "StockListPanel":
            props["Top"] = 0
            props["Height"] = h - 56
        objs.append((name, kind, props))
    objs += [
        panel("BgBasePanel", ax, PAGE_HEADER_H + 2, 1920 - ax, h - PAGE_HEADER_H - 2, WINDOW),
        panel("ExpPanel", ax, PAGE_HEADER_H + 2, 1920 - ax, 0, WINDOW, 0, Pickable="false", Visible="false"),
    ]
    objs += [o for o in page_header(ax, 1920 - ax, False) if not o[0].startswith(("PageButton", "CbButton"))]
    right = 1920 - 8
    for i, (hint, caption) in enumerate((("AnalyseKlineUI", "K線"), ("AnalyseInductionMiniUI", "歸納"),
                                         ("AnalyseChartUI", "走勢"))):
        tab = tab_button("PageButton%d" % i, right - (i + 1) * TAB_W, caption, hint)
        # The K-line tab stays where it is laid out; the page places the other two.
        tab[2]["Visible"] = "true" if i == 0 else "false"
        objs.append(tab)

    # The sectors' column.
    tw = (iw - 16 - 2 * 8) // 3
    objs += [
        panel("IndustryBasePanel", 0, 0, iw, h, BOARD),
        panel("VLinePanel", iw - 2, 0, 2, h, LINE),
    ]
    for i, caption in enumerate(("產業類股", "概念股", "集團股")):
        objs.append(side_button("TypeButton%d" % i, 8 + i * (tw + 8), 8, tw, 48, caption, TEXT, Selectable="true"))
    for i, caption in enumerate(("主類股", "次類股")):
        objs.append(side_button("FuncButton%d" % i, 8 + i * 100, 64, 96, 44, caption, TEXT, Selectable="true"))
    for i, caption in enumerate(("金額", "比重", "漲跌幅")):
        objs.append(side_button("SortButton%d" % i, 216 + i * 100, 64, 96, 44, caption, TEXT, Selectable="true"))
    objs.append(button("SectorListButton", iw - 8 - 112, 64, 112, 44, "類股比較", size=20, color=RAISED))
    for i, caption in enumerate(("今日", "3日", "5日", "10日", "20日")):
        objs.append(side_button("DayButton%d" % i, 8 + i * 76, 116, 72, 40, caption, TEXT, Selectable="true"))
    # Treemaps: the rising half left, the falling half right.
    map_top, map_h = 164, 330
    objs.append(panel("IndustryRatePanel", 8, map_top, iw - 16, map_h, WINDOW))
    # A tile's name: shrunk to the tile's width when it is longer.
    objs.append(hidden(label("HintLabel", 8, map_top, 100, 40, "", 17, TEXT, CENTER, Pickable="false",
                             CaptionAutoScale="true", FitCaptionPadding="4")))
    # The ranking list: rows painted from the templates of its first row.
    list_top = map_top + map_h + 8
    list_w = iw - 16 - 10
    objs.append(panel("IndustryListPanel", 8, list_top, list_w, h - list_top, BOARD))
    objs.append(obj("ScrollBar3", "scrollbar", iw - 14, list_top, 6, h - list_top, Orientation="VERTICAL",
                    Max="0", **scroll_bar_colors("")))
    half = list_w // 2
    row = [
        panel("HLinePanel", 8, list_top + INDUSTRY_ROW_H, half, 1, LINE, Pickable="false"),
        # Long figures and names shrink to their columns rather than run
        # into the next one.
        label("RateLabel", 12, list_top, 96, INDUSTRY_ROW_H, "", 16, TEXT, LEFT_MIDDLE, Pickable="false",
              CaptionAutoScale="true"),
        # A name shortened past the least readable size ends in "…".
        label("NameLabel", 112, list_top, 122, INDUSTRY_ROW_H, "", 17, TEXT, LEFT_MIDDLE, Pickable="false",
              CaptionAutoScale="true", TruncateType="TRUNCATE_ELLIPSIS"),
        label("DiffLabel", 236, list_top, half - 236 + 4, INDUSTRY_ROW_H, "", 15, TEXT, RIGHT_MIDDLE,
              Pickable="false"),
    ]
    objs += [hidden(item) for item in row]
    # The concept and group grids share the filter, the scroll bar and the
    # cell template.
    grid_top = 164
    grid_w = iw - 16 - 10
    for kind in ("Concept", "Group"):
        objs.append(panel(kind + "BasePanel", 0, 64, iw - 2, h - 64, BOARD))
        objs.append(panel(kind + "Panel", 8, grid_top, grid_w, h - grid_top, BOARD))
    objs += [
        obj("FilterEdit", "edit", 8, 72, 480, 40, Hint="輸入名稱篩選", ShowHintWhenEmpty="true", AutoSize="false",
            Color=argb(RAISED), BevelStyle="BEVEL_NONE", CaretColor=argb(ACCENT), **font(20, TEXT, LEFT_MIDDLE)),
        button("ClearButton", 496, 72, 96, 40, "清除", size=20, color=RAISED),
        obj("ScrollBar0", "scrollbar", iw - 14, grid_top, 6, h - grid_top, Orientation="VERTICAL", Max="0",
            **scroll_bar_colors("")),
        hidden(side_button("HLineButton", 8, grid_top, grid_w // 3, INDUSTRY_CELL_H, "", TEXT, Selectable="true")),
        # The chosen sector, concept or group, over every tab's background.
        label("TopLabel", 392, 116, iw - 8 - 392, 40, "", 22, ACCENT, RIGHT_MIDDLE | BOLD),
    ]
    return objs


INDUSTRY_LIST_PAIRS = (("Spread", "金額"), ("Ratio", "比重"), ("Dif", "漲跌幅"))


def industry_list():
    """The sector list comparison: three columns (amount, ratio, change),
    each a pair of lists, largest first at the left and smallest first at the
    right; the date tabs and the way back over them."""
    h = PAGE_H
    top = 64
    cw = 1920 // 3
    objs = [
        panel("BgPanel", 0, 0, 1920, h, WINDOW),
        panel("ExpPanel", 0, 0, 1920, 0, WINDOW, 0, Pickable="false", Visible="false"),
        hidden(label("MainLabel", 0, 0, 1920, top, "類股比較", 26, TEXT)),
    ]
    for i, caption in enumerate(("今日", "3日", "5日", "10日", "20日")):
        objs.append(side_button("DateButton%d" % i, 8 + i * 100, 8, 92, 48, caption, TEXT, Selectable="true"))
    objs.append(button("BackButton", 1920 - 108, 8, 100, 48, "返回", size=20, color=RAISED))
    list_top = top + 48
    lw = (cw - 8) // 2
    for p, (kind, title) in enumerate(INDUSTRY_LIST_PAIRS):
        x = p * cw
        objs.append(panel(("LeftPanel", "CenterPanel", "RightPanel")[p], x, top, cw - 2, h - top, BOARD))
        objs.append(label(kind + "Title", x, top, cw - 2, 48, title, 22, ACCENT, CENTER | BOLD))
        for side, order in enumerate(("大→小", "小→大")):
            box = obj("%sListBox%d" % (kind, side), "listbox", x + 4 + side * lw, list_top, lw - 4, h - list_top,
                      Headers="\n".join(("", "%s %s" % (title, order), "漲跌")), ShowHeader="true",
                      HeaderHeight="36", HeaderColor=argb(RAISED), HeaderFont=font(16, MUTED)["Font"],
                      ItemHeight="40", ItemWidth=str((lw - 4) // 3), AutoItemHeight="false",
                      GridColor=argb(LINE, 0), Color=argb(BOARD), BevelStyle="BEVEL_NONE", TextPadding="8",
                      ScrollType="SCROLL_VERTICAL", HighlightColor=argb(ACCENT, 0x30), **font(15, TEXT, LEFT_MIDDLE))
            box[2].update(scroll_bar_colors("VScrollBar."))
            if kind == "Spread" and side == 0:
                # The column shares of all six lists: the bar's own column
                # takes no room, the bar is drawn under the value.
                box[2]["Hint"] = "0 0.66 0.34"
            objs.append(box)
        objs.append(panel("SeperatePanel%d" % p, x + cw - 2, top, 2, h - top, LINE))
    return objs


register(__name__, {
    "industrypageframeui.xml": industry_page_frame,
    "industrylistui.xml": industry_list,
})
