"""Layouts: intraday chart page."""

import os

from palette import (
    ACCENT, BOLD, CENTER, LINE, MUTED, RAISED, TEXT, WINDOW, argb, button, font, html, label, obj, panel,
)
from shared import MEDIA, check, hidden, register
from topics.detail import BROWSE_DEPTH_H, KLINE_TRADE_HEADERS, browse_depth, trade_list
from topics.kline import KLINE_AREA_H, KLINE_AREA_W, KLINE_SIDE_W


# The intraday chart page: the quote line with the range, CDP and lock
# buttons over the price chart (09:00 to 13:30), the time axis, the option
# row (full size, the two index lines, the five option boxes placed from the
# right by the screen), the volume bars, the two money-flow panels under
# their buttons; the best five and the day's trades at the right. The full
# size covers the left part with one price chart and its volume strip.
# Axis labels, tags, marks, the glow glyphs and the legends are templates.
INTRADAY_OPTIONS = [("TodayCheckBox0", "開盤", ACCENT), ("TodayCheckBox1", "均價", "FFFFFF"),
                    ("TodayCheckBox2", "參考", "2EA7DF"), ("TodayCheckBox3", "5EMA", "FF8E2B"),
                    ("TodayCheckBox4", "30EMA", "C77DFF")]


def intraday_glyphs():
    """The glow and the dot at the newest point: white, tinted when drawn."""
    import make_sprites
    media = MEDIA
    glow = [(make_sprites.ellipse(0.5, 0.5, r, r), "FFFFFF", a) for r, a in ((0.5, 0x30), (0.36, 0x50), (0.22, 0x90))]
    make_sprites.write_png(os.path.join(media, "intraday_glow.png"), make_sprites.render(24, glow))
    dot = [(make_sprites.ellipse(0.5, 0.5, 0.42, 0.42), "FFFFFF", 0xFF)]
    make_sprites.write_png(os.path.join(media, "intraday_dot.png"), make_sprites.render(10, dot))


