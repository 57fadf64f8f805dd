"""Layouts: Voxa wave band."""

import os

from palette import (
    ACCENT, BOARD, CENTER, FALL, LEFT_MIDDLE, LINE, MUTED, RAISED, RISE, TEXT, WINDOW, argb, button, font,
    html, label, obj, panel, scroll_bar_colors,
)
from shared import MEDIA, hidden, register
from topics.detail import BROWSE_DEPTH_H, KLINE_TRADE_HEADERS, browse_depth, trade_list
from topics.groups import groups_mark
from topics.kline import KLINE_AREA_H, KLINE_AREA_W, KLINE_SIDE_W
from topics.voxa import VOXA_INFO_URL


# The Voxa wave-band screen: the signal summary with the marker filter,
# trailing-stop and information buttons over the bar's description, the
# 30-minute candle chart, its day labels, the volume panel and the window's
# scroll bar; the best five and the day's trades at the right. Stars, dots,
# labels and crosshair boxes are hidden templates the screen draws.
WAVEBAND_F_STAR = ("waveband_f_star.png", "waveband_f_star_down.png")
WAVEBAND_H_STAR = ("waveband_h_star.png", "waveband_h_star_down.png")
WAVEBAND_EMA_DOT = ("waveband_ema_dot.png", "waveband_ema_dot_down.png")
WAVEBAND_YELLOW_DOT = ("waveband_yellow_dot.png", "waveband_yellow_dot_down.png")
WAVEBAND_FILTER = "waveband_filter.png"
WAVEBAND_YELLOW = "F8C91C"


def waveband_pictures():
    """F stars (long matches) solid, H stars (buy/sell logs) ringed, red for
    the first kind and green for the second (the down picture); EMA dots
    the same; the yellow dot; and the filter's three states in one row."""
    import make_sprites
    from make_sprites import ellipse, polygon, render, ring, star_points, write_png

    star = polygon(star_points(0.5, 0.54, 0.48, 0.2))
    hole = polygon(star_points(0.5, 0.56, 0.26, 0.11))
    disc = ellipse(0.5, 0.5, 0.4, 0.4)
    edge = ring(0.5, 0.5, 0.46, 0.38)
    pictures = {
        WAVEBAND_F_STAR[0]: render(32, [(star, RISE, 0xFF)]),
        WAVEBAND_F_STAR[1]: render(32, [(star, FALL, 0xFF)]),
        WAVEBAND_H_STAR[0]: render(32, [(star, RISE, 0xFF), (hole, WINDOW, 0xFF)]),
        WAVEBAND_H_STAR[1]: render(32, [(star, FALL, 0xFF), (hole, WINDOW, 0xFF)]),
        WAVEBAND_EMA_DOT[0]: render(24, [(disc, RISE, 0xFF), (edge, "FFFFFF", 0xC0)]),
        WAVEBAND_EMA_DOT[1]: render(24, [(disc, FALL, 0xFF), (edge, "FFFFFF", 0xC0)]),
        WAVEBAND_YELLOW_DOT[0]: render(24, [(disc, WAVEBAND_YELLOW, 0xFF)]),
        WAVEBAND_YELLOW_DOT[1]: render(24, [(disc, WAVEBAND_YELLOW, 0xFF), (edge, "FFFFFF", 0xC0)]),
    }
    for name, rows in pictures.items():
        write_png(os.path.join(MEDIA, name), rows)
    # The filter: both kinds, the first kind only, the second only.
    left = polygon(star_points(0.3, 0.54, 0.26, 0.11))
    right = polygon(star_points(0.7, 0.54, 0.26, 0.11))
    frames = [render(40, [(left, RISE, 0xFF), (right, FALL, 0xFF)]),
              render(40, [(left, RISE, 0xFF), (right, LINE, 0xFF)]),
              render(40, [(left, LINE, 0xFF), (right, FALL, 0xFF)])]
    write_png(os.path.join(MEDIA, WAVEBAND_FILTER), [sum((f[y] for f in frames), []) for y in range(40)])
    del make_sprites


