"""Layouts: Plen charts."""

import os

from palette import (
    ACCENT, FALL, LEFT_MIDDLE, LINE, MUTED, RAISED, RISE, TEXT, WINDOW, argb, button, html, label, obj,
    panel, scroll_bar_colors,
)
from shared import MEDIA, hidden, register
from topics.detail import BROWSE_DEPTH_H, KLINE_TRADE_HEADERS, browse_depth, trade_list
from topics.kline import KLINE_AREA_H, KLINE_AREA_W, KLINE_SIDE_W


# The kama screen: the score gauge with its label, the buy/sell donut with
# the amounts, the description line over the minute candles, the volume,
# score and kama bands over the window's scroll bar; the best five at the
# right over the day's trades. Gauge cells, stars and rings are glyph strips
# drawn by the screen.
PLEN_SCORE_CELLS = "plen_score_cells.png"
PLEN_SCORE_STARS = "plen_score_stars.png"
PLEN_BULL_RING = "plen_bull_ring.png"
PLEN_BEAR_RING = "plen_bear_ring.png"
PLEN_CELL_W, PLEN_CELL_H, PLEN_STAR, PLEN_RING = 22, 40, 36, 124


def plen_pictures():
    """The gauge's cell strip (unlit, lit), its star strip (empty, full,
    half) and the donut's two rings."""
    import make_sprites
    from make_sprites import polygon, render, ring, star_points, write_png

    def strip(frames):
        return [sum((frame[y] for frame in frames), []) for y in range(len(frames[0]))]

    cell = polygon([(0.14, 0.06), (0.86, 0.06), (0.86, 0.94), (0.14, 0.94)])
    cells = [render(PLEN_CELL_W, [(cell, LINE, 0xFF)], PLEN_CELL_H),
             render(PLEN_CELL_W, [(cell, RISE, 0xFF)], PLEN_CELL_H)]
    star = polygon(star_points(0.5, 0.53, 0.47, 0.2))
    left = polygon([(0, 0), (0.5, 0), (0.5, 1), (0, 1)])
    half = lambda x, y: star(x, y) and left(x, y)
    stars = [render(PLEN_STAR, [(star, LINE, 0xFF)]), render(PLEN_STAR, [(star, ACCENT, 0xFF)]),
             render(PLEN_STAR, [(star, LINE, 0xFF), (half, ACCENT, 0xFF)])]
    write_png(os.path.join(MEDIA, PLEN_SCORE_CELLS), strip(cells))
    write_png(os.path.join(MEDIA, PLEN_SCORE_STARS), strip(stars))
    for name, colour in ((PLEN_BULL_RING, RISE), (PLEN_BEAR_RING, FALL)):
        write_png(os.path.join(MEDIA, name), render(PLEN_RING, [(ring(0.5, 0.5, 0.49, 0.36), colour, 0xFF)]))
    del make_sprites


def plen_glyph(name, left, top, width, height, picture, frames):
    return hidden(obj(name, "bitpanel", left, top, width, height, Color=argb(WINDOW, 0), BevelStyle="BEVEL_NONE",
                      Glyph={"Bitmap": picture, "UV": "0 0 %g 1" % (1.0 / frames), "Stretch": "1"}))


