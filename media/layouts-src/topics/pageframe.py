"""Layouts of the page frames (docked and detached), the analysis placeholder, the picture
editor, the start page and the search board.
"""

from palette import (
    ACCENT, BOARD, BOLD, CENTER, LEFT_MIDDLE, LINE, MUTED, RAISED, RISE, TEXT, WINDOW, argb, button, font,
    html, label, obj, panel, scroll_bar_colors,
)
from shared import dim, edit, hidden, register
from topics.frame import BOTTOM_H, COMING_SOON, TOP_H


# The page frame: a page inside the main frame's content area. The group
# selector, rank buttons, stock list and search strip at the left; the
# stock's header and the analysis tabs at the top right, the open analysis
# screen below them. Tab buttons carry their screen's class name as hint;
# the page shows the ones of the running edition, closed up from the right,
# so the last two of every set (calendar, supervisors) sit at the right end.
PAGE_H = 1024 - TOP_H - BOTTOM_H
PAGE_LEFT_W = 480
PAGE_HEADER_H = 148
PAGE_TABS = [
    ("AnalyseRealtimeChartUI", "走勢"), ("AnalyseInductionUI", "歸納"),
    ("AnalysePlenRealtimeChartUI", "走勢"), ("AnalysePlenInductionUI", "歸納"), ("AnalysePlenKamaUI", "KAMA"),
    ("AnalyseVoxaRealtimeChartUI", "走勢"), ("AnalyseVoxaInductionUI", "歸納"), ("AnalyseVoxaWavebandUI", "波段"),
    ("AnalyseCBInductionUI", "歸納"), ("AnalyseKVInductionUI", "歸納"), ("AnalyseQMInductionUI", "歸納"),
    ("AnalyseCalculateUI", "試算"), ("AnalyseCBUI", "可轉債"),
    ("AnalyseUnlistedChartUI", "走勢"), ("AnalyseUnlistedKlineUI", "K線"),
    ("AnalysePriceUI", "價量"), ("AnalyseKlineUI", "K線"), ("AnalyseLegalUI", "法人"), ("AnalyseMarginUI", "融資券"),
    ("AnalyseMainforceUI", "主力"), ("AnalyseDaytradeUI", "當沖"), ("AnalyseChipsUI", "籌碼"),
    ("AnalyseShareholderUI", "股權"), ("AnalyseReportUI", "財報"), ("AnalyseQMReportUI", "財報"),
    ("AnalyseFinanceUI", "財務"), ("AnalyseDailyUI", "日報"), ("AnalyseFluidUI", "河流圖"), ("AnalyseQMFluidUI", "資金"),
    ("AnalyseCalendarUI", "行事曆"), ("AnalyseSupervisorUI", "董監"),
]
TAB_W, TAB_H, TAB_TOP = 74, 44, 100

# The tab rows of the strategy pages of two products, as the page frame
# shows them for a stock of that product: the product's own chart and
# induction screens, then the common ones (calendar and supervisors last).
COMMON_TABS = [
    ("AnalysePriceUI", "價量"), ("AnalyseKlineUI", "K線"), ("AnalyseLegalUI", "法人"), ("AnalyseMarginUI", "融資券"),
    ("AnalyseMainforceUI", "主力"), ("AnalyseDaytradeUI", "當沖"), ("AnalyseChipsUI", "籌碼"),
    ("AnalyseShareholderUI", "股權"), ("AnalyseReportUI", "財報"), ("AnalyseFluidUI", "河流圖"),
    ("AnalyseCalendarUI", "行事曆"), ("AnalyseSupervisorUI", "董監"),
]
VOXA_PAGE_TABS = [("AnalyseVoxaRealtimeChartUI", "走勢"), ("AnalyseVoxaInductionUI", "歸納"),
                  ("AnalyseVoxaWavebandUI", "波段")] + COMMON_TABS
