"""Layouts of the market pages: the overview's top-stock and contribution lists, Zorva and Quom
pages, the market page frame, the index header, rise-fall, volume and calendar pages.
"""

from palette import (
    ACCENT, BOARD, BOLD, CENTER, FALL, LEFT_MIDDLE, LINE, MUTED, RAISED, RISE, TEXT, WINDOW, argb, button,
    font, html, label, obj, panel, scroll_bar_colors,
)
from shared import dim, hidden, register
from topics.frame import COMING_SOON
from topics.market import market_index_column, market_text_width, market_toggle
from topics.pageframe import (
    PAGE_H, PAGE_HEADER_H, PAGE_LEFT_W, PAGE_TABS, PLEN_PAGE_TABS, TAB_W, page_frame, page_header, tab_button,
)


# The overview's modal lists: a dimmed window, a board with its title, the
# two list panels side by side with their scroll bars, and the row
# templates on the first row of "LongPanel" (the painters move them). They
# open at the top of the market page, under the index header, so the board
# leaves that header's height at the bottom: a board of a whole page ran
# past the window.
INDEX_HEADER_H = 56
LIST_L, LIST_T, LIST_W, LIST_H = 330, 24, 1260, PAGE_H - INDEX_HEADER_H - 48


def list_board(title):
    return [
        dim(),
        panel("BgPanel", LIST_L, LIST_T, LIST_W, LIST_H, BOARD),
        panel("BoardEdge", LIST_L, LIST_T, LIST_W, 4, ACCENT),
        label("TitleLabel", LIST_L + 40, LIST_T + 14, LIST_W - 80, 48, title, 24, TEXT, CENTER | BOLD),
        button("CancelButton", LIST_L + LIST_W - 56, LIST_T + 16, 40, 40, "✕", size=20, color=RAISED),
    ]


def list_scroll(name, left, top, height):
    return obj(name, "scrollbar", left, top, 8, height, Orientation="VERTICAL", **scroll_bar_colors(""))


def top_stock_list():
    pw, gap, row_h = 596, 28, 40
    lx = LIST_L + 20
    sx = lx + pw + gap
    head_t = LIST_T + 76
    pt = head_t + 44
    ph = LIST_T + LIST_H - 20 - pt
    objs = list_board("權值股報價")
    for x, caption, colour in ((lx, "漲幅排行", RISE), (sx, "跌幅排行", FALL)):
        objs += [
            panel("Head%d" % (x == sx), x, head_t, pw, 38, RAISED),
            label("HeadName%d" % (x == sx), x + 8, head_t, 160, 38, caption, 17, colour, LEFT_MIDDLE | BOLD),
            label("HeadRate%d" % (x == sx), x + 176, head_t, 190, 38, "漲跌(幅)", 15, MUTED, 0x310),
            label("HeadBar%d" % (x == sx), x + 380, head_t, 200, 38, "幅度", 15, MUTED, 0x310),
        ]
    objs += [
        panel("LongPanel", lx, pt, pw, ph, BOARD),
        panel("ShortPanel", sx, pt, pw, ph, BOARD),
        list_scroll("ScrollBar0", lx + pw + 2, pt, ph),
        list_scroll("ScrollBar1", sx + pw + 2, pt, ph),
        hidden(label("NameLabel", lx, pt, 170, row_h, "", 17, TEXT, LEFT_MIDDLE)),
        hidden(label("RateLabel", lx + 176, pt, 190, row_h, "", 15, TEXT, 0x310)),
        hidden(label("NumLabel", lx + 380, pt, 200, row_h, "", 15, TEXT, 0x310)),
        hidden(panel("LinePanel", lx, pt + row_h - 1, pw, 1, LINE)),
    ]
    return objs


def contribution_sort(objs, k, x, top, width, caption):
    """Column k's sort button (it toggles) with its up and down indicators."""
    props = font(15, MUTED, 0x310)
    props.update({"UseDownFont": "true", "DownFont": font(15, ACCENT, 0x310 | BOLD)["Font"]})
    objs.append(obj("SortButton%d" % k, "button", x, top, width - 18, 38, Caption=caption, Color=argb(RAISED),
                    BevelStyle="BEVEL_NONE", Flat="true", Selectable="true", **props))
    for name, glyph, dy in (("UpButton%d", "▲", 2), ("DnButton%d", "▼", 19)):
        arrow = font(13, LINE, CENTER)
        arrow.update({"UseDownFont": "true", "DownFont": font(13, ACCENT, CENTER)["Font"]})
        objs.append(obj(name % k, "button", x + width - 18, top + dy, 16, 17, Caption=glyph, Color=argb(RAISED),
                        BevelStyle="BEVEL_NONE", Flat="true", Pickable="false", **arrow))


