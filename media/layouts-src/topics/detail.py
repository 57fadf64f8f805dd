"""Layouts of the browse screen, the new-listing board and the detail chart page."""

from palette import (
    ACCENT, BOARD, BOLD, CENTER, FALL, LEFT_MIDDLE, LINE, MUTED, RAISED, RISE, TEXT, WINDOW, argb, button,
    font, html, label, obj, panel, scroll_bar_colors,
)
from shared import check, hidden, register
from topics.pageframe import PAGE_H
from topics.techchart import TECH_OVERLAYS, TECH_PERIODS, tech_glyph, tech_picture


# The browse screen: one stock at a time. At the left the title line with
# the step buttons, the crosshair's information line, the intraday chart
# with its volume bars, the best five and the day's trades (the depth and
# the trades carry GroupId 16: the page moves them under the chart it sizes);
# at the right six groups of related instruments in three bands. The chart's
# labels, the depth's cells and the group cells are hidden templates the
# painters draw.
BROWSE_LEFT_W = 1000
BROWSE_CHART_L, BROWSE_CHART_T = 72, 104
BROWSE_DEPTH_H = 290
BROWSE_LOWER_TAG = "16"
BROWSE_GROUP_CAPTIONS = ["同產業", "同集團", "認購權證", "認售權證", "個股期貨", "可轉債"]
BROWSE_GROUP_HEADERS = ["名稱", "成交", "漲跌", "總量", "參考"]
BROWSE_TRADE_HEADERS = ["時間", "買進", "賣出", "成交", "單量", "大單"]
KLINE_TRADE_HEADERS = ["時間", "買進", "賣出", "成交", "單量", "大單"]
TRADE_TIME_W = 92  # "hh:mm:ss" at the list's 17 px