# The sentiment pages number the waveband tab last and place it third.
VOXA_SENTIMENT_TABS = VOXA_PAGE_TABS[:2] + COMMON_TABS + VOXA_PAGE_TABS[2:3]
VOXA_SENTIMENT_PLACES = [0, 1, 14] + list(range(2, 14))
PLEN_PAGE_TABS = [
    ("AnalysePlenChartUI", "走勢"), ("AnalysePlenScoutUI", "斥候"), ("AnalysePlenInductionUI", "歸納"),
    ("AnalysePlenKamaUI", "KAMA"), ("AnalysePriceUI", "價量"), ("AnalyseKlineUI", "K線"), ("AnalyseLegalUI", "法人"),
    ("AnalyseMarginUI", "融資券"), ("AnalyseMainforceUI", "主力"),
    ("AnalyseChipsUI", "籌碼"), ("AnalyseReportUI", "財報"), ("AnalyseFinanceUI", "財務"),
    ("AnalyseCalendarUI", "行事曆"), ("AnalyseSupervisorUI", "董監"),
]


def tab_button(name, left, caption, hint):
    # Three-character captions take a point less, so two of them side by side
    # keep a gap.
    size = 18 if len(caption) < 3 else 16
    props = font(size, TEXT, CENTER)
    props.update({"UseDownFont": "true", "DownFont": font(size, ACCENT, CENTER | BOLD)["Font"]})
    return obj(name, "button", left, TAB_TOP, TAB_W, TAB_H, Caption=caption, Hint=hint, Color=argb(RAISED),
               BevelStyle="BEVEL_NONE", Flat="true", Selectable="true", Visible="false", **props)


def with_tabs(objs, tabs, right=1920 - 8, places=None):
    """`objs` with the page frame's tab buttons replaced by `tabs` (hint,
    caption), numbered in list order and laid out leftwards from `right` in
    the order of their numbers in `places` (list order without it).
    A subclass page shows every tab button its layout has, so a strategy page
    carries only its product's row: the common row holds every product's
    screens, some under the same caption."""
    out, placed = [], False
    for o in objs:
        if not o[0].startswith("PageButton"):
            out.append(o)
        elif not placed:
            placed = True
            order = places or list(range(len(tabs)))
            out += [tab_button("PageButton%d" % i, right - (len(tabs) - order.index(i)) * TAB_W, caption, hint)
                    for i, (hint, caption) in enumerate(tabs)]
    return out


def page_header(left, width, detached):
    """The header strip: the stock's description, tools and the tab row."""
    right = left + width - 8
    objs = [
        panel("TopPanel", left, 0, width, PAGE_HEADER_H, BOARD),
        panel("HeaderLine", left, PAGE_HEADER_H, width, 2, LINE),
        panel("LimitPanel", left + 8, 48, min(720, width - 16), 40, RISE, 0x50, Pickable="false"),
        html("DescriptionViewer", left + 8, 4, width - 280, 92,
             ["<b>請選擇股票</b>"], size=22, bar=False, ScrollType="SCROLL_NONE"),
        button("StateButton", right - (240 if not detached else 96), 8, 96, 40, "說明", size=20, color=RAISED),
    ]
    if not detached:
        objs.append(button("ViewButton", right - 136, 8, 136, 40, "獨立視窗", size=20, color=RAISED))
    for name, caption, x in (("MenuButton", "選單", 0), ("BuyButton", "買進", 1), ("SellButton", "賣出", 2)):
        b = button(name, right - 96 * (3 - x), 52, 88, 40, caption, size=20, color=RAISED)
        b[2]["Visible"] = "false"
        objs.append(b)
    # Tabs in button order from the right edge leftwards (the page places
    # the shown ones itself).
    count = len(PAGE_TABS)
    for i, (hint, caption) in enumerate(PAGE_TABS):
        objs.append(tab_button("PageButton%d" % i, right - (count - i) * TAB_W, caption, hint))
    objs.append(tab_button("CbButton", right - 3 * TAB_W, "可轉債", "AnalyseCBUI"))
    plus = button("PlusButton", right - count * TAB_W - 72, TAB_TOP, 48, TAB_H, "＋", size=24, color=RAISED)
    plus[2]["Visible"] = "false"
    objs.append(plus)
    return objs