def contribution_list():
    pw, gap, row_h = 596, 28, 40
    lx = LIST_L + 20
    sx = lx + pw + gap
    head_t = LIST_T + 124
    pt = head_t + 44
    ph = LIST_T + LIST_H - 20 - pt
    objs = list_board("指數貢獻排行")
    objs += [
        market_toggle("FuncButton0", lx, LIST_T + 76, 80, "上市", True),
        market_toggle("FuncButton1", lx + 86, LIST_T + 76, 80, "上櫃"),
    ]
    # Columns: name 0-190, price 190-300, change 300-460, points 460-596.
    for side, x in enumerate((lx, sx)):
        objs += [
            panel("Head%d" % side, x, head_t, pw, 38, RAISED),
            label("HeadName%d" % side, x + 8, head_t, 170, 38, "正貢獻" if side == 0 else "負貢獻", 17,
                  RISE if side == 0 else FALL, LEFT_MIDDLE | BOLD),
            label("HeadClose%d" % side, x + 190, head_t, 104, 38, "成交", 15, MUTED, 0x310),
        ]
        contribution_sort(objs, side * 2, x + 300, head_t, 160, "漲跌(幅)")
        contribution_sort(objs, side * 2 + 1, x + 460, head_t, 136, "點數")
    objs += [
        panel("LongPanel", lx, pt, pw, ph, BOARD),
        panel("ShortPanel", sx, pt, pw, ph, BOARD),
        list_scroll("ScrollBar0", lx + pw + 2, pt, ph),
        list_scroll("ScrollBar1", sx + pw + 2, pt, ph),
        hidden(label("NameLabel", lx + 8, pt, 182, row_h, "", 16, TEXT, LEFT_MIDDLE)),
        hidden(label("CloseLabel", lx + 190, pt, 104, row_h, "", 15, TEXT, 0x310)),
        hidden(label("SpreadLabel", lx + 300, pt, 150, row_h, "", 15, TEXT, 0x310)),
        hidden(label("PointLabel", lx + 460, pt, 128, row_h, "", 15, TEXT, 0x310)),
        hidden(panel("LinePanel", lx, pt + row_h - 1, pw, 1, LINE)),
    ]
    return objs


# Zorva: the overview's index column as three selectable rows (the accent
# frame in three pieces: top bar, left stripe, bottom bar) beside the area
# where the selected index's induction summary is placed.
def market_zorva(w, h):
    wa = 660
    base, sections, templates = market_index_column(0, wa, h)
    # A press anywhere on a row selects it: the row's own pieces let it
    # through to the column's base, which takes it.
    for item in sections:
        item[2]["Pickable"] = "false"
    return [panel("BgPanel", 0, 0, w, h, WINDOW)] + base + sections + templates + [
        panel("VLinePanel0", wa + 3, 0, 2, h, LINE),
        hidden(label("MarkLabel", 0, 0, 60, 20, "", 12, MUTED)),
        hidden(panel("StockBasePanel", wa + 8, 0, w - wa - 8, h, BOARD)),
        hidden(panel("GridPanel0", 0, 0, wa, 6, ACCENT)),
        hidden(panel("GridPanel1", 0, 0, 5, 100, ACCENT)),
        hidden(panel("GridPanel2", 0, 0, wa, 6, ACCENT)),
    ]


