"""Layouts: margin and day-trade pages."""

from palette import (
    ACCENT, LEFT_MIDDLE, LINE, MUTED, RAISED, TEXT, WINDOW, html, label, obj, panel, scroll_bar_colors,
)
from shared import hidden, register
from topics.detail import trade_list
from topics.pageframe import PAGE_H, PAGE_HEADER_H, PAGE_LEFT_W
from topics.techchart import tech_picture


# The margin and day-trade pages: the summary line over the daily candle
# chart (price scale at its right, date axis under it), the bands under the
# chart, the window's scroll bar at the bottom and the detail list at the
# right. Hidden templates: scale numbers, date marks, the crosshair's boxes,
# the extremes' label, the averaging-start glyph and the band title.
MARGIN_DETAIL_W = 400
MARGIN_HEADERS = ["日期", "資增減", "當沖", "券增減", "資券抵"]
DAYTRADE_HEADERS = ["日期", "當沖量", "當沖%", "資本%", "振幅%"]


def margin_page(daytrade):
    w, h = 1920 - PAGE_LEFT_W, PAGE_H - PAGE_HEADER_H - 2
    dw = MARGIN_DETAIL_W
    sl = w - dw
    scale_w, desc_h, x_h, bar_h, title_h, sep_h = 84, 36, 24, 20, 26, 8
    cl = 8
    cw = sl - cl - scale_w - 8
    base_h = h - bar_h
    if daytrade:
        ch = 2 * base_h // 3 - (x_h + desc_h)
    else:
        ch = base_h // 2 - desc_h - x_h
    ct = desc_h
    objs = [
        panel("BgPanel", 0, 0, w, h, WINDOW, Hint="%d %d" % (w, h)),
        panel("BigBasePanel", 0, 0, sl, base_h, WINDOW),
        html("DescriptionViewer", cl, 0, cw + scale_w, desc_h, [], size=15, bar=False, ScrollType="SCROLL_NONE",
             ClientMargin="4"),
        panel("ChartPanel", cl, ct, cw, ch, WINDOW),
    ]
    band_top = ct + ch + x_h
    if daytrade:
        objs.append(panel("SeperatePanel", cl, band_top, cw + scale_w, sep_h, WINDOW))
        band_top += sep_h
    objs.append(panel("BigPanel", cl, band_top, cw, base_h - band_top, WINDOW))
    objs.append(obj("ScrollBar", "scrollbar", cl, h - bar_h + 4, cw, bar_h - 6, Orientation="HORIZONTAL",
                    **scroll_bar_colors("")))
    title = html("LargeNameLabel", cl, band_top, cw, title_h, [], size=15, bar=False, ScrollType="SCROLL_NONE",
                 ClientMargin="2")
    if daytrade:
        title[2]["Hint"] = "收盤價 %.2f　當沖率 %.2f%%"
    objs += [hidden(item) for item in [
        panel("XPanel", cl, ct + ch, 72, x_h, RAISED),
        label("XLabel", cl, ct + ch, 72, x_h, "", 14, TEXT),
        panel("YPanel", cl + cw, ct, scale_w, 22, ACCENT),
        label("YLabel", cl + cw, ct, scale_w, 22, "", 14, WINDOW),
        label("NumLabel", cl + cw + 6, ct, scale_w - 6, 20, "", 14, MUTED, LEFT_MIDDLE),
        label("DateLabel", cl, ct + ch, 60, x_h, "", 14, MUTED),
        label("MarkLabel", cl, ct, 64, 20, "", 14, TEXT),
        tech_picture("TrianglePanel", 10, 8, "tech_marker.png"),
        label("EmptyLabel", cl, ct, cw, ch, "資料載入中", 20, MUTED),
        title,
    ]]
    headers = DAYTRADE_HEADERS if daytrade else MARGIN_HEADERS
    objs += [
        panel("SeperatePanel1", sl, 0, 2, h, LINE),
        panel("DetailBasePanel", sl + 2, 0, dw - 2, h, WINDOW),
        trade_list(sl + 2, 0, dw - 2, h, headers, TextPadding="8"),
    ]
    return objs


register(__name__, {
    "analysemarginui.xml": lambda: margin_page(False),
    "analysedaytradeui.xml": lambda: margin_page(True),
})