def plen_kama():
    plen_pictures()
    w, h, sw = KLINE_AREA_W, KLINE_AREA_H, KLINE_SIDE_W
    sl = w - sw
    num_w, x_h = 80, 24
    cl = num_w + 8
    cw = sl - cl - 16
    gauge_w = 20 * PLEN_CELL_W + 2 * PLEN_STAR + 16
    donut_l = cl + gauge_w + 24
    amount_l = donut_l + PLEN_RING + 20
    ct = 188
    ch = (h - ct) * 36 // 100
    bt = ct + ch + x_h + 8
    sb_h = 14
    objs = [
        panel("BgPanel", 0, 0, w, h, WINDOW, Hint="%d %d" % (w, h)),
        panel("KamaPanel", cl, 10, gauge_w, PLEN_CELL_H + 8, WINDOW),
        plen_glyph("ScorePanel", cl, 14, PLEN_CELL_W, PLEN_CELL_H, PLEN_SCORE_CELLS, 2),
        plen_glyph("StarPanel", cl + 20 * PLEN_CELL_W + 12, 16, PLEN_STAR, PLEN_STAR, PLEN_SCORE_STARS, 3),
        html("KamaLabel", cl, 64, gauge_w, 64, [], size=26, bar=False, ScrollType="SCROLL_NONE", ClientMargin="4",
             AutoScroll="false"),
        panel("DonusPanel", donut_l, 6, PLEN_RING, PLEN_RING, WINDOW),
        plen_glyph("BullPanel", donut_l, 6, PLEN_RING, PLEN_RING, PLEN_BULL_RING, 1),
        plen_glyph("BearPanel", donut_l, 6, PLEN_RING, PLEN_RING, PLEN_BEAR_RING, 1),
        label("BullLabel", amount_l, 12, sl - amount_l - 8, 34, "", 20, RISE, LEFT_MIDDLE),
        label("BearLabel", amount_l, 50, sl - amount_l - 8, 34, "", 20, FALL, LEFT_MIDDLE),
        label("NetFundsLabel", amount_l, 88, sl - amount_l - 8, 34, "", 20, TEXT, LEFT_MIDDLE),
        panel("SeparatorPanel", 0, 138, sl, 1, LINE),
        # The texts over the charts are laid out at one size and shown at
        # another: they never scroll.
        html("Description", cl, 144, cw, 40, [], size=16, bar=False, ScrollType="SCROLL_NONE", ClientMargin="4",
             AutoScroll="false"),
        panel("RealTimePanel", cl, ct, cw, ch, WINDOW, 0),
        panel("BigBasePanel", 0, bt, sl, h - bt, WINDOW),
        panel("BigPanel", cl, bt + 4, cw, h - bt - 4 - sb_h - 4, WINDOW, 0),
        obj("ScrollBar", "scrollbar", cl, h - sb_h, cw, sb_h, Orientation="HORIZONTAL", **scroll_bar_colors("")),
    ]
    objs += [hidden(item) for item in [
        panel("XPanel", cl, ct + ch, 72, x_h, RAISED),
        label("XLabel", cl, ct + ch, 72, x_h, "", 14, TEXT),
        panel("YPanel", 4, ct, num_w, 22, ACCENT),
        label("YLabel", 4, ct, num_w, 22, "", 14, WINDOW),
        label("NumLabel", 4, ct, num_w, 20, "", 14, TEXT, 0x310),
        label("DateLabel", cl, ct + ch, 60, x_h, "", 14, MUTED),
        label("MainLabel", 0, 0, 4, 4, ""),
        label("MarkLabel", cl, ct, 64, 20, "", 14, TEXT),
        panel("ShinePanel", 0, 0, 4, 4, ACCENT), panel("ShineCenterPanel", 0, 0, 4, 4, ACCENT),
        panel("DotPanel", 0, 0, 4, 4, ACCENT), panel("DotPanel2", 0, 0, 4, 4, ACCENT),
        label("NoDataLabel1", cl, ct, cw, ch, "資料載入中", 20, MUTED),
        label("NoDataLabel3", cl, bt, cw, h - bt, "資料載入中", 20, MUTED),
        label("NoDataLabel4", cl, bt, cw, 40, "資料載入中", 20, MUTED),
        button("LockButton", cl + cw - 106, ct + 4, 100, 32, "解除鎖定", size=16, color=RAISED),
        html("LargeNameLabel", cl, bt, cw, 26, [], size=15, bar=False, ScrollType="SCROLL_NONE", ClientMargin="2",
             AutoScroll="false"),
    ]]
    objs.append(panel("SeperatePanel1", sl, 0, 2, h, LINE))
    objs += browse_depth(0, sl + 2, sw - 2, {})
    lt = BROWSE_DEPTH_H + 4
    objs.append(panel("DetailBasePanel", sl + 2, lt, sw - 2, h - lt, WINDOW))
    objs.append(trade_list(sl + 2, lt, sw - 2, h - lt, KLINE_TRADE_HEADERS))
    return objs


register(__name__, {
    "analyseplenkamaui.xml": plen_kama,
})
