"""Layouts: news lists and information pages."""

from palette import (
    ACCENT, BOARD, BOLD, CENTER, LEFT_MIDDLE, LINE, MUTED, RAISED, TEXT, WINDOW, argb, button, font, html,
    label, obj, panel, scroll_bar_colors,
)
from shared import edit, hidden, register
from topics.kline import KLINE_AREA_H, KLINE_AREA_W
from topics.pageframe import PAGE_H


# The information page: the category strip across the top, the search box,
# the article list (date and title, a "more" row while pages remain) on the
# left and the reader on the right: stock links, the video thumbnail, the
# text and the pictures, drawn from the hidden templates; the stock
# shortcut panel lies over the reader's foot.
INFO_LIST_W = 600
INFO_ROW_H = 52


def information_reader(left, top, width, height, title_top, with_open):
    stock_w, stock_h = 180, 40
    video_w, video_h = 640, 360
    objs = [
        label("TitleLabel", left, title_top, width - (160 if with_open else 0), 48, "", 24, TEXT, LEFT_MIDDLE | BOLD),
        panel("GridPanel", left, top, width - 18, height, WINDOW),
        obj("ScrollBar2", "scrollbar", left + width - 14, top, 12, height, Orientation="VERTICAL",
            **scroll_bar_colors("")),
    ]
    if with_open:
        objs.append(button("OpenButton", left + width - 144, title_top + 2, 144, 44, "獨立視窗", size=20))
    objs += [hidden(item) for item in [
        button("StockLinkButton", left + 8, top + 8, stock_w, stock_h, "", size=18, color=RAISED),
        obj("YoutubePanel", "bitpanel", left + (width - 18 - video_w) // 2, top, video_w, video_h,
            Color=argb(BOARD), BevelStyle="BEVEL_NONE"),
        label("YoutubePlayPanel", left + (width - 18 - 96) // 2, top + (video_h - 96) // 2, 96, 96, "▶", 64, ACCENT),
        html("ContentViewer", left, top, width - 18, 200, [], size=22, bar=False, ScrollType="SCROLL_NONE",
             ClientMargin="16"),
        button("ReopenButton", left + (width - 18 - 240) // 2, top + 120, 240, 48, "重新開啟", size=20, color=RAISED),
    ]]
    return objs


def information_list(left, top, width, height, header=True):
    """The article list: a header of date and title, the rows' templates."""
    bar_w = 14
    list_top = top + (40 if header else 0)
    lw = width - bar_w - 2
    objs = []
    if header:
        objs.append(obj("TitleListBox", "listbox", left, top, width, 40, Headers="日期\n標題", ShowHeader="true",
                        HeaderHeight="40", ItemHeight="40", AutoItemHeight="false", HeaderColor=argb(RAISED),
                        GridColor=argb(LINE, 0), Color=argb(RAISED), BevelStyle="BEVEL_NONE", Hint="0.26 0.74",
                        ScrollType="SCROLL_NONE", **font(18, MUTED, LEFT_MIDDLE)))
    objs += [
        panel("ItemListPanel", left, list_top, lw, height - (list_top - top), WINDOW),
        obj("ScrollBar", "scrollbar", left + lw + 2, list_top, bar_w - 2, height - (list_top - top),
            Orientation="VERTICAL", **scroll_bar_colors("")),
    ]
    objs += [hidden(item) for item in [
        panel("LinePanel", left, list_top + INFO_ROW_H, lw, 1, LINE),
        label("ContentLabel", left, list_top, lw, INFO_ROW_H, "", 20, TEXT, LEFT_MIDDLE, CaptionAutoScale="true"),
        button("UpdateButton", left, list_top, lw, INFO_ROW_H, "更多⋯", size=20, color=RAISED),
        label("NoneLabel", left, list_top + 40, lw, 60, "沒有文章", 20, MUTED),
    ]]
    return objs


def information_page():
    w, h = 1920, PAGE_H
    strip_h = 56
    lw = INFO_LIST_W
    rl = lw + 16
    rw = w - rl - 8
    flow_h, close_h = 64, 44
    objs = [
        panel("BgPanel", 0, 0, w, h, WINDOW),
        panel("GroupPanel", 0, 0, w, strip_h, BOARD),
        panel("SeperatePanel", lw, strip_h, 2, h - strip_h, LINE),
    ]
    objs += edit("SearchEdit", 16, strip_h + 12, lw - 160, 44, "搜尋標題", reserve=16)
    objs += [button("SearchButton", lw - 136, strip_h + 12, 120, 44, "搜尋", primary=True, size=20)]
    objs += information_list(16, strip_h + 68, lw - 32, h - strip_h - 68)
    objs += information_reader(rl, strip_h + 68, rw, h - strip_h - 68, strip_h + 12, True)
    objs += [hidden(item) for item in [
        button("GroupButton", 0, 0, 180, strip_h, "", size=22, color=BOARD, UseDownFont="true",
               DownFont=font(22, ACCENT, CENTER | BOLD)["Font"]),
        obj("ScrollBar3", "scrollbar", 0, strip_h - 4, w, 4, Orientation="HORIZONTAL", **scroll_bar_colors("", False)),
    ]]
    fy = h - close_h - flow_h
    flow = [panel("FlowPanel", rl, fy, rw - 18, flow_h, BOARD, 0xE6),
            button("FlowHomeButton", rl + 8, fy + 8, 120, 48, "最新", size=20, color=RAISED)]
    for i in range(6):
        flow.append(button("FlowButton%d" % i, rl + 140 + i * 176, fy + 8, 168, 48, "", size=18, color=RAISED))
    flow += [button("FlowCloseButton", rl, h - close_h, 120, close_h, "收起捷徑", size=18, color=BOARD),
             button("FlowOpenButton", rl + 128, h - close_h, 120, close_h, "個股捷徑", size=18, color=BOARD)]
    objs += [hidden(item) for item in flow]
    return objs


# The single-article window: the title and the reader only.
def information_focus():
    w, h = 1000, 800
    objs = [panel("BgPanel", 0, 0, w, h, WINDOW, Hint="%d %d" % (w, h))]
    objs += information_reader(16, 64, w - 24, h - 64, 8, False)
    return objs


# The daily information page: the notes' dates and titles on the left, the
# open note as a web page on the right ("GridPanel").
def information_daily():
    w, h = 1920, PAGE_H
    lw = INFO_LIST_W
    rl = lw + 16
    objs = [
        panel("BgPanel", 0, 0, w, h, WINDOW),
        panel("SeperatePanel", lw, 0, 2, h, LINE),
        label("TitleLabel", rl, 8, w - rl - 16, 48, "", 24, TEXT, LEFT_MIDDLE | BOLD),
        panel("GridPanel", rl, 64, w - rl - 8, h - 64, WINDOW),
        hidden(button("ReopenButton", rl + (w - rl - 240) // 2, 64 + 120, 240, 48, "重新開啟", size=20, color=RAISED)),
    ]
    objs += information_list(16, 16, lw - 32, h - 16)
    return objs


# A stock's daily commentaries: rows of picture and title (laid out as HTML)
# on the left, the open one framed by three pieces; the note as a web page
# on the right.
DAILY_ROW_H = 132


def analyse_daily():
    w, h = KLINE_AREA_W, KLINE_AREA_H
    lw = 560
    rl = lw + 12
    lr = lw - 16 - 14
    objs = [
        panel("BgPanel", 0, 0, w, h, WINDOW, Hint="%d %d" % (w, h)),
        panel("SeperatePanel", lw, 0, 2, h, LINE),
        label("TitleLabel", rl, 4, w - rl - 8, 44, "", 22, TEXT, LEFT_MIDDLE | BOLD),
        panel("GridPanel", rl, 52, w - rl - 4, h - 52, WINDOW),
        hidden(button("ReopenButton", rl + (w - rl - 240) // 2, 52 + 120, 240, 48, "重新開啟", size=20, color=RAISED)),
        panel("ItemListPanel", 8, 0, lr, h, WINDOW),
        obj("ScrollBar", "scrollbar", 8 + lr + 2, 0, 12, h, Orientation="VERTICAL", **scroll_bar_colors("")),
    ]
    objs += [hidden(item) for item in [
        panel("LinePanel", 8, DAILY_ROW_H, lr, 1, LINE),
        obj("ImagePanel", "bitpanel", 16, 16, 160, 100, Color=argb(BOARD), BevelStyle="BEVEL_NONE"),
        # A stamp: it never scrolls, whatever the window's scale makes of
        # its text's width.
        html("ContentViewer", 184, 6, lr - 184, DAILY_ROW_H - 12, [], size=17, bar=False, ScrollType="SCROLL_NONE",
             AutoScroll="false", ClientMargin="4"),
        button("UpdateButton", 8, 0, lr, 52, "更多⋯", size=20, color=RAISED),
        label("NoneLabel", 8, 40, lr, 60, "沒有日報", 20, MUTED),
        panel("PickPanel0", 8, 0, lr, 3, ACCENT),
        panel("PickPanel1", 8, 3, lr, DAILY_ROW_H - 6, ACCENT, 0x24),
        panel("PickPanel2", 8, DAILY_ROW_H - 3, lr, 3, ACCENT),
    ]]
    return objs


register(__name__, {
    "informationui.xml": information_page,
    "informationfocusui.xml": information_focus,
    "informationdailyui.xml": information_daily,
    "analysedailyui.xml": analyse_daily,
})
