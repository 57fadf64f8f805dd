"""Layouts: valuation band and stock-selection pages."""

from palette import BOARD, RAISED, TEXT, argb, button, label, obj, panel, scroll_bar_colors
from shared import hidden, register
from topics.pageframe import PAGE_LEFT_W, TAB_W, tab_button
from topics.strategy import strategy_tab_look
from topics.voxa import voxa_list_page


QM_INFO_URL = "https://www.example.com/quomira/groups"
QM_FILTER_INFO_URL = "https://www.example.com/quomira/tactics"
QM_FIVE_INFO_TEXT = "50290"
# The analysis tabs of the stock-selection pages: the edition's screens,
# the last two keeping their places at the right end.
QM_PAGE_TABS = [
    ("AnalyseRealtimeChartUI", "走勢"), ("AnalyseQMInductionUI", "歸納"), ("AnalyseCalculateUI", "試算"),
    ("AnalysePriceUI", "價量"), ("AnalyseKlineUI", "K線"), ("AnalyseLegalUI", "法人"), ("AnalyseMarginUI", "融資券"),
    ("AnalyseMainforceUI", "主力"), ("AnalyseDaytradeUI", "當沖"), ("AnalyseChipsUI", "籌碼"),
    ("AnalyseShareholderUI", "股權"), ("AnalyseQMReportUI", "財報"), ("AnalyseFinanceUI", "財務"),
    ("AnalyseDailyUI", "日報"), ("AnalyseQMFluidUI", "資金"), ("AnalyseCalendarUI", "行事曆"),
    ("AnalyseSupervisorUI", "董監"),
]


def qm_page(title, info_hint, edit):
    """The stock-selection pages: title, hint button (and the tactics
    editor's button), the strip of group tabs and the stock list under it,
    the seventeen analysis tabs at the header's right end."""
    lw = PAGE_LEFT_W
    head_top, strip_top, strip_h = 8, 64, 56
    list_top = strip_top + strip_h + 8
    objs = [o for o in voxa_list_page(list_top) if not o[0].startswith("PageButton") and o[0] != "CbButton"]
    right = 1920 - 8
    count = len(QM_PAGE_TABS)
    for i, (hint, caption) in enumerate(QM_PAGE_TABS):
        objs.append(tab_button("PageButton%d" % i, right - (count - i) * TAB_W, caption, hint))
    objs.append(label("TitleLabel", 16, head_top, 260, 48, title, 22, TEXT))
    if edit:
        objs.append(button("EditButton", lw - 232, head_top, 112, 48, "編輯", size=20, color=RAISED))
    objs.append(button("InfoButton", lw - 112, head_top, 104, 48, "說明", size=20, color=RAISED, Hint=info_hint))
    objs += [
        panel("GroupPanel", 8, strip_top, lw - 18, strip_h - 8, BOARD),
        obj("ScrollBar", "scrollbar", 8, strip_top + strip_h - 6, lw - 18, 4, Orientation="HORIZONTAL",
            **scroll_bar_colors("")),
        # The tab template: its left edge is the margin each caption gets
        # on both sides.
        hidden(obj("GroupButton", "button", 16, strip_top + 4, 120, 40, Caption="", Color=argb(BOARD),
                   BevelStyle="BEVEL_NONE", Flat="true", **strategy_tab_look(20))),
        hidden(label("UpdateLabel", 16, strip_top, 10, 40, "", 20, TEXT, AutoSize="true")),
    ]
    return objs


register(__name__, {
    "powerqmpageframeui.xml": lambda: qm_page("精選選股", QM_INFO_URL, False),
    "powerqmfilterpageframeui.xml": lambda: qm_page("我的選股策略", QM_FILTER_INFO_URL, True),
    "powerqmfivepageframeui.xml": lambda: qm_page("星級名單", QM_FIVE_INFO_TEXT, False),
})
