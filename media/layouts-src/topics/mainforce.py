"""Layouts: main-force and dividend pages."""

from palette import (
    ACCENT, BOARD, CENTER, LEFT_MIDDLE, LINE, MUTED, RAISED, RISE, TEXT, WINDOW, argb, button, font, html,
    label, obj, panel, scroll_bar_colors,
)
from shared import check, edit, hidden, register
from topics.kline import KLINE_AREA_H, KLINE_AREA_W


# The main-force page: three stacked day charts at the left (foreign
# holdings with the close, credit bars and dealer bars each with the close),
# their series switches in the strip above each chart, the day window's
# scroll bar under them; the day list at the right (headers split by a
# literal "\n"). Axis labels, month marks, the cursor's date box and the
# cursor day's info boxes are hidden templates.
MAINFORCE_LIST_W = 560
MAINFORCE_HEADERS = ["日期", "融資\\n增減(張)", "自營商\\n買賣超(張)", "外資\\n持股(%)", "外資\\n比重(%)"]
MAINFORCE_BOXES = [("BitCheckBox0", "收盤價", "FFF45C"), ("BitCheckBox1", "外資持股", "2EA7DF"),
                   ("BitCheckBox2", "外資比重", "6A6DE3"), ("BitCheckBox3", "融資增減", RISE),
                   ("BitCheckBox4", "自營商買賣超", RISE), ("BitCheckBox5", "收盤價", "FFF45C"),
                   ("BitCheckBox6", "收盤價", "FFF45C")]