def page_frame():
    lw = PAGE_LEFT_W
    add_h = 56
    add_top = PAGE_H - add_h
    rank_top = 64
    objs = [
        panel("BgPanel", 0, 0, 1920, PAGE_H, WINDOW),
        panel("LeftPanel", 0, 0, lw, PAGE_H, BOARD),
        panel("LeftLine", lw - 2, 0, 2, PAGE_H, LINE),
        button("GroupButton", 8, 8, 344, 48, "自選股", size=22, color=RAISED),
        button("GroupOpenButton", 352, 8, 48, 48, "▾", size=20, color=RAISED, Selectable="true"),
        button("EditButton", 408, 8, 64, 48, "編輯", size=20, color=RAISED),
    ]
    for i, caption in enumerate(["代號", "成交", "漲跌", "漲幅"]):
        x = 8 + i * 116
        # The list's own header sorts; the page's row stays for its code.
        objs.append(hidden(button("RankButton%d" % i, x, rank_top, 112, 36, caption, size=18, color=RAISED)))
        arrow = button("ArrawButton%d" % i, x + 84, rank_top + 6, 24, 24, "▾", size=16, color=RAISED,
                       Selectable="true", Pickable="false")
        arrow[2]["Visible"] = "false"
        objs.append(arrow)
    objs += [
        panel("StockListPanel", 0, rank_top, lw - 2, add_top - rank_top, BOARD, 0, Pickable="false"),
        panel("AddPanel", 0, add_top, lw - 2, add_h, RAISED),
        obj("AddEdit", "edit", 12, add_top + 8, 272, 40, Hint="代號或名稱", ShowHintWhenEmpty="true",
            AutoSize="false", Color=argb(WINDOW), BevelStyle="BEVEL_NONE", CaretColor=argb(ACCENT),
            **font(20, TEXT, LEFT_MIDDLE)),
    ]
    add = button("AddButton", 292, add_top + 8, 88, 40, "全部加入", size=18, color=BOARD)
    add[2]["Visible"] = "false"
    objs += [
        add,
        button("BackButton", 388, add_top + 8, 84, 40, "返回", size=20, color=BOARD),
        panel("BgBasePanel", lw, PAGE_HEADER_H + 2, 1920 - lw, PAGE_H - PAGE_HEADER_H - 2, WINDOW),
        panel("ExpPanel", lw, PAGE_HEADER_H + 2, 1920 - lw, 0, WINDOW, 0, Pickable="false", Visible="false"),
    ]
    objs += page_header(lw, 1920 - lw, False)
    # One column as wide as the box (the page keeps it so at every size, so
    # no horizontal bar shows), rows parted by the separator colour.
    box = dict(ItemHeight="44", ItemWidth=str(lw - 16), GridColor=argb(LINE), AutoItemHeight="false",
               TextPadding="12",
               Visible="false", Color=argb(RAISED),
               BevelStyle="BEVEL_NONE", HighlightColor=argb(ACCENT, 0x40), **font(20, TEXT, LEFT_MIDDLE))
    box.update(scroll_bar_colors("VScrollBar."))
    box.update(scroll_bar_colors("HScrollBar."))
    objs.append(obj("GroupListBox", "listbox", 8, 56, lw - 16, 44 * 8, **box))
    objs.append(obj("SearchListBox", "listbox", 8, add_top - 44 * 8, lw - 16, 44 * 8, **box))
    return objs


# The watch-list page's tool buttons, left of the manual button: the
# stock in the technical chart, the group stock by stock, the group as tiles.
PAGE_TOOLS = [("TechButton", "技術分析"), ("BrowseButton", "個股瀏覽"), ("BlockButton", "多股同列")]
TOOL_W, TOOL_GAP = 104, 8


def watch_list_page():
    """The page frame with its tool buttons; the description makes room."""
    objs = page_frame()
    right = 1920 - 8
    first = right - 240 - len(PAGE_TOOLS) * (TOOL_W + TOOL_GAP)
    for o in objs:
        if o[0] == "DescriptionViewer":
            o[2]["Width"] = first - TOOL_GAP - o[2]["Left"]
    for i, (name, caption) in enumerate(PAGE_TOOLS):
        objs.append(button(name, first + i * (TOOL_W + TOOL_GAP), 8, TOOL_W, 40, caption, size=18, color=RAISED))
    return objs


