"""Layouts: shareholding page."""

from palette import (
    BOARD, CENTER, LEFT_MIDDLE, LINE, MUTED, RAISED, TEXT, WINDOW, argb, font, html, label, obj, panel,
    scroll_bar_colors,
)
from shared import hidden, register
from topics.chips import chips_list
from topics.detail import trade_list
from topics.kline import KLINE_AREA_H, KLINE_AREA_W, bigk_toggle


SHARE_RIGHT_W = 480
SHARE_PAGES = ["股權結構", "大股東", "董監持股"]
SHARE_MAJOR = ["100張", "200張", "400張", "600張", "800張", "1000張"]
SHARE_MINOR = ["5張", "10張", "20張", "30張", "50張", "100張"]
SHARE_HEADINGS = ["大戶、散戶持股比例與收盤價", "大戶持股張數與週增減", "散戶持股張數與週增減",
                  "每人平均持股張數", "股東人數與收盤價"]
# Two-line headers are split by a literal backslash-n.
SHARE_WEEK_HEADERS = ["日期", "大戶\\n持股%", "週增減", "排除董監\\n大戶%", "週增減", "散戶\\n持股%"]
SHARE_HOLDER_TITLES = ["股東名稱", "持股(張)", "持股\\n比例%", "比例\\n增減", "持股\\n增減(張)"]
SHARE_DIRECTOR_HEADERS = ["職稱", "姓名", "持股(張)\\n持股比例", "質押(張)\\n質押比例", "增減\\n備註"]


def share_heading(name, left, top, width, caption):
    return html(name, left, top, width, 28, ["<b>%s</b>" % caption], size=15, bar=False, ScrollType="SCROLL_NONE",
                ClientMargin="4")


