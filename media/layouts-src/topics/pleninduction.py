"""Layouts: Plen induction."""

from palette import (
    ACCENT, BOARD, BOLD, CENTER, LEFT_MIDDLE, LINE, MUTED, RAISED, TEXT, WINDOW, argb, button, font, html,
    label, obj, panel, scroll_bar_colors,
)
from shared import check, hidden, register
from topics.kline import kline_arrow
from topics.marketpages import list_scroll
from topics.pageframe import PAGE_H, PAGE_HEADER_H, PAGE_LEFT_W
from topics.techchart import tech_glyph


PLEN_SWITCHES = ["高低點連線", "壓力線", "支撐線", "MA5", "MA10", "MA20", "買賣點"]
PLEN_KINDS = ["成交量", "動能", "ATR通道", "比較值", "訊號值", "指標值", "KD", "MACD", "RSI", "DMI",
              "外資", "投信", "自營商", "乖離率", "K棒盒"]
PLEN_PERIODS = ["1分", "5分", "15分", "30分", "60分", "日線", "週線", "月線"]
PLEN_LOWER = ["MACD", "成交量", "KD", "RSI", "DMI"]
PLEN_FAMILIES = ["全部訊號", "多方策略", "空方策略"]
PLEN_COMPARES = ["值4", "值5", "值6"]


def plen_tab_look(size):
    props = font(size, TEXT, CENTER)
    props.update({"UseDownFont": "true", "DownFont": font(size, ACCENT, CENTER | BOLD)["Font"]})
    return props