def independent_page_frame():
    # The same page alone in a detached window: header and tabs across the
    # top, the analysis screen below, nothing at the left.
    objs = [panel("BgPanel", 0, 0, 1920, 1024, WINDOW)]
    objs += page_header(0, 1920, True)
    objs.append(panel("BgBasePanel", 0, PAGE_HEADER_H + 2, 1920, 1024 - PAGE_HEADER_H - 2, WINDOW))
    return objs


def analysis_placeholder():
    # An analysis screen that is not built yet; the page stretches the panel
    # over its analysis area.
    w, h = 1920 - PAGE_LEFT_W, PAGE_H - PAGE_HEADER_H - 2
    return [
        panel("BgPanel", 0, 0, w, h, WINDOW),
        label("NameLabel", 0, h // 2 - 30, w, 60, COMING_SOON, 26, MUTED),
    ]


def edit_photo():
    # The capture fills the window between a title strip (group 1) and the
    # tool bar (group 2); the option bar (group 18) floats above the tools.
    # Groups 1 and 2 leave the screen while the member draws.
    top_h, bottom_h = 72, 112
    area_h = 1024 - top_h - bottom_h
    tools = ["◎", "筆", "線", "箭", "框", "字", "選"]
    tip = ["", "手繪", "直線", "箭頭", "方框", "文字", "選取"]
    objects = [
        panel("BasePanel", 0, 0, 1920, 1024, WINDOW),
        panel("BgPanel", 0, top_h, 1920, area_h, WINDOW),
        panel("FramePanel", 0, top_h, 1920, area_h, WINDOW, 0, Visible="false"),
        panel("ScriptPanel", 0, top_h, 1920, area_h, WINDOW, 0, Visible="false"),
        panel("HeaderPanel", 0, 0, 1500, 118, RAISED, Visible="false"),
        panel("PlayPanel", 0, 0, 96, 96, BOARD, 0, Visible="false"),
        panel("DotPanel", 0, 0, 24, 24, TEXT, Visible="false"),
        panel("TopPanel", 0, 0, 1920, top_h, RAISED, GroupId="1"),
        label("TitleLabel", 240, 0, 1200, top_h, "", 24, TEXT, LEFT_MIDDLE, GroupId="1"),
        button("SaveButton", 1440, 12, 180, 48, "另存", size=20, color=RAISED, Visible="false"),
        button("SubmitButton", 1640, 12, 180, 48, "儲存圖片", primary=True, size=22, color=BOARD, GroupId="1"),
        button("CloseButton", 1848, 0, 72, top_h, "✕", size=24, color=RAISED, GroupId="1"),
        panel("BottomPanel", 0, 1024 - bottom_h, 1920, bottom_h, RAISED, GroupId="2"),
        panel("BottomLine", 0, 1024 - bottom_h, 1920, 1, LINE, GroupId="2"),
    ]
    x = 600
    for i, caption in enumerate(tools):
        objects.append(button("FuncButton%d" % (i + 1), x, 1024 - bottom_h + 20, 72, 72, caption, size=26,
                              color=BOARD, GroupId="2", Hint=tip[i], ShowHint="true" if tip[i] else "false",
                              UseDownFont="true", DownFont=font(28, ACCENT, CENTER | BOLD)["Font"]))
        x += 84
    objects += [
        button("UndoButton", x + 24, 1024 - bottom_h + 20, 120, 72, "復原", size=22, color=BOARD, GroupId="2"),
        button("DeleteObjButton", 1792, top_h + 24, 104, 104, "刪除", size=24, color=RISE, Visible="false"),
        panel("BubblePanel", 320, 824, 1284, 84, BOARD, 0xE8, GroupId="18"),
        button("BoldButton", 328, 838, 56, 56, "粗", size=24, color=RAISED, Selectable="true", Visible="false",
               UseDownFont="true", DownFont=font(26, ACCENT, CENTER | BOLD)["Font"]),
        panel("PalettePanel", 392, 830, 745, 72, BOARD, 0, GroupId="18"),
        panel("WeightPanel", 1144, 838, 392, 56, BOARD, 0, GroupId="18"),
        button("DropDownButton", 1540, 838, 56, 56, "▾", size=22, color=RAISED, GroupId="18"),
        obj("TextEdit", "edit", 560, 440, 800, 80, AutoSize="false", Visible="false", Color=argb(RISE, 0x40),
            BevelStyle="BEVEL_NONE", CaretColor=argb(TEXT), Hint="輸入文字後按 Enter",
            ShowHintWhenEmpty="true", **font(40, RISE, CENTER)),
    ]
    return objects


def main_ui():
    # The start page: only the window background while the start-up chain
    # runs, with one quiet line of progress; the label and bar the page
    # binds stay hidden.
    h = 1024 - TOP_H - BOTTOM_H
    return [
        panel("BasePanel", 0, 0, 1920, h, WINDOW),
        panel("BgPanel", 0, 0, 1920, h, WINDOW),
        label("ProgressLabel", 560, h // 2 + 40, 800, 40, "", 20, MUTED),
        label("MainLabel", 560, h // 2 - 40, 800, 60, "", 28, TEXT, Visible="false"),
        obj("ScrollBar", "scrollbar", 1912, 0, 8, h, Orientation="VERTICAL", Visible="false",
            **scroll_bar_colors("")),
    ]


def search():
    # The search board: the input box, its drop-down of matches over the
    # list of recent picks, each pick with its add-to-groups control.
    bl, bt, bw, bh = 580, 152, 760, 720
    x, w = bl + 40, bw - 80
    list_top, row = bt + 248, 56
    list_h = (bh - 248 - 120) // row * row  # whole rows: the last one is never cut
    objects = [
        dim(),
        panel("BoardPanel", bl, bt, bw, bh, BOARD),
        panel("BoardEdge", bl, bt, bw, 4, ACCENT),
        label("TitleLabel", x, bt + 24, w, 56, "搜尋股票", 26, TEXT, CENTER | BOLD),
        *edit("StockEdit", x, bt + 104, w, 64, "輸入股票代號或名稱", reserve=16),
        label("HistoryTitle", x, bt + 196, w, 40, "最近搜尋", 20, MUTED, LEFT_MIDDLE),
        panel("StockListPanel", x, list_top, w, list_h, WINDOW),
        label("NameLabel", x + 24, list_top, w - 200, row, "", 22, TEXT, LEFT_MIDDLE),
        button("AddPanel", x + w - 152, list_top + 10, 128, row - 20, "＋ 自選", size=20, color=RAISED),
        panel("LinePanel", x + 16, list_top + row, w - 32, 1, LINE),
        obj("ScrollBar", "scrollbar", x + w - 8, list_top, 8, list_h, Orientation="VERTICAL",
            **scroll_bar_colors("")),
        obj("SearchListBox", "listbox", x, bt + 168, w, 8 * 52, Color=argb(RAISED), ItemHeight="52",
            ItemWidth=str(w), AutoItemHeight="false", Visible="false", BevelStyle="BEVEL_NONE",
            HighlightColor=argb(ACCENT, 0x50), TextPadding="24", **scroll_bar_colors("VScrollBar."),
            **font(22, TEXT, LEFT_MIDDLE)),
        button("OkButton", bl + bw // 2 - 140, bt + bh - 96, 280, 64, "確定", primary=True, color=RAISED),
        button("CancelButton", bl + bw // 2 + 160, bt + bh - 96, 200, 64, "取消", color=RAISED, Visible="false"),
    ]
    objects[5][2]["MaxLength"] = "12"
    return objects


register(__name__, {
    "viewpageframeui.xml": watch_list_page,
    "viewindependentpageframeui.xml": independent_page_frame,
    "analysisplaceholderui.xml": analysis_placeholder,
    "editphotoui.xml": edit_photo,
    "mainui.xml": main_ui,
    "searchui.xml": search,
})
