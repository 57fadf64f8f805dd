"""Layouts: lecturer bond lists."""

from palette import (
    ACCENT, LEFT_MIDDLE, LINE, MUTED, RAISED, RISE, TEXT, WINDOW, argb, button, font, label, obj, panel,
    scroll_bar_colors,
)
from shared import edit, hidden, register
from topics.cbond import CB_ROW_H, CB_STRIP, CB_TITLE_H, cb_page_frame, cb_view_buttons
from topics.pageframe import PAGE_H
from topics.voxa import voxa_toggle
from topics.zw import futures_arrow


# The lecturer service's bond lists: the bond page's table (view buttons,
# search, titles, templates) with the marks label and the stop badge drawn
# once per row; the strategy lists add seven tab buttons, one hidden title
# list per tab (its headers are the column titles, its Hint the widths as
# fractions of the list's width) and the today-signal toggle.
# The marks column holds five stars, the most a row can have, at every
# window size.
LECT_COLUMNS = [  # (caption, width)
    ("條件", 120), ("可轉債", 132), ("債價", 88), ("漲跌", 88), ("成交量", 88), ("5日均量", 100), ("價差", 88),
    ("平價", 88), ("溢價率", 96), ("狀態", 96), ("股票", 156), ("股價", 88), ("漲跌", 88), ("剩餘張數", 100),
    ("轉換股數", 100), ("餘額比", 96), ("轉換價", 88), ("閉鎖期", 96), ("核准日", 104),
]
LECT_STOCK = [("條件", 120), ("股票", 156)]
LECT_TABS = [  # (caption, columns after the stock)
    ("低價差", [("漲跌", 110), ("股價", 110), ("可轉債", 150), ("債價", 110), ("平價", 110), ("發行年期", 120),
                ("價差", 110), ("閉鎖期", 110)]),
    ("折價套利", [("可轉債", 150), ("股價", 110), ("債價", 110), ("賣價", 110), ("溢價率", 120), ("轉換價", 110),
                  ("轉換比例", 120), ("發行年期", 120)]),
    ("今日訊號", [("漲跌", 110), ("股價", 110), ("可轉債", 150), ("債價", 110), ("平價", 110), ("發行年期", 120)]),
    ("雙重確認", [("漲跌", 110), ("股價", 110), ("可轉債", 150), ("債價", 110), ("平價", 110), ("發行年期", 120),
                  ("價差", 110)]),
    ("期貨平價", [("可轉債", 150), ("股價", 110), ("債價", 110), ("賣價", 110), ("溢價率", 120), ("轉換價", 110),
                  ("轉換比例", 120), ("發行年期", 120)]),
    ("庫藏股", [("漲跌", 110), ("股價", 110), ("可轉債", 150), ("債價", 110), ("平價", 110), ("發行年期", 120),
                ("價差", 110)]),
    ("價格收斂", [("漲跌", 110), ("股價", 110), ("可轉債", 150), ("債價", 110), ("5日均量", 120), ("剩餘張數", 120),
                  ("轉換股數", 120), ("餘額比", 110)]),
]