def shareholder_page():
    # The shareholding page: page buttons and the holder-group buttons on
    # top; page 0 the three weekly charts at the left with the descriptions
    # and the weekly list at the right; page 1 the summary and two charts at
    # the left with the holder list at the right; page 2 the summary and the
    # directors' list. The screen stretches the frames to the window.
    w, h = KLINE_AREA_W, KLINE_AREA_H
    rw = SHARE_RIGHT_W
    lw = w - rw
    head, func_h, gap, x_h, bar_h = 44, 40, 6, 22, 16
    ft = head
    ct = head + func_h + 4
    cl, num_l, num_r = 8, 64, 76
    px, pw = num_l, lw - num_l - num_r
    chart_h = (h - bar_h - ct - 2 * gap) // 3
    plot_h = chart_h - 28 - x_h
    objs = [panel("BgPanel", 0, 0, w, h, WINDOW, Hint="%d %d" % (w, h))]
    for i, caption in enumerate(SHARE_PAGES):
        objs.append(bigk_toggle("PageButton%d" % i, 8 + i * 124, 4, 118, head - 8, caption, size=16))
    objs += [
        panel("HeadLinePanel", 0, head - 1, w, 1, LINE),
        panel("FuncPanel", 0, ft, lw - 2, func_h, WINDOW),
        panel("LinePanel0", 0, ct - 3, lw - 2, 1, LINE),
        label("TitleLabel0", cl, ft + 4, 84, func_h - 8, "大戶門檻", 15, MUTED, LEFT_MIDDLE),
        label("TitleLabel1", cl + 84 + 6 * 58 + 16, ft + 4, 84, func_h - 8, "散戶門檻", 15, MUTED, LEFT_MIDDLE),
        label("TitleLabel2", lw - 66, ft + 4, 58, func_h - 8, "單位:張", 13, MUTED),
    ]
    for i, caption in enumerate(SHARE_MAJOR):
        objs.append(bigk_toggle("MajorButton%d" % i, cl + 84 + i * 58, ft + 4, 56, func_h - 8, caption, size=13))
    for i, caption in enumerate(SHARE_MINOR):
        objs.append(bigk_toggle("MinorButton%d" % i, cl + 2 * 84 + 6 * 58 + 16 + i * 58, ft + 4, 54, func_h - 8,
                                caption, size=14))
    objs.append(panel("LinePanel1", lw - 2, head, 2, h - head, LINE))
    # page 0: the three charts
    for k in range(3):
        top = ct + k * (chart_h + gap)
        objs += [
            panel("ChartBasePanel%d" % k, 0, top, lw - 2, chart_h, WINDOW),
            share_heading("HTMLViewer%d" % k, px, top, pw, SHARE_HEADINGS[k]),
        ]
    for k, name in enumerate(["RatioPanel", "DistributionPanel", "InnerPanel"]):
        objs.append(panel(name, px, ct + k * (chart_h + gap) + 28, pw, plot_h, WINDOW))
    # page 0, right: descriptions over the weekly list
    rx = lw
    desc_h = 76
    objs.append(panel("RightBasePanel0", rx, head, rw, 3 * desc_h + 8, WINDOW))
    for k in range(3):
        objs.append(html("Description%d" % k, rx + 8, head + 4 + k * desc_h, rw - 16, desc_h, [], size=14,
                         bar=False, ScrollType="SCROLL_NONE", ClientMargin="4"))
    list_top = head + 3 * desc_h + 10
    objs.append(panel("RightBasePanel1", rx, list_top, rw, h - list_top, WINDOW))
    weeks = trade_list(rx + 4, list_top, rw - 8, h - list_top, SHARE_WEEK_HEADERS, TextPadding="6")
    weeks = ("DistribListBox", weeks[1], dict(weeks[2]))
    weeks[2]["HeaderHeight"] = "48"
    weeks[2]["ItemHeight"] = "28"
    weeks[2]["Font"] = dict(weeks[2]["Font"], Size="15")
    weeks[2]["HeaderFont"] = dict(weeks[2]["HeaderFont"], Size="14")
    objs.append(weeks)
    # page 1: summary, two charts, the holder list
    frame_h = (h - bar_h - 2 * gap - ft) // 3
    p1 = ft + frame_h + gap
    p2 = p1 + frame_h + gap
    piece_h = frame_h - 28 - x_h
    objs += [
        panel("PieceBasePanel0", 0, ft, lw - 2, frame_h, WINDOW),
        panel("PieceBasePanel1", 0, p1, lw - 2, frame_h, WINDOW),
        panel("PieceBasePanel2", 0, p2, lw - 2, frame_h, WINDOW),
        html("Top10Viewer", cl + 8, ft + 8, lw - 32, frame_h - 16, [], size=16, bar=False, ScrollType="SCROLL_NONE",
             ClientMargin="6"),
        share_heading("HTMLViewer3", px, p1, pw, SHARE_HEADINGS[3]),
        share_heading("HTMLViewer4", px, p2, pw, SHARE_HEADINGS[4]),
        panel("PiecePanel", px, p1 + 28, pw, piece_h, WINDOW),
        panel("HolderPanel", px, p2 + 28, pw, piece_h, WINDOW),
        panel("RightBasePanel2", rx, head, rw, h - head, BOARD),
    ]
    title_w = [150, 90, 80, 60, 84]
    title = chips_list("ListTitle", rx + 4, head + 4, rw - 8, 40, [], item_h=40, size=14)
    title[2].update(ScrollType="SCROLL_NONE", Selectable="false", Color=argb(RAISED),
                    Items="\n".join(SHARE_HOLDER_TITLES), Headers="\n".join(SHARE_HOLDER_TITLES),
                    ItemWidth=str((rw - 8) // 5))
    title[2]["Font"] = font(14, MUTED, CENTER)["Font"]
    title[2]["Hint"] = " ".join("%.3f" % (x / float(rw - 8)) for x in title_w)
    list_y = head + 48
    objs += [title, panel("ListPanel", rx + 4, list_y, rw - 8, h - list_y, BOARD)]
    # page 2: the directors' summary and list
    sup = trade_list(cl, p1, w - 2 * cl, h - p1, SHARE_DIRECTOR_HEADERS, TextPadding="6")
    sup = ("SupervisorListBox", sup[1], dict(sup[2]))
    sup[2]["HeaderHeight"] = "48"
    sup[2]["ItemHeight"] = "60"
    sup[2]["Font"] = dict(sup[2]["Font"], Size="15")
    sup[2]["Hint"] = "0.16 0.20 0.22 0.22 0.20"
    objs += [
        sup,
        html("SupervisorViewer", cl + 8, ft + 8, w - 32, frame_h - 16, [], size=16, bar=False,
             ScrollType="SCROLL_NONE", ClientMargin="6"),
        obj("ScrollBar", "scrollbar", px, h - bar_h + 2, pw, bar_h - 4, Orientation="HORIZONTAL",
            **scroll_bar_colors("")),
    ]
    # templates the painters place and draw
    item_x = [rx + 4]
    for x in title_w[:-1]:
        item_x.append(item_x[-1] + x)
    objs += [hidden(item) for item in [
        label("NumLabel", px + pw + 4, ct, num_r - 8, 20, "", 13, MUTED, LEFT_MIDDLE),
        label("LNumLabel", 4, ct, num_l - 8, 20, "", 13, MUTED, 0x310),
        label("RNumLabel", px + pw + 4, ct, num_r - 8, 20, "", 13, MUTED, LEFT_MIDDLE),
        label("DateLabel", px, ct + 28 + plot_h, 48, x_h, "", 13, MUTED),
        panel("XPanel", px, ct + 28 + plot_h, 64, x_h, RAISED),
        label("XLabel", px, ct + 28 + plot_h, 64, x_h, "", 13, TEXT),
        label("NoDataLabel", px, ct + 28, pw, plot_h, "資料載入中", 18, MUTED),
        panel("ListLinePanel", rx + 8, list_y, rw - 16, 1, LINE),
        html("NameViewer", item_x[0], list_y, title_w[0], 40, [], size=15, bar=False, ScrollType="SCROLL_NONE",
             ClientMargin="4"),
        html("SupervisorTitleViewer", cl, p1, 200, 40, [], size=15, bar=False, ScrollType="SCROLL_NONE",
             ClientMargin="0"),
    ]]
    for k in range(5):
        objs.append(hidden(label("ItemLabel%d" % k, item_x[k], list_y, title_w[k], 40, "", 15, TEXT)))
    for k in range(5):
        viewer = html("HintViewer%d" % k, px, ct, 380, 26, [], size=14, bar=False, ScrollType="SCROLL_NONE",
                      ClientMargin="3")
        viewer[2]["Color"] = argb(BOARD, 0xE0)
        objs.append(hidden(viewer))
    return objs


register(__name__, {
    "analyseshareholderui.xml": shareholder_page,
})
