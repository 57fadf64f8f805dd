"""Layouts: price-volume and band pages."""

from palette import (
    ACCENT, BOARD, BOLD, LEFT_MIDDLE, LINE, MUTED, RAISED, TEXT, WINDOW, argb, button, font, html, label,
    obj, panel, scroll_bar_colors,
)
from shared import hidden, register
from topics.detail import KLINE_TRADE_HEADERS, trade_list
from topics.kline import KLINE_AREA_H, KLINE_AREA_W, bigk_toggle


# The price-volume page at its design size: the quote line and the eight
# window buttons over the histogram (price labels left of it, hour labels
# under it), the hover hint inside it; beside it the distribution list over
# the trade list. Hidden stamps: the label of prices and hours, the
# crosshair's boxes and the no-data text.
PRICE_PERIODS = ["當日", "3日", "5日", "10日", "20日", "60日", "120日", "240日"]
PRICE_DISTRIB_HEADERS = ["標記", "價格", "成交量", "比重"]


def price_volume():
    w, h, sw = KLINE_AREA_W, KLINE_AREA_H, 520
    sl = w - sw
    num_w, time_h, head = 84, 24, 48
    cl, ct = num_w + 4, head + 8
    cw = sl - cl - 24
    ch = h - ct - time_h
    bw = 54
    objs = [
        panel("BgPanel", 0, 0, w, h, WINDOW, Hint="%d %d" % (w, h)),
        html("Description", 8, 6, sl - 8 * bw - 24, head - 12, [], size=16, bar=False, ScrollType="SCROLL_NONE",
             ClientMargin="4"),
    ]
    for i, caption in enumerate(PRICE_PERIODS):
        objs.append(bigk_toggle("DateTimeButton%d" % i, sl - 8 * bw - 8 + i * bw, 8, bw - 4, head - 16, caption,
                                size=14))
    objs += [
        panel("ChartPanel", cl, ct, cw, ch, WINDOW),
        obj("ScrollBar", "scrollbar", cl + cw + 4, ct, 12, ch, Visible="false", **scroll_bar_colors("")),
        hidden(html("HintViewer", cl + cw - 236, ct, 232, 76, [], size=16, bar=False, ScrollType="SCROLL_NONE",
                    ClientMargin="6")),
    ]
    objs[-1][2]["Color"] = argb(BOARD, 0xE0)
    objs += [hidden(item) for item in [
        label("TimeLabel", 4, ct, num_w - 8, 20, "", 14, MUTED),
        panel("XPanel", cl, ct + ch, 64, time_h, ACCENT),
        label("XLabel", cl, ct + ch, 64, time_h, "", 14, WINDOW),
        panel("YPanel", 4, ct, num_w - 8, 22, ACCENT),
        label("YLabel", 4, ct, num_w - 8, 22, "", 14, WINDOW),
        label("NoDataLabel", cl, ct, cw, ch, "資料載入中", 20, MUTED),
    ]]
    distrib_h = (h - 8) // 2
    distrib = obj("DistribListBox", "listbox", sl + 4, 4, sw - 8, distrib_h,
                  Headers="\n".join(PRICE_DISTRIB_HEADERS), ShowHeader="true", HeaderHeight="32",
                  HeaderColor=argb(RAISED), HeaderFont=font(16, MUTED)["Font"], ItemHeight="30",
                  ItemWidth=str((sw - 20) // 4), AutoItemHeight="false", Selectable="false",
                  GridColor=argb(LINE, 0), Color=argb(WINDOW), BevelStyle="BEVEL_NONE",
                  ScrollType="SCROLL_VERTICAL", **font(17, TEXT))
    distrib[2].update(scroll_bar_colors("VScrollBar."))
    detail_t = 4 + distrib_h + 4
    objs += [
        panel("ItemListPanel", sl, 0, sw, h, BOARD),
        panel("SeperatePanel1", sl, 0, 2, h, LINE),
        distrib,
        panel("DetailBasePanel", sl + 4, detail_t, sw - 8, h - detail_t, WINDOW),
        trade_list(sl + 4, detail_t, sw - 8, h - detail_t, KLINE_TRADE_HEADERS),
    ]
    return objs


# The band page at its design size: the range, window and info buttons on
# top, then the PER frame over the PBR frame, each with its title, the two
# info panes of the crosshair's day, the chart with its values left and the
# four band captions right. Hidden stamps: the axis value, the quarter
# caption, the crosshair's boxes and the no-data text.
FLUID_RANGES = ["近1年", "近2年", "近3年"]
FLUID_WINDOWS = ["60日均", "120日均", "240日均"]
FLUID_SIDE = [("1.2～1.38倍", "E13B3B"), ("1.0～1.2倍", "F8C91C"), ("0.8～1.0倍", "51B4EF"),
              ("0.62～0.8倍", "31A931")]
FLUID_INFO_TEXT = 2394


def fluid_bands():
    w, h = KLINE_AREA_W, KLINE_AREA_H
    head, title_h, info_h, date_h = 48, 32, 30, 24
    num_w, side_w = 72, 132
    cl = num_w + 4
    cw = w - cl - side_w - 8
    frame_h = (h - head) // 2
    objs = [panel("BgPanel", 0, 0, w, h, WINDOW, Hint="%d %d" % (w, h))]
    for i, caption in enumerate(FLUID_RANGES):
        objs.append(bigk_toggle("DateButton%d" % i, 8 + i * 92, 8, 88, head - 16, caption, size=16))
    for i, caption in enumerate(FLUID_WINDOWS):
        objs.append(bigk_toggle("FilterButton%d" % i, 300 + i * 100, 8, 96, head - 16, caption, size=16))
    objs.append(button("InfoButton", w - 96, 8, 88, head - 16, "說明", size=16, color=RAISED,
                       Hint=str(FLUID_INFO_TEXT)))
    for k, (prefix, title) in enumerate((("Per", "本益比河流圖"), ("Pbr", "股價淨值比河流圖"))):
        top = head + k * frame_h
        chart_t = top + title_h + info_h
        chart_h = top + frame_h - chart_t - date_h
        objs += [
            panel(prefix + "BasePanel", 0, top, w, frame_h, WINDOW),
            panel(prefix + "Line", 0, top, w, 2, LINE),
            label(prefix + "Label", 8, top + 2, 320, title_h, title, 18, TEXT, LEFT_MIDDLE | BOLD),
            html("LHTMLViewer%d" % k, cl, top + title_h, cw // 2, info_h, [], size=15, bar=False,
                 ScrollType="SCROLL_NONE", ClientMargin="4"),
            html("RHTMLViewer%d" % k, cl + cw // 2, top + title_h, cw // 2, info_h, [], size=15, bar=False,
                 ScrollType="SCROLL_NONE", ClientMargin="4"),
            panel(prefix + "Panel", cl, chart_t, cw, chart_h, WINDOW),
            panel(prefix + "Frame", cl + cw, chart_t, 1, chart_h, LINE),
        ]
        gap = (chart_h - 4 * 28) // 5
        for i, (caption, colour) in enumerate(FLUID_SIDE):
            objs.append(label(prefix + "Button%d" % i, cl + cw + 8, chart_t + gap + i * (28 + gap), side_w - 8, 28,
                              caption, 15, colour, LEFT_MIDDLE))
    objs += [hidden(item) for item in [
        label("NumLabel", 4, head, num_w - 8, 20, "", 14, MUTED, 0x310),
        label("DateLabel", cl, h - date_h, 64, date_h, "", 13, MUTED),
        panel("XPanel", cl, h - date_h, 96, date_h, ACCENT),
        label("XLabel", cl, h - date_h, 96, date_h, "", 14, WINDOW),
        panel("YPanel", 4, head, num_w - 8, 22, ACCENT),
        label("YLabel", 4, head, num_w - 8, 22, "", 14, WINDOW),
        label("NoDataLabel", cl, head, cw, 100, "資料載入中", 20, MUTED),
    ]]
    return objs


register(__name__, {
    "analysepriceui.xml": price_volume,
    "analysefluidui.xml": fluid_bands,
})
