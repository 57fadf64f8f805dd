"""Layouts: valuation band screen."""

from palette import (
    ACCENT, BOARD, BOLD, CENTER, LEFT_MIDDLE, MUTED, RAISED, TEXT, WINDOW, argb, button, font, html, label,
    obj, panel,
)
from shared import hidden, register
from topics.marketpages import list_scroll
from topics.pageframe import PAGE_H, PAGE_HEADER_H, PAGE_LEFT_W
from topics.strategy import strategy_tab_look


QM_FLUID_INFO_TEXT = "2394"
QM_FLUID_LINK = "https://www.example.com/quomira/valuation"
# Band keys, lowest band first (the colours of text 2387).
QM_FLUID_KEYS = [("便宜", "31A931"), ("合理偏低", "51B4EF"), ("合理偏高", "F8C91C"), ("昂貴", "FF8C1A")]


def qm_fluid_bands(lw, h):
    """The date and window buttons over the scrolled list of band charts;
    the templates of one chart block sit at the first block's place."""
    objs = []
    toggle = dict(Color=argb(RAISED), BevelStyle="BEVEL_NONE", Flat="true", Selectable="true",
                  **strategy_tab_look(18))
    for i, caption in enumerate(["近1年", "近2年", "近3年"]):
        objs.append(obj("DateButton%d" % i, "button", 8 + i * 92, 6, 86, 40, Caption=caption, **toggle))
    for i, caption in enumerate(["60日均", "120日均", "240日均"]):
        objs.append(obj("FilterButton%d" % i, "button", 300 + i * 100, 6, 94, 40, Caption=caption, **toggle))
    objs += [
        button("InfoButton", lw - 232, 6, 100, 40, "說明", size=18, color=RAISED, Hint=QM_FLUID_INFO_TEXT),
        button("InfoButton2", lw - 124, 6, 112, 40, "估價教學", size=18, color=RAISED, Hint=QM_FLUID_LINK),
    ]
    list_top = 52
    plot_left, plot_top, plot_h, x_h = 80, list_top + 76, 236, 26
    plot_w = lw - plot_left - 28
    objs += [
        panel("FluidListPanel", 0, list_top, lw - 12, h - list_top, WINDOW),
        list_scroll("ScrollBar", lw - 10, list_top, h - list_top),
        hidden(label("TitleLabel", 12, list_top + 4, 180, 32, "", 20, ACCENT, LEFT_MIDDLE | BOLD)),
        hidden(label("CurrentLabel", 196, list_top + 4, 96, 32, "目前區間", 16, MUTED, LEFT_MIDDLE)),
        hidden(label("PriceLabel", 292, list_top + 4, 40, 32, "", 20, ACCENT, LEFT_MIDDLE | BOLD)),
        hidden(html("LHTMLViewer", 8, list_top + 38, 520, 32, [], size=16, bar=False, ScrollType="SCROLL_NONE",
                    ClientMargin="4")),
        hidden(html("RHTMLViewer", lw - 500, list_top + 38, 480, 32, [], size=16, bar=False,
                    ScrollType="SCROLL_NONE", ClientMargin="4")),
        hidden(panel("FluidPanel", plot_left, plot_top, plot_w, plot_h, WINDOW)),
        hidden(label("NumLabel", 4, plot_top, plot_left - 10, 20, "", 14, MUTED, 0x310)),
        hidden(label("DateLabel", plot_left, plot_top + plot_h, 64, x_h, "", 14, MUTED)),
        hidden(panel("XPanel", plot_left, plot_top + plot_h, 110, x_h, ACCENT)),
        hidden(label("XLabel", plot_left, plot_top + plot_h, 110, x_h, "", 15, WINDOW)),
        hidden(panel("YPanel", 0, plot_top, plot_left, 24, ACCENT)),
        hidden(label("YLabel", 0, plot_top, plot_left, 24, "", 15, WINDOW)),
        hidden(label("NoDataLabel", 0, list_top, lw - 12, h - list_top, "無資料", 22, MUTED)),
    ]
    for i, (caption, colour) in enumerate(QM_FLUID_KEYS):
        objs.append(hidden(obj("ValueButton%d" % i, "button", lw - 420 + i * 100, list_top + 8, 94, 24,
                               Caption=caption, Color=argb(colour), BevelStyle="BEVEL_NONE", Flat="true",
                               **font(14, WINDOW, CENTER | BOLD))))
    return objs


