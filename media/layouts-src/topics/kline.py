"""Layouts of the K-line screens: the analysis K-line with trades, the emerging board's K-line
and chart, the watch-list tile, the market's large K-line and the chart cell.
"""

from palette import (
    ACCENT, BOARD, BOLD, CENTER, LEFT_MIDDLE, LINE, MUTED, RAISED, RISE, TEXT, WINDOW, argb, button, font,
    html, label, obj, panel, scroll_bar_colors,
)
from shared import check, hidden, register
from topics.detail import BROWSE_DEPTH_H, KLINE_TRADE_HEADERS, browse_depth, trade_list
from topics.pageframe import PAGE_H, PAGE_HEADER_H, PAGE_LEFT_W
from topics.techchart import tech_glyph, tech_picture


# The K-line analysis screen: period buttons over the legend and the
# candle chart, the overlay check-box strip and the full-size toggle under
# it, the sub-chart, the strip of sub-chart buttons and the range scroll bar
# at the bottom. The screen splits the height between chart and sub-chart;
# the painters draw the hidden templates.
KLINE_PERIODS = ["1分", "3分", "5分", "15分", "30分", "60分", "日線", "週線", "月線"]
KLINE_SUBCHARTS = ["成交量", "大盤", "KD", "MACD", "RSI", "DMI", "外資", "投信", "自營商", "主力", "ATR", "乖離率",
                   "突破", "指標", "約當量", "週轉率", "導覽"]
KLINE_OVERLAYS = [
    ("LongCheckBox", "長均線", False), ("ShortCheckBox", "短均線", True), ("EmaCheckBox", "EMA23", False),
    ("LongEmaCheckBox", "長EMA", False), ("ShortEmaCheckBox", "短EMA", False), ("Boll2CheckBox", "布林2", False),
    ("Boll1CheckBox", "布林1", False), ("KeltnerCheckBox", "肯特納", False), ("SarCheckBox", "SAR", False),
    ("MainforceCheckBox", "主力成本", False), ("ForeignCheckBox", "外資成本", False),
    ("CreditCheckBox", "信用成本", False), ("FinancingCheckBox", "融資成本", False),
    ("CloseCheckBox", "收盤線", False), ("CalendarCheckBox", "行事曆", False), ("VolumeCheckBox", "分價量", False),
]


def kline_arrow(name, left, top, height, side):
    """A strip arrow: the chevron picture of make_sprites.py on the strip's raised colour."""
    return obj(name, "bitbutton", left, top, 28, height, Caption="", Color=argb(RAISED), BevelStyle="BEVEL_NONE",
               Flat="true", Glyph={"Bitmap": "kline_arrow_%s.png" % side, "Stretch": "1"})


