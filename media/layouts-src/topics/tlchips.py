"""Layouts: institutional chips and layout pages."""

from palette import (
    ACCENT, BOARD, FALL, LEFT_MIDDLE, LINE, MUTED, RAISED, RISE, TEXT, WINDOW, argb, button, font, label,
    obj, panel, scroll_bar_colors,
)
from shared import hidden, register
from topics.kline import bigk_toggle
from topics.pageframe import PAGE_H
from topics.toplegal import TOPLEGAL_TOP
from topics.zw import futures_arrow


# The futures chips page: left column the positions list beside the retail
# ratio and PER day charts (their heights set by the screen), right column
# the four institutional-group bar charts between separators. Axis, date,
# value and cursor labels are hidden templates the screen draws.
TLCHIPS_LEFT_W = 1290
TLCHIPS_POSITIONS = ["外資淨未平倉", "外資增減", "投信淨未平倉", "投信增減", "自營淨未平倉", "自營增減"]
TLCHIPS_GROUPS = ["外資買賣超", "投信買賣超", "自營商買賣超", "八大行庫買賣超"]
TLCHIPS_BLUE = "02A7F0"
TLCHIPS_RIGHT = 0x310


def toplegal_chips_page():
    w, h = 1920, PAGE_H - TOPLEGAL_TOP
    lw = TLCHIPS_LEFT_W
    cx, cw = 380, 820  # day charts
    title_top, title_h = 10, 34
    chart_top = title_top + title_h
    half = (h - 4) // 2
    chart_h = half - title_h - 8 - 24
    per_sep = 2 + half
    per_title = per_sep + 2 + 8
    objs = [
        panel("BgPanel", 0, 0, w, h, WINDOW, Hint="%d %d" % (w, h)),
        panel("SeperatePanel", lw, 0, 2, h, LINE),
        panel("SepPanel0", 0, 0, lw, 2, LINE),
        panel("SepPanel1", 0, per_sep, lw, 2, LINE),
        label("ListTitleLabel", 8, title_top, 292, title_h, "期貨法人籌碼（口）", 18, ACCENT, LEFT_MIDDLE),
        obj("ChipsListBox", "listbox", 8, chart_top + 4, 292, 6 * 44,
            Headers="項目\n口數", ShowHeader="false", HeaderHeight="0", ItemHeight="44", ItemWidth="146",
            Hint="0.5 0.5",
            AutoItemHeight="false", Selectable="false", GridColor=argb(LINE, 0), Color=argb(BOARD),
            Items="\n".join(x for name in TLCHIPS_POSITIONS for x in (name, "-")), TextPadding="10",
            BevelStyle="BEVEL_NONE", ScrollType="SCROLL_NONE", **font(17, TEXT, LEFT_MIDDLE),
            **scroll_bar_colors("VScrollBar.", False)),
        label("NameLabel0", cx, title_top, 150, title_h, "散戶多空比", 19, ACCENT, LEFT_MIDDLE),
        label("TXFUpdateLabel", cx + 150, title_top, 130, title_h, "", 16, MUTED, LEFT_MIDDLE, Hint=" 收盤"),
        label("RetailRatioTitle", cx + 290, title_top, 70, title_h, "多空比", 16, MUTED, TLCHIPS_RIGHT),
        label("LastRetailLabel", cx + 366, title_top, 110, title_h, "-", 18, TEXT, LEFT_MIDDLE),
        label("RetailLongTitle", cx + 480, title_top, 60, title_h, "多單", 16, MUTED, TLCHIPS_RIGHT),
        label("RetailLongLabel", cx + 546, title_top, 110, title_h, "-", 18, TEXT, LEFT_MIDDLE),
        label("RetailShortTitle", cx + 660, title_top, 60, title_h, "空單", 16, MUTED, TLCHIPS_RIGHT),
        label("RetailShortLabel", cx + 726, title_top, 110, title_h, "-", 18, TEXT, LEFT_MIDDLE),
        panel("RetailPanel", cx, chart_top, cw, chart_h, WINDOW, alpha=0),
        label("NameLabel1", cx, per_title, 150, title_h, "大盤本益比", 19, ACCENT, LEFT_MIDDLE),
        label("LatestPERLabel", cx + 150, per_title, 110, title_h, "-", 18, TEXT, LEFT_MIDDLE),
        panel("PerPanel", cx, per_title + title_h, cw, chart_h, WINDOW, alpha=0),
        label("PerHighLabel", 8, per_title + title_h + 8, 292, 30, "本益比 17 以上：偏高", 16, RISE, LEFT_MIDDLE),
        label("PerMidLabel", 8, per_title + title_h + 42, 292, 30, "本益比 13 至 17：合理", 16, FALL, LEFT_MIDDLE),
        label("PerLowLabel", 8, per_title + title_h + 76, 292, 30, "本益比 13 以下：偏低", 16, TLCHIPS_BLUE,
              LEFT_MIDDLE),
    ]
    # Right column: four charts between separators (moved by the screen).
    rx, rw = lw + 2, w - lw - 2
    gx, gw = lw + 90, w - lw - 90 - 16
    part = (h - 3 * 2) // 4
    for k, caption in enumerate(TLCHIPS_GROUPS):
        top = k * (part + 2)
        objs.append(label("NameLabel%d" % (k + 2), gx, top, 300, 30, caption, 18, ACCENT,
                          LEFT_MIDDLE))
        objs.append(panel(["ForeignPanel", "CreditPanel", "SelfPanel", "BankPanel"][k], gx, top + 34, gw,
                          part - 30 - 22, WINDOW, alpha=0))
        objs.append(panel("BuPanel%d" % k, rx, (k + 1) * part + k * 2 if k < 3 else h - 2, rw, 2, LINE))
    objs += [hidden(item) for item in [
        label("RateLabel", cx - 62, chart_top, 56, 22, "", 14, TEXT, TLCHIPS_RIGHT),
        label("NumLabel", cx + cw + 6, chart_top, 76, 22, "", 14, MUTED, LEFT_MIDDLE),
        label("DateLabel", cx, chart_top, 60, 24, "", 14, MUTED),
        label("MarkLabel", gx, 0, 90, 20, "", 13, TEXT),
        label("NumLabel2", rx + 2, 0, 84, 20, "", 13, MUTED, TLCHIPS_RIGHT),
        label("DateLabel2", gx, 0, 60, 22, "", 13, MUTED),
        panel("XPanel", cx, chart_top, 100, 24, RAISED),
        label("XLabel", cx, chart_top, 100, 24, "", 14, TEXT),
    ]]
    return objs


