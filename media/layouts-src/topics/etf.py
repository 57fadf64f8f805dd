"""Layouts: ETF page."""

from palette import (
    ACCENT, BOARD, BOLD, CENTER, LEFT_MIDDLE, LINE, MUTED, RAISED, TEXT, WINDOW, argb, font, label, obj,
    panel, scroll_bar_colors,
)
from shared import hidden, register
from topics.pageframe import PAGE_H, PAGE_HEADER_H, PAGE_LEFT_W, TAB_W, page_frame, page_header, tab_button
from topics.quomira import QUOMIRA_DISC, quomira_disc
from topics.strat2 import side_button
from topics.techchart import tech_glyph
from topics.zw import futures_arrow


ETF_W = 720  # the grids' column; the composition or stock list follows
ETF_CELL_H = 64  # one grid cell: code over name
ETF_TABS = (("熱門ETF", "熱門 ETF"), ("持股基金", "持有個股的 ETF"), ("成分股", "ETF 成分股即時報價"),
            ("精選ETF", "精選 ETF"))
ETF_PIE_H = 250  # the pie area of the composition panel


def etf_page_frame():
    """The ETF page: four tabs over the grids' column (hot and chosen ETFs,
    the strategy sets, the funds of a stock), then the middle column with the
    composition (pie, industries, companies), the holding changes or the
    stock list, then the header with the analysis tabs."""
    quomira_disc()
    bw, lw, h = ETF_W, PAGE_LEFT_W, PAGE_H
    ax = bw + lw
    keep_left = {"LeftPanel", "LeftLine", "StockListPanel", "AddPanel", "AddEdit", "AddButton", "BackButton",
                 "SearchListBox"}
    objs = [panel("BgPanel", 0, 0, 1920, h, WINDOW)]
    for name, kind, props in page_frame():
        if name not in keep_left:
            continue
        props = dict(props, Left=props["Left"] + bw)
        if name == "StockListPanel":
            props["Top"] = 0
            props["Height"] = h - 56
        objs.append((name, kind, props))
    objs += [
        panel("BgBasePanel", ax, PAGE_HEADER_H + 2, 1920 - ax, h - PAGE_HEADER_H - 2, WINDOW),
        panel("ExpPanel", ax, PAGE_HEADER_H + 2, 1920 - ax, 0, WINDOW, 0, Pickable="false", Visible="false"),
    ]
    objs += [o for o in page_header(ax, 1920 - ax, False) if not o[0].startswith(("PageButton", "CbButton"))]
    right = 1920 - 8
    for i, (hint, caption) in enumerate((("AnalyseKlineUI", "K線"), ("AnalyseRealtimeChartUI", "走勢"))):
        tab = tab_button("PageButton%d" % i, right - (i + 1) * TAB_W, caption, hint)
        tab[2]["Visible"] = "true"
        objs.append(tab)

    # The grids' column.
    tw = (bw - 16 - 3 * 8) // 4
    objs += [
        panel("EtfBasePanel", 0, 0, bw, h, BOARD),
        panel("VLinePanel", bw - 2, 0, 2, h, LINE),
    ]
    for i, (caption, hint) in enumerate(ETF_TABS):
        objs.append(side_button("FuncButton%d" % i, 8 + i * (tw + 8), 8, tw, 48, caption, TEXT, Selectable="true",
                                Hint=hint))
    grid_top = 124
    grid_w = bw - 16 - 10
    list_props = dict(GridColor=argb(LINE), AutoItemHeight="false", TextPadding="12", Color=argb(BOARD),
                      BevelStyle="BEVEL_NONE", HighlightColor=argb(ACCENT, 0x40), ShowHeader="true",
                      HeaderColor=argb(RAISED), HeaderFont=font(18, MUTED, CENTER)["Font"], ItemHeight="48",
                      HeaderHeight="44", ScrollType="SCROLL_VERTICAL", **font(18, TEXT, LEFT_MIDDLE))
    list_props.update(scroll_bar_colors("VScrollBar."))
    objs += [
        label("TopLabel", 8, 64, bw - 16, 48, "", 24, ACCENT, LEFT_MIDDLE | BOLD),
        hidden(label("SellBuyLabel", 8, 112, 320, 32, "", 18, MUTED, LEFT_MIDDLE)),
        panel("BrokerListPanel", 8, grid_top, grid_w, h - grid_top, BOARD),
        hidden(panel("CreditListPanel", 8, grid_top, grid_w, h - grid_top, BOARD)),
        obj("ScrollBar3", "scrollbar", bw - 14, grid_top, 6, h - grid_top, Orientation="VERTICAL", Max="0",
            **scroll_bar_colors("")),
        hidden(side_button("HLineButton", 8, grid_top, grid_w // 3, ETF_CELL_H, "", TEXT, Selectable="true")),
        hidden(label("NoDataLabel", 8, grid_top + 40, grid_w, 48, "目前沒有資料", 22, MUTED)),
        hidden(obj("FundsListBox", "listbox", 8, grid_top + 44, bw - 16 - 8, h - grid_top - 44,
                   Headers="\n".join(("ETF", "持有張數", "持股比例", "年報酬")), Hint="0.4 0.2 0.2 0.2",
                   ItemWidth=str(bw - 24), **list_props)),
    ]

    # The middle column: the view switch, the title and the composition.
    mx, mw = bw + 8, lw - 16 - 8
    etf_top = 112
    half = (mw - 8) // 2
    box = dict(AutoItemHeight="false", ItemHeight="40", TextPadding="8", GridColor=argb(LINE, 0),
               Color=argb(RAISED), BevelStyle="BEVEL_NONE", Selectable="false", **{"VScrollBar.Visible": "false"},
               **font(16, MUTED, LEFT_MIDDLE))
    objs += [
        hidden(panel("StockListPanel1", bw, 0, lw, h - 56, WINDOW)),
        hidden(side_button("ElementButton0", mx, 8, half, 48, "成分股", TEXT, Selectable="true")),
        hidden(side_button("ElementButton1", mx + half + 8, 8, half, 48, "成分異動", TEXT, Selectable="true")),
        hidden(label("TitleLabel", mx, etf_top - 44, mw, 44, "", 22, TEXT, LEFT_MIDDLE | BOLD)),
        hidden(panel("EtfPanel", mx, etf_top, mw, h - etf_top, WINDOW)),
        hidden(obj("ScrollBar0", "scrollbar", mx + mw + 2, etf_top, 6, h - etf_top, Orientation="VERTICAL",
                   Max="0", **scroll_bar_colors(""))),
        hidden(panel("CircleBasePanel", mx, etf_top, mw, ETF_PIE_H, WINDOW)),
        hidden(obj("CirclePanel", "bitpanel", mx + (mw - 220) // 2, etf_top + 15, 220, 220, Color=argb(WINDOW, 0),
                   BevelStyle="BEVEL_NONE", Glyph=tech_glyph(QUOMIRA_DISC))),
        hidden(obj("EtfIndustryListBox", "listbox", mx, etf_top, mw, 40, Headers="0\n產業\n比重", Items="0\n產業\n比重",
                   Hint="0.15 0.55 0.3", ItemWidth=str(mw), **box)),
        hidden(obj("EtfCompanyListBox", "listbox", mx, etf_top, mw, 40, Headers="\n".join(("成分股", "持股", "權重", "增減")),
                   Items="\n".join(("成分股", "持股", "權重", "增減")), Hint="0.34 0.24 0.2 0.22",
                   ItemWidth=str(mw), **dict(box, **font(16, MUTED, CENTER)))),
        hidden(label("EtfLabel", mx, etf_top, mw, 36, "", 16, TEXT, LEFT_MIDDLE, CaptionPadding="8")),
        hidden(futures_arrow("ArrawButton", mx, etf_top, 40)),
        hidden(label("NoIndustryLabel", mx, etf_top + ETF_PIE_H // 2 - 20, mw, 40, "沒有產業資料", 18, MUTED)),
        hidden(label("NoCompanyLabel", mx, etf_top + ETF_PIE_H, mw, 40, "沒有成分股資料", 18, MUTED)),
        hidden(obj("ChangeListBox", "listbox", mx, etf_top, mw, h - etf_top,
                   Headers="\n".join(("成分股", "異動")), Hint="0.7 0.3", ItemWidth=str(mw),
                   **dict(list_props, **font(18, TEXT, CENTER)))),
        hidden(label("NoChangeLabel", mx, etf_top + 60, mw, 40, "最近兩期成分股沒有異動", 18, MUTED)),
    ]
    return objs


register(__name__, {
    "etfpageframeui.xml": etf_page_frame,
})