def lect_templates(row_top, list_w, name_w):
    """The row templates both lecturer lists draw with, hidden."""
    return [
        hidden(futures_arrow("ArrawButton", 0, CB_STRIP, CB_TITLE_H)),
        hidden(label("StarLabel", 0, row_top, LECT_COLUMNS[0][1], CB_ROW_H, "", 16, ACCENT)),
        hidden(button("StopButton", 0, row_top + 2, 20, 20, "停", size=13, color=RISE, Pickable="false")),
        hidden(button("ExportButton", 1920 - 8 - 128, 8, 128, 48, "匯出", size=20, color=RAISED)),
        hidden(label("NameLabel", 0, row_top + 2, name_w, 52, "", 17, TEXT)),
        hidden(label("IndustryLabel", 0, row_top + 56, name_w, 22, "", 14, ACCENT)),
        hidden(label("ContentLabel", 0, row_top, 96, CB_ROW_H, "", 18, TEXT)),
        hidden(panel("LinePanel", 0, row_top + CB_ROW_H - 1, list_w, 1, LINE)),
        hidden(label("NoDataLabel", 0, PAGE_H // 2 - 30, 1920, 60, "目前沒有可轉債資料", 24, MUTED)),
    ]


def lect_table(columns):
    """The list panels, the scroll bar and one hidden title label per column
    (the page places them), as the bond page has them."""
    h = PAGE_H
    list_w = 1920 - 16
    row_top = CB_STRIP + CB_TITLE_H
    objs = [
        panel("ListPanel", 0, 0, 1920, h, WINDOW),
        panel("TitlePanel", 0, CB_STRIP, list_w, CB_TITLE_H, RAISED),
        panel("ItemListPanel", 0, CB_STRIP, list_w, h - CB_STRIP, WINDOW, 0),
        obj("ScrollBar", "scrollbar", list_w + 4, row_top, 8, h - row_top, Orientation="VERTICAL",
            **scroll_bar_colors("")),
    ]
    x = 0
    for i in range(19):
        caption, width = columns[i] if i < len(columns) else ("", 0)
        objs.append(hidden(label("TitleLabel%d" % i, x, CB_STRIP, width, CB_TITLE_H, caption, 18, MUTED)))
        x += width
    return objs


def lect_list_page():
    objs = cb_page_frame() + lect_table(LECT_COLUMNS)
    objs += lect_templates(CB_STRIP + CB_TITLE_H, 1920 - 16, LECT_COLUMNS[10][1])
    objs += cb_view_buttons()
    search = edit("SearchEdit", 1920 - 8 - 136 - 336, 8, 328, 48, "可轉債代號或名稱", reserve=8)
    search[1][2]["MaxLength"] = "10"
    objs += search
    objs.append(button("SearchButton", 1920 - 8 - 128, 8, 128, 48, "搜尋", size=20, color=RAISED))
    box = dict(ItemHeight="44", ItemWidth="464", GridColor=argb(LINE), AutoItemHeight="false", TextPadding="12",
               Visible="false", Color=argb(RAISED), BevelStyle="BEVEL_NONE", HighlightColor=argb(ACCENT, 0x40),
               **font(20, TEXT, LEFT_MIDDLE))
    box.update(scroll_bar_colors("VScrollBar."))
    objs.append(obj("SearchListBox", "listbox", 1920 - 8 - 464, 60, 464, 44 * 8, **box))
    return objs


def lect_strategy_page():
    list_w = 1920 - 16
    objs = cb_page_frame() + lect_table(LECT_STOCK + LECT_TABS[0][1])
    objs += lect_templates(CB_STRIP + CB_TITLE_H, list_w, LECT_STOCK[1][1])
    objs += cb_view_buttons()
    x = 328
    for i, (caption, extra) in enumerate(LECT_TABS):
        objs.append(voxa_toggle("FuncButton%d" % i, x, 8, 132, 48, caption))
        x += 140
        columns = LECT_STOCK + extra
        width = sum(w for _, w in columns)
        objs.append(obj("TitleListBox%d" % i, "listbox", 0, CB_STRIP, width, CB_TITLE_H,
                        Headers="\n".join(c for c, _ in columns), ShowHeader="true", HeaderHeight=str(CB_TITLE_H),
                        HeaderColor=argb(RAISED), HeaderFont=font(18, MUTED)["Font"], ItemHeight="0",
                        Hint=" ".join("%.6f" % (w / width) for _, w in columns), Selectable="false",
                        Color=argb(RAISED), BevelStyle="BEVEL_NONE", Visible="false", **font(18, MUTED)))
    objs.append(hidden(voxa_toggle("HistoryButton", x + 16, 8, 168, 48, "顯示全部訊號")))
    return objs


register(__name__, {
    "convertiblezwui.xml": lect_list_page,
    "convertiblezwstgui.xml": lect_strategy_page,
})