def mainforce_page():
    w, h = KLINE_AREA_W, KLINE_AREA_H
    lw = w - MAINFORCE_LIST_W
    title_h, strip_h, day_h, bar_h = 40, 36, 26, 12
    cl, cr = 72, lw - 76
    cw = cr - cl
    ch = (h - title_h - bar_h - 3 * (day_h + strip_h)) // 3
    fy = title_h + strip_h
    objs = [
        panel("BgPanel", 0, 0, w, h, WINDOW, Hint="%d %d" % (w, h)),
        panel("LeftBasePanel", 0, 0, lw, h, WINDOW),
        panel("RightBasePanel", lw, 0, w - lw, h, BOARD),
        label("TitleLabel", 16, 0, lw - 32, title_h, "主力籌碼", 22, TEXT, LEFT_MIDDLE),
    ]
    lst = obj("DataListBox", "listbox", lw + 8, 8, w - lw - 16, h - 8,
              Headers="\n".join(MAINFORCE_HEADERS), ShowHeader="true", HeaderHeight="60",
              HeaderColor=argb(RAISED), HeaderFont=font(17, MUTED)["Font"], ItemHeight="36",
              ItemWidth=str((w - lw - 28) // 5), AutoItemHeight="false", Selectable="false",
              GridColor=argb(LINE, 0), Color=argb(BOARD), BevelStyle="BEVEL_NONE",
              ScrollType="SCROLL_VERTICAL", **font(18, TEXT))
    lst[2].update(scroll_bar_colors("VScrollBar."))
    objs.append(lst)
    for i, name in enumerate(["ForienerPanel", "CreditPanel", "SelfPanel"]):
        objs.append(panel(name, cl, fy + i * (ch + day_h + strip_h), cw, ch, WINDOW, 0))
    objs.append(hidden(panel("ForienerBasePanel", cl, title_h, cw, strip_h, WINDOW, 0)))
    tops = {0: title_h, 1: title_h, 2: title_h}
    for i, (name, caption, colour) in enumerate(MAINFORCE_BOXES):
        row = 0 if i < 3 else (1 if i in (3, 5) else 2)
        y = title_h + row * (ch + day_h + strip_h) + (strip_h - 28) // 2
        item = check(name, 24, y, 0, caption)
        item[2]["Font"]["Color"] = argb(colour)
        item[2]["Font"]["Size"] = "17"
        item[2]["Checked"] = "true"
        objs.append(item)
    for i in range(3):
        viewer = html("HTMLViewer%d" % i, cl, fy + i * (ch + day_h + strip_h) + ch - 40, 420, 40, [],
                      size=17, bar=False, ScrollType="SCROLL_NONE", ClientMargin="6")
        viewer[2]["Color"] = argb(BOARD, 0xD0)
        objs.append(hidden(viewer))
    objs += [hidden(item) for item in [
        label("NumLabel", cr + 6, 0, 68, 22, "", 15, MUTED, LEFT_MIDDLE),
        label("LNumLabel", 2, 0, cl - 8, 22, "", 15, TEXT, 0x310),
        label("DayLabel", cl, 0, 56, day_h, "", 15, MUTED),
        label("NoDataLabel", cl, fy, cw, ch, "資料載入中…", 20, MUTED),
        panel("XPanel", cl, 0, 72, day_h, RAISED),
        label("XLabel", cl, 0, 72, day_h, "", 15, ACCENT),
    ]]
    objs.append(obj("ScrollBar", "scrollbar", cl, h - bar_h, cw, bar_h, Orientation="HORIZONTAL",
                    **scroll_bar_colors("")))
    return objs


# The dividend-reinvestment calculator: the plan's inputs in the top strip
# (purchase day, monthly amount, years and the run button; the day and year
# pickers drop under their buttons), the summary line, the eight result
# panels in two rows with their verdict marks, the per-horizon returns and,
# at the right, the purchases. Result panels carry their value text in
# their Hint; NumLabel and UnitLabel stamp it.
CALC_DAYS = ["%d 日" % d for d in range(1, 32)]
CALC_YEARS = ["1 年", "2 年", "3 年"]
CALC_PANELS = [[("TotalIndecPanel", "價差損益(元)"), ("TotalCashDividPanel", "現金股利(元)"),
                ("TotalPayPanel", "總損益(元)"), ("TotalPayRatePanel", None)],
               [("TotalInputPanel", "投入成本含股利(元)"), ("MarketValuePanel", "持股市值(元)"),
                ("CashYieldPanel", "現金殖利率(年)"), ("RetryRatePanel", "再投入年化報酬")]]


def calculator_page():
    w, h = KLINE_AREA_W, KLINE_AREA_H
    lw = 900
    objs = [
        panel("BgPanel", 0, 0, w, h, WINDOW, Hint="%d %d" % (w, h)),
        label("DayTitleLabel", 16, 16, 130, 48, "每月扣款日", 18, MUTED, LEFT_MIDDLE),
        button("DayButton", 150, 16, 90, 48, "15 日", size=20, color=RAISED),
        label("MoneyTitleLabel", 250, 16, 104, 48, "每月金額", 18, MUTED, LEFT_MIDDLE),
    ]
    objs += edit("MoneyEdit", 356, 16, 170, 48, "", reserve=8)
    objs[-1][2]["Text"] = "10000"
    objs += [
        label("YearTitleLabel", 538, 16, 104, 48, "投資期間", 18, MUTED, LEFT_MIDDLE),
        button("YearButton", 646, 16, 86, 48, "3 年", size=20, color=RAISED),
        button("CalcButton", 788, 16, 96, 48, "試算", primary=True, size=20, color=RAISED),
        html("OutlineViewer", 16, 76, lw - 32, 44, [], size=18, bar=False, ScrollType="SCROLL_NONE",
             ClientMargin="4",
             Hint="每月 %d 日定期買進，期間 %s，每月 %.0f 元，共投入 %.0f 元"),
    ]
    pw, ph, gap, top = (lw - 32 - 3 * 12) // 4, 118, 12, 132
    for r, row in enumerate(CALC_PANELS):
        for c, (name, title) in enumerate(row):
            x, y = 16 + c * (pw + gap), top + r * (ph + gap)
            objs.append(panel(name + "Frame", x, y, pw, ph, BOARD))
            if title is None:
                objs.append(label("PayRateTitleLabel", x, y + 6, pw, 32, "", 17, MUTED, Hint=" 年總報酬率"))
            else:
                objs.append(label(name.replace("Panel", "TitleLabel"), x, y + 6, pw, 32, title, 17, MUTED))
            objs.append(panel(name, x, y + 40, pw, ph - 46, BOARD, 0))
    rx = 16 + 3 * (pw + gap)
    objs += [
        label("ResultLabel0", rx + pw - 34, top + 6, 28, 28, "", 18, ACCENT),
        label("ResultLabel1", rx + pw - 34, top + 2 * ph + gap - 34, 28, 28, "", 18, ACCENT),
        button("InfoButton", 16 + 2 * (pw + gap) - 34, top + 6, 28, 28, "?", size=16, color=RAISED, Hint="3704"),
        button("InfoButton2", 16 + 3 * (pw + gap) - 34, top + ph + gap + 6, 28, 28, "?", size=16, color=RAISED,
               Hint="3705"),
        button("InfoButton3", rx + 6, top + 2 * ph + gap - 34, 28, 28, "?", size=16, color=RAISED, Hint="3706"),
    ]
    ry = top + 2 * (ph + gap) + 8
    objs.append(label("RetryTitleLabel", 16, ry, 300, 36, "各期間報酬率（含股利）", 18, MUTED, LEFT_MIDDLE))
    retry = obj("RetryListBox", "listbox", 16, ry + 40, lw - 32, 3 * 40, ItemHeight="40",
                ItemWidth=str((lw - 32) // 2), AutoItemHeight="false", Selectable="false",
                Headers="\n".join(["期間", "報酬率"]), ShowHeader="false", Hint="0.5 0.5",
                GridColor=argb(LINE), Color=argb(BOARD), BevelStyle="BEVEL_NONE", **font(19, TEXT, LEFT_MIDDLE))
    objs.append(retry)
    ex = lw + 8
    excel = obj("ExcelListBox", "listbox", ex, 52, w - ex - 20, h - 52,
                Headers="\n".join(["日期", "價格", "損益", "漲跌(%)"]), ShowHeader="false", ItemHeight="36",
                ItemWidth=str((w - ex - 32) // 4), AutoItemHeight="false", Selectable="false",
                # The columns keep their share of the list at every size.
                Hint=" ".join(["%.4f" % (((w - ex - 32) // 4) / (w - ex - 20))] * 4),
                GridColor=argb(LINE, 0), Color=argb(WINDOW), BevelStyle="BEVEL_NONE",
                ScrollType="SCROLL_VERTICAL", **font(17, TEXT))
    excel[2].update(scroll_bar_colors("VScrollBar."))
    objs.append(label("ExcelTitleLabel", ex, 8, w - ex - 20, 40, "買進明細（日期／價格／損益／漲跌）", 18, MUTED,
                      LEFT_MIDDLE))
    objs.append(excel)
    objs.append(obj("ScrollBar", "scrollbar", w - 10, 52, 8, h - 52, Orientation="VERTICAL", **scroll_bar_colors("")))
    objs += [hidden(item) for item in [
        label("NumLabel", 0, 0, 10, 44, "", 28, TEXT, CENTER, AutoSize="true"),
        label("UnitLabel", 0, 0, 10, 44, "", 18, MUTED, CENTER, AutoSize="true"),
    ]]
    day_list = obj("DayListBox", "listbox", 150, 64, 5 * 64, 7 * 40, Items="\n".join(CALC_DAYS),
                   Headers="\n".join([""] * 5), ShowHeader="false", ItemHeight="40", ItemWidth="64",
                   AutoItemHeight="false", GridColor=argb(LINE), Color=argb(RAISED), BevelStyle="BEVEL_NONE",
                   **font(18, TEXT))
    year_list = obj("YearListBox", "listbox", 646, 64, 86, 3 * 40, Items="\n".join(CALC_YEARS),
                    ItemHeight="40", ItemWidth="86", AutoItemHeight="false", GridColor=argb(LINE),
                    Color=argb(RAISED), BevelStyle="BEVEL_NONE", **font(18, TEXT))
    objs += [hidden(day_list), hidden(year_list)]
    return objs


register(__name__, {
    "analysemainforceui.xml": mainforce_page,
    "analysecalculateui.xml": calculator_page,
})
