"""Layouts of the technical chart page (docked and detached)."""

from palette import (
    ACCENT, BOARD, BOLD, CENTER, LEFT_MIDDLE, LINE, MUTED, RAISED, TEXT, WINDOW, argb, button, font, html,
    label, obj, panel, scroll_bar_colors,
)
from shared import check, hidden, register
from topics.pageframe import PAGE_H


# The technical chart: the information line and period buttons on top, the
# legend over the K-line chart, the overlay check-box strip under it, the
# indicator sub-panes with their switch buttons, and the window's scroll bar
# at the bottom. The screen sets the heights of the chart and the panes.
TECH_PERIODS = ["1分", "3分", "5分", "15分", "30分", "60分", "日", "週", "月"]
TECH_PANES = ["-", "KD", "MACD", "RSI", "DMI", "外資", "投信", "自營商", "主力", "ATR", "乖離率", "突破",
              "指標", "約當", "週轉率"]
TECH_OVERLAYS = [
    ("LongCheckBox", "長均線"), ("ShortCheckBox", "短均線"), ("EmaCheckBox", "EMA23"), ("Boll1CheckBox", "布林1"),
    ("Boll2CheckBox", "布林2"), ("KeltnerCheckBox", "肯特納"), ("SarCheckBox", "SAR"),
    ("MainforceCheckBox", "主力成本"), ("ForeignCheckBox", "外資成本"), ("CreditCheckBox", "信用成本"),
    ("FinancingCheckBox", "融資成本"), ("LongEmaCheckBox", "長EMA"), ("ShortEmaCheckBox", "短EMA"),
    ("CalendarCheckBox", "行事曆"), ("VolumeCheckBox", "分價量"),
]


def tech_glyph(picture):
    return {"Bitmap": picture, "Stretch": "1"}


def tech_picture(name, width, height, picture):
    """A template the chart draws over its own size: a picture of make_sprites.py."""
    return obj(name, "bitpanel", 0, 0, width, height, Color=argb(WINDOW, 0), BevelStyle="BEVEL_NONE",
               Glyph=tech_glyph(picture))


