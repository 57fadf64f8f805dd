"""Layouts: stock futures and ZW futures."""

import os

from palette import (
    ACCENT, BOARD, BOLD, CENTER, LEFT_MIDDLE, LINE, MUTED, RAISED, TEXT, WINDOW, argb, button, font, label,
    obj, panel,
)
from shared import MEDIA, hidden, register
from topics.market import market_toggle
from topics.marketpages import list_page_left, list_scroll
from topics.pageframe import PAGE_H, PAGE_LEFT_W, PAGE_TABS, TAB_W, page_frame, tab_button


RIGHT_MIDDLE = 0x310
FUTURES_SORT_UP, FUTURES_SORT_DOWN = "futures_sort_up.png", "futures_sort_down.png"


def futures_sort_pictures():
    """The sort arrows of the futures lists: up normally, down when pressed."""
    import make_sprites
    for name, shape in ((FUTURES_SORT_UP, make_sprites.up_arrow()), (FUTURES_SORT_DOWN, make_sprites.down_arrow())):
        make_sprites.write_png(os.path.join(MEDIA, name), make_sprites.render(16, [(shape, ACCENT, 0xFF)]))


def futures_arrow(name, left, top, height):
    # Down (largest first) shows the down arrow; the picture is drawn centred.
    return obj(name, "bitbutton", left, top + (height - 16) // 2, 16, 16, Caption="", Color=argb(RAISED, 0),
               BevelStyle="BEVEL_NONE", Flat="true", Pickable="false", Glyph={"Bitmap": FUTURES_SORT_UP},
               DownGlyph={"Bitmap": FUTURES_SORT_DOWN}, **font(12, ACCENT, CENTER))


FUTURES_COLUMNS = [  # (template or header, caption, width, sort column)
    ("NameLabel", "商品", 420, None), ("PriceLabel", "成交價", 230, 0), ("SpreadLabel", "漲跌", 230, None),
    ("SpreadRateLabel", "漲跌幅", 230, 1), ("VolumeLabel", "成交量", 230, 2), ("DiffLabel", "基差", 230, 3),
    ("DiffRateLabel", "基差率", 230, 4),
]


def futures_list():
    futures_sort_pictures()
    w, h = 1920, PAGE_H
    m, bar_h, head_h, row_h = 16, 72, 52, 52
    head_t = bar_h
    list_t = head_t + head_h
    list_w = w - 2 * m - 12
    objs = [
        panel("BgPanel", 0, 0, w, h, WINDOW),
        panel("BarPanel", 0, 0, w, bar_h, BOARD),
        label("TitleLabel", m + 8, 0, 600, bar_h, "個股期貨", 26, TEXT, LEFT_MIDDLE | BOLD),
        button("BackButton", w - m - 120, 14, 120, bar_h - 28, "返回", size=20, color=RAISED),
        panel("HeadPanel", m, head_t, list_w, head_h, RAISED),
        hidden(panel("BoardPanel", m, list_t, list_w, 40, BOARD)),
        panel("ItemListPanel", m, list_t, list_w, h - list_t, WINDOW),
        list_scroll("ScrollBar", m + list_w + 4, list_t, h - list_t),
    ]
    x = m
    for name, caption, width, sort in FUTURES_COLUMNS:
        if sort is None:
            objs.append(label("Head" + name, x + 12, head_t, width - 24, head_h, caption, 18, MUTED,
                              LEFT_MIDDLE if name == "NameLabel" else RIGHT_MIDDLE))
        else:
            props = font(18, MUTED, RIGHT_MIDDLE)
            props.update({"UseDownFont": "true", "DownFont": font(18, ACCENT, RIGHT_MIDDLE | BOLD)["Font"]})
            objs.append(obj("SortButton%d" % sort, "button", x, head_t, width - 32, head_h, Caption=caption,
                            Color=argb(RAISED, 0), BevelStyle="BEVEL_NONE", Flat="true", **props))
            objs.append(hidden(futures_arrow("ArrawButton%d" % sort, x + width - 28, head_t, head_h)))
        align = LEFT_MIDDLE if name == "NameLabel" else RIGHT_MIDDLE
        objs.append(hidden(label(name, x + 12, list_t, width - (24 if name == "NameLabel" else 32), row_h, "",
                                 20, TEXT, align)))
        x += width
    objs.append(hidden(panel("LinePanel", m, list_t + row_h - 1, list_w, 1, LINE)))
    return objs


