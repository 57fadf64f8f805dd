"""Layouts: financial report screen."""

from palette import (
    ACCENT, LEFT_MIDDLE, LINE, MUTED, RAISED, TEXT, WINDOW, argb, button, font, html, label, obj, panel,
    scroll_bar_colors,
)
from shared import hidden, register
from topics.detail import trade_list
from topics.kline import bigk_toggle
from topics.pageframe import PAGE_H, PAGE_HEADER_H, PAGE_LEFT_W


# The report screen: the kind tabs across the top (drawn by the screen from
# hidden buttons), then two halves, each with its title, legend, period
# buttons, chart (four panels of one size at one place, the kind picks one),
# info labels and list; the chart scroll bars at the bottom.
REPORT_TABS = [("月營收", "301 306"), ("股利", "307 0"), ("獲利", "327 330"), ("資本支出", "339 342"),
               ("經營", "369 372"), ("現金流", "345 348"), ("負債淨值", "357 363"), ("本益比", "351 354"),
               ("市值報酬", "351 0")]
REPORT_LISTS = [
    # name, right half, headers (one column per cell a builder writes)
    # Two-line titles break at a literal backslash-n, drawn by the screen.
    ("IncomeListBox", False, ["月份", "營收\\n(億)", "年增率", "累計營收\\n(億)", "累計\\n年增率"]),
    ("EpsListBox", True, ["季別", "每股\\n盈餘", "近四季\\nEPS", "EPS\\n年增率", "本業\\nEPS", "近四季\\n本業EPS",
                          "本業\\n年增率"]),
    ("YearDividListBox", False, ["年度", "現金\\n股利", "股票\\n股利", "合計", "殖利率", "盈餘\\n分配率"]),
    ("SeasonDividListBox", True, ["季別", "除息日", "現金\\n股利", "除息\\n參考價", "填息\\n天數", "發放日"]),
    ("LossListBox", False, ["季別", "營收", "毛利", "營業\\n利益", "稅前\\n淨利", "稅後\\n淨利", "母公司\\n淨利"]),
    ("ProfitListBox", True, ["季別", "毛利率", "營益率", "稅前\\n淨利率", "稅後\\n淨利率", "母公司\\n淨利率", "EPS"]),
    ("ExpendListBox", False, ["年度", "資本支出\\n(億)", "年增率", "佔股本"]),
    ("ContractListBox", True, ["季別", "合約負債\\n(億)", "年增率", "佔股本", "佔營收"]),
    ("StockListBox", False, ["季別", "應收\\n帳款", "應收\\n週轉率", "收款\\n天數", "存貨", "存貨\\n週轉率", "存貨\\n天數",
                          "存貨\\n營收比"]),
    ("ManageListBox", True, ["季別", "營收", "營收\\n年增率", "應收\\n帳款", "應收\\n季增率", "存貨\\n週轉率"]),
    ("FinanceListBox", False, ["季別", "ROA", "ROE", "本益比\\n/ROE"]),
    ("CashListBox", True, ["季別", "自由", "營業", "投資", "融資"]),
    ("DebtsListBox", False, ["季別", "負債比", "流動比", "速動比"]),
    ("NetvalueListBox", True, ["季別", "公告淨值", "計算淨值"]),
    ("PerListBox", False, ["月份", "本益比", "收盤"]),
    ("PbrListBox", True, ["月份", "淨值比", "收盤"]),
    ("RewardListBox", False, ["季別", "現金流\\n(億)", "企業價值\\n(億)", "報酬率"]),
]


def report_list(name, left, top, w, h, headers):
    lst = trade_list(left, top, w, h, headers)
    if len(headers) >= 7:  # amounts of five digits and two decimals in narrow columns
        lst[2].update(font(14, TEXT))
    if any("\\n" in t for t in headers):
        lst[2]["HeaderHeight"] = "48"
    return (name, lst[1], lst[2])


