"""Layouts: broker-flow and institutional-investor pages."""

from palette import (
    ACCENT, BOARD, FALL, LEFT_MIDDLE, LINE, MUTED, RAISED, RISE, TEXT, WINDOW, argb, button, font, html,
    label, obj, panel, scroll_bar_colors,
)
from shared import hidden, register
from topics.detail import trade_list
from topics.kline import KLINE_AREA_H, KLINE_AREA_W, bigk_toggle
from topics.techchart import tech_picture


# The broker-flow page. Function 0 (ranking): the top-15 buyers and sellers
# at the left, the balance bar and the two share lists in the middle, the
# institutional pies, the summary lines and the K-line with volume at the
# right. Function 1 (branch): the branch list of one side at the left, a
# K-line, volume and the branch's daily net chart with its day list in the
# middle, the range and branch totals over the same right-hand K-line. The
# screen shows and hides each function's controls; hidden templates draw
# the lists' rows, the chart labels and the pies.
CHIPS_DAYS = ["1日", "2日", "3日", "5日", "10日", "20日", "60日", "120日", "240日"]
CHIPS_TOP15_BUY = ["買超分點", "買超(張)", "比重", "均價"]
CHIPS_TOP15_SELL = ["賣超分點", "賣超(張)", "比重", "均價"]
TOP15_WIDTHS = [0.29, 0.26, 0.15, 0.28]
PK_WIDTHS = [0.40, 0.08, 0.52]
CHIPS_SHARE = ["佔比%", "", "分點"]
CHIPS_BRANCH = ["分點", "買進(均價)", "賣出(均價)", "買超"]
CHIPS_DETAIL = ["日期", "買進(均價)", "賣出(均價)", "買賣超"]
CHIPS_SUMMARY_TITLES = ["主力買賣超", "主力集中度", "法人買賣超", "買賣家數差", "法人持股比"]
CHIPS_PIES = [("CreditTitleLabel", "CreditLabel", "投信"), ("ForeignTitleLabel", "ForeignLabel", "外資"),
              ("SelfTitleLabel", "SelfLabel", "自營商")]