def plen_induction_page(compact=False):
    """The partner service's induction screen: the daily chart with its
    switch strip, the two-half indicator panel and its function strip at the
    left; the signal list (view 0) or three lower panels of other periods
    (view 1) at the right. The compact form is narrower and shows 30 bars."""
    w, h = 1920 - PAGE_LEFT_W, PAGE_H - PAGE_HEADER_H - 2
    lw = 420 if compact else 520  # the right-hand views
    sl = w - lw
    scale_w, date_h, sep_h, title_h, func_h, filter_h, row_h = 84, 26, 4, 28, 44, 32, 72
    cl = 8
    cw = sl - cl - scale_w - 8
    chart_top = 4
    func_top = h - filter_h - func_h
    x_h = date_h
    area = func_top - (chart_top + sep_h + date_h)
    pane_h = area // 2
    chart_h = pane_h - x_h
    sep_top = chart_top + chart_h + date_h + date_h
    row_top = sep_top - date_h
    pane_top = sep_top + sep_h
    sel_w = 132
    objs = [
        panel("BgPanel", 0, 0, w, h, WINDOW, Hint="%d,%d" % (w, h)),
        panel("ChartPanel", cl, chart_top, cw, chart_h, WINDOW),
        hidden(html("SubDescriptionViewer0", cl, chart_top, cw + scale_w, 30, [], size=16, bar=False,
                    ScrollType="SCROLL_NONE", ClientMargin="4")),
        hidden(panel("TrianglePanel", 0, 0, 8, 8, WINDOW)),
        panel("SeperatePanel", 0, sep_top, sl, sep_h, LINE),
        hidden(obj("ScrollBar2", "scrollbar", cl, 0, 100, 8, Orientation="HORIZONTAL", **scroll_bar_colors(""))),
        panel("VolumePanel", cl, pane_top, cw, pane_h, WINDOW),
        hidden(html("SubDescriptionViewer1", cl, pane_top, cw + scale_w - sel_w, title_h, [], size=15, bar=False,
                    ScrollType="SCROLL_NONE", ClientMargin="4")),
        button("FuncSelectButton", cl, pane_top, sel_w, title_h, PLEN_KINDS[0], size=15, color=RAISED),
        obj("FuncOpenButton", "button", cl + sel_w - 24, pane_top + 2, 22, title_h - 4, Caption="▼",
            Color=argb(RAISED, 0), BevelStyle="BEVEL_NONE", Flat="true", Selectable="true",
            UseDownFont="true", DownFont=font(13, ACCENT, CENTER)["Font"], Pickable="false", **font(13, MUTED)),
        hidden(panel("FullBasePanel", 0, 0, sl, func_top, WINDOW)),
        hidden(panel("FullChartPanel", cl, chart_top, cw, func_top - chart_top - 2 * date_h, WINDOW)),
        obj("FullButton", "button", cl, row_top, 96, date_h, Caption="▲ 放大", Color=argb(RAISED),
            BevelStyle="BEVEL_NONE", Flat="true", Selectable="true", **plen_tab_look(15)),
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
        hidden(obj("TriggerButton", "bitbutton", 0, 0, 16, 16, Caption="", Color=argb(WINDOW, 0),
                   BevelStyle="BEVEL_NONE", Flat="true", Pickable="false",
                   Glyph=tech_glyph("induction_low.png"), DownGlyph=tech_glyph("induction_high.png"))),
        hidden(panel("XPanel", cl, chart_top + chart_h, 120, x_h, RAISED)),
        hidden(label("XLabel", cl, chart_top + chart_h, 120, x_h, "", 15, TEXT)),
        hidden(panel("YPanel", cl + cw, chart_top, scale_w, 24, RAISED)),
        hidden(label("YLabel", cl + cw, chart_top, scale_w, 24, "", 15, TEXT)),
        hidden(panel("SupportPanel", cl + cw, 0, scale_w, 24, RAISED)),
        hidden(label("SupportLabel", cl + cw, 0, scale_w, 24, "", 15, "F8C91C")),
        hidden(label("NoDataLabel", cl, chart_top, cw, 40, "資料載入中", 20, MUTED)),
    ]
    # The indicator panel's kind-3 series, in its lower half.
    cx = cl + cw - 3 * 88
    for i, caption in enumerate(PLEN_COMPARES):
        item = check("CheckBox%d" % i, cx + i * 88, pane_top + pane_h // 2, 0, caption)
        item[2].update({"Width": 22, "Height": 22, "CaptionPadding": "6"})
        item[2].update(font(14, TEXT, LEFT_MIDDLE))
        objs.append(item)
    # The switch strip: the screen places the boxes; the first six are stored.
    bx = cl + 104 + 8
    for i, caption in enumerate(PLEN_SWITCHES):
        item = check("BitCheckBox%d" % i, bx, row_top + 1, 0, caption)
        item[2].update({"Width": 24, "Height": 24, "CaptionPadding": "8"})
        item[2].update(font(15, TEXT, LEFT_MIDDLE))
        objs.append(item)
        wide = sum(1 for ch in caption if ord(ch) > 0x7F)
        bx += 24 + 8 + 17 * wide + 10 * (len(caption) - wide) + 24
    for i, caption in enumerate(PLEN_KINDS):
        objs.append(hidden(obj("FuncButton%d" % i, "button", 0, func_top + 6, 104, func_h - 12, Caption=caption,
                               Color=argb(RAISED), BevelStyle="BEVEL_NONE", Flat="true", Selectable="true",
                               **plen_tab_look(17))))
    box = dict(AutoItemHeight="false", TextPadding="10", GridColor=argb(LINE), Color=argb(RAISED),
               BevelStyle="BEVEL_NONE", HighlightColor=argb(ACCENT, 0x40), **font(16, TEXT, LEFT_MIDDLE))
    objs.append(hidden(obj("FuncListBox", "listbox", cl, pane_top + title_h, sel_w, 32 * len(PLEN_KINDS),
                           Items="\n".join(PLEN_KINDS), ItemHeight="32", ItemWidth=str(sel_w), **box)))

    # The right-hand views and their two buttons.
    rx, rw = sl + 8, lw - 28
    tw = (lw - 16) // 2
    objs.append(panel("SeperatePanel1", sl, 0, 2, h, LINE))
    for i, caption in enumerate(["訊號清單", "多週期"]):
        objs.append(obj("FilterButton%d" % i, "bitbutton", sl + 8 + i * tw, 4, tw - 4, 40, Caption=caption,
                        Color=argb(RAISED), BevelStyle="BEVEL_NONE", Flat="true", Selectable="true",
                        DownGlyph=tech_glyph("detail_tab_down.png"), **plen_tab_look(18)))
    fw = (lw - 16) // 3
    for i, caption in enumerate(PLEN_FAMILIES):
        objs.append(obj("LogButton%d" % i, "button", sl + 8 + i * fw, 48, fw - 4, 34, Caption=caption,
                        Color=argb(BOARD), BevelStyle="BEVEL_NONE", Flat="true", Selectable="true",
                        **plen_tab_look(16)))
    list_top = 128
    y0 = list_top
    objs += [
        button("StrategyButton", rx, 86, lw - 16, 38, "全部策略", size=17, color=RAISED),
        obj("OpenButton", "button", w - 40, 90, 28, 30, Caption="▼", Color=argb(RAISED, 0),
            BevelStyle="BEVEL_NONE", Flat="true", Selectable="true", Pickable="false", UseDownFont="true",
            DownFont=font(14, ACCENT, CENTER)["Font"], **font(14, MUTED)),
        panel("ItemListPanel", rx, list_top, rw, h - list_top, WINDOW),
        list_scroll("ScrollBar1", w - 14, list_top, h - list_top),
        hidden(panel("BoardPanel", rx, y0, rw, row_h, BOARD)),
        # A row: the signal's name (a pool-history row its day's marker),
        # price and change; under them the time and the two captions. A
        # row that starts a date has the date between two rules on top.
        hidden(panel("TriggerPanel", rx + 8, y0 + 11, rw - 16, 1, LINE)),
        hidden(label("TriggerLabel", rx + rw // 2 - 70, y0, 140, 22, "", 14, MUTED)),
        hidden(panel("LinePanel", rx, y0, rw, 1, LINE)),
        hidden(label("NameLabel", rx + 8, y0 + 22, 150, 28, "", 18, TEXT, LEFT_MIDDLE)),
        hidden(label("ScoutLabel", rx + 8, y0 + 22, 150, 28, "", 18, ACCENT, LEFT_MIDDLE | BOLD)),
        hidden(label("PriceLabel", rx + 150, y0 + 22, 120, 28, "", 16, TEXT, 0x310)),
        hidden(label("DecLabel", rx + 280, y0 + 22, rw - 288, 28, "", 16, TEXT, 0x310)),
        hidden(label("TimeLabel", rx + 8, y0 + 48, 140, 22, "", 14, MUTED, LEFT_MIDDLE)),
        hidden(label("MessageLabel", rx + 150, y0 + 48, 120, 22, "觸發價", 14, MUTED, 0x310)),
        hidden(label("StateLabel", rx + 280, y0 + 48, rw - 288, 22, "漲跌幅", 14, MUTED, 0x310)),
        hidden(label("NoneLabel", rx, y0 + 40, rw, 40, "沒有訊號", 18, MUTED)),
        obj("StrategyListBox", "listbox", rx, 124, lw - 16, 40 * 8, ItemHeight="40", ItemWidth=str(lw - 16),
            **box),
    ]
    # View 1: three lower panels, each a K-line of a chosen period over one
    # chosen indicator; the screen lays them out in thirds.
    mt = 48
    mh = h - mt
    third = mh // 3
    gap, md, sb = 4, 20, 8
    objs += [
        panel("MultiChartPanel", sl + 2, mt, lw - 2, mh, BOARD),
        hidden(panel("SeperatePanel2", sl + 2, mt, lw - 2, gap, LINE)),
        hidden(label("MNumLabel", w - 64, 0, 60, 18, "", 12, MUTED, LEFT_MIDDLE)),
        hidden(label("MDateLabel", 0, 0, 80, md, "", 12, MUTED)),
    ]
    pw = lw - 2 - 16 - 64
    # The panels first: each chooser button is drawn over its panel's corner.
    buttons = []
    for i in range(3):
        o = mt + i * third
        free = third - 2 * (sb + gap + md)
        main_h, sub_h = free * 3 // 5, free * 2 // 5
        objs += [
            panel("MainPanel%d" % i, sl + 10, o + gap, pw, main_h, WINDOW),
            panel("SubPanel%d" % i, sl + 10, o + 2 * gap + main_h + 2 * md, pw, sub_h, WINDOW),
            obj("MultiScrollBar%d" % i, "scrollbar", sl + 10, o + 2 * gap + main_h + sub_h + 2 * md + sb // 2, pw, sb,
                Orientation="HORIZONTAL", **scroll_bar_colors("")),
        ]
        buttons += [
            button("SelectMainButton%d" % i, sl + 10, o, 72, md, PLEN_PERIODS[(1, 2, 4)[i]], size=13,
                   color=RAISED),
            button("SelectSubButton%d" % i, sl + 10, o + gap + main_h + 2 * md, 72, md,
                   PLEN_LOWER[(0, 2, 4)[i]], size=13, color=RAISED),
        ]
    objs += buttons
    objs += [
        hidden(obj("ListBox0", "listbox", sl + 10, mt + md, 96, 30 * len(PLEN_PERIODS), Items="\n".join(PLEN_PERIODS),
                   ItemHeight="30", ItemWidth="96", **box)),
        hidden(obj("ListBox1", "listbox", sl + 10, mt + md, 96, 30 * len(PLEN_LOWER), Items="\n".join(PLEN_LOWER),
                   ItemHeight="30", ItemWidth="96", **box)),
    ]
    return objs


register(__name__, {
    "analysepleninductionui.xml": plen_induction_page,
    "analysepleninductionminiui.xml": lambda: plen_induction_page(compact=True),
})