def report_screen():
    w, h = 1920 - PAGE_LEFT_W, PAGE_H - PAGE_HEADER_H - 2
    hw = w // 2
    top_h, title_h, legend_h, bar_h = 44, 32, 30, 20
    title_y = top_h + 4
    legend_y = title_y + title_h + 2
    chart_y = legend_y + legend_h + 6
    chart_h = 300
    scale_w = 64
    # Period labels and the unit under a chart, then two info rows.
    info_y = chart_y + chart_h + 46
    list_y = info_y + 60
    list_h = h - bar_h - list_y
    objs = [
        panel("BgPanel", 0, 0, w, h, WINDOW, Hint="%d %d" % (w, h)),
        panel("LeftBasePanel", 0, top_h, hw - 1, h - top_h - bar_h, WINDOW),
        panel("RightBasePanel", hw + 1, top_h, w - hw - 1, h - top_h - bar_h, WINDOW),
        panel("SepLine", hw - 1, top_h, 2, h - top_h, LINE),
        panel("TopPanel", 0, 0, w, top_h, RAISED),
    ]
    for i, (caption, hint) in enumerate(REPORT_TABS):
        tab = bigk_toggle("FuncButton%d" % i, 0, 2, 132, top_h - 4, caption, 18, False)
        tab[2]["Hint"] = hint
        objs.append(hidden(tab))
    objs.append(hidden(obj("ScrollBar2", "scrollbar", 0, top_h - 4, w, 4, Orientation="HORIZONTAL",
                           **scroll_bar_colors(""))))
    for side, x0 in ((0, 0), (1, hw + 1)):
        cw = hw - 1 - 2 * scale_w - 16
        cx = x0 + 8 + scale_w
        objs.append(label("LeftTitleLabel" if side == 0 else "RightTitleLabel", x0 + 12, title_y, 360, title_h,
                          "", 20, TEXT, LEFT_MIDDLE))
        for i in range(5):
            box = obj(("BitCheckBox%d" if side == 0 else "RCheckBox%d") % i, "checkbox", x0 + 12 + i * 130, legend_y,
                      18, 18, Caption="", Color=argb(LINE), BevelStyle="BEVEL_NONE", MarkColor=argb(ACCENT),
                      CaptionPadding="6", **font(16, TEXT, LEFT_MIDDLE))
            objs.append(hidden(box))
        for i, cap in enumerate(["單季", "近四季", "年度"]):
            btn = bigk_toggle(("SeasonLButton%d" if side == 0 else "SeasonRButton%d") % i,
                              x0 + hw - 1 - 12 - (3 - i) * 84, title_y + 2, 80, title_h - 4, cap, 16, False)
            objs.append(hidden(btn))
        for stem in ("ChartPanel%d", "ChartLPanel%d", "RChartPanel%d", "RChartLPanel%d"):
            objs.append(hidden(panel(stem % side, cx, chart_y, cw, chart_h, WINDOW)))
        objs.append(hidden(obj("ValueCheckBox%d" % side, "checkbox", x0 + hw - 1 - 150, legend_y, 18, 18,
                               Caption="數值", Color=argb(LINE), BevelStyle="BEVEL_NONE", MarkColor=argb(ACCENT),
                               CaptionPadding="6", **font(16, MUTED, LEFT_MIDDLE))))
        objs.append(hidden(label("LTitleLabel%d" % side, x0 + 8, chart_y + chart_h, scale_w - 4, 22, "", 15, MUTED)))
        objs.append(hidden(label("RTitleLabel%d" % side, cx + cw + 4, chart_y + chart_h, scale_w - 4, 22, "", 15,
                                 MUTED)))
        objs.append(obj("ScrollBar%d" % side, "scrollbar", x0 + 8, h - bar_h + 2, hw - 17, bar_h - 4,
                        Orientation="HORIZONTAL", **scroll_bar_colors("")))
        objs.append(hidden(button("InfoButton%d" % side, x0 + hw - 1 - 40, list_y, 32, 32, "?", size=18,
                                  color=RAISED)))
    # Info rows under the charts.
    iw = 150
    # Kind 1 pairs title i with value i; kind 0 title 4 with value 3 and
    # title 5 with value 4. Title 3 only holds the end of title 2.
    titles0 = [(12, 0, 130), (262, 0, 100), (12, 1, 330), (472, 1, 120), (12, 0, 80), (272, 0, 110)]
    values0 = [(142, 0, 100), (362, 0, 100), (342, 1, 100), (92, 0, 170), (382, 0, 110)]
    for i, (x, row, tw) in enumerate(titles0):
        objs.append(hidden(label("Title0Label%d" % i, x, info_y + row * 28, tw, 26, "", 16, MUTED, LEFT_MIDDLE)))
    for i, (x, row, tw) in enumerate(values0):
        objs.append(hidden(label("Data0Label%d" % i, x, info_y + row * 28, tw, 26, "", 16, TEXT, LEFT_MIDDLE)))
    for k in (1, 2):
        for i in range(2):
            objs.append(hidden(label("Title%dLabel%d" % (k, i), hw + 13 + i * (iw * 2), info_y + (k - 1) * 28, iw,
                                     26, "", 16, MUTED, LEFT_MIDDLE)))
            objs.append(hidden(label("Data%dLabel%d" % (k, i), hw + 13 + iw + i * (iw * 2), info_y + (k - 1) * 28,
                                     iw, 26, "", 16, TEXT, LEFT_MIDDLE)))
    for i in range(3):
        objs.append(hidden(panel("ButtonPanel%d" % i, 8 + i * (hw // 3), info_y - 4, hw // 3 - 8, 2, LINE)))
        objs.append(hidden(label("BtnLabel%d" % i, 8 + i * 100, info_y, 96, 24, "", 15, MUTED)))
    for i in range(5):
        objs.append(hidden(panel("SeperatePanel%d" % i, 8 + i * (w // 5), list_y - 6, w // 5 - 16, 2, LINE)))
    for name, right, headers in REPORT_LISTS:
        x0 = hw + 1 if right else 0
        objs.append(hidden(report_list(name, x0 + 8, list_y, hw - 17 - 48, list_h, headers)))
    objs += [hidden(item) for item in [
        panel("DifferentPanel", 12, list_y, 320, 60, RAISED),
        label("DifferentLabel", 16, list_y + 4, 312, 52, "", 16, TEXT, LEFT_MIDDLE, Hint="去年同月營收經修正為(億)："),
        label("LNumLabel", 0, 0, scale_w - 4, 20, "", 14, MUTED),
        label("RNumLabel", 0, 0, scale_w - 4, 20, "", 14, MUTED),
        label("DateLabel", 0, 0, 64, 20, "", 14, MUTED),
        label("MarkLabel", 0, 0, 80, 20, "", 14, TEXT),
        panel("XPanel", 0, 0, 72, 22, RAISED),
        label("XLabel", 0, 0, 72, 22, "", 14, TEXT),
        panel("YPanel", 0, 0, scale_w, 22, ACCENT),
        label("YLabel", 0, 0, scale_w, 22, "", 14, WINDOW),
        label("NoDataLabel", 0, 0, hw - 2 * scale_w, 40, "資料載入中", 20, MUTED),
    ]]
    objs.append(html("Description", 12, chart_y, w - 24, chart_h, ["財務報表：點選上方頁籤查看各項指標。"], size=18,
                     bar=False))
    return objs

# The report of the quantitative product: the same screen, its monthly
# revenue list with revenue per share as a sixth column.
def report_qm_screen():
    objs = report_screen()
    for k, item in enumerate(objs):
        if item[0] == "IncomeListBox":
            p = item[2]
            headers = p["Headers"].split("\n") + ["每股\\n營收"]
            replaced = report_list("IncomeListBox", int(p["Left"]), int(p["Top"]), int(p["Width"]), int(p["Height"]),
                                   headers)
            objs[k] = hidden(replaced) if p.get("Visible") == "false" else replaced
    return objs


register(__name__, {
    "analysereportui.xml": report_screen,
    "analyseqmreportui.xml": report_qm_screen,
})
