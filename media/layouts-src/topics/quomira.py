"""Layouts: Quomira summary."""

import os

from palette import (
    ACCENT, BOARD, BOLD, CENTER, LEFT_MIDDLE, LINE, MUTED, RAISED, TEXT, WINDOW, argb, button, font, html,
    label, obj, panel,
)
from shared import MEDIA, hidden, register
from topics.marketpages import list_scroll
from topics.pageframe import PAGE_H, PAGE_HEADER_H, PAGE_LEFT_W
from topics.techchart import tech_glyph


# The stock-selection summary. Full form: the tips view at the left (badges,
# the basic-information block, then the tip topics three cells a row), the
# state view in the middle (the valuation header, then one line per rule:
# label, grade, figure and judgement) and the strategy-trigger list at the
# right with its two tabs and the strategy chooser. The compact form shows
# one of the two views, chosen by two switches, beside the trigger list.
# Every stamp is hidden: the screen moves it to each row it draws, so the
# stamps sit where the first topic's or row's parts lie.
QUOMIRA_STRATEGIES = [("多頭排列", 1), ("價值低估", 2), ("營收成長", 3), ("高殖利率", 4), ("法人買超", 5),
                      ("突破整理", 6)]
QUOMIRA_DISC = "quomira_disc.png"


def quomira_disc():
    import make_sprites
    make_sprites.write_png(os.path.join(MEDIA, QUOMIRA_DISC),
                           make_sprites.render(128, [(make_sprites.ellipse(0.5, 0.5, 0.5, 0.5), "FFFFFF", 0xFF)]))


def quomira_tips(x, w):
    """The tips view over [x, x + w): header stamps, then the cell stamps."""
    gap = 8
    cw = (w - 4 * gap - 10) // 3
    name_h, title_h, cell_h = 36, 26, 74
    badge_w = (w - 4 * gap) // 3
    objs = [
        panel("IntroductPanel", x, 0, w - 10, 0, WINDOW),
        list_scroll("ScrollBar", x + w - 10, 0, 0),
        hidden(label("FrictionLabel", x + gap, 6, w - 200, 30, "個股總覽", 20, TEXT, LEFT_MIDDLE | BOLD)),
        hidden(button("HContinuousButton", x + w - 190, 8, 84, 26, "連續配息", size=14, color=RAISED)),
        hidden(button("HEarnButton", x + w - 100, 8, 84, 26, "獲利穩定", size=14, color=RAISED)),
    ]
    for k, (name, desc, caption) in enumerate([("ContinuousButton", "ContinuousDescLabel", "配息"),
                                                ("EarnButton", "EarnDescLabel", "獲利"),
                                                ("FrictionButton", "FrictionDescLabel", "體質")]):
        bx = x + gap + k * (badge_w + gap)
        objs += [
            hidden(panel("DotPanel%d" % k, bx + 6, 54, 10, 10, ACCENT)),
            hidden(button(name, bx + 22, 44, badge_w - 22, 30, caption, size=17, color=RAISED)),
            hidden(label(desc, bx, 78, badge_w, 24, "", 14, MUTED)),
        ]
    viewer_top = 112 + name_h
    objs += [
        hidden(panel("TipsTitlePanel", x, 0, w - 10, name_h, RAISED)),
        hidden(label("TipsNameLabel", x + gap, 0, w - 60, name_h, "", 19, ACCENT, LEFT_MIDDLE | BOLD)),
        hidden(html("TitleViewer", x + gap, viewer_top, 120, 120, [], size=16, bar=False, ScrollType="SCROLL_NONE",
                    ClientMargin="4", Hint="基本資料")),
        hidden(html("BasicViewer", x + gap + 120, viewer_top, w - 2 * gap - 130, 120, [], size=16, bar=False,
                    ScrollType="SCROLL_NONE", ClientMargin="4")),
        hidden(panel("TipsLinePanel", x + gap, 0, w - 2 * gap - 10, 1, LINE)),
        hidden(panel("TipsPanel", x + gap, gap, cw, cell_h, BOARD)),
        hidden(label("TipsTitleLabel", x, 0, cw, title_h, "", 15, MUTED, LEFT_MIDDLE, CaptionPadding="8")),
        hidden(label("TipsLabel", x, 0, cw, cell_h - title_h, "", 16, TEXT, LEFT_MIDDLE, CaptionPadding="8")),
        hidden(label("InfoPanel", x, 0, 18, 18, "ⓘ", 14, ACCENT)),
        # The ETF view takes the tips view's place.
        hidden(label("EtfTitleLabel", x + gap, 6, w - 2 * gap, 32, "成分股產業分布", 20, TEXT, LEFT_MIDDLE | BOLD)),
        hidden(label("EtfUpdateLabel", x + gap, 38, w - 2 * gap, 24, "", 14, MUTED, LEFT_MIDDLE,
                     Hint="資料日期 %s")),
        hidden(panel("EtfPanel", x + gap, 66, 220, 220, WINDOW)),
        hidden(obj("CirclePanel", "bitpanel", x + gap, 66, 220, 220, Color=argb(WINDOW, 0), BevelStyle="BEVEL_NONE",
                   Glyph=tech_glyph(QUOMIRA_DISC))),
    ]
    box = dict(ItemHeight="32", AutoItemHeight="false", TextPadding="6", GridColor=argb(LINE), Color=argb(WINDOW),
               BevelStyle="BEVEL_NONE", HighlightColor=argb(ACCENT, 0x40), **font(15, TEXT, LEFT_MIDDLE))
    lx = x + gap + 232
    objs += [
        hidden(obj("EtfIndustryListBox", "listbox", lx, 66, w - (lx - x) - gap - 10, 220,
                   Hint="0.15 0.55 0.3", ItemWidth=str(w - (lx - x) - gap - 10), **box)),
        hidden(label("NoIndustryLabel", lx, 66, w - (lx - x) - gap - 10, 40, "沒有產業資料", 16, MUTED)),
        hidden(obj("EtfCompanyListBox", "listbox", x + gap, 296, w - 2 * gap - 10, 300,
                   Hint="0.2 0.35 0.25 0.2", ItemWidth=str(w - 2 * gap - 10), **box)),
        hidden(label("NoCompanyLabel", x + gap, 296, w - 2 * gap - 10, 40, "沒有成分股資料", 16, MUTED)),
    ]
    return objs