def tech_chart(w, h):
    head, legend_h, x_h, check_h, gap, filter_h = 56, 72, 28, 44, 8, 52
    # The legend lines sit in the chart's top margin: the price scale starts
    # under them.
    chart_top = head
    chart_h = 360 + legend_h
    chart_w = w - 16 - 96  # the price scale sits right of the chart
    objs = [
        panel("BgPanel", 0, 0, w, h, WINDOW, Hint="%d %d" % (w, h)),
        panel("BgBasePanel", 0, head, w, h - head, WINDOW),
        panel("HeadPanel", 0, 0, w, head, BOARD),
        html("DescriptionViewer", 8, 4, w - 900, head - 8, ["<b>請選擇股票</b>"], size=22, bar=False,
             ScrollType="SCROLL_NONE"),
    ]
    bw = 72
    right = w - 8
    for i, caption in enumerate(TECH_PERIODS):
        props = font(20, TEXT, CENTER)
        props.update({"UseDownFont": "true", "DownFont": font(20, ACCENT, CENTER | BOLD)["Font"]})
        objs.append(obj("DateTimeButton%d" % i, "button", right - 200 - (9 - i) * bw, 8, bw - 4, head - 16, Caption=caption,
                        Color=argb(RAISED), BevelStyle="BEVEL_NONE", Flat="true", Selectable="true", **props))
    objs += [
        button("RestoreButton", right - 192, 8, 88, head - 16, "還原", size=20, color=RAISED),
        button("BackButton", right - 96, 8, 96, head - 16, "返回", size=20, color=RAISED),
        # Two lines: with many overlays on, the legend wraps between items.
        html("SubDescriptionViewer0", 8, head, chart_w, legend_h, [], size=18, bar=False, ScrollType="SCROLL_NONE",
             ClientMargin="4"),
        panel("ChartPanel", 8, chart_top, chart_w, chart_h, WINDOW),
        hidden(panel("XPanel", 8, chart_top + chart_h, 120, x_h, RAISED)),
        hidden(label("XLabel", 8, chart_top + chart_h, 120, x_h, "", 16, TEXT)),
        hidden(panel("YPanel", 8 + chart_w, chart_top, 92, 28, RAISED)),
        hidden(label("YLabel", 8 + chart_w, chart_top, 92, 28, "", 16, TEXT)),
        panel("CheckPanel", 8, chart_top + chart_h + x_h, w - 16, check_h, BOARD),
        panel("SeperatePanel", 8, chart_top + chart_h + x_h + check_h + gap, w - 16, gap, WINDOW),
        panel("VolumePanel", 8, chart_top + chart_h + x_h + check_h + 2 * gap, chart_w, 300, WINDOW),
        html("SubDescriptionViewer1", 8 + 236, chart_top + chart_h + x_h + check_h + 2 * gap, chart_w - 236, 26, [],
             size=16, bar=False, ScrollType="SCROLL_NONE", ClientMargin="4"),
        hidden(tech_picture("TrianglePanel", 10, 8, "tech_marker.png")),
        hidden(tech_picture("DotPanel", 6, 6, "tech_dot.png")),
        hidden(label("NumLabel", 0, 0, 92, 20, "", 14, MUTED, LEFT_MIDDLE)),
        hidden(label("DateLabel", 0, 0, 120, 24, "", 15, MUTED)),
        hidden(label("MarkLabel", 0, 0, 92, 24, "", 15, ACCENT)),
        hidden(html("PriceViewer", 8 + chart_w - 260, chart_top, 256, 36, [], size=18, bar=False,
                    ScrollType="SCROLL_NONE", Hint="成交 %s 張 @ %.2f")),
        hidden(obj("GuideScrollBar", "scrollbar", 8, h - filter_h - 60, chart_w, 56, Orientation="HORIZONTAL",
                   **scroll_bar_colors(""))),
        panel("FilterPanel", 0, h - filter_h, w, filter_h, BOARD),
        obj("ScrollBar0", "scrollbar", 8, h - filter_h + 18, chart_w - 112, 16, Orientation="HORIZONTAL",
            **scroll_bar_colors("")),
        button("AddButton", chart_w - 96, h - filter_h + 6, 104, 40, "＋ 指標", size=18, color=RAISED),
        hidden(obj("ScrollBar2", "scrollbar", 8, 0, 100, 8, Orientation="HORIZONTAL", **scroll_bar_colors(""))),
        hidden(obj("ScrollBar3", "scrollbar", 8, 0, 100, 8, Orientation="HORIZONTAL", **scroll_bar_colors(""))),
        hidden(panel("BottomPanel", 0, h - filter_h - 48, w, 48, RAISED)),
        hidden(panel("NonePanel", w // 2 - 40, h // 2 - 60, 80, 80, RAISED)),
        hidden(label("NoneLabel", 0, h // 2 + 20, w, 40, "請選擇股票", 22, MUTED)),
    ]
    for i in range(15):
        objs.append(hidden(button("TypeButton%d" % i, i * 120, h - filter_h - 48, 120, 48, "", size=18,
                                  color=RAISED, Selectable="true")))
    # The event badges: a white picture the chart tints with the event kind's
    # colour, the name in the window colour over it.
    for i in range(4):
        objs.append(hidden(obj("DialogButton%d" % i, "bitbutton", 0, 0, 96, 28, Caption="", Color=argb(RAISED, 0),
                               BevelStyle="BEVEL_NONE", Flat="true", Pickable="false",
                               Glyph=tech_glyph("tech_event%d.png" % i), **font(15, WINDOW, CENTER | BOLD))))
    top = chart_top + chart_h + x_h + (check_h - 28) // 2
    for name, caption in TECH_OVERLAYS:
        objs.append(check(name, 16, top, 0, caption))
    pane_top = chart_top + chart_h + x_h + check_h + 2 * gap
    for i in range(5):
        y = pane_top + gap + i * 60
        objs += [
            # Toggles: pressed while the pane's switch list is open.
            button("SwitchButton%d" % i, 16, y, 160, 26, TECH_PANES[i + 1], size=17, color=RAISED, Selectable="true"),
            button("ArrawButton%d" % i, 176, y + 2, 22, 22, "▾", size=15, color=RAISED, Selectable="true"),
            button("DelButton%d" % i, 204, y, 26, 26, "✕", size=15, color=RAISED),
        ]
    box = dict(ItemHeight="40", ItemWidth="200", AutoItemHeight="false", Color=argb(RAISED),
               BevelStyle="BEVEL_NONE", HighlightColor=argb(ACCENT, 0x40), GridColor=argb(LINE),
               **font(18, TEXT, LEFT_MIDDLE))
    box.update(scroll_bar_colors("VScrollBar."))
    objs.append(hidden(obj("SwitchListBox", "listbox", 16, pane_top + 40, 220, 40 * 14, **box)))
    objs.append(hidden(obj("NameListBox", "listbox", 0, 0, 200, 40, Items="\n".join(TECH_PANES), **box)))
    return objs


register(__name__, {
    "viewtechui.xml": lambda: tech_chart(1920, PAGE_H),
    "viewindependenttechui.xml": lambda: tech_chart(1920, 1024),
})
