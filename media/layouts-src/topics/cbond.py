"""Layouts: convertible bonds."""

from palette import (
    ACCENT, LEFT_MIDDLE, LINE, MUTED, RAISED, RISE, TEXT, WINDOW, argb, button, font, label, obj, panel,
    scroll_bar_colors,
)
from shared import edit, hidden, register
from topics.pageframe import PAGE_H, PAGE_LEFT_W, TAB_W, page_frame, tab_button
from topics.strategy import strategy_tab_look
from topics.voxa import voxa_toggle
from topics.zw import futures_arrow, futures_sort_pictures


# The convertible-bond page: the bond table over the whole page (type
# buttons and the search at its top, the nineteen column titles side by side,
# rows drawn from the hidden templates), and under it the page frame's stock
# list, header and analysis area for the second tab.
CB_STRIP = 64
CB_TITLE_H = 56
CB_ROW_H = 80
CB_COLUMNS = [  # (caption, width)
    ("股票", 168), ("可轉債", 132), ("股價", 96), ("走勢", 64), ("債價", 96), ("發行價", 88), ("溢價率", 88),
    ("轉換價", 88), ("平價", 88), ("核准日", 100), ("收件日", 100), ("生效日", 100), ("到期日", 100),
    ("詢圈期間", 132), ("掛牌日", 100), ("拆解日", 100), ("存續/賣回", 136), ("首次", 64), ("備註", 64),
]
# The analysis tabs of the second tab, by button number (12 is unused).
CB_TABS = {0: ("AnalyseRealtimeChartUI", "走勢"), 1: ("AnalyseKlineUI", "K線"), 2: ("AnalysePriceUI", "價量"),
           3: ("AnalyseLegalUI", "法人"), 4: ("AnalyseMarginUI", "融資券"), 5: ("AnalyseMainforceUI", "主力"),
           6: ("AnalyseChipsUI", "籌碼"), 7: ("AnalyseShareholderUI", "股權"), 8: ("AnalyseReportUI", "財報"),
           9: ("AnalyseFinanceUI", "財務"), 10: ("AnalyseCalendarUI", "行事曆"), 11: ("AnalyseSupervisorUI", "董監"),
           13: ("AnalyseCBUI", "可轉債")}


def cb_page_frame():
    """The page frame of the bond pages: its stock list and header, and the
    analysis tabs of the stock-list view."""
    dropped = {"GroupButton", "GroupOpenButton", "EditButton", "SearchListBox", "GroupListBox", "CbButton"}
    objs = [o for o in page_frame()
            if o[0] not in dropped and not o[0].startswith(("RankButton", "ArrawButton", "PageButton"))]
    right = 1920 - 8
    for i, (hint, caption) in CB_TABS.items():
        objs.append(tab_button("PageButton%d" % i, right - (12 - i if i < 12 else i) * TAB_W, caption, hint))
    futures_sort_pictures()
    return objs


def cb_view_buttons():
    return [
        obj("TypeButton0", "button", 8, 8, 148, 48, Caption="可轉債列表", Color=argb(RAISED),
            BevelStyle="BEVEL_NONE", Flat="true", Selectable="true", **strategy_tab_look(20)),
        obj("TypeButton1", "button", 164, 8, 148, 48, Caption="個股分析", Color=argb(RAISED),
            BevelStyle="BEVEL_NONE", Flat="true", Selectable="true", **strategy_tab_look(20)),
    ]


