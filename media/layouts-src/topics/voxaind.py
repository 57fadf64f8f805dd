"""Layouts: Voxa induction and its painting."""

from palette import (
    ACCENT, BOARD, BOLD, CENTER, LEFT_MIDDLE, LINE, MUTED, RAISED, TEXT, WINDOW, argb, button, font, html,
    label, obj, panel, scroll_bar_colors,
)
from shared import check, hidden, register
from topics.kline import KLINE_AREA_H, KLINE_AREA_W, kline_arrow
from topics.marketpages import list_scroll
from topics.techchart import tech_glyph, tech_picture
from topics.voxa import VOXA_INFO_URL


VOXA_IND_SWITCHES = ["高低點", "壓力線", "支撐線", "MA5", "MA10", "MA20", "EMA23"]
VOXA_IND_TABS = ["全部訊號", "多方策略", "空方策略"]
VOXA_IND_FUNCS = ["成交量 / 法人"]


def voxa_induction_page(compact=False):
    """The Voxa K-line induction screen: the candle chart over the switch
    strip and the four strips at the left, the signal state and the trigger
    board at the right; the compact form keeps every control in a narrower
    side column."""
    w, h = KLINE_AREA_W, KLINE_AREA_H
    lw = 380 if compact else 440
    sl = w - lw
    scale_w, date_h, sep_h, legend_h, filter_h, row_h = 84, 26, 4, 48, 32, 72
    cl, ct = 8, 4 + legend_h
    cw = sl - cl - scale_w - 8
    filter_top = h - filter_h
    area = filter_top - (sep_h + ct + date_h)
    chart_h = area * 2 // 5 - date_h
    sep_top = ct + chart_h + date_h + date_h
    row_top = sep_top - date_h
    pane_top = sep_top + sep_h
    pane_h = area * 3 // 5
    sel_w = 150
    objs = [
        panel("BgPanel", 0, 0, w, h, WINDOW, Hint="%d %d" % (w, h)),
        panel("ChartPanel", cl, ct, cw, chart_h, WINDOW),
        html("SubDescriptionViewer0", cl, 0, cw + scale_w, legend_h, [], size=14, bar=False,
             ScrollType="SCROLL_NONE", ClientMargin="2"),
        hidden(panel("TrianglePanel", 0, 0, 10, 8, WINDOW)),
        panel("SeperatePanel", 0, sep_top, sl, sep_h, LINE),
        hidden(obj("ScrollBar2", "scrollbar", cl, 0, 100, 8, Orientation="HORIZONTAL", **scroll_bar_colors(""))),
        panel("VolumePanel", cl, pane_top, cw, pane_h, WINDOW),
        hidden(html("SubDescriptionViewer1", cl + sel_w + 8, pane_top, cw + scale_w - sel_w - 8, 26, [], size=14,
                    bar=False, ScrollType="SCROLL_NONE", ClientMargin="3")),
        hidden(button("FuncSelectButton", cl, pane_top, sel_w, 26, VOXA_IND_FUNCS[0], size=14, color=RAISED)),
        hidden(obj("FuncOpenButton", "button", cl + sel_w - 22, pane_top + 2, 20, 22, Caption="▼",
                   Color=argb(RAISED, 0), BevelStyle="BEVEL_NONE", Flat="true", Selectable="true",
                   UseDownFont="true", DownFont=font(13, ACCENT, CENTER)["Font"], Pickable="false",
                   **font(13, MUTED))),
        hidden(obj("FuncListBox", "listbox", cl, pane_top + 26, sel_w, 32 * len(VOXA_IND_FUNCS),
                   Items="\n".join(VOXA_IND_FUNCS), ItemHeight="32", ItemWidth=str(sel_w), AutoItemHeight="false",
                   TextPadding="8", GridColor=argb(LINE), Color=argb(RAISED), BevelStyle="BEVEL_NONE",
                   HighlightColor=argb(ACCENT, 0x40), **font(15, TEXT, LEFT_MIDDLE))),
        hidden(panel("FullBasePanel", 0, 0, sl, filter_top, WINDOW)),
        hidden(panel("FullChartPanel", cl, ct, cw, filter_top - ct - 2 * date_h, WINDOW)),
        button("FullButton", cl, row_top, 96, date_h, "放大", size=15, color=RAISED, Selectable="true",
               UseDownFont="true", DownFont=font(15, ACCENT, CENTER | BOLD)["Font"]),
        panel("CheckPanel", cl + 104, row_top, sl - cl - 112, date_h, WINDOW),
        hidden(kline_arrow("LeftButton", cl + 104, row_top, date_h, "left")),
        hidden(kline_arrow("RightButton", sl - 36, row_top, date_h, "right")),
        panel("FilterPanel", 0, filter_top, sl, filter_h, BOARD),
        obj("ScrollBar0", "scrollbar", cl, filter_top + 8, cw, filter_h - 16, Orientation="HORIZONTAL",
            **scroll_bar_colors("")),
        hidden(label("NumLabel", cl + cw + 4, 0, scale_w - 4, 20, "", 14, MUTED, LEFT_MIDDLE)),
        hidden(label("DateLabel", 0, 0, 64, date_h, "", 14, MUTED)),
        hidden(label("MarkLabel", 0, 0, 76, 22, "", 14, TEXT)),
        hidden(panel("XPanel", cl, ct + chart_h, 120, date_h, RAISED)),
        hidden(label("XLabel", cl, ct + chart_h, 120, date_h, "", 15, TEXT)),
        hidden(panel("YPanel", cl + cw, ct, scale_w, 24, RAISED)),
        hidden(label("YLabel", cl + cw, ct, scale_w, 24, "", 15, TEXT)),
        hidden(panel("SupportPanel", cl + cw, 0, scale_w, 24, RAISED)),
        hidden(label("SupportLabel", cl + cw, 0, scale_w, 24, "", 15, "F8C91C")),
        hidden(label("NoDataLabel", cl, ct, cw, 40, "資料載入中", 20, MUTED)),
        hidden(obj("HighLowButton", "bitbutton", 0, 0, 16, 16, Caption="", Color=argb(WINDOW, 0),
                   BevelStyle="BEVEL_NONE", Flat="true", Pickable="false",
                   Glyph=tech_glyph("induction_high.png"), DownGlyph=tech_glyph("induction_low.png"))),
    ]
    # The switch strip: the screen measures the boxes where they stand.
    bx = cl + 104 + 8
    for i, caption in enumerate(VOXA_IND_SWITCHES):
        item = check("BitCheckBox%d" % i, bx, row_top + 1, 0, caption)
        item[2].update({"Width": 24, "Height": 24, "CaptionPadding": "8", "Checked": "true"})
        item[2].update(font(15, TEXT, LEFT_MIDDLE))
        objs.append(item)
        wide = sum(1 for ch in caption if ord(ch) > 0x7F)
        bx += 24 + 8 + 16 * wide + 9 * (len(caption) - wide) + 16

    # The side column: the signal state over the trigger board.
    sx = sl + 8
    sw = lw - 16
    state_h = 112
    objs += [
        panel("SeperatePanel1", sl, 0, 2, h, LINE),
        panel("StatePanel", sx, 4, sw, state_h, BOARD),
        hidden(panel("StarPanel", sx + 12, 12, 24, 24, BOARD)),
        hidden(panel("GoldPanel", sx + 12, 44, 24, 24, BOARD)),
        label("AttackLabel", sx + 12, 76, sw - 120, 30, "", 16, TEXT, LEFT_MIDDLE, Hint="攻擊訊號："),
        button("SwitchButton", sx + sw - 100, 12, 92, 30, "訊號", size=15, color=RAISED),
        button("InfoButton", sx + sw - 100, 72, 92, 30, "說明", size=15, color=RAISED, Hint=VOXA_INFO_URL),
    ]
    tab_top = 4 + state_h + 8
    tw = (lw - 16) // 3
    for i, caption in enumerate(VOXA_IND_TABS):
        props = font(17, TEXT, CENTER)
        props.update({"UseDownFont": "true", "DownFont": font(17, ACCENT, CENTER | BOLD)["Font"]})
        objs.append(obj("FilterButton%d" % i, "bitbutton", sx + i * tw, tab_top, tw - 4, 38, Caption=caption,
                        Color=argb(RAISED), BevelStyle="BEVEL_NONE", Flat="true", Selectable="true",
                        DownGlyph=tech_glyph("detail_tab_down.png"), **props))
    list_top = tab_top + 44
    rw = lw - 28
    y0 = list_top + 40
    box = dict(ItemHeight="40", ItemWidth=str(sw), GridColor=argb(LINE), AutoItemHeight="false",
               TextPadding="12", Color=argb(RAISED), BevelStyle="BEVEL_NONE",
               HighlightColor=argb(ACCENT, 0x40), **font(17, TEXT, LEFT_MIDDLE))
    # The compact column puts the time, price and change closer together.
    price_x, price_w, time_x, time_w, msg = (136, 68, 48, 84, "時間") if compact else (150, 80, 80, 100, "觸發時間")
    dec_size = 14 if compact else 16
    objs += [
        hidden(button("StrategyButton", sx, list_top, sw, 38, "", size=17, color=RAISED)),
        hidden(obj("OpenButton", "button", w - 40, list_top + 4, 28, 30, Caption="▼", Color=argb(RAISED, 0),
                   BevelStyle="BEVEL_NONE", Flat="true", Selectable="true", Pickable="false", UseDownFont="true",
                   DownFont=font(14, ACCENT, CENTER)["Font"], **font(14, MUTED))),
        panel("ItemListPanel", sx, list_top, rw, h - list_top, WINDOW),
        list_scroll("ScrollBar1", w - 14, list_top, h - list_top),
        hidden(panel("BoardPanel", sx, y0, rw, row_h, BOARD)),
        hidden(panel("TriggerPanel", sx + rw // 2 - 70 - 100, y0 + 11, 100, 1, LINE)),
        hidden(label("TriggerLabel", sx + rw // 2 - 70, y0, 140, 22, "", 14, MUTED)),
        hidden(panel("LinePanel", sx, y0, rw, 1, LINE)),
        hidden(label("NameLabel", sx + 8, y0 + 22, price_x - 8, 28, "", 17, TEXT, LEFT_MIDDLE)),
        hidden(label("PriceLabel", sx + price_x, y0 + 22, price_w, 28, "", 16, TEXT, 0x310)),
        hidden(label("DecLabel", sx + price_x + price_w + 2, y0 + 22, rw - price_x - price_w - 6, 28, "", dec_size,
                     TEXT, 0x310)),
        hidden(label("MessageLabel", sx + 8, y0 + 48, time_x - 8, 22, msg, 14, MUTED, LEFT_MIDDLE)),
        hidden(label("TimeLabel", sx + time_x, y0 + 48, time_w, 22, "", 14, MUTED, LEFT_MIDDLE)),
        hidden(label("StateLabel", sx + price_x, y0 + 48, rw - price_x - 6, 22,
                     "觸發價　漲跌幅" if compact else "觸發價　　　漲跌幅", 14, MUTED, 0x310)),
        hidden(label("NoneLabel", sx, y0 + 40, rw, 40, "沒有訊號", 18, MUTED)),
        hidden(obj("GroupListBox", "listbox", sx, list_top + 38, sw, 40 * 10, **box)),
    ]
    return voxa_induction_painted(objs)


def voxa_induction_painted(objs):
    """The induction screen's drawing aids with their pictures: the dropping
    mark, the two signal marks, the star and dollar strips (three frames
    each), the trigger board's header rule; the attack text is cut with an
    ellipsis where the label ends."""
    def picture(item, picture, width=None, height=None, top=None):
        name, _, p = item
        made = tech_picture(name, width or p["Width"], height or p["Height"], picture)
        made[2].update({"Left": p["Left"], "Top": p["Top"] if top is None else top})
        if p.get("Visible") == "false":
            made[2]["Visible"] = "false"
        return made
    out = []
    for item in objs:
        name, _, p = item
        if name == "TrianglePanel":
            item = picture(item, "voxaind_mark.png", 10, 8)
        elif name in ("StarPanel", "GoldPanel"):
            item = picture(item, "voxaind_star.png" if name == "StarPanel" else "voxaind_dollar.png")
        elif name == "TriggerPanel":
            item = picture(item, "voxaind_header.png", 60, 10, p["Top"] - 5)
        elif name == "HighLowButton":
            p.update(Glyph=tech_glyph("voxaind_buy.png"), DownGlyph=tech_glyph("voxaind_sell.png"))
        elif name == "AttackLabel":
            p.update(TruncateType="TRUNCATE_ELLIPSIS")
        out.append(item)
    return out


register(__name__, {
    "analysevoxainductionui.xml": voxa_induction_page,
    "analysevoxainductionminiui.xml": lambda: voxa_induction_page(compact=True),
})
