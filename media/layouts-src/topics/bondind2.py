"""Layouts: bond induction screen, its screen."""

import os

from palette import (
    ACCENT, BOARD, BOLD, CENTER, LEFT_MIDDLE, LINE, MUTED, RAISED, TEXT, WINDOW, argb, button, font, html,
    label, obj, panel, scroll_bar_colors,
)
from shared import MEDIA, hidden, register
from topics.kline import KLINE_AREA_H, KLINE_AREA_W, kline_arrow
from topics.techchart import tech_picture


# The bond K-line induction screen: the legend over the stock's candle chart,
# the separator, the upper-kind picker with the bond strip beside it, the
# two-half indicator panel, the lower-kind strip and the filter bar; at the
# right the bond's card beside its strategy flags. The full layout (no bond
# on the page row) widens the charts over the card's column. The screen
# places the rows vertically on every resize.
CB_IND_KINDS = ["可轉債K線", "成交量", "主力", "指標", "外資", "投信", "自營商", "融資", "融券", "KD", "MACD", "RSI",
                "DMI", "乖離", "突破", "可轉債量"]


def cb_card_rule():
    """hline.png: the card's section rule, a one-pixel line in the divider
    colour over a transparent band."""
    from make_sprites import write_png
    w, h = 280, 9
    line = [int(LINE[i:i + 2], 16) for i in (0, 2, 4)] + [0xFF]
    rows = [[tuple(line) if y == h // 2 else (0, 0, 0, 0) for _ in range(w)] for y in range(h)]
    write_png(os.path.join(MEDIA, "hline.png"), rows)


def cb_induction_page(compact=False):
    cb_card_rule()
    w, h = KLINE_AREA_W, KLINE_AREA_H
    card_w = 420 if compact else 460
    card_x = w - card_w
    cl, scale_w, legend_h, sep_h, x_h, sel_h, func_h, filter_h = 8, 72, 30, 4, 26, 30, 40, 36
    cw, fw = card_x - cl - scale_w, w - cl - scale_w
    ct = legend_h
    filter_top = h - filter_h
    func_top = filter_top - func_h
    avail = func_top - 3 * sep_h - (x_h + ct + sel_h)
    chart_h = 2 * avail // 5
    row_top = ct + chart_h + 3 * sep_h
    pane_top = row_top + sel_h
    pane_h = 3 * avail // 5
    sel_w = 150
    objs = [
        panel("BgPanel", 0, 0, w, h, WINDOW, Hint="%d %d" % (w, h)),
        html("SubDescriptionViewer0", cl, 0, fw, legend_h, [], size=15, bar=False, ScrollType="SCROLL_NONE",
             ClientMargin="4"),
        panel("ChartPanel", cl, ct, cw, chart_h, WINDOW),
        hidden(panel("FullChartPanel", cl, ct, fw, chart_h, WINDOW)),
        panel("SeperatePanel", 0, ct + chart_h + sep_h, card_x, sep_h, LINE),
        panel("SeperatePanel2", card_x, 0, 2, h, LINE),
        button("FuncSelectButton", cl, row_top, sel_w, sel_h, CB_IND_KINDS[0], size=15, color=RAISED),
        obj("FuncOpenButton", "button", cl + sel_w - 24, row_top + 4, 20, sel_h - 8, Caption="▼",
            Color=argb(RAISED, 0), BevelStyle="BEVEL_NONE", Flat="true", Selectable="true",
            UseDownFont="true", DownFont=font(13, ACCENT, CENTER)["Font"], Pickable="false", **font(13, MUTED)),
        panel("GroupPanel", cl + sel_w + 8, row_top, card_x - cl - sel_w - 16, sel_h, WINDOW),
        hidden(obj("GroupButton", "button", cl + sel_w + 8, row_top, 112, sel_h, Caption="", Color=argb(RAISED),
                   BevelStyle="BEVEL_NONE", Flat="true", Selectable="true", UseDownFont="true",
                   DownFont=font(15, ACCENT, CENTER | BOLD)["Font"], **font(15, TEXT, CENTER))),
        panel("VolumePanel", cl, pane_top, cw, pane_h, WINDOW),
        hidden(panel("FullVolumePanel", cl, pane_top, fw, pane_h, WINDOW)),
        html("SubDescriptionViewer1", cl, pane_top, fw, 24, [], size=14, bar=False, ScrollType="SCROLL_NONE",
             ClientMargin="3"),
        hidden(tech_picture("TrianglePanel", 10, 8, "tech_marker.png")),
        hidden(label("NumLabel", 0, 0, scale_w - 4, 20, "", 14, MUTED, LEFT_MIDDLE)),
        hidden(label("DateLabel", 0, 0, 64, x_h, "", 14, MUTED)),
        hidden(label("MarkLabel", 0, 0, 64, 20, "", 14, TEXT, 0x310)),
        hidden(label("NameLabel", 0, 0, 120, 20, "", 14, TEXT)),
        hidden(panel("XPanel", cl, 0, 110, x_h, RAISED)),
        hidden(label("XLabel", cl, 0, 110, x_h, "", 15, TEXT)),
        hidden(panel("YPanel", cl + cw, ct, scale_w, 22, RAISED)),
        hidden(label("YLabel", cl + cw, ct, scale_w, 22, "", 15, TEXT)),
        hidden(label("NoDataLabel", cl, ct, cw, 40, "資料載入中…", 20, MUTED)),
        panel("FuncPanel", cl, func_top, card_x - 2 * cl, func_h, BOARD),
        hidden(obj("ScrollBar3", "scrollbar", cl, 0, 100, 8, Orientation="HORIZONTAL", **scroll_bar_colors(""))),
        hidden(kline_arrow("LeftButton", cl, func_top + 4, func_h - 8, "left")),
        hidden(kline_arrow("RightButton", card_x - cl - 28, func_top + 4, func_h - 8, "right")),
        panel("FilterPanel", 0, filter_top, card_x, filter_h, BOARD),
        hidden(panel("FullFilterPanel", 0, filter_top, w, filter_h, BOARD)),
        obj("ScrollBar0", "scrollbar", 0, filter_top + 8, card_x, filter_h - 16, Orientation="HORIZONTAL",
            **scroll_bar_colors("")),
        hidden(label("EditLabel", cl, filter_top, 20, filter_h, "~", 15, MUTED)),
        hidden(obj("StartEdit", "edit", cl, filter_top + 4, 10, filter_h - 8, AutoSize="false",
                   Color=argb(RAISED), BevelStyle="BEVEL_NONE", **font(15, TEXT, LEFT_MIDDLE))),
        hidden(obj("EndEdit", "edit", cl, filter_top + 4, 10, filter_h - 8, AutoSize="false",
                   Color=argb(RAISED), BevelStyle="BEVEL_NONE", **font(15, TEXT, LEFT_MIDDLE))),
        html("CardViewer", card_x + 2, 0, card_w - 232, h, [], size=16, ClientMargin="10"),
        obj("TriggerListBox", "listbox", w - 226, 12, 220, 36 * 6, Headers="條件\n符合", ShowHeader="false",
            ItemWidth="110", ItemHeight="36", AutoItemHeight="false", TextPadding="8", Selectable="false",
            GridColor=argb(LINE), Color=argb(RAISED), BevelStyle="BEVEL_NONE", **font(16, TEXT, LEFT_MIDDLE)),
    ]
    # The upper-kind list: row k names kind k.
    objs.append(hidden(obj("FuncListBox", "listbox", cl, pane_top, sel_w, 28 * len(CB_IND_KINDS),
                           Items="\n".join(CB_IND_KINDS), ItemHeight="28", ItemWidth=str(sel_w),
                           AutoItemHeight="false", TextPadding="8", GridColor=argb(LINE), Color=argb(RAISED),
                           BevelStyle="BEVEL_NONE", HighlightColor=argb(ACCENT, 0x40),
                           **font(15, TEXT, LEFT_MIDDLE))))
    # The lower-kind buttons: each Hint starts with its kind.
    kind_w = 84
    for i, caption in enumerate(CB_IND_KINDS):
        props = font(15, TEXT, CENTER)
        props.update({"UseDownFont": "true", "DownFont": font(15, ACCENT, CENTER | BOLD)["Font"]})
        objs.append(hidden(obj("FuncButton%d" % i, "button", cl + i * (kind_w + 5), func_top + 4, kind_w, func_h - 8,
                               Caption=caption, Hint="%d %s" % (i, caption), Color=argb(RAISED),
                               BevelStyle="BEVEL_NONE", Flat="true", Selectable="true", **props)))
    return objs


register(__name__, {
    "analysecbinductionui.xml": cb_induction_page,
    "analysecbinductionminiui.xml": lambda: cb_induction_page(compact=True),
})
