"""Layout of the market overview."""

from palette import (
    ACCENT, BOARD, BOLD, CENTER, FALL, LEFT_MIDDLE, LINE, MUTED, RAISED, RISE, TEXT, WINDOW, argb, button,
    font, html, label, obj, panel, scroll_bar_colors,
)
from shared import hidden, register
from topics.pageframe import PAGE_H


# The market overview: the index column (three quote lines over intraday
# charts, stacked again by the screen over the page's height), the sector and
# weight-stock rankings, the up/down breadth with money flow and the
# institutional figures, and the contributions over the stock-futures list.
# Labels hidden here are templates the painters move to each place.
MARKET_UD_CAPTIONS = ["-8", "-6", "-4", "-2", "-1", "-0", "+0", "+1", "+2", "+4", "+6", "+8"]
MARKET_INFO_TEXTS = ("3190", "3191")


def market_text_width(text, size):
    wide = sum(1 for ch in text if ord(ch) > 0x7F)
    return int(size * 1.25 * wide + size * 0.6 * (len(text) - wide))


def market_header(objs, name, left, top, width, caption, real_index):
    title_w = market_text_width(caption, 19) + 8
    objs.append(label(name, left + 8, top + 6, title_w, 32, caption, 19, TEXT, LEFT_MIDDLE | BOLD))
    objs.append(label("RealLabel%d" % real_index, left + 16 + title_w, top + 12, 40, 22, "", 14, RISE, LEFT_MIDDLE,
                      Hint="即時"))


def market_toggle(name, left, top, width, caption, down=False):
    props = font(16, TEXT, CENTER)
    props.update({"UseDownFont": "true", "DownFont": font(16, ACCENT, CENTER | BOLD)["Font"]})
    return obj(name, "button", left, top, width, 30, Caption=caption, Color=argb(RAISED), BevelStyle="BEVEL_NONE",
               Flat="true", Selectable="true", Down="true" if down else "false", **props)


