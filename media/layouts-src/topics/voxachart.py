"""Layouts: Voxa realtime chart."""

from palette import (
    ACCENT, BOARD, BOLD, CENTER, FALL, LEFT_MIDDLE, LINE, MUTED, RAISED, RISE, TEXT, WINDOW, argb, button,
    font, html, label, obj, panel, scroll_bar_colors,
)
from shared import check, dim, hidden, register
from topics.detail import BROWSE_DEPTH_H, KLINE_TRADE_HEADERS, browse_depth, trade_list
from topics.kline import KLINE_AREA_H, KLINE_AREA_W, KLINE_SIDE_W
from topics.techchart import tech_picture


# The Voxa realtime chart: the legend with the range, CDP and options
# buttons over the price chart (09:00 to 13:30), the time axis, the strip of
# trigger stamps, the toolbar (full size, the two index lines, the previous-
# day and today level rows with their mirrors), the volume bars and the big-
# order / net-funds panels under their tabs; the best five at the right over
# the trade list / trigger list tabs. Rows, stamps, tags and labels are
# hidden templates drawn by the screen.
VOXA_DAY_BOXES = [("開", "F8C91C"), ("高", "FF3030"), ("低", "00B9F2")]


def voxa_realtime_chart(variant=False):
    w, h, sw = KLINE_AREA_W, KLINE_AREA_H, KLINE_SIDE_W
    sl = w - sw
    num_w, x_h, box_h, head, strip_h = 80, 24, 30, 44, 34
    cl, ct = num_w + 8, 4
    cw = sl - cl - 16
    ch = h * (38 if not variant else 44) // 100
    row = ct + ch + x_h
    bar = row + strip_h
    vt = bar + box_h + 8
    vh = h * 9 // 100
    ft = vt + vh + 8
    bt = ft + 36
    toggle = dict(Selectable="true", UseDownFont="true", DownFont=font(16, ACCENT, CENTER | BOLD)["Font"])
    objs = [
        panel("BgPanel", 0, 0, w, h, WINDOW, Hint="%d %d" % (w, h)),
        panel("RealTimeVolumePanel", cl, vt, cw, vh, WINDOW),
        panel("RealTimePanel", cl, ct, cw, ch, WINDOW, 0),
        panel("BigBasePanel", 0, bt, sl, h - bt, WINDOW),
        panel("BigPanel", cl, bt + 30, cw, h - bt - 30, WINDOW, 0),
        panel("NetFundsPanel", cl, bt + 30, cw, h - bt - 30, WINDOW, 0),
        html("LargeNameLabel", cl, bt, cw, 20, [], size=14, bar=False, ScrollType="SCROLL_NONE", ClientMargin="1",
             Visible="false"),
        button("FuncButton0", cl, ft, 130, 30, "主力動向", size=17, color=RAISED, **toggle),
        button("FuncButton1", cl + 136, ft, 130, 30, "資金流向", size=17, color=RAISED, **toggle),
        panel("FullBasePanel", 0, 0, sl, h, WINDOW, Visible="false"),
        panel("FullVolumePanel", cl, ct, cw, 100, WINDOW, 0, Pickable="false", Visible="false"),
        panel("FullRealPanel", cl, ct, cw, h - ct - x_h - strip_h - box_h - 8, WINDOW, 0, Visible="false"),
        html("Description", cl, ct, cw - 440, head, [], size=14, bar=False, ScrollType="SCROLL_NONE",
             ClientMargin="4"),
        hidden(button("LockButton", cl + cw - 430, ct + 4, 100, 32, "解除鎖定", size=16, color=RAISED)),
        button("ModeButton", cl + cw - 322, ct + 4, 100, 32, "漲跌停", size=16, color=RAISED, **toggle),
        button("CdpButton", cl + cw - 214, ct + 4, 100, 32, "CDP", size=16, color=RAISED, **toggle),
        button("SettingButton", cl + cw - 106, ct + 4, 100, 32, "線圖設定", size=16, color=RAISED),
        panel("TriggerListPanel", cl, row, cw, strip_h, WINDOW),
        button("FullButton", cl, bar, 90, box_h, "全螢幕", size=16, color=RAISED, **toggle),
    ]
    for i, (name, caption) in enumerate([("TseCheckBox", "加權"), ("OtcCheckBox", "櫃買")]):
        item = check(name, cl + 100 + i * 86, bar, 0, caption)
        item[2]["Font"]["Size"] = "16"
        item[2]["Height"] = 24
        item[2]["Width"] = 22
        objs.append(item)
    day_left = cl + 290
    objs += [
        button("DayButton0", day_left, bar, 70, box_h, "昨日", size=16, color=RAISED, **toggle),
        button("DayButton1", day_left + 76, bar, 70, box_h, "今日", size=16, color=RAISED, **toggle),
    ]
    for prefix in ("Last", "Today", "Laston", "Todayon"):
        for k, (caption, colour) in enumerate(VOXA_DAY_BOXES):
            item = check("%sCheckBox%d" % (prefix, k), day_left + 160 + k * 70, bar, 0, caption)
            item[2]["Font"]["Size"] = "16"
            item[2]["Font"]["Color"] = argb(colour if "on" not in prefix else MUTED)
            item[2]["Height"] = 24
            item[2]["Width"] = 22
            item[2]["Visible"] = "false"
            objs.append(item)
    stamp = dict(toggle)
    stamp["DownFont"] = font(14, TEXT, CENTER | BOLD)["Font"]
    objs += [hidden(item) for item in [
        button("BullButton%d" % k, cl, row + 3, wdt, strip_h - 6, "", size=14, color=RISE, **stamp)
        for k, wdt in enumerate((60, 60, 110, 130))
    ] + [
        button("BearButton%d" % k, cl, row + 3, wdt, strip_h - 6, "", size=14, color=FALL, **stamp)
        for k, wdt in enumerate((60, 60, 110, 130))
    ]]
    objs += [hidden(item) for item in [
        panel("XPanel", cl, ct + ch, 72, x_h, RAISED),
        label("XLabel", cl, ct + ch, 72, x_h, "", 14, TEXT),
        panel("YPanel", 4, ct, num_w, 22, ACCENT),
        label("YLabel", 4, ct, num_w, 22, "", 14, WINDOW),
        label("NumLabel", 4, ct, num_w, 20, "", 14, TEXT, 0x310),
        label("DateLabel", cl, ct + ch, 60, x_h, "", 14, MUTED),
        label("MarkLabel", cl, ct, 64, 20, "", 14, TEXT),
        label("MainLabel", 0, 0, 4, 4, ""),
        label("NoDataLabel1", cl, ct, cw, ch, "資料載入中", 20, MUTED),
        label("NoDataLabel3", cl, bt, cw, h - bt, "資料載入中", 20, MUTED),
        label("NoDataLabel4", cl, bt, cw, 40, "資料載入中", 20, MUTED),
        obj("ShinePanel", "bitpanel", 0, 0, 24, 24, Color=argb(WINDOW, 0), BevelStyle="BEVEL_NONE",
            Glyph={"Bitmap": "intraday_glow.png", "Stretch": "1"}),
        obj("ShineCenterPanel", "bitpanel", 0, 0, 8, 8, Color=argb(WINDOW, 0), BevelStyle="BEVEL_NONE",
            Glyph={"Bitmap": "intraday_dot.png", "Stretch": "1"}),
        panel("DotPanel", 0, 0, 4, 4, ACCENT), panel("DotPanel2", 0, 0, 4, 4, ACCENT),
        tech_picture("MidiumPanel", 20, 20, "voxa_midium.png"),
        tech_picture("BreakfirstPanel", 20, 20, "voxa_breakfirst.png"),
        tech_picture("JokerPanel", 20, 20, "voxa_joker.png"),
    ]]
    # The side: best five, then the two list tabs over the lists.
    objs.append(panel("SeperatePanel1", sl, 0, 2, h, LINE))
    objs += browse_depth(0, sl + 2, sw - 2, {})
    mt = BROWSE_DEPTH_H + 4
    objs += [
        button("MenuButton0", sl + 12, mt, 130, 30, "成交明細", size=17, color=RAISED, **toggle),
        button("MenuButton1", sl + 148, mt, 130, 30, "觸發訊號", size=17, color=RAISED, **toggle),
    ]
    lt = mt + 36
    lw = sw - 2
    objs.append(panel("DetailBasePanel", sl + 2, lt, lw, h - lt, WINDOW))
    objs.append(trade_list(sl + 2, lt, lw, h - lt, KLINE_TRADE_HEADERS))
    rh = 64
    objs += [
        panel("ItemListPanel", sl + 2, lt, lw - 10, h - lt, WINDOW, Visible="false"),
        obj("ScrollBar1", "scrollbar", sl + lw - 8, lt, 8, h - lt, Orientation="VERTICAL", Visible="false",
            **scroll_bar_colors("")),
        label("NoneLabel", sl + 2, lt + 40, lw - 10, 40, "今日尚無觸發訊號", 18, MUTED, Visible="false"),
    ]
    objs += [hidden(item) for item in [
        panel("BoardPanel", sl + 2, lt, lw - 10, rh, WINDOW),
        panel("TriggerPanel", sl + 14, lt + 12, lw - 34, 1, LINE),
        panel("LinePanel", sl + 14, lt, lw - 34, 1, LINE),
        label("TriggerLabel", sl + 2 + (lw - 10) // 2 - 60, lt, 120, 24, "", 14, MUTED),
        label("NameLabel", sl + 14, lt + 24, 140, 36, "", 18, TEXT, LEFT_MIDDLE | BOLD),
        label("TimeLabel", sl + 154, lt + 24, 110, 36, "", 15, MUTED, LEFT_MIDDLE),
        label("MessageLabel", sl + 14, lt + 24, 0, 0, "", 14, MUTED, LEFT_MIDDLE),
        label("StateLabel", sl + 14, lt + 24, 0, 0, "", 14, MUTED, LEFT_MIDDLE),
        label("PriceLabel", sl + 264, lt + 24, lw - 284, 20, "", 16, TEXT, 0x310),
        label("DecLabel", sl + 264, lt + 44, lw - 284, 18, "", 13, TEXT, 0x310),
    ]]
    return objs


def funnel_pick():
    """The line options: three groups, each a switch over a row of editable
    boxes and a row of mirrors in the same places (the screen shows one)."""
    bl, bt, bw, bh = 510, 222, 900, 580
    # (prefix, title, box captions, step between boxes: the EMA captions are long)
    groups = [("CDP", "CDP 價位", ["AH", "NH", "CDP", "NL", "AL"], 110),
              ("EMA", "EMA 均線", ["5分EMA", "30分EMA", "日EMA23"], 160),
              ("MA", "均線", ["5分", "10分", "20分", "日5", "日10", "日20"], 110)]
    toggle = dict(Selectable="true", UseDownFont="true", DownFont=font(18, ACCENT, CENTER | BOLD)["Font"])
    objs = [
        dim(),
        panel("BgPanel", bl, bt, bw, bh, BOARD),
        panel("BoardEdge", bl, bt, bw, 4, ACCENT),
        label("TitleLabel", bl + 40, bt + 24, bw - 200, 56, "線圖設定", 26, TEXT, LEFT_MIDDLE | BOLD),
        button("InfoButton", bl + bw - 150, bt + 32, 110, 40, "說明", size=18, color=RAISED,
               Hint="https://www.twse.com.tw/zh/"),
    ]
    top = bt + 110
    for prefix, title, captions, step in groups:
        objs.append(button(prefix + "SwitchButton", bl + 40, top, 150, 44, title, size=18, color=RAISED, **toggle))
        for k, caption in enumerate(captions):
            for kind in ("", "on"):
                item = check("%s%sCheckBox%d" % (prefix, kind, k), bl + 220 + k * step, top + 8, 0, caption)
                item[2]["Font"]["Size"] = "16"
                if kind:
                    item[2]["Font"]["Color"] = argb(MUTED)
                    item[2]["Visible"] = "false"
                objs.append(item)
        objs.append(panel("Line" + prefix, bl + 40, top + 70, bw - 80, 1, LINE))
        top += 110
    objs += [
        button("OkButton", bl + bw // 2 - 300, bt + bh - 96, 280, 64, "確定", primary=True, color=RAISED),
        button("CancelButton", bl + bw // 2 + 20, bt + bh - 96, 280, 64, "取消", color=RAISED),
    ]
    return objs


def voxa_chart_variant():
    return voxa_realtime_chart(True)


register(__name__, {
    "analysevoxarealtimechartui.xml": voxa_realtime_chart,
    "funnelpickui.xml": funnel_pick,
    "analysevoxachartui.xml": voxa_chart_variant,
})
