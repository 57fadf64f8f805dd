"""Layouts: induction summary page."""

from palette import (
    ACCENT, BOARD, BOLD, CENTER, LEFT_MIDDLE, LINE, MUTED, RAISED, TEXT, WINDOW, argb, button, font, html,
    label, obj, panel, scroll_bar_colors,
)
from shared import check, hidden, register
from topics.kline import kline_arrow
from topics.marketpages import list_scroll
from topics.pageframe import PAGE_H, PAGE_HEADER_H, PAGE_LEFT_W
from topics.techchart import tech_glyph


# The induction summary: the daily K-line chart with its legend over its
# top (price scale at its right, date row under it), the full-height and
# switch strip row, the two indicator panes (the upper one chosen from the
# drop-down list at its top left), the function strip choosing the lower
# pane and the window's scroll bar; at the right the signal list with its
# three tabs, the rule picker and its list. Hidden templates: the value,
# date and extreme labels, the crosshair and resistance boxes, the H/L
# stamp and the list row's stamps. The screen lays the rows out itself.
INDUCTION_SWITCHES = ["8/22 均線", "高低點", "波段連線", "壓力線", "支撐線", "MA5", "MA10", "MA20"]
INDUCTION_TABS = ["全部訊號", "多空策略", "型態策略"]
INDUCTION_PANES = ["成交量", "KD", "MACD", "RSI", "外資", "投信", "自營商", "乖離率", "突破"]


# The analysis area of the industry page, which shows the compact form.
COMPACT_SIZE = (720, PAGE_H - PAGE_HEADER_H - 2)