ZW_LIST_T, ZW_HEAD_H, ZW_ROW_H = 64, 48, 60
ZW_COLUMNS = [("名稱", 176)] + [(c, 94) for c in ("股價", "股票量", "期價", "期貨量", "", "", "", "比率")]


def zw_futures_page():
    futures_sort_pictures()
    lw, w, h = PAGE_LEFT_W, 1920, PAGE_H
    left = list_page_left("期現價差")
    names = {o[0] for o in left}
    objs = left + [o for o in page_frame() if o[0] not in names and o[0] not in (
        "GroupButton", "GroupOpenButton", "EditButton", "GroupListBox") and not o[0].startswith("PageButton")]
    # Tabs 0 to 11 at the right end (the page packs 0 to 10 against 11).
    right = w - 8
    for i, (hint, caption) in enumerate(PAGE_TABS[:12]):
        objs.append(tab_button("PageButton%d" % i, right - (12 - i) * TAB_W, caption, hint))
    objs.append(button("ListButton", lw - 180, 12, 164, 40, "返回價差列表", size=18, color=RAISED))
    objs[-1] = hidden(objs[-1])
    m, gap, bar = 16, 24, 8
    pw = (w - 2 * m - gap - 2 * (bar + 4)) // 2
    px = [m, m + pw + bar + 4 + gap]
    head_t = ZW_LIST_T
    row_t = head_t + ZW_HEAD_H
    objs += [
        panel("ListPanel", 0, 0, w, h, WINDOW),
        panel("TitlePanel", m, head_t, px[1] + pw - m, ZW_HEAD_H, RAISED),
    ]
    for k, (caption, other, hint) in enumerate((("正價差", "正價差個股", "期貨,現貨"), ("逆價差", "逆價差個股", "現貨,期貨"))):
        f = market_toggle("FuncButton%d" % k, px[k], 10, 140, caption, k == 0)
        f[2]["Hint"] = hint
        objs.append(f)
        objs.append(button("TypeButton%d" % k, px[k] + pw - 160, 10, 160, 44, other, size=18, color=RAISED))
        objs.append(obj("ItemListPanel%d" % k, "panel", px[k], head_t, pw, h - head_t, Color=argb(WINDOW, 0),
                        BevelStyle="BEVEL_NONE"))
        objs.append(list_scroll("ScrollBar%d" % k, px[k] + pw + 4, row_t, h - row_t))
        objs.append(hidden(label("NoDataLabel%d" % k, px[k], row_t + 40, pw, 48, "目前沒有符合的個股", 20, MUTED)))
    x = m
    for i, (caption, width) in enumerate(ZW_COLUMNS):
        props = {}
        if i in (5, 6):
            props["Hint"] = "買價" if i == 5 else "賣價"
        if i == 7:
            props["Hint"] = "正價差,逆價差"
        objs.append(hidden(label("TitleLabel%d" % i, x, head_t, width, ZW_HEAD_H, caption, 16, MUTED,
                                 LEFT_MIDDLE if i == 0 else CENTER, **props)))
        x += width
    objs += [
        hidden(futures_arrow("ArrawButton", m, head_t, ZW_HEAD_H)),
        hidden(panel("LinePanel", m, row_t + ZW_ROW_H - 1, pw, 1, LINE)),
        hidden(panel("NewPanel", m, row_t, pw, ZW_ROW_H, RAISED)),
        hidden(label("StateLabel", m, row_t + 4, 14, 18, "", 13, ACCENT, CENTER)),
        hidden(label("NameLabel", m + 14, row_t, ZW_COLUMNS[0][1], ZW_ROW_H, "", 16, TEXT, LEFT_MIDDLE,
                     CaptionAutoWrap="true")),
        hidden(label("IndustryLabel", m + 100, row_t + 20, 72, ZW_ROW_H - 20, "", 13, MUTED, RIGHT_MIDDLE)),
        hidden(label("ContentLabel", m, row_t, 94, ZW_ROW_H, "", 15, TEXT, CENTER, CaptionAutoWrap="true")),
    ]
    return objs


register(__name__, {
    "futuresui.xml": futures_list,
    "zwfuturesui.xml": zw_futures_page,
})