def convertible_page():
    h, lw = PAGE_H, PAGE_LEFT_W
    objs = cb_page_frame()
    list_w = 1920 - 16
    row_top = CB_STRIP + CB_TITLE_H
    objs += [
        panel("ListPanel", 0, 0, 1920, h, WINDOW),
        panel("TitlePanel", 0, CB_STRIP, list_w, CB_TITLE_H, RAISED),
        panel("ItemListPanel", 0, CB_STRIP, list_w, h - CB_STRIP, WINDOW, 0),
        obj("ScrollBar", "scrollbar", list_w + 4, row_top, 8, h - row_top, Orientation="VERTICAL",
            **scroll_bar_colors("")),
    ]
    x = 0
    for i, (caption, width) in enumerate(CB_COLUMNS):
        objs.append(hidden(label("TitleLabel%d" % i, x, CB_STRIP, width, CB_TITLE_H, caption, 18, MUTED)))
        x += width
    objs += [
        hidden(futures_arrow("ArrawButton", 0, CB_STRIP, CB_TITLE_H)),
        hidden(label("NameLabel", 0, row_top + 2, 168, 52, "", 17, TEXT)),
        hidden(label("IndustryLabel", 0, row_top + 56, 168, 22, "", 14, ACCENT)),
        hidden(label("ContentLabel", 0, row_top, 96, CB_ROW_H, "", 18, TEXT)),
        hidden(button("NewPanel", 0, row_top + 6, 28, 22, "新", size=14, color=RISE, Pickable="false")),
        hidden(panel("LinePanel", 0, row_top + CB_ROW_H - 1, list_w, 1, LINE)),
        hidden(label("NoDataLabel", 0, h // 2 - 30, 1920, 60, "目前沒有可轉債資料", 24, MUTED)),
    ]
    # Above the list in both tabs: the tab buttons; in the table, the search.
    objs += cb_view_buttons()
    search = edit("SearchEdit", 1920 - 8 - 136 - 336, 8, 328, 48, "可轉債代號或名稱", reserve=8)
    search[1][2]["MaxLength"] = "10"
    objs += search
    objs.append(button("SearchButton", 1920 - 8 - 128, 8, 128, 48, "搜尋", size=20, color=RAISED))
    box = dict(ItemHeight="44", ItemWidth="464", GridColor=argb(LINE), AutoItemHeight="false", TextPadding="12",
               Visible="false", Color=argb(RAISED), BevelStyle="BEVEL_NONE", HighlightColor=argb(ACCENT, 0x40),
               **font(20, TEXT, LEFT_MIDDLE))
    box.update(scroll_bar_colors("VScrollBar."))
    objs.append(obj("SearchListBox", "listbox", 1920 - 8 - 464, 60, 464, 44 * 8, **box))
    return objs


# The bond-strategy lists: the view buttons and strategy tabs at the top, one
# title list box per tab (its Hint holds the column widths the rows use),
# transparent sort buttons over its columns, rows drawn from the templates.
# The Hint gives the column widths as fractions of the list box's width.
CB_COMMON = [("股票", 176), ("走勢", 64), ("可轉債", 132), ("股價", 96), ("債價", 96)]
CB_MARKS = {"A101": ("可賣回", "有擔保"), "A102": ("可提前贖回", "重設條款"), "A103": ("上櫃", "已轉換")}
CB_STRATEGY_TABS = {
    "convertiblebeforeui.xml": [("A101", "發行前", [("收件日", 132)]), ("A102", "生效前", [("生效日", 132)]),
                                ("A103", "掛牌前", [("轉換價", 108), ("掛牌日", 224), ("詢圈期間", 264)])],
    "convertibleafterui.xml": [("A104_1", "平價80以上", []), ("A104_2", "平價80-100", [])],
    "convertibleasui.xml": [("A201", "AS全部", []), ("A202", "AS低價", []), ("A203", "AS高殖利率", []),
                            ("A204", "AS短天期", []), ("A205", "AS大量", [])],
}
CB_SORTS = {"convertiblebeforeui.xml": 7, "convertibleafterui.xml": 5, "convertibleasui.xml": 9}
CB_AFTER_COLUMNS = [("停止轉換日", 160), ("漲跌", 108), ("成交量", 120), ("轉換價值", 132)]
CB_AS_COLUMNS = [("轉換價", 108), ("平價", 108), ("溢價率", 108), ("停止轉換日", 160), ("標的收盤", 120),
                 ("標的漲跌", 120), ("剩餘張數", 120), ("轉換比例", 120)]


def cb_columns(name, tab, hint, extra):
    if name == "convertibleafterui.xml":
        return CB_COMMON + (CB_AFTER_COLUMNS if tab == 0 else CB_AFTER_COLUMNS[:3])
    if name == "convertibleasui.xml":
        return CB_COMMON + CB_AS_COLUMNS
    first, second = CB_MARKS.get(hint, ("條件一", "條件二"))
    return CB_COMMON + extra + [(first, 120), (second, 120), ("殖利率", 108)]


def cb_strategy_page(name):
    h = PAGE_H
    objs = cb_page_frame()
    list_w = 1920 - 16
    row_top = CB_STRIP + CB_TITLE_H
    objs += [
        panel("ListPanel", 0, 0, 1920, h, WINDOW),
        panel("ItemListPanel", 0, row_top, list_w, h - row_top, WINDOW, 0),
        obj("ScrollBar", "scrollbar", list_w + 4, row_top, 8, h - row_top, Orientation="VERTICAL",
            **scroll_bar_colors("")),
    ]
    x = 320
    for i, (hint, caption, extra) in enumerate(CB_STRATEGY_TABS[name]):
        width = max(120, 26 * len(caption))
        objs.append(obj("FuncButton%d" % i, "button", x, 8, width, 48, Caption=caption, Hint=hint,
                        Color=argb(RAISED), BevelStyle="BEVEL_NONE", Flat="true", Selectable="true",
                        **strategy_tab_look(20)))
        x += width + 8
        columns = cb_columns(name, i, hint, extra)
        box = obj("TitleListBox%d" % i, "listbox", 0, CB_STRIP, list_w, CB_TITLE_H,
                  Headers="\n".join(c for c, _ in columns), ShowHeader="true", HeaderHeight=str(CB_TITLE_H),
                  HeaderColor=argb(RAISED), HeaderFont=font(18, MUTED)["Font"], ItemHeight="0",
                  Hint=" ".join("%.6f" % (w / list_w) for _, w in columns), Selectable="false", Color=argb(RAISED),
                  BevelStyle="BEVEL_NONE", Visible="false", **font(18, MUTED))
        objs.append(box)
    for i in range(CB_SORTS[name]):
        objs.append(hidden(obj("SortButton%d" % i, "button", 0, CB_STRIP, 96, CB_TITLE_H, Caption="",
                               Color=argb(RAISED, 0), BevelStyle="BEVEL_NONE", Flat="true")))
    objs += [
        hidden(futures_arrow("ArrawButton", 0, CB_STRIP, CB_TITLE_H)),
        hidden(label("NameLabel", 0, row_top + 2, 176, 52, "", 17, TEXT)),
        hidden(label("IndustryLabel", 0, row_top + 56, 176, 22, "", 14, ACCENT)),
        hidden(label("ContentLabel", 0, row_top, 96, CB_ROW_H, "", 18, TEXT)),
        hidden(panel("LinePanel", 0, row_top + CB_ROW_H - 1, list_w, 1, LINE)),
        hidden(label("NoDataLabel", 0, h // 2 - 30, 1920, 60, "目前沒有符合的可轉債", 24, MUTED)),
    ]
    objs += cb_view_buttons()
    return objs


# The bond-strategy page frame: seven strategy buttons (their Hints are the
# strategy ids) in two rows over the page frame's stock list.
CB_FRAME_STRATEGIES = [("C101", "低溢價"), ("C102", "高平價"), ("C103", "新掛牌"), ("C104", "近賣回"),
                       ("C105", "大量"), ("C106", "強勢股"), ("C107", "法人買")]


def powercb_page():
    lw = PAGE_LEFT_W
    row_h, gap = 48, 8
    list_top = 8 + 2 * (row_h + gap)
    objs = cb_page_frame()
    for o in objs:
        if o[0] == "StockListPanel":
            o[2]["Top"] = list_top
            o[2]["Height"] = PAGE_H - 56 - list_top
    width = (lw - 16 - 3 * gap) // 4
    for i, (hint, caption) in enumerate(CB_FRAME_STRATEGIES):
        left = 8 + (i % 4) * (width + gap)
        top = 8 + (i // 4) * (row_h + gap)
        toggle = voxa_toggle("FuncButton%d" % i, left, top, width, row_h, caption)
        toggle[2]["Hint"] = hint
        objs.append(toggle)
    objs.append(hidden(button("InfoButton", lw - 112, 8 + row_h + gap, 104, row_h, "說明", size=20,
                              color=RAISED)))
    return objs


register(__name__, {
    "convertibleui.xml": convertible_page,
    "convertiblebeforeui.xml": lambda: cb_strategy_page("convertiblebeforeui.xml"),
    "convertibleafterui.xml": lambda: cb_strategy_page("convertibleafterui.xml"),
    "convertibleasui.xml": lambda: cb_strategy_page("convertibleasui.xml"),
    "powercbpageframeui.xml": powercb_page,
})
