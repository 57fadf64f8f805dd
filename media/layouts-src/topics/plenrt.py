"""Layouts: Plen realtime chart."""

import os

from palette import (
    ACCENT, BOARD, BOLD, CENTER, LEFT_MIDDLE, LINE, MUTED, RAISED, TEXT, WINDOW, argb, button, font, html,
    label, obj, panel,
)
from shared import MEDIA, check, hidden, register
from topics.detail import BROWSE_DEPTH_H, KLINE_TRADE_HEADERS, browse_depth, trade_list
from topics.kline import KLINE_AREA_H, KLINE_AREA_W, KLINE_SIDE_W


# The Plen realtime chart: the legend line with the lock, mode, CDP and
# signal buttons over the price chart (09:00 to 13:30), the row of the full
# button, the index boxes and the five line boxes (each in its line's
# colour), the volume strip, the three lower-panel tabs over the big-order,
# net-funds and volume-ratio panels; the best five at the right over the
# trade list / big-order share tabs. Marks, blink, labels and notices are
# hidden templates drawn by the screen.
PLEN_RT_BEAN = "plen_bean.png"
PLEN_RT_SHINE = "plen_shine.png"
PLEN_RT_SHINE_CENTER = "plen_shine_center.png"
PLEN_RT_LINE_BOXES = [("中軸", "2E6BFF"), ("均價", "F8C91C"), ("參考", "2EA7DF"), ("5EMA", "FF8E2B"),
                      ("30EMA", "C77DFF")]


def plen_rt_pictures():
    """The signal bean and the blink's halo and centre: white, tinted when drawn."""
    import make_sprites
    from make_sprites import ellipse, render, write_png
    write_png(os.path.join(MEDIA, PLEN_RT_BEAN), render(16, [(ellipse(0.5, 0.5, 0.44, 0.36), "FFFFFF", 0xFF)]))
    halo = [(ellipse(0.5, 0.5, r, r), "FFFFFF", a) for r, a in ((0.5, 0x30), (0.36, 0x50), (0.22, 0x90))]
    write_png(os.path.join(MEDIA, PLEN_RT_SHINE), render(24, halo))
    write_png(os.path.join(MEDIA, PLEN_RT_SHINE_CENTER),
              render(10, [(ellipse(0.5, 0.5, 0.42, 0.42), "FFFFFF", 0xFF)]))
    del make_sprites


def plen_rt_glyph(name, width, height, picture):
    return hidden(obj(name, "bitpanel", 0, 0, width, height, Color=argb(WINDOW, 0), BevelStyle="BEVEL_NONE",
                      Glyph={"Bitmap": picture, "Stretch": "1"}))


