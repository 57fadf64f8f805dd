"""Layouts: broker pages."""

from palette import (
    ACCENT, BOARD, BOLD, LEFT_MIDDLE, LINE, MUTED, RAISED, TEXT, WINDOW, argb, button, font, html, label,
    obj, panel, scroll_bar_colors,
)
from shared import hidden, register
from topics.dialogs import choice_board, ok_cancel
from topics.pageframe import PAGE_H, PAGE_HEADER_H, PAGE_LEFT_W, TAB_W, page_frame, page_header, tab_button
from topics.strat2 import side_button


BROKER_W = 720  # the branches' column; the stock list and the analysis follow
BROKER_CELL_H = 56  # one branch cell of the grid
BROKER_TABS = ("外資", "本土", "隔日沖", "地緣", "官股", "新進")


def broker_page_frame():
    """The broker page: six broker-type tabs over the branches' column (the
    chosen branch with the favourite toggle and the search, then a
    three-column grid of the type's branches), then the stock list and the
    header with the analysis tabs."""
    bw, lw, h = BROKER_W, PAGE_LEFT_W, PAGE_H
    ax = bw + lw
    keep_left = {"LeftPanel", "LeftLine", "StockListPanel", "AddPanel", "AddEdit", "AddButton", "BackButton",
                 "SearchListBox"}
    objs = [panel("BgPanel", 0, 0, 1920, h, WINDOW)]
    for name, kind, props in page_frame():
        if name not in keep_left:
            continue
        props = dict(props, Left=props["Left"] + bw)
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
    # The branch chart first; the page lays the other two out to its left.
    for i, (hint, caption) in enumerate((("AnalyseBrokerUI", "分點"), ("AnalyseKlineUI", "K線"),
                                         ("AnalyseRealtimeChartUI", "走勢"))):
        tab = tab_button("PageButton%d" % i, right - (i + 1) * TAB_W, caption, hint)
        tab[2]["Visible"] = "true"
        objs.append(tab)

    # The branches' column.
    tw = (bw - 16 - 5 * 8) // 6
    objs += [
        panel("BrokerBasePanel", 0, 0, bw, h, BOARD),
        panel("VLinePanel", bw - 2, 0, 2, h, LINE),
    ]
    for i, caption in enumerate(BROKER_TABS):
        objs.append(side_button("FuncButton%d" % i, 8 + i * (tw + 8), 8, tw, 48, caption, TEXT, Selectable="true"))
    objs += [
        # The chosen branch: code, a blank and name.
        label("TopLabel", 8, 64, bw - 16 - 2 * 128 - 16, 48, "", 24, ACCENT, LEFT_MIDDLE | BOLD),
        hidden(label("SellBuyLabel", 8, 112, 320, 32, "", 18, MUTED, LEFT_MIDDLE)),
        side_button("FavoriteButton", bw - 8 - 2 * 128 - 8, 64, 128, 48, "☆ 常用", TEXT, Selectable="true"),
        button("SearchButton", bw - 8 - 128, 64, 128, 48, "搜尋分點", size=20, color=RAISED),
        hidden(panel("SearchPanel", 8, 120, bw - 16, 48, RAISED)),
        hidden(obj("SearchEdit", "edit", 8, 120, bw - 16, 48, Hint="分點代號或名稱", ShowHintWhenEmpty="true",
                   AutoSize="false", Color=argb(RAISED), BevelStyle="BEVEL_NONE", CaretColor=argb(ACCENT),
                   **font(20, TEXT, LEFT_MIDDLE))),
    ]
    grid_top = 124
    grid_w = bw - 16 - 10
    objs += [
        panel("BrokerListPanel", 8, grid_top, grid_w, h - grid_top, BOARD),
        obj("ScrollBar3", "scrollbar", bw - 14, grid_top, 6, h - grid_top, Orientation="VERTICAL", Max="0",
            **scroll_bar_colors("")),
        hidden(side_button("HLineButton", 8, grid_top, grid_w // 3, BROKER_CELL_H, "", TEXT, Selectable="true")),
    ]
    return objs


BROKER_DIALOG_ROW_H = 64


def broker_search():
    """The branch search: history and favourite tabs, the search edit with
    its drop-down, and the rows drawn from the templates of the first."""
    bl, bt, bw, bh = 560, 112, 800, 800
    objs = choice_board(bl, bt, bw, bh, "搜尋分點")
    objs.append(panel("BasePanel", bl, bt, bw, bh, BOARD, 0, Pickable="false"))
    tab_w = (bw - 80 - 8) // 2
    for i, caption in enumerate(("最近搜尋", "常用分點")):
        objs.append(side_button("FuncButton%d" % i, bl + 40 + i * (tab_w + 8), bt + 96, tab_w, 48, caption, TEXT,
                                Selectable="true"))
    list_top = bt + 224
    list_h = bh - 224 - 120
    row_h = BROKER_DIALOG_ROW_H
    objs += [
        obj("BrokerEdit", "edit", bl + 40, bt + 160, bw - 80, 48, Hint="輸入分點代號或名稱",
            ShowHintWhenEmpty="true", AutoSize="false", Color=argb(RAISED), BevelStyle="BEVEL_NONE",
            CaretColor=argb(ACCENT), ClientMargin="12", **font(20, TEXT, LEFT_MIDDLE)),
        panel("BrokerListPanel", bl + 40, list_top, bw - 80, list_h, WINDOW),
        hidden(obj("ScrollBar", "scrollbar", bl + bw - 40 - 6, list_top, 6, list_h, Orientation="VERTICAL",
                   Max="0", **scroll_bar_colors(""))),
        # The first row: its separator's top gives the row height.
        hidden(panel("LinePanel", bl + 40, list_top + row_h, bw - 80, 1, LINE, Pickable="false")),
        hidden(label("NameLabel", bl + 56, list_top, bw - 80 - 120, row_h, "", 22, TEXT, LEFT_MIDDLE,
                     Pickable="false")),
        hidden(side_button("AddButton", bl + bw - 40 - 96, list_top + 8, 88, row_h - 16, "★", MUTED,
                           Selectable="true")),
    ]
    box = dict(ItemHeight="44", ItemWidth=str(bw - 80), GridColor=argb(LINE), AutoItemHeight="false",
               TextPadding="12", Visible="false", Color=argb(RAISED), BevelStyle="BEVEL_NONE",
               HighlightColor=argb(ACCENT, 0x40), **font(20, TEXT, LEFT_MIDDLE))
    box.update(scroll_bar_colors("VScrollBar."))
    objs.append(obj("SearchListBox", "listbox", bl + 40, bt + 208, bw - 80, 44 * 8, **box))
    return objs + ok_cancel(bl, bt, bw, bh)


def broker_analysis():
    """The branch chart: candles over the branch's volume and net buy/sell
    sub-charts, the price legend over the chart, and the scroll bar."""
    w, h = 1920 - PAGE_LEFT_W - BROKER_W, PAGE_H - PAGE_HEADER_H - 2
    legend_h, date_h, sep, filter_h, scale_w = 36, 24, 6, 44, 84
    chart_w = w - 16 - scale_w
    chart_top = legend_h + 4
    avail = h - filter_h - chart_top - date_h - sep
    chart_h = avail // 2
    sep_top = chart_top + chart_h + date_h
    return [
        panel("BgPanel", 0, 0, w, h, WINDOW, Hint="%d %d" % (w, h)),
        # One line holds the day's prices, its change and MA20, four-digit
        # prices included.
        html("SubDescriptionViewer0", 8, 2, w - 16, legend_h, [], size=14, bar=False, ScrollType="SCROLL_NONE",
             ClientMargin="2"),
        panel("ChartPanel", 8, chart_top, chart_w, chart_h, WINDOW),
        panel("SeperatePanel", 8, sep_top, w - 16, sep, LINE),
        panel("VolumePanel", 8, sep_top + sep, chart_w, chart_h, WINDOW),
        hidden(html("SubDescriptionViewer1", 8, 0, chart_w, 28, [], size=16, bar=False, ScrollType="SCROLL_NONE",
                    ClientMargin="4")),
        hidden(panel("TrianglePanel", 0, 0, 10, 8, ACCENT)),
        hidden(label("NumLabel", 8 + chart_w + 4, 0, scale_w - 4, 20, "", 14, MUTED, LEFT_MIDDLE)),
        hidden(label("DateLabel", 0, 0, 72, date_h, "", 14, MUTED)),
        hidden(label("MarkLabel", 0, 0, 72, 20, "", 14, ACCENT)),
        hidden(panel("XPanel", 8, chart_top + chart_h, 120, date_h, RAISED)),
        hidden(label("XLabel", 8, chart_top + chart_h, 120, date_h, "", 15, TEXT)),
        hidden(panel("YPanel", 8 + chart_w, chart_top, scale_w, 24, RAISED)),
        hidden(label("YLabel", 8 + chart_w, chart_top, scale_w, 24, "", 15, TEXT)),
        hidden(label("NoDataLabel", 8, chart_top, 360, 40, "資料載入中", 20, MUTED)),
        panel("FilterPanel", 0, h - filter_h, w, filter_h, BOARD),
        obj("ScrollBar0", "scrollbar", 8, h - filter_h + 12, chart_w, 20, Orientation="HORIZONTAL",
            **scroll_bar_colors("")),
    ]


register(__name__, {
    "brokerpageframeui.xml": broker_page_frame,
    "brokersearchui.xml": broker_search,
    "analysebrokerui.xml": broker_analysis,
})