def market_index_column(col_a, wa, h):
    """The TSE, OTC and TXF sections of the overview's index column (also Zorva's)."""
    section = h // 3
    viewer_h, time_h = 44, 22
    chart_l, chart_w = 84, wa - 92
    g = section - viewer_h - time_h
    objs = [panel("BgBasePanel", col_a, 0, wa, h, WINDOW)]
    formats = ("加權 <font color=\"%s\">%s</font> <font color=\"%s\">%s</font>　",
               "櫃買 <font color=\"%s\">%s</font> <font color=\"%s\">%s</font>　",
               "台指期 <font color=\"%s\">%s</font> <font color=\"%s\">%s</font>　")
    sections = []
    for i, (viewer, chart) in enumerate((("TSEViewer", "TSEChartPanel"), ("TWOViewer", "TWOChartPanel"),
                                         ("TXFViewer", "TXFChartPanel"))):
        y = i * section
        if i:
            sections.append(panel("SeperatePanel%d" % (i - 1), col_a, y, wa, 2, LINE))
        sections.append(html(viewer, 8, y, wa - 16, viewer_h, [], size=18, bar=False, ScrollType="SCROLL_NONE",
                             ClientMargin="4", Hint=formats[i]))
        sections.append(panel(chart, chart_l, y + viewer_h, chart_w, g, WINDOW))
    templates = [
        hidden(label("TwseLabel", 2, 0, chart_l - 8, 20, "", 13, TEXT, 0x310)),
        hidden(label("TimeLabel", 0, 0, 40, time_h, "", 14, MUTED)),
        hidden(label("EmptyLabel", chart_l, viewer_h + g // 2 - 16, chart_w, 32, "尚無走勢資料", 18, MUTED)),
    ]
    return objs, sections, templates


def market_overview(w, h):
    col_a, col_b, col_c, col_d = 0, 668, 1136, 1528
    wa, wb, wc, wd = 660, 460, 380, w - col_d
    base, sections, templates = market_index_column(col_a, wa, h)
    objs = [panel("BgPanel", 0, 0, w, h, WINDOW)] + base + [
        hidden(panel("StdPanel", 0, h - 8, 8, 8, WINDOW)),
    ]
    objs += sections
    objs += templates + [
        hidden(label("TXFUpdateLabel", 0, 0, 120, 22, "", 14, MUTED)),
        panel("VLinePanel0", col_b - 5, 0, 2, h, LINE),
        panel("VLinePanel1", col_c - 5, 0, 2, h, LINE),
        panel("VLinePanel3", col_d - 5, 0, 2, h, LINE),
    ]

    # Sector ranking.
    sector_h = 330
    objs.append(panel("GroupPanel0", col_b, 0, wb, sector_h, BOARD))
    market_header(objs, "SectorTitleLabel", col_b, 0, wb, "類股資金", 0)
    bx = col_b + 200
    for name, caption, bw in (("NetFlowButton", "金額", 52), ("NetRatioButton", "比重", 52), ("SpreadButton", "漲跌", 52)):
        objs.append(market_toggle(name, bx, 7, bw, caption))
        bx += bw + 4
    objs += [
        button("TrackButton", col_b + wb - 100, 7, 50, 30, "法人", size=15, color=RAISED),
        button("FullButton", col_b + wb - 48, 7, 44, 30, "全部", size=15, color=RAISED),
        panel("IndustryInfoPanel", col_b + 8, 46, wb - 16, sector_h - 52, BOARD),
        # Full sector names ("電腦及週邊設備業") shrink to the room left of
        # the bars rather than run under them, and past the least readable
        # size end in "…".
        hidden(label("IndustryNameLabel", col_b + 8, 46, 106, 23, "", 15, TEXT, LEFT_MIDDLE,
                     CaptionAutoScale="true", TruncateType="TRUNCATE_ELLIPSIS")),
        hidden(label("IndustryNumLabel", col_b + 116, 46, 102, 23, "", 14, TEXT, LEFT_MIDDLE)),
    ]
    # Weight stocks.
    wt = sector_h + 6
    objs += [
        panel("GroupPanel1", col_b, wt, wb, 44, BOARD),
        panel("GroupPanel2", col_b, wt + 44, wb, h - wt - 44, BOARD),
    ]
    market_header(objs, "WeightTitleLabel", col_b, wt, wb, "權值股", 1)
    objs += [
        button("Top50Button", col_b + wb - 110, wt + 7, 104, 30, "權值股報價", size=15, color=RAISED),
        panel("WeightStockPanel", col_b + 8, wt + 48, wb - 16, h - wt - 56, BOARD),
        panel("VLinePanel2", col_b + wb // 2, wt + 48, 1, h - wt - 56, LINE),
        # Room for a four-character name ("台灣高鐵") before its bar; a longer
        # one shrinks rather than run into the bar (and is shortened past
        # the least readable size).
        hidden(label("StockNameLabel", col_b + 8, wt + 48, 82, 26, "", 15, TEXT, LEFT_MIDDLE,
                     CaptionAutoScale="true", TruncateType="TRUNCATE_ELLIPSIS")),
        hidden(label("WeightScoreLabel", col_b + 94, wt + 48, 76, 26, "", 14, TEXT, LEFT_MIDDLE)),
        hidden(label("MarkLabel", 0, 0, 60, 20, "", 12, MUTED)),
    ]
    for i in range(3):
        objs.append(hidden(label("WeightRangeLabel%d" % i, 0, 0, 60, 20, "", 12, MUTED)))

    # Up/down breadth.
    ud_h = 444
    ud_top, ud_w, ud_ph = 86, wc - 16, 220
    objs.append(panel("GroupPanel3", col_c, 0, wc, ud_h, BOARD))
    market_header(objs, "UDTitleLabel", col_c, 0, wc, "漲跌分布", 2)
    objs += [
        market_toggle("TypeButton0", col_c + 8, 46, 64, "分布", True),
        market_toggle("TypeButton1", col_c + 76, 46, 64, "趨勢"),
        button("ViewButton", col_c + wc - 104, 7, 60, 30, "更多", size=15, color=RAISED),
        button("InfoButton", col_c + wc - 40, 7, 32, 30, "?", size=15, color=RAISED, Hint=MARKET_INFO_TEXTS[0]),
        panel("UDPanel", col_c + 8, ud_top, ud_w, ud_ph, BOARD),
        hidden(panel("UDTrendPanel", col_c + 48, ud_top, ud_w - 48, ud_ph, BOARD)),
        hidden(label("TrendLabel", col_c + 4, 0, 40, 18, "", 13, MUTED, 0x310)),
        hidden(label("TrendDateLabel", 0, ud_top + ud_ph + 2, 30, 18, "", 13, MUTED)),
        hidden(panel("XPanel", 0, 0, 56, 22, RAISED)),
        hidden(label("XLabel", 0, 0, 56, 22, "", 13, ACCENT)),
        hidden(panel("YPanel", 0, 0, 56, 22, RAISED)),
        hidden(label("YLabel", 0, 0, 56, 22, "", 13, ACCENT)),
        hidden(label("UDNumLabel", 0, 0, 36, 18, "", 13, TEXT)),
        hidden(panel("RatePanel", col_c + 8, ud_top + ud_ph + 34, ud_w, 14, LINE)),
        hidden(label("BearLabel", col_c + 8, ud_top + ud_ph + 52, ud_w // 2, 26, "", 16, FALL, LEFT_MIDDLE,
                     Hint="下跌 ")),
        hidden(label("BullLabel", col_c + 8 + ud_w // 2, ud_top + ud_ph + 52, ud_w // 2, 26, "", 16, RISE, 0x310,
                     Hint="上漲 ")),
        hidden(html("InfoViewer", col_c + 8, ud_top + ud_ph + 84, ud_w, 60, ["雙擊走勢圖顯示各時點家數"], size=15,
                    bar=False, ScrollType="SCROLL_NONE", ClientMargin="2", Hint="雙擊走勢圖顯示各時點家數")),
    ]
    # The axis captions alternate between two lines 16 apart: at 13,
    # neighbours on one line would run together. Each caption's label is
    # twice its bar's slot, centred on it (the breadth chart draws the bar in
    # the label's middle half), so a caption wider than the slot still fits.
    step = ud_w / 12.0
    slot = int(step)
    for i, caption in enumerate(MARKET_UD_CAPTIONS):
        colour = FALL if i < 6 else RISE
        objs.append(label("UDLabel%d" % i, col_c + 8 + int(i * step) - slot // 2,
                          ud_top + ud_ph + (16 if i % 2 else 0), 2 * slot, 18, caption + "%", 13, colour))

    # Money flow and institutional figures.
    mt = ud_h + 6
    objs.append(panel("GroupPanel4", col_c, mt, wc, h - mt, BOARD))
    market_header(objs, "FlowTitleLabel", col_c, mt, wc, "資金流向 (億)", 3)
    y = mt + 44
    for i, (name, caption) in enumerate((("NetFlow1Label", "1日"), ("NetFlow3Label", "3日"),
                                         ("NetFlow10Label", "10日"))):
        x = col_c + 8 + i * (wc - 16) // 3
        objs.append(label("FlowCaption%d" % i, x, y, 42, 28, caption, 14, MUTED, LEFT_MIDDLE))
        objs.append(label(name, x + 42, y, (wc - 16) // 3 - 52, 28, "-", 16, TEXT, 0x310))
    y += 40
    objs += [
        label("CorporateTitleLabel", col_c + 8, y, 150, 30, "三大法人 (億)", 17, TEXT, LEFT_MIDDLE | BOLD),
        label("UpdateLabel", col_c + 160, y, wc - 210, 30, "", 13, MUTED, 0x310, Hint=" 更新"),
        button("InfoButton2", col_c + wc - 40, y, 32, 30, "?", size=15, color=RAISED, Hint=MARKET_INFO_TEXTS[1]),
    ]
    y += 36
    rows = (("外資", "ForeignLabel"), ("投信", "TrustLabel"), ("自營商", "SelfLabel"), ("合計", "SumLabel"),
            ("融資 (億)", "FinancingLabel"), ("融券 (張)", "MarginLabel"), ("主力 (張)", "CorporateLabel"))
    # A figure as wide as "9999.99億" fits whole beside the widest caption
    # ("融資 (億)"); a wider one shrinks rather than lose its first digit.
    half, caption_w = (wc - 16) // 2, 74
    for i, (caption, name) in enumerate(rows):
        x = col_c + 8 + (i % 2) * half
        yy = y + (i // 2) * 32
        objs.append(label("CorpCaption%d" % i, x, yy, caption_w, 28, caption, 14, MUTED, LEFT_MIDDLE))
        objs.append(label(name, x + caption_w, yy, half - caption_w - 4, 28, "-", 16, TEXT, 0x310,
                          CaptionAutoScale="true"))

    # Contributions, then the stock-futures list down to the bottom.
    objs.append(panel("GroupPanel5", col_d, 0, wd, h, BOARD))
    market_header(objs, "ContribTitleLabel", col_d, 0, wd, "指數貢獻", 4)
    objs += [
        market_toggle("ContribButton0", col_d + wd - 176, 7, 56, "上市", True),
        market_toggle("ContribButton1", col_d + wd - 116, 7, 56, "上櫃"),
        button("ViewContribButton", col_d + wd - 56, 7, 50, 30, "更多", size=15, color=RAISED),
    ]
    pitch = 40
    it = 46
    objs += [
        panel("ItemListPanel", col_d + 8, it, wd - 16, pitch * 5, BOARD),
        hidden(panel("LinePanel", col_d + 8, it + pitch, (wd - 16) // 2 - 4, 1, LINE)),
        hidden(label("RankLabel", col_d + 8, it, 22, pitch, "", 14, MUTED)),
        # A long fund name with its code shrinks rather than cover the
        # points, and past the least readable size ends in "…".
        hidden(label("NameLabel", col_d + 30, it, 104, pitch, "", 14, TEXT, LEFT_MIDDLE, CaptionAutoScale="true",
                     TruncateType="TRUNCATE_ELLIPSIS")),
        hidden(label("PointLabel", col_d + 134, it, (wd - 16) // 2 - 130, pitch, "", 14, TEXT, 0x310)),
    ]
    ft = it + pitch * 5 + 10
    objs.append(panel("FutureHeadPanel", col_d, ft, wd, 2, LINE))
    market_header(objs, "FutureTitleLabel", col_d, ft + 2, wd, "個股期成交量", 5)
    objs.append(button("ViewFutureButton", col_d + wd - 56, ft + 9, 50, 30, "更多", size=15, color=RAISED))
    box = dict(ItemHeight="32", AutoItemHeight="false", Color=argb(BOARD), BevelStyle="BEVEL_NONE",
               HighlightColor=argb(ACCENT, 0x30), GridColor=argb(LINE), Selectable="false",
               ScrollType="1", Headers="\n\n\n", Hint="0 0.25 0.4 0.6", **font(15, TEXT, LEFT_MIDDLE))
    box.update(scroll_bar_colors("VScrollBar."))
    objs.append(obj("FutureListBox", "listbox", col_d + 8, ft + 48, wd - 16, h - ft - 56, **box))
    return objs


register(__name__, {
    "marketui.xml": lambda: market_overview(1920, PAGE_H),
})
