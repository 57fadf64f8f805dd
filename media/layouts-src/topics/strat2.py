"""Layouts: pool, scout and AI strategy pages."""

from palette import (
    ACCENT, BOARD, BOLD, CENTER, FALL, LINE, MUTED, RAISED, RISE, TEXT, WINDOW, argb, button, font, label,
    obj, panel, scroll_bar_colors,
)
from shared import hidden, register
from topics.pageframe import PAGE_H, PAGE_HEADER_H, PAGE_LEFT_W, PLEN_PAGE_TABS, page_frame, page_header, with_tabs


def side_button(name, left, top, width, height, caption, color, **props):
    """A button of one side (long in the rise colour, short in the fall
    colour) whose down state is drawn in the accent colour."""
    look = font(20, color, CENTER)
    look.update({"UseDownFont": "true", "DownFont": font(20, ACCENT, CENTER | BOLD)["Font"]})
    return obj(name, "button", left, top, width, height, Caption=caption, Color=argb(RAISED),
               BevelStyle="BEVEL_NONE", Flat="true", **dict(look, **props))


def scout_page_frame():
    """The warning page: the stock list under two rows of filter buttons
    (one to four warnings, last one long or short), All, OK (shown while a
    change waits to be applied) and the history switch."""
    lw = PAGE_LEFT_W
    top, row_h, gap = 8, 44, 8
    long_top = top + 48 + gap
    short_top = long_top + row_h + gap
    list_top = short_top + row_h + gap
    dropped = {"GroupButton", "GroupOpenButton", "EditButton"}
    objs = [o for o in with_tabs(page_frame(), PLEN_PAGE_TABS)
            if o[0] not in dropped and not o[0].startswith(("RankButton", "ArrawButton"))]
    for o in objs:
        if o[0] == "StockListPanel":
            o[2]["Top"] = list_top
            o[2]["Height"] = PAGE_H - 56 - list_top
    objs += [
        side_button("AllButton", 8, top, 148, 48, "全部訊號", TEXT, Selectable="true"),
        side_button("HistoryButton", lw - 160, top, 152, 48, "歷史訊號", TEXT, Selectable="true"),
    ]
    fw = (lw - 16 - 120 - 3 * 6) // 4
    for side, (name, caption, color, y) in enumerate((("Long", "多方", RISE, long_top),
                                                        ("Short", "空方", FALL, short_top))):
        # Two-state, so that the shown side stays down after the pointer left.
        objs.append(side_button(name + "Button", 8, y, 112, row_h, caption, color, Selectable="true"))
        for i in range(4):
            objs.append(side_button("Filter%sButton%d" % (name, i), 8 + 120 + 6 + i * (fw + 6), y, fw, row_h,
                                    "%d 次" % (i + 1), color, Selectable="true"))
    # OK sits between All and the history switch: the stock list is a
    # screen of its own, drawn over the page, so nothing of the page can
    # float over it.
    objs.append(hidden(button("OkButton", 164, top, 148, 48, "確定", primary=True, size=22, color=RAISED)))
    return objs


AI_GRID_W = 288


def ai_page_frame():
    """The robot page: the two sides over the stock list at the left, then a
    column with the grid of group cells (two per row, ticked ones in the
    accent colour) and OK at its foot, then the header and the analysis
    area."""
    lw, gw = PAGE_LEFT_W, AI_GRID_W
    gx = lw
    title_h = 56
    header = {o[0] for o in page_header(lw, 1920 - lw, False)} | {"BgBasePanel", "ExpPanel"}
    dropped = {"GroupButton", "GroupOpenButton", "EditButton"} | header
    objs = [o for o in page_frame()
            if o[0] not in dropped and not o[0].startswith(("RankButton", "ArrawButton"))]
    right = gx + gw
    objs += [
        panel("BgBasePanel", right, PAGE_HEADER_H + 2, 1920 - right, PAGE_H - PAGE_HEADER_H - 2, WINDOW),
        panel("ExpPanel", right, PAGE_HEADER_H + 2, 1920 - right, 0, WINDOW, 0, Pickable="false", Visible="false"),
    ]
    # The product's own tab row, as on the other strategy pages.
    objs += with_tabs(page_header(right, 1920 - right, False), PLEN_PAGE_TABS)
    # Two columns of cells in the list panel (the grid's width less its
    # scroll bar), as far from its right edge as from its left.
    list_w, cell_h, margin = gw - 10, 48, 8
    cell_w = (list_w - 3 * margin) // 2
    objs += [
        side_button("FuncButton0", 8, 8, 148, 48, "多方機器人", RISE, Selectable="true"),
        side_button("FuncButton1", 164, 8, 148, 48, "空方機器人", FALL, Selectable="true"),
        panel("GridBackPanel", gx, 0, gw, PAGE_H, BOARD),
        panel("GridLine", right - 2, 0, 2, PAGE_H, LINE),
        label("TopLabel", gx, 0, gw - 2, title_h, "選股群組", 20, MUTED),
        panel("BrokerListPanel", gx, title_h, list_w, PAGE_H - title_h, BOARD),
        obj("ScrollBar3", "scrollbar", right - 8, title_h, 4, PAGE_H - title_h, **scroll_bar_colors("")),
        # The cell templates: the first cell's place, their extent with the
        # margin before them the cell's size.
        hidden(side_button("LongButton", gx + margin, title_h + margin, cell_w, cell_h, "", TEXT, Selectable="true",
                           CaptionAutoScale="true", FitCaptionPadding=str(margin))),
        hidden(side_button("ShortButton", gx + margin, title_h + margin, cell_w, cell_h, "", TEXT,
                           Selectable="true", CaptionAutoScale="true", FitCaptionPadding=str(margin))),
        hidden(button("OkButton", gx + margin, PAGE_H - 56, gw - 2 * margin - 2, 48, "確定", primary=True, size=22,
                      color=RAISED)),
    ]
    return objs


register(__name__, {
    "scoutpageframeui.xml": scout_page_frame,
    "aipageframeui.xml": ai_page_frame,
})
