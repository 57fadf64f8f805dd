"""Layouts: news and information."""

from palette import (
    ACCENT, LEFT_MIDDLE, LINE, MUTED, TEXT, WINDOW, argb, font, html, label, obj, panel, scroll_bar_colors,
)
from shared import hidden, register
from topics.kline import KLINE_AREA_H, KLINE_AREA_W
from topics.pageframe import PAGE_H


# A stock page's calendar: the next-event line and the event time line on the
# left (a dot and a connector per event, the date and the text beside it),
# the stock's news on the right. The templates are drawn by the screen.
CALENDAR_LEFT_W = 760
CALENDAR_ITEM_H = 56


def calendar_page():
    w, h = KLINE_AREA_W, KLINE_AREA_H
    lw, item_h, bar_w = CALENDAR_LEFT_W, CALENDAR_ITEM_H, 14
    latest_h = 64
    list_top = latest_h + 8
    il, iw = 16, lw - 32 - bar_w
    nl = lw + 2
    nw = w - nl
    dot = 14
    objs = [
        panel("BgPanel", 0, 0, w, h, WINDOW, Hint="%d %d" % (w, h)),
        panel("CalendarBasePanel", 0, 0, lw, h, WINDOW),
        panel("SeperatePanel", lw, 0, 2, h, LINE),
        panel("NewsBasePanel", nl, 0, nw, h, WINDOW),
        html("LatestLabel", 16, 8, lw - 32, latest_h - 8, [], size=20, bar=False, ScrollType="SCROLL_NONE",
             ClientMargin="6"),
        panel("ItemListPanel", il, list_top, iw, h - list_top, WINDOW),
        obj("ScrollBar", "scrollbar", il + iw + 4, list_top, bar_w - 4, h - list_top, Orientation="VERTICAL",
            **scroll_bar_colors("")),
        obj("NewsListBox", "listbox", nl + 12, 12, nw - 24 - bar_w, h - 12, Headers="日期\n標題", ShowHeader="false",
            HeaderHeight="0", ItemHeight="48", AutoItemHeight="false", GridColor=argb(LINE, 0), Color=argb(WINDOW),
            BevelStyle="BEVEL_NONE", ScrollType="SCROLL_VERTICAL", Hint="0.24 0.76",
            **font(18, TEXT, LEFT_MIDDLE), **scroll_bar_colors("VScrollBar.")),
    ]
    objs += [hidden(item) for item in [
        panel("DotPanel", il + 8, list_top + (item_h - dot) // 2, dot, dot, ACCENT),
        panel("LinePanel", il + 8 + dot // 2 - 1, list_top + item_h // 2, 2, item_h, ACCENT),
        label("TimeLabel", il + 36, list_top, 96, item_h, "", 18, TEXT, LEFT_MIDDLE),
        label("EventLabel", il + 140, list_top, iw - 148, item_h, "", 18, TEXT, LEFT_MIDDLE),
        label("NoneLabel", il, list_top + 40, iw, 60, "沒有行事曆資料", 20, MUTED),
        label("DownLabel0", 0, 0, 10, 10, "", 10, MUTED),
        label("DownLabel1", 0, 0, 10, 10, "", 10, TEXT),
        label("DownLabel2", 0, 0, 10, 10, "", 10, ACCENT),
    ]]
    return objs


# The news page: one list of date, title and source under a thin rule; the
# list's hint gives the column fractions.
def news_page():
    w, h = 1920, PAGE_H
    objs = [
        panel("BgPanel", 0, 0, w, h, WINDOW),
        panel("ExpPanel", 0, 0, w, 2, LINE),
        obj("NewsList", "listbox", 24, 12, w - 48 - 14, h - 12, Headers="日期\n標題\n來源", ShowHeader="false",
            HeaderHeight="0", ItemHeight="52", AutoItemHeight="false", GridColor=argb(LINE, 0), Color=argb(WINDOW),
            BevelStyle="BEVEL_NONE", ScrollType="SCROLL_VERTICAL", Hint="0.15 0.7 0.15",
            **font(20, TEXT, LEFT_MIDDLE), **scroll_bar_colors("VScrollBar.")),
    ]
    return objs


# The news screen made at sign-in: the same list over the whole screen; the
# hidden "StdLabel" gives the width of the date and source columns. The
# screen is made without being shown.
def global_news():
    w, h = 1920, 1024
    objs = [
        panel("BgPanel", 0, 0, w, h, WINDOW),
        panel("ExpPanel", 0, 0, w, 2, LINE),
        obj("NewsList", "listbox", 0, 0, w, h, Headers="日期\n標題\n來源", ShowHeader="false", HeaderHeight="0",
            ItemHeight="52", AutoItemHeight="false", GridColor=argb(LINE, 0), Color=argb(WINDOW),
            BevelStyle="BEVEL_NONE", ScrollType="SCROLL_VERTICAL", **font(20, TEXT, LEFT_MIDDLE),
            **scroll_bar_colors("VScrollBar.")),
        hidden(label("StdLabel", 0, 0, 240, 40, "", 18, MUTED)),
    ]
    return objs


register(__name__, {
    "analysecalendarui.xml": calendar_page,
    "newsui.xml": news_page,
    "globalnewsui.xml": global_news,
})