# The area of a Zorva row's induction summary until the summary screens
# come: a quiet line on the board colour (no base panel: it covers only its
# area).
def zorva_summary_placeholder(w, h):
    return [
        panel("BgPanel", 0, 0, w, h, BOARD),
        label("NameLabel", 0, h // 2 - 30, w, 60, COMING_SOON, 28, MUTED),
    ]


# The stock-selection market chart: the switch buttons and the day summary
# on top, the index candles with the switched series, the turnover line,
# the turnover bars with the year labels under them, and the scroll bar.
QUOM_SWITCHES = ("多方驚奇指數", "獲利比", "年線乖離率")


def market_quom(w, h):
    scale_w, sep, date_h, desc_h, filter_h = 84, 4, 24, 36, 44
    chart_l, chart_t = scale_w, 96
    chart_w = w - 2 * scale_w
    free = h - filter_h - (chart_t + 4 * sep + date_h + desc_h)
    chart_h, volume_h = 2 * free // 3, free // 3
    sep_t = chart_t + chart_h + sep
    desc_t = sep_t + 2 * sep
    volume_t = desc_t + desc_h
    objs = [panel("BgPanel", 0, 0, w, h, WINDOW)]
    x = chart_l
    for i, caption in enumerate(QUOM_SWITCHES):
        bw = market_text_width(caption, 16) + 28
        objs.append(market_toggle("SwitchButton%d" % i, x, 10, bw, caption, i == 0))
        x += bw + 6
    objs += [
        html("SubDescriptionViewer0", chart_l - 4, 46, chart_w + 8, 44, [], size=17, bar=False,
             ScrollType="SCROLL_NONE", ClientMargin="4"),
        panel("ChartPanel", chart_l, chart_t, chart_w, chart_h, WINDOW),
        panel("SeperatePanel", 0, sep_t, w, sep, LINE),
        html("SubDescriptionViewer1", chart_l - 4, desc_t, chart_w + 8, desc_h, [], size=16, bar=False,
             ScrollType="SCROLL_NONE", ClientMargin="4"),
        panel("VolumePanel", chart_l, volume_t, chart_w, volume_h, WINDOW),
        panel("FilterPanel", 0, h - filter_h, w, filter_h, BOARD),
        obj("ScrollBar", "scrollbar", chart_l, h - filter_h + 12, chart_w, 20, Orientation="HORIZONTAL",
            **scroll_bar_colors("")),
        hidden(label("PriceLabel", 2, 0, scale_w - 8, 20, "", 13, ACCENT, 0x310)),
        hidden(label("TseLabel", chart_l + chart_w + 6, 0, scale_w - 8, 20, "", 13, TEXT, LEFT_MIDDLE)),
        hidden(label("MarkLabel", 0, 0, 84, 22, "", 13, TEXT)),
        hidden(label("DateLabel", 0, 0, 60, date_h, "", 13, MUTED)),
        hidden(panel("XPanel", 0, 0, 104, 24, RAISED)),
        hidden(label("XLabel", 0, 0, 104, 24, "", 13, ACCENT)),
        hidden(panel("YPanel", 0, 0, 80, 22, RAISED)),
        hidden(label("YLabel", 0, 0, 80, 22, "", 13, ACCENT)),
    ]
    return objs


MARKET_PAGES = [("大盤總覽", "3"), ("加權K線", "4"), ("櫃買K線", "5"), ("台指期K線", "6"),
                ("夜盤K線", "7"), ("盤勢雷達", "8"), ("選股大盤", "")]
MARKET_FRAME_TOP = 52


def market_page_frame():
    # Page buttons along the top; a button with a Hint offers a detached
    # window ("ViewButton"), the stock-selection chart has none.
    h, top = PAGE_H, MARKET_FRAME_TOP
    objs = [
        panel("BgPanel", 0, 0, 1920, h, WINDOW),
        panel("TopPanel", 0, 0, 1920, top, BOARD),
        panel("ExpPanel", 0, top - 2, 1920, 2, LINE),
        panel("BgBasePanel", 0, top, 1920, h - top, WINDOW),
    ]
    for i, (caption, hint) in enumerate(MARKET_PAGES):
        props = font(20, TEXT, CENTER)
        props.update({"UseDownFont": "true", "DownFont": font(20, ACCENT, CENTER | BOLD)["Font"]})
        objs.append(obj("PageButton%d" % i, "button", 8 + i * 164, 6, 156, top - 12, Caption=caption, Hint=hint,
                        Color=argb(RAISED), BevelStyle="BEVEL_NONE", Flat="true", Selectable="true", **props))
    objs.append(button("ViewButton", 1920 - 152, 6, 144, top - 12, "獨立視窗", size=20, color=RAISED))
    return objs



def index_header():
    # The strip under the title bar: TSE with the turnover estimate, OTC and
    # TXF (regular or after hours by the title toggle).
    h = INDEX_HEADER_H
    objs = [
        panel("BgPanel", 0, 0, 1920, h, RAISED),
        panel("HeaderLine", 0, h - 1, 1920, 1, LINE),
        obj("LogoPanel", "panel", 8, 8, 64, h - 16, Caption="", Color=argb(BOARD), BevelStyle="BEVEL_NONE",
            **font(18, MUTED, CENTER)),
    ]

    def quote(prefix, title, left, title_w):
        return [
            button(prefix + "Button", left, 4, 520, h - 8, "", size=18, color=RAISED),
            label(prefix + "TitleText", left + 8, 0, title_w, h, title, 20, MUTED, LEFT_MIDDLE | BOLD,
                  Pickable="false"),
            label(prefix + "Label", left + 8 + title_w, 0, 130, h, "- -", 24, TEXT, LEFT_MIDDLE | BOLD,
                  Pickable="false"),
            label(prefix + "DecLabel", left + 140 + title_w, 0, 220, h, "- -", 18, TEXT, LEFT_MIDDLE,
                  Pickable="false"),
        ]
    objs += quote("TSE", "加權", 88, 56)
    objs.append(label("TSEstimateLabel", 88 + 420, 2, 112, h - 4, "", 14, MUTED, CENTER, Hint="預估量",
                      Pickable="false", WordWrap="true"))
    objs += quote("TWO", "櫃買", 648, 56)
    props = font(18, TEXT, CENTER)
    props.update({"UseDownFont": "true", "DownFont": font(18, ACCENT, CENTER | BOLD)["Font"]})
    objs.append(obj("TXFTitleButton", "button", 1188, 8, 128, h - 16, Caption="", Color=argb(BOARD),
                    BevelStyle="BEVEL_NONE", Flat="true", Selectable="true", **props))
    objs.append(label("TXFTitleLabel", 1188, 8, 128, h - 16, "台指期", 18, TEXT, CENTER, Pickable="false"))
    objs += [
        button("TXFButton", 1324, 4, 460, h - 8, "", size=18, color=RAISED),
        label("TXFLabel", 1332, 0, 130, h, "- -", 24, TEXT, LEFT_MIDDLE | BOLD, Pickable="false"),
        label("TXFDecLabel", 1464, 0, 220, h, "- -", 18, TEXT, LEFT_MIDDLE, Pickable="false"),
        obj("ClockButton", "button", 1920 - 56, 12, 40, h - 24, Caption="◐", Color=argb(RAISED, 0),
            BevelStyle="BEVEL_NONE", Flat="true", Selectable="true", Pickable="false", **font(18, MUTED, CENTER)),
    ]
    return objs


def list_page_left(title):
    # The left column of a market list page: its title over the stock list,
    # the search strip and the back button (no watch-list groups).
    drop = {"GroupButton", "GroupOpenButton", "EditButton", "GroupListBox", "BgBasePanel", "ExpPanel"}
    drop |= {o[0] for o in page_header(PAGE_LEFT_W, 1920 - PAGE_LEFT_W, False)}
    objs = [o for o in page_frame() if o[0] not in drop]
    objs.insert(2, label("PageTitleLabel", 16, 8, PAGE_LEFT_W - 32, 48, title, 24, TEXT, LEFT_MIDDLE | BOLD))
    return objs


def volume_page():
    # The stock-list page of the early volume-energy stream: the page frame's
    # layout with the stream's title in place of the group selector.
    left = list_page_left("量能爆發")
    names = {o[0] for o in left}
    objs = left + [o for o in page_frame() if o[0] not in names and o[0] not in (
        "GroupButton", "GroupOpenButton", "EditButton", "GroupListBox", "CbButton")
        and not o[0].startswith("PageButton")]
    # The page belongs to the Plen product: its fourteen tabs at the right
    # end (the page packs 0 to 12 against 12).
    right = 1920 - 8
    for i, (hint, caption) in enumerate(PLEN_PAGE_TABS):
        objs.append(tab_button("PageButton%d" % i, right - (len(PLEN_PAGE_TABS) - i) * TAB_W, caption, hint))
    return objs


def shifted(objs, dy):
    out = []
    for name, kind, props in objs:
        props = dict(props)
        props["Top"] = props["Top"] + dy
        out.append((name, kind, props))
    return out


CALENDAR_DATE_H, CALENDAR_TYPE_H = 64, 52


def market_calendar():
    # Date strip and type strip over the page's header and analysis area.
    lw, w = PAGE_LEFT_W, 1920 - PAGE_LEFT_W
    strips = CALENDAR_DATE_H + CALENDAR_TYPE_H
    objs = list_page_left("市場行事曆")
    objs += [
        panel("StripPanel", lw, 0, w, strips, BOARD),
        panel("GroupPanel", lw, 0, w, CALENDAR_DATE_H, BOARD),
        panel("TypePanel", lw, CALENDAR_DATE_H, w, CALENDAR_TYPE_H, RAISED),
        panel("StripLine", lw, strips - 2, w, 2, LINE),
    ]
    date = button("GroupButton", lw, 4, 168, CALENDAR_DATE_H - 8, "", size=20, color=BOARD, Selectable="true")
    date[2].update({"UseDownFont": "true", "DownFont": font(20, ACCENT, CENTER | BOLD)["Font"],
                    "DownColor": argb(RAISED)})
    kind = button("TitleButton", lw, CALENDAR_DATE_H + 6, 132, CALENDAR_TYPE_H - 12, "", size=19, color=RAISED,
                  Selectable="true")
    kind[2].update({"UseDownFont": "true", "DownFont": font(19, ACCENT, CENTER | BOLD)["Font"]})
    objs += [hidden(date), hidden(kind),
             hidden(label("EpsLabel", lw, 0, 120, 24, "", 16, MUTED)),
             hidden(obj("ScrollBar3", "scrollbar", lw, CALENDAR_DATE_H - 6, w, 6, Orientation="HORIZONTAL",
                        **scroll_bar_colors(""))),
             hidden(obj("ScrollBar4", "scrollbar", lw, strips - 6, w, 6, Orientation="HORIZONTAL",
                        **scroll_bar_colors("")))]
    objs.append(panel("BgBasePanel", lw, strips + PAGE_HEADER_H + 2, w, PAGE_H - strips - PAGE_HEADER_H - 2, WINDOW))
    # The page offers the first two analysis tabs only.
    header = [o for o in page_header(lw, w, False) if not (o[0].startswith("PageButton") or o[0] == "CbButton")]
    right = 1920 - 8
    for i, (hint, caption) in enumerate(PAGE_TABS[:2]):
        header.append(tab_button("PageButton%d" % i, right - (2 - i) * TAB_W, caption, hint))
    objs += shifted(header, strips)
    return objs


BAND_CAPTIONS = ["-8%", "-6%", "-4%", "-2%", "-1%", "-0%", "+0%", "+1%", "+2%", "+4%", "+6%", "+8%"]


def rise_fall_page():
    # Band buttons and bars over the falling/rising split, the trend chart
    # below, the chosen band's stocks at the left.
    lw, w, h = PAGE_LEFT_W, 1920 - PAGE_LEFT_W, PAGE_H
    m = 72
    objs = list_page_left("漲跌家數")
    objs += [
        panel("BgBasePanel", lw, 0, w, h, WINDOW),
        panel("GroupBasePanel", lw, 0, w, h, BOARD),
    ]
    slot = (w - 2 * m) // 12
    for i, caption in enumerate(BAND_CAPTIONS):
        b = button("GroupButton%d" % i, lw + m + i * slot + 4, 8, slot - 8, 40, caption, size=18, color=RAISED,
                   Selectable="true")
        b[2].update({"UseDownFont": "true", "DownFont": font(18, ACCENT, CENTER | BOLD)["Font"]})
        objs.append(b)
    objs += [
        panel("GroupPanel", lw + m, 96, slot * 12, 200, BOARD),
        hidden(label("UDLabel", lw + m, 0, slot, 24, "", 16, TEXT)),
        hidden(panel("RatePanel", lw + m + 160, 0, slot * 12 - 320, 16, RAISED)),
        hidden(label("RateBearLabel", lw + m, 0, 156, 16, "", 16, FALL, LEFT_MIDDLE, Hint="下跌 ")),
        hidden(label("RateBullLabel", lw + m + slot * 12 - 156, 0, 156, 16, "", 16, RISE, LEFT_MIDDLE,
                     Hint="上漲 ")),
        panel("SeperatePanel", lw, 0, w, 2, LINE),
        label("TitleLabel", lw + 16, 0, 400, 40, "漲跌家數走勢", 22, TEXT, LEFT_MIDDLE | BOLD),
        html("InfoViewer", lw + m, 0, w - 2 * m, 40, ["雙擊走勢圖顯示游標"], size=18, bar=False,
             ScrollType="SCROLL_NONE", Hint="雙擊走勢圖顯示游標"),
        panel("TrendPanel", lw + m, 0, w - 2 * m, 200, BOARD),
        hidden(label("TrendLabel", lw + 8, 0, m - 16, 20, "", 15, MUTED, CENTER)),
        hidden(label("TrendTimeLabel", 0, 0, 40, 22, "", 15, MUTED, CENTER)),
        hidden(panel("XPanel", 0, 0, 64, 24, ACCENT)),
        hidden(label("XLabel", 0, 0, 64, 24, "", 15, WINDOW, CENTER)),
    ]
    return objs


register(__name__, {
    "topstockui.xml": top_stock_list,
    "contributionui.xml": contribution_list,
    "marketzorvaui.xml": lambda: market_zorva(1920, PAGE_H),
    "zorvasummaryplaceholderui.xml": lambda: zorva_summary_placeholder(1920 - 668, PAGE_H),
    "marketquomui.xml": lambda: market_quom(1920, PAGE_H),
    "marketpageframeui.xml": market_page_frame,
    "viewexponentui.xml": index_header,
    "risefallpageframeui.xml": rise_fall_page,
    "volumepageframeui.xml": volume_page,
    "marketcalendarui.xml": market_calendar,
})
