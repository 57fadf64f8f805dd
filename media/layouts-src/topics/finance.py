"""Layouts: financial statement screen."""

from palette import (
    ACCENT, BOARD, BOLD, LEFT_MIDDLE, LINE, MUTED, RAISED, TEXT, WINDOW, argb, button, font, label, obj,
    panel,
)
from shared import hidden, register
from topics.pageframe import PAGE_H, PAGE_HEADER_H, PAGE_LEFT_W
from topics.zw import RIGHT_MIDDLE


# The statement screen: the function and type pickers across the top, the
# chart of up to five charted rows with its series boxes, then the table of
# named rows under a header of periods (drawn by the screen from hidden
# templates).
FINANCE_FUNCTIONS = ["資產負債表", "損益表", "現金流量表", "財務比率"]
FINANCE_TYPES = "單季,近四季,年度"


def finance_screen():
    w, h = 1920 - PAGE_LEFT_W, PAGE_H - PAGE_HEADER_H - 2
    top_h = 48
    chart_x, chart_y, chart_h = 96, top_h + 48, 260
    list_y = chart_y + chart_h + 36
    name_w, num_w, row_h = 260, 120, 34
    box = dict(Color=argb(RAISED), ItemHeight="40", AutoItemHeight="false", BevelStyle="BEVEL_NONE",
               HighlightColor=argb(ACCENT, 0x40), **font(18, TEXT, LEFT_MIDDLE))
    objs = [
        panel("BgPanel", 0, 0, w, h, WINDOW, Hint="%d %d" % (w, h)),
        panel("TopBarPanel", 0, 0, w, top_h, RAISED),
        button("FuncButton", 12, 6, 200, top_h - 12, "", size=18, color=RAISED),
        label("FuncLabel", 20, 6, 184, top_h - 12, "", 20, TEXT, LEFT_MIDDLE | BOLD),
        button("TypeButton", 228, 6, 140, top_h - 12, "", size=18, color=RAISED, Hint=FINANCE_TYPES),
        label("TypeLabel", 236, 6, 124, top_h - 12, "", 20, TEXT, LEFT_MIDDLE),
        hidden(button("InfoButton", w - 52, 8, 32, 32, "?", size=18, color=RAISED)),
        obj("ShowCheckBox", "checkbox", w - 140, top_h + 14, 18, 18, Caption="數值", Color=argb(LINE),
            BevelStyle="BEVEL_NONE", MarkColor=argb(ACCENT), CaptionPadding="6", **font(16, MUTED, LEFT_MIDDLE)),
        panel("ChartPanel", chart_x, chart_y, w - chart_x - 96, chart_h, WINDOW),
        label("UnitLabel", 12, list_y - 30, 160, 26, "", 15, MUTED, LEFT_MIDDLE),
        panel("ListPanel0", 0, list_y, w, h - list_y, WINDOW),
        panel("ListPanel1", 0, top_h + 8, w, h - top_h - 8, WINDOW),
        panel("TitlePanel0", 0, list_y, w, row_h, RAISED),
        panel("TitlePanel1", 0, top_h + 8, w, row_h, RAISED),
        hidden(label("TitleLabel0", 12, list_y, name_w - 12, row_h, "", 16, MUTED, LEFT_MIDDLE, Hint="項目")),
        hidden(label("TitleLabel1", name_w, list_y, num_w, row_h, "", 16, MUTED, RIGHT_MIDDLE)),
        hidden(panel("LinePanel", 0, 0, w, row_h, BOARD)),
        hidden(label("NameLabel", 12, 0, name_w - 12, row_h, "", 17, TEXT, LEFT_MIDDLE)),
        hidden(label("NumLabel", name_w, 0, num_w, row_h, "", 17, TEXT, RIGHT_MIDDLE)),
        hidden(label("ValueLabel", 4, chart_y, chart_x - 12, 20, "", 14, MUTED, RIGHT_MIDDLE)),
        hidden(label("DateLabel", 0, chart_y + chart_h + 4, 64, 20, "", 14, MUTED)),
        hidden(label("MarkLabel", 0, 0, 90, 20, "", 14, TEXT)),
        hidden(label("NoneLabel", chart_x, chart_y, 400, 40, "查無資料", 20, MUTED)),
        hidden(panel("XPanel", 0, 0, 72, 22, RAISED)),
        hidden(label("XLabel", 0, 0, 72, 22, "", 14, TEXT)),
        hidden(panel("YPanel", 0, 0, 64, 22, ACCENT)),
        hidden(label("YLabel", 0, 0, 64, 22, "", 14, WINDOW)),
    ]
    for i in range(5):
        objs.append(hidden(obj("BitCheckBox%d" % i, "checkbox", chart_x + i * 150, top_h + 14, 18, 18, Caption="",
                               Color=argb(LINE), BevelStyle="BEVEL_NONE", MarkColor=argb(ACCENT), CaptionPadding="6",
                               **font(16, TEXT, LEFT_MIDDLE))))
    objs.append(hidden(obj("FuncListBox", "listbox", 12, top_h - 4, 200, 40 * len(FINANCE_FUNCTIONS),
                           Items="\n".join(FINANCE_FUNCTIONS), **box)))
    objs.append(hidden(obj("TypeListBox", "listbox", 228, top_h - 4, 140, 40 * 3, Items="", **box)))
    return objs


register(__name__, {
    "analysefinanceui.xml": finance_screen,
})
