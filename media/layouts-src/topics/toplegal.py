"""Layouts: institutional-investor page frame and its ranking pages."""

from palette import (
    ACCENT, BOARD, LEFT_MIDDLE, LINE, RAISED, RISE, TEXT, WINDOW, button, label, obj, panel,
    scroll_bar_colors,
)
from shared import hidden, register
from topics.kline import bigk_toggle
from topics.pageframe import PAGE_H
from topics.zw import futures_arrow


# The page frame: page buttons at the left of the top strip, then the date
# buttons (laid out by the frame after the last page button), the buy/sell
# function buttons at the right; the shown page fills the area under it.
TOPLEGAL_TOP = 52
TOPLEGAL_PAGES = ["期貨籌碼", "三大法人排行", "投信外資買賣超", "投信外資買賣超", "主力買超"]
TOPLEGAL_DAYS = ["1日", "2日", "3日", "5日", "10日", "20日", "60日"]


def toplegal_page_frame():
    h, top = PAGE_H, TOPLEGAL_TOP
    objs = [
        panel("BgPanel", 0, 0, 1920, h, WINDOW),
        panel("TopPanel", 0, 0, 1920, top, BOARD),
        panel("ExpPanel", 0, top - 2, 1920, 2, LINE),
        panel("BgBasePanel", 0, top, 1920, h - top, WINDOW),
    ]
    for i, caption in enumerate(TOPLEGAL_PAGES):
        objs.append(bigk_toggle("PageButton%d" % i, 8 + (i if i < 3 else i - 1) * 182, 6, 178, top - 12, caption,
                                size=18))
    for i, caption in enumerate(TOPLEGAL_DAYS):
        objs.append(bigk_toggle("DateButton%d" % i, 560 + i * 80, 8, 72, top - 16, caption, size=17))
    for i, caption in enumerate(["買超", "賣超"]):
        objs.append(bigk_toggle("FuncButton%d" % i, 1920 - 8 - (2 - i) * 104, 6, 98, top - 12, caption, size=19))
    return objs


# The ranking page: four lists side by side (foreign, investment trust,
# dealer, the three together) or two wide strategy lists. Each list has a
# title, a header row of sort buttons (arrows placed by the screen) and a
# panel the screen paints its rows into with the hidden row templates.
TOPLEGAL_COL_W = 476
TOPLEGAL_TITLES = ["外資", "投信", "自營商", "三大法人"]
TOPLEGAL_NET_CAPTIONS = "比重%,漲跌幅%,連續天數,累計張數"
TOPLEGAL_D101_CAPTIONS = "主力均價,成交量,主力賣張,主力家數"
TOPLEGAL_D102_CAPTIONS = "主力金額,成交量,主力賣張,主力家數"