def induction_page(size=None, lw=440, list_panes=None, compact=False):
    """The stock induction screen; `size` and `lw` (the signal list's width,
    0 for none) and the function list's entries serve its variants. The
    compact form is drawn at the size it is shown (the industry page's
    analysis area), so nothing is squeezed: a narrower price scale and
    signal list, smaller list texts and a legend of two lines."""
    if compact:
        size, lw = COMPACT_SIZE, 300
    w, h = size or (1920 - PAGE_LEFT_W, PAGE_H - PAGE_HEADER_H - 2)
    list_panes = list_panes or INDUCTION_PANES
    sl = w - lw
    scale_w, date_h, sep_h, title_h, func_h, filter_h, row_h = 84, 26, 4, 28, 44, 32, 72
    if compact:
        scale_w = 72
    cl = 8
    cw = sl - cl - scale_w - 8
    # The legend lies over the chart's top, which the chart leaves free for
    # it; the compact one takes two lines.
    legend_h = 44 if compact else 30
    chart_top = 4
    func_top = h - filter_h - func_h
    pane_h = (func_top - (chart_top + sep_h + 2 * date_h)) // 2
    sep_top = chart_top + pane_h + 2 * date_h
    row_top = sep_top - date_h
    pane_top = sep_top + sep_h
    sel_w = 132
    objs = [
        panel("BgPanel", 0, 0, w, h, WINDOW, Hint="%d %d" % (w, h)),
        panel("ChartPanel", cl, chart_top, cw, pane_h, WINDOW),
        html("SubDescriptionViewer0", cl, chart_top, cw + scale_w, legend_h, [],
             size=14 if compact else 16, bar=False, ScrollType="SCROLL_NONE", ClientMargin="4"),
        hidden(panel("TrianglePanel", 0, 0, 8, 8, WINDOW)),
        panel("SeperatePanel", 0, sep_top, sl, sep_h, LINE),
        hidden(obj("ScrollBar2", "scrollbar", cl, 0, 100, 8, Orientation="HORIZONTAL", **scroll_bar_colors(""))),
        panel("VolumePanel", cl, pane_top, cw, pane_h, WINDOW),
        hidden(html("SubDescriptionViewer1", cl, pane_top, cw + scale_w - sel_w, title_h, [], size=15, bar=False,
                    ScrollType="SCROLL_NONE", ClientMargin="4")),
        button("FuncSelectButton", cl, pane_top, sel_w, title_h, INDUCTION_PANES[0], size=15, color=RAISED),
        obj("FuncOpenButton", "button", cl + sel_w - 24, pane_top + 2, 22, title_h - 4, Caption="▼",
            Color=argb(RAISED, 0), BevelStyle="BEVEL_NONE", Flat="true", Selectable="true",
            UseDownFont="true", DownFont=font(13, ACCENT, CENTER)["Font"], Pickable="false", **font(13, MUTED)),
        # The full-height chart covers the panes; the strip row stays over it.
        hidden(panel("FullBasePanel", 0, 0, sl, func_top, WINDOW)),
        hidden(panel("FullChartPanel", cl, chart_top, cw, func_top - chart_top - 2 * date_h, WINDOW)),
        button("FullButton", cl, row_top, 96, date_h, "▲ 放大", size=15, color=RAISED, Selectable="true",
               UseDownFont="true", DownFont=font(15, ACCENT, CENTER | BOLD)["Font"]),
        panel("CheckPanel", cl + 104, row_top, sl - cl - 112, date_h, WINDOW),
        hidden(kline_arrow("LeftButton0", cl + 104, row_top, date_h, "left")),
        hidden(kline_arrow("RightButton0", sl - 36, row_top, date_h, "right")),
        panel("FuncPanel", 0, func_top, sl, func_h, RAISED),
        hidden(kline_arrow("LeftButton1", 0, func_top + 8, func_h - 16, "left")),
        hidden(kline_arrow("RightButton1", sl - 28, func_top + 8, func_h - 16, "right")),
        hidden(obj("ScrollBar3", "scrollbar", cl, 0, 100, 8, Orientation="HORIZONTAL", **scroll_bar_colors(""))),
        panel("FilterPanel", 0, h - filter_h, sl, filter_h, BOARD),
        obj("ScrollBar0", "scrollbar", cl, h - filter_h + 8, cw, filter_h - 16, Orientation="HORIZONTAL",
            **scroll_bar_colors("")),
        hidden(label("NumLabel", cl + cw + 4, 0, scale_w - 4, 20, "", 14, MUTED, LEFT_MIDDLE)),
        hidden(label("DateLabel", 0, 0, 64, date_h, "", 14, MUTED)),
        hidden(label("MarkLabel", 0, 0, 76, 22, "", 14, TEXT)),
        hidden(panel("XPanel", cl, chart_top + pane_h, 120, date_h, RAISED)),
        hidden(label("XLabel", cl, chart_top + pane_h, 120, date_h, "", 15, TEXT)),
        hidden(panel("YPanel", cl + cw, chart_top, scale_w, 24, RAISED)),
        hidden(label("YLabel", cl + cw, chart_top, scale_w, 24, "", 15, TEXT)),
        hidden(panel("SupportPanel", cl + cw, 0, scale_w, 24, RAISED)),
        hidden(label("SupportLabel", cl + cw, 0, scale_w, 24, "", 15, "F8C91C")),
        hidden(label("NoDataLabel", cl, chart_top, cw, 40, "資料載入中", 20, MUTED)),
        hidden(obj("HighLowButton", "bitbutton", 0, 0, 16, 16, Caption="", Color=argb(WINDOW, 0),
                   BevelStyle="BEVEL_NONE", Flat="true", Pickable="false",
                   Glyph=tech_glyph("induction_high.png"), DownGlyph=tech_glyph("induction_low.png"))),
    ]
    # The switch strip: the screen draws the boxes in its scrolling strip,
    # from these places on; their order is the profile's.
    bx = cl + 104 + 8
    for i, caption in enumerate(INDUCTION_SWITCHES):
        item = check("BitCheckBox%d" % i, bx, row_top + 1, 0, caption)
        item[2].update({"Width": 24, "Height": 24, "CaptionPadding": "8"})
        item[2].update(font(15, TEXT, LEFT_MIDDLE))
        objs.append(hidden(item))
        wide = sum(1 for ch in caption if ord(ch) > 0x7F)
        bx += 24 + 8 + 16 * wide + 9 * (len(caption) - wide) + 16
    bw = 112
    for i, caption in enumerate(INDUCTION_PANES):
        props = font(17, TEXT, CENTER)
        props.update({"UseDownFont": "true", "DownFont": font(17, ACCENT, CENTER | BOLD)["Font"]})
        objs.append(hidden(obj("FuncButton%d" % i, "button", 0, func_top + 6, bw, func_h - 12, Caption=caption,
                               Color=argb(RAISED), BevelStyle="BEVEL_NONE", Flat="true", Selectable="true",
                               **props)))
    objs.append(hidden(obj("FuncListBox", "listbox", cl, pane_top + title_h, sel_w, 36 * len(list_panes),
                           Items="\n".join(list_panes), ItemHeight="36", ItemWidth=str(sel_w),
                           AutoItemHeight="false", TextPadding="10", GridColor=argb(LINE), Color=argb(RAISED),
                           BevelStyle="BEVEL_NONE", HighlightColor=argb(ACCENT, 0x40), **font(16, TEXT, LEFT_MIDDLE))))

    if not lw:
        return objs
    # The signal list.
    tw = (lw - 16) // 3
    tab_size = 16 if compact else 18
    objs.append(panel("SeperatePanel1", sl, 0, 2, h, LINE))
    for i, caption in enumerate(INDUCTION_TABS):
        props = font(tab_size, TEXT, CENTER)
        props.update({"UseDownFont": "true", "DownFont": font(tab_size, ACCENT, CENTER | BOLD)["Font"]})
        objs.append(obj("FilterButton%d" % i, "bitbutton", sl + 8 + i * tw, 4, tw - 4, 40, Caption=caption,
                        Color=argb(RAISED), BevelStyle="BEVEL_NONE", Flat="true", Selectable="true",
                        DownGlyph=tech_glyph("detail_tab_down.png"), **props))
    list_top = 48
    rx, rw = sl + 8, lw - 28
    y0 = list_top + 40  # the stamps sit where the first row lies below the rule picker
    box = dict(ItemHeight="40", ItemWidth=str(lw - 16), GridColor=argb(LINE), AutoItemHeight="false",
               TextPadding="12", Color=argb(RAISED), BevelStyle="BEVEL_NONE",
               HighlightColor=argb(ACCENT, 0x40), **font(16 if compact else 18, TEXT, LEFT_MIDDLE))
    # A row's stamps: (left, top, width, font size, alignment) of the name,
    # price, change, "觸發時間", time and captions, and the captions' text.
    if compact:
        # The narrow list: the name and the price on the first line, the
        # time and the change under them; no captions.
        rows = {"NameLabel": (8, 22, rw - 120, 16, LEFT_MIDDLE), "PriceLabel": (rw - 112, 22, 106, 14, 0x310),
                "DecLabel": (150, 48, rw - 156, 12, 0x310), "MessageLabel": (8, 48, 58, 12, LEFT_MIDDLE),
                "TimeLabel": (68, 48, 80, 12, LEFT_MIDDLE), "StateLabel": (8, 48, 1, 12, 0x310)}
        captions = ""
    else:
        rows = {"NameLabel": (8, 22, 150, 18, LEFT_MIDDLE), "PriceLabel": (150, 22, 84, 16, 0x310),
                "DecLabel": (242, 22, rw - 248, 16, 0x310), "MessageLabel": (8, 48, 72, 14, LEFT_MIDDLE),
                "TimeLabel": (80, 48, 120, 14, LEFT_MIDDLE), "StateLabel": (150, 48, rw - 156, 14, 0x310)}
        captions = "觸發價　　　　　漲跌幅"
    texts = {"MessageLabel": "觸發時間", "StateLabel": captions}
    colours = {"NameLabel": TEXT, "PriceLabel": TEXT, "DecLabel": TEXT}

    def stamp(name):
        x, y, width, size, align = rows[name]
        return hidden(label(name, rx + x, y0 + y, width, 28 if y == 22 else 22, texts.get(name, ""), size,
                            colours.get(name, MUTED), align))
    line_w = min(120, (rw - 140) // 2 - 8)  # the date's rules, inside the row
    objs += [
        hidden(button("StrategyButton", rx, list_top, lw - 16, 38, "", size=17, color=RAISED)),
        hidden(obj("OpenButton", "button", w - 40, list_top + 4, 28, 30, Caption="▼", Color=argb(RAISED, 0),
                   BevelStyle="BEVEL_NONE", Flat="true", Selectable="true", Pickable="false", UseDownFont="true",
                   DownFont=font(14, ACCENT, CENTER)["Font"], **font(14, MUTED))),
        panel("ItemListPanel", rx, list_top, rw, h - list_top, WINDOW),
        list_scroll("ScrollBar1", w - 14, list_top, h - list_top),
        hidden(panel("BoardPanel", rx, y0, rw, row_h, BOARD)),
        hidden(panel("TriggerPanel", rx + rw // 2 - 70 - line_w, y0 + 11, line_w, 1, LINE)),
        hidden(label("TriggerLabel", rx + rw // 2 - 70, y0, 140, 22, "", 14, MUTED)),
        hidden(panel("LinePanel", rx, y0, rw, 1, LINE)),
        stamp("NameLabel"),
        stamp("PriceLabel"),
        stamp("DecLabel"),
        stamp("MessageLabel"),
        stamp("TimeLabel"),
        stamp("StateLabel"),
        hidden(label("NoneLabel", rx, y0 + 40, rw, 40, "沒有訊號", 18, MUTED)),
        hidden(obj("GroupListBox", "listbox", rx, list_top + 38, lw - 16, 40 * 10, **box)),
    ]
    return objs


register(__name__, {
    "analyseinductionui.xml": induction_page,
})
