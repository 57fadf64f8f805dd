"""Layouts: holders."""

from palette import (
    BOLD, LEFT_MIDDLE, LINE, MUTED, TEXT, WINDOW, argb, font, html, label, obj, panel, scroll_bar_colors,
)
from shared import hidden, register
from topics.kline import KLINE_AREA_H, KLINE_AREA_W
from topics.techchart import tech_picture


SUPERVISOR_LEFT_W = 560


def supervisor_page():
    # The directors-and-supervisors page: the shareholding pie over its
    # five-row list on the left, the company basics on the right. The list
    # entries are drawn from the hidden templates by the screen.
    w, h = KLINE_AREA_W, KLINE_AREA_H
    lw = SUPERVISOR_LEFT_W
    rl = lw + 2
    rw = w - rl
    row_h, rows = 40, 5
    pie = 300
    list_top = h - rows * row_h - 8
    title_w, entry_h, margin, bar_w = 180, 44, 10, 14
    dl, dt, dw = rl + 12, 12, rw - 24 - bar_w
    objs = [
        panel("BgPanel", 0, 0, w, h, WINDOW, Hint="%d %d" % (w, h)),
        panel("LeftBasePanel", 0, 0, lw, h, WINDOW),
        panel("SeperatePanel", lw, 0, 2, h, LINE),
        panel("RightBasePanel", rl, 0, rw, h, WINDOW),
        label("SharesTitleLabel", 20, 16, lw - 40, 30, "總股數（張）", 17, MUTED),
        label("SharesLabel", 20, 48, lw - 40, 40, "- -", 28, TEXT),
        panel("PiePanel", (lw - pie) // 2, 100, pie, pie, WINDOW, 0),
        obj("DistribListBox", "listbox", 16, list_top, lw - 32, rows * row_h, Headers="名稱\n張數\n比例",
            ShowHeader="false", HeaderHeight="0", ItemHeight=str(row_h), ItemWidth=str((lw - 32) // 3),
            # The columns share the width at every scale, and the five rows
            # never scroll: no bar may cross the rows below.
            Hint="0.3 0.3 0.4", AutoScroll="false",
            AutoItemHeight="false", Selectable="false", GridColor=argb(LINE, 0), Color=argb(WINDOW),
            BevelStyle="BEVEL_NONE", ScrollType="SCROLL_NONE", **font(17, TEXT), **scroll_bar_colors("VScrollBar.", False)),
        panel("DataListPanel", dl, dt, dw, h - dt, WINDOW),
        obj("ScrollBar", "scrollbar", dl + dw + 4, dt, bar_w - 4, h - dt, Orientation="VERTICAL",
            **scroll_bar_colors("")),
    ]
    color = tech_picture("ColorPanel", pie, pie, "supervisor_pie.png")
    color[2]["Left"], color[2]["Top"] = (lw - pie) // 2, 100
    objs += [hidden(item) for item in [
        color,
        panel("LinePanel", dl, dt, dw, 1, LINE),
        label("TitleLabel", dl + 8, dt, title_w, entry_h, "", 17, MUTED, LEFT_MIDDLE),
        label("ContentLabel", dl + title_w + 8, dt, dw - title_w - 16, entry_h, "", 17, TEXT, LEFT_MIDDLE | BOLD),
        label("NoDataLabel", dl, dt, dw, 60, "資料載入中", 20, MUTED),
        # The rows' template: it never scrolls, as a bar of its own would be
        # drawn where the template lies, across the rows.
        html("ContentViewer", dl + title_w + 4, dt + margin, dw - title_w - 12, entry_h - 2 * margin, [], size=17,
             bar=False, ScrollType="SCROLL_NONE", AutoScroll="false", ClientMargin="4"),
    ]]
    return objs


register(__name__, {
    "analysesupervisorui.xml": supervisor_page,
})