# The net buy/sell list (no screen opens it): type and filter buttons over a
# six-column header and the list panel the screen paints its rows into.
TLLAYOUT_HEADERS = ["股票名稱", "成交價／漲跌", "比重%", "漲跌幅%", "連續天數", "累計張數"]


def toplegal_layout_page():
    w, h = 1920, PAGE_H - TOPLEGAL_TOP
    col_w, row_h, top = 300, 56, 60
    list_top = top + 40
    objs = [
        panel("BgPanel", 0, 0, w, h, WINDOW, Hint="%d %d" % (w, h)),
        panel("BgBasePanel", 0, list_top, w, h - list_top, WINDOW),
        panel("LimitPanel", 0, top - 2, w, 2, LINE),
        label("DescriptionViewer", 500, 8, 900, 44, "投信、外資連續買賣超個股", 17, MUTED, LEFT_MIDDLE),
        hidden(button("PlusButton", w - 60, 8, 44, 44, "+", size=22, color=RAISED)),
    ]
    for i, caption in enumerate(["投信", "外資"]):
        objs.append(bigk_toggle("TypeButton%d" % i, 8 + i * 112, 8, 104, 44, caption, size=18))
    for i, caption in enumerate(["買超", "賣超"]):
        objs.append(bigk_toggle("FilterButton%d" % i, 260 + i * 112, 8, 104, 44, caption, size=18))
    objs += [
        obj("HeadListBox", "listbox", 0, top, 6 * col_w, 40, Headers="\n".join(TLLAYOUT_HEADERS),
            ShowHeader="true", HeaderHeight="40", HeaderColor=argb(RAISED), HeaderFont=font(16, MUTED)["Font"],
            ItemHeight="40", ItemWidth=str(col_w), AutoItemHeight="false", Selectable="false",
            GridColor=argb(LINE, 0), Color=argb(RAISED), BevelStyle="BEVEL_NONE", ScrollType="SCROLL_NONE",
            Visible="false", **font(16, TEXT), **scroll_bar_colors("VScrollBar.", False)),
        panel("StockListPanel", 0, list_top, 6 * col_w, h - list_top, WINDOW, alpha=0),
        obj("ScrollBar", "scrollbar", 6 * col_w + 8, list_top, 12, h - list_top, Orientation="VERTICAL",
            **scroll_bar_colors("")),
    ]
    objs += [hidden(item) for item in [
        futures_arrow("ArrawButton", col_w - 30, top, 30),
        panel("SelectPanel", 0, list_top, 6 * col_w, row_h, ACCENT, alpha=0x40),
        panel("CurrStatePanel", 0, list_top, col_w, row_h, RISE),
        panel("LinePanel", 0, list_top + row_h - 1, 6 * col_w, 1, LINE),
        label("TitleLabel", 0, top, col_w, 40, "", 16, MUTED),
        label("ContentLabel", 0, list_top, col_w, row_h, "", 17, TEXT, CaptionAutoWrap="true"),
    ]]
    return objs


register(__name__, {
    "toplegalchipsui.xml": toplegal_chips_page,
    "toplegallayoutui.xml": toplegal_layout_page,
})