def quomira_state(x, w):
    """The state view over [x, x + w): the valuation header, then the line stamps."""
    right = x + w - 10
    title_h, line_h = 36, 34
    result_w = 190
    head_top = title_h + 2 * 30 + 36
    objs = [
        panel("StateListPanel", x, 0, w - 10, 0, WINDOW),
        list_scroll("ScrollBar0", x + w - 10, 0, 0),
        hidden(label("SeperateLabel", x + 8, 0, w - 60, title_h, "", 19, ACCENT, LEFT_MIDDLE | BOLD)),
        hidden(panel("SeperatePanel", x, title_h // 2, 10, 1, LINE)),
        hidden(panel("HeadPanel", x, head_top, w - 10, 1, LINE)),
        hidden(label("SubLabel", x + 16, title_h, w - 40, line_h, "", 16, TEXT, LEFT_MIDDLE)),
        hidden(label("StateLabel", x + 16, title_h, 80, line_h, "", 16, MUTED, LEFT_MIDDLE)),
        hidden(label("NumLabel", right - 150 - 8, title_h, 150, line_h, "", 16, TEXT, 0x310)),
        hidden(label("ResultLabel", right - result_w, title_h, result_w, line_h, "", 16, TEXT, LEFT_MIDDLE)),
        hidden(label("EmojiLabel", right - 8 - 6 - 28, title_h, 28, line_h, "", 16, ACCENT, 0x310)),
        hidden(label("LightLabel", right - 40, title_h, 30, line_h, "", 16, ACCENT)),
        hidden(label("NoneLabel", x, 120, w - 10, 40, "沒有可歸納的資料", 18, MUTED)),
        hidden(panel("LinePanel", x, head_top, w - 10, 1, LINE)),
    ]
    cw = (w - 30) // 2
    for k, (title, hint) in enumerate([("本益比位階", "估值位階"), ("股價淨值比位階", "")]):
        cx = x + 8 + k * (cw + 8)
        objs += [
            hidden(label("FluidTitleLabel%d" % k, cx, title_h + 4, cw - 60, 28, title, 15, MUTED, LEFT_MIDDLE)),
            hidden(label("FluidLabel%d" % k, cx + cw - 60, title_h + 4, 56, 28, "", 15, ACCENT, 0x310,
                         Hint=hint)),
            hidden(label("FluidResultLabel%d" % k, cx, title_h + 34, 60, 28, "", 18, TEXT, LEFT_MIDDLE | BOLD)),
        ]
    for k in (2, 3):
        objs += [hidden(label("FluidTitleLabel%d" % k, x, 0, 10, 10, "", 12)),
                 hidden(label("FluidLabel%d" % k, x, 0, 10, 10, "", 12)),
                 hidden(label("FluidResultLabel%d" % k, x, 0, 10, 10, "", 12))]
    for k, caption in enumerate(["低", "中", "高"]):
        for j, name in enumerate(["PeLabel%d", "PbLabel%d"]):
            cx = x + 8 + j * (cw + 8) + 64 + k * ((cw - 64) // 3)
            objs.append(hidden(label(name % k, cx, title_h + 34, (cw - 64) // 3, 28, caption, 14, MUTED)))
        objs += [hidden(label("InLabel%d" % k, x, 0, 10, 10, "", 12)),
                 hidden(label("KdLabel%d" % k, x, 0, 10, 10, "", 12))]
    return objs


def quomira_triggers(x, w, h, compact=False):
    """The strategy-trigger list over [x, x + w); the compact one puts the
    price beside the name and the change beside the time, with no captions."""
    tw = (w - 16) // 2
    list_top = 48
    rx, rw = x + 8, w - 28
    y0 = list_top
    row_h = 72
    objs = [panel("SeperatePanel1", x, 0, 2, h, LINE)]
    for i, caption in enumerate(["全部策略", "單一策略"]):
        props = font(18, TEXT, CENTER)
        props.update({"UseDownFont": "true", "DownFont": font(18, ACCENT, CENTER | BOLD)["Font"]})
        objs.append(obj("FuncButton%d" % i, "bitbutton", x + 8 + i * tw, 4, tw - 4, 40, Caption=caption,
                        Color=argb(RAISED), BevelStyle="BEVEL_NONE", Flat="true", Selectable="true",
                        DownGlyph=tech_glyph("detail_tab_down.png"), **props))
    box = dict(ItemHeight="40", ItemWidth=str(w - 16), GridColor=argb(LINE), AutoItemHeight="false",
               TextPadding="12", Color=argb(RAISED), BevelStyle="BEVEL_NONE",
               HighlightColor=argb(ACCENT, 0x40), **font(18, TEXT, LEFT_MIDDLE))
    objs += [
        hidden(button("StrategyButton", rx, list_top, w - 16, 38, QUOMIRA_STRATEGIES[0][0], size=17, color=RAISED)),
        hidden(obj("OpenButton", "button", x + w - 40, list_top + 4, 28, 30, Caption="▼", Color=argb(RAISED, 0),
                   BevelStyle="BEVEL_NONE", Flat="true", Selectable="true", Pickable="false", UseDownFont="true",
                   DownFont=font(14, ACCENT, CENTER)["Font"], **font(14, MUTED))),
        panel("ItemListPanel", rx, list_top, rw, h - list_top, WINDOW),
        list_scroll("ScrollBar1", x + w - 14, list_top, h - list_top),
        hidden(panel("BoardPanel", rx, y0, rw, row_h, BOARD)),
        hidden(panel("TriggerPanel", rx, y0 + 11, rw // 2 - 80, 1, LINE)),
        hidden(label("TriggerLabel", rx + rw // 2 - 70, y0, 140, 22, "", 14, MUTED)),
        hidden(panel("LinePanel2", rx, y0, rw, 1, LINE)),
    ]
    if compact:
        objs += [
            hidden(label("NameLabel2", rx + 8, y0 + 22, rw - 120, 28, "", 16, TEXT, LEFT_MIDDLE)),
            hidden(label("PriceLabel2", rx + rw - 112, y0 + 22, 106, 28, "", 14, TEXT, 0x310)),
            hidden(label("DecLabel2", rx + 150, y0 + 48, rw - 156, 22, "", 12, TEXT, 0x310)),
            hidden(label("MessageLabel2", rx + 8, y0 + 48, 58, 22, "策略觸發", 12, MUTED, LEFT_MIDDLE)),
            hidden(label("TimeLabel2", rx + 68, y0 + 48, 80, 22, "", 12, MUTED, LEFT_MIDDLE)),
            hidden(label("StateLabel2", rx + 8, y0 + 48, 1, 22, "", 12, MUTED, 0x310)),
        ]
    else:
        objs += [
            hidden(label("NameLabel2", rx + 8, y0 + 22, 150, 28, "", 18, TEXT, LEFT_MIDDLE)),
            hidden(label("PriceLabel2", rx + 150, y0 + 22, 84, 28, "", 16, TEXT, 0x310)),
            hidden(label("DecLabel2", rx + 242, y0 + 22, rw - 248, 28, "", 16, TEXT, 0x310)),
            hidden(label("MessageLabel2", rx + 8, y0 + 48, 72, 22, "策略觸發", 14, MUTED, LEFT_MIDDLE)),
            hidden(label("TimeLabel2", rx + 80, y0 + 48, 120, 22, "", 14, MUTED, LEFT_MIDDLE)),
            hidden(label("StateLabel2", rx + 150, y0 + 48, rw - 156, 22, "收盤價　　　　　漲跌幅", 14, MUTED, 0x310)),
        ]
    objs += [
        hidden(label("NoneLabel2", rx, y0 + 40, rw, 40, "沒有觸發紀錄", 18, MUTED)),
        hidden(obj("GroupListBox", "listbox", rx, list_top + 38, w - 16, 40 * len(QUOMIRA_STRATEGIES),
                   Items="\n".join(n for n, _ in QUOMIRA_STRATEGIES), **box)),
        hidden(obj("GroupIndexListBox", "listbox", rx, list_top + 38, 10, 10,
                   Items="\n".join(str(t) for _, t in QUOMIRA_STRATEGIES), **box)),
    ]
    return objs


# The analysis area of the industry page, which shows the compact form: it
# is laid out at that size, so nothing is squeezed.
COMPACT_W = 720


def quomira_page(mini):
    quomira_disc()
    w = COMPACT_W if mini else 1920 - PAGE_LEFT_W
    h = PAGE_H - PAGE_HEADER_H - 2
    lw = 300 if mini else 420
    objs = [panel("BgPanel", 0, 0, w, h, WINDOW, Hint="%d %d" % (w, h))]
    if mini:
        vw = w - lw
        props = font(17, TEXT, CENTER)
        props.update({"UseDownFont": "true", "DownFont": font(17, ACCENT, CENTER | BOLD)["Font"]})
        for i, caption in enumerate(["重點提示", "狀態檢視"]):
            objs.append(obj("SwitchButton%d" % i, "button", 8 + i * 120, 4, 112, 36, Caption=caption,
                            Color=argb(RAISED), BevelStyle="BEVEL_NONE", Flat="true", Selectable="true", **props))
        parts = quomira_tips(0, vw) + quomira_state(0, vw)
        # Both views start under the switches.
        for name, _, p in parts:
            p["Top"] += 44
        objs += parts
    else:
        tips_w = 540
        objs += quomira_tips(0, tips_w) + quomira_state(tips_w, w - lw - tips_w)
    objs += quomira_triggers(w - lw, lw, h, mini)
    return objs


register(__name__, {
    "analyseqminductionui.xml": lambda: quomira_page(False),
    "analyseqminductionminiui.xml": lambda: quomira_page(True),
})
