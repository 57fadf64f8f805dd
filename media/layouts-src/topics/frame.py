"""Layouts of the main frame (menu bar, tool bar, status line), its background and the
placeholder page and header of screens not built yet.
"""

from palette import (
    ACCENT, BOARD, BOLD, CENTER, LEFT_MIDDLE, LINE, MUTED, RAISED, TEXT, WINDOW, argb, button, font, label,
    obj, panel,
)
from shared import register


# The main frame: a title bar of two rows (product, title and tools above,
# the menu below) and a bottom bar; the content area between them stays
# open for the pages, which are drawn below the frame.
TOP_H, BOTTOM_H = 104, 36
MENU_CAPTIONS = [
    "自選股", "大盤", "產業", "法人", "券商", "選股池", "強勢股", "強勢精選", "寶藏股", "AI選股",
    "組合", "偵察", "量能", "強勢策略", "策略池", "可轉債", "發行前", "掛牌後", "資產交換", "轉債策略",
    "K線強勢", "K線檢視", "資訊", "轉債總覽", "轉債選股", "期貨", "強勢量化", "量化篩選", "五力分析",
    "條件選股", "策略組合", "新聞", "ETF", "行事曆", "設定",
]
PRODUCTS = ["紀律", "普藍", "沃克", "可轉債", "K線", "講堂", "量化"]


def caption_width(text):
    wide = sum(1 for ch in text if ord(ch) > 0x7F)
    return max(88, 44 + 24 * wide + 14 * (len(text) - wide))


def menu_button(name, left, top, width, height, caption):
    props = font(22, TEXT, CENTER)
    props.update({"UseDownFont": "true", "DownFont": font(22, ACCENT, CENTER | BOLD)["Font"]})
    return obj(name, "button", left, top, width, height, Caption=caption, Color=argb(RAISED, 0),
               BevelStyle="BEVEL_NONE", Flat="true", Selectable="true", **props)


def tool(name, left, caption, width=88, visible=True):
    b = button(name, left, 6, width, 40, caption, size=20, color=RAISED)
    if not visible:
        b[2]["Visible"] = "false"
    return b


def main_frame():
    objs = [
        panel("BasePanel", 0, 0, 1920, 1024, "000000", 0, Pickable="false"),
        panel("TopPanel", 0, 0, 1920, TOP_H, BOARD),
        panel("TopLine", 0, 52, 1920, 1, LINE),
        panel("MenuLine", 0, TOP_H - 2, 1920, 2, LINE),
        label("TitleLabel", 24, 6, 420, 40, "", 24, TEXT, LEFT_MIDDLE | BOLD),
        button("PluginButton", 460, 6, 200, 40, "", size=20, color=RAISED),
        button("OpenButton", 660, 6, 40, 40, "▾", size=20, color=RAISED),
        # The edition's digit is kept here for the frame, never shown.
        label("TypeLabel", 708, 6, 36, 40, "", 18, MUTED, Visible="false"),
        # Bound by the frame but never shown: a member sees no frame rate.
        label("FpsLabel", 752, 6, 120, 40, "", 16, MUTED, LEFT_MIDDLE, Visible="false"),
    ]
    # Tools from the right edge leftwards.
    right = 1920 - 16
    tools = [("NormButton", "還原", 64, False), ("MaxButton", "放大", 64, True), ("MinButton", "縮小", 64, True),
             ("ExitButton", "多視窗", 100, True), ("LogoutButton", "登出", 88, True),
             ("DetailButton", "個股", 88, True), ("CaptureButton", "截圖", 88, True),
             ("LookAtButton", "看盤", 88, True), ("CompareButton", "比較", 88, False),
             ("DailyButton", "每日", 88, False)]
    norm_left = None
    for name, caption, width, visible in tools:
        if name == "NormButton":
            right -= width
            norm_left = right
            objs.append(tool(name, right, caption, width, visible))
            continue
        if name == "MaxButton":
            objs.append(tool(name, norm_left, caption, width, visible))
            right -= 8
            continue
        right -= width
        objs.append(tool(name, right, caption, width, visible))
        right -= 8
    x = 16
    for i, caption in enumerate(MENU_CAPTIONS):
        w = caption_width(caption)
        objs.append(menu_button("MenuButton%d" % i, x if i == 0 else 16 + 4 * i, 56, w, 44, caption))
    objs.append(button("SearchButton", 1700, 58, 96, 40, "搜尋", size=20, color=RAISED))
    objs.append(panel("BottomPanel", 0, 1024 - BOTTOM_H, 1920, BOTTOM_H, BOARD))
    objs.append(panel("BottomLine", 0, 1024 - BOTTOM_H, 1920, 1, LINE))
    rows = len(PRODUCTS)
    box = obj("PluginListBox", "listbox", 460, 50, 240, rows * 40 + 4, Color=argb(RAISED),
              Items="\n".join(PRODUCTS), ItemHeight="40", AutoItemHeight="false", Visible="false",
              BevelStyle="BEVEL_NONE", HighlightColor=argb(ACCENT, 0x40), **font(20, TEXT, LEFT_MIDDLE))
    objs.append(box)
    return objs


def background():
    return [panel("BasePanel", 0, 0, 1920, 1024, WINDOW)]


# What a member reads where a screen is not built yet.
COMING_SOON = "此功能即將推出"


def placeholder_page():
    # A page whose screen is not built yet: a quiet line in the content area.
    h = 1024 - TOP_H - BOTTOM_H
    return [
        panel("BasePanel", 0, 0, 1920, h, WINDOW),
        label("NameLabel", 0, h // 2 - 30, 1920, 60, COMING_SOON, 28, MUTED),
    ]


def placeholder_header():
    # The index header's strip under the title bar until its screen is
    # built: the strip alone.
    return [
        panel("HeaderPanel", 0, 0, 1920, 48, RAISED),
        panel("HeaderLine", 0, 47, 1920, 1, LINE),
        label("NameLabel", 0, 0, 1920, 48, "", 20, MUTED),
    ]


register(__name__, {
    "placeholderheaderui.xml": placeholder_header,
    "mainframeui.xml": main_frame,
    "bgui.xml": background,
    "placeholderpageui.xml": placeholder_page,
})
