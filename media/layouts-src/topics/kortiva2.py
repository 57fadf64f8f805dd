"""Layouts: Kortiva charts and pages."""

from palette import (
    ACCENT, BOARD, BOLD, CENTER, RAISED, TEXT, WINDOW, argb, button, font, label, obj, panel,
    scroll_bar_colors,
)
from shared import hidden, register
from topics.pageframe import PAGE_LEFT_W, TAB_W, tab_button
from topics.strategy import strategy_tab_look
from topics.voxa import voxa_list_page


# The analysis tabs of the industry-analysis pages: the signal page shows
# fourteen, the reading page the first thirteen.
KV_PAGE_TABS = [
    ("AnalyseRealtimeChartUI", "走勢"), ("AnalyseKVInductionUI", "歸納"), ("AnalyseCalculateUI", "試算"),
    ("AnalysePriceUI", "價量"), ("AnalyseKlineUI", "K線"), ("AnalyseLegalUI", "法人"), ("AnalyseMarginUI", "融資券"),
    ("AnalyseMainforceUI", "主力"), ("AnalyseDaytradeUI", "當沖"), ("AnalyseChipsUI", "籌碼"),
    ("AnalyseShareholderUI", "股權"), ("AnalyseFinanceUI", "財務"), ("AnalyseDailyUI", "日報"),
    ("AnalyseCalendarUI", "行事曆"),
]
KV_DIRECTIONS = ["多方訊號", "空方訊號"]


def kortiva_page(title, tabs, strip):
    """The industry-analysis pages: title and the stock list under the
    direction buttons and the strip of kind tabs (signal page), the
    analysis tabs at the header's right end."""
    lw = PAGE_LEFT_W
    head_top, strip_top, strip_h = 8, 64, 56
    list_top = strip_top + 2 * strip_h + 8 if strip else strip_top
    objs = [o for o in voxa_list_page(list_top) if not o[0].startswith("PageButton") and o[0] != "CbButton"]
    right = 1920 - 8
    for i, (hint, caption) in enumerate(KV_PAGE_TABS[:tabs]):
        objs.append(tab_button("PageButton%d" % i, right - (tabs - i) * TAB_W, caption, hint))
    objs.append(label("TitleLabel", 16, head_top, 260, 48, title, 22, TEXT))
    objs.append(hidden(button("InfoButton", lw - 112, head_top, 104, 48, "說明", size=20, color=RAISED)))
    if not strip:
        return objs
    half = (lw - 26) // 2
    for i, caption in enumerate(KV_DIRECTIONS):
        props = font(20, TEXT, CENTER)
        props.update({"UseDownFont": "true", "DownFont": font(20, ACCENT, CENTER | BOLD)["Font"]})
        objs.append(obj("FuncButton%d" % i, "button", 8 + i * (half + 8), strip_top, half, strip_h - 8,
                        Caption=caption, Color=argb(RAISED), BevelStyle="BEVEL_NONE", Flat="true",
                        Selectable="true", **props))
    group_top = strip_top + strip_h
    objs += [
        hidden(button("HistoryButton", lw - 232, head_top, 112, 48, "重新整理", size=20, color=RAISED)),
        hidden(panel("GroupBasePanel", 0, group_top, lw, strip_h, WINDOW)),
        panel("GroupPanel", 8, group_top, lw - 18, strip_h - 8, BOARD),
        obj("ScrollBar", "scrollbar", 8, group_top + strip_h - 6, lw - 18, 4, Orientation="HORIZONTAL",
            **scroll_bar_colors("")),
        hidden(obj("GroupButton", "button", 16, group_top + 4, 120, 40, Caption="", Color=argb(BOARD),
                   BevelStyle="BEVEL_NONE", Flat="true", **strategy_tab_look(20))),
        hidden(label("LengthLabel", 16, group_top, 10, 40, "", 20, TEXT, AutoSize="true")),
    ]
    return objs


register(__name__, {
    "powerkvpageframeui.xml": lambda: kortiva_page("產業趨勢", 14, True),
    "powerkvviewpageframeui.xml": lambda: kortiva_page("產業觀點", 13, False),
})