def intraday_page(variant=False):
    intraday_glyphs()
    w, h, sw = KLINE_AREA_W, KLINE_AREA_H, KLINE_SIDE_W
    sl = w - sw
    num_w, x_h, box_h, head = 80, 24, 28, 40
    cl, ct = num_w + 8, 4
    cw = sl - cl - 16
    ch = h * 43 // 100
    row = ct + ch + x_h
    vt = row + box_h + 8
    vh = h * 9 // 100
    ft = vt + vh + 8
    bt = ft + 36
    toggle_props = dict(Selectable="true", UseDownFont="true", DownFont=font(16, ACCENT, CENTER | BOLD)["Font"])
    func_props = dict(toggle_props)
    func_props["DownFont"] = font(17, ACCENT, CENTER | BOLD)["Font"]
    # Drawing order: the charts and flow panels, then the full size over
    # them, then the quote line, the buttons and the option row over both.
    objs = [
        panel("BgPanel", 0, 0, w, h, WINDOW, Hint="%d %d" % (w, h)),
        panel("RealTimeVolumePanel", cl, vt, cw, vh, WINDOW),
        panel("RealTimePanel", cl, ct, cw, ch, WINDOW, 0),
        panel("BigBasePanel", 0, bt, sl, h - bt, WINDOW),
        panel("BigPanel", cl, bt, cw, h - bt, WINDOW, 0),
        panel("NetFundsPanel", cl, bt, cw, h - bt, WINDOW, 0),
        button("FuncButton0", cl, ft, 130, 30, "主力動向", size=17, color=RAISED, **func_props),
        button("FuncButton1", cl + 136, ft, 130, 30, "資金流向", size=17, color=RAISED, **func_props),
        panel("FullBasePanel", 0, 0, sl, h, WINDOW),
        panel("FullVolumePanel", cl, ct, cw, 100, WINDOW, 0, Pickable="false"),
        panel("FullRealPanel", cl, ct, cw, h - ct - x_h - box_h - 8, WINDOW, 0),
        html("Description", cl, ct, cw - 330, head, [], size=16, bar=False, ScrollType="SCROLL_NONE",
             ClientMargin="4"),
        hidden(button("LockButton", cl + cw - 320, ct + 4, 100, 32, "解除鎖定", size=16, color=RAISED)),
        button("ModeButton", cl + cw - 212, ct + 4, 100, 32, "漲跌停", size=16, color=RAISED, **toggle_props),
        button("CdpButton", cl + cw - 104, ct + 4, 100, 32, "CDP", size=16, color=RAISED, Down="true",
               **toggle_props),
        button("FullButton", cl, row, 90, box_h, "全螢幕", size=16, color=RAISED, **toggle_props),
    ]
    for i, (name, caption) in enumerate([("TseCheckBox", "加權"), ("OtcCheckBox", "櫃買")]):
        item = check(name, cl + 100 + i * 90, row, 0, caption)
        item[2]["Font"]["Size"] = "16"
        item[2]["Height"] = box_h
        item[2]["Width"] = 22
        objs.append(item)
    for i, (name, caption, colour) in enumerate(INTRADAY_OPTIONS):
        # The screen places them from the chart's right edge (the variant
        # only the two EMA boxes; the others keep these places).
        item = check(name, cl + 280 + i * 90, row, 0, caption)
        item[2]["Font"]["Color"] = argb(colour)
        item[2]["Font"]["Size"] = "16"
        item[2]["Height"] = box_h
        item[2]["Width"] = 22
        item[2]["Checked"] = "true" if i in (1, 3, 4) else "false"
        objs.append(item)
    objs += [hidden(item) for item in [
        panel("XPanel", cl, ct + ch, 72, x_h, RAISED),
        label("XLabel", cl, ct + ch, 72, x_h, "", 14, TEXT),
        panel("YPanel", 4, ct, num_w, 22, ACCENT),
        label("YLabel", 4, ct, num_w, 22, "", 14, WINDOW),
        label("NumLabel", 4, ct, num_w, 20, "", 14, TEXT, 0x310),
        label("DateLabel", cl, ct + ch, 60, x_h, "", 14, MUTED),
        label("MarkLabel", cl, ct, 64, 20, "", 14, TEXT),
        label("NoDataLabel1", cl, ct, cw, ch, "資料載入中", 20, MUTED),
        label("NoDataLabel3", cl, bt, cw, h - bt, "資料載入中", 20, MUTED),
        label("NoDataLabel4", cl, bt, cw, 40, "資料載入中", 20, MUTED),
        obj("ShinePanel", "bitpanel", 0, 0, 24, 24, Color=argb(WINDOW, 0), BevelStyle="BEVEL_NONE",
            Glyph={"Bitmap": "intraday_glow.png", "Stretch": "1"}),
        obj("ShineCenterPanel", "bitpanel", 0, 0, 8, 8, Color=argb(WINDOW, 0), BevelStyle="BEVEL_NONE",
            Glyph={"Bitmap": "intraday_dot.png", "Stretch": "1"}),
        panel("DotPanel", 0, 0, 4, 4, ACCENT), panel("DotPanel2", 0, 0, 4, 4, ACCENT),
        label("MainLabel", 0, 0, 4, 4, ""),
        html("LargeNameLabel", cl, bt, cw, 26, [], size=15, bar=False, ScrollType="SCROLL_NONE",
             ClientMargin="2"),
    ]]
    objs.append(panel("SeperatePanel1", sl, 0, 2, h, LINE))
    objs += browse_depth(0, sl + 2, sw - 2, {})
    objs.append(panel("DetailBasePanel", sl + 2, BROWSE_DEPTH_H + 4, sw - 2, h - BROWSE_DEPTH_H - 4, WINDOW))
    objs.append(trade_list(sl + 2, BROWSE_DEPTH_H + 4, sw - 2, h - BROWSE_DEPTH_H - 4, KLINE_TRADE_HEADERS))
    return objs


def intraday_chart_variant():
    return intraday_page(True)


register(__name__, {
    "analyserealtimechartui.xml": intraday_page,
    "analysechartui.xml": intraday_chart_variant,
})
