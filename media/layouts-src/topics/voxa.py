"""Layouts: Voxa page frames."""

import os

from palette import (
    ACCENT, BOARD, CENTER, FALL, RAISED, RISE, TEXT, argb, button, font, label, obj, panel,
    scroll_bar_colors,
)
from shared import MEDIA, hidden, register
from topics.pageframe import (
    PAGE_H, PAGE_LEFT_W, VOXA_PAGE_TABS, VOXA_SENTIMENT_PLACES, VOXA_SENTIMENT_TABS, page_frame, with_tabs,
)
from topics.strategy import strategy_tab_look


VOXA_MARKS = "voxa_group_marks.png"
VOXA_INFO_URL = "https://www.example.com/voxa/guide"


def voxa_mark_picture():
    """The groups' mark icons in one row: star, flame, shield, bell."""
    import make_sprites
    from make_sprites import ellipse, polygon, render, star_points, write_png, union

    size = 32
    star = polygon(star_points(0.5, 0.52, 0.46, 0.2))
    flame = union(ellipse(0.5, 0.64, 0.3, 0.3), polygon([(0.22, 0.62), (0.5, 0.06), (0.78, 0.62)]))
    shield = polygon([(0.16, 0.14), (0.84, 0.14), (0.84, 0.5), (0.5, 0.9), (0.16, 0.5)])
    bell = union(ellipse(0.5, 0.46, 0.28, 0.32), polygon([(0.14, 0.72), (0.86, 0.72), (0.86, 0.8), (0.14, 0.8)]),
                 ellipse(0.5, 0.86, 0.09, 0.09))
    icons = [render(size, [(star, ACCENT, 0xFF)]), render(size, [(flame, RISE, 0xFF)]),
             render(size, [(shield, FALL, 0xFF)]), render(size, [(bell, "4FA3F0", 0xFF)])]
    rows = [sum((icon[y] for icon in icons), []) for y in range(size)]
    write_png(os.path.join(MEDIA, VOXA_MARKS), rows)
    del make_sprites


def voxa_toggle(name, left, top, width, height, caption, size=20):
    return obj(name, "button", left, top, width, height, Caption=caption, Color=argb(RAISED),
               BevelStyle="BEVEL_NONE", Flat="true", Selectable="true", **strategy_tab_look(size))


def voxa_list_page(list_top, tabs=VOXA_PAGE_TABS, places=None):
    """The page frame without its group chooser, its list from `list_top`,
    with the Voxa tab row."""
    dropped = {"GroupButton", "GroupOpenButton", "EditButton"}
    objs = [o for o in with_tabs(page_frame(), tabs, places=places)
            if o[0] not in dropped and not o[0].startswith(("RankButton", "ArrawButton"))]
    for o in objs:
        if o[0] == "StockListPanel":
            o[2]["Top"] = list_top
            o[2]["Height"] = PAGE_H - 56 - list_top
    return objs


def voxa_strip(strip_top, strip_h, base_visible):
    lw = PAGE_LEFT_W
    base = panel("GroupBasePanel", 0, strip_top, lw - 2, strip_h, BOARD)
    return [
        base if base_visible else hidden(base),
        panel("GroupPanel", 8, strip_top, lw - 18, strip_h - 8, BOARD),
        obj("ScrollBar", "scrollbar", 8, strip_top + strip_h - 6, lw - 18, 4, Orientation="HORIZONTAL",
            **scroll_bar_colors("")),
        # Drawn once per visible group; its height pads each caption's width.
        hidden(obj("GroupButton", "button", 8, strip_top + 4, 120, 40, Caption="", Color=argb(BOARD),
                   BevelStyle="BEVEL_NONE", Flat="true", **strategy_tab_look(20))),
        hidden(label("LengthLabel", 8, strip_top, 10, 40, "", 20, TEXT, AutoSize="true")),
    ]


def voxa_sentiment_page(func_captions):
    """The sentiment pages: function buttons, the History, Tomorrow, Setting
    and Info buttons, the gauge, the group strip with its mark icons and the
    stock list under them."""
    voxa_mark_picture()
    lw = PAGE_LEFT_W
    func_top, tools_top, gauge_top = 8, 64, 116
    strip_top, strip_h = 188, 56
    list_top = strip_top + strip_h + 8
    objs = voxa_list_page(list_top, VOXA_SENTIMENT_TABS, VOXA_SENTIMENT_PLACES)
    width = (lw - 16 - 8 * (len(func_captions) - 1)) // len(func_captions)
    for i, caption in enumerate(func_captions):
        objs.append(voxa_toggle("FuncButton%d" % i, 8 + i * (width + 8), func_top, width, 48, caption))
    objs += [
        voxa_toggle("HistoryButton", 8, tools_top, 112, 44, "歷史"),
        voxa_toggle("TomorrowButton", 128, tools_top, 112, 44, "明日"),
        button("SettingButton", 248, tools_top, 112, 44, "參數", size=20, color=RAISED),
        button("InfoButton", lw - 112, tools_top, 104, 44, "說明", size=20, color=RAISED, Hint=VOXA_INFO_URL),
        label("EmotionGLabel", 8, gauge_top, 96, 28, "50.00%", 18, FALL),
        panel("EmotionPanel", 108, gauge_top + 6, lw - 216, 16, RAISED),
        label("EmotionRLabel", lw - 104, gauge_top, 96, 28, "50.00%", 18, RISE),
        obj("EmotionButton", "button", 108, gauge_top + 28, 64, 30, Caption="偏多", Color=argb(FALL),
            BevelStyle="BEVEL_NONE", Flat="true", Pickable="false", UseDownColor="true",
            DownColor=argb(RISE), **font(16, TEXT, CENTER)),
    ]
    objs += voxa_strip(strip_top, strip_h, False)
    objs.append(hidden(obj("GroupMarkPanel", "bitpanel", 8, strip_top + 2, 18, 18, Color=argb(BOARD, 0),
                           BevelStyle="BEVEL_NONE",
                           Glyph={"Bitmap": VOXA_MARKS, "Stretch": "1", "UV": "0 0 0.25 1"})))
    return objs


def voxa_condition_page():
    """The screening page: type and side buttons, Refresh, the condition
    strip over its base and the stock list."""
    lw = PAGE_LEFT_W
    type_top, func_top = 8, 64
    strip_top, strip_h = 116, 56
    list_top = strip_top + strip_h + 8
    objs = voxa_list_page(list_top)
    width = (lw - 16 - 16) // 3
    for i, caption in enumerate(("資金", "策略", "警示")):
        objs.append(voxa_toggle("TypeButton%d" % i, 8 + i * (width + 8), type_top, width, 48, caption))
    objs += [
        voxa_toggle("FuncButton0", 8, func_top, 148, 44, "多方"),
        voxa_toggle("FuncButton1", 164, func_top, 148, 44, "空方"),
        hidden(button("InfoButton", lw - 168, func_top, 48, 44, "?", size=20, color=RAISED)),
        button("RefreshButton", lw - 112, func_top, 104, 44, "重新整理", size=18, color=RAISED),
    ]
    objs += voxa_strip(strip_top, strip_h, True)
    return objs


register(__name__, {
    "powervoxapageframeui.xml": lambda: voxa_sentiment_page(("多方", "空方", "標記")),
    "poolvoxapageframeui.xml": lambda: voxa_sentiment_page(("多方", "空方")),
    "conditionvoxapageframeui.xml": voxa_condition_page,
})