def plen_realtime_chart():
    plen_rt_pictures()
    w, h, sw = KLINE_AREA_W, KLINE_AREA_H, KLINE_SIDE_W
    sl = w - sw
    num_w, x_h, row_h, head = 80, 24, 30, 44
    cl, ct = num_w + 8, 4
    cw = sl - cl - 16
    ch = h * 44 // 100
    row = ct + ch + x_h
    vt = row + row_h + 6
    vh = h * 9 // 100
    ft = vt + vh + 6
    bt = ft + 36
    toggle = dict(Selectable="true", UseDownFont="true", DownFont=font(16, ACCENT, CENTER | BOLD)["Font"])
    down = dict(toggle, Down="true")
    objs = [
        panel("BgPanel", 0, 0, w, h, WINDOW, Hint="%d %d" % (w, h)),
        panel("RealTimeVolumePanel", cl, vt, cw, vh, WINDOW),
        panel("RealTimePanel", cl, ct, cw, ch, WINDOW, 0),
        panel("BigBasePanel", 0, bt, sl, h - bt, WINDOW),
        panel("BigPanel", cl, bt + 4, cw, h - bt - 4, WINDOW, 0),
        panel("NetFundsPanel", cl, bt + 4, cw, h - bt - 4, WINDOW, 0, Visible="false"),
        panel("MinRatioPanel", cl, bt + 4, cw, h - bt - 4, WINDOW, 0, Visible="false"),
        button("FuncButton0", cl, ft, 130, 30, "主力動向", size=17, color=RAISED, **down),
        button("FuncButton1", cl + 136, ft, 130, 30, "資金流向", size=17, color=RAISED, **toggle),
        button("FuncButton2", cl + 272, ft, 130, 30, "量比", size=17, color=RAISED, **toggle),
        button("VolFuncButton0", cl + cw - 330, ft, 106, 30, "累積量", size=16, color=RAISED, Visible="false", **down),
        button("VolFuncButton1", cl + cw - 218, ft, 106, 30, "量比", size=16, color=RAISED, Visible="false",
               **toggle),
        button("VolFuncButton2", cl + cw - 106, ft, 106, 30, "分量", size=16, color=RAISED, Visible="false",
               **toggle),
        panel("FullBasePanel", 0, 0, sl, h, WINDOW, Visible="false"),
        panel("FullRealPanel", cl, ct, cw, h - ct - x_h - row_h - 8, WINDOW, 0, Visible="false"),
        panel("FullVolumePanel", cl, ct, cw, 100, WINDOW, 0, Pickable="false", Visible="false"),
        html("Description", cl, ct, cw - 454, head, [], size=15, bar=False, ScrollType="SCROLL_NONE",
             ClientMargin="4"),
        hidden(button("LockButton", cl + cw - 554, ct + 4, 100, 32, "解除鎖定", size=16, color=RAISED)),
        button("ScoutButton", cl + cw - 448, ct + 4, 70, 32, "斥候", size=16, color=RAISED, Visible="false",
               **down),
        button("SoldierButton", cl + cw - 374, ct + 4, 70, 32, "步兵", size=16, color=RAISED, Visible="false",
               **down),
        button("WolfButton", cl + cw - 300, ct + 4, 70, 32, "狼", size=16, color=RAISED, Visible="false", **down),
        button("ModeButton", cl + cw - 212, ct + 4, 100, 32, "漲跌停", size=16, color=RAISED, **toggle),
        button("CdpButton", cl + cw - 106, ct + 4, 100, 32, "CDP", size=16, color=RAISED, **down),
        button("FullButton", cl, row, 90, row_h, "全螢幕", size=16, color=RAISED, **toggle),
    ]
    for i, (name, caption) in enumerate([("TseCheckBox", "加權"), ("OtcCheckBox", "櫃買")]):
        item = check(name, cl + 100 + i * 86, row + 3, 0, caption)
        item[2]["Font"]["Size"] = "16"
        item[2]["Height"] = 24
        item[2]["Width"] = 22
        objs.append(item)
    for k, (caption, colour) in enumerate(PLEN_RT_LINE_BOXES):
        item = check("TodayCheckBox%d" % k, cl + cw - (5 - k) * 96, row + 3, 0, caption)
        item[2]["Font"]["Size"] = "16"
        item[2]["Font"]["Color"] = argb(colour)
        item[2]["Height"] = 24
        item[2]["Width"] = 22
        if k in (1, 2, 3, 4):
            item[2]["Checked"] = "true"
        objs.append(item)
    objs += [hidden(item) for item in [
        panel("XPanel", cl, ct + ch, 72, x_h, RAISED),
        label("XLabel", cl, ct + ch, 72, x_h, "", 14, TEXT),
        panel("YPanel", 4, ct, num_w, 22, ACCENT),
        label("YLabel", 4, ct, num_w, 22, "", 14, WINDOW),
        label("NumLabel", 4, ct, num_w, 20, "", 14, TEXT, 0x310),
        label("DateLabel", cl, ct + ch, 60, x_h, "", 14, MUTED),
        label("MarkLabel", cl, ct, 64, 20, "", 14, TEXT),
        label("MainLabel", 0, 0, 4, 4, ""),
        panel("DotPanel", 0, 0, 4, 4, ACCENT), panel("DotPanel2", 0, 0, 4, 4, ACCENT),
        panel("BoardPanel", 0, 0, 4, 4, BOARD),
        label("NoDataLabel1", cl, ct, cw, ch, "資料載入中", 20, MUTED),
        label("NoDataLabel3", cl, bt, cw, h - bt, "資料載入中", 20, MUTED),
        label("NoDataLabel4", cl, bt, cw, 40, "資料載入中", 20, MUTED),
        html("LargeNameLabel", cl, bt, cw, 24, [], size=14, bar=False, ScrollType="SCROLL_NONE", ClientMargin="2"),
    ] + [label("NodeLabel%d" % k, 0, 0, 4, 4, "") for k in range(6)]]
    objs += [
        plen_rt_glyph("BeanPanel", 14, 14, PLEN_RT_BEAN),
        plen_rt_glyph("ShinePanel", 24, 24, PLEN_RT_SHINE),
        plen_rt_glyph("ShineCenterPanel", 8, 8, PLEN_RT_SHINE_CENTER),
    ]
    # The side: best five, then the two list tabs over the lists.
    objs.append(panel("SeperatePanel1", sl, 0, 2, h, LINE))
    objs += browse_depth(0, sl + 2, sw - 2, {})
    mt = BROWSE_DEPTH_H + 4
    objs += [
        button("MenuButton0", sl + 12, mt, 130, 30, "成交明細", size=17, color=RAISED, **down),
        button("MenuButton1", sl + 148, mt, 130, 30, "大單比重", size=17, color=RAISED, **toggle),
    ]
    lt = mt + 36
    lw = sw - 2
    objs.append(panel("DetailBasePanel", sl + 2, lt, lw, h - lt, WINDOW))
    objs.append(trade_list(sl + 2, lt, lw, h - lt, KLINE_TRADE_HEADERS))
    share_h = 4 * 60 + 8
    objs += [
        panel("BigRatioPanel", sl + 2, lt, lw, share_h, WINDOW, Visible="false"),
        hidden(label("BigNameLabel", sl + 22, lt + 6, lw - 40, 28, "", 16, MUTED, LEFT_MIDDLE)),
        obj("BuySellListBox", "listbox", sl + 2, lt + share_h, lw, h - lt - share_h, Visible="false",
            Headers="\n".join(["", "買", "賣", "淨"]), ShowHeader="true", HeaderHeight="32",
            HeaderColor=argb(RAISED), HeaderFont=font(16, MUTED)["Font"], ItemHeight="34",
            ItemWidth=str((lw - 12) // 4), AutoItemHeight="false", Selectable="false", GridColor=argb(LINE, 0),
            Color=argb(WINDOW), BevelStyle="BEVEL_NONE", ScrollType="SCROLL_NONE", **font(17, TEXT)),
    ]
    return objs


register(__name__, {
    "analyseplenrealtimechartui.xml": plen_realtime_chart,
})