def kline_chart(w, h, period_w=76, period_size=20, tool_w=100, views=(), title=False):
    """`period_w` and `period_size`: the period buttons' pitch and font size;
    `tool_w`: the width of the restore and analysis buttons at the head's
    right; `views`: (name, caption) of the buttons that switch to another
    view of the chart, right to left before the restore button; `title`: the
    stock's name and code between the period buttons and them (where the page's
    own header is covered)."""
    head, legend_h, x_h, sep, check_h, full_h, strip_h, filter_h = 52, 32, 24, 6, 40, 28, 44, 48
    scale_w = 88  # the price scale right of the chart
    chart_w = w - 16 - scale_w
    # The legend strip lies over the chart's top: the price scale starts
    # under it.
    mouse_top = head + 4
    mouse_h = h - filter_h - strip_h - mouse_top
    avail = mouse_h - 3 * sep - (x_h + check_h + full_h)
    chart_h, sub_h = 2 * avail // 3, avail // 3
    check_top = mouse_top + chart_h + 2 * sep
    sub_top = check_top + check_h + full_h
    strip_top = h - filter_h - strip_h
    strip_left = 16  # the first check box, at the check strip's left edge; the strips' gap is half of it
    objs = [
        panel("BgPanel", 0, 0, w, h, WINDOW, Hint="%d %d" % (w, h)),
        panel("HeadPanel", 0, 0, w, head, BOARD),
    ]
    bw = period_w
    for i, caption in enumerate(KLINE_PERIODS):
        props = font(period_size, TEXT, CENTER)
        props.update({"UseDownFont": "true", "DownFont": font(period_size, ACCENT, CENTER | BOLD)["Font"]})
        objs.append(obj("DateTimeButton%d" % i, "button", 8 + i * bw, 6, bw - 4, head - 12, Caption=caption,
                        Color=argb(RAISED), BevelStyle="BEVEL_NONE", Flat="true", Selectable="true", **props))
    objs += [
        button("RestoreButton", w - 2 * tool_w - 16, 6, tool_w, head - 12, "還原權值", size=18, color=RAISED,
               Selectable="true", UseDownFont="true", DownFont=font(18, ACCENT, CENTER | BOLD)["Font"]),
        button("TechButton", w - tool_w - 8, 6, tool_w, head - 12, "技術分析", size=18, color=RAISED),
    ]
    for i, (name, caption) in enumerate(views):
        objs.append(button(name, w - (3 + i) * (tool_w + 8), 6, tool_w, head - 12, caption, size=18, color=RAISED))
    if title:
        left = 8 + len(KLINE_PERIODS) * bw + 16
        objs.append(label("TitleLabel", left, 6, w - (3 + len(views)) * (tool_w + 8) - 8 - left, head - 12, "",
                          size=24, flags=LEFT_MIDDLE | BOLD))
    objs += [
        hidden(html("SubDescriptionViewer0", 8, mouse_top, chart_w, legend_h, [], size=17, bar=False,
                    ScrollType="SCROLL_NONE", ClientMargin="4")),
        panel("MousePanel", 8, mouse_top, w - 16, mouse_h, WINDOW),
        # The chart panes let the pointer through to the mouse panel under them.
        panel("ChartPanel", 8, mouse_top, chart_w, chart_h, WINDOW, Pickable="false"),
        hidden(panel("XPanel", 8, mouse_top + chart_h, 120, x_h, RAISED)),
        hidden(label("XLabel", 8, mouse_top + chart_h, 120, x_h, "", 15, TEXT)),
        hidden(panel("YPanel", 8 + chart_w, mouse_top, scale_w, 24, RAISED)),
        hidden(label("YLabel", 8 + chart_w, mouse_top, scale_w, 24, "", 15, TEXT)),
        panel("SeperatePanel", 8, mouse_top + chart_h + sep, w - 16, sep, WINDOW),
        # The strips start where their first item does: a tap lands on the
        # item drawn under it.
        panel("CheckPanel", strip_left, check_top, w - 2 * strip_left, check_h, BOARD),
        hidden(kline_arrow("LeftButton0", strip_left, check_top + 6, check_h - 12, "left")),
        hidden(kline_arrow("RightButton0", w - strip_left - 28, check_top + 6, check_h - 12, "right")),
        button("FullButton", 8, check_top + check_h, 120, full_h, "▲ 放大", size=16, color=RAISED,
               Selectable="true", UseDownFont="true", DownFont=font(16, ACCENT, CENTER | BOLD)["Font"]),
        hidden(html("SubDescriptionViewer1", 8, sub_top, chart_w, 28, [], size=16, bar=False,
                    ScrollType="SCROLL_NONE", ClientMargin="4")),
        panel("VolumePanel", 8, sub_top, chart_w, sub_h, WINDOW, Pickable="false"),
        hidden(obj("GuideScrollBar", "scrollbar", 8, sub_top, chart_w, sub_h, Orientation="HORIZONTAL",
                   **scroll_bar_colors(""))),
        panel("BottomPanel", 0, strip_top, w, strip_h, RAISED),
        hidden(kline_arrow("LeftButton1", 0, strip_top + 8, strip_h - 16, "left")),
        hidden(kline_arrow("RightButton1", w - 28, strip_top + 8, strip_h - 16, "right")),
        panel("FilterPanel", 0, h - filter_h, w, filter_h, BOARD),
        obj("ScrollBar0", "scrollbar", 8, h - filter_h + 14, chart_w - 460, 20, Orientation="HORIZONTAL",
            **scroll_bar_colors("")),
        label("EditLabel", chart_w - 444, h - filter_h + 8, 96, 32, "區間", 17, MUTED),
        obj("StartEdit", "edit", chart_w - 340, h - filter_h + 8, 160, 32, AutoSize="false", Color=argb(RAISED),
            BevelStyle="BEVEL_NONE", ReadOnly="true", ClientMargin="8", **font(16, TEXT, LEFT_MIDDLE)),
        obj("EndEdit", "edit", chart_w - 172, h - filter_h + 8, 160, 32, AutoSize="false", Color=argb(RAISED),
            BevelStyle="BEVEL_NONE", ReadOnly="true", ClientMargin="8", **font(16, TEXT, LEFT_MIDDLE)),
        hidden(obj("ScrollBar2", "scrollbar", 8, 0, 100, 8, Orientation="HORIZONTAL", **scroll_bar_colors(""))),
        hidden(obj("ScrollBar3", "scrollbar", 8, 0, 100, 8, Orientation="HORIZONTAL", **scroll_bar_colors(""))),
        hidden(panel("FullPanel", 0, head, w, h - filter_h - head, WINDOW)),
        hidden(panel("FullChartPanel", 8, mouse_top, chart_w, mouse_h - check_h, WINDOW, Pickable="false")),
        hidden(panel("FullVolumePanel", 8, mouse_top + (mouse_h - check_h) * 2 // 3, chart_w,
                     (mouse_h - check_h) // 3, WINDOW, 0, Pickable="false")),
        hidden(tech_picture("TrianglePanel", 10, 8, "tech_marker.png")),
        hidden(tech_picture("DotPanel", 6, 6, "tech_dot.png")),
        hidden(label("NumLabel", 8 + chart_w + 4, 0, scale_w - 4, 20, "", 14, MUTED, LEFT_MIDDLE)),
        hidden(label("DateLabel", 0, 0, 72, x_h, "", 14, MUTED)),
        hidden(label("MarkLabel", 0, 0, 80, 20, "", 14, ACCENT)),
        hidden(html("PriceViewer", 8 + chart_w - 260, mouse_top, 256, 32, [], size=16, bar=False,
                    ScrollType="SCROLL_NONE", Hint="成交 %s 張 @ %.2f")),
        hidden(label("NoDataLabel", 8, mouse_top, 360, 40, "資料載入中", 20, MUTED)),
    ]
    for i in range(2):
        objs += [
            hidden(panel("NamedPanel%d" % i, 0, 0, 120, 28, RAISED)),
            hidden(button("NamedButton%d" % i, 0, 0, 120, 28, "", size=16, color=RAISED)),
        ]
    # The event labels: four looks in white, tinted with the event kind's colour.
    for i in range(4):
        objs.append(hidden(obj("DialogButton%d" % i, "bitbutton", 0, 0, 72, 22, Caption="", Color=argb(RAISED, 0),
                               BevelStyle="BEVEL_NONE", Flat="true", Pickable="false",
                               Glyph=tech_glyph("tech_event%d.png" % i), **font(13, WINDOW, CENTER | BOLD))))
    for i, caption in enumerate(KLINE_SUBCHARTS):
        props = font(18, TEXT, CENTER)
        props.update({"UseDownFont": "true", "DownFont": font(18, ACCENT, CENTER | BOLD)["Font"]})
        objs.append(hidden(obj("FuncButton%d" % i, "button", 0, strip_top + 6, 96, strip_h - 12, Caption=caption,
                               Color=argb(RAISED), BevelStyle="BEVEL_NONE", Flat="true", Selectable="true",
                               **props)))
    for name, caption, on in KLINE_OVERLAYS:
        item = check(name, strip_left, check_top + (check_h - 28) // 2, 0, caption)
        if on:
            item[2]["Checked"] = "true"
        objs.append(item)
    return objs

# The K-line screens with five prices: the K-line chart at the left and a
# side area at the right. With trades and power: the view buttons (best
# five / trades) and the detail button, the four bands of the large-trade
# power chart, then the best five or the trades to the bottom. The
# emerging board's: the best five over its trades (no order size).
KLINE_SIDE_W = 460
KLINE_AREA_W, KLINE_AREA_H = 1920 - PAGE_LEFT_W, PAGE_H - PAGE_HEADER_H - 2
KLINE_POWER_H = 360
KLINE_BAND_HEADER_H = 28


def kline_side_chart(chart_w, h):
    objs = kline_chart(chart_w, h)
    # The background spans the side area too; the design size is the area's.
    objs[0][2]["Width"] = KLINE_AREA_W
    objs[0][2]["Hint"] = "%d %d" % (KLINE_AREA_W, h)
    return objs


def kline_with_trades():
    w, h, sw = KLINE_AREA_W, KLINE_AREA_H, KLINE_SIDE_W
    sl = w - sw
    objs = kline_side_chart(sl, h)
    props = font(18, TEXT, CENTER)
    props.update({"UseDownFont": "true", "DownFont": font(18, ACCENT, CENTER | BOLD)["Font"]})
    objs += [
        panel("SeperatePanel1", sl, 0, 2, h, LINE),
        obj("ViewButton0", "button", sl + 8, 6, 110, 36, Caption="五檔", Color=argb(RAISED), BevelStyle="BEVEL_NONE",
            Flat="true", Selectable="true", **props),
        obj("ViewButton1", "button", sl + 122, 6, 110, 36, Caption="明細", Color=argb(RAISED), BevelStyle="BEVEL_NONE",
            Flat="true", Selectable="true", **props),
        button("ChartOnlyButton", sl + 236, 6, 100, 36, "放大K線", size=18, color=RAISED),
        button("DetailButton", w - 118, 6, 110, 36, "個股詳情", size=18, color=RAISED),
        panel("BigPanel", sl + 8 + 72, 48, sw - 16 - 72, KLINE_POWER_H, WINDOW),
        hidden(html("LargeNameLabel", sl + 8 + 72, 48, sw - 16 - 72, KLINE_BAND_HEADER_H, [], size=16, bar=False,
                    ScrollType="SCROLL_NONE", ClientMargin="2")),
    ]
    top = 48 + KLINE_POWER_H + 4
    objs += browse_depth(top, sl + 2, sw - 2, {})
    objs.append(trade_list(sl + 2, top, sw - 2, h - top, KLINE_TRADE_HEADERS))
    return objs


# The same screen under a page that gives it half the analysis area (the
# industry, ETF and broker pages): drawn at that width, so its texts keep the
# window's size; the chart alone, with the period buttons at a shorter pitch
# in the restore and analysis buttons' font size.
# The best five, the trades and the power chart need the full area's side.
KLINE_NARROW_W = KLINE_AREA_W // 2
KLINE_NARROW_PERIOD_W = 54


def kline_narrow():
    return kline_chart(KLINE_NARROW_W, KLINE_AREA_H, KLINE_NARROW_PERIOD_W, 18)


def kline_unlisted():
    w, h, sw = KLINE_AREA_W, KLINE_AREA_H, KLINE_SIDE_W
    sl = w - sw
    # The emerging board offers the first eight sub-charts and no full size.
    dropped = ["FuncButton%d" % i for i in range(8, len(KLINE_SUBCHARTS))] + ["FullButton"]
    objs = [o for o in kline_side_chart(sl, h) if o[0] not in dropped]
    objs.append(panel("SeperatePanel1", sl, 0, 2, h, LINE))
    objs += browse_depth(0, sl + 2, sw - 2, {})
    objs.append(trade_list(sl + 2, BROWSE_DEPTH_H + 4, sw - 2, h - BROWSE_DEPTH_H - 4, KLINE_TRADE_HEADERS[:5]))
    return objs


# The emerging board's time-share chart: the quote line with the range and
# pivot toggles over the price chart (volume bars in its lower half), the
# three "today" check boxes under it in their lines' colours; the best five
# and the trades at the right. Axis labels, tags and marks are templates.
UNLISTED_TODAY = [("TodayCheckBox0", "成交價", ACCENT), ("TodayCheckBox1", "均價", "FFFFFF"),
                  ("TodayCheckBox2", "參考價", "2EA7DF")]


def unlisted_chart():
    w, h, sw = KLINE_AREA_W, KLINE_AREA_H, KLINE_SIDE_W
    sl = w - sw
    num_w, x_h, box_h, head = 80, 24, 28, 40
    cl, ct = num_w + 8, 4
    cw = sl - cl - 16
    ch = h - ct - x_h - 2 * box_h
    objs = [
        panel("BgPanel", 0, 0, w, h, WINDOW, Hint="%d %d" % (w, h)),
        panel("RealBasePanel", 0, 0, sl, h, WINDOW),
        # The volume bars under the price chart, which lets them show through.
        panel("RealTimeVolumePanel", cl, ct + ch // 2, cw, ch // 2, WINDOW, 0, Pickable="false"),
        panel("RealTimePanel", cl, ct, cw, ch, WINDOW, 0),
        html("Description", cl, ct, cw - 220, head, [], size=16, bar=False, ScrollType="SCROLL_NONE",
             ClientMargin="4"),
        button("ModeButton", cl + cw - 212, ct + 4, 100, 32, "漲跌停", size=16, color=RAISED, Selectable="true",
               UseDownFont="true", DownFont=font(16, ACCENT, CENTER | BOLD)["Font"]),
        button("CdpButton", cl + cw - 104, ct + 4, 100, 32, "CDP", size=16, color=RAISED, Selectable="true",
               UseDownFont="true", DownFont=font(16, ACCENT, CENTER | BOLD)["Font"]),
        hidden(button("LockButton", cl + cw - 320, ct + 4, 100, 32, "解除鎖定", size=16, color=RAISED)),
    ]
    for i, (name, caption, colour) in enumerate(UNLISTED_TODAY):
        item = check(name, cl + i * 160, ct + ch + x_h + box_h // 2, 0, caption)
        item[2]["Font"]["Color"] = argb(colour)
        item[2]["Font"]["Size"] = "17"
        item[2]["Checked"] = "true"
        objs.append(item)
    objs += [hidden(item) for item in [
        panel("XPanel", cl, ct + ch, 72, x_h, RAISED),
        label("XLabel", cl, ct + ch, 72, x_h, "", 14, TEXT),
        panel("YPanel", 4, ct, num_w, 22, ACCENT),
        label("YLabel", 4, ct, num_w, 22, "", 14, WINDOW),
        label("NumLabel", 4, ct, num_w, 20, "", 14, TEXT, 0x310),
        label("DateLabel", cl, ct + ch, 60, x_h, "", 14, MUTED),
        label("MarkLabel", cl, ct, 64, 20, "", 14, TEXT),
        label("NoDataLabel1", cl, ct, cw, ch, "資料載入中", 20, MUTED),
        panel("ShinePanel", 0, 0, 4, 4, ACCENT),
        panel("ShineCenterPanel", 0, 0, 9, 9, "FFFFFF"),
        panel("DotPanel", 0, 0, 4, 4, ACCENT), panel("DotPanel2", 0, 0, 4, 4, ACCENT),
        label("MainLabel", 0, 0, 4, 4, ""),
    ]]
    objs.append(panel("SeperatePanel1", sl, 0, 2, h, LINE))
    objs += browse_depth(0, sl + 2, sw - 2, {})
    objs.append(panel("DetailBasePanel", sl + 2, BROWSE_DEPTH_H + 4, sw - 2, h - BROWSE_DEPTH_H - 4, WINDOW))
    objs.append(trade_list(sl + 2, BROWSE_DEPTH_H + 4, sw - 2, h - BROWSE_DEPTH_H - 4, KLINE_TRADE_HEADERS[:5]))
    return objs


# The watch-list grid's stock tile at its design size: the name line with
# the search button, the period drop-down and the quote line, the candle
# pane under the price line, the funds and indicator panes with their info
# lines, the bottom strip with the window's scroll bar. Frame pieces:
# MainPanel0/2/1 the top row, 6 the body, 3/5/4 the bottom row. Hidden
# templates: axis numbers, date marks, the crosshair's date box and the
# averaging-start glyph.
TILE_PERIODS = ["1分", "5分", "15分", "30分", "60分", "日線", "週線", "月線"]
TILE_INDICATORS = ["成交量", "KD", "MACD", "RSI", "DMI"]


def stock_tile(w, h):
    m, head, strip, num_w = 4, 36, 20, 56
    body_w = w - 2 * m
    line_h, info_h, date_h = 26, 22, 18
    quote_top = m + head
    chart_top = quote_top + line_h + 2
    pane_w = w - num_w - (m + 4)
    bottom = h - strip
    free = bottom - (chart_top + info_h + date_h)
    chart_h, volume_h = free * 3 // 4, free // 4
    box = dict(ItemHeight="26", ItemWidth="96", AutoItemHeight="false", Color=argb(RAISED),
               BevelStyle="BEVEL_NONE", HighlightColor=argb(ACCENT, 0x40), GridColor=argb(LINE),
               **font(15, TEXT, LEFT_MIDDLE))
    box.update(scroll_bar_colors("VScrollBar.", False))
    return [
        panel("BgPanel", 0, 0, w, h, WINDOW, Hint="%d %d" % (w, h)),
        hidden(panel("MinPanel", 0, 0, w, head, BOARD)),
        panel("MainPanel0", m, m, 8, head, BOARD),
        panel("MainPanel2", m + 8, m, body_w - 16, head, BOARD),
        panel("MainPanel1", w - m - 8, m, 8, head, BOARD),
        panel("MainPanel6", m, m + head, body_w, bottom - m - head, WINDOW),
        panel("MainPanel3", m, bottom, 8, strip, BOARD),
        panel("MainPanel5", m + 8, bottom, body_w - 16, strip, BOARD),
        panel("MainPanel4", w - m - 8, bottom, 8, strip, BOARD),
        html("NameViewer", m + 4, m + 2, w - 2 * m - 80, head - 4, [], size=18, bar=False,
             ScrollType="SCROLL_NONE", ClientMargin="4"),
        button("SearchButton", w - m - 40, m + 4, 36, head - 8, "搜", size=16, color=RAISED),
        hidden(button("DeleteButton", w - m - 40, m + 4, 36, head - 8, "✕", size=16, color=RAISED)),
        button("DateTimeButton", m + 4, quote_top + 2, 64, line_h - 4, TILE_PERIODS[0], size=15, color=RAISED),
        button("DateTimeArrawButton", m + 68, quote_top + 2, 20, line_h - 4, "▾", size=13, color=RAISED),
        html("RealTimeViewer", m + 92, quote_top, w - m - 92, line_h, [], size=16, bar=False,
             ScrollType="SCROLL_NONE", ClientMargin="2"),
        panel("ChartPanel", m + 4, chart_top, pane_w, chart_h, WINDOW),
        html("PriceViewer", m + 4, chart_top, body_w, info_h, [], size=13, bar=False,
             ScrollType="SCROLL_NONE", ClientMargin="2"),
        hidden(html("FundsViewer", m + 4, chart_top + chart_h, body_w, info_h, [], size=13, bar=False,
                    ScrollType="SCROLL_NONE", ClientMargin="2")),
        hidden(panel("FundsPanel", m + 4, chart_top + chart_h + info_h, pane_w, volume_h, WINDOW)),
        html("VolumeViewer", m + 4, chart_top + chart_h, body_w, info_h, [], size=13, bar=False,
             ScrollType="SCROLL_NONE", ClientMargin="2"),
        panel("VolumePanel", m + 4, chart_top + chart_h + info_h, pane_w, volume_h, WINDOW),
        hidden(label("DateLabel", 0, chart_top + chart_h + info_h + volume_h, 56, date_h, "", 12, MUTED)),
        hidden(label("NumLabel", m + 4 + pane_w, 0, num_w, 16, "", 12, MUTED, LEFT_MIDDLE)),
        hidden(panel("XPanel", 0, 0, 64, date_h, RAISED)),
        hidden(label("XLabel", 0, 0, 64, date_h, "", 12, TEXT)),
        hidden(panel("TrianglePanel", 0, 0, 6, 6, RISE)),
        obj("ScrollBar", "scrollbar", m + 12, bottom + 4, body_w - 24, strip - 8, Orientation="HORIZONTAL",
            **scroll_bar_colors("")),
        hidden(button("TypeButton", m + 4, chart_top + chart_h, 72, info_h, TILE_INDICATORS[0], size=13,
                      color=RAISED)),
        hidden(button("TypeArrawButton", m + 76, chart_top + chart_h + 2, 18, info_h - 4, "▾", size=12,
                      color=RAISED)),
        hidden(obj("TypeListBox", "listbox", m + 4, chart_top, 96, 26 * len(TILE_INDICATORS),
                   Items="\n".join(TILE_INDICATORS), **box)),
        hidden(obj("DateListBox", "listbox", m + 4, quote_top + line_h, 96, 26 * len(TILE_PERIODS),
                   Items="\n".join(TILE_PERIODS), **box)),
    ]


# The market and futures K-line screens' shared layout at its design size:
# the intraday column (price header, chart with its volume strip, info line,
# collapse arrow, tick list) and the K-line column (period and minute
# buttons, legend, chart, date strip, overlay band, collapse arrow, sub-chart
# legend and panel, kind buttons, scroll bar). The full-screen backgrounds
# and panels follow the normal column panels so that they cover them; the
# buttons, boxes, legends and stamps that both modes show come last.
BIGK_PERIODS = ["分線", "日線", "週線", "月線"]
BIGK_MINUTES = ["1分", "5分", "15分", "30分", "60分"]
BIGK_KINDS = ["成交量", "KD", "MACD", "RSI", "DMI", "外資", "投信", "自營商", "ATR", "乖離率", "突破"]
BIGK_OVERLAYS = [
    ("ShortCheckBox", "短均線", True), ("LongCheckBox", "長均線", False), ("EmaCheckBox", "EMA23", False),
    ("Boll1CheckBox", "布林1", False), ("Boll2CheckBox", "布林2", False), ("KeltnerCheckBox", "肯特納", False),
    ("SarCheckBox", "SAR", False),
]


def bigk_toggle(name, left, top, width, height, caption, size=18, selectable=True):
    props = font(size, TEXT, CENTER)
    props.update({"UseDownFont": "true", "DownFont": font(size, ACCENT, CENTER | BOLD)["Font"]})
    return obj(name, "button", left, top, width, height, Caption=caption, Color=argb(RAISED),
               BevelStyle="BEVEL_NONE", Flat="true", Selectable="true" if selectable else "false", **props)


def market_bigk(w, h):
    lw, m, num_w, x_h, band_h, arrow_h, legend_h = 560, 8, 90, 24, 40, 22, 30
    # The left column's inset: a quarter of it is the gap between the overlay
    # boxes.
    lx = 24
    lcw = lw - lx - m
    head_h, header_h, real_h, real_vol_h, info_h = 40, 64, 330, 70, 32
    sub_h, kind_h, bar_h = 160, 40, 20
    rx = lw + m
    rw = w - lw - 2 * m
    chart_w = rw - num_w
    real_w = lcw - 70
    real_top = m + header_h
    list_top = real_top + real_h + x_h + info_h + arrow_h
    chart_top = m + head_h + legend_h
    full_real_w = w - 2 * m - 70
    full_chart_w = w - 2 * m - num_w
    list_props = dict(Color=argb(WINDOW), BevelStyle="BEVEL_NONE", ItemHeight="30", AutoItemHeight="false",
                      Selectable="false", GridColor=argb(LINE, 0), TextPadding="6",
                      Headers="\n".join(["時間", "指數", "單量", "總額"]), ShowHeader="false",
                      Hint="0.22 0.26 0.26 0.26", **scroll_bar_colors("VScrollBar."))
    list_props.update(font(17, TEXT, CENTER))
    objs = [
        panel("BgPanel", 0, 0, w, h, WINDOW, Hint="%d %d" % (w, h)),
        panel("LeftBasePanel", 0, 0, lw, h, BOARD),
        panel("RightBasePanel", lw, 0, w - lw, h, BOARD),
        panel("LeftPanel", lx, m, lcw, h - 2 * m, WINDOW),
        panel("RightPanel", rx, m, rw, h - 2 * m, WINDOW),
        label("LeftLabel", m, m, 0, 0, "", 16, MUTED),
        label("RightLabel", rx, m, 0, 0, "", 16, MUTED),
        label("MainLabel", m, m, 200, 30, "", 20, TEXT),
        label("NameLabel", m, m, 200, 30, "", 20, TEXT),
        panel("RealTimePanel", lx, real_top, real_w, real_h, WINDOW),
        panel("HalfRealPanel", lx, real_top, real_w, real_h, WINDOW),
        panel("RealVolumePanel", lx, real_top + real_h - real_vol_h, real_w, real_vol_h, WINDOW, 0),
        obj("MatchListBox", "listbox", lx, list_top, lcw, h - m - list_top, **list_props),
        panel("ChartPanel", rx, chart_top, chart_w, 300, WINDOW),
        panel("HalfChartPanel", rx, chart_top, chart_w, 300, WINDOW),
        panel("VolumePanel", rx, 0, chart_w, sub_h, WINDOW),
        panel("BottomPanel", rx, 0, rw, kind_h, BOARD),
        panel("ShinePanel", 0, 0, 10, 10, ACCENT, 0x40),
        panel("ShineCenterPanel", 0, 0, 4, 4, ACCENT),
        panel("FullBgBasePanel", 0, 0, w, h, BOARD),
        panel("FullBgPanel", m, m, w - 2 * m, h - 2 * m, WINDOW),
        panel("FullRealPanel", m, real_top, full_real_w, real_h, WINDOW),
        panel("FullRealVolumePanel", m, real_top + real_h - real_vol_h, full_real_w, real_vol_h, WINDOW, 0),
        obj("FullListBox", "listbox", m, list_top, w - 2 * m, h - m - list_top, **list_props),
        panel("FullChartPanel", m, chart_top, full_chart_w, 300, WINDOW),
        panel("FullVolumePanel", m, 0, full_chart_w, sub_h, WINDOW),
        html("RDescription0", lx, m, lcw, header_h, [], size=18, bar=False, ScrollType="SCROLL_NONE"),
        html("RDescription1", lx, real_top + real_h + x_h, lcw, info_h, [], size=16, bar=False,
             ScrollType="SCROLL_NONE"),
        html("Description0", rx, m + head_h, rw, legend_h, [], size=16, bar=False, ScrollType="SCROLL_NONE"),
        html("Description1", rx, 0, rw, legend_h, [], size=16, bar=False, ScrollType="SCROLL_NONE"),
    ]
    for i, caption in enumerate(BIGK_PERIODS):
        objs.append(bigk_toggle("TypeButton%d" % i, rx + i * 80, m + 2, 78, head_h - 4, caption, 18, False))
    for i, caption in enumerate(BIGK_MINUTES):
        objs.append(bigk_toggle("MinuteButton%d" % i, rx + 340 + i * 64, m + 2, 62, head_h - 4, caption, 17, False))
    for i, caption in enumerate(BIGK_KINDS):
        objs.append(bigk_toggle("FuncButton%d" % i, rx + i * 84, 0, 82, kind_h - 8, caption, 17, False))
    for name, caption, on in BIGK_OVERLAYS:
        item = check(name, rx, 0, 0, caption)
        if on:
            item[2]["Checked"] = "true"
        objs.append(item)
    arrow = dict(Caption="▲▼", **font(14, MUTED, CENTER))
    for i, (x, width) in enumerate([(lx, lcw), (rx, chart_w), (m, w - 2 * m), (m, full_chart_w)]):
        item = obj("ArrawButton%d" % i, "button", x, 0, width, arrow_h, Color=argb(RAISED), Flat="true",
                   BevelStyle="BEVEL_NONE", Selectable="true", **arrow)
        objs.append(hidden(item) if i >= 2 else item)
    objs += [
        button("FullRealButton0", w - m - 260, m + 2, 124, head_h - 4, "走勢放大", size=17, color=RAISED),
        button("FullKButton0", w - m - 130, m + 2, 124, head_h - 4, "K線放大", size=17, color=RAISED),
        hidden(bigk_toggle("FullRealButton1", w - m - 390, m + 2, 124, head_h - 4, "走勢", 17)),
        hidden(bigk_toggle("FullKButton1", w - m - 260, m + 2, 124, head_h - 4, "K線", 17)),
        button("NormalButton", w - m - 130, m + 2, 124, head_h - 4, "還原", size=17, color=RAISED),
        button("LockButton", rx, chart_top - 28, 96, 28, "解除鎖定", size=15, color=RAISED),
        obj("ScrollBar", "scrollbar", rx, h - m - bar_h, rw, bar_h, Orientation="HORIZONTAL",
            **scroll_bar_colors("")),
        label("EmptyLabel", lx, real_top + real_h // 2 - 20, real_w, 40, "尚無今日走勢", 20, MUTED),
        label("EmptyMinuteLabel", rx, chart_top + 100, chart_w, 40, "尚無分線資料", 20, MUTED),
        tech_picture("TrianglePanel", 10, 8, "tech_marker.png"),
        tech_picture("DotPanel", 6, 6, "tech_dot.png"),
        label("NumLabel", 0, 0, num_w - 4, 20, "", 14, MUTED, LEFT_MIDDLE),
        label("DateLabel", 0, 0, 100, x_h, "", 14, MUTED),
        label("MarkLabel", 0, 0, 90, 22, "", 14, ACCENT),
        panel("XPanel", rx, chart_top + 300, 150, x_h, RAISED),
        label("XLabel", rx, chart_top + 300, 150, x_h, "", 15, TEXT),
        panel("YPanel", rx + chart_w, chart_top, num_w, x_h, RAISED),
        label("YLabel", rx + chart_w, chart_top, num_w, x_h, "", 15, TEXT),
    ]
    return objs


def chart_cell(w, h):
    """The grid's intraday chart cell, drawn at its design size: the code
    scales it to the cell. BgPanel's Hint is the design width; NameViewer's
    Hint the name line's template (font size, name, colour, price, colour,
    change): the change goes before the price, so the price is the item
    before the volume that closes the line, where LimitPanel lies."""
    m, name_h, date_h = 24, 84, 54
    chart_top = name_h + 12
    return [
        panel("BgPanel", 0, 0, w, h, WINDOW, Hint="%d" % w),
        panel("ChartPanel", m, chart_top, w - 2 * m, h - chart_top - date_h, WINDOW),
        hidden(label("DateLabel", 0, h - date_h, 150, date_h, "", 13, MUTED)),
        hidden(panel("LimitPanel", 0, 0, 120, name_h // 2, RISE)),
        html("NameViewer", m - 8, 4, w - 2 * m + 8, name_h, [], size=34, bar=False, ScrollType="SCROLL_NONE",
             ClientMargin="4",
             Hint="<font size=%d>%s</font> <font color=%4:s>%5:s</font> <font color=%2:s>%3:s</font>"),
    ]


register(__name__, {
    # The K-line tab's chart alone over the analysis area, and over the
    # whole page; each goes back to the tab's five prices and trades.
    "analysekui.xml": lambda: kline_chart(KLINE_AREA_W, KLINE_AREA_H,
                                          views=(("SideButton", "五檔明細"), ("FullPageButton", "全頁K線"))),
    "analysefullKui.xml": lambda: kline_chart(1920, PAGE_H, views=(("SideButton", "五檔明細"),), title=True),
    "viewunitui.xml": lambda: stock_tile(480, 400),
    "marketbigkui.xml": lambda: market_bigk(1920, PAGE_H - 54),
    "viewchartui.xml": lambda: chart_cell(1024, 600),
    "analyseklineui.xml": kline_with_trades,
    "analyseklinenarrowui.xml": kline_narrow,
    "analyseunlistedklineui.xml": kline_unlisted,
    "analyseunlistedchartui.xml": unlisted_chart,
})