def qm_fluid_projection(x, w):
    """The earnings projection panel: the four method buttons, the figures
    of the chosen one, the rate field and the five PEG prices."""
    objs = [panel("ProjectionPanel", x, 0, w, PAGE_H - PAGE_HEADER_H - 2, BOARD)]
    ix, iw = x + 12, w - 24
    captions = [("近四季", "近四季獲利"), ("今年預估", "營收成長推估"), ("明年預估", "財測成長推估"),
                ("歷史平均", "歷年平均成長")]
    bw = (iw - 8) // 2
    for i, (name, sub) in enumerate(captions):
        bx, by = ix + (i % 2) * (bw + 8), 8 + (i // 2) * 64
        props = font(18, TEXT, CENTER)
        props.update({"UseDownFont": "true", "DownFont": font(18, ACCENT, CENTER | BOLD)["Font"]})
        objs += [
            obj("FuncButton%d" % i, "button", bx, by, bw, 58, Caption="", Color=argb(RAISED),
                BevelStyle="BEVEL_NONE", Flat="true", Selectable="true", **props),
            label("FuncLabel%d" % i, bx, by + 4, bw, 28, name, 18, TEXT, Pickable="false"),
            label("FuncSLabel%d" % i, bx, by + 30, bw, 22, sub, 14, TEXT, Pickable="false"),
        ]
    y = 144
    rows = [("EPSTitleLabel", "EPSLabel"), ("PETitleLabel", "PELabel"), ("PEGTitleLabel", "PEGLabel")]
    for title, value in rows:
        objs += [
            label(title, ix, y, iw - 150, 34, "", 17, MUTED, LEFT_MIDDLE),
            label(value, ix + iw - 150, y, 150, 34, "-", 20, TEXT, 0x310),
        ]
        y += 38
    objs += [
        label("GrowthTitleLabel", ix, y, iw - 150, 34, "成長率", 17, MUTED, LEFT_MIDDLE),
        label("FuncNumLabel", ix + iw - 150, y, 150, 34, "-", 20, ACCENT, 0x310),
        html("FuncViewer", ix, y + 40, iw, 64, [], size=16, bar=False, ScrollType="SCROLL_NONE", ClientMargin="4"),
    ]
    y += 112
    objs += [
        label("EarningTitleLabel", ix, y, 150, 40, "成長率 (%)", 17, MUTED, LEFT_MIDDLE),
        panel("EarningFrame", ix + 150, y, iw - 150, 40, RAISED),
        obj("EarningEdit", "edit", ix + 160, y, iw - 170, 40, AutoSize="false", Color=argb(RAISED),
            BevelStyle="BEVEL_NONE", CaretColor=argb(ACCENT), **font(20, TEXT, LEFT_MIDDLE)),
    ]
    y += 52
    for k, multiple in enumerate(["0.5", "0.75", "1", "1.25", "1.5"]):
        objs += [
            label("PegTitleLabel%d" % k, ix, y, iw - 150, 32, "PEG %s 倍價位" % multiple, 16, MUTED, LEFT_MIDDLE),
            label("PegLabel%d" % k, ix + iw - 150, y, 150, 32, "--", 18, TEXT, 0x310),
        ]
        y += 36
    return objs


def qm_fluid_page():
    w = 1920 - PAGE_LEFT_W
    h = PAGE_H - PAGE_HEADER_H - 2
    pw = 400
    lw = w - pw
    objs = [panel("BgPanel", 0, 0, w, h, WINDOW, Hint="%d %d" % (w, h))]
    objs += qm_fluid_bands(lw, h)
    objs += qm_fluid_projection(lw, pw)
    return objs


register(__name__, {
    "analyseqmfluidui.xml": qm_fluid_page,
})