def browse_depth(top, left=0, w=BROWSE_LEFT_W, props=None):
    """The best-five panel and its hidden templates: `w` wide from `left`
    (the K-line screens put it in their side area without a group)."""
    lower = dict(GroupId=BROWSE_LOWER_TAG) if props is None else props
    rows = top + 64
    m = 20
    half = (w - 2 * m - 20) // 2
    vol_w = half * 160 // 470
    price_w = half - vol_w
    sell_l = left + m + half + 20
    objs = [panel("FivePricePanel", left, top, w, BROWSE_DEPTH_H, WINDOW, **lower)]
    tpl = [
        panel("GreenPanel", left + m, top + 6, w - 2 * m, 20, FALL, **lower),
        panel("RedPanel", left + m, top + 6, w - 2 * m, 20, RISE, **lower),
        label("SellRateLabel", left + m + 4, top + 6, 120, 20, "", 14, TEXT, LEFT_MIDDLE, **lower),
        label("BuyRateLabel", left + w - m - 124, top + 6, 120, 20, "", 14, TEXT, 0x310, **lower),
        label("BuyVTitleLabel", left + m, top + 32, vol_w, 30, "買量", 16, MUTED, **lower),
        label("BuyTitleLabel", left + m + vol_w, top + 32, price_w, 30, "買價", 16, MUTED, **lower),
        label("SellTitleLabel", sell_l, top + 32, price_w, 30, "賣價", 16, MUTED, **lower),
        label("SellVTitleLabel", sell_l + price_w, top + 32, vol_w, 30, "賣量", 16, MUTED, **lower),
        panel("BuyPanel", left + m, rows + 5, half, 26, RISE, 0x50, **lower),
        panel("SellPanel", sell_l, rows + 5, half, 26, FALL, 0x50, **lower),
        label("BuyVLabel", left + m, rows, vol_w, 36, "", 17, TEXT, **lower),
        label("BuyLabel", left + m + vol_w, rows, price_w, 36, "", 18, TEXT, **lower),
        label("SellLabel", sell_l, rows, price_w, 36, "", 18, TEXT, **lower),
        label("SellVLabel", sell_l + price_w, rows, vol_w, 36, "", 17, TEXT, **lower),
        label("NoDataLabel2", left, top + BROWSE_DEPTH_H // 2 - 20, w, 40, "無資料", 20, MUTED, **lower),
    ]
    return objs + [hidden(item) for item in tpl]


def trade_list(left, top, w, h, headers, **props):
    """The day's trades: one column per header, cells drawn by the screen.
    A tick list (the time first) gives its time column room for "hh:mm:ss"
    and shares the rest; its "Hint" holds the column fractions."""
    if "Hint" not in props and list(headers) == KLINE_TRADE_HEADERS[:len(headers)] and len(headers) > 1:
        usable = w - 12
        first = min(TRADE_TIME_W, usable // 2)
        rest = (usable - first) / (len(headers) - 1)
        props["Hint"] = " ".join("%.6f" % (c / w) for c in [first] + [rest] * (len(headers) - 1))
    trades = obj("DetailListBox", "listbox", left, top, w, h,
                 Headers="\n".join(headers), ShowHeader="true", HeaderHeight="32",
                 HeaderColor=argb(RAISED), HeaderFont=font(16, MUTED)["Font"], ItemHeight="30",
                 ItemWidth=str((w - 12) // len(headers)), AutoItemHeight="false", Selectable="false",
                 GridColor=argb(LINE, 0), Color=argb(WINDOW), BevelStyle="BEVEL_NONE",
                 ScrollType="SCROLL_VERTICAL", **props, **font(17, TEXT))
    trades[2].update(scroll_bar_colors("VScrollBar."))
    return trades


def browse():
    h, w = PAGE_H, 1920
    lw = BROWSE_LEFT_W
    cl, ct = BROWSE_CHART_L, BROWSE_CHART_T
    cw = lw - cl - 24
    chart_h = (h - ct - BROWSE_DEPTH_H) // 2 - 24
    depth_top = ct + chart_h + 24
    objs = [
        panel("BgPanel", 0, 0, w, h, WINDOW),
        html("MainViewer", 4, 2, 768, 60, [], size=19, bar=False, ScrollType="SCROLL_NONE", ClientMargin="4"),
        button("IndustryButton", 776, 12, 64, 40, "產業", size=18, color=RAISED),
        button("PlusButton", 844, 12, 40, 40, "+", size=24, color=RAISED),
        button("PrevButton", 888, 12, 52, 40, "◀", size=20, color=RAISED),
        button("NextButton", 944, 12, 52, 40, "▶", size=20, color=RAISED),
        html("Description", cl - 8, 62, 760, 38, [], size=16, bar=False, ScrollType="SCROLL_NONE", ClientMargin="4"),
        button("ModeButton", lw - 112, 64, 96, 34, "漲跌停", size=16, color=RAISED, Selectable="true",
               UseDownFont="true", DownFont=font(16, ACCENT, CENTER | BOLD)["Font"]),
        panel("SeperatePanel", 0, 100, lw, 2, LINE),
        panel("RealTimePanel", cl, ct, cw, chart_h, WINDOW),
        panel("RealTimeVolumePanel", cl, ct + chart_h // 2, cw, chart_h // 2, WINDOW, 0, Pickable="false"),
        panel("VSeperatePanel", lw, 0, 2, h, LINE),
        panel("VLinePanel", lw + 2 + 458, 0, 2, h, LINE),
    ]
    tpl = [
        panel("XPanel", cl, ct + chart_h, 72, 24, RAISED),
        label("XLabel", cl, ct + chart_h, 72, 24, "", 14, TEXT),
        panel("YPanel", 0, ct, cl - 4, 22, ACCENT),
        label("YLabel", 0, ct, cl - 4, 22, "", 14, WINDOW),
        label("NumLabel", 0, ct, cl - 4, 20, "", 13, TEXT, 0x310),
        label("DateLabel", cl, ct + chart_h, 60, 24, "", 13, MUTED),
        label("MarkLabel", cl, ct, 64, 20, "", 13, TEXT),
        panel("LimitPanel", 8, 30, 100, 28, RISE),
        label("NoDataLabel1", cl, ct + chart_h // 2 - 20, cw, 40, "無資料", 20, MUTED),
        panel("ShinePanel", 0, 0, 4, 4, ACCENT), panel("ShineCenterPanel", 0, 0, 4, 4, ACCENT),
        panel("DotPanel", 0, 0, 4, 4, ACCENT), panel("DotPanel2", 0, 0, 4, 4, ACCENT),
        label("MainLabel", 0, 0, 4, 4, ""),
    ]
    objs += [hidden(item) for item in tpl]
    objs += browse_depth(depth_top)
    objs.append(trade_list(0, depth_top + BROWSE_DEPTH_H, lw, h - depth_top - BROWSE_DEPTH_H, BROWSE_TRADE_HEADERS,
                           GroupId=BROWSE_LOWER_TAG))
    # Groups: two columns, three bands.
    gw = 452
    band = h // 3
    label_h, strip_h = 36, 32
    for i, caption in enumerate(BROWSE_GROUP_CAPTIONS):
        gl = lw + 6 + (i % 2) * (gw + 8)
        gt = (i // 2) * band
        name_hint = {2: "認購資金 ", 3: "認售資金 "}.get(i, "")
        objs += [
            panel("GroupPanel%d" % i, gl, gt, gw, band, BOARD),
            label("GroupLabel%d" % i, gl + 8, gt, 120, label_h, caption, 18, ACCENT, LEFT_MIDDLE | BOLD),
            label("GroupNameLabel%d" % i, gl + 128, gt, gw - 136, label_h, "", 16, MUTED, LEFT_MIDDLE,
                  Hint=name_hint),
            obj("GroupListBox%d" % i, "listbox", gl, gt + label_h, gw, strip_h,
                Headers="\n".join(BROWSE_GROUP_HEADERS), ShowHeader="true", HeaderHeight=str(strip_h),
                HeaderColor=argb(RAISED), HeaderFont=font(15, MUTED)["Font"], ItemWidth=str(gw // 5),
                GridColor=argb(LINE, 0), Selectable="false", Color=argb(RAISED), BevelStyle="BEVEL_NONE",
                **font(15, MUTED)),
            panel("GroupListPanel%d" % i, gl, gt + label_h + strip_h, gw - 8, band - label_h - strip_h, BOARD),
            obj("ScrollBar%d" % i, "scrollbar", gl + gw - 8, gt + label_h + strip_h, 8, band - label_h - strip_h,
                Orientation="VERTICAL", Max="0", **scroll_bar_colors("")),
        ]
    objs += [hidden(item) for item in [
        label("ItemLabel", lw + 6, 0, 90, 32, "", 15, TEXT, LEFT_MIDDLE, ClientMargin="4"),
        label("NoDataLabel", lw + 6, 0, 200, 40, "無資料", 18, MUTED),
        button("ArrawButton", lw + 6, 0, 18, 24, "▼", size=13, color=RAISED, Selectable="true",
               UseDownFont="true", DownFont=font(13, ACCENT, CENTER)["Font"]),
    ]]
    return objs


# The add-a-stock cell after a watch-list group's last tile: a framed card
# (corners, edges, body: MainPanel0-6) with a title, the code or name edit
# and the add button; the matches drop down under the edit.
NEW_W, NEW_H, NEW_EDGE = 360, 300, 10


def new_stock():
    w, h, d = NEW_W, NEW_H, NEW_EDGE
    e = 4
    objs = [
        panel("BgPanel", 0, 0, w, h, WINDOW, 0),
        hidden(panel("MinPanel", 0, 0, w, h, WINDOW)),
        panel("MainPanel0", d, d, e, e, LINE),
        panel("MainPanel1", w - d - e, d, e, e, LINE),
        panel("MainPanel2", d + e, d, w - 2 * (d + e), e, LINE),
        panel("MainPanel3", d, h - d - e, e, e, LINE),
        panel("MainPanel4", w - d - e, h - d - e, e, e, LINE),
        panel("MainPanel5", d + e, h - d - e, w - 2 * (d + e), e, LINE),
        panel("MainPanel6", d, d + e, w - 2 * d, h - 2 * (d + e), BOARD),
        label("TitleLabel", 50, 40, 260, 40, "新增股票", 22, TEXT),
        obj("StockEdit", "edit", 50, 120, 260, 48, Hint="代號或名稱", ShowHintWhenEmpty="true", AutoSize="false",
            Color=argb(RAISED), BevelStyle="BEVEL_NONE", CaretColor=argb(ACCENT), ClientMargin="12",
            **font(22, TEXT, LEFT_MIDDLE)),
        button("OkButton", 100, 200, 160, 48, "加入", primary=True, color=RAISED),
    ]
    box = dict(ItemHeight="40", ItemWidth="244", GridColor=argb(LINE), AutoItemHeight="false",
               Color=argb(RAISED), BevelStyle="BEVEL_NONE", HighlightColor=argb(ACCENT, 0x40),
               ScrollType="SCROLL_VERTICAL", **font(18, TEXT, LEFT_MIDDLE))
    box.update(scroll_bar_colors("VScrollBar."))
    objs.append(hidden(obj("StockListBox", "listbox", 50, 168, 260, 40 * 5, **box)))
    return objs


# The stock detail page: the title line with the period buttons, the legend,
# the chart column (main chart, the 1-minute net flow, the indicator panel;
# the page sizes them to the frame), the overlay strip, the indicator tabs
# and the date filter. Strip controls, crosshair read-outs and event badges
# are hidden templates the page draws where it needs them.
# In the order of the page's tab numbers: the painters and legends go by it.
DETAIL_TABS = ["成交量", "KD", "MACD", "RSI", "DMI", "外資", "投信", "自營商", "主力", "ATR", "乖離率", "突破",
               "指標", "約當", "週轉率", "總覽"]


def detail_tabs(top, height):
    """The indicator tabs: all at the strip's origin (the page moves each to
    its place), muted on the board, the selected one in the accent colour
    over an accent underline."""
    tabs = []
    for i, caption in enumerate(DETAIL_TABS):
        props = font(18, MUTED, CENTER)
        props.update({"UseDownFont": "true", "DownFont": font(18, ACCENT, CENTER | BOLD)["Font"]})
        tabs.append(hidden(obj("TypeButton%d" % i, "bitbutton", 0, top, 112, height, Caption=caption,
                               Color=argb(RAISED), BevelStyle="BEVEL_NONE", Flat="true", Selectable="true",
                               DownGlyph=tech_glyph("detail_tab_down.png"), **props)))
    return tabs


def detail_chart(w, h):
    head, legend_h, x_h, check_h, tabs_h, filter_h, sep = 56, 40, 28, 44, 48, 52, 6
    chart_top = head + legend_h
    chart_w = w - 16 - 96
    column_h = h - filter_h - tabs_h - check_h - chart_top
    objs = [
        panel("BgPanel", 0, 0, w, h, WINDOW, Hint="%d %d" % (w, h)),
        # The panels over the background share its colour and are left clear,
        # so a frame fills each pixel of the column once.
        panel("BgBasePanel", 0, head, w, h - head, WINDOW, alpha=0),
        panel("HeadPanel", 0, 0, w, head, BOARD),
        html("DescriptionViewer", 8, 4, w - 1100, head - 8, ["<b>請選擇股票</b>"], size=22, bar=False,
             ScrollType="SCROLL_NONE"),
    ]
    bw = 72
    right = w - 8
    for i, caption in enumerate(TECH_PERIODS):
        props = font(20, TEXT, CENTER)
        props.update({"UseDownFont": "true", "DownFont": font(20, ACCENT, CENTER | BOLD)["Font"]})
        objs.append(obj("DateTimeButton%d" % i, "button", right - 200 - (9 - i) * bw, 8, bw - 4, head - 16,
                        Caption=caption, Color=argb(RAISED), BevelStyle="BEVEL_NONE", Flat="true", Selectable="true",
                        **props))
    objs += [
        button("RestoreButton", right - 192, 8, 88, head - 16, "還原", size=20, color=RAISED),
        button("BackButton", right - 96, 8, 96, head - 16, "返回", size=20, color=RAISED),
        html("SubDescriptionViewer0", 8, head, chart_w, legend_h, [], size=18, bar=False, ScrollType="SCROLL_NONE",
             ClientMargin="4"),
        panel("ChartPanel", 8, chart_top, chart_w, column_h * 2 // 3, WINDOW, alpha=0),
        panel("SeperatePanel0", 8, chart_top + column_h * 2 // 3 + sep, w - 16, sep, LINE),
        html("SubDescriptionViewer1", 8, 0, chart_w, 32, [], size=18, bar=False, ScrollType="SCROLL_NONE",
             ClientMargin="4"),
        panel("NetFlowPanel", 8, 0, chart_w, 100, WINDOW, alpha=0),
        panel("SeperatePanel1", 8, 0, w - 16, sep, LINE),
        html("SubDescriptionViewer2", 8, 0, chart_w, 32, [], size=18, bar=False, ScrollType="SCROLL_NONE",
             ClientMargin="4"),
        panel("VolumePanel", 8, 0, chart_w, column_h // 3, WINDOW, alpha=0),
        # The pointer area over the whole column: clear, above the panels.
        panel("MousePanel", 8, chart_top, chart_w, column_h, WINDOW, alpha=0),
        hidden(panel("XPanel", 8, 0, 120, x_h, RAISED)),
        hidden(label("XLabel", 8, 0, 120, x_h, "", 16, TEXT)),
        hidden(panel("YPanel", 8 + chart_w, chart_top, 92, 28, RAISED)),
        hidden(label("YLabel", 8 + chart_w, chart_top, 92, 28, "", 16, TEXT)),
        hidden(obj("GuideScrollBar", "scrollbar", 8, 0, chart_w, 56, Orientation="HORIZONTAL",
                   **scroll_bar_colors(""))),
        # The deduction marker: the technical chart's white triangle, tinted.
        hidden(tech_picture("TrianglePanel", 10, 8, "tech_marker.png")),
        # The value labels stand right of the chart column.
        hidden(label("NumLabel", 12 + chart_w, 0, 88, 24, "", 15, MUTED, LEFT_MIDDLE)),
        hidden(label("DateLabel", 0, 0, 120, 24, "", 15, MUTED)),
        hidden(label("MarkLabel", 0, 0, 92, 24, "", 15, ACCENT)),
        # The read-out's text is its format: a volume text and a price.
        hidden(html("PriceViewer", 8 + chart_w - 300, chart_top, 296, 36, ["成交 %s 張 @ %.2f"], size=18, bar=False,
                    ScrollType="SCROLL_NONE")),
        panel("CheckPanel", 8, h - filter_h - tabs_h - check_h, w - 16, check_h, BOARD),
        panel("BottomPanel", 0, h - filter_h - tabs_h, w, tabs_h, RAISED),
        panel("FilterPanel", 0, h - filter_h, w, filter_h, BOARD),
        obj("ScrollBar0", "scrollbar", 8, h - filter_h + 18, chart_w - 640, 16, Orientation="HORIZONTAL",
            **scroll_bar_colors("")),
        label("EditLabel", chart_w - 620, h - filter_h + 6, 120, 40, "區間", 20, MUTED),
        obj("StartEdit", "edit", chart_w - 490, h - filter_h + 6, 220, 40, Hint="起始日", ShowHintWhenEmpty="true",
            AutoSize="false", Color=argb(RAISED), BevelStyle="BEVEL_NONE", CaretColor=argb(ACCENT), ClientMargin="8",
            **font(20, TEXT, LEFT_MIDDLE)),
        obj("EndEdit", "edit", chart_w - 250, h - filter_h + 6, 220, 40, Hint="結束日", ShowHintWhenEmpty="true",
            AutoSize="false", Color=argb(RAISED), BevelStyle="BEVEL_NONE", CaretColor=argb(ACCENT), ClientMargin="8",
            **font(20, TEXT, LEFT_MIDDLE)),
        hidden(obj("ScrollBar2", "scrollbar", 8, 0, 100, 8, Orientation="HORIZONTAL", **scroll_bar_colors(""))),
        hidden(obj("ScrollBar3", "scrollbar", 8, 0, 100, 8, Orientation="HORIZONTAL", **scroll_bar_colors(""))),
        hidden(panel("NonePanel", w // 2 - 40, h // 2 - 60, 80, 80, RAISED)),
        hidden(label("NoneLabel", 0, h // 2 + 20, w, 40, "請選擇股票", 22, MUTED)),
        hidden(label("DownLabel0", 0, 0, 120, tabs_h, "", 18, MUTED)),
        hidden(label("DownLabel1", 0, 0, 120, tabs_h, "", 18, ACCENT)),
    ]
    objs += detail_tabs(h - filter_h - tabs_h, tabs_h)
    # The event badges: the technical chart's white pictures, tinted with
    # the event kind's colour, the name in the window colour over them.
    for i in range(4):
        objs.append(hidden(obj("DialogButton%d" % i, "bitbutton", 0, 0, 96, 28, Caption="", Color=argb(RAISED, 0),
                               BevelStyle="BEVEL_NONE", Flat="true", Pickable="false",
                               Glyph=tech_glyph("tech_event%d.png" % i), **font(15, WINDOW, CENTER | BOLD))))
    top = h - filter_h - tabs_h - check_h + (check_h - 28) // 2
    for name, caption in TECH_OVERLAYS:
        objs.append(check(name, 16, top, 0, caption))
    return objs


register(__name__, {
    "viewbrowseui.xml": browse,
    "viewnewui.xml": new_stock,
    "viewdetailui.xml": lambda: detail_chart(1920, PAGE_H),
})