def toplegal_page():
    w, h = 1920, PAGE_H - TOPLEGAL_TOP
    cw = TOPLEGAL_COL_W
    x0, title_top, head_top, list_top = 8, 4, 40, 74
    # The columns leave the list's scroll bar its room: a right-aligned
    # amount ending past the list would lose its unit ("38486張").
    name_w, dif_w, vol_w, num_w = 160, 146, 140, 118
    row_h = 56
    bar_w = 10
    objs = [
        panel("BgPanel", 0, 0, w, h, WINDOW, Hint="%d %d" % (w, h)),
        panel("ExpPanel", 0, list_top - 2, w, 2, LINE),
        hidden(label("MainLabel", x0, title_top, 400, 30, "", 18, ACCENT)),
        panel("ListBasePanel0", 0, list_top, w, h - list_top, WINDOW),
    ]
    for k in range(1, 4):
        objs.append(panel("ListBasePanel%d" % k, x0 + k * cw - 4, title_top, 2, h - title_top, LINE))
    for k, caption in enumerate(TOPLEGAL_TITLES):
        objs.append(label("TitleLabel%d" % k, x0 + k * cw, title_top, cw - 8, 32, caption + "買賣超排行", 18, ACCENT))
    wide = 2 * cw - 8
    objs += [
        label("TitleLabel4", x0, title_top, wide, 32, "", 18, ACCENT, Hint="投信%s排行"),
        label("TitleLabel5", x0 + 2 * cw, title_top, wide, 32, "", 18, ACCENT, Hint="外資%s排行"),
        label("TitleLabel6", x0, title_top, wide, 32, "主力買超比排行", 18, ACCENT),
        label("TitleLabel7", x0 + 2 * cw, title_top, wide, 32, "主力買超張數排行", 18, ACCENT),
    ]
    # Header buttons: the name column, then the sort buttons of each list.
    groups = [("FSortButton%d", 0, 6), ("ISortButton%d", 1, 2), ("SSortButton%d", 2, 6), ("TSortButton%d", 3, 2)]
    arrow_of = {"FSortButton%d": 0, "ISortButton%d": 2, "SSortButton%d": 6, "TSortButton%d": 8}
    lefts = [name_w, name_w + dif_w] + [name_w + dif_w + vol_w + j * num_w for j in range(4)]
    widths = [dif_w, vol_w] + [num_w] * 4
    for k in range(4):
        objs.append(button("NameButton%d" % k, x0 + k * cw, head_top, name_w - 2, 30, "股票名稱", size=16,
                           color=RAISED, Selectable="false"))
    arrows = []
    for fmt, col, count in groups:
        for j in range(count):
            caption = "漲跌幅" if j == 0 else "買超" if j == 1 else ""
            objs.append(button(fmt % j, x0 + col * cw + lefts[j], head_top, widths[j] - 2, 30, caption, size=16,
                               color=RAISED))
            arrows.append((arrow_of[fmt] + j, col * cw + x0 + lefts[j] + widths[j] - 24))
    for k, left in sorted(arrows):
        objs.append(hidden(futures_arrow("ArrawButton%d" % k, left, head_top, 30)))
    bars = ["ForeignScrollBar", "CreditScrollBar", "SelfScrollBar", "TotalScrollBar"]
    for k, name in enumerate(["ForeignListPanel", "CreditListPanel", "SelfListPanel", "TotalListPanel"]):
        objs.append(panel(name, x0 + k * cw, list_top, cw - 8 - bar_w, h - list_top, WINDOW, alpha=0))
    for k, (name, hint) in enumerate([("ITrustPanel", TOPLEGAL_NET_CAPTIONS), ("ForeignIPanel", TOPLEGAL_NET_CAPTIONS),
                                       ("MForceRatioPanel", TOPLEGAL_D101_CAPTIONS),
                                       ("MForceBuyPanel", TOPLEGAL_D102_CAPTIONS)]):
        objs.append(panel(name, x0 + (k % 2) * 2 * cw, list_top, wide - bar_w, h - list_top, WINDOW, alpha=0,
                          Hint=hint))
    for k, name in enumerate(bars):
        objs.append(obj(name, "scrollbar", x0 + (k + 1) * cw - 8 - bar_w, list_top, bar_w, h - list_top,
                        Orientation="VERTICAL", **scroll_bar_colors("")))
    # Row templates where the first row of the first list is drawn.
    ny = list_top
    objs += [hidden(item) for item in [
        panel("GroupPanel0", 0, list_top, 3, h - list_top, ACCENT),
        panel("GroupPanel1", 0, list_top, 3, h - list_top, ACCENT),
        panel("CurrStatePanel", x0 + 3, ny + 8, 5, row_h - 16, RISE),
        label("NameLabel", x0 + 10, ny, name_w - 10, row_h, "", 17, TEXT, LEFT_MIDDLE, CaptionAutoWrap="true"),
        label("DifLabel", x0 + name_w, ny, dif_w - 4, row_h, "", 14, TEXT, 0x310),
        label("VolLabel", x0 + name_w + dif_w, ny, vol_w - 6, row_h, "", 17, TEXT, 0x310),
        panel("LinePanel", x0, ny + row_h - 1, wide - bar_w, 1, LINE),
    ]]
    for j in range(4):
        left = x0 + lefts[2 + j]
        objs += [hidden(label("CaptionLabel%d" % j, left, head_top, num_w - 2, 30, "", 16, TEXT)),
                 hidden(label("NumLabel%d" % j, left, ny, num_w - 6, row_h, "", 17, TEXT, 0x310))]
    for i in range(4):
        objs.append(hidden(button("FuncButton%d" % i, 0, 0, 10, 10, "", size=12)))
    for i, caption in enumerate(TOPLEGAL_DAYS):
        objs.append(hidden(button("DateButton%d" % i, 0, 0, 10, 10, caption, size=12)))
    for i, caption in enumerate(["買超", "賣超"]):
        objs.append(hidden(button("PageButton%d" % i, 0, 0, 10, 10, caption, size=12)))
    return objs


register(__name__, {
    "ToplegalPageframeUI.xml": toplegal_page_frame,
    "toplegalui.xml": toplegal_page,
})