def voxa_waveband():
    waveband_pictures()
    w, h, sw = KLINE_AREA_W, KLINE_AREA_H, KLINE_SIDE_W
    sl = w - sw
    num_w, cl, date_h, sep_h, filter_h, axis_w = 80, 88, 24, 6, 44, 88
    cw = sl - cl - axis_w
    top_h = 44
    ct = top_h + 36
    free = h - filter_h - (ct + sep_h + date_h)
    ch, vh = 2 * free // 3, free // 3
    vt = ct + ch + date_h + sep_h
    summary = ('<font color=%s>多方訊號</font> 距今 %d 根　'
               '<font color=%s>空方訊號</font> 距今 %d 根')
    objs = [
        panel("BgPanel", 0, 0, w, h, WINDOW, Hint="%d %d" % (w, h)),
        html("SummaryViewer", cl - 8, 4, cw - 320, 36, [], size=17, bar=False, ScrollType="SCROLL_NONE",
             ClientMargin="4", Hint=summary),
        obj("SwitchButton", "bitbutton", cl + cw - 300, 4, 60, 36, Caption="", Color=argb(RAISED),
            BevelStyle="BEVEL_NONE", Glyph={"Bitmap": WAVEBAND_FILTER, "Stretch": "1", "UV": "0 0 0.333333 1"},
            **font(12, TEXT, CENTER)),
        button("SetupButton", cl + cw - 232, 4, 120, 36, "移動停利", size=17, color=RAISED),
        button("InfoButton", cl + cw - 104, 4, 104, 36, "說明", size=17, color=RAISED, Hint=VOXA_INFO_URL),
        html("SubDescriptionViewer0", cl - 8, top_h, cw + 8, 34, [], size=16, bar=False, ScrollType="SCROLL_NONE",
             ClientMargin="4"),
        panel("ChartPanel", cl, ct, cw, ch, WINDOW),
        panel("SeperatePanel", 0, ct + ch + date_h, sl, sep_h, BOARD),
        panel("VolumePanel", cl, vt, cw, vh, WINDOW),
        html("SubDescriptionViewer1", cl - 8, vt, cw + 8, 28, [], size=15, bar=False, ScrollType="SCROLL_NONE",
             ClientMargin="4"),
        panel("FilterPanel", 0, h - filter_h, sl, filter_h, BOARD),
        obj("ScrollBar0", "scrollbar", cl, h - filter_h + 14, cw, 16, Orientation="HORIZONTAL",
            **scroll_bar_colors("")),
        panel("SeperatePanel1", sl, 0, 2, h, LINE),
    ]
    objs += [hidden(item) for item in [
        obj("StartEdit", "edit", 8, h - filter_h + 6, 160, 32, Hint="起始日", ShowHintWhenEmpty="true",
            AutoSize="false", Color=argb(RAISED), BevelStyle="BEVEL_NONE", **font(16, TEXT, LEFT_MIDDLE)),
        obj("EndEdit", "edit", 200, h - filter_h + 6, 160, 32, Hint="結束日", ShowHintWhenEmpty="true",
            AutoSize="false", Color=argb(RAISED), BevelStyle="BEVEL_NONE", **font(16, TEXT, LEFT_MIDDLE)),
        label("EditLabel", 168, h - filter_h + 6, 32, 32, "~", 16, MUTED),
        panel("TrianglePanel", cl, ct, 8, 8, ACCENT),
        button("HighLowButton", cl, ct, 60, 28, "高低", size=14, color=RAISED),
        groups_mark("FStarButton", cl, ct, 24, WAVEBAND_F_STAR[0], WAVEBAND_F_STAR[1]),
        groups_mark("HStarButton", cl, ct, 24, WAVEBAND_H_STAR[0], WAVEBAND_H_STAR[1]),
        groups_mark("EmaDotButton", cl, ct, 16, WAVEBAND_EMA_DOT[0], WAVEBAND_EMA_DOT[1]),
        groups_mark("YellowDotButton", cl, ct, 16, WAVEBAND_YELLOW_DOT[0], WAVEBAND_YELLOW_DOT[1]),
        label("NumLabel", 4, ct, num_w, 20, "", 14, TEXT, 0x310),
        label("DateLabel", cl, ct + ch, 96, date_h, "", 14, MUTED),
        label("MarkLabel", cl, ct, 64, 20, "", 14, TEXT),
        panel("XPanel", cl, ct + ch, 104, date_h, RAISED),
        label("XLabel", cl, ct + ch, 104, date_h, "", 14, TEXT),
        panel("YPanel", cl + cw, ct, axis_w - 4, 22, ACCENT),
        label("YLabel", cl + cw, ct, axis_w - 4, 22, "", 14, WINDOW),
        label("NoDataLabel1", cl, ct, cw, ch, "資料載入中", 20, MUTED),
        label("NoDataLabel3", cl, vt, cw, vh, "資料載入中", 20, MUTED),
        label("NoDataLabel4", cl, ct, cw, 40, "資料載入中", 20, MUTED),
    ]]
    # The side: best five over the day's trades.
    objs += browse_depth(0, sl + 2, sw - 2, {})
    lt = BROWSE_DEPTH_H + 4
    trades = trade_list(sl + 2, lt, sw - 2, h - lt, KLINE_TRADE_HEADERS)
    trades[2]["Font"] = font(15, TEXT)["Font"]  # "hh:mm:ss" fits its column
    objs.append(trades)
    return objs


register(__name__, {
    "analysevoxawavebandui.xml": voxa_waveband,
})