def chips_list(name, left, top, w, h, headers, item_h=30, size=16, widths=None, **props):
    """A list of the chips page; `widths`: the columns' fractions of its width."""
    lst = obj(name, "listbox", left, top, w, h, Headers="\n".join(headers), ShowHeader="true" if headers else "false",
              HeaderHeight="30" if headers else "0", HeaderColor=argb(RAISED), HeaderFont=font(15, MUTED)["Font"],
              ItemHeight=str(item_h), ItemWidth=str((w - 12) // max(len(headers), 1)), AutoItemHeight="false",
              Selectable="true", GridColor=argb(LINE, 0), Color=argb(WINDOW), BevelStyle="BEVEL_NONE",
              ScrollType="SCROLL_VERTICAL", TextPadding="6", **props, **font(size, TEXT, LEFT_MIDDLE))
    if widths:
        lst[2]["Hint"] = " ".join("%.3f" % x for x in widths)
    lst[2].update(scroll_bar_colors("VScrollBar."))
    return lst


def chips_page():
    w, h = KLINE_AREA_W, KLINE_AREA_H
    head, title_top, top = 44, 48, 84
    ax, aw = 8, 592            # top-15 lists
    bx, bw = 608, 332          # balance and share lists
    cx = 948                   # right column
    num_w, chart_w = 60, 1432 - cx - 60
    chart_x = cx + num_w
    date_h = 22
    objs = [
        panel("BgPanel", 0, 0, w, h, WINDOW, Hint="%d %d" % (w, h)),
        panel("LeftBasePanel", 0, title_top, cx - 4, h - title_top, WINDOW),
        panel("RightBasePanel", cx - 4, title_top, w - cx + 4, h - title_top, BOARD),
        bigk_toggle("FuncButton0", 8, 4, 176, head - 8, "買賣超排行/K線圖", size=15),
        bigk_toggle("FuncButton1", 188, 4, 156, head - 8, "分點進出/K線圖", size=15),
    ]
    for i, caption in enumerate(CHIPS_DAYS):
        objs.append(bigk_toggle("DateTimeButton%d" % i, 356 + i * 66, 4, 62, head - 8, caption, size=15))
    objs += [
        button("TimerButton", w - 96, 4, 88, head - 8, "區間", size=16, color=RAISED),
        button("InfoButton", w - 96, 4, 64, head - 8, "說明", size=16, color=RAISED, Hint="8452"),
        label("LeftNameLabel", ax, title_top, cx - 16, top - title_top - 4, "", 18, ACCENT, LEFT_MIDDLE),
        label("RightNameLabel", cx + 4, title_top, w - cx - 12, top - title_top - 4, "", 18, ACCENT, LEFT_MIDDLE),
        panel("LeftSeperatePanel0", 0, top - 2, cx - 4, 2, LINE),
        panel("LeftSeperatePanel1", bx - 5, top, 2, h - top, LINE),
        panel("RightSeperatePanel0", cx - 4, top - 2, w - cx + 4, 2, LINE),
        panel("RightSeperatePanel1", cx - 5, top, 2, h - top, LINE),
    ]
    # -- function 0: the ranking
    half = (aw - 4) // 2
    objs += [
        label("TopLabel0", ax, top + 4, half, 28, "買超前15大分點", 16, RISE),
        label("TopLabel1", ax + half + 4, top + 4, half, 28, "賣超前15大分點", 16, FALL),
        # The amount's header "買超(張)" needs about as much as a four-character
        # branch name; the share column only its two characters and a bar.
        chips_list("Top15BuyListBox", ax, top + 34, half, h - top - 34, CHIPS_TOP15_BUY, size=15,
                   widths=TOP15_WIDTHS),
        chips_list("Top15SellListBox", ax + half + 4, top + 34, half, h - top - 34, CHIPS_TOP15_SELL, size=15,
                   widths=TOP15_WIDTHS),
        button("BuyTitleButton", bx, top + 4, bw // 2 - 2, 28, "買方", size=16, color=BOARD, Selectable="false"),
        button("SellTitleButton", bx + bw // 2 + 2, top + 4, bw // 2 - 2, 28, "賣方", size=16, color=BOARD,
               Selectable="false"),
        panel("TopPanel", bx, top + 36, bw, 26, LINE),
        panel("PkSeperatePanel", bx, top + 68, bw, 2, LINE),
        label("TopLabel2", bx, top + 74, bw // 2 - 2, 26, "買方佔比", 15, MUTED),
        label("TopLabel3", bx + bw // 2 + 2, top + 74, bw // 2 - 2, 26, "賣方佔比", 15, MUTED),
        # A share of "100.00" ends before its bar and a four-character
        # branch name fits at the right: the bar keeps what is left.
        chips_list("PkBuyListBox", bx, top + 102, bw // 2 - 2, h - top - 102, [], item_h=30, size=15,
                   widths=PK_WIDTHS),
        chips_list("PkSellListBox", bx + bw // 2 + 2, top + 102, bw // 2 - 2, h - top - 102, [], item_h=30, size=15,
                   widths=PK_WIDTHS),
    ]
    objs[-1][2]["Headers"] = "\n".join(CHIPS_SHARE)
    objs[-2][2]["Headers"] = "\n".join(CHIPS_SHARE)
    for item in objs[-2:]:
        item[2]["ShowHeader"] = "false"
        item[2]["TextPadding"] = "3"
    # pies, their amounts and the summary
    pie, pie_top = 76, top + 10
    board_h = pie + 70
    objs.append(panel("BoardPanel", cx, top + 4, w - cx - 8, board_h, BOARD))
    pie_gap = (w - cx - 8 - 3 * pie) // 3
    for k, (title, amount, caption) in enumerate(CHIPS_PIES):
        x = cx + pie_gap // 2 + k * (pie + pie_gap)
        objs += [hidden(label(title, x - 30, pie_top + pie + 4, pie + 60, 24, caption, 15, MUTED)),
                 hidden(label(amount, x - 30, pie_top + pie + 28, pie + 60, 26, "", 17, TEXT))]
    for k in range(7):
        picture = "chips_pie_rise.png" if k < 3 else "chips_pie_rest.png" if k == 3 else "chips_pie_fall.png"
        x = cx + pie_gap // 2 + (k % 4 if k < 4 else k - 4) * (pie + pie_gap)
        item = tech_picture("CirclePanel%d" % k, pie, pie, picture)
        item[2]["Left"], item[2]["Top"] = x, pie_top
        objs.append(hidden(item))
    sum_top = top + board_h + 10
    row_h = 26
    titles = chips_list("TitleViewer", cx, sum_top, 150, 5 * row_h + 4, [], item_h=row_h, size=15,
                        ScrollType_="")
    titles[2].pop("ScrollType_")
    titles[2]["ScrollType"] = "SCROLL_NONE"
    titles[2]["Selectable"] = "false"
    titles[2]["Color"] = argb(BOARD)
    titles[2]["Items"] = "\n".join(CHIPS_SUMMARY_TITLES)
    titles[2]["Font"]["Color"] = argb(MUTED)
    values = chips_list("ChipsViewer", cx + 150, sum_top, w - cx - 8 - 150, 5 * row_h + 4, [], item_h=row_h, size=16)
    values[2]["ScrollType"] = "SCROLL_NONE"
    values[2]["Selectable"] = "false"
    values[2]["Color"] = argb(BOARD)
    objs += [titles, values,
             label("UpdateLabel", cx, sum_top + 5 * row_h + 6, w - cx - 12, 22, "", 14, MUTED, 0x310,
                   Hint="資料日期 %s")]
    # the right-hand K-line and volume
    price_top = sum_top + 5 * row_h + 32
    objs.append(html("PriceViewer", cx, price_top, w - cx - 8, 30, [], size=14, bar=False, ScrollType="SCROLL_NONE",
                     ClientMargin="4"))
    chart_top = price_top + 34
    vol_h = 70
    chart_h = h - chart_top - date_h - vol_h - 24
    objs += [
        panel("RightChartPanel", chart_x, chart_top, chart_w, chart_h, WINDOW),
        panel("RightVolumePanel", chart_x, chart_top + chart_h + date_h, chart_w, vol_h, WINDOW),
    ]
    # -- function 1: the branch list, the left K-line and the branch's days
    lw = 400  # the left charts end before the right column, as wide as the right chart
    objs += [
        bigk_toggle("TopButton0", ax, top + 4, lw // 2 - 12, 30, "買超分點", size=16),
        bigk_toggle("TopButton1", ax + lw // 2 - 8, top + 4, lw // 2 - 12, 30, "賣超分點", size=16),
    ]
    objs[-2][2]["Hint"] = "買超"
    objs[-1][2]["Hint"] = "賣超"
    name_w, avg_w = 100, 100
    net_w = lw - 30 - name_w - 2 * avg_w
    branch = chips_list("BranchListBox", ax, top + 40, lw - 16, 30, CHIPS_BRANCH)
    branch[2]["ScrollType"] = "SCROLL_NONE"
    branch[2]["Selectable"] = "false"
    objs += [branch,
             panel("BranchListPanel", ax, top + 72, lw - 24, h - top - 72, WINDOW),
             obj("ScrollBar", "scrollbar", ax + lw - 22, top + 72, 12, h - top - 72, Orientation="VERTICAL",
                 **scroll_bar_colors(""))]
    objs += [hidden(item) for item in [
        label("NameLabel", ax, top + 72, name_w, 30, "", 14, TEXT, LEFT_MIDDLE),
        label("BuyAvgLabel", ax + name_w, top + 72, avg_w, 30, "", 13, TEXT, 0x310),
        label("SellAvgLabel", ax + name_w + avg_w, top + 72, avg_w, 30, "", 13, TEXT, 0x310),
        label("NetLabel", ax + name_w + 2 * avg_w, top + 72, net_w, 30, "", 14, TEXT, 0x310),
        panel("LinePanel", ax + 6, top + 102, lw - 40, 6, LINE),
    ]]
    mx = ax + lw + num_w
    objs += [
        panel("FromToPanel0", cx, top + 4, w - cx - 8, 30, RAISED),
        panel("FromToPanel1", cx, top + 34, w - cx - 8, 2, ACCENT),
        label("FromToLabel", cx, top + 4, w - cx - 8, 30, "", 17, TEXT),
        html("StateViewer", cx, top + 44, w - cx - 8, 64, [], size=14, bar=False, ScrollType="SCROLL_NONE",
             ClientMargin="4"),
        panel("LeftChartPanel", mx, top + 8, chart_w, 170, WINDOW),
        panel("LeftVolumePanel", mx, top + 8 + 170 + date_h, chart_w, 60, WINDOW),
        panel("DetailTitlePanel0", ax + lw, top + 8 + 170 + date_h + 64, cx - 12 - ax - lw, 28, RAISED),
        label("DetailNameLabel", ax + lw, top + 8 + 170 + date_h + 64, cx - 12 - ax - lw, 28, "", 16, ACCENT),
    ]
    net_top = top + 8 + 170 + date_h + 96
    objs += [
        panel("DetailNetPanel", mx, net_top, chart_w, 90, WINDOW),
        panel("DetailTitlePanel1", ax + lw, net_top + 94, cx - 12 - ax - lw, 2, LINE),
        chips_list("DetailListBox", ax + lw, net_top + 98, cx - 12 - ax - lw, h - net_top - 98, CHIPS_DETAIL,
                   size=15),
    ]
    objs[-1][2]["Selectable"] = "false"
    objs += [hidden(item) for item in [
        tech_picture("TrianglePanel", 10, 8, "tech_marker.png"),
        label("DateLabel", chart_x, chart_top + chart_h, 48, date_h, "", 13, MUTED),
        label("NumLabel", cx, chart_top, num_w - 4, 20, "", 13, MUTED, 0x310),
        label("MarkLabel", chart_x, chart_top, 64, 20, "", 13, TEXT),
        label("NoDataLabel", chart_x, chart_top, chart_w, chart_h, "資料載入中", 18, MUTED),
        label("BuyLabel", bx + 4, top + 36, 100, 26, "", 15, TEXT, LEFT_MIDDLE),
        label("SellLabel", bx + bw - 104, top + 36, 100, 26, "", 15, TEXT, 0x310),
    ]]
    return objs


# The institutional-investor page: the legend line over the candle chart
# (price scale at its right, date axis under it), the three institutional
# rows under the chart, the window's scroll bar at the bottom; at the right
# the period and function buttons over the detail list, or the funds
# summary over the funds list (headers split by a literal "\n").
LEGAL_LIST_W = 440
LEGAL_PERIODS = ["日", "週", "月"]
LEGAL_DETAIL_HEADERS = ["日期", "外資", "投信", "自營商", "合計"]
LEGAL_FUNDS_HEADERS = ["基金", "持股\\n(張)", "增減\\n(張)", "持股\\n比例%", "增減\\n比例%"]


def legal_page():
    w, h = KLINE_AREA_W, KLINE_AREA_H
    dw = LEGAL_LIST_W
    sl = w - dw
    scale_w, desc_h, x_h, bar_h, title_h = 84, 36, 24, 20, 26
    cl = 8
    cw = sl - cl - scale_w - 8
    base_h = h - bar_h
    ch = base_h // 2 - desc_h - x_h
    ct = desc_h
    band_top = ct + ch + x_h
    objs = [
        panel("BgPanel", 0, 0, w, h, WINDOW, Hint="%d %d" % (w, h)),
        panel("BigBasePanel", 0, 0, sl, base_h, WINDOW),
        html("DescriptionViewer", cl, 0, cw + scale_w, desc_h, [], size=15, bar=False, ScrollType="SCROLL_NONE",
             ClientMargin="4"),
        panel("ChartPanel", cl, ct, cw, ch, WINDOW),
        panel("BigPanel", cl, band_top, cw, base_h - band_top, WINDOW),
        obj("ScrollBar", "scrollbar", cl, h - bar_h + 4, cw, bar_h - 6, Orientation="HORIZONTAL",
            **scroll_bar_colors("")),
    ]
    objs += [hidden(item) for item in [
        panel("XPanel", cl, ct + ch, 96, x_h, RAISED),
        label("XLabel", cl, ct + ch, 96, x_h, "", 14, TEXT),
        panel("YPanel", cl + cw, ct, scale_w, 22, ACCENT),
        label("YLabel", cl + cw, ct, scale_w, 22, "", 14, WINDOW),
        label("NumLabel", cl + cw + 6, ct, scale_w - 6, 20, "", 14, MUTED, LEFT_MIDDLE),
        label("DateLabel", cl, ct + ch, 60, x_h, "", 14, MUTED),
        label("MarkLabel", cl, ct, 64, 20, "", 14, TEXT),
        tech_picture("TrianglePanel", 10, 8, "tech_marker.png"),
        label("EmptyLabel", cl, ct, cw, ch, "資料載入中", 20, MUTED),
        html("LargeNameLabel", cl, band_top, cw, title_h, [], size=15, bar=False, ScrollType="SCROLL_NONE",
             ClientMargin="2"),
    ]]
    bw, gap = 64, 6
    objs += [
        panel("SeperatePanel1", sl, 0, 2, h, LINE),
        panel("DetailBasePanel", sl + 2, 0, dw - 2, h, WINDOW),
    ]
    for i, caption in enumerate(LEGAL_PERIODS):
        objs.append(bigk_toggle("DateButton%d" % i, sl + 10 + i * (bw + gap), 6, bw, 32, caption, size=16))
    for i, caption in enumerate(["法人明細", "基金持股"]):
        objs.append(bigk_toggle("FuncButton%d" % i, w - 8 - (2 - i) * (104 + gap) + gap, 6, 104, 32, caption,
                                size=16))
    list_top = 46
    detail = trade_list(sl + 2, list_top, dw - 2, h - list_top, LEGAL_DETAIL_HEADERS, TextPadding="8")
    funds = trade_list(sl + 2, list_top + 80, dw - 2, h - list_top - 80, LEGAL_FUNDS_HEADERS, TextPadding="6")
    funds = ("FundsListBox", funds[1], dict(funds[2]))
    funds[2]["HeaderHeight"] = "48"
    funds[2]["Visible"] = "false"
    funds[2]["Hint"] = "0.36 0.15 0.15 0.15 0.15"
    funds[2]["Font"] = dict(funds[2]["Font"], Size="15")
    objs += [
        detail,
        funds,
        hidden(html("Description", sl + 10, list_top, dw - 20, 80, [], size=15, bar=False,
                    ScrollType="SCROLL_NONE", ClientMargin="4")),
    ]
    return objs


register(__name__, {
    "AnalyseChipsUI.xml": chips_page,
    "analyselegalui.xml": legal_page,
})
