#!/usr/bin/env python3
"""Writes the dialog layouts of media/ from the palette (run from anywhere)."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from palette import *  # noqa: E402,F401,F403

MEDIA = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def message_box():
    # Board 720 x 360 in the middle; the text area above a strip of buttons.
    bl, bt, bw, bh = 600, 332, 720, 360
    strip = bt + bh - 88
    half = bw // 2
    return [
        panel("BasePanel", 0, 0, 1920, 1024, "000000", DIM_ALPHA),
        panel("BoardPanel", bl, bt, bw, bh, BOARD),
        panel("BoardEdge", bl, bt, bw, 4, ACCENT),
        html("HTMLViewer", bl + 40, bt + 40, bw - 80, strip - bt - 64, [], size=22, ScrollType="SCROLL_NONE"),
        panel("SeperatorPanel1", bl, strip, bw, 2, LINE),
        panel("SeperatorPanel2", bl + half, strip + 2, 2, 86, LINE),
        button("OkButton", bl, strip + 2, half, 86, "確定", primary=True),
        button("CancelButton", bl + half + 2, strip + 2, half - 2, 86, "取消"),
        button("YesButton", bl, strip + 2, half, 86, "是", primary=True),
        button("NoButton", bl + half + 2, strip + 2, half - 2, 86, "否"),
    ]


def loading():
    # The transparent base panel places the screen on the window; it lets
    # pointer presses through.
    return [
        panel("BasePanel", 0, 0, 1920, 1024, "000000", 0, Pickable="false"),
        panel("Backdrop", 880, 432, 160, 160, BOARD, 0xE0),
        panel("BgPanel", 912, 464, 80, 80, BOARD, 0),
        panel("DotPanel", 912, 464, 16, 16, ACCENT),
        panel("DotPanel2", 912, 464, 16, 16, TEXT),
        label("MsgLabel", 880, 600, 160, 40, "", 22, MUTED),
    ]


# Text dialogs: a board of 960 x 640 in the middle of the window.
BL, BT, BW, BH = 480, 192, 960, 640


def dim():
    return panel("BasePanel", 0, 0, 1920, 1024, "000000", DIM_ALPHA)


def board(title, title_name="TitleLabel"):
    return [
        dim(),
        panel("BgPanel", BL, BT, BW, BH, BOARD),
        panel("BoardEdge", BL, BT, BW, 4, ACCENT),
        label(title_name, BL + 40, BT + 24, BW - 80, 56, title, 26, TEXT, CENTER | BOLD),
        panel("TitleLine", BL + 40, BT + 88, BW - 80, 2, LINE),
    ]


def two_buttons(ok, cancel, ok_name="OkButton", cancel_name="CancelButton"):
    top = BT + BH - 96
    return [
        button(ok_name, BL + BW // 2 - 300, top, 280, 64, ok, primary=True, color=RAISED),
        button(cancel_name, BL + BW // 2 + 20, top, 280, 64, cancel, color=RAISED),
    ]


TEXT_TOP = BT + 112
TEXT_HEIGHT = BH - 112 - 120

WARNING_TEXT = [
    "<b>投資風險提醒</b>",
    "本程式提供的行情、圖表與分析僅供參考，不構成任何買賣建議。",
    "股票、期貨與可轉債的價格可能大幅波動，過去的表現不代表未來的結果。",
    "下單前請評估自身的財務狀況與風險承受度，盈虧由投資人自行負擔。",
]

EULA_TEXT = [
    "<b>使用者授權協議摘要</b><br>",
    "1. 本軟體授權您個人於自己的電腦上使用，不得出租、轉售或再授權。<br>",
    "2. 行情與資料來自各資料提供者，可能延遲或有誤，恕不保證完整與即時。<br>",
    "3. 請勿以任何方式反向工程、修改或干擾本軟體與其服務。<br>",
    "4. 帳號僅限本人使用；如發現異常登入，請立即變更密碼並通知客服。<br>",
    "5. 因使用本軟體所做的投資決定，其結果由使用者自行承擔。<br>",
    "6. 本協議如有修訂，將於程式內公告；繼續使用即視為同意修訂後的內容。<br>",
    "完整條款請見 <a href=\"https://example.invalid/terms\">服務條款</a>。",
]

SERVICE_TEXT = [
    "<b>服務說明</b><br>",
    "會員可使用即時行情、自選股同步、策略選股與訊號通知等服務。<br>",
    "部分進階功能需訂閱對應方案；方案內容與價格以官網公告為準。<br>",
    "服務如因系統維護暫停，將盡可能提前於程式內通知。",
]

PRIVACY_TEXT = [
    "<b>隱私權摘要</b><br>",
    "我們只蒐集提供服務所需的資料：帳號、自選股設定與使用紀錄。<br>",
    "您的密碼只存放在本機的系統鑰匙圈，不會以明文儲存或傳送。<br>",
    "除法令要求外，我們不會將個人資料提供給第三方。<br>",
    "您可以隨時在帳號設定中申請查閱或刪除個人資料。",
]

MANUAL_TEXT = [
    "<b>使用說明</b><br>",
    "・在上方搜尋欄輸入股票代號或名稱，按 Enter 開啟個股頁。<br>",
    "・在K線圖上拖曳可平移，滾輪可縮放；雙擊可切換十字線。<br>",
    "・點選分頁標籤切換技術指標、籌碼與財報。<br>",
    "・在自選股頁按「編輯」可加入、移除或調整排序。<br>",
    "・按 Esc 可關閉目前的對話框；在輸入欄中，第一次按 Esc 先離開輸入欄。",
]

MANUAL2_ROWS = [
    "代號", "類型", "名稱", "說明",
    "0050", "ETF", "台灣50", "市值前五十大公司",
    "0056", "ETF", "高股息", "預測殖利率較高的公司",
    "00878", "ETF", "永續高息", "兼顧永續評分與股息",
    "006208", "ETF", "台灣50", "追蹤同一指數的另一檔",
]


def warning(title="提醒"):
    return board(title) + [
        panel("BoundaryPanel", BL + 40, TEXT_TOP, BW - 80, TEXT_HEIGHT, BOARD, 0),
        html("HTMLViewer", BL + 40, TEXT_TOP, BW - 80, TEXT_HEIGHT, WARNING_TEXT, size=20, bar=False),
    ] + two_buttons("我了解", "取消")


def update_ask():
    return board("版本更新") + [
        panel("BoundaryPanel", BL + 40, TEXT_TOP, BW - 80, TEXT_HEIGHT, BOARD, 0),
        html("HTMLViewer", BL + 40, TEXT_TOP, BW - 80, TEXT_HEIGHT, [], size=20, bar=False),
    ] + two_buttons("立即更新", "稍後再說")


def update_screen():
    # The window background with the product name; the download board
    # appears in the middle once a download starts.
    bl, bt, bw, bh = 560, 392, 800, 240
    return [
        panel("BasePanel", 0, 0, 1920, 1024, WINDOW),
        panel("BgPanel", 0, 0, 1920, 1024, WINDOW),
        label("TitleLabel", 560, 240, 800, 80, "檢查版本中…", 32, TEXT, CENTER | BOLD),
        panel("BoardPanel", bl, bt, bw, bh, BOARD),
        label("DownloadMsgLabel", bl + 40, bt + 32, bw - 80, 48, "正在下載更新，請稍候…", 24, TEXT),
        panel("BaseBarPanel", bl + 40, bt + 112, bw - 80, 16, LINE),
        panel("ProgressBarPanel", bl + 40, bt + 112, 0, 16, ACCENT),
        label("DownloadRateLabel", bl + 40, bt + 152, 200, 48, "", 22, ACCENT, LEFT_MIDDLE),
        label("DownloadNumLabel", bl + 260, bt + 152, bw - 300, 48, "", 22, MUTED, LEFT_MIDDLE, Hint="已下載 "),
    ]


def eula():
    return board("使用者授權協議") + [
        html("DescHTML", BL + 40, TEXT_TOP, BW - 80, TEXT_HEIGHT, EULA_TEXT, size=18),
    ] + two_buttons("同意", "不同意")


def service(title, text):
    return board(title, "MainLabel") + [
        html("DescHTML", BL + 40, TEXT_TOP, BW - 80, TEXT_HEIGHT, text, size=18),
        button("YesButton", BL + BW // 2 - 140, BT + BH - 96, 280, 64, "我知道了", primary=True, color=RAISED),
    ]


def manual():
    return board("使用說明") + [
        panel("BoundaryPanel", BL + 40, TEXT_TOP, BW - 80, TEXT_HEIGHT, BOARD, 0),
        html("HTMLViewer", BL + 40, TEXT_TOP, BW - 80, TEXT_HEIGHT, MANUAL_TEXT, size=18),
    ] + two_buttons("確定", "關閉")


def manual2():
    list_top = TEXT_TOP + 150
    props = font(18, TEXT, LEFT_MIDDLE)
    props["HeaderFont"] = font(18, MUTED, LEFT_MIDDLE)["Font"]
    return board("ETF 說明") + [
        panel("BoundaryPanel", BL + 40, TEXT_TOP, BW - 80, 140, BOARD, 0),
        html("HTMLViewer", BL + 40, TEXT_TOP, BW - 80, 140,
             ["下表列出常見的台股 ETF 與其追蹤重點；點選代號可開啟該 ETF 的頁面。"], size=18, bar=False),
        obj("DataListBox", "listbox", BL + 40, list_top, BW - 80, TEXT_HEIGHT - 150,
            Headers="\n".join(MANUAL2_ROWS[:4]), ShowHeader="true", HeaderHeight="44",
            HeaderColor=argb(RAISED), Items="\n".join(MANUAL2_ROWS[4:]), ItemHeight="44", AutoItemHeight="false", Selectable="false",
            HighlightColor=argb(ACCENT, 0x40), GridColor=argb(LINE), TextPadding="12",
            Color=argb(BOARD), BevelStyle="BEVEL_NONE", Hint="0.16 0.14 0.22 0.48", **props),
    ] + two_buttons("確定", "關閉")


WEEKDAYS = ["日", "一", "二", "三", "四", "五", "六"]


def week_header(name, left, top, width):
    props = font(18, MUTED, CENTER)
    props["HeaderFont"] = font(18, MUTED, CENTER)["Font"]
    return obj(name, "listbox", left, top, width, 40, Headers="\n".join(WEEKDAYS), ShowHeader="true",
               HeaderHeight="40", HeaderColor=argb(BOARD), Color=argb(BOARD), GridColor=argb(BOARD, 0),
               BevelStyle="BEVEL_NONE", Selectable="false", **props)


def time_pick():
    bl, bt, bw, bh = 360, 152, 1200, 720
    cell_w, cell_h = 72, 56
    grid_w, grid_h = 7 * cell_w, 6 * cell_h
    objects = [
        dim(),
        panel("BgPanel", bl, bt, bw, bh, BOARD),
        panel("BoardEdge", bl, bt, bw, 4, ACCENT),
        label("TitleLabel", bl + 40, bt + 24, bw - 80, 56, "選擇日期區間", 26, TEXT, CENTER | BOLD),
    ]
    for i, (kind, left) in enumerate((("Start", 420), ("End", 996))):
        objects += [
            button("MinusButton%d" % i, left, 260, 56, 48, "‹", size=26, color=RAISED),
            label("%sLabel" % kind, left + 56, 260, grid_w - 112, 48, "", 22, TEXT, CENTER | BOLD),
            button("PlusButton%d" % i, left + grid_w - 56, 260, 56, 48, "›", size=26, color=RAISED),
            week_header("%sListBox" % kind, left, 316, grid_w),
            # The month's grid: empty cells are the board itself.
            panel("%sPanel" % kind, left, 360, grid_w, grid_h, BOARD),
        ]
        hint = "開始日：請選擇" if kind == "Start" else "結束日：請選擇"
        objects.append(label("Curr%sLabel" % kind, left, 712, grid_w, 40, hint, 20, ACCENT, CENTER, Hint=hint))
    objects += [
        button("DateButton", 420, 360, cell_w, cell_h, "", size=20, color=RAISED),
        button("OkButton", bl + bw // 2 - 300, bt + bh - 96, 280, 64, "確定", primary=True, color=RAISED),
        button("CancelButton", bl + bw // 2 + 20, bt + bh - 96, 280, 64, "取消", color=RAISED),
    ]
    return objects


def calendar():
    bl, bt, bw, bh = 510, 192, 900, 640
    band_top, row = 400, 64
    objects = [
        dim(),
        panel("BgPanel", bl, bt, bw, bh, BOARD),
        panel("BoardEdge", bl, bt, bw, 4, ACCENT),
        label("TitleLabel", bl + 40, bt + 24, bw - 80, 56, "選擇日期與時間", 26, TEXT, CENTER | BOLD),
        panel("SelectBand", 550, band_top, 820, row, RAISED),
    ]
    columns = (("Date", 550, 380), ("Hour", 950, 170), ("Minute", 1200, 170))
    for name, left, width in columns:
        objects.append(panel("%sCanvasPanel" % name, left, band_top - row * 2, width, row * 5, BOARD, 0))
    for name, left, width in columns:
        objects.append(label("%sLabel" % name, left, band_top, width, row, "", 24, TEXT, CENTER))
    objects.append(label("SlotLabel", 1120, band_top, 80, row, "AM", 20, MUTED, CENTER))
    for name, left, width in columns:
        objects.append(panel("%sPanel" % name, left, band_top - row * 2, width, row * 5, BOARD, 0))
    objects += [
        label("ResultLabel", bl + 40, bt + bh - 160, bw - 80, 48, "", 20, ACCENT, CENTER),
        button("OkButton", bl + bw // 2 - 300, bt + bh - 96, 280, 64, "確定", primary=True, color=RAISED),
        button("CancelButton", bl + bw // 2 + 20, bt + bh - 96, 280, 64, "取消", color=RAISED),
    ]
    return objects


def check(name, left, top, width, caption):
    props = font(20, TEXT, LEFT_MIDDLE)
    # The box in the line colour with a lowered edge stands out from the board.
    return obj(name, "checkbox", left, top, 28, 28, Caption=caption, Color=argb(LINE), BevelStyle="BEVEL_LOWERED",
               MarkColor=argb(ACCENT), CaptionPadding="12", **props)


def toggle(name, left, top, caption):
    return button(name, left, top, 72, 48, caption, size=20, color=RAISED, Selectable="true")


def styles(left, top):
    return [
        label("BtnLabel0", left, top, 10, 10, "", 20, TEXT, LEFT_MIDDLE),
        label("BtnLabel1", left, top, 10, 10, "", 20, ACCENT, LEFT_MIDDLE | BOLD),
    ]


def choice_board(bl, bt, bw, bh, title):
    return [
        dim(),
        panel("BgPanel", bl, bt, bw, bh, BOARD),
        panel("BoardEdge", bl, bt, bw, 4, ACCENT),
        label("TitleLabel", bl + 40, bt + 24, bw - 80, 56, title, 26, TEXT, CENTER | BOLD),
    ]


def ok_cancel(bl, bt, bw, bh, reset=False):
    top = bt + bh - 96
    objects = [
        button("OkButton", bl + bw // 2 - 300, top, 280, 64, "確定", primary=True, color=RAISED),
        button("CancelButton", bl + bw // 2 + 20, top, 280, 64, "取消", color=RAISED),
    ]
    if reset:
        objects.append(button("ResetButton", bl + 40, top, 160, 64, "重設", color=RAISED))
    return objects


def parameter_pick():
    bl, bt, bw, bh = 440, 152, 1040, 720
    objects = choice_board(bl, bt, bw, bh, "策略參數")
    x0, row = bl + 220, 72
    y = bt + 120
    objects.append(label("EstimateTitle", bl + 40, y, 170, 40, "預估成交金額", 20, MUTED, LEFT_MIDDLE))
    for i, cap in enumerate(["1 億以上", "5 億以上", "10 億以上"]):
        objects.append(check("EstimateCheckBox%d" % i, x0 + i * 200, y + 6, 180, cap))
    y += row
    objects.append(label("RateTitle", bl + 40, y, 170, 40, "價差幅度", 20, MUTED, LEFT_MIDDLE))
    for i, cap in enumerate(["1%", "2%", "3%", "4%", "5%", "6%", "7%"]):
        objects.append(check("RateCheckBox%d" % i, x0 + i * 110, y + 6, 90, cap))
    y += row
    objects.append(check("BanCheckBox", x0, y + 6, 400, "排除不可現股當沖的股票"))
    y += row
    for kind, title in (("Up", "攻擊（上漲）"), ("Down", "攻擊（下跌）")):
        objects.append(label("%sTitle" % kind, bl + 40, y + 4, 170, 40, title, 20, MUTED, LEFT_MIDDLE))
        for i in range(5):
            objects.append(toggle("%sButton%d" % (kind, i), x0 + i * 96, y, "%d 級" % (i + 1)))
        y += row
    return objects + styles(bl, bt) + ok_cancel(bl, bt, bw, bh, reset=True)


def trailing_stop():
    bl, bt, bw, bh = 610, 272, 700, 480
    objects = choice_board(bl, bt, bw, bh, "移動停利幅度")
    for i, cap in enumerate(["回檔 5% 出場", "回檔 7% 出場", "回檔 10% 出場"]):
        objects.append(check("RateCheckBox%d" % i, bl + 200, bt + 120 + i * 72, 300, cap))
    return objects + styles(bl, bt) + ok_cancel(bl, bt, bw, bh)


def row_pick():
    bl, bt, bw, bh = 610, 272, 700, 480
    objects = choice_board(bl, bt, bw, bh, "每頁顯示的圖數")
    for i, cap in enumerate(["2 張（1 × 2）", "4 張（2 × 2）", "6 張（2 × 3）", "9 張（3 × 3）"]):
        objects.append(check("CheckBox%d" % i, bl + 120 + (i % 2) * 260, bt + 130 + (i // 2) * 80, 220, cap))
    return objects + ok_cancel(bl, bt, bw, bh)


def clipboard_menu():
    left, top, width, height = 720, 480, 480, 64
    objects = [
        panel("BasePanel", 0, 0, 1920, 1024, "000000", 0),
        panel("BgPanel", left, top, width, height, "415263"),
    ]
    for i, (name, caption) in enumerate((("PasteButton", "貼上"), ("CopyButton", "複製"),
                                         ("CutButton", "剪下"), ("SelectButton", "選取"))):
        b = button(name, left + i * 120, top, 120, height, caption, size=20)
        b[2]["Color"] = argb("415263", 0)  # the bar is painted behind the buttons
        objects.append(b)
    return objects


def option_list():
    bl, bt, bw, bh = 610, 152, 700, 720
    list_left, list_top, list_w, list_h, row = bl + 40, bt + 112, bw - 80, bh - 112 - 120, 64
    return [
        dim(),
        panel("TopPanel", bl, bt, bw, 96, BOARD),
        panel("BoardEdge", bl, bt, bw, 4, ACCENT),
        panel("Body", bl, bt + 96, bw, bh - 96, BOARD),
        label("TitleLabel", bl + 40, bt + 24, bw - 80, 56, "", 26, TEXT, CENTER | BOLD),
        panel("BgPanel", list_left, list_top, list_w, list_h, WINDOW),
        panel("ItemPanel", list_left, list_top, list_w, row, ACCENT, 0x40),
        panel("SeperatorPanel", list_left + 16, list_top + row - 1, list_w - 32, 1, LINE),
        label("CaptionLabel", list_left + 24, list_top, list_w - 48, row, "", 22, TEXT, LEFT_MIDDLE),
        obj("ScrollBar", "scrollbar", list_left + list_w - 8, list_top, 8, list_h, Orientation="VERTICAL",
            **scroll_bar_colors("")),
        button("OkButton", bl + bw // 2 - 300, bt + bh - 96, 280, 64, "確定", primary=True, color=RAISED),
        button("CancelButton", bl + bw // 2 + 20, bt + bh - 96, 280, 64, "取消", color=RAISED),
    ]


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
              BevelStyle="BEVEL_NONE", **font(20, TEXT, LEFT_MIDDLE))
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


def edit(name, left, top, width, height, hint, password=False, reserve=64):
    props = font(24, TEXT, LEFT_MIDDLE)
    if password:
        props["PasswordChar"] = "*"
    # The field's frame, with the text inset from its left edge and kept
    # clear of the clear button at its right end (`reserve`).
    return [
        panel(name.replace("Edit", "Frame"), left, top, width, height, RAISED),
        obj(name, "edit", left + 16, top, width - 16 - reserve, height, Hint=hint, ShowHintWhenEmpty="true", AutoSize="false",
            Color=argb(RAISED), BevelStyle="BEVEL_NONE", CaretColor=argb(ACCENT), **props),
    ]


def login_screen():
    # Brand on the left, the sign-in board on the right, window buttons at
    # the top right.
    bl, bt, bw, bh = 1080, 150, 640, 740
    x, w = bl + 48, bw - 96
    objects = [
        panel("BasePanel", 0, 0, 1920, 1024, WINDOW),
        panel("BgPanel", 0, 0, 1920, 1024, WINDOW),
        panel("BrandEdge", 200, 380, 8, 200, ACCENT),
        label("BrandLabel", 240, 380, 700, 100, "股市分析師", 64, TEXT, LEFT_MIDDLE | BOLD),
        label("SloganLabel", 240, 490, 700, 60, "即時行情・K線分析・策略選股", 28, MUTED, LEFT_MIDDLE),
        label("VersionLabel", 40, 964, 600, 40, "", 18, MUTED, LEFT_MIDDLE),
        button("MinButton", 1728, 0, 64, 48, "—", size=20, color=WINDOW),
        button("MaxButton", 1792, 0, 64, 48, "□", size=20, color=WINDOW),
        button("NormButton", 1792, 0, 64, 48, "❐", size=20, color=WINDOW),
        button("ExitButton", 1856, 0, 64, 48, "✕", size=20, color=WINDOW),
        panel("BoardPanel", bl, bt, bw, bh, BOARD),
        panel("BoardEdge", bl, bt, bw, 4, ACCENT),
        label("TitleLabel", x, bt + 32, w, 64, "會員登入", 34, TEXT, LEFT_MIDDLE | BOLD),
        button("SelectButton", x, bt + 120, w, 64, "", color=RAISED, Hint="請選擇產品"),
        label("NameLabel", x + 24, bt + 120, w - 200, 64, "", 24, TEXT, LEFT_MIDDLE),
        label("SelectLabel", x + w - 176, bt + 120, 100, 64, "", 20, MUTED, LEFT_MIDDLE),
        button("OpenButton", x + w - 64, bt + 120, 64, 64, "▾", size=20, color=RAISED, Selectable="true"),
        label("PhoneTitle", x, bt + 208, w, 36, "手機號碼", 20, MUTED, LEFT_MIDDLE),
        *edit("PhoneEdit", x, bt + 248, w, 64, "請輸入手機號碼"),
        panel("ClearPanel0", x + w - 52, bt + 260, 40, 40, LINE),
        button("ClearButton0", x + w - 52, bt + 260, 40, 40, "✕", size=18, color=LINE),
        label("CodeTitle", x, bt + 336, w, 36, "密碼", 20, MUTED, LEFT_MIDDLE),
        *edit("CodeEdit", x, bt + 376, w - 112, 64, "請輸入密碼", password=True),
        panel("ClearPanel1", x + w - 164, bt + 388, 40, 40, LINE),
        button("ClearButton1", x + w - 164, bt + 388, 40, 40, "✕", size=18, color=LINE),
        button("EyeButton", x + w - 96, bt + 376, 96, 64, "顯示", size=20, color=RAISED, Selectable="true"),
        check("AccountButton", x, bt + 472, 200, "記住帳號"),
        check("PswdButton", x + 190, bt + 472, 200, "記住密碼"),
        button("ResetButton", x + w - 160, bt + 464, 160, 44, "忘記密碼？", size=20, color=BOARD),
        button("ConfirmButton", x, bt + 540, w, 72, "登入", primary=True, size=28, color=RAISED),
        button("RegisterButton", x, bt + 640, 180, 48, "註冊新帳號", size=20, color=BOARD),
        button("ServiceButton", x + 182, bt + 640, 180, 48, "聯絡客服", size=20, color=BOARD),
        button("ClearDataButton", x + w - 180, bt + 640, 180, 48, "清除資料", size=20, color=BOARD,
               Hint="已清除更新紀錄，下次啟動將使用程式內建的資料表。"),
        button("ContactButton", 1080, 920, 640, 40, "服務條款與聯絡方式", size=18, color=WINDOW,
               Hint="https://example.invalid/contact"),
        obj("SelectListBox", "listbox", x, bt + 184, w, 7 * 52, Items="\n".join(PRODUCTS), ItemHeight="52",
            ItemWidth=str(w), Color=argb(RAISED), **font(22, TEXT, LEFT_MIDDLE)),
        obj("ScrollBar", "scrollbar", bl + bw - 8, bt, 8, bh, Orientation="VERTICAL", **scroll_bar_colors("")),
    ]
    return objects


def relogin_screen():
    # The window background and a line telling what happens.
    return [
        panel("BasePanel", 0, 0, 1920, 1024, WINDOW),
        panel("BgPanel", 0, 0, 1920, 1024, WINDOW),
        label("MsgLabel", 560, 472, 800, 80, "正在切換產品並重新登入…", 30, TEXT, CENTER),
    ]

# The stock list at the left of a page frame: column headers, the list with
# its scroll bar, the filter bar at the bottom; the row template lies hidden
# at the list's top (the panel paints every row from it).
# The list is laid out at the size the watch-list page gives it (its
# StockListPanel), so it scales with the page and nothing else.
STOCK_W, STOCK_H = 478, 764
STOCK_HEAD = 40
STOCK_FILTER = 60
RANK_CAPTIONS = ["漲跌幅", "成交量", "買賣差", "期貨", "EPS", "本益比", "星等", "攻擊"]
# The first price band is every price: the lists open on the selected
# band, and a narrower first band would hide most of a strategy's stocks.
FILTER_BUTTONS = [("全部", "0 100000"), ("50以下", "0 50"), ("50-100", "50 100"), ("100-500", "100 500"),
                  ("500以上", "500 100000"), ("顯示全部", ""), ("全部", ""), ("雙高", "&"), ("其他", "!")]


def hidden(item):
    item[2]["Visible"] = "false"
    return item


def stock_list():
    w, top = STOCK_W, STOCK_HEAD
    list_w = w - 8
    list_h = STOCK_H - STOCK_HEAD - STOCK_FILTER
    objs = [
        panel("BgPanel", 0, 0, w, STOCK_H, WINDOW, Hint="%d %d" % (STOCK_W, STOCK_H)),
    ]
    col = w // 6
    for i, caption in enumerate(RANK_CAPTIONS):
        left = col * (i if i < 6 else i - 2)
        b = button("RankButton%d" % i, left, 0, col, STOCK_HEAD, caption, size=16, color=RAISED)
        if i >= 6:
            hidden(b)
        objs.append(b)
    # The sort mark sits in the header's right end, clear of its caption.
    objs.append(hidden(button("ArrawButton", col - 14, 0, 14, STOCK_HEAD, "▼", size=11, color=RAISED,
                              Selectable="true")))
    objs.append(panel("StockListPanel", 0, top, list_w, list_h, WINDOW))
    objs.append(obj("ScrollBar", "scrollbar", list_w, top, 8, list_h, Orientation="VERTICAL",
                    Max="0", **scroll_bar_colors("")))
    # Row template, laid out for a row at the list's top.
    y = top
    row = [
        panel("StockBasePanel", 4, y + 4, list_w - 8, 88, BOARD),
        panel("LimitPanel", 4, y + 4, 4, 88, RISE),
        # Columns: name and code 12-122, facts 124-222, the mini chart's
        # prices and the chart 224-318, the day's candle 321-327, quote texts
        # 332-462 (the candle beside the chart's labels would read as a minus
        # sign of the top price).
        # Text is drawn about a quarter larger than its nominal size: a
        # five-character name fits its column, "賣超 149.00億" the facts and
        # "+15.00(+1.40%)▲" the quote column.
        # The name's box is a line and a half of its font, with a gap to the
        # code under it, so descenders stay clear at every scale.
        label("StockNameLabel", 12, y + 6, 110, 32, "", 17, TEXT, LEFT_MIDDLE | BOLD),
        label("StockNoLabel", 12, y + 42, 60, 22, "", 15, MUTED, LEFT_MIDDLE),
        label("TypeLabel", 72, y + 42, 22, 22, "", 13, ACCENT, LEFT_MIDDLE),
        label("BanLabel", 94, y + 42, 14, 22, "", 13, RISE, LEFT_MIDDLE),
        label("StateLabel", 108, y + 42, 16, 22, "", 13, ACCENT, LEFT_MIDDLE),
        label("TestingLabel", 12, y + 66, 92, 20, "", 13, MUTED, LEFT_MIDDLE),
        label("BrokerLabel", 12, y + 66, 92, 20, "", 13, TEXT, LEFT_MIDDLE),
        # The high/low match mark, at the end of the row's last line.
        label("ChiliLabel", 104, y + 66, 18, 20, "", 14, ACCENT),
        # The industry opens the stock's detail page.
        label("IndustryLabel", 124, y + 8, 98, 26, "", 14, MUTED, LEFT_MIDDLE),
        # The day's net buy or sell amount.
        label("FundsLabel", 124, y + 34, 98, 20, "", 12, MUTED, LEFT_MIDDLE),
        label("EpsLabel", 124, y + 56, 98, 16, "", 12, MUTED, LEFT_MIDDLE),
        label("PerLabel", 124, y + 72, 98, 16, "", 12, MUTED, LEFT_MIDDLE),
        # The chart's price labels sit on its top, middle and bottom lines
        # (16, 47 and 78), half a label above and below: they stay 5 clear
        # of the base's top and of the buy/sell bar at its bottom.
        label("NumLabel", 224, y, 42, 14, "", 9, MUTED, 0x310),
        panel("ChartPanel", 270, y + 16, 48, 62, BOARD, 0),
        panel("CandlePanel", 321, y + 16, 6, 62, BOARD, 0),
        # The warning mark shows the row's warnings; it sits left of the
        # price, clear of prices of up to seven characters.
        panel("WarningPanel", 334, y + 14, 14, 14, ACCENT),
        label("PriceLabel", 332, y + 8, 130, 30, "", 22, TEXT, 0x310 | BOLD),
        label("SpreadLabel", 332, y + 38, 130, 24, "", 13, TEXT, 0x310),
        label("VolLabel", 332, y + 62, 130, 22, "", 14, MUTED, 0x310),
        panel("LinePanel", 4, y + 88, list_w - 8, 4, LINE),
        panel("StockShinePanel0", 4, y + 4, list_w - 8, 3, ACCENT),
        panel("StockShinePanel1", 4, y + 7, list_w - 8, 82, ACCENT, 0x28),
        panel("StockShinePanel2", 4, y + 89, list_w - 8, 3, ACCENT),
    ]
    # The strategy strip under the base (its height moves the block down).
    v = y + 92
    row += [
        panel("VoxaPanel", 4, v, list_w - 8, 40, RAISED),
        # Strategy icons: sprite sheets of make_sprites.py, one frame per mark.
        sprite("PriorityPanel", 12, v + 6, 28, 28, "stock_priority"),
        sprite("BirdPanel", 46, v + 6, 28, 28, "stock_bird"),
        sprite("CrownPanel", 80, v + 6, 28, 28, "stock_crown"),
        sprite("CowPanel", 114, v + 6, 28, 28, "stock_cow"),
        label("ConditionLabel", 114, v + 6, 28, 28, "!", 18, TEXT),
        sprite("SpadesPanel", 148, v + 6, 28, 28, "stock_spades"),
        label("AttackLabel", 180, v, 60, 40, "", 13, TEXT, LEFT_MIDDLE, Hint="攻擊 "),
        label("EstimateLabel", 240, v, 82, 40, "", 13, TEXT, LEFT_MIDDLE, Hint="預估 "),
        # Five stars then ten coins, ending at the base's right edge.
        sprite("StarPanel", list_w - 4 - 140, v + 14, 12, 12, "stock_star"),
        sprite("GoldPanel", list_w - 4 - 140, v + 16, 8, 8, "stock_coin"),
    ]
    # The expandable block: history, tags or bonds, one line of 26 each.
    b = y + 92
    row += [
        panel("BlockTopPanel", 4, b, list_w - 8, 4, RAISED),
        panel("BlockCenPanel", 4, b + 4, list_w - 8, 26, RAISED),
        panel("BlockBtmPanel", 4, b + 30, list_w - 8, 4, RAISED),
        # A date between two rules (the second drawn after the label).
        panel("HistSeperatePanel", 16, b + 16, 140, 1, LINE),
        label("HistSeperateLabel", 156, b + 4, 160, 26, "", 16, MUTED),
        label("HistTimeLabel", 16, b + 4, 120, 26, "", 16, TEXT, LEFT_MIDDLE),
        label("HistPriceLabel", 136, b + 4, 100, 26, "", 16, TEXT, 0x310),
        label("HistSpreadLabel", 244, b + 4, list_w - 252, 26, "", 16, TEXT, LEFT_MIDDLE),
        label("HitMessageLabel", 16, b + 4, 280, 26, "", 16, ACCENT, LEFT_MIDDLE),
        label("HitBeanLabel", 300, b + 4, list_w - 308, 26, "", 16, RISE, LEFT_MIDDLE),
        panel("DotPanel", 16, b + 13, 8, 8, TEXT),
        label("ParamLabel", 32, b + 4, list_w - 48, 26, "", 16, TEXT, LEFT_MIDDLE),
    ]
    objs += [hidden(item) for item in row]
    objs += [
        hidden(panel("NoDataPanel", w // 2 - 40, top + list_h // 2 - 80, 80, 80, RAISED)),
        hidden(label("NoDataLabel", 0, top + list_h // 2, w, 40, "", 20, MUTED, Hint="目前沒有符合的股票")),
    ]
    objs += stock_filter_bar(w)
    return objs


# The filter bar under the list. The loaders lay it out in three forms:
# three signal buttons (6 to 8) a third of the bar each, five price buttons
# a fifth each, or the strategy lists' seven units (five price buttons and
# the two-unit dimmed-row toggle). The price captions are sized for one
# seventh of the bar, the narrowest form.
FILTER_PRICE_SIZE = 15


def stock_filter_bar(w):
    f = STOCK_H - STOCK_FILTER
    objs = [hidden(panel("FilterPanel", 0, f, w, STOCK_FILTER, BOARD))]
    for i, (caption, hint) in enumerate(FILTER_BUTTONS):
        size = FILTER_PRICE_SIZE if i < 5 else 18
        objs.append(hidden(button("FilterButton%d" % i, (w // 5) * (i % 5), f, w // 5, STOCK_FILTER, caption,
                                  size=size, color=BOARD, Selectable="true", Hint=hint)))
    return objs


# The page frame: a page inside the main frame's content area. The group
# selector, rank buttons, stock list and search strip at the left; the
# stock's header and the analysis tabs at the top right, the open analysis
# screen below them. Tab buttons carry their screen's class name as hint;
# the page shows the ones of the running edition, closed up from the right,
# so the last two of every set (calendar, supervisors) sit at the right end.
PAGE_H = 1024 - TOP_H - BOTTOM_H
PAGE_LEFT_W = 480
PAGE_HEADER_H = 148
PAGE_TABS = [
    ("AnalyseRealtimeChartUI", "走勢"), ("AnalyseInductionUI", "歸納"),
    ("AnalysePlenRealtimeChartUI", "走勢"), ("AnalysePlenInductionUI", "歸納"), ("AnalysePlenKamaUI", "KAMA"),
    ("AnalyseVoxaRealtimeChartUI", "走勢"), ("AnalyseVoxaInductionUI", "歸納"), ("AnalyseVoxaWavebandUI", "波段"),
    ("AnalyseCBInductionUI", "歸納"), ("AnalyseKVInductionUI", "歸納"), ("AnalyseQMInductionUI", "歸納"),
    ("AnalyseCalculateUI", "試算"), ("AnalyseCBUI", "可轉債"),
    ("AnalyseUnlistedChartUI", "走勢"), ("AnalyseUnlistedKlineUI", "K線"),
    ("AnalysePriceUI", "價量"), ("AnalyseKlineUI", "K線"), ("AnalyseLegalUI", "法人"), ("AnalyseMarginUI", "融資券"),
    ("AnalyseMainforceUI", "主力"), ("AnalyseDaytradeUI", "當沖"), ("AnalyseChipsUI", "籌碼"),
    ("AnalyseShareholderUI", "股權"), ("AnalyseReportUI", "財報"), ("AnalyseQMReportUI", "財報"),
    ("AnalyseFinanceUI", "財務"), ("AnalyseDailyUI", "日報"), ("AnalyseFluidUI", "河流圖"), ("AnalyseQMFluidUI", "資金"),
    ("AnalyseCalendarUI", "行事曆"), ("AnalyseSupervisorUI", "董監"),
]
TAB_W, TAB_H, TAB_TOP = 74, 44, 100


def tab_button(name, left, caption, hint):
    # Three-character captions take a point less, so two of them side by side
    # keep a gap.
    size = 18 if len(caption) < 3 else 16
    props = font(size, TEXT, CENTER)
    props.update({"UseDownFont": "true", "DownFont": font(size, ACCENT, CENTER | BOLD)["Font"]})
    return obj(name, "button", left, TAB_TOP, TAB_W, TAB_H, Caption=caption, Hint=hint, Color=argb(RAISED),
               BevelStyle="BEVEL_NONE", Flat="true", Selectable="true", Visible="false", **props)


def page_header(left, width, detached):
    """The header strip: the stock's description, tools and the tab row."""
    right = left + width - 8
    objs = [
        panel("TopPanel", left, 0, width, PAGE_HEADER_H, BOARD),
        panel("HeaderLine", left, PAGE_HEADER_H, width, 2, LINE),
        panel("LimitPanel", left + 8, 48, min(720, width - 16), 40, RISE, 0x50, Pickable="false"),
        html("DescriptionViewer", left + 8, 4, width - 280, 92,
             ["<b>請選擇股票</b>"], size=22, bar=False, ScrollType="SCROLL_NONE"),
        button("StateButton", right - (240 if not detached else 96), 8, 96, 40, "說明", size=20, color=RAISED),
    ]
    if not detached:
        objs.append(button("ViewButton", right - 136, 8, 136, 40, "獨立視窗", size=20, color=RAISED))
    for name, caption, x in (("MenuButton", "選單", 0), ("BuyButton", "買進", 1), ("SellButton", "賣出", 2)):
        b = button(name, right - 96 * (3 - x), 52, 88, 40, caption, size=20, color=RAISED)
        b[2]["Visible"] = "false"
        objs.append(b)
    # Tabs in button order from the right edge leftwards (the page places
    # the shown ones itself).
    count = len(PAGE_TABS)
    for i, (hint, caption) in enumerate(PAGE_TABS):
        objs.append(tab_button("PageButton%d" % i, right - (count - i) * TAB_W, caption, hint))
    objs.append(tab_button("CbButton", right - 3 * TAB_W, "可轉債", "AnalyseCBUI"))
    plus = button("PlusButton", right - count * TAB_W - 72, TAB_TOP, 48, TAB_H, "＋", size=24, color=RAISED)
    plus[2]["Visible"] = "false"
    objs.append(plus)
    return objs


def page_frame():
    lw = PAGE_LEFT_W
    add_h = 56
    add_top = PAGE_H - add_h
    rank_top = 64
    objs = [
        panel("BgPanel", 0, 0, 1920, PAGE_H, WINDOW),
        panel("LeftPanel", 0, 0, lw, PAGE_H, BOARD),
        panel("LeftLine", lw - 2, 0, 2, PAGE_H, LINE),
        button("GroupButton", 8, 8, 344, 48, "自選股", size=22, color=RAISED),
        button("GroupOpenButton", 352, 8, 48, 48, "▾", size=20, color=RAISED, Selectable="true"),
        button("EditButton", 408, 8, 64, 48, "編輯", size=20, color=RAISED),
    ]
    for i, caption in enumerate(["代號", "成交", "漲跌", "漲幅"]):
        x = 8 + i * 116
        # The list's own header sorts; the page's row stays for its code.
        objs.append(hidden(button("RankButton%d" % i, x, rank_top, 112, 36, caption, size=18, color=RAISED)))
        arrow = button("ArrawButton%d" % i, x + 84, rank_top + 6, 24, 24, "▾", size=16, color=RAISED,
                       Selectable="true", Pickable="false")
        arrow[2]["Visible"] = "false"
        objs.append(arrow)
    objs += [
        panel("StockListPanel", 0, rank_top, lw - 2, add_top - rank_top, BOARD, 0, Pickable="false"),
        panel("AddPanel", 0, add_top, lw - 2, add_h, RAISED),
        obj("AddEdit", "edit", 12, add_top + 8, 272, 40, Hint="代號或名稱", ShowHintWhenEmpty="true",
            AutoSize="false", Color=argb(WINDOW), BevelStyle="BEVEL_NONE", CaretColor=argb(ACCENT),
            **font(20, TEXT, LEFT_MIDDLE)),
    ]
    add = button("AddButton", 292, add_top + 8, 88, 40, "全部加入", size=18, color=BOARD)
    add[2]["Visible"] = "false"
    objs += [
        add,
        button("BackButton", 388, add_top + 8, 84, 40, "返回", size=20, color=BOARD),
        panel("BgBasePanel", lw, PAGE_HEADER_H + 2, 1920 - lw, PAGE_H - PAGE_HEADER_H - 2, WINDOW),
        panel("ExpPanel", lw, PAGE_HEADER_H + 2, 1920 - lw, 0, WINDOW, 0, Pickable="false", Visible="false"),
    ]
    objs += page_header(lw, 1920 - lw, False)
    # One column as wide as the box (the page keeps it so at every size, so
    # no horizontal bar shows), rows parted by the separator colour.
    box = dict(ItemHeight="44", ItemWidth=str(lw - 16), GridColor=argb(LINE), AutoItemHeight="false",
               TextPadding="12",
               Visible="false", Color=argb(RAISED),
               BevelStyle="BEVEL_NONE", HighlightColor=argb(ACCENT, 0x40), **font(20, TEXT, LEFT_MIDDLE))
    box.update(scroll_bar_colors("VScrollBar."))
    box.update(scroll_bar_colors("HScrollBar."))
    objs.append(obj("GroupListBox", "listbox", 8, 56, lw - 16, 44 * 8, **box))
    objs.append(obj("SearchListBox", "listbox", 8, add_top - 44 * 8, lw - 16, 44 * 8, **box))
    return objs


def independent_page_frame():
    # The same page alone in a detached window: header and tabs across the
    # top, the analysis screen below, nothing at the left.
    objs = [panel("BgPanel", 0, 0, 1920, 1024, WINDOW)]
    objs += page_header(0, 1920, True)
    objs.append(panel("BgBasePanel", 0, PAGE_HEADER_H + 2, 1920, 1024 - PAGE_HEADER_H - 2, WINDOW))
    return objs


def analysis_placeholder():
    # An analysis screen that is not built yet; the page stretches the panel
    # over its analysis area.
    w, h = 1920 - PAGE_LEFT_W, PAGE_H - PAGE_HEADER_H - 2
    return [
        panel("BgPanel", 0, 0, w, h, WINDOW),
        label("NameLabel", 0, h // 2 - 30, w, 60, COMING_SOON, 26, MUTED),
    ]


def edit_photo():
    # The capture fills the window between a title strip (group 1) and the
    # tool bar (group 2); the option bar (group 18) floats above the tools.
    # Groups 1 and 2 leave the screen while the member draws.
    top_h, bottom_h = 72, 112
    area_h = 1024 - top_h - bottom_h
    tools = ["◎", "筆", "線", "箭", "框", "字", "選"]
    tip = ["", "手繪", "直線", "箭頭", "方框", "文字", "選取"]
    objects = [
        panel("BasePanel", 0, 0, 1920, 1024, WINDOW),
        panel("BgPanel", 0, top_h, 1920, area_h, WINDOW),
        panel("FramePanel", 0, top_h, 1920, area_h, WINDOW, 0, Visible="false"),
        panel("ScriptPanel", 0, top_h, 1920, area_h, WINDOW, 0, Visible="false"),
        panel("HeaderPanel", 0, 0, 1500, 118, RAISED, Visible="false"),
        panel("PlayPanel", 0, 0, 96, 96, BOARD, 0, Visible="false"),
        panel("DotPanel", 0, 0, 24, 24, TEXT, Visible="false"),
        panel("TopPanel", 0, 0, 1920, top_h, RAISED, GroupId="1"),
        label("TitleLabel", 240, 0, 1200, top_h, "", 24, TEXT, LEFT_MIDDLE, GroupId="1"),
        button("SaveButton", 1440, 12, 180, 48, "另存", size=20, color=RAISED, Visible="false"),
        button("SubmitButton", 1640, 12, 180, 48, "儲存圖片", primary=True, size=22, color=BOARD, GroupId="1"),
        button("CloseButton", 1848, 0, 72, top_h, "✕", size=24, color=RAISED, GroupId="1"),
        panel("BottomPanel", 0, 1024 - bottom_h, 1920, bottom_h, RAISED, GroupId="2"),
        panel("BottomLine", 0, 1024 - bottom_h, 1920, 1, LINE, GroupId="2"),
    ]
    x = 600
    for i, caption in enumerate(tools):
        objects.append(button("FuncButton%d" % (i + 1), x, 1024 - bottom_h + 20, 72, 72, caption, size=26,
                              color=BOARD, GroupId="2", Hint=tip[i], ShowHint="true" if tip[i] else "false",
                              UseDownFont="true", DownFont=font(28, ACCENT, CENTER | BOLD)["Font"]))
        x += 84
    objects += [
        button("UndoButton", x + 24, 1024 - bottom_h + 20, 120, 72, "復原", size=22, color=BOARD, GroupId="2"),
        button("DeleteObjButton", 1792, top_h + 24, 104, 104, "刪除", size=24, color=RISE, Visible="false"),
        panel("BubblePanel", 320, 824, 1284, 84, BOARD, 0xE8, GroupId="18"),
        button("BoldButton", 328, 838, 56, 56, "粗", size=24, color=RAISED, Selectable="true", Visible="false",
               UseDownFont="true", DownFont=font(26, ACCENT, CENTER | BOLD)["Font"]),
        panel("PalettePanel", 392, 830, 745, 72, BOARD, 0, GroupId="18"),
        panel("WeightPanel", 1144, 838, 392, 56, BOARD, 0, GroupId="18"),
        button("DropDownButton", 1540, 838, 56, 56, "▾", size=22, color=RAISED, GroupId="18"),
        obj("TextEdit", "edit", 560, 440, 800, 80, AutoSize="false", Visible="false", Color=argb(RISE, 0x40),
            BevelStyle="BEVEL_NONE", CaretColor=argb(TEXT), Hint="輸入文字後按 Enter",
            ShowHintWhenEmpty="true", **font(40, RISE, CENTER)),
    ]
    return objects


def main_ui():
    # The start page: only the window background while the start-up chain
    # runs, with one quiet line of progress; the label and bar the page
    # binds stay hidden.
    h = 1024 - TOP_H - BOTTOM_H
    return [
        panel("BasePanel", 0, 0, 1920, h, WINDOW),
        panel("BgPanel", 0, 0, 1920, h, WINDOW),
        label("ProgressLabel", 560, h // 2 + 40, 800, 40, "", 20, MUTED),
        label("MainLabel", 560, h // 2 - 40, 800, 60, "", 28, TEXT, Visible="false"),
        obj("ScrollBar", "scrollbar", 1912, 0, 8, h, Orientation="VERTICAL", Visible="false",
            **scroll_bar_colors("")),
    ]


def search():
    # The search board: the input box, its drop-down of matches over the
    # list of recent picks, each pick with its add-to-groups control.
    bl, bt, bw, bh = 580, 152, 760, 720
    x, w = bl + 40, bw - 80
    list_top, row = bt + 248, 56
    list_h = (bh - 248 - 120) // row * row  # whole rows: the last one is never cut
    objects = [
        dim(),
        panel("BoardPanel", bl, bt, bw, bh, BOARD),
        panel("BoardEdge", bl, bt, bw, 4, ACCENT),
        label("TitleLabel", x, bt + 24, w, 56, "搜尋股票", 26, TEXT, CENTER | BOLD),
        *edit("StockEdit", x, bt + 104, w, 64, "輸入股票代號或名稱", reserve=16),
        label("HistoryTitle", x, bt + 196, w, 40, "最近搜尋", 20, MUTED, LEFT_MIDDLE),
        panel("StockListPanel", x, list_top, w, list_h, WINDOW),
        label("NameLabel", x + 24, list_top, w - 200, row, "", 22, TEXT, LEFT_MIDDLE),
        button("AddPanel", x + w - 152, list_top + 10, 128, row - 20, "＋ 自選", size=20, color=RAISED),
        panel("LinePanel", x + 16, list_top + row, w - 32, 1, LINE),
        obj("ScrollBar", "scrollbar", x + w - 8, list_top, 8, list_h, Orientation="VERTICAL",
            **scroll_bar_colors("")),
        obj("SearchListBox", "listbox", x, bt + 168, w, 8 * 52, Color=argb(RAISED), ItemHeight="52",
            ItemWidth=str(w), AutoItemHeight="false", Visible="false", BevelStyle="BEVEL_NONE",
            HighlightColor=argb(ACCENT, 0x50), TextPadding="24", **scroll_bar_colors("VScrollBar."),
            **font(22, TEXT, LEFT_MIDDLE)),
        button("OkButton", bl + bw // 2 - 140, bt + bh - 96, 280, 64, "確定", primary=True, color=RAISED),
        button("CancelButton", bl + bw // 2 + 160, bt + bh - 96, 200, 64, "取消", color=RAISED, Visible="false"),
    ]
    objects[5][2]["MaxLength"] = "12"
    return objects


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


# The browse screen: one stock at a time. At the left the title line with
# the step buttons, the crosshair's information line, the intraday chart
# with its volume bars, the best five and the day's trades (the depth and
# the trades carry GroupId 16: the page moves them under the chart it sizes);
# at the right six groups of related instruments in three bands. The chart's
# labels, the depth's cells and the group cells are hidden templates the
# painters draw.
BROWSE_LEFT_W = 1000
BROWSE_CHART_L, BROWSE_CHART_T = 72, 104
BROWSE_DEPTH_H = 290
BROWSE_LOWER_TAG = "16"
BROWSE_GROUP_CAPTIONS = ["同產業", "同集團", "認購權證", "認售權證", "個股期貨", "可轉債"]
BROWSE_GROUP_HEADERS = ["名稱", "成交", "漲跌", "總量", "參考"]
BROWSE_TRADE_HEADERS = ["時間", "買進", "賣出", "成交", "單量", "大單"]


def browse_depth(top, left=0, w=BROWSE_LEFT_W, props=None):
    """The best-five panel and its hidden templates: `w` wide from `left`
    (the K-line screens put it in their side area without a group)."""
    lower = dict(GroupId=BROWSE_LOWER_TAG) if props is None else props
    rows = top + 64
    m = 20
    half = (w - 2 * m - 20) // 2
    vol_w = half * 160 // 470
    price_w = half - vol_w
    sell_l = left + m + half + 20
    objs = [panel("FivePricePanel", left, top, w, BROWSE_DEPTH_H, WINDOW, **lower)]
    tpl = [
        panel("GreenPanel", left + m, top + 6, w - 2 * m, 20, FALL, **lower),
        panel("RedPanel", left + m, top + 6, w - 2 * m, 20, RISE, **lower),
        label("SellRateLabel", left + m + 4, top + 6, 120, 20, "", 14, TEXT, LEFT_MIDDLE, **lower),
        label("BuyRateLabel", left + w - m - 124, top + 6, 120, 20, "", 14, TEXT, 0x310, **lower),
        label("BuyVTitleLabel", left + m, top + 32, vol_w, 30, "買量", 16, MUTED, **lower),
        label("BuyTitleLabel", left + m + vol_w, top + 32, price_w, 30, "買價", 16, MUTED, **lower),
        label("SellTitleLabel", sell_l, top + 32, price_w, 30, "賣價", 16, MUTED, **lower),
        label("SellVTitleLabel", sell_l + price_w, top + 32, vol_w, 30, "賣量", 16, MUTED, **lower),
        panel("BuyPanel", left + m, rows + 5, half, 26, RISE, 0x50, **lower),
        panel("SellPanel", sell_l, rows + 5, half, 26, FALL, 0x50, **lower),
        label("BuyVLabel", left + m, rows, vol_w, 36, "", 17, TEXT, **lower),
        label("BuyLabel", left + m + vol_w, rows, price_w, 36, "", 18, TEXT, **lower),
        label("SellLabel", sell_l, rows, price_w, 36, "", 18, TEXT, **lower),
        label("SellVLabel", sell_l + price_w, rows, vol_w, 36, "", 17, TEXT, **lower),
        label("NoDataLabel2", left, top + BROWSE_DEPTH_H // 2 - 20, w, 40, "無資料", 20, MUTED, **lower),
    ]
    return objs + [hidden(item) for item in tpl]


def trade_list(left, top, w, h, headers, **props):
    """The day's trades: one column per header, cells drawn by the screen.
    A tick list (the time first) gives its time column room for "hh:mm:ss"
    and shares the rest; its "Hint" holds the column fractions."""
    if "Hint" not in props and list(headers) == KLINE_TRADE_HEADERS[:len(headers)] and len(headers) > 1:
        usable = w - 12
        first = min(TRADE_TIME_W, usable // 2)
        rest = (usable - first) / (len(headers) - 1)
        props["Hint"] = " ".join("%.6f" % (c / w) for c in [first] + [rest] * (len(headers) - 1))
    trades = obj("DetailListBox", "listbox", left, top, w, h,
                 Headers="\n".join(headers), ShowHeader="true", HeaderHeight="32",
                 HeaderColor=argb(RAISED), HeaderFont=font(16, MUTED)["Font"], ItemHeight="30",
                 ItemWidth=str((w - 12) // len(headers)), AutoItemHeight="false", Selectable="false",
                 GridColor=argb(LINE, 0), Color=argb(WINDOW), BevelStyle="BEVEL_NONE",
                 ScrollType="SCROLL_VERTICAL", **props, **font(17, TEXT))
    trades[2].update(scroll_bar_colors("VScrollBar."))
    return trades


def browse():
    h, w = PAGE_H, 1920
    lw = BROWSE_LEFT_W
    cl, ct = BROWSE_CHART_L, BROWSE_CHART_T
    cw = lw - cl - 24
    chart_h = (h - ct - BROWSE_DEPTH_H) // 2 - 24
    depth_top = ct + chart_h + 24
    objs = [
        panel("BgPanel", 0, 0, w, h, WINDOW),
        html("MainViewer", 4, 2, 768, 60, [], size=19, bar=False, ScrollType="SCROLL_NONE", ClientMargin="4"),
        button("IndustryButton", 776, 12, 64, 40, "產業", size=18, color=RAISED),
        button("PlusButton", 844, 12, 40, 40, "+", size=24, color=RAISED),
        button("PrevButton", 888, 12, 52, 40, "◀", size=20, color=RAISED),
        button("NextButton", 944, 12, 52, 40, "▶", size=20, color=RAISED),
        html("Description", cl - 8, 62, 760, 38, [], size=16, bar=False, ScrollType="SCROLL_NONE", ClientMargin="4"),
        button("ModeButton", lw - 112, 64, 96, 34, "漲跌停", size=16, color=RAISED, Selectable="true",
               UseDownFont="true", DownFont=font(16, ACCENT, CENTER | BOLD)["Font"]),
        panel("SeperatePanel", 0, 100, lw, 2, LINE),
        panel("RealTimePanel", cl, ct, cw, chart_h, WINDOW),
        panel("RealTimeVolumePanel", cl, ct + chart_h // 2, cw, chart_h // 2, WINDOW, 0, Pickable="false"),
        panel("VSeperatePanel", lw, 0, 2, h, LINE),
        panel("VLinePanel", lw + 2 + 458, 0, 2, h, LINE),
    ]
    tpl = [
        panel("XPanel", cl, ct + chart_h, 72, 24, RAISED),
        label("XLabel", cl, ct + chart_h, 72, 24, "", 14, TEXT),
        panel("YPanel", 0, ct, cl - 4, 22, ACCENT),
        label("YLabel", 0, ct, cl - 4, 22, "", 14, WINDOW),
        label("NumLabel", 0, ct, cl - 4, 20, "", 13, TEXT, 0x310),
        label("DateLabel", cl, ct + chart_h, 60, 24, "", 13, MUTED),
        label("MarkLabel", cl, ct, 64, 20, "", 13, TEXT),
        panel("LimitPanel", 8, 30, 100, 28, RISE),
        label("NoDataLabel1", cl, ct + chart_h // 2 - 20, cw, 40, "無資料", 20, MUTED),
        panel("ShinePanel", 0, 0, 4, 4, ACCENT), panel("ShineCenterPanel", 0, 0, 4, 4, ACCENT),
        panel("DotPanel", 0, 0, 4, 4, ACCENT), panel("DotPanel2", 0, 0, 4, 4, ACCENT),
        label("MainLabel", 0, 0, 4, 4, ""),
    ]
    objs += [hidden(item) for item in tpl]
    objs += browse_depth(depth_top)
    objs.append(trade_list(0, depth_top + BROWSE_DEPTH_H, lw, h - depth_top - BROWSE_DEPTH_H, BROWSE_TRADE_HEADERS,
                           GroupId=BROWSE_LOWER_TAG))
    # Groups: two columns, three bands.
    gw = 452
    band = h // 3
    label_h, strip_h = 36, 32
    for i, caption in enumerate(BROWSE_GROUP_CAPTIONS):
        gl = lw + 6 + (i % 2) * (gw + 8)
        gt = (i // 2) * band
        name_hint = {2: "認購資金 ", 3: "認售資金 "}.get(i, "")
        objs += [
            panel("GroupPanel%d" % i, gl, gt, gw, band, BOARD),
            label("GroupLabel%d" % i, gl + 8, gt, 120, label_h, caption, 18, ACCENT, LEFT_MIDDLE | BOLD),
            label("GroupNameLabel%d" % i, gl + 128, gt, gw - 136, label_h, "", 16, MUTED, LEFT_MIDDLE,
                  Hint=name_hint),
            obj("GroupListBox%d" % i, "listbox", gl, gt + label_h, gw, strip_h,
                Headers="\n".join(BROWSE_GROUP_HEADERS), ShowHeader="true", HeaderHeight=str(strip_h),
                HeaderColor=argb(RAISED), HeaderFont=font(15, MUTED)["Font"], ItemWidth=str(gw // 5),
                GridColor=argb(LINE, 0), Selectable="false", Color=argb(RAISED), BevelStyle="BEVEL_NONE",
                **font(15, MUTED)),
            panel("GroupListPanel%d" % i, gl, gt + label_h + strip_h, gw - 8, band - label_h - strip_h, BOARD),
            obj("ScrollBar%d" % i, "scrollbar", gl + gw - 8, gt + label_h + strip_h, 8, band - label_h - strip_h,
                Orientation="VERTICAL", Max="0", **scroll_bar_colors("")),
        ]
    objs += [hidden(item) for item in [
        label("ItemLabel", lw + 6, 0, 90, 32, "", 15, TEXT, LEFT_MIDDLE, ClientMargin="4"),
        label("NoDataLabel", lw + 6, 0, 200, 40, "無資料", 18, MUTED),
        button("ArrawButton", lw + 6, 0, 18, 24, "▼", size=12, color=RAISED, Selectable="true",
               UseDownFont="true", DownFont=font(12, ACCENT, CENTER)["Font"]),
    ]]
    return objs


# The add-a-stock cell after a watch-list group's last tile: a framed card
# (corners, edges, body: MainPanel0-6) with a title, the code or name edit
# and the add button; the matches drop down under the edit.
NEW_W, NEW_H, NEW_EDGE = 360, 300, 10


def new_stock():
    w, h, d = NEW_W, NEW_H, NEW_EDGE
    e = 4
    objs = [
        panel("BgPanel", 0, 0, w, h, WINDOW, 0),
        hidden(panel("MinPanel", 0, 0, w, h, WINDOW)),
        panel("MainPanel0", d, d, e, e, LINE),
        panel("MainPanel1", w - d - e, d, e, e, LINE),
        panel("MainPanel2", d + e, d, w - 2 * (d + e), e, LINE),
        panel("MainPanel3", d, h - d - e, e, e, LINE),
        panel("MainPanel4", w - d - e, h - d - e, e, e, LINE),
        panel("MainPanel5", d + e, h - d - e, w - 2 * (d + e), e, LINE),
        panel("MainPanel6", d, d + e, w - 2 * d, h - 2 * (d + e), BOARD),
        label("TitleLabel", 50, 40, 260, 40, "新增股票", 22, TEXT),
        obj("StockEdit", "edit", 50, 120, 260, 48, Hint="代號或名稱", ShowHintWhenEmpty="true", AutoSize="false",
            Color=argb(RAISED), BevelStyle="BEVEL_NONE", CaretColor=argb(ACCENT), ClientMargin="12",
            **font(22, TEXT, LEFT_MIDDLE)),
        button("OkButton", 100, 200, 160, 48, "加入", primary=True, color=RAISED),
    ]
    box = dict(ItemHeight="40", ItemWidth="244", GridColor=argb(LINE), AutoItemHeight="false",
               Color=argb(RAISED), BevelStyle="BEVEL_NONE", HighlightColor=argb(ACCENT, 0x40),
               ScrollType="SCROLL_VERTICAL", **font(18, TEXT, LEFT_MIDDLE))
    box.update(scroll_bar_colors("VScrollBar."))
    objs.append(hidden(obj("StockListBox", "listbox", 50, 168, 260, 40 * 5, **box)))
    return objs


# The stock detail page: the title line with the period buttons, the legend,
# the chart column (main chart, the 1-minute net flow, the indicator panel;
# the page sizes them to the frame), the overlay strip, the indicator tabs
# and the date filter. Strip controls, crosshair read-outs and event badges
# are hidden templates the page draws where it needs them.
# In the order of the page's tab numbers: the painters and legends go by it.
DETAIL_TABS = ["成交量", "KD", "MACD", "RSI", "DMI", "外資", "投信", "自營商", "主力", "ATR", "乖離率", "突破",
               "指標", "約當", "週轉率", "總覽"]


def detail_tabs(top, height):
    """The indicator tabs: all at the strip's origin (the page moves each to
    its place), muted on the board, the selected one in the accent colour
    over an accent underline."""
    tabs = []
    for i, caption in enumerate(DETAIL_TABS):
        props = font(18, MUTED, CENTER)
        props.update({"UseDownFont": "true", "DownFont": font(18, ACCENT, CENTER | BOLD)["Font"]})
        tabs.append(hidden(obj("TypeButton%d" % i, "bitbutton", 0, top, 112, height, Caption=caption,
                               Color=argb(RAISED), BevelStyle="BEVEL_NONE", Flat="true", Selectable="true",
                               DownGlyph=tech_glyph("detail_tab_down.png"), **props)))
    return tabs


def detail_chart(w, h):
    head, legend_h, x_h, check_h, tabs_h, filter_h, sep = 56, 40, 28, 44, 48, 52, 6
    chart_top = head + legend_h
    chart_w = w - 16 - 96
    column_h = h - filter_h - tabs_h - check_h - chart_top
    objs = [
        panel("BgPanel", 0, 0, w, h, WINDOW, Hint="%d %d" % (w, h)),
        # The panels over the background share its colour and are left clear,
        # so a frame fills each pixel of the column once.
        panel("BgBasePanel", 0, head, w, h - head, WINDOW, alpha=0),
        panel("HeadPanel", 0, 0, w, head, BOARD),
        html("DescriptionViewer", 8, 4, w - 1100, head - 8, ["<b>請選擇股票</b>"], size=22, bar=False,
             ScrollType="SCROLL_NONE"),
    ]
    bw = 72
    right = w - 8
    for i, caption in enumerate(TECH_PERIODS):
        props = font(20, TEXT, CENTER)
        props.update({"UseDownFont": "true", "DownFont": font(20, ACCENT, CENTER | BOLD)["Font"]})
        objs.append(obj("DateTimeButton%d" % i, "button", right - 200 - (9 - i) * bw, 8, bw - 4, head - 16,
                        Caption=caption, Color=argb(RAISED), BevelStyle="BEVEL_NONE", Flat="true", Selectable="true",
                        **props))
    objs += [
        button("RestoreButton", right - 192, 8, 88, head - 16, "還原", size=20, color=RAISED),
        button("BackButton", right - 96, 8, 96, head - 16, "返回", size=20, color=RAISED),
        html("SubDescriptionViewer0", 8, head, chart_w, legend_h, [], size=18, bar=False, ScrollType="SCROLL_NONE",
             ClientMargin="4"),
        panel("ChartPanel", 8, chart_top, chart_w, column_h * 2 // 3, WINDOW, alpha=0),
        panel("SeperatePanel0", 8, chart_top + column_h * 2 // 3 + sep, w - 16, sep, LINE),
        html("SubDescriptionViewer1", 8, 0, chart_w, 32, [], size=18, bar=False, ScrollType="SCROLL_NONE",
             ClientMargin="4"),
        panel("NetFlowPanel", 8, 0, chart_w, 100, WINDOW, alpha=0),
        panel("SeperatePanel1", 8, 0, w - 16, sep, LINE),
        html("SubDescriptionViewer2", 8, 0, chart_w, 32, [], size=18, bar=False, ScrollType="SCROLL_NONE",
             ClientMargin="4"),
        panel("VolumePanel", 8, 0, chart_w, column_h // 3, WINDOW, alpha=0),
        # The pointer area over the whole column: clear, above the panels.
        panel("MousePanel", 8, chart_top, chart_w, column_h, WINDOW, alpha=0),
        hidden(panel("XPanel", 8, 0, 120, x_h, RAISED)),
        hidden(label("XLabel", 8, 0, 120, x_h, "", 16, TEXT)),
        hidden(panel("YPanel", 8 + chart_w, chart_top, 92, 28, RAISED)),
        hidden(label("YLabel", 8 + chart_w, chart_top, 92, 28, "", 16, TEXT)),
        hidden(obj("GuideScrollBar", "scrollbar", 8, 0, chart_w, 56, Orientation="HORIZONTAL",
                   **scroll_bar_colors(""))),
        # The deduction marker: the technical chart's white triangle, tinted.
        hidden(tech_picture("TrianglePanel", 10, 8, "tech_marker.png")),
        # The value labels stand right of the chart column.
        hidden(label("NumLabel", 12 + chart_w, 0, 88, 24, "", 15, MUTED, LEFT_MIDDLE)),
        hidden(label("DateLabel", 0, 0, 120, 24, "", 15, MUTED)),
        hidden(label("MarkLabel", 0, 0, 92, 24, "", 15, ACCENT)),
        # The read-out's text is its format: a volume text and a price.
        hidden(html("PriceViewer", 8 + chart_w - 300, chart_top, 296, 36, ["成交 %s 張 @ %.2f"], size=18, bar=False,
                    ScrollType="SCROLL_NONE")),
        panel("CheckPanel", 8, h - filter_h - tabs_h - check_h, w - 16, check_h, BOARD),
        panel("BottomPanel", 0, h - filter_h - tabs_h, w, tabs_h, RAISED),
        panel("FilterPanel", 0, h - filter_h, w, filter_h, BOARD),
        obj("ScrollBar0", "scrollbar", 8, h - filter_h + 18, chart_w - 640, 16, Orientation="HORIZONTAL",
            **scroll_bar_colors("")),
        label("EditLabel", chart_w - 620, h - filter_h + 6, 120, 40, "區間", 20, MUTED),
        obj("StartEdit", "edit", chart_w - 490, h - filter_h + 6, 220, 40, Hint="起始日", ShowHintWhenEmpty="true",
            AutoSize="false", Color=argb(RAISED), BevelStyle="BEVEL_NONE", CaretColor=argb(ACCENT), ClientMargin="8",
            **font(20, TEXT, LEFT_MIDDLE)),
        obj("EndEdit", "edit", chart_w - 250, h - filter_h + 6, 220, 40, Hint="結束日", ShowHintWhenEmpty="true",
            AutoSize="false", Color=argb(RAISED), BevelStyle="BEVEL_NONE", CaretColor=argb(ACCENT), ClientMargin="8",
            **font(20, TEXT, LEFT_MIDDLE)),
        hidden(obj("ScrollBar2", "scrollbar", 8, 0, 100, 8, Orientation="HORIZONTAL", **scroll_bar_colors(""))),
        hidden(obj("ScrollBar3", "scrollbar", 8, 0, 100, 8, Orientation="HORIZONTAL", **scroll_bar_colors(""))),
        hidden(panel("NonePanel", w // 2 - 40, h // 2 - 60, 80, 80, RAISED)),
        hidden(label("NoneLabel", 0, h // 2 + 20, w, 40, "請選擇股票", 22, MUTED)),
        hidden(label("DownLabel0", 0, 0, 120, tabs_h, "", 18, MUTED)),
        hidden(label("DownLabel1", 0, 0, 120, tabs_h, "", 18, ACCENT)),
    ]
    objs += detail_tabs(h - filter_h - tabs_h, tabs_h)
    # The event badges: the technical chart's white pictures, tinted with
    # the event kind's colour, the name in the window colour over them.
    for i in range(4):
        objs.append(hidden(obj("DialogButton%d" % i, "bitbutton", 0, 0, 96, 28, Caption="", Color=argb(RAISED, 0),
                               BevelStyle="BEVEL_NONE", Flat="true", Pickable="false",
                               Glyph=tech_glyph("tech_event%d.png" % i), **font(15, WINDOW, CENTER | BOLD))))
    top = h - filter_h - tabs_h - check_h + (check_h - 28) // 2
    for name, caption in TECH_OVERLAYS:
        objs.append(check(name, 16, top, 0, caption))
    return objs


# The market overview: the index column (three quote lines over intraday
# charts, stacked again by the screen over the page's height), the sector and
# weight-stock rankings, the up/down breadth with money flow and the
# institutional figures, and the contributions over the stock-futures list.
# Labels hidden here are templates the painters move to each place.
MARKET_UD_CAPTIONS = ["-8", "-6", "-4", "-2", "-1", "-0", "+0", "+1", "+2", "+4", "+6", "+8"]
MARKET_INFO_TEXTS = ("3190", "3191")


def market_text_width(text, size):
    wide = sum(1 for ch in text if ord(ch) > 0x7F)
    return int(size * 1.25 * wide + size * 0.6 * (len(text) - wide))


def market_header(objs, name, left, top, width, caption, real_index):
    title_w = market_text_width(caption, 19) + 8
    objs.append(label(name, left + 8, top + 6, title_w, 32, caption, 19, TEXT, LEFT_MIDDLE | BOLD))
    objs.append(label("RealLabel%d" % real_index, left + 16 + title_w, top + 12, 40, 22, "", 14, RISE, LEFT_MIDDLE,
                      Hint="即時"))


def market_toggle(name, left, top, width, caption, down=False):
    props = font(16, TEXT, CENTER)
    props.update({"UseDownFont": "true", "DownFont": font(16, ACCENT, CENTER | BOLD)["Font"]})
    return obj(name, "button", left, top, width, 30, Caption=caption, Color=argb(RAISED), BevelStyle="BEVEL_NONE",
               Flat="true", Selectable="true", Down="true" if down else "false", **props)


def market_index_column(col_a, wa, h):
    """The TSE, OTC and TXF sections of the overview's index column (also Zorva's)."""
    section = h // 3
    viewer_h, time_h = 44, 22
    chart_l, chart_w = 84, wa - 92
    g = section - viewer_h - time_h
    objs = [panel("BgBasePanel", col_a, 0, wa, h, WINDOW)]
    formats = ("加權 <font color=\"%s\">%s</font> <font color=\"%s\">%s</font>　",
               "櫃買 <font color=\"%s\">%s</font> <font color=\"%s\">%s</font>　",
               "台指期 <font color=\"%s\">%s</font> <font color=\"%s\">%s</font>　")
    sections = []
    for i, (viewer, chart) in enumerate((("TSEViewer", "TSEChartPanel"), ("TWOViewer", "TWOChartPanel"),
                                         ("TXFViewer", "TXFChartPanel"))):
        y = i * section
        if i:
            sections.append(panel("SeperatePanel%d" % (i - 1), col_a, y, wa, 2, LINE))
        sections.append(html(viewer, 8, y, wa - 16, viewer_h, [], size=18, bar=False, ScrollType="SCROLL_NONE",
                             ClientMargin="4", Hint=formats[i]))
        sections.append(panel(chart, chart_l, y + viewer_h, chart_w, g, WINDOW))
    templates = [
        hidden(label("TwseLabel", 2, 0, chart_l - 8, 20, "", 13, TEXT, 0x310)),
        hidden(label("TimeLabel", 0, 0, 40, time_h, "", 14, MUTED)),
        hidden(label("EmptyLabel", chart_l, viewer_h + g // 2 - 16, chart_w, 32, "尚無走勢資料", 18, MUTED)),
    ]
    return objs, sections, templates


def market_overview(w, h):
    col_a, col_b, col_c, col_d = 0, 668, 1136, 1528
    wa, wb, wc, wd = 660, 460, 380, w - col_d
    base, sections, templates = market_index_column(col_a, wa, h)
    objs = [panel("BgPanel", 0, 0, w, h, WINDOW)] + base + [
        hidden(panel("StdPanel", 0, h - 8, 8, 8, WINDOW)),
    ]
    objs += sections
    objs += templates + [
        hidden(label("TXFUpdateLabel", 0, 0, 120, 22, "", 14, MUTED)),
        panel("VLinePanel0", col_b - 5, 0, 2, h, LINE),
        panel("VLinePanel1", col_c - 5, 0, 2, h, LINE),
        panel("VLinePanel3", col_d - 5, 0, 2, h, LINE),
    ]

    # Sector ranking.
    sector_h = 330
    objs.append(panel("GroupPanel0", col_b, 0, wb, sector_h, BOARD))
    market_header(objs, "SectorTitleLabel", col_b, 0, wb, "類股資金", 0)
    bx = col_b + 200
    for name, caption, bw in (("NetFlowButton", "金額", 52), ("NetRatioButton", "比重", 52), ("SpreadButton", "漲跌", 52)):
        objs.append(market_toggle(name, bx, 7, bw, caption))
        bx += bw + 4
    objs += [
        button("TrackButton", col_b + wb - 100, 7, 50, 30, "法人", size=15, color=RAISED),
        button("FullButton", col_b + wb - 48, 7, 44, 30, "全部", size=15, color=RAISED),
        panel("IndustryInfoPanel", col_b + 8, 46, wb - 16, sector_h - 52, BOARD),
        hidden(label("IndustryNameLabel", col_b + 8, 46, 100, 23, "", 15, TEXT, LEFT_MIDDLE)),
        hidden(label("IndustryNumLabel", col_b + 112, 46, 106, 23, "", 14, TEXT, LEFT_MIDDLE)),
    ]
    # Weight stocks.
    wt = sector_h + 6
    objs += [
        panel("GroupPanel1", col_b, wt, wb, 44, BOARD),
        panel("GroupPanel2", col_b, wt + 44, wb, h - wt - 44, BOARD),
    ]
    market_header(objs, "WeightTitleLabel", col_b, wt, wb, "權值股", 1)
    objs += [
        button("Top50Button", col_b + wb - 110, wt + 7, 104, 30, "權值股報價", size=15, color=RAISED),
        panel("WeightStockPanel", col_b + 8, wt + 48, wb - 16, h - wt - 56, BOARD),
        panel("VLinePanel2", col_b + wb // 2, wt + 48, 1, h - wt - 56, LINE),
        hidden(label("StockNameLabel", col_b + 8, wt + 48, 70, 26, "", 15, TEXT, LEFT_MIDDLE)),
        hidden(label("WeightScoreLabel", col_b + 82, wt + 48, 76, 26, "", 14, TEXT, LEFT_MIDDLE)),
        hidden(label("MarkLabel", 0, 0, 60, 20, "", 12, MUTED)),
    ]
    for i in range(3):
        objs.append(hidden(label("WeightRangeLabel%d" % i, 0, 0, 60, 20, "", 12, MUTED)))

    # Up/down breadth.
    ud_h = 444
    ud_top, ud_w, ud_ph = 86, wc - 16, 220
    objs.append(panel("GroupPanel3", col_c, 0, wc, ud_h, BOARD))
    market_header(objs, "UDTitleLabel", col_c, 0, wc, "漲跌分布", 2)
    objs += [
        market_toggle("TypeButton0", col_c + 8, 46, 64, "分布", True),
        market_toggle("TypeButton1", col_c + 76, 46, 64, "趨勢"),
        button("ViewButton", col_c + wc - 104, 7, 60, 30, "更多", size=15, color=RAISED),
        button("InfoButton", col_c + wc - 40, 7, 32, 30, "?", size=15, color=RAISED, Hint=MARKET_INFO_TEXTS[0]),
        panel("UDPanel", col_c + 8, ud_top, ud_w, ud_ph, BOARD),
        hidden(panel("UDTrendPanel", col_c + 48, ud_top, ud_w - 48, ud_ph, BOARD)),
        hidden(label("TrendLabel", col_c + 4, 0, 40, 18, "", 12, MUTED, 0x310)),
        hidden(label("TrendDateLabel", 0, ud_top + ud_ph + 2, 30, 18, "", 12, MUTED)),
        hidden(panel("XPanel", 0, 0, 56, 22, RAISED)),
        hidden(label("XLabel", 0, 0, 56, 22, "", 13, ACCENT)),
        hidden(panel("YPanel", 0, 0, 56, 22, RAISED)),
        hidden(label("YLabel", 0, 0, 56, 22, "", 13, ACCENT)),
        hidden(label("UDNumLabel", 0, 0, 30, 18, "", 12, TEXT)),
        hidden(panel("RatePanel", col_c + 8, ud_top + ud_ph + 34, ud_w, 14, LINE)),
        hidden(label("BearLabel", col_c + 8, ud_top + ud_ph + 52, ud_w // 2, 26, "", 16, FALL, LEFT_MIDDLE,
                     Hint="下跌 ")),
        hidden(label("BullLabel", col_c + 8 + ud_w // 2, ud_top + ud_ph + 52, ud_w // 2, 26, "", 16, RISE, 0x310,
                     Hint="上漲 ")),
        hidden(html("InfoViewer", col_c + 8, ud_top + ud_ph + 84, ud_w, 60, ["雙擊走勢圖顯示各時點家數"], size=15,
                    bar=False, ScrollType="SCROLL_NONE", ClientMargin="2", Hint="雙擊走勢圖顯示各時點家數")),
    ]
    step = ud_w / 12.0
    for i, caption in enumerate(MARKET_UD_CAPTIONS):
        colour = FALL if i < 6 else RISE
        objs.append(label("UDLabel%d" % i, col_c + 8 + int(i * step), ud_top + ud_ph + 4, int(step), 24,
                          caption + "%", 10, colour))

    # Money flow and institutional figures.
    mt = ud_h + 6
    objs.append(panel("GroupPanel4", col_c, mt, wc, h - mt, BOARD))
    market_header(objs, "FlowTitleLabel", col_c, mt, wc, "資金流向 (億)", 3)
    y = mt + 44
    for i, (name, caption) in enumerate((("NetFlow1Label", "1日"), ("NetFlow3Label", "3日"),
                                         ("NetFlow10Label", "10日"))):
        x = col_c + 8 + i * (wc - 16) // 3
        objs.append(label("FlowCaption%d" % i, x, y, 42, 28, caption, 14, MUTED, LEFT_MIDDLE))
        objs.append(label(name, x + 42, y, (wc - 16) // 3 - 52, 28, "-", 16, TEXT, 0x310))
    y += 40
    objs += [
        label("CorporateTitleLabel", col_c + 8, y, 150, 30, "三大法人 (億)", 17, TEXT, LEFT_MIDDLE | BOLD),
        label("UpdateLabel", col_c + 160, y, wc - 210, 30, "", 13, MUTED, 0x310, Hint=" 更新"),
        button("InfoButton2", col_c + wc - 40, y, 32, 30, "?", size=15, color=RAISED, Hint=MARKET_INFO_TEXTS[1]),
    ]
    y += 36
    rows = (("外資", "ForeignLabel"), ("投信", "TrustLabel"), ("自營商", "SelfLabel"), ("合計", "SumLabel"),
            ("融資 (億)", "FinancingLabel"), ("融券 (張)", "MarginLabel"), ("主力 (張)", "CorporateLabel"))
    half = (wc - 16) // 2
    for i, (caption, name) in enumerate(rows):
        x = col_c + 8 + (i % 2) * half
        yy = y + (i // 2) * 32
        objs.append(label("CorpCaption%d" % i, x, yy, 82, 28, caption, 14, MUTED, LEFT_MIDDLE))
        objs.append(label(name, x + 82, yy, half - 90, 28, "-", 16, TEXT, 0x310))

    # Contributions, then the stock-futures list down to the bottom.
    objs.append(panel("GroupPanel5", col_d, 0, wd, h, BOARD))
    market_header(objs, "ContribTitleLabel", col_d, 0, wd, "指數貢獻", 4)
    objs += [
        market_toggle("ContribButton0", col_d + wd - 176, 7, 56, "上市", True),
        market_toggle("ContribButton1", col_d + wd - 116, 7, 56, "上櫃"),
        button("ViewContribButton", col_d + wd - 56, 7, 50, 30, "更多", size=15, color=RAISED),
    ]
    pitch = 40
    it = 46
    objs += [
        panel("ItemListPanel", col_d + 8, it, wd - 16, pitch * 5, BOARD),
        hidden(panel("LinePanel", col_d + 8, it + pitch, (wd - 16) // 2 - 4, 1, LINE)),
        hidden(label("RankLabel", col_d + 8, it, 22, pitch, "", 14, MUTED)),
        hidden(label("NameLabel", col_d + 30, it, 104, pitch, "", 14, TEXT, LEFT_MIDDLE)),
        hidden(label("PointLabel", col_d + 134, it, (wd - 16) // 2 - 130, pitch, "", 14, TEXT, 0x310)),
    ]
    ft = it + pitch * 5 + 10
    objs.append(panel("FutureHeadPanel", col_d, ft, wd, 2, LINE))
    market_header(objs, "FutureTitleLabel", col_d, ft + 2, wd, "個股期成交量", 5)
    objs.append(button("ViewFutureButton", col_d + wd - 56, ft + 9, 50, 30, "更多", size=15, color=RAISED))
    box = dict(ItemHeight="32", AutoItemHeight="false", Color=argb(BOARD), BevelStyle="BEVEL_NONE",
               HighlightColor=argb(ACCENT, 0x30), GridColor=argb(LINE), Selectable="false",
               ScrollType="1", Headers="\n\n\n", Hint="0 0.25 0.4 0.6", **font(15, TEXT, LEFT_MIDDLE))
    box.update(scroll_bar_colors("VScrollBar."))
    objs.append(obj("FutureListBox", "listbox", col_d + 8, ft + 48, wd - 16, h - ft - 56, **box))
    return objs


# The overview's modal lists: a dimmed window, a board with its title, the
# two list panels side by side with their scroll bars, and the row
# templates on the first row of "LongPanel" (the painters move them).
LIST_L, LIST_T, LIST_W, LIST_H = 330, 24, 1260, PAGE_H - 48


def list_board(title):
    return [
        dim(),
        panel("BgPanel", LIST_L, LIST_T, LIST_W, LIST_H, BOARD),
        panel("BoardEdge", LIST_L, LIST_T, LIST_W, 4, ACCENT),
        label("TitleLabel", LIST_L + 40, LIST_T + 14, LIST_W - 80, 48, title, 24, TEXT, CENTER | BOLD),
        button("CancelButton", LIST_L + LIST_W - 56, LIST_T + 16, 40, 40, "✕", size=20, color=RAISED),
    ]


def list_scroll(name, left, top, height):
    return obj(name, "scrollbar", left, top, 8, height, Orientation="VERTICAL", **scroll_bar_colors(""))


def top_stock_list():
    pw, gap, row_h = 596, 28, 40
    lx = LIST_L + 20
    sx = lx + pw + gap
    head_t = LIST_T + 76
    pt = head_t + 44
    ph = LIST_T + LIST_H - 20 - pt
    objs = list_board("權值股報價")
    for x, caption, colour in ((lx, "漲幅排行", RISE), (sx, "跌幅排行", FALL)):
        objs += [
            panel("Head%d" % (x == sx), x, head_t, pw, 38, RAISED),
            label("HeadName%d" % (x == sx), x + 8, head_t, 160, 38, caption, 17, colour, LEFT_MIDDLE | BOLD),
            label("HeadRate%d" % (x == sx), x + 176, head_t, 190, 38, "漲跌(幅)", 15, MUTED, 0x310),
            label("HeadBar%d" % (x == sx), x + 380, head_t, 200, 38, "幅度", 15, MUTED, 0x310),
        ]
    objs += [
        panel("LongPanel", lx, pt, pw, ph, BOARD),
        panel("ShortPanel", sx, pt, pw, ph, BOARD),
        list_scroll("ScrollBar0", lx + pw + 2, pt, ph),
        list_scroll("ScrollBar1", sx + pw + 2, pt, ph),
        hidden(label("NameLabel", lx, pt, 170, row_h, "", 17, TEXT, LEFT_MIDDLE)),
        hidden(label("RateLabel", lx + 176, pt, 190, row_h, "", 15, TEXT, 0x310)),
        hidden(label("NumLabel", lx + 380, pt, 200, row_h, "", 15, TEXT, 0x310)),
        hidden(panel("LinePanel", lx, pt + row_h - 1, pw, 1, LINE)),
    ]
    return objs


def contribution_sort(objs, k, x, top, width, caption):
    """Column k's sort button (it toggles) with its up and down indicators."""
    props = font(15, MUTED, 0x310)
    props.update({"UseDownFont": "true", "DownFont": font(15, ACCENT, 0x310 | BOLD)["Font"]})
    objs.append(obj("SortButton%d" % k, "button", x, top, width - 18, 38, Caption=caption, Color=argb(RAISED),
                    BevelStyle="BEVEL_NONE", Flat="true", Selectable="true", **props))
    for name, glyph, dy in (("UpButton%d", "▲", 2), ("DnButton%d", "▼", 19)):
        arrow = font(10, LINE, CENTER)
        arrow.update({"UseDownFont": "true", "DownFont": font(10, ACCENT, CENTER)["Font"]})
        objs.append(obj(name % k, "button", x + width - 18, top + dy, 16, 17, Caption=glyph, Color=argb(RAISED),
                        BevelStyle="BEVEL_NONE", Flat="true", Pickable="false", **arrow))


def contribution_list():
    pw, gap, row_h = 596, 28, 40
    lx = LIST_L + 20
    sx = lx + pw + gap
    head_t = LIST_T + 124
    pt = head_t + 44
    ph = LIST_T + LIST_H - 20 - pt
    objs = list_board("指數貢獻排行")
    objs += [
        market_toggle("FuncButton0", lx, LIST_T + 76, 80, "上市", True),
        market_toggle("FuncButton1", lx + 86, LIST_T + 76, 80, "上櫃"),
    ]
    # Columns: name 0-190, price 190-300, change 300-460, points 460-596.
    for side, x in enumerate((lx, sx)):
        objs += [
            panel("Head%d" % side, x, head_t, pw, 38, RAISED),
            label("HeadName%d" % side, x + 8, head_t, 170, 38, "正貢獻" if side == 0 else "負貢獻", 17,
                  RISE if side == 0 else FALL, LEFT_MIDDLE | BOLD),
            label("HeadClose%d" % side, x + 190, head_t, 104, 38, "成交", 15, MUTED, 0x310),
        ]
        contribution_sort(objs, side * 2, x + 300, head_t, 160, "漲跌(幅)")
        contribution_sort(objs, side * 2 + 1, x + 460, head_t, 136, "點數")
    objs += [
        panel("LongPanel", lx, pt, pw, ph, BOARD),
        panel("ShortPanel", sx, pt, pw, ph, BOARD),
        list_scroll("ScrollBar0", lx + pw + 2, pt, ph),
        list_scroll("ScrollBar1", sx + pw + 2, pt, ph),
        hidden(label("NameLabel", lx + 8, pt, 182, row_h, "", 16, TEXT, LEFT_MIDDLE)),
        hidden(label("CloseLabel", lx + 190, pt, 104, row_h, "", 15, TEXT, 0x310)),
        hidden(label("SpreadLabel", lx + 300, pt, 150, row_h, "", 15, TEXT, 0x310)),
        hidden(label("PointLabel", lx + 460, pt, 128, row_h, "", 15, TEXT, 0x310)),
        hidden(panel("LinePanel", lx, pt + row_h - 1, pw, 1, LINE)),
    ]
    return objs


# Zorva: the overview's index column as three selectable rows (the accent
# frame in three pieces: top bar, left stripe, bottom bar) beside the area
# where the selected index's induction summary is placed.
def market_zorva(w, h):
    wa = 660
    base, sections, templates = market_index_column(0, wa, h)
    # A press anywhere on a row selects it: the row's own pieces let it
    # through to the column's base, which takes it.
    for item in sections:
        item[2]["Pickable"] = "false"
    return [panel("BgPanel", 0, 0, w, h, WINDOW)] + base + sections + templates + [
        panel("VLinePanel0", wa + 3, 0, 2, h, LINE),
        hidden(label("MarkLabel", 0, 0, 60, 20, "", 12, MUTED)),
        hidden(panel("StockBasePanel", wa + 8, 0, w - wa - 8, h, BOARD)),
        hidden(panel("GridPanel0", 0, 0, wa, 6, ACCENT)),
        hidden(panel("GridPanel1", 0, 0, 5, 100, ACCENT)),
        hidden(panel("GridPanel2", 0, 0, wa, 6, ACCENT)),
    ]


# The area of a Zorva row's induction summary until the summary screens
# come: a quiet line on the board colour (no base panel: it covers only its
# area).
def zorva_summary_placeholder(w, h):
    return [
        panel("BgPanel", 0, 0, w, h, BOARD),
        label("NameLabel", 0, h // 2 - 30, w, 60, COMING_SOON, 28, MUTED),
    ]


# The stock-selection market chart: the switch buttons and the day summary
# on top, the index candles with the switched series, the turnover line,
# the turnover bars with the year labels under them, and the scroll bar.
QUOM_SWITCHES = ("多方驚奇指數", "獲利比", "年線乖離率")


def market_quom(w, h):
    scale_w, sep, date_h, desc_h, filter_h = 84, 4, 24, 36, 44
    chart_l, chart_t = scale_w, 96
    chart_w = w - 2 * scale_w
    free = h - filter_h - (chart_t + 4 * sep + date_h + desc_h)
    chart_h, volume_h = 2 * free // 3, free // 3
    sep_t = chart_t + chart_h + sep
    desc_t = sep_t + 2 * sep
    volume_t = desc_t + desc_h
    objs = [panel("BgPanel", 0, 0, w, h, WINDOW)]
    x = chart_l
    for i, caption in enumerate(QUOM_SWITCHES):
        bw = market_text_width(caption, 16) + 28
        objs.append(market_toggle("SwitchButton%d" % i, x, 10, bw, caption, i == 0))
        x += bw + 6
    objs += [
        html("SubDescriptionViewer0", chart_l - 4, 46, chart_w + 8, 44, [], size=17, bar=False,
             ScrollType="SCROLL_NONE", ClientMargin="4"),
        panel("ChartPanel", chart_l, chart_t, chart_w, chart_h, WINDOW),
        panel("SeperatePanel", 0, sep_t, w, sep, LINE),
        html("SubDescriptionViewer1", chart_l - 4, desc_t, chart_w + 8, desc_h, [], size=16, bar=False,
             ScrollType="SCROLL_NONE", ClientMargin="4"),
        panel("VolumePanel", chart_l, volume_t, chart_w, volume_h, WINDOW),
        panel("FilterPanel", 0, h - filter_h, w, filter_h, BOARD),
        obj("ScrollBar", "scrollbar", chart_l, h - filter_h + 12, chart_w, 20, Orientation="HORIZONTAL",
            **scroll_bar_colors("")),
        hidden(label("PriceLabel", 2, 0, scale_w - 8, 20, "", 13, ACCENT, 0x310)),
        hidden(label("TseLabel", chart_l + chart_w + 6, 0, scale_w - 8, 20, "", 13, TEXT, LEFT_MIDDLE)),
        hidden(label("MarkLabel", 0, 0, 84, 22, "", 13, TEXT)),
        hidden(label("DateLabel", 0, 0, 60, date_h, "", 13, MUTED)),
        hidden(panel("XPanel", 0, 0, 104, 24, RAISED)),
        hidden(label("XLabel", 0, 0, 104, 24, "", 13, ACCENT)),
        hidden(panel("YPanel", 0, 0, 80, 22, RAISED)),
        hidden(label("YLabel", 0, 0, 80, 22, "", 13, ACCENT)),
    ]
    return objs


# The K-line analysis screen: period buttons over the legend and the
# candle chart, the overlay check-box strip and the full-size toggle under
# it, the sub-chart, the strip of sub-chart buttons and the range scroll bar
# at the bottom. The screen splits the height between chart and sub-chart;
# the painters draw the hidden templates.
KLINE_PERIODS = ["1分", "3分", "5分", "15分", "30分", "60分", "日線", "週線", "月線"]
KLINE_SUBCHARTS = ["成交量", "大盤", "KD", "MACD", "RSI", "DMI", "外資", "投信", "自營商", "主力", "ATR", "乖離率",
                   "突破", "指標", "約當量", "週轉率", "導覽"]
KLINE_OVERLAYS = [
    ("LongCheckBox", "長均線", False), ("ShortCheckBox", "短均線", True), ("EmaCheckBox", "EMA23", False),
    ("LongEmaCheckBox", "長EMA", False), ("ShortEmaCheckBox", "短EMA", False), ("Boll2CheckBox", "布林2", False),
    ("Boll1CheckBox", "布林1", False), ("KeltnerCheckBox", "肯特納", False), ("SarCheckBox", "SAR", False),
    ("MainforceCheckBox", "主力成本", False), ("ForeignCheckBox", "外資成本", False),
    ("CreditCheckBox", "信用成本", False), ("FinancingCheckBox", "融資成本", False),
    ("CloseCheckBox", "收盤線", False), ("CalendarCheckBox", "行事曆", False), ("VolumeCheckBox", "分價量", False),
]


def kline_arrow(name, left, top, height, side):
    """A strip arrow: the chevron picture of make_sprites.py on the strip's raised colour."""
    return obj(name, "bitbutton", left, top, 28, height, Caption="", Color=argb(RAISED), BevelStyle="BEVEL_NONE",
               Flat="true", Glyph={"Bitmap": "kline_arrow_%s.png" % side, "Stretch": "1"})


def kline_chart(w, h):
    head, legend_h, x_h, sep, check_h, full_h, strip_h, filter_h = 52, 32, 24, 6, 40, 28, 44, 48
    scale_w = 88  # the price scale right of the chart
    chart_w = w - 16 - scale_w
    # The legend strip lies over the chart's top: the price scale starts
    # under it.
    mouse_top = head + 4
    mouse_h = h - filter_h - strip_h - mouse_top
    avail = mouse_h - 3 * sep - (x_h + check_h + full_h)
    chart_h, sub_h = 2 * avail // 3, avail // 3
    check_top = mouse_top + chart_h + 2 * sep
    sub_top = check_top + check_h + full_h
    strip_top = h - filter_h - strip_h
    strip_left = 16  # the first check box, at the check strip's left edge; the strips' gap is half of it
    objs = [
        panel("BgPanel", 0, 0, w, h, WINDOW, Hint="%d %d" % (w, h)),
        panel("HeadPanel", 0, 0, w, head, BOARD),
    ]
    bw = 76
    for i, caption in enumerate(KLINE_PERIODS):
        props = font(20, TEXT, CENTER)
        props.update({"UseDownFont": "true", "DownFont": font(20, ACCENT, CENTER | BOLD)["Font"]})
        objs.append(obj("DateTimeButton%d" % i, "button", 8 + i * bw, 6, bw - 4, head - 12, Caption=caption,
                        Color=argb(RAISED), BevelStyle="BEVEL_NONE", Flat="true", Selectable="true", **props))
    objs += [
        button("RestoreButton", w - 216, 6, 100, head - 12, "還原權值", size=18, color=RAISED, Selectable="true",
               UseDownFont="true", DownFont=font(18, ACCENT, CENTER | BOLD)["Font"]),
        button("TechButton", w - 108, 6, 100, head - 12, "技術分析", size=18, color=RAISED),
        hidden(html("SubDescriptionViewer0", 8, mouse_top, chart_w, legend_h, [], size=17, bar=False,
                    ScrollType="SCROLL_NONE", ClientMargin="4")),
        panel("MousePanel", 8, mouse_top, w - 16, mouse_h, WINDOW),
        # The chart panes let the pointer through to the mouse panel under them.
        panel("ChartPanel", 8, mouse_top, chart_w, chart_h, WINDOW, Pickable="false"),
        hidden(panel("XPanel", 8, mouse_top + chart_h, 120, x_h, RAISED)),
        hidden(label("XLabel", 8, mouse_top + chart_h, 120, x_h, "", 15, TEXT)),
        hidden(panel("YPanel", 8 + chart_w, mouse_top, scale_w, 24, RAISED)),
        hidden(label("YLabel", 8 + chart_w, mouse_top, scale_w, 24, "", 15, TEXT)),
        panel("SeperatePanel", 8, mouse_top + chart_h + sep, w - 16, sep, WINDOW),
        # The strips start where their first item does: a tap lands on the
        # item drawn under it.
        panel("CheckPanel", strip_left, check_top, w - 2 * strip_left, check_h, BOARD),
        hidden(kline_arrow("LeftButton0", strip_left, check_top + 6, check_h - 12, "left")),
        hidden(kline_arrow("RightButton0", w - strip_left - 28, check_top + 6, check_h - 12, "right")),
        button("FullButton", 8, check_top + check_h, 120, full_h, "▲ 放大", size=16, color=RAISED,
               Selectable="true", UseDownFont="true", DownFont=font(16, ACCENT, CENTER | BOLD)["Font"]),
        hidden(html("SubDescriptionViewer1", 8, sub_top, chart_w, 28, [], size=16, bar=False,
                    ScrollType="SCROLL_NONE", ClientMargin="4")),
        panel("VolumePanel", 8, sub_top, chart_w, sub_h, WINDOW, Pickable="false"),
        hidden(obj("GuideScrollBar", "scrollbar", 8, sub_top, chart_w, sub_h, Orientation="HORIZONTAL",
                   **scroll_bar_colors(""))),
        panel("BottomPanel", 0, strip_top, w, strip_h, RAISED),
        hidden(kline_arrow("LeftButton1", 0, strip_top + 8, strip_h - 16, "left")),
        hidden(kline_arrow("RightButton1", w - 28, strip_top + 8, strip_h - 16, "right")),
        panel("FilterPanel", 0, h - filter_h, w, filter_h, BOARD),
        obj("ScrollBar0", "scrollbar", 8, h - filter_h + 14, chart_w - 460, 20, Orientation="HORIZONTAL",
            **scroll_bar_colors("")),
        label("EditLabel", chart_w - 444, h - filter_h + 8, 96, 32, "區間", 17, MUTED),
        obj("StartEdit", "edit", chart_w - 340, h - filter_h + 8, 160, 32, AutoSize="false", Color=argb(RAISED),
            BevelStyle="BEVEL_NONE", ReadOnly="true", ClientMargin="8", **font(16, TEXT, LEFT_MIDDLE)),
        obj("EndEdit", "edit", chart_w - 172, h - filter_h + 8, 160, 32, AutoSize="false", Color=argb(RAISED),
            BevelStyle="BEVEL_NONE", ReadOnly="true", ClientMargin="8", **font(16, TEXT, LEFT_MIDDLE)),
        hidden(obj("ScrollBar2", "scrollbar", 8, 0, 100, 8, Orientation="HORIZONTAL", **scroll_bar_colors(""))),
        hidden(obj("ScrollBar3", "scrollbar", 8, 0, 100, 8, Orientation="HORIZONTAL", **scroll_bar_colors(""))),
        hidden(panel("FullPanel", 0, head, w, h - filter_h - head, WINDOW)),
        hidden(panel("FullChartPanel", 8, mouse_top, chart_w, mouse_h - check_h, WINDOW, Pickable="false")),
        hidden(panel("FullVolumePanel", 8, mouse_top + (mouse_h - check_h) * 2 // 3, chart_w,
                     (mouse_h - check_h) // 3, WINDOW, 0, Pickable="false")),
        hidden(tech_picture("TrianglePanel", 10, 8, "tech_marker.png")),
        hidden(tech_picture("DotPanel", 6, 6, "tech_dot.png")),
        hidden(label("NumLabel", 8 + chart_w + 4, 0, scale_w - 4, 20, "", 14, MUTED, LEFT_MIDDLE)),
        hidden(label("DateLabel", 0, 0, 72, x_h, "", 14, MUTED)),
        hidden(label("MarkLabel", 0, 0, 80, 20, "", 14, ACCENT)),
        hidden(html("PriceViewer", 8 + chart_w - 260, mouse_top, 256, 32, [], size=16, bar=False,
                    ScrollType="SCROLL_NONE", Hint="成交 %s 張 @ %.2f")),
        hidden(label("NoDataLabel", 8, mouse_top, 360, 40, "資料載入中", 20, MUTED)),
    ]
    for i in range(2):
        objs += [
            hidden(panel("NamedPanel%d" % i, 0, 0, 120, 28, RAISED)),
            hidden(button("NamedButton%d" % i, 0, 0, 120, 28, "", size=16, color=RAISED)),
        ]
    # The event labels: four looks in white, tinted with the event kind's colour.
    for i in range(4):
        objs.append(hidden(obj("DialogButton%d" % i, "bitbutton", 0, 0, 72, 22, Caption="", Color=argb(RAISED, 0),
                               BevelStyle="BEVEL_NONE", Flat="true", Pickable="false",
                               Glyph=tech_glyph("tech_event%d.png" % i), **font(13, WINDOW, CENTER | BOLD))))
    for i, caption in enumerate(KLINE_SUBCHARTS):
        props = font(18, TEXT, CENTER)
        props.update({"UseDownFont": "true", "DownFont": font(18, ACCENT, CENTER | BOLD)["Font"]})
        objs.append(hidden(obj("FuncButton%d" % i, "button", 0, strip_top + 6, 96, strip_h - 12, Caption=caption,
                               Color=argb(RAISED), BevelStyle="BEVEL_NONE", Flat="true", Selectable="true",
                               **props)))
    for name, caption, on in KLINE_OVERLAYS:
        item = check(name, strip_left, check_top + (check_h - 28) // 2, 0, caption)
        if on:
            item[2]["Checked"] = "true"
        objs.append(item)
    return objs

# The K-line screens with five prices: the K-line chart at the left and a
# side area at the right. With trades and power: the view buttons (best
# five / trades) and the detail button, the four bands of the large-trade
# power chart, then the best five or the trades to the bottom. The
# emerging board's: the best five over its trades (no order size).
KLINE_SIDE_W = 460
KLINE_AREA_W, KLINE_AREA_H = 1920 - PAGE_LEFT_W, PAGE_H - PAGE_HEADER_H - 2
KLINE_TRADE_HEADERS = ["時間", "買進", "賣出", "成交", "單量", "大單"]
TRADE_TIME_W = 92  # "hh:mm:ss" at the list's 17 px
KLINE_POWER_H = 360
KLINE_BAND_HEADER_H = 28


def kline_side_chart(chart_w, h):
    objs = kline_chart(chart_w, h)
    # The background spans the side area too; the design size is the area's.
    objs[0][2]["Width"] = KLINE_AREA_W
    objs[0][2]["Hint"] = "%d %d" % (KLINE_AREA_W, h)
    return objs


def kline_with_trades():
    w, h, sw = KLINE_AREA_W, KLINE_AREA_H, KLINE_SIDE_W
    sl = w - sw
    objs = kline_side_chart(sl, h)
    props = font(18, TEXT, CENTER)
    props.update({"UseDownFont": "true", "DownFont": font(18, ACCENT, CENTER | BOLD)["Font"]})
    objs += [
        panel("SeperatePanel1", sl, 0, 2, h, LINE),
        obj("ViewButton0", "button", sl + 8, 6, 110, 36, Caption="五檔", Color=argb(RAISED), BevelStyle="BEVEL_NONE",
            Flat="true", Selectable="true", **props),
        obj("ViewButton1", "button", sl + 122, 6, 110, 36, Caption="明細", Color=argb(RAISED), BevelStyle="BEVEL_NONE",
            Flat="true", Selectable="true", **props),
        button("DetailButton", w - 118, 6, 110, 36, "個股詳情", size=18, color=RAISED),
        panel("BigPanel", sl + 8 + 72, 48, sw - 16 - 72, KLINE_POWER_H, WINDOW),
        hidden(html("LargeNameLabel", sl + 8 + 72, 48, sw - 16 - 72, KLINE_BAND_HEADER_H, [], size=16, bar=False,
                    ScrollType="SCROLL_NONE", ClientMargin="2")),
    ]
    top = 48 + KLINE_POWER_H + 4
    objs += browse_depth(top, sl + 2, sw - 2, {})
    objs.append(trade_list(sl + 2, top, sw - 2, h - top, KLINE_TRADE_HEADERS))
    return objs


def kline_unlisted():
    w, h, sw = KLINE_AREA_W, KLINE_AREA_H, KLINE_SIDE_W
    sl = w - sw
    # The emerging board offers the first eight sub-charts and no full size.
    dropped = ["FuncButton%d" % i for i in range(8, len(KLINE_SUBCHARTS))] + ["FullButton"]
    objs = [o for o in kline_side_chart(sl, h) if o[0] not in dropped]
    objs.append(panel("SeperatePanel1", sl, 0, 2, h, LINE))
    objs += browse_depth(0, sl + 2, sw - 2, {})
    objs.append(trade_list(sl + 2, BROWSE_DEPTH_H + 4, sw - 2, h - BROWSE_DEPTH_H - 4, KLINE_TRADE_HEADERS[:5]))
    return objs


# The emerging board's time-share chart: the quote line with the range and
# pivot toggles over the price chart (volume bars in its lower half), the
# three "today" check boxes under it in their lines' colours; the best five
# and the trades at the right. Axis labels, tags and marks are templates.
UNLISTED_TODAY = [("TodayCheckBox0", "成交價", ACCENT), ("TodayCheckBox1", "均價", "FFFFFF"),
                  ("TodayCheckBox2", "參考價", "2EA7DF")]


def unlisted_chart():
    w, h, sw = KLINE_AREA_W, KLINE_AREA_H, KLINE_SIDE_W
    sl = w - sw
    num_w, x_h, box_h, head = 80, 24, 28, 40
    cl, ct = num_w + 8, 4
    cw = sl - cl - 16
    ch = h - ct - x_h - 2 * box_h
    objs = [
        panel("BgPanel", 0, 0, w, h, WINDOW, Hint="%d %d" % (w, h)),
        panel("RealBasePanel", 0, 0, sl, h, WINDOW),
        # The volume bars under the price chart, which lets them show through.
        panel("RealTimeVolumePanel", cl, ct + ch // 2, cw, ch // 2, WINDOW, 0, Pickable="false"),
        panel("RealTimePanel", cl, ct, cw, ch, WINDOW, 0),
        html("Description", cl, ct, cw - 220, head, [], size=16, bar=False, ScrollType="SCROLL_NONE",
             ClientMargin="4"),
        button("ModeButton", cl + cw - 212, ct + 4, 100, 32, "漲跌停", size=16, color=RAISED, Selectable="true",
               UseDownFont="true", DownFont=font(16, ACCENT, CENTER | BOLD)["Font"]),
        button("CdpButton", cl + cw - 104, ct + 4, 100, 32, "CDP", size=16, color=RAISED, Selectable="true",
               UseDownFont="true", DownFont=font(16, ACCENT, CENTER | BOLD)["Font"]),
        hidden(button("LockButton", cl + cw - 320, ct + 4, 100, 32, "解除鎖定", size=16, color=RAISED)),
    ]
    for i, (name, caption, colour) in enumerate(UNLISTED_TODAY):
        item = check(name, cl + i * 160, ct + ch + x_h + box_h // 2, 0, caption)
        item[2]["Font"]["Color"] = argb(colour)
        item[2]["Font"]["Size"] = "17"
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
        label("NoDataLabel1", cl, ct, cw, ch, "資料載入中", 20, MUTED),
        panel("ShinePanel", 0, 0, 4, 4, ACCENT),
        panel("ShineCenterPanel", 0, 0, 9, 9, "FFFFFF"),
        panel("DotPanel", 0, 0, 4, 4, ACCENT), panel("DotPanel2", 0, 0, 4, 4, ACCENT),
        label("MainLabel", 0, 0, 4, 4, ""),
    ]]
    objs.append(panel("SeperatePanel1", sl, 0, 2, h, LINE))
    objs += browse_depth(0, sl + 2, sw - 2, {})
    objs.append(panel("DetailBasePanel", sl + 2, BROWSE_DEPTH_H + 4, sw - 2, h - BROWSE_DEPTH_H - 4, WINDOW))
    objs.append(trade_list(sl + 2, BROWSE_DEPTH_H + 4, sw - 2, h - BROWSE_DEPTH_H - 4, KLINE_TRADE_HEADERS[:5]))
    return objs


# The watch-list grid's stock tile at its design size: the name line with
# the search button, the period drop-down and the quote line, the candle
# pane under the price line, the funds and indicator panes with their info
# lines, the bottom strip with the window's scroll bar. Frame pieces:
# MainPanel0/2/1 the top row, 6 the body, 3/5/4 the bottom row. Hidden
# templates: axis numbers, date marks, the crosshair's date box and the
# averaging-start glyph.
TILE_PERIODS = ["1分", "5分", "15分", "30分", "60分", "日線", "週線", "月線"]
TILE_INDICATORS = ["成交量", "KD", "MACD", "RSI", "DMI"]


def stock_tile(w, h):
    m, head, strip, num_w = 4, 36, 20, 56
    body_w = w - 2 * m
    line_h, info_h, date_h = 26, 22, 18
    quote_top = m + head
    chart_top = quote_top + line_h + 2
    pane_w = w - num_w - (m + 4)
    bottom = h - strip
    free = bottom - (chart_top + info_h + date_h)
    chart_h, volume_h = free * 3 // 4, free // 4
    box = dict(ItemHeight="26", ItemWidth="96", AutoItemHeight="false", Color=argb(RAISED),
               BevelStyle="BEVEL_NONE", HighlightColor=argb(ACCENT, 0x40), GridColor=argb(LINE),
               **font(15, TEXT, LEFT_MIDDLE))
    box.update(scroll_bar_colors("VScrollBar.", False))
    return [
        panel("BgPanel", 0, 0, w, h, WINDOW, Hint="%d %d" % (w, h)),
        hidden(panel("MinPanel", 0, 0, w, head, BOARD)),
        panel("MainPanel0", m, m, 8, head, BOARD),
        panel("MainPanel2", m + 8, m, body_w - 16, head, BOARD),
        panel("MainPanel1", w - m - 8, m, 8, head, BOARD),
        panel("MainPanel6", m, m + head, body_w, bottom - m - head, WINDOW),
        panel("MainPanel3", m, bottom, 8, strip, BOARD),
        panel("MainPanel5", m + 8, bottom, body_w - 16, strip, BOARD),
        panel("MainPanel4", w - m - 8, bottom, 8, strip, BOARD),
        html("NameViewer", m + 4, m + 2, w - 2 * m - 80, head - 4, [], size=18, bar=False,
             ScrollType="SCROLL_NONE", ClientMargin="4"),
        button("SearchButton", w - m - 40, m + 4, 36, head - 8, "搜", size=16, color=RAISED),
        hidden(button("DeleteButton", w - m - 40, m + 4, 36, head - 8, "✕", size=16, color=RAISED)),
        button("DateTimeButton", m + 4, quote_top + 2, 64, line_h - 4, TILE_PERIODS[0], size=15, color=RAISED),
        button("DateTimeArrawButton", m + 68, quote_top + 2, 20, line_h - 4, "▾", size=13, color=RAISED),
        html("RealTimeViewer", m + 92, quote_top, w - m - 92, line_h, [], size=16, bar=False,
             ScrollType="SCROLL_NONE", ClientMargin="2"),
        panel("ChartPanel", m + 4, chart_top, pane_w, chart_h, WINDOW),
        html("PriceViewer", m + 4, chart_top, body_w, info_h, [], size=13, bar=False,
             ScrollType="SCROLL_NONE", ClientMargin="2"),
        hidden(html("FundsViewer", m + 4, chart_top + chart_h, body_w, info_h, [], size=13, bar=False,
                    ScrollType="SCROLL_NONE", ClientMargin="2")),
        hidden(panel("FundsPanel", m + 4, chart_top + chart_h + info_h, pane_w, volume_h, WINDOW)),
        html("VolumeViewer", m + 4, chart_top + chart_h, body_w, info_h, [], size=13, bar=False,
             ScrollType="SCROLL_NONE", ClientMargin="2"),
        panel("VolumePanel", m + 4, chart_top + chart_h + info_h, pane_w, volume_h, WINDOW),
        hidden(label("DateLabel", 0, chart_top + chart_h + info_h + volume_h, 56, date_h, "", 12, MUTED)),
        hidden(label("NumLabel", m + 4 + pane_w, 0, num_w, 16, "", 12, MUTED, LEFT_MIDDLE)),
        hidden(panel("XPanel", 0, 0, 64, date_h, RAISED)),
        hidden(label("XLabel", 0, 0, 64, date_h, "", 12, TEXT)),
        hidden(panel("TrianglePanel", 0, 0, 6, 6, RISE)),
        obj("ScrollBar", "scrollbar", m + 12, bottom + 4, body_w - 24, strip - 8, Orientation="HORIZONTAL",
            **scroll_bar_colors("")),
        hidden(button("TypeButton", m + 4, chart_top + chart_h, 72, info_h, TILE_INDICATORS[0], size=13,
                      color=RAISED)),
        hidden(button("TypeArrawButton", m + 76, chart_top + chart_h + 2, 18, info_h - 4, "▾", size=12,
                      color=RAISED)),
        hidden(obj("TypeListBox", "listbox", m + 4, chart_top, 96, 26 * len(TILE_INDICATORS),
                   Items="\n".join(TILE_INDICATORS), **box)),
        hidden(obj("DateListBox", "listbox", m + 4, quote_top + line_h, 96, 26 * len(TILE_PERIODS),
                   Items="\n".join(TILE_PERIODS), **box)),
    ]


# The market and futures K-line screens' shared layout at its design size:
# the intraday column (price header, chart with its volume strip, info line,
# collapse arrow, tick list) and the K-line column (period and minute
# buttons, legend, chart, date strip, overlay band, collapse arrow, sub-chart
# legend and panel, kind buttons, scroll bar). The full-screen backgrounds
# and panels follow the normal column panels so that they cover them; the
# buttons, boxes, legends and stamps that both modes show come last.
BIGK_PERIODS = ["分線", "日線", "週線", "月線"]
BIGK_MINUTES = ["1分", "5分", "15分", "30分", "60分"]
BIGK_KINDS = ["成交量", "KD", "MACD", "RSI", "DMI", "外資", "投信", "自營商", "ATR", "乖離率", "突破"]
BIGK_OVERLAYS = [
    ("ShortCheckBox", "短均線", True), ("LongCheckBox", "長均線", False), ("EmaCheckBox", "EMA23", False),
    ("Boll1CheckBox", "布林1", False), ("Boll2CheckBox", "布林2", False), ("KeltnerCheckBox", "肯特納", False),
    ("SarCheckBox", "SAR", False),
]


def bigk_toggle(name, left, top, width, height, caption, size=18, selectable=True):
    props = font(size, TEXT, CENTER)
    props.update({"UseDownFont": "true", "DownFont": font(size, ACCENT, CENTER | BOLD)["Font"]})
    return obj(name, "button", left, top, width, height, Caption=caption, Color=argb(RAISED),
               BevelStyle="BEVEL_NONE", Flat="true", Selectable="true" if selectable else "false", **props)


def market_bigk(w, h):
    lw, m, num_w, x_h, band_h, arrow_h, legend_h = 560, 8, 90, 24, 40, 22, 30
    # The left column's inset: a quarter of it is the gap between the overlay
    # boxes.
    lx = 24
    lcw = lw - lx - m
    head_h, header_h, real_h, real_vol_h, info_h = 40, 64, 330, 70, 32
    sub_h, kind_h, bar_h = 160, 40, 20
    rx = lw + m
    rw = w - lw - 2 * m
    chart_w = rw - num_w
    real_w = lcw - 70
    real_top = m + header_h
    list_top = real_top + real_h + x_h + info_h + arrow_h
    chart_top = m + head_h + legend_h
    full_real_w = w - 2 * m - 70
    full_chart_w = w - 2 * m - num_w
    list_props = dict(Color=argb(WINDOW), BevelStyle="BEVEL_NONE", ItemHeight="30", AutoItemHeight="false",
                      Selectable="false", GridColor=argb(LINE, 0), TextPadding="6",
                      Headers="\n".join(["時間", "指數", "單量", "總額"]), ShowHeader="false",
                      Hint="0.22 0.26 0.26 0.26", **scroll_bar_colors("VScrollBar."))
    list_props.update(font(17, TEXT, CENTER))
    objs = [
        panel("BgPanel", 0, 0, w, h, WINDOW, Hint="%d %d" % (w, h)),
        panel("LeftBasePanel", 0, 0, lw, h, BOARD),
        panel("RightBasePanel", lw, 0, w - lw, h, BOARD),
        panel("LeftPanel", lx, m, lcw, h - 2 * m, WINDOW),
        panel("RightPanel", rx, m, rw, h - 2 * m, WINDOW),
        label("LeftLabel", m, m, 0, 0, "", 16, MUTED),
        label("RightLabel", rx, m, 0, 0, "", 16, MUTED),
        label("MainLabel", m, m, 200, 30, "", 20, TEXT),
        label("NameLabel", m, m, 200, 30, "", 20, TEXT),
        panel("RealTimePanel", lx, real_top, real_w, real_h, WINDOW),
        panel("HalfRealPanel", lx, real_top, real_w, real_h, WINDOW),
        panel("RealVolumePanel", lx, real_top + real_h - real_vol_h, real_w, real_vol_h, WINDOW, 0),
        obj("MatchListBox", "listbox", lx, list_top, lcw, h - m - list_top, **list_props),
        panel("ChartPanel", rx, chart_top, chart_w, 300, WINDOW),
        panel("HalfChartPanel", rx, chart_top, chart_w, 300, WINDOW),
        panel("VolumePanel", rx, 0, chart_w, sub_h, WINDOW),
        panel("BottomPanel", rx, 0, rw, kind_h, BOARD),
        panel("ShinePanel", 0, 0, 10, 10, ACCENT, 0x40),
        panel("ShineCenterPanel", 0, 0, 4, 4, ACCENT),
        panel("FullBgBasePanel", 0, 0, w, h, BOARD),
        panel("FullBgPanel", m, m, w - 2 * m, h - 2 * m, WINDOW),
        panel("FullRealPanel", m, real_top, full_real_w, real_h, WINDOW),
        panel("FullRealVolumePanel", m, real_top + real_h - real_vol_h, full_real_w, real_vol_h, WINDOW, 0),
        obj("FullListBox", "listbox", m, list_top, w - 2 * m, h - m - list_top, **list_props),
        panel("FullChartPanel", m, chart_top, full_chart_w, 300, WINDOW),
        panel("FullVolumePanel", m, 0, full_chart_w, sub_h, WINDOW),
        html("RDescription0", lx, m, lcw, header_h, [], size=18, bar=False, ScrollType="SCROLL_NONE"),
        html("RDescription1", lx, real_top + real_h + x_h, lcw, info_h, [], size=16, bar=False,
             ScrollType="SCROLL_NONE"),
        html("Description0", rx, m + head_h, rw, legend_h, [], size=16, bar=False, ScrollType="SCROLL_NONE"),
        html("Description1", rx, 0, rw, legend_h, [], size=16, bar=False, ScrollType="SCROLL_NONE"),
    ]
    for i, caption in enumerate(BIGK_PERIODS):
        objs.append(bigk_toggle("TypeButton%d" % i, rx + i * 80, m + 2, 78, head_h - 4, caption, 18, False))
    for i, caption in enumerate(BIGK_MINUTES):
        objs.append(bigk_toggle("MinuteButton%d" % i, rx + 340 + i * 64, m + 2, 62, head_h - 4, caption, 17, False))
    for i, caption in enumerate(BIGK_KINDS):
        objs.append(bigk_toggle("FuncButton%d" % i, rx + i * 84, 0, 82, kind_h - 8, caption, 17, False))
    for name, caption, on in BIGK_OVERLAYS:
        item = check(name, rx, 0, 0, caption)
        if on:
            item[2]["Checked"] = "true"
        objs.append(item)
    arrow = dict(Caption="▲▼", **font(14, MUTED, CENTER))
    for i, (x, width) in enumerate([(lx, lcw), (rx, chart_w), (m, w - 2 * m), (m, full_chart_w)]):
        item = obj("ArrawButton%d" % i, "button", x, 0, width, arrow_h, Color=argb(RAISED), Flat="true",
                   BevelStyle="BEVEL_NONE", Selectable="true", **arrow)
        objs.append(hidden(item) if i >= 2 else item)
    objs += [
        button("FullRealButton0", w - m - 260, m + 2, 124, head_h - 4, "走勢放大", size=17, color=RAISED),
        button("FullKButton0", w - m - 130, m + 2, 124, head_h - 4, "K線放大", size=17, color=RAISED),
        hidden(bigk_toggle("FullRealButton1", w - m - 390, m + 2, 124, head_h - 4, "走勢", 17)),
        hidden(bigk_toggle("FullKButton1", w - m - 260, m + 2, 124, head_h - 4, "K線", 17)),
        button("NormalButton", w - m - 130, m + 2, 124, head_h - 4, "還原", size=17, color=RAISED),
        button("LockButton", rx, chart_top - 28, 96, 28, "解除鎖定", size=15, color=RAISED),
        obj("ScrollBar", "scrollbar", rx, h - m - bar_h, rw, bar_h, Orientation="HORIZONTAL",
            **scroll_bar_colors("")),
        label("EmptyLabel", lx, real_top + real_h // 2 - 20, real_w, 40, "尚無今日走勢", 20, MUTED),
        label("EmptyMinuteLabel", rx, chart_top + 100, chart_w, 40, "尚無分線資料", 20, MUTED),
        tech_picture("TrianglePanel", 10, 8, "tech_marker.png"),
        tech_picture("DotPanel", 6, 6, "tech_dot.png"),
        label("NumLabel", 0, 0, num_w - 4, 20, "", 14, MUTED, LEFT_MIDDLE),
        label("DateLabel", 0, 0, 100, x_h, "", 14, MUTED),
        label("MarkLabel", 0, 0, 90, 22, "", 14, ACCENT),
        panel("XPanel", rx, chart_top + 300, 150, x_h, RAISED),
        label("XLabel", rx, chart_top + 300, 150, x_h, "", 15, TEXT),
        panel("YPanel", rx + chart_w, chart_top, num_w, x_h, RAISED),
        label("YLabel", rx + chart_w, chart_top, num_w, x_h, "", 15, TEXT),
    ]
    return objs


def chart_cell(w, h):
    """The grid's intraday chart cell, drawn at its design size: the code
    scales it to the cell. BgPanel's Hint is the design width; NameViewer's
    Hint the name line's template (font size, name, colour, price, colour,
    change): the change goes before the price, so the price is the item
    before the volume that closes the line, where LimitPanel lies."""
    m, name_h, date_h = 24, 84, 54
    chart_top = name_h + 12
    return [
        panel("BgPanel", 0, 0, w, h, WINDOW, Hint="%d" % w),
        panel("ChartPanel", m, chart_top, w - 2 * m, h - chart_top - date_h, WINDOW),
        hidden(label("DateLabel", 0, h - date_h, 150, date_h, "", 12, MUTED)),
        hidden(panel("LimitPanel", 0, 0, 120, name_h // 2, RISE)),
        html("NameViewer", m - 8, 4, w - 2 * m + 8, name_h, [], size=34, bar=False, ScrollType="SCROLL_NONE",
             ClientMargin="4",
             Hint="<font size=%d>%s</font> <font color=%4:s>%5:s</font> <font color=%2:s>%3:s</font>"),
    ]


MARKET_PAGES = [("大盤總覽", "3"), ("加權K線", "4"), ("櫃買K線", "5"), ("台指期K線", "6"),
                ("夜盤K線", "7"), ("盤勢雷達", "8"), ("選股大盤", "")]
MARKET_FRAME_TOP = 52


def market_page_frame():
    # Page buttons along the top; a button with a Hint offers a detached
    # window ("ViewButton"), the stock-selection chart has none.
    h, top = PAGE_H, MARKET_FRAME_TOP
    objs = [
        panel("BgPanel", 0, 0, 1920, h, WINDOW),
        panel("TopPanel", 0, 0, 1920, top, BOARD),
        panel("ExpPanel", 0, top - 2, 1920, 2, LINE),
        panel("BgBasePanel", 0, top, 1920, h - top, WINDOW),
    ]
    for i, (caption, hint) in enumerate(MARKET_PAGES):
        props = font(20, TEXT, CENTER)
        props.update({"UseDownFont": "true", "DownFont": font(20, ACCENT, CENTER | BOLD)["Font"]})
        objs.append(obj("PageButton%d" % i, "button", 8 + i * 164, 6, 156, top - 12, Caption=caption, Hint=hint,
                        Color=argb(RAISED), BevelStyle="BEVEL_NONE", Flat="true", Selectable="true", **props))
    objs.append(button("ViewButton", 1920 - 152, 6, 144, top - 12, "獨立視窗", size=20, color=RAISED))
    return objs


INDEX_HEADER_H = 56


def index_header():
    # The strip under the title bar: TSE with the turnover estimate, OTC and
    # TXF (regular or after hours by the title toggle).
    h = INDEX_HEADER_H
    objs = [
        panel("BgPanel", 0, 0, 1920, h, RAISED),
        panel("HeaderLine", 0, h - 1, 1920, 1, LINE),
        obj("LogoPanel", "panel", 8, 8, 64, h - 16, Caption="", Color=argb(BOARD), BevelStyle="BEVEL_NONE",
            **font(18, MUTED, CENTER)),
    ]

    def quote(prefix, title, left, title_w):
        return [
            button(prefix + "Button", left, 4, 520, h - 8, "", size=18, color=RAISED),
            label(prefix + "TitleText", left + 8, 0, title_w, h, title, 20, MUTED, LEFT_MIDDLE | BOLD,
                  Pickable="false"),
            label(prefix + "Label", left + 8 + title_w, 0, 130, h, "- -", 24, TEXT, LEFT_MIDDLE | BOLD,
                  Pickable="false"),
            label(prefix + "DecLabel", left + 140 + title_w, 0, 220, h, "- -", 18, TEXT, LEFT_MIDDLE,
                  Pickable="false"),
        ]
    objs += quote("TSE", "加權", 88, 56)
    objs.append(label("TSEstimateLabel", 88 + 420, 2, 112, h - 4, "", 14, MUTED, CENTER, Hint="預估量",
                      Pickable="false", WordWrap="true"))
    objs += quote("TWO", "櫃買", 648, 56)
    props = font(18, TEXT, CENTER)
    props.update({"UseDownFont": "true", "DownFont": font(18, ACCENT, CENTER | BOLD)["Font"]})
    objs.append(obj("TXFTitleButton", "button", 1188, 8, 128, h - 16, Caption="", Color=argb(BOARD),
                    BevelStyle="BEVEL_NONE", Flat="true", Selectable="true", **props))
    objs.append(label("TXFTitleLabel", 1188, 8, 128, h - 16, "台指期", 18, TEXT, CENTER, Pickable="false"))
    objs += [
        button("TXFButton", 1324, 4, 460, h - 8, "", size=18, color=RAISED),
        label("TXFLabel", 1332, 0, 130, h, "- -", 24, TEXT, LEFT_MIDDLE | BOLD, Pickable="false"),
        label("TXFDecLabel", 1464, 0, 220, h, "- -", 18, TEXT, LEFT_MIDDLE, Pickable="false"),
        obj("ClockButton", "button", 1920 - 56, 12, 40, h - 24, Caption="◐", Color=argb(RAISED, 0),
            BevelStyle="BEVEL_NONE", Flat="true", Selectable="true", Pickable="false", **font(18, MUTED, CENTER)),
    ]
    return objs


def list_page_left(title):
    # The left column of a market list page: its title over the stock list,
    # the search strip and the back button (no watch-list groups).
    drop = {"GroupButton", "GroupOpenButton", "EditButton", "GroupListBox", "BgBasePanel", "ExpPanel"}
    drop |= {o[0] for o in page_header(PAGE_LEFT_W, 1920 - PAGE_LEFT_W, False)}
    objs = [o for o in page_frame() if o[0] not in drop]
    objs.insert(2, label("PageTitleLabel", 16, 8, PAGE_LEFT_W - 32, 48, title, 24, TEXT, LEFT_MIDDLE | BOLD))
    return objs


def volume_page():
    # The stock-list page of the early volume-energy stream: the page frame's
    # layout with the stream's title in place of the group selector.
    left = list_page_left("量能爆發")
    names = {o[0] for o in left}
    objs = left + [o for o in page_frame() if o[0] not in names and o[0] not in (
        "GroupButton", "GroupOpenButton", "EditButton", "GroupListBox", "CbButton")
        and not o[0].startswith("PageButton")]
    # Tabs 0 to 13 at the right end (the page packs 0 to 12 against 12).
    right = 1920 - 8
    for i, (hint, caption) in enumerate(PAGE_TABS[:14]):
        objs.append(tab_button("PageButton%d" % i, right - (14 - i) * TAB_W, caption, hint))
    return objs


def shifted(objs, dy):
    out = []
    for name, kind, props in objs:
        props = dict(props)
        props["Top"] = props["Top"] + dy
        out.append((name, kind, props))
    return out


CALENDAR_DATE_H, CALENDAR_TYPE_H = 64, 52


def market_calendar():
    # Date strip and type strip over the page's header and analysis area.
    lw, w = PAGE_LEFT_W, 1920 - PAGE_LEFT_W
    strips = CALENDAR_DATE_H + CALENDAR_TYPE_H
    objs = list_page_left("市場行事曆")
    objs += [
        panel("StripPanel", lw, 0, w, strips, BOARD),
        panel("GroupPanel", lw, 0, w, CALENDAR_DATE_H, BOARD),
        panel("TypePanel", lw, CALENDAR_DATE_H, w, CALENDAR_TYPE_H, RAISED),
        panel("StripLine", lw, strips - 2, w, 2, LINE),
    ]
    date = button("GroupButton", lw, 4, 168, CALENDAR_DATE_H - 8, "", size=20, color=BOARD, Selectable="true")
    date[2].update({"UseDownFont": "true", "DownFont": font(20, ACCENT, CENTER | BOLD)["Font"],
                    "DownColor": argb(RAISED)})
    kind = button("TitleButton", lw, CALENDAR_DATE_H + 6, 132, CALENDAR_TYPE_H - 12, "", size=19, color=RAISED,
                  Selectable="true")
    kind[2].update({"UseDownFont": "true", "DownFont": font(19, ACCENT, CENTER | BOLD)["Font"]})
    objs += [hidden(date), hidden(kind),
             hidden(label("EpsLabel", lw, 0, 120, 24, "", 16, MUTED)),
             hidden(obj("ScrollBar3", "scrollbar", lw, CALENDAR_DATE_H - 6, w, 6, Orientation="HORIZONTAL",
                        **scroll_bar_colors(""))),
             hidden(obj("ScrollBar4", "scrollbar", lw, strips - 6, w, 6, Orientation="HORIZONTAL",
                        **scroll_bar_colors("")))]
    objs.append(panel("BgBasePanel", lw, strips + PAGE_HEADER_H + 2, w, PAGE_H - strips - PAGE_HEADER_H - 2, WINDOW))
    # The page offers the first two analysis tabs only.
    header = [o for o in page_header(lw, w, False) if not (o[0].startswith("PageButton") or o[0] == "CbButton")]
    right = 1920 - 8
    for i, (hint, caption) in enumerate(PAGE_TABS[:2]):
        header.append(tab_button("PageButton%d" % i, right - (2 - i) * TAB_W, caption, hint))
    objs += shifted(header, strips)
    return objs


BAND_CAPTIONS = ["-8%", "-6%", "-4%", "-2%", "-1%", "-0%", "+0%", "+1%", "+2%", "+4%", "+6%", "+8%"]


def rise_fall_page():
    # Band buttons and bars over the falling/rising split, the trend chart
    # below, the chosen band's stocks at the left.
    lw, w, h = PAGE_LEFT_W, 1920 - PAGE_LEFT_W, PAGE_H
    m = 72
    objs = list_page_left("漲跌家數")
    objs += [
        panel("BgBasePanel", lw, 0, w, h, WINDOW),
        panel("GroupBasePanel", lw, 0, w, h, BOARD),
    ]
    slot = (w - 2 * m) // 12
    for i, caption in enumerate(BAND_CAPTIONS):
        b = button("GroupButton%d" % i, lw + m + i * slot + 4, 8, slot - 8, 40, caption, size=18, color=RAISED,
                   Selectable="true")
        b[2].update({"UseDownFont": "true", "DownFont": font(18, ACCENT, CENTER | BOLD)["Font"]})
        objs.append(b)
    objs += [
        panel("GroupPanel", lw + m, 96, slot * 12, 200, BOARD),
        hidden(label("UDLabel", lw + m, 0, slot, 24, "", 16, TEXT)),
        hidden(panel("RatePanel", lw + m + 160, 0, slot * 12 - 320, 16, RAISED)),
        hidden(label("RateBearLabel", lw + m, 0, 156, 16, "", 16, FALL, LEFT_MIDDLE, Hint="下跌 ")),
        hidden(label("RateBullLabel", lw + m + slot * 12 - 156, 0, 156, 16, "", 16, RISE, LEFT_MIDDLE,
                     Hint="上漲 ")),
        panel("SeperatePanel", lw, 0, w, 2, LINE),
        label("TitleLabel", lw + 16, 0, 400, 40, "漲跌家數走勢", 22, TEXT, LEFT_MIDDLE | BOLD),
        html("InfoViewer", lw + m, 0, w - 2 * m, 40, ["雙擊走勢圖顯示游標"], size=18, bar=False,
             ScrollType="SCROLL_NONE", Hint="雙擊走勢圖顯示游標"),
        panel("TrendPanel", lw + m, 0, w - 2 * m, 200, BOARD),
        hidden(label("TrendLabel", lw + 8, 0, m - 16, 20, "", 15, MUTED, CENTER)),
        hidden(label("TrendTimeLabel", 0, 0, 40, 22, "", 15, MUTED, CENTER)),
        hidden(panel("XPanel", 0, 0, 64, 24, ACCENT)),
        hidden(label("XLabel", 0, 0, 64, 24, "", 15, WINDOW, CENTER)),
    ]
    return objs


# ---- layouts: financial report screen (report) ----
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

# ---- end of report layouts ----


# ---- layouts: market K-line sub-charts, intraday chart and legends (bigk) ----

# ---- end of bigk layouts ----


# ---- layouts: TXF K-line screens (txf) ----

# ---- end of txf layouts ----


# ---- layouts: stock futures and ZW futures (zw) ----
RIGHT_MIDDLE = 0x310
FUTURES_SORT_UP, FUTURES_SORT_DOWN = "futures_sort_up.png", "futures_sort_down.png"


def futures_sort_pictures():
    """The sort arrows of the futures lists: up normally, down when pressed."""
    import make_sprites
    for name, shape in ((FUTURES_SORT_UP, make_sprites.up_arrow()), (FUTURES_SORT_DOWN, make_sprites.down_arrow())):
        make_sprites.write_png(os.path.join(MEDIA, name), make_sprites.render(16, [(shape, ACCENT, 0xFF)]))


def futures_arrow(name, left, top, height):
    # Down (largest first) shows the down arrow; the picture is drawn centred.
    return obj(name, "bitbutton", left, top + (height - 16) // 2, 16, 16, Caption="", Color=argb(RAISED, 0),
               BevelStyle="BEVEL_NONE", Flat="true", Pickable="false", Glyph={"Bitmap": FUTURES_SORT_UP},
               DownGlyph={"Bitmap": FUTURES_SORT_DOWN}, **font(12, ACCENT, CENTER))


FUTURES_COLUMNS = [  # (template or header, caption, width, sort column)
    ("NameLabel", "商品", 420, None), ("PriceLabel", "成交價", 230, 0), ("SpreadLabel", "漲跌", 230, None),
    ("SpreadRateLabel", "漲跌幅", 230, 1), ("VolumeLabel", "成交量", 230, 2), ("DiffLabel", "基差", 230, 3),
    ("DiffRateLabel", "基差率", 230, 4),
]


def futures_list():
    futures_sort_pictures()
    w, h = 1920, PAGE_H
    m, bar_h, head_h, row_h = 16, 72, 52, 52
    head_t = bar_h
    list_t = head_t + head_h
    list_w = w - 2 * m - 12
    objs = [
        panel("BgPanel", 0, 0, w, h, WINDOW),
        panel("BarPanel", 0, 0, w, bar_h, BOARD),
        label("TitleLabel", m + 8, 0, 600, bar_h, "個股期貨", 26, TEXT, LEFT_MIDDLE | BOLD),
        button("BackButton", w - m - 120, 14, 120, bar_h - 28, "返回", size=20, color=RAISED),
        panel("HeadPanel", m, head_t, list_w, head_h, RAISED),
        hidden(panel("BoardPanel", m, list_t, list_w, 40, BOARD)),
        panel("ItemListPanel", m, list_t, list_w, h - list_t, WINDOW),
        list_scroll("ScrollBar", m + list_w + 4, list_t, h - list_t),
    ]
    x = m
    for name, caption, width, sort in FUTURES_COLUMNS:
        if sort is None:
            objs.append(label("Head" + name, x + 12, head_t, width - 24, head_h, caption, 18, MUTED,
                              LEFT_MIDDLE if name == "NameLabel" else RIGHT_MIDDLE))
        else:
            props = font(18, MUTED, RIGHT_MIDDLE)
            props.update({"UseDownFont": "true", "DownFont": font(18, ACCENT, RIGHT_MIDDLE | BOLD)["Font"]})
            objs.append(obj("SortButton%d" % sort, "button", x, head_t, width - 32, head_h, Caption=caption,
                            Color=argb(RAISED, 0), BevelStyle="BEVEL_NONE", Flat="true", **props))
            objs.append(hidden(futures_arrow("ArrawButton%d" % sort, x + width - 28, head_t, head_h)))
        align = LEFT_MIDDLE if name == "NameLabel" else RIGHT_MIDDLE
        objs.append(hidden(label(name, x + 12, list_t, width - (24 if name == "NameLabel" else 32), row_h, "",
                                 20, TEXT, align)))
        x += width
    objs.append(hidden(panel("LinePanel", m, list_t + row_h - 1, list_w, 1, LINE)))
    return objs


ZW_LIST_T, ZW_HEAD_H, ZW_ROW_H = 64, 48, 60
ZW_COLUMNS = [("名稱", 176)] + [(c, 94) for c in ("股價", "股票量", "期價", "期貨量", "", "", "", "比率")]


def zw_futures_page():
    futures_sort_pictures()
    lw, w, h = PAGE_LEFT_W, 1920, PAGE_H
    left = list_page_left("期現價差")
    names = {o[0] for o in left}
    objs = left + [o for o in page_frame() if o[0] not in names and o[0] not in (
        "GroupButton", "GroupOpenButton", "EditButton", "GroupListBox") and not o[0].startswith("PageButton")]
    # Tabs 0 to 11 at the right end (the page packs 0 to 10 against 11).
    right = w - 8
    for i, (hint, caption) in enumerate(PAGE_TABS[:12]):
        objs.append(tab_button("PageButton%d" % i, right - (12 - i) * TAB_W, caption, hint))
    objs.append(button("ListButton", lw - 180, 12, 164, 40, "返回價差列表", size=18, color=RAISED))
    objs[-1] = hidden(objs[-1])
    m, gap, bar = 16, 24, 8
    pw = (w - 2 * m - gap - 2 * (bar + 4)) // 2
    px = [m, m + pw + bar + 4 + gap]
    head_t = ZW_LIST_T
    row_t = head_t + ZW_HEAD_H
    objs += [
        panel("ListPanel", 0, 0, w, h, WINDOW),
        panel("TitlePanel", m, head_t, px[1] + pw - m, ZW_HEAD_H, RAISED),
    ]
    for k, (caption, other, hint) in enumerate((("正價差", "正價差個股", "期貨,現貨"), ("逆價差", "逆價差個股", "現貨,期貨"))):
        f = market_toggle("FuncButton%d" % k, px[k], 10, 140, caption, k == 0)
        f[2]["Hint"] = hint
        objs.append(f)
        objs.append(button("TypeButton%d" % k, px[k] + pw - 160, 10, 160, 44, other, size=18, color=RAISED))
        objs.append(obj("ItemListPanel%d" % k, "panel", px[k], head_t, pw, h - head_t, Color=argb(WINDOW, 0),
                        BevelStyle="BEVEL_NONE"))
        objs.append(list_scroll("ScrollBar%d" % k, px[k] + pw + 4, row_t, h - row_t))
        objs.append(hidden(label("NoDataLabel%d" % k, px[k], row_t + 40, pw, 48, "目前沒有符合的個股", 20, MUTED)))
    x = m
    for i, (caption, width) in enumerate(ZW_COLUMNS):
        props = {}
        if i in (5, 6):
            props["Hint"] = "買價" if i == 5 else "賣價"
        if i == 7:
            props["Hint"] = "正價差,逆價差"
        objs.append(hidden(label("TitleLabel%d" % i, x, head_t, width, ZW_HEAD_H, caption, 16, MUTED,
                                 LEFT_MIDDLE if i == 0 else CENTER, **props)))
        x += width
    objs += [
        hidden(futures_arrow("ArrawButton", m, head_t, ZW_HEAD_H)),
        hidden(panel("LinePanel", m, row_t + ZW_ROW_H - 1, pw, 1, LINE)),
        hidden(panel("NewPanel", m, row_t, pw, ZW_ROW_H, RAISED)),
        hidden(label("StateLabel", m, row_t + 4, 14, 18, "", 13, ACCENT, CENTER)),
        hidden(label("NameLabel", m + 14, row_t, ZW_COLUMNS[0][1], ZW_ROW_H, "", 16, TEXT, LEFT_MIDDLE,
                     CaptionAutoWrap="true")),
        hidden(label("IndustryLabel", m + 100, row_t + 20, 72, ZW_ROW_H - 20, "", 13, MUTED, RIGHT_MIDDLE)),
        hidden(label("ContentLabel", m, row_t, 94, ZW_ROW_H, "", 15, TEXT, CENTER, CaptionAutoWrap="true")),
    ]
    return objs

# ---- end of zw layouts ----


# ---- layouts: price-volume and band pages (price) ----

# The price-volume page at its design size: the quote line and the eight
# window buttons over the histogram (price labels left of it, hour labels
# under it), the hover hint inside it; beside it the distribution list over
# the trade list. Hidden stamps: the label of prices and hours, the
# crosshair's boxes and the no-data text.
PRICE_PERIODS = ["當日", "3日", "5日", "10日", "20日", "60日", "120日", "240日"]
PRICE_DISTRIB_HEADERS = ["標記", "價格", "成交量", "比重"]


def price_volume():
    w, h, sw = KLINE_AREA_W, KLINE_AREA_H, 520
    sl = w - sw
    num_w, time_h, head = 84, 24, 48
    cl, ct = num_w + 4, head + 8
    cw = sl - cl - 24
    ch = h - ct - time_h
    bw = 54
    objs = [
        panel("BgPanel", 0, 0, w, h, WINDOW, Hint="%d %d" % (w, h)),
        html("Description", 8, 6, sl - 8 * bw - 24, head - 12, [], size=16, bar=False, ScrollType="SCROLL_NONE",
             ClientMargin="4"),
    ]
    for i, caption in enumerate(PRICE_PERIODS):
        objs.append(bigk_toggle("DateTimeButton%d" % i, sl - 8 * bw - 8 + i * bw, 8, bw - 4, head - 16, caption,
                                size=14))
    objs += [
        panel("ChartPanel", cl, ct, cw, ch, WINDOW),
        obj("ScrollBar", "scrollbar", cl + cw + 4, ct, 12, ch, Visible="false", **scroll_bar_colors("")),
        hidden(html("HintViewer", cl + cw - 236, ct, 232, 76, [], size=16, bar=False, ScrollType="SCROLL_NONE",
                    ClientMargin="6")),
    ]
    objs[-1][2]["Color"] = argb(BOARD, 0xE0)
    objs += [hidden(item) for item in [
        label("TimeLabel", 4, ct, num_w - 8, 20, "", 14, MUTED),
        panel("XPanel", cl, ct + ch, 64, time_h, ACCENT),
        label("XLabel", cl, ct + ch, 64, time_h, "", 14, WINDOW),
        panel("YPanel", 4, ct, num_w - 8, 22, ACCENT),
        label("YLabel", 4, ct, num_w - 8, 22, "", 14, WINDOW),
        label("NoDataLabel", cl, ct, cw, ch, "資料載入中", 20, MUTED),
    ]]
    distrib_h = (h - 8) // 2
    distrib = obj("DistribListBox", "listbox", sl + 4, 4, sw - 8, distrib_h,
                  Headers="\n".join(PRICE_DISTRIB_HEADERS), ShowHeader="true", HeaderHeight="32",
                  HeaderColor=argb(RAISED), HeaderFont=font(16, MUTED)["Font"], ItemHeight="30",
                  ItemWidth=str((sw - 20) // 4), AutoItemHeight="false", Selectable="false",
                  GridColor=argb(LINE, 0), Color=argb(WINDOW), BevelStyle="BEVEL_NONE",
                  ScrollType="SCROLL_VERTICAL", **font(17, TEXT))
    distrib[2].update(scroll_bar_colors("VScrollBar."))
    detail_t = 4 + distrib_h + 4
    objs += [
        panel("ItemListPanel", sl, 0, sw, h, BOARD),
        panel("SeperatePanel1", sl, 0, 2, h, LINE),
        distrib,
        panel("DetailBasePanel", sl + 4, detail_t, sw - 8, h - detail_t, WINDOW),
        trade_list(sl + 4, detail_t, sw - 8, h - detail_t, KLINE_TRADE_HEADERS),
    ]
    return objs


# The band page at its design size: the range, window and info buttons on
# top, then the PER frame over the PBR frame, each with its title, the two
# info panes of the crosshair's day, the chart with its values left and the
# four band captions right. Hidden stamps: the axis value, the quarter
# caption, the crosshair's boxes and the no-data text.
FLUID_RANGES = ["近1年", "近2年", "近3年"]
FLUID_WINDOWS = ["60日均", "120日均", "240日均"]
FLUID_SIDE = [("1.2～1.38倍", "E13B3B"), ("1.0～1.2倍", "F8C91C"), ("0.8～1.0倍", "51B4EF"),
              ("0.62～0.8倍", "31A931")]
FLUID_INFO_TEXT = 2394


def fluid_bands():
    w, h = KLINE_AREA_W, KLINE_AREA_H
    head, title_h, info_h, date_h = 48, 32, 30, 24
    num_w, side_w = 72, 132
    cl = num_w + 4
    cw = w - cl - side_w - 8
    frame_h = (h - head) // 2
    objs = [panel("BgPanel", 0, 0, w, h, WINDOW, Hint="%d %d" % (w, h))]
    for i, caption in enumerate(FLUID_RANGES):
        objs.append(bigk_toggle("DateButton%d" % i, 8 + i * 92, 8, 88, head - 16, caption, size=16))
    for i, caption in enumerate(FLUID_WINDOWS):
        objs.append(bigk_toggle("FilterButton%d" % i, 300 + i * 100, 8, 96, head - 16, caption, size=16))
    objs.append(button("InfoButton", w - 96, 8, 88, head - 16, "說明", size=16, color=RAISED,
                       Hint=str(FLUID_INFO_TEXT)))
    for k, (prefix, title) in enumerate((("Per", "本益比河流圖"), ("Pbr", "股價淨值比河流圖"))):
        top = head + k * frame_h
        chart_t = top + title_h + info_h
        chart_h = top + frame_h - chart_t - date_h
        objs += [
            panel(prefix + "BasePanel", 0, top, w, frame_h, WINDOW),
            panel(prefix + "Line", 0, top, w, 2, LINE),
            label(prefix + "Label", 8, top + 2, 320, title_h, title, 18, TEXT, LEFT_MIDDLE | BOLD),
            html("LHTMLViewer%d" % k, cl, top + title_h, cw // 2, info_h, [], size=15, bar=False,
                 ScrollType="SCROLL_NONE", ClientMargin="4"),
            html("RHTMLViewer%d" % k, cl + cw // 2, top + title_h, cw // 2, info_h, [], size=15, bar=False,
                 ScrollType="SCROLL_NONE", ClientMargin="4"),
            panel(prefix + "Panel", cl, chart_t, cw, chart_h, WINDOW),
            panel(prefix + "Frame", cl + cw, chart_t, 1, chart_h, LINE),
        ]
        gap = (chart_h - 4 * 28) // 5
        for i, (caption, colour) in enumerate(FLUID_SIDE):
            objs.append(label(prefix + "Button%d" % i, cl + cw + 8, chart_t + gap + i * (28 + gap), side_w - 8, 28,
                              caption, 15, colour, LEFT_MIDDLE))
    objs += [hidden(item) for item in [
        label("NumLabel", 4, head, num_w - 8, 20, "", 14, MUTED, 0x310),
        label("DateLabel", cl, h - date_h, 64, date_h, "", 12, MUTED),
        panel("XPanel", cl, h - date_h, 96, date_h, ACCENT),
        label("XLabel", cl, h - date_h, 96, date_h, "", 14, WINDOW),
        panel("YPanel", 4, head, num_w - 8, 22, ACCENT),
        label("YLabel", 4, head, num_w - 8, 22, "", 14, WINDOW),
        label("NoDataLabel", cl, head, cw, 100, "資料載入中", 20, MUTED),
    ]]
    return objs


# ---- end of price layouts ----


# ---- layouts: intraday chart page (intraday) ----

# The intraday chart page: the quote line with the range, CDP and lock
# buttons over the price chart (09:00 to 13:30), the time axis, the option
# row (full size, the two index lines, the five option boxes placed from the
# right by the screen), the volume bars, the two money-flow panels under
# their buttons; the best five and the day's trades at the right. The full
# size covers the left part with one price chart and its volume strip.
# Axis labels, tags, marks, the glow glyphs and the legends are templates.
INTRADAY_OPTIONS = [("TodayCheckBox0", "開盤", ACCENT), ("TodayCheckBox1", "均價", "FFFFFF"),
                    ("TodayCheckBox2", "參考", "2EA7DF"), ("TodayCheckBox3", "5EMA", "FF8E2B"),
                    ("TodayCheckBox4", "30EMA", "C77DFF")]


def intraday_glyphs():
    """The glow and the dot at the newest point: white, tinted when drawn."""
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    import make_sprites
    media = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    glow = [(make_sprites.ellipse(0.5, 0.5, r, r), "FFFFFF", a) for r, a in ((0.5, 0x30), (0.36, 0x50), (0.22, 0x90))]
    make_sprites.write_png(os.path.join(media, "intraday_glow.png"), make_sprites.render(24, glow))
    dot = [(make_sprites.ellipse(0.5, 0.5, 0.42, 0.42), "FFFFFF", 0xFF)]
    make_sprites.write_png(os.path.join(media, "intraday_dot.png"), make_sprites.render(10, dot))


def intraday_page(variant=False):
    intraday_glyphs()
    w, h, sw = KLINE_AREA_W, KLINE_AREA_H, KLINE_SIDE_W
    sl = w - sw
    num_w, x_h, box_h, head = 80, 24, 28, 40
    cl, ct = num_w + 8, 4
    cw = sl - cl - 16
    ch = h * 43 // 100
    row = ct + ch + x_h
    vt = row + box_h + 8
    vh = h * 9 // 100
    ft = vt + vh + 8
    bt = ft + 36
    toggle_props = dict(Selectable="true", UseDownFont="true", DownFont=font(16, ACCENT, CENTER | BOLD)["Font"])
    func_props = dict(toggle_props)
    func_props["DownFont"] = font(17, ACCENT, CENTER | BOLD)["Font"]
    # Drawing order: the charts and flow panels, then the full size over
    # them, then the quote line, the buttons and the option row over both.
    objs = [
        panel("BgPanel", 0, 0, w, h, WINDOW, Hint="%d %d" % (w, h)),
        panel("RealTimeVolumePanel", cl, vt, cw, vh, WINDOW),
        panel("RealTimePanel", cl, ct, cw, ch, WINDOW, 0),
        panel("BigBasePanel", 0, bt, sl, h - bt, WINDOW),
        panel("BigPanel", cl, bt, cw, h - bt, WINDOW, 0),
        panel("NetFundsPanel", cl, bt, cw, h - bt, WINDOW, 0),
        button("FuncButton0", cl, ft, 130, 30, "主力動向", size=17, color=RAISED, **func_props),
        button("FuncButton1", cl + 136, ft, 130, 30, "資金流向", size=17, color=RAISED, **func_props),
        panel("FullBasePanel", 0, 0, sl, h, WINDOW),
        panel("FullVolumePanel", cl, ct, cw, 100, WINDOW, 0, Pickable="false"),
        panel("FullRealPanel", cl, ct, cw, h - ct - x_h - box_h - 8, WINDOW, 0),
        html("Description", cl, ct, cw - 330, head, [], size=16, bar=False, ScrollType="SCROLL_NONE",
             ClientMargin="4"),
        hidden(button("LockButton", cl + cw - 320, ct + 4, 100, 32, "解除鎖定", size=16, color=RAISED)),
        button("ModeButton", cl + cw - 212, ct + 4, 100, 32, "漲跌停", size=16, color=RAISED, **toggle_props),
        button("CdpButton", cl + cw - 104, ct + 4, 100, 32, "CDP", size=16, color=RAISED, Down="true",
               **toggle_props),
        button("FullButton", cl, row, 90, box_h, "全螢幕", size=16, color=RAISED, **toggle_props),
    ]
    for i, (name, caption) in enumerate([("TseCheckBox", "加權"), ("OtcCheckBox", "櫃買")]):
        item = check(name, cl + 100 + i * 90, row, 0, caption)
        item[2]["Font"]["Size"] = "16"
        item[2]["Height"] = box_h
        item[2]["Width"] = 22
        objs.append(item)
    for i, (name, caption, colour) in enumerate(INTRADAY_OPTIONS):
        # The screen places them from the chart's right edge (the variant
        # only the two EMA boxes; the others keep these places).
        item = check(name, cl + 280 + i * 90, row, 0, caption)
        item[2]["Font"]["Color"] = argb(colour)
        item[2]["Font"]["Size"] = "16"
        item[2]["Height"] = box_h
        item[2]["Width"] = 22
        item[2]["Checked"] = "true" if i in (1, 3, 4) else "false"
        objs.append(item)
    objs += [hidden(item) for item in [
        panel("XPanel", cl, ct + ch, 72, x_h, RAISED),
        label("XLabel", cl, ct + ch, 72, x_h, "", 14, TEXT),
        panel("YPanel", 4, ct, num_w, 22, ACCENT),
        label("YLabel", 4, ct, num_w, 22, "", 14, WINDOW),
        label("NumLabel", 4, ct, num_w, 20, "", 14, TEXT, 0x310),
        label("DateLabel", cl, ct + ch, 60, x_h, "", 14, MUTED),
        label("MarkLabel", cl, ct, 64, 20, "", 14, TEXT),
        label("NoDataLabel1", cl, ct, cw, ch, "資料載入中", 20, MUTED),
        label("NoDataLabel3", cl, bt, cw, h - bt, "資料載入中", 20, MUTED),
        label("NoDataLabel4", cl, bt, cw, 40, "資料載入中", 20, MUTED),
        obj("ShinePanel", "bitpanel", 0, 0, 24, 24, Color=argb(WINDOW, 0), BevelStyle="BEVEL_NONE",
            Glyph={"Bitmap": "intraday_glow.png", "Stretch": "1"}),
        obj("ShineCenterPanel", "bitpanel", 0, 0, 8, 8, Color=argb(WINDOW, 0), BevelStyle="BEVEL_NONE",
            Glyph={"Bitmap": "intraday_dot.png", "Stretch": "1"}),
        panel("DotPanel", 0, 0, 4, 4, ACCENT), panel("DotPanel2", 0, 0, 4, 4, ACCENT),
        label("MainLabel", 0, 0, 4, 4, ""),
        html("LargeNameLabel", cl, bt, cw, 26, [], size=15, bar=False, ScrollType="SCROLL_NONE",
             ClientMargin="2"),
    ]]
    objs.append(panel("SeperatePanel1", sl, 0, 2, h, LINE))
    objs += browse_depth(0, sl + 2, sw - 2, {})
    objs.append(panel("DetailBasePanel", sl + 2, BROWSE_DEPTH_H + 4, sw - 2, h - BROWSE_DEPTH_H - 4, WINDOW))
    objs.append(trade_list(sl + 2, BROWSE_DEPTH_H + 4, sw - 2, h - BROWSE_DEPTH_H - 4, KLINE_TRADE_HEADERS))
    return objs


def intraday_chart_variant():
    return intraday_page(True)


# ---- end of intraday layouts ----


# ---- layouts: margin and day-trade pages (margin) ----
# The margin and day-trade pages: the summary line over the daily candle
# chart (price scale at its right, date axis under it), the bands under the
# chart, the window's scroll bar at the bottom and the detail list at the
# right. Hidden templates: scale numbers, date marks, the crosshair's boxes,
# the extremes' label, the averaging-start glyph and the band title.
MARGIN_DETAIL_W = 400
MARGIN_HEADERS = ["日期", "資增減", "當沖", "券增減", "資券抵"]
DAYTRADE_HEADERS = ["日期", "當沖量", "當沖%", "資本%", "振幅%"]


def margin_page(daytrade):
    w, h = 1920 - PAGE_LEFT_W, PAGE_H - PAGE_HEADER_H - 2
    dw = MARGIN_DETAIL_W
    sl = w - dw
    scale_w, desc_h, x_h, bar_h, title_h, sep_h = 84, 36, 24, 20, 26, 8
    cl = 8
    cw = sl - cl - scale_w - 8
    base_h = h - bar_h
    if daytrade:
        ch = 2 * base_h // 3 - (x_h + desc_h)
    else:
        ch = base_h // 2 - desc_h - x_h
    ct = desc_h
    objs = [
        panel("BgPanel", 0, 0, w, h, WINDOW, Hint="%d %d" % (w, h)),
        panel("BigBasePanel", 0, 0, sl, base_h, WINDOW),
        html("DescriptionViewer", cl, 0, cw + scale_w, desc_h, [], size=15, bar=False, ScrollType="SCROLL_NONE",
             ClientMargin="4"),
        panel("ChartPanel", cl, ct, cw, ch, WINDOW),
    ]
    band_top = ct + ch + x_h
    if daytrade:
        objs.append(panel("SeperatePanel", cl, band_top, cw + scale_w, sep_h, WINDOW))
        band_top += sep_h
    objs.append(panel("BigPanel", cl, band_top, cw, base_h - band_top, WINDOW))
    objs.append(obj("ScrollBar", "scrollbar", cl, h - bar_h + 4, cw, bar_h - 6, Orientation="HORIZONTAL",
                    **scroll_bar_colors("")))
    title = html("LargeNameLabel", cl, band_top, cw, title_h, [], size=15, bar=False, ScrollType="SCROLL_NONE",
                 ClientMargin="2")
    if daytrade:
        title[2]["Hint"] = "收盤價 %.2f　當沖率 %.2f%%"
    objs += [hidden(item) for item in [
        panel("XPanel", cl, ct + ch, 72, x_h, RAISED),
        label("XLabel", cl, ct + ch, 72, x_h, "", 14, TEXT),
        panel("YPanel", cl + cw, ct, scale_w, 22, ACCENT),
        label("YLabel", cl + cw, ct, scale_w, 22, "", 14, WINDOW),
        label("NumLabel", cl + cw + 6, ct, scale_w - 6, 20, "", 14, MUTED, LEFT_MIDDLE),
        label("DateLabel", cl, ct + ch, 60, x_h, "", 14, MUTED),
        label("MarkLabel", cl, ct, 64, 20, "", 14, TEXT),
        tech_picture("TrianglePanel", 10, 8, "tech_marker.png"),
        label("EmptyLabel", cl, ct, cw, ch, "資料載入中", 20, MUTED),
        title,
    ]]
    headers = DAYTRADE_HEADERS if daytrade else MARGIN_HEADERS
    objs += [
        panel("SeperatePanel1", sl, 0, 2, h, LINE),
        panel("DetailBasePanel", sl + 2, 0, dw - 2, h, WINDOW),
        trade_list(sl + 2, 0, dw - 2, h, headers, TextPadding="8"),
    ]
    return objs

# ---- end of margin layouts ----


# ---- layouts: market and K-line pages, later additions (fixes) ----

# ---- end of fixes layouts ----


# ---- layouts: broker-flow and institutional-investor pages (chips) ----

# The broker-flow page. Function 0 (ranking): the top-15 buyers and sellers
# at the left, the balance bar and the two share lists in the middle, the
# institutional pies, the summary lines and the K-line with volume at the
# right. Function 1 (branch): the branch list of one side at the left, a
# K-line, volume and the branch's daily net chart with its day list in the
# middle, the range and branch totals over the same right-hand K-line. The
# screen shows and hides each function's controls; hidden templates draw
# the lists' rows, the chart labels and the pies.
CHIPS_DAYS = ["1日", "2日", "3日", "5日", "10日", "20日", "60日", "120日", "240日"]
CHIPS_TOP15_BUY = ["買超分點", "買超(張)", "比重", "均價"]
CHIPS_TOP15_SELL = ["賣超分點", "賣超(張)", "比重", "均價"]
CHIPS_SHARE = ["佔比%", "", "分點"]
CHIPS_BRANCH = ["分點", "買進(均價)", "賣出(均價)", "買超"]
CHIPS_DETAIL = ["日期", "買進(均價)", "賣出(均價)", "買賣超"]
CHIPS_SUMMARY_TITLES = ["主力買賣超", "主力集中度", "法人買賣超", "買賣家數差", "法人持股比"]
CHIPS_PIES = [("CreditTitleLabel", "CreditLabel", "投信"), ("ForeignTitleLabel", "ForeignLabel", "外資"),
              ("SelfTitleLabel", "SelfLabel", "自營商")]


def chips_list(name, left, top, w, h, headers, item_h=30, size=16, widths=None, **props):
    """A list of the chips page; `widths`: the columns' fractions of its width."""
    lst = obj(name, "listbox", left, top, w, h, Headers="\n".join(headers), ShowHeader="true" if headers else "false",
              HeaderHeight="30" if headers else "0", HeaderColor=argb(RAISED), HeaderFont=font(15, MUTED)["Font"],
              ItemHeight=str(item_h), ItemWidth=str((w - 12) // max(len(headers), 1)), AutoItemHeight="false",
              Selectable="true", GridColor=argb(LINE, 0), Color=argb(WINDOW), BevelStyle="BEVEL_NONE",
              ScrollType="SCROLL_VERTICAL", TextPadding="6", **props, **font(size, TEXT, LEFT_MIDDLE))
    if widths:
        lst[2]["Hint"] = " ".join("%.3f" % x for x in widths)
    lst[2].update(scroll_bar_colors("VScrollBar."))
    return lst


def chips_page():
    w, h = KLINE_AREA_W, KLINE_AREA_H
    head, title_top, top = 44, 48, 84
    ax, aw = 8, 592            # top-15 lists
    bx, bw = 608, 332          # balance and share lists
    cx = 948                   # right column
    num_w, chart_w = 60, 1432 - cx - 60
    chart_x = cx + num_w
    date_h = 22
    objs = [
        panel("BgPanel", 0, 0, w, h, WINDOW, Hint="%d %d" % (w, h)),
        panel("LeftBasePanel", 0, title_top, cx - 4, h - title_top, WINDOW),
        panel("RightBasePanel", cx - 4, title_top, w - cx + 4, h - title_top, BOARD),
        bigk_toggle("FuncButton0", 8, 4, 176, head - 8, "買賣超排行/K線圖", size=15),
        bigk_toggle("FuncButton1", 188, 4, 156, head - 8, "分點進出/K線圖", size=15),
    ]
    for i, caption in enumerate(CHIPS_DAYS):
        objs.append(bigk_toggle("DateTimeButton%d" % i, 356 + i * 66, 4, 62, head - 8, caption, size=15))
    objs += [
        button("TimerButton", w - 96, 4, 88, head - 8, "區間", size=16, color=RAISED),
        button("InfoButton", w - 96, 4, 64, head - 8, "說明", size=16, color=RAISED, Hint="8452"),
        label("LeftNameLabel", ax, title_top, cx - 16, top - title_top - 4, "", 18, ACCENT, LEFT_MIDDLE),
        label("RightNameLabel", cx + 4, title_top, w - cx - 12, top - title_top - 4, "", 18, ACCENT, LEFT_MIDDLE),
        panel("LeftSeperatePanel0", 0, top - 2, cx - 4, 2, LINE),
        panel("LeftSeperatePanel1", bx - 5, top, 2, h - top, LINE),
        panel("RightSeperatePanel0", cx - 4, top - 2, w - cx + 4, 2, LINE),
        panel("RightSeperatePanel1", cx - 5, top, 2, h - top, LINE),
    ]
    # -- function 0: the ranking
    half = (aw - 4) // 2
    objs += [
        label("TopLabel0", ax, top + 4, half, 28, "買超前15大分點", 16, RISE),
        label("TopLabel1", ax + half + 4, top + 4, half, 28, "賣超前15大分點", 16, FALL),
        chips_list("Top15BuyListBox", ax, top + 34, half, h - top - 34, CHIPS_TOP15_BUY, size=15,
                   widths=[0.34, 0.23, 0.13, 0.26]),
        chips_list("Top15SellListBox", ax + half + 4, top + 34, half, h - top - 34, CHIPS_TOP15_SELL, size=15,
                   widths=[0.34, 0.23, 0.13, 0.26]),
        button("BuyTitleButton", bx, top + 4, bw // 2 - 2, 28, "買方", size=16, color=BOARD, Selectable="false"),
        button("SellTitleButton", bx + bw // 2 + 2, top + 4, bw // 2 - 2, 28, "賣方", size=16, color=BOARD,
               Selectable="false"),
        panel("TopPanel", bx, top + 36, bw, 26, LINE),
        panel("PkSeperatePanel", bx, top + 68, bw, 2, LINE),
        label("TopLabel2", bx, top + 74, bw // 2 - 2, 26, "買方佔比", 15, MUTED),
        label("TopLabel3", bx + bw // 2 + 2, top + 74, bw // 2 - 2, 26, "賣方佔比", 15, MUTED),
        chips_list("PkBuyListBox", bx, top + 102, bw // 2 - 2, h - top - 102, [], item_h=30, size=15,
                   widths=[0.32, 0.10, 0.54]),
        chips_list("PkSellListBox", bx + bw // 2 + 2, top + 102, bw // 2 - 2, h - top - 102, [], item_h=30, size=15,
                   widths=[0.32, 0.10, 0.54]),
    ]
    objs[-1][2]["Headers"] = "\n".join(CHIPS_SHARE)
    objs[-2][2]["Headers"] = "\n".join(CHIPS_SHARE)
    for item in objs[-2:]:
        item[2]["ShowHeader"] = "false"
    # pies, their amounts and the summary
    pie, pie_top = 76, top + 10
    board_h = pie + 70
    objs.append(panel("BoardPanel", cx, top + 4, w - cx - 8, board_h, BOARD))
    pie_gap = (w - cx - 8 - 3 * pie) // 3
    for k, (title, amount, caption) in enumerate(CHIPS_PIES):
        x = cx + pie_gap // 2 + k * (pie + pie_gap)
        objs += [hidden(label(title, x - 30, pie_top + pie + 4, pie + 60, 24, caption, 15, MUTED)),
                 hidden(label(amount, x - 30, pie_top + pie + 28, pie + 60, 26, "", 17, TEXT))]
    for k in range(7):
        picture = "chips_pie_rise.png" if k < 3 else "chips_pie_rest.png" if k == 3 else "chips_pie_fall.png"
        x = cx + pie_gap // 2 + (k % 4 if k < 4 else k - 4) * (pie + pie_gap)
        item = tech_picture("CirclePanel%d" % k, pie, pie, picture)
        item[2]["Left"], item[2]["Top"] = x, pie_top
        objs.append(hidden(item))
    sum_top = top + board_h + 10
    row_h = 26
    titles = chips_list("TitleViewer", cx, sum_top, 150, 5 * row_h + 4, [], item_h=row_h, size=15,
                        ScrollType_="")
    titles[2].pop("ScrollType_")
    titles[2]["ScrollType"] = "SCROLL_NONE"
    titles[2]["Selectable"] = "false"
    titles[2]["Color"] = argb(BOARD)
    titles[2]["Items"] = "\n".join(CHIPS_SUMMARY_TITLES)
    titles[2]["Font"]["Color"] = argb(MUTED)
    values = chips_list("ChipsViewer", cx + 150, sum_top, w - cx - 8 - 150, 5 * row_h + 4, [], item_h=row_h, size=16)
    values[2]["ScrollType"] = "SCROLL_NONE"
    values[2]["Selectable"] = "false"
    values[2]["Color"] = argb(BOARD)
    objs += [titles, values,
             label("UpdateLabel", cx, sum_top + 5 * row_h + 6, w - cx - 12, 22, "", 14, MUTED, 0x310,
                   Hint="資料日期 %s")]
    # the right-hand K-line and volume
    price_top = sum_top + 5 * row_h + 32
    objs.append(html("PriceViewer", cx, price_top, w - cx - 8, 30, [], size=14, bar=False, ScrollType="SCROLL_NONE",
                     ClientMargin="4"))
    chart_top = price_top + 34
    vol_h = 70
    chart_h = h - chart_top - date_h - vol_h - 24
    objs += [
        panel("RightChartPanel", chart_x, chart_top, chart_w, chart_h, WINDOW),
        panel("RightVolumePanel", chart_x, chart_top + chart_h + date_h, chart_w, vol_h, WINDOW),
    ]
    # -- function 1: the branch list, the left K-line and the branch's days
    lw = 400  # the left charts end before the right column, as wide as the right chart
    objs += [
        bigk_toggle("TopButton0", ax, top + 4, lw // 2 - 12, 30, "買超分點", size=16),
        bigk_toggle("TopButton1", ax + lw // 2 - 8, top + 4, lw // 2 - 12, 30, "賣超分點", size=16),
    ]
    objs[-2][2]["Hint"] = "買超"
    objs[-1][2]["Hint"] = "賣超"
    name_w, avg_w = 100, 100
    net_w = lw - 30 - name_w - 2 * avg_w
    branch = chips_list("BranchListBox", ax, top + 40, lw - 16, 30, CHIPS_BRANCH)
    branch[2]["ScrollType"] = "SCROLL_NONE"
    branch[2]["Selectable"] = "false"
    objs += [branch,
             panel("BranchListPanel", ax, top + 72, lw - 24, h - top - 72, WINDOW),
             obj("ScrollBar", "scrollbar", ax + lw - 22, top + 72, 12, h - top - 72, Orientation="VERTICAL",
                 **scroll_bar_colors(""))]
    objs += [hidden(item) for item in [
        label("NameLabel", ax, top + 72, name_w, 30, "", 14, TEXT, LEFT_MIDDLE),
        label("BuyAvgLabel", ax + name_w, top + 72, avg_w, 30, "", 13, TEXT, 0x310),
        label("SellAvgLabel", ax + name_w + avg_w, top + 72, avg_w, 30, "", 13, TEXT, 0x310),
        label("NetLabel", ax + name_w + 2 * avg_w, top + 72, net_w, 30, "", 14, TEXT, 0x310),
        panel("LinePanel", ax + 6, top + 102, lw - 40, 6, LINE),
    ]]
    mx = ax + lw + num_w
    objs += [
        panel("FromToPanel0", cx, top + 4, w - cx - 8, 30, RAISED),
        panel("FromToPanel1", cx, top + 34, w - cx - 8, 2, ACCENT),
        label("FromToLabel", cx, top + 4, w - cx - 8, 30, "", 17, TEXT),
        html("StateViewer", cx, top + 44, w - cx - 8, 64, [], size=14, bar=False, ScrollType="SCROLL_NONE",
             ClientMargin="4"),
        panel("LeftChartPanel", mx, top + 8, chart_w, 170, WINDOW),
        panel("LeftVolumePanel", mx, top + 8 + 170 + date_h, chart_w, 60, WINDOW),
        panel("DetailTitlePanel0", ax + lw, top + 8 + 170 + date_h + 64, cx - 12 - ax - lw, 28, RAISED),
        label("DetailNameLabel", ax + lw, top + 8 + 170 + date_h + 64, cx - 12 - ax - lw, 28, "", 16, ACCENT),
    ]
    net_top = top + 8 + 170 + date_h + 96
    objs += [
        panel("DetailNetPanel", mx, net_top, chart_w, 90, WINDOW),
        panel("DetailTitlePanel1", ax + lw, net_top + 94, cx - 12 - ax - lw, 2, LINE),
        chips_list("DetailListBox", ax + lw, net_top + 98, cx - 12 - ax - lw, h - net_top - 98, CHIPS_DETAIL,
                   size=15),
    ]
    objs[-1][2]["Selectable"] = "false"
    objs += [hidden(item) for item in [
        tech_picture("TrianglePanel", 10, 8, "tech_marker.png"),
        label("DateLabel", chart_x, chart_top + chart_h, 48, date_h, "", 13, MUTED),
        label("NumLabel", cx, chart_top, num_w - 4, 20, "", 13, MUTED, 0x310),
        label("MarkLabel", chart_x, chart_top, 64, 20, "", 13, TEXT),
        label("NoDataLabel", chart_x, chart_top, chart_w, chart_h, "資料載入中", 18, MUTED),
        label("BuyLabel", bx + 4, top + 36, 100, 26, "", 15, TEXT, LEFT_MIDDLE),
        label("SellLabel", bx + bw - 104, top + 36, 100, 26, "", 15, TEXT, 0x310),
    ]]
    return objs


# The institutional-investor page: the legend line over the candle chart
# (price scale at its right, date axis under it), the three institutional
# rows under the chart, the window's scroll bar at the bottom; at the right
# the period and function buttons over the detail list, or the funds
# summary over the funds list (headers split by a literal "\n").
LEGAL_LIST_W = 440
LEGAL_PERIODS = ["日", "週", "月"]
LEGAL_DETAIL_HEADERS = ["日期", "外資", "投信", "自營商", "合計"]
LEGAL_FUNDS_HEADERS = ["基金", "持股\\n(張)", "增減\\n(張)", "持股\\n比例%", "增減\\n比例%"]


def legal_page():
    w, h = KLINE_AREA_W, KLINE_AREA_H
    dw = LEGAL_LIST_W
    sl = w - dw
    scale_w, desc_h, x_h, bar_h, title_h = 84, 36, 24, 20, 26
    cl = 8
    cw = sl - cl - scale_w - 8
    base_h = h - bar_h
    ch = base_h // 2 - desc_h - x_h
    ct = desc_h
    band_top = ct + ch + x_h
    objs = [
        panel("BgPanel", 0, 0, w, h, WINDOW, Hint="%d %d" % (w, h)),
        panel("BigBasePanel", 0, 0, sl, base_h, WINDOW),
        html("DescriptionViewer", cl, 0, cw + scale_w, desc_h, [], size=15, bar=False, ScrollType="SCROLL_NONE",
             ClientMargin="4"),
        panel("ChartPanel", cl, ct, cw, ch, WINDOW),
        panel("BigPanel", cl, band_top, cw, base_h - band_top, WINDOW),
        obj("ScrollBar", "scrollbar", cl, h - bar_h + 4, cw, bar_h - 6, Orientation="HORIZONTAL",
            **scroll_bar_colors("")),
    ]
    objs += [hidden(item) for item in [
        panel("XPanel", cl, ct + ch, 96, x_h, RAISED),
        label("XLabel", cl, ct + ch, 96, x_h, "", 14, TEXT),
        panel("YPanel", cl + cw, ct, scale_w, 22, ACCENT),
        label("YLabel", cl + cw, ct, scale_w, 22, "", 14, WINDOW),
        label("NumLabel", cl + cw + 6, ct, scale_w - 6, 20, "", 14, MUTED, LEFT_MIDDLE),
        label("DateLabel", cl, ct + ch, 60, x_h, "", 14, MUTED),
        label("MarkLabel", cl, ct, 64, 20, "", 14, TEXT),
        tech_picture("TrianglePanel", 10, 8, "tech_marker.png"),
        label("EmptyLabel", cl, ct, cw, ch, "資料載入中", 20, MUTED),
        html("LargeNameLabel", cl, band_top, cw, title_h, [], size=15, bar=False, ScrollType="SCROLL_NONE",
             ClientMargin="2"),
    ]]
    bw, gap = 64, 6
    objs += [
        panel("SeperatePanel1", sl, 0, 2, h, LINE),
        panel("DetailBasePanel", sl + 2, 0, dw - 2, h, WINDOW),
    ]
    for i, caption in enumerate(LEGAL_PERIODS):
        objs.append(bigk_toggle("DateButton%d" % i, sl + 10 + i * (bw + gap), 6, bw, 32, caption, size=16))
    for i, caption in enumerate(["法人明細", "基金持股"]):
        objs.append(bigk_toggle("FuncButton%d" % i, w - 8 - (2 - i) * (104 + gap) + gap, 6, 104, 32, caption,
                                size=16))
    list_top = 46
    detail = trade_list(sl + 2, list_top, dw - 2, h - list_top, LEGAL_DETAIL_HEADERS, TextPadding="8")
    funds = trade_list(sl + 2, list_top + 80, dw - 2, h - list_top - 80, LEGAL_FUNDS_HEADERS, TextPadding="6")
    funds = ("FundsListBox", funds[1], dict(funds[2]))
    funds[2]["HeaderHeight"] = "48"
    funds[2]["Visible"] = "false"
    funds[2]["Hint"] = "0.36 0.15 0.15 0.15 0.15"
    funds[2]["Font"] = dict(funds[2]["Font"], Size="15")
    objs += [
        detail,
        funds,
        hidden(html("Description", sl + 10, list_top, dw - 20, 80, [], size=15, bar=False,
                    ScrollType="SCROLL_NONE", ClientMargin="4")),
    ]
    return objs

# ---- end of chips layouts ----

# ---- holders layouts ----

SUPERVISOR_LEFT_W = 560


def supervisor_page():
    # The directors-and-supervisors page: the shareholding pie over its
    # five-row list on the left, the company basics on the right. The list
    # entries are drawn from the hidden templates by the screen.
    w, h = KLINE_AREA_W, KLINE_AREA_H
    lw = SUPERVISOR_LEFT_W
    rl = lw + 2
    rw = w - rl
    row_h, rows = 40, 5
    pie = 300
    list_top = h - rows * row_h - 8
    title_w, entry_h, margin, bar_w = 180, 44, 10, 14
    dl, dt, dw = rl + 12, 12, rw - 24 - bar_w
    objs = [
        panel("BgPanel", 0, 0, w, h, WINDOW, Hint="%d %d" % (w, h)),
        panel("LeftBasePanel", 0, 0, lw, h, WINDOW),
        panel("SeperatePanel", lw, 0, 2, h, LINE),
        panel("RightBasePanel", rl, 0, rw, h, WINDOW),
        label("SharesTitleLabel", 20, 16, lw - 40, 30, "總股數（張）", 17, MUTED),
        label("SharesLabel", 20, 48, lw - 40, 40, "- -", 28, TEXT),
        panel("PiePanel", (lw - pie) // 2, 100, pie, pie, WINDOW, 0),
        obj("DistribListBox", "listbox", 16, list_top, lw - 32, rows * row_h, Headers="名稱\n張數\n比例",
            ShowHeader="false", HeaderHeight="0", ItemHeight=str(row_h), ItemWidth=str((lw - 32) // 3),
            AutoItemHeight="false", Selectable="false", GridColor=argb(LINE, 0), Color=argb(WINDOW),
            BevelStyle="BEVEL_NONE", ScrollType="SCROLL_NONE", **font(17, TEXT), **scroll_bar_colors("VScrollBar.", False)),
        panel("DataListPanel", dl, dt, dw, h - dt, WINDOW),
        obj("ScrollBar", "scrollbar", dl + dw + 4, dt, bar_w - 4, h - dt, Orientation="VERTICAL",
            **scroll_bar_colors("")),
    ]
    color = tech_picture("ColorPanel", pie, pie, "supervisor_pie.png")
    color[2]["Left"], color[2]["Top"] = (lw - pie) // 2, 100
    objs += [hidden(item) for item in [
        color,
        panel("LinePanel", dl, dt, dw, 1, LINE),
        label("TitleLabel", dl + 8, dt, title_w, entry_h, "", 17, MUTED, LEFT_MIDDLE),
        label("ContentLabel", dl + title_w + 8, dt, dw - title_w - 16, entry_h, "", 17, TEXT, LEFT_MIDDLE | BOLD),
        label("NoDataLabel", dl, dt, dw, 60, "資料載入中", 20, MUTED),
        html("ContentViewer", dl + title_w + 4, dt + margin, dw - title_w - 12, entry_h - 2 * margin, [], size=17,
             bar=False, ScrollType="SCROLL_NONE", ClientMargin="4"),
    ]]
    return objs

# ---- end of holders layouts ----


# ---- layouts: institutional-investor page frame and its ranking pages (toplegal) ----

# The page frame: page buttons at the left of the top strip, then the date
# buttons (laid out by the frame after the last page button), the buy/sell
# function buttons at the right; the shown page fills the area under it.
TOPLEGAL_TOP = 52
TOPLEGAL_PAGES = ["期貨籌碼", "三大法人排行", "投信外資買賣超", "投信外資買賣超", "主力買超"]
TOPLEGAL_DAYS = ["1日", "2日", "3日", "5日", "10日", "20日", "60日"]


def toplegal_page_frame():
    h, top = PAGE_H, TOPLEGAL_TOP
    objs = [
        panel("BgPanel", 0, 0, 1920, h, WINDOW),
        panel("TopPanel", 0, 0, 1920, top, BOARD),
        panel("ExpPanel", 0, top - 2, 1920, 2, LINE),
        panel("BgBasePanel", 0, top, 1920, h - top, WINDOW),
    ]
    for i, caption in enumerate(TOPLEGAL_PAGES):
        objs.append(bigk_toggle("PageButton%d" % i, 8 + (i if i < 3 else i - 1) * 182, 6, 178, top - 12, caption,
                                size=18))
    for i, caption in enumerate(TOPLEGAL_DAYS):
        objs.append(bigk_toggle("DateButton%d" % i, 560 + i * 80, 8, 72, top - 16, caption, size=17))
    for i, caption in enumerate(["買超", "賣超"]):
        objs.append(bigk_toggle("FuncButton%d" % i, 1920 - 8 - (2 - i) * 104, 6, 98, top - 12, caption, size=19))
    return objs


# The ranking page: four lists side by side (foreign, investment trust,
# dealer, the three together) or two wide strategy lists. Each list has a
# title, a header row of sort buttons (arrows placed by the screen) and a
# panel the screen paints its rows into with the hidden row templates.
TOPLEGAL_COL_W = 476
TOPLEGAL_TITLES = ["外資", "投信", "自營商", "三大法人"]
TOPLEGAL_NET_CAPTIONS = "比重%,漲跌幅%,連續天數,累計張數"
TOPLEGAL_D101_CAPTIONS = "主力均價,成交量,主力賣張,主力家數"
TOPLEGAL_D102_CAPTIONS = "主力金額,成交量,主力賣張,主力家數"


def toplegal_page():
    w, h = 1920, PAGE_H - TOPLEGAL_TOP
    cw = TOPLEGAL_COL_W
    x0, title_top, head_top, list_top = 8, 4, 40, 74
    name_w, dif_w, vol_w, num_w = 170, 150, 148, 118
    row_h = 56
    bar_w = 10
    objs = [
        panel("BgPanel", 0, 0, w, h, WINDOW, Hint="%d %d" % (w, h)),
        panel("ExpPanel", 0, list_top - 2, w, 2, LINE),
        hidden(label("MainLabel", x0, title_top, 400, 30, "", 18, ACCENT)),
        panel("ListBasePanel0", 0, list_top, w, h - list_top, WINDOW),
    ]
    for k in range(1, 4):
        objs.append(panel("ListBasePanel%d" % k, x0 + k * cw - 4, title_top, 2, h - title_top, LINE))
    for k, caption in enumerate(TOPLEGAL_TITLES):
        objs.append(label("TitleLabel%d" % k, x0 + k * cw, title_top, cw - 8, 32, caption + "買賣超排行", 18, ACCENT))
    wide = 2 * cw - 8
    objs += [
        label("TitleLabel4", x0, title_top, wide, 32, "", 18, ACCENT, Hint="投信%s排行"),
        label("TitleLabel5", x0 + 2 * cw, title_top, wide, 32, "", 18, ACCENT, Hint="外資%s排行"),
        label("TitleLabel6", x0, title_top, wide, 32, "主力買超比排行", 18, ACCENT),
        label("TitleLabel7", x0 + 2 * cw, title_top, wide, 32, "主力買超張數排行", 18, ACCENT),
    ]
    # Header buttons: the name column, then the sort buttons of each list.
    groups = [("FSortButton%d", 0, 6), ("ISortButton%d", 1, 2), ("SSortButton%d", 2, 6), ("TSortButton%d", 3, 2)]
    arrow_of = {"FSortButton%d": 0, "ISortButton%d": 2, "SSortButton%d": 6, "TSortButton%d": 8}
    lefts = [name_w, name_w + dif_w] + [name_w + dif_w + vol_w + j * num_w for j in range(4)]
    widths = [dif_w, vol_w] + [num_w] * 4
    for k in range(4):
        objs.append(button("NameButton%d" % k, x0 + k * cw, head_top, name_w - 2, 30, "股票名稱", size=16,
                           color=RAISED, Selectable="false"))
    arrows = []
    for fmt, col, count in groups:
        for j in range(count):
            caption = "漲跌幅" if j == 0 else "買超" if j == 1 else ""
            objs.append(button(fmt % j, x0 + col * cw + lefts[j], head_top, widths[j] - 2, 30, caption, size=16,
                               color=RAISED))
            arrows.append((arrow_of[fmt] + j, col * cw + x0 + lefts[j] + widths[j] - 24))
    for k, left in sorted(arrows):
        objs.append(hidden(futures_arrow("ArrawButton%d" % k, left, head_top, 30)))
    bars = ["ForeignScrollBar", "CreditScrollBar", "SelfScrollBar", "TotalScrollBar"]
    for k, name in enumerate(["ForeignListPanel", "CreditListPanel", "SelfListPanel", "TotalListPanel"]):
        objs.append(panel(name, x0 + k * cw, list_top, cw - 8 - bar_w, h - list_top, WINDOW, alpha=0))
    for k, (name, hint) in enumerate([("ITrustPanel", TOPLEGAL_NET_CAPTIONS), ("ForeignIPanel", TOPLEGAL_NET_CAPTIONS),
                                       ("MForceRatioPanel", TOPLEGAL_D101_CAPTIONS),
                                       ("MForceBuyPanel", TOPLEGAL_D102_CAPTIONS)]):
        objs.append(panel(name, x0 + (k % 2) * 2 * cw, list_top, wide - bar_w, h - list_top, WINDOW, alpha=0,
                          Hint=hint))
    for k, name in enumerate(bars):
        objs.append(obj(name, "scrollbar", x0 + (k + 1) * cw - 8 - bar_w, list_top, bar_w, h - list_top,
                        Orientation="VERTICAL", **scroll_bar_colors("")))
    # Row templates where the first row of the first list is drawn.
    ny = list_top
    objs += [hidden(item) for item in [
        panel("GroupPanel0", 0, list_top, 3, h - list_top, ACCENT),
        panel("GroupPanel1", 0, list_top, 3, h - list_top, ACCENT),
        panel("CurrStatePanel", x0 + 3, ny + 8, 5, row_h - 16, RISE),
        label("NameLabel", x0 + 10, ny, name_w - 10, row_h, "", 17, TEXT, LEFT_MIDDLE, CaptionAutoWrap="true"),
        label("DifLabel", x0 + name_w, ny, dif_w - 4, row_h, "", 14, TEXT, 0x310),
        label("VolLabel", x0 + name_w + dif_w, ny, vol_w - 6, row_h, "", 17, TEXT, 0x310),
        panel("LinePanel", x0, ny + row_h - 1, wide - bar_w, 1, LINE),
    ]]
    for j in range(4):
        left = x0 + lefts[2 + j]
        objs += [hidden(label("CaptionLabel%d" % j, left, head_top, num_w - 2, 30, "", 16, TEXT)),
                 hidden(label("NumLabel%d" % j, left, ny, num_w - 6, row_h, "", 17, TEXT, 0x310))]
    for i in range(4):
        objs.append(hidden(button("FuncButton%d" % i, 0, 0, 10, 10, "", size=12)))
    for i, caption in enumerate(TOPLEGAL_DAYS):
        objs.append(hidden(button("DateButton%d" % i, 0, 0, 10, 10, caption, size=12)))
    for i, caption in enumerate(["買超", "賣超"]):
        objs.append(hidden(button("PageButton%d" % i, 0, 0, 10, 10, caption, size=12)))
    return objs

# ---- end of toplegal layouts ----


# ---- layouts: watch-list groups (groups) ----

def add_group():
    # The group-name dialog: a small board with the title, one input box and
    # Ok / Cancel. "BgPanel" is the board itself.
    bl, bt, bw, bh = 620, 312, 680, 400
    x, w = bl + 48, bw - 96
    return [
        dim(),
        panel("BgPanel", bl, bt, bw, bh, BOARD),
        panel("BoardEdge", bl, bt, bw, 4, ACCENT),
        label("MainLabel", x, bt + 24, w, 56, "新增群組", 26, TEXT, CENTER | BOLD),
        panel("TitleLine", x, bt + 88, w, 2, LINE),
        label("HintLabel", x, bt + 112, w, 36, "群組名稱可用中文、英文字母或數字", 18, MUTED, LEFT_MIDDLE),
        *edit("CodeEdit", x, bt + 160, w, 64, "輸入群組名稱", reserve=16),
        button("OkButton", bl + bw // 2 - 260, bt + bh - 96, 240, 64, "確定", primary=True, color=RAISED),
        button("CancelButton", bl + bw // 2 + 20, bt + bh - 96, 240, 64, "取消", color=RAISED),
    ]


def add_stock():
    # The add-to-groups board: the stock in the title, one row per group
    # drawn from the row templates (panel, name, tick, full shade, line)
    # inside "ItemListPanel", and Ok / Cancel.
    x, w = BL + 40, BW - 80
    list_top, row = BT + 112, 64
    list_h = (BH - 112 - 120) // row * row
    return [
        dim(),
        panel("BgPanel", BL, BT, BW, BH, BOARD),
        panel("BoardEdge", BL, BT, BW, 4, ACCENT),
        label("TitleLabel", x, BT + 24, w, 56, "", 26, TEXT, CENTER | BOLD),
        panel("TitleLine", x, BT + 88, w, 2, LINE),
        panel("ItemListPanel", x, list_top, w, list_h, WINDOW),
        panel("GroupPanel", x, list_top, w - 12, row, WINDOW),
        label("GroupLabel", x + 80, list_top, w - 200, row, "", 22, TEXT, LEFT_MIDDLE),
        check("CheckBox", x + 28, list_top + (row - 28) // 2, 28, ""),
        panel("FullPanel", x, list_top, w - 12, row, "000000", 0x80),
        panel("LinePanel", x + 16, list_top + row - 1, w - 44, 1, LINE),
        obj("NameEdit", "edit", x, list_top, 10, 10, Visible="false"),
        obj("ScrollBar", "scrollbar", x + w - 8, list_top, 8, list_h, Orientation="VERTICAL",
            **scroll_bar_colors("")),
    ] + two_buttons("確定", "取消")


# The group editor and the batch add-to-groups dialog: a wide board with the
# groups at the left and the stocks at the right. Each list is a panel the
# dialog paints row by row from the templates laid out at the list's top.
GROUPS_BL, GROUPS_BT, GROUPS_BW, GROUPS_BH = 360, 112, 1200, 800
GROUPS_ROW = 64
GROUPS_MOVE, GROUPS_DELETE = "groups_move_handle.png", "groups_delete_mark.png"
GROUPS_OPEN_OFF, GROUPS_OPEN_ON = "groups_open_off.png", "groups_open_on.png"
GROUPS_TICK_OFF, GROUPS_TICK_ON = "groups_tick_off.png", "groups_tick_on.png"


def groups_pictures():
    """The lists' marks: move handle, delete mark, open mark, tick box."""
    import make_sprites
    from make_sprites import ellipse, polygon, render, ring, write_png

    def bar(top):
        return polygon([(0.2, top), (0.8, top), (0.8, top + 0.1), (0.2, top + 0.1)])

    def box(inset):
        return polygon([(inset, inset), (1 - inset, inset), (1 - inset, 1 - inset), (inset, 1 - inset)])

    chevron = polygon([(0.36, 0.2), (0.7, 0.5), (0.36, 0.8), (0.28, 0.72), (0.54, 0.5), (0.28, 0.28)])
    tick = polygon([(0.24, 0.5), (0.32, 0.42), (0.44, 0.56), (0.7, 0.28), (0.78, 0.36), (0.44, 0.72)])
    pictures = {
        GROUPS_MOVE: render(40, [(bar(0.28), MUTED, 0xFF), (bar(0.46), MUTED, 0xFF), (bar(0.64), MUTED, 0xFF)]),
        GROUPS_DELETE: render(32, [(ellipse(0.5, 0.5, 0.46, 0.46), RISE, 0xFF),
                                   (polygon([(0.24, 0.44), (0.76, 0.44), (0.76, 0.56), (0.24, 0.56)]), "FFFFFF", 0xFF)]),
        GROUPS_OPEN_OFF: render(32, [(chevron, MUTED, 0xFF)]),
        GROUPS_OPEN_ON: render(32, [(ring(0.5, 0.5, 0.48, 0.40), ACCENT, 0xFF), (chevron, ACCENT, 0xFF)]),
        GROUPS_TICK_OFF: render(32, [(box(0.1), LINE, 0xFF), (box(0.18), WINDOW, 0xFF)]),
        GROUPS_TICK_ON: render(32, [(box(0.1), ACCENT, 0xFF), (tick, WINDOW, 0xFF)]),
    }
    for name, rows in pictures.items():
        write_png(os.path.join(MEDIA, name), rows)
    del make_sprites


def groups_mark(name, left, top, size, picture, down=None, kind="bitbutton"):
    props = dict(Color=argb(RAISED, 0), BevelStyle="BEVEL_NONE", Glyph={"Bitmap": picture, "Stretch": "1"})
    if kind == "bitbutton":
        props.update(Caption="", Flat="true", Pickable="false", **font(12, TEXT, CENTER))
        props["DownGlyph"] = {"Bitmap": down or picture, "Stretch": "1"}
    return obj(name, kind, left, top, size, size, **props)


def groups_board(title, hint):
    bl, bt, bw, bh = GROUPS_BL, GROUPS_BT, GROUPS_BW, GROUPS_BH
    return [
        dim(),
        panel("BgPanel", bl, bt, bw, bh, BOARD),
        panel("BoardEdge", bl, bt, bw, 4, ACCENT),
        label("TitleLabel", bl + 40, bt + 20, bw - 80, 52, title, 26, TEXT, CENTER | BOLD),
        label("HintLabel", bl + 40, bt + 70, bw - 80, 28, hint, 17, MUTED, CENTER),
        panel("TitleLine", bl + 40, bt + 104, bw - 80, 2, LINE),
    ]


def groups_columns():
    cw = (GROUPS_BW - 80 - 40) // 2
    x0 = GROUPS_BL + 40
    return x0, x0 + cw + 40, cw


def groups_list_box(name, left, top, width, rows):
    box = dict(ItemHeight="44", ItemWidth=str(width), GridColor=argb(LINE), AutoItemHeight="false",
               TextPadding="16", Visible="false", Color=argb(RAISED), BevelStyle="BEVEL_NONE",
               HighlightColor=argb(ACCENT, 0x40), ScrollType="SCROLL_VERTICAL", **font(20, TEXT, LEFT_MIDDLE))
    box.update(scroll_bar_colors("VScrollBar."))
    return obj(name, "listbox", left, top, width, 44 * rows, **box)


def groups_buttons(ok):
    top = GROUPS_BT + GROUPS_BH - 92
    mid = GROUPS_BL + GROUPS_BW // 2
    return [
        panel("ButtonLine", GROUPS_BL + 40, top - 20, GROUPS_BW - 80, 1, LINE),
        button("OkButton", mid - 300, top, 280, 64, ok, primary=True, color=RAISED),
        button("CancelButton", mid + 20, top, 280, 64, "取消", color=RAISED),
    ]


def groups_row_templates(prefix, left, top, width, full=False, open_mark=None):
    """One row's templates at the list's top: base, mark, name, delete mark,
    move handle, separator (its top ends the row)."""
    r = GROUPS_ROW
    items = []
    if prefix == "Group":
        items.append(panel("GroupBoardPanel", left, top, width, r, RAISED))
    # Group rows leave their last pixel to the list's colour as the
    # separator (the line's top fixes their height); a stock row's base
    # fixes its height and its line lies on its last pixel.
    items.append(panel(prefix + "BasePanel", left, top, width, r - 1 if prefix == "Group" else r, RAISED))
    if open_mark:
        items.append(groups_mark("DetailButton", left + 14, top + 16, 32, open_mark[0], open_mark[1]))
    if full:
        items.append(panel("GroupFullPanel", left, top, width, r, "000000", 0x90))
    name_left = left + (60 if open_mark else 56)
    # In the batch dialog the caption's own width bounds the rename area.
    items.append(label(prefix + "NameLabel", name_left, top, width - (name_left - left) - 110, r, "", 21, TEXT,
                       LEFT_MIDDLE))
    delete = groups_mark(prefix + "DelPanel", left + width - 100 if open_mark else left + 14, top + 16, 32,
                         GROUPS_DELETE, kind="bitpanel")
    items.append(delete)
    items.append(groups_mark(prefix + "MovePanel", left + width - 52, top + 12, 40, GROUPS_MOVE, kind="bitpanel"))
    items.append(panel(prefix + "LinePanel", left, top + (r if prefix == "Group" else r - 1), width, 1, WINDOW))
    return [hidden(item) for item in items]


def group_edit():
    # Left: the groups (name box and add button over the list); right: the
    # open group's stocks (code or name box with its search list, add
    # button). A group row: open mark, name, delete mark, move handle.
    groups_pictures()
    x0, x1, cw = groups_columns()
    bt = GROUPS_BT
    edit_top, list_top = bt + 124, bt + 208
    list_h = GROUPS_ROW * 7
    lw = cw - 14
    objs = groups_board("編輯自選股群組", "點選群組開啟其股票；拖曳右側把手調整順序，點紅色圓鈕刪除，按兩下群組可改名")
    objs += [
        label("DownLabel0", x0, edit_top - 24, cw, 20, "群組", 16, MUTED, LEFT_MIDDLE, Visible="false"),
        label("DownLabel1", x1, edit_top - 24, cw, 20, "股票", 16, MUTED, LEFT_MIDDLE, Visible="false"),
        *edit("NameEdit", x0, edit_top, cw - 152, 60, "輸入新群組名稱", reserve=8),
        button("AddButton", x0 + cw - 140, edit_top, 140, 60, "新增群組", size=20, color=RAISED),
        *edit("StockEdit", x1, edit_top, cw - 152, 60, "輸入代號或名稱", reserve=8),
        button("NewButton", x1 + cw - 140, edit_top, 140, 60, "加入股票", size=20, color=RAISED),
        panel("GroupListPanel", x0, list_top, lw, list_h, WINDOW),
        list_scroll("ScrollBar", x0 + cw - 8, list_top, list_h),
        panel("StockListPanel", x1, list_top, lw, list_h, WINDOW),
        list_scroll("ScrollBar1", x1 + cw - 8, list_top, list_h),
    ]
    objs += groups_row_templates("Group", x0, list_top, lw, open_mark=(GROUPS_OPEN_OFF, GROUPS_OPEN_ON))
    objs += groups_row_templates("Stock", x1, list_top, lw)
    objs.append(groups_list_box("SearchListBox", x1, edit_top + 64, cw, 8))
    objs += groups_buttons("儲存")
    return objs


def add_stock_batch():
    # Left: the groups to tick (name box and add button over the list; a
    # full group is shaded); right: the batch with its count. Row heights
    # of both lists come from the group row's separator.
    groups_pictures()
    x0, x1, cw = groups_columns()
    bt = GROUPS_BT
    edit_top, list_top = bt + 124, bt + 208
    list_h = GROUPS_ROW * 7
    lw = cw - 14
    objs = groups_board("全部加入自選股", "勾選要加入的群組（每群組最多 50 檔）；點群組名稱可改名，拖曳把手調整順序")
    objs += [
        label("DownLabel0", x0, edit_top - 24, cw, 20, "群組", 16, MUTED, LEFT_MIDDLE, Visible="false"),
        label("DownLabel1", x1, edit_top - 24, cw, 20, "股票", 16, MUTED, LEFT_MIDDLE, Visible="false"),
        *edit("NameEdit", x0, edit_top, cw - 152, 60, "輸入新群組名稱", reserve=8),
        button("AddButton", x0 + cw - 140, edit_top, 140, 60, "新增群組", size=20, color=RAISED),
        label("TotalLabel", x1, edit_top, cw, 60, "", 22, TEXT, LEFT_MIDDLE, Hint="將加入 %d 檔股票"),
        panel("GroupListPanel", x0, list_top, lw, list_h, WINDOW),
        list_scroll("ScrollBar", x0 + cw - 8, list_top, list_h),
        panel("StockListPanel", x1, list_top, lw, list_h, WINDOW),
        list_scroll("ScrollBar1", x1 + cw - 8, list_top, list_h),
    ]
    objs += groups_row_templates("Group", x0, list_top, lw, full=True, open_mark=(GROUPS_TICK_OFF, GROUPS_TICK_ON))
    objs += groups_row_templates("Stock", x1, list_top, lw)
    objs += groups_buttons("全部加入")
    return objs


# ---- end of groups layouts ----


# ---- layouts: watch-list tile grid (grid) ----

# The tile grid: a header strip with the group selector, the two mode boxes,
# the index switch and the chart-kind selector, then the grid area with a
# scroll bar at the right and one at the bottom. The page sizes and places
# the tiles inside "StockListPanel" itself.
GRID_HEAD_H = 64
GRID_BAR = 16


def tile_grid(detached=False):
    h = 1024 if detached else PAGE_H
    w = 1920
    top = GRID_HEAD_H
    grid_w, grid_h = w - GRID_BAR, h - top - GRID_BAR
    objs = [
        panel("BgPanel", 0, 0, w, h, WINDOW),
        panel("HeadPanel", 0, 0, w, top, BOARD),
        panel("HeadLine", 0, top - 2, w, 2, LINE),
        button("GroupButton", 8, 8, 344, 48, "自選股", size=22, color=RAISED),
        button("GroupOpenButton", 352, 8, 48, 48, "▾", size=20, color=RAISED, Selectable="true"),
        button("EditButton", 408, 8, 64, 48, "編輯", size=20, color=RAISED),
        check("ModeCheckBox0", 504, 18, 28, "走勢圖"),
        check("ModeCheckBox1", 664, 18, 28, "K線圖"),
        check("ExpCheckBox", 824, 18, 28, "隱藏指數"),
        hidden(button("SelectButton", 1000, 8, 136, 48, TILE_PERIODS[0], size=20, color=RAISED)),
        hidden(button("SelectOpenButton", 1136, 8, 48, 48, "▾", size=20, color=RAISED, Selectable="true")),
        hidden(label("MainLabel", 1200, 8, 400, 48, "", 20, MUTED, LEFT_MIDDLE)),
    ]
    if detached:
        objs.append(button("SettingButton", w - 136, 8, 128, 48, "設定", size=20, color=RAISED))
    objs += [
        panel("StockListPanel", 0, top, grid_w, grid_h, WINDOW, 0, Pickable="false"),
        panel("HBarPanel", 0, h - GRID_BAR, grid_w, GRID_BAR, BOARD),
        panel("VBarPanel", grid_w, top, GRID_BAR, h - top, BOARD),
        obj("HScrollBar", "scrollbar", 0, h - GRID_BAR + 4, grid_w, GRID_BAR - 8, Orientation="HORIZONTAL",
            **scroll_bar_colors("")),
        obj("VScrollBar", "scrollbar", grid_w + 4, top, GRID_BAR - 8, grid_h, Orientation="VERTICAL",
            **scroll_bar_colors("")),
        hidden(panel("NonePanel", w // 2 - 300, top + grid_h // 2 - 60, 600, 80, BOARD, 0)),
        hidden(label("NoneLabel", w // 2 - 300, top + grid_h // 2 + 20, 600, 48, "尚無自選股群組，請按「編輯」新增",
                     22, MUTED, CENTER)),
    ]
    box = dict(ItemHeight="44", ItemWidth="400", GridColor=argb(LINE), AutoItemHeight="false", TextPadding="12",
               Visible="false", Color=argb(RAISED), BevelStyle="BEVEL_NONE", HighlightColor=argb(ACCENT, 0x40),
               **font(20, TEXT, LEFT_MIDDLE))
    box.update(scroll_bar_colors("VScrollBar."))
    box.update(scroll_bar_colors("HScrollBar."))
    objs.append(obj("GroupListBox", "listbox", 8, 56, 464, 44 * 8, **box))
    select = dict(box, ItemWidth="184", Items="\n".join(TILE_PERIODS))
    objs.append(obj("SelectListBox", "listbox", 1000, 56, 184, 44 * len(TILE_PERIODS), **select))
    return objs


def tile_grid_detached():
    return tile_grid(True)


# ---- end of grid layouts ----


# ---- layouts: main-force and dividend pages (mainforce) ----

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
                Headers="\n".join(["期間", "報酬率"]), ShowHeader="false",
                GridColor=argb(LINE), Color=argb(BOARD), BevelStyle="BEVEL_NONE", **font(19, TEXT, LEFT_MIDDLE))
    objs.append(retry)
    ex = lw + 8
    excel = obj("ExcelListBox", "listbox", ex, 52, w - ex - 20, h - 52,
                Headers="\n".join(["日期", "價格", "損益", "漲跌(%)"]), ShowHeader="false", ItemHeight="36",
                ItemWidth=str((w - ex - 32) // 4), AutoItemHeight="false", Selectable="false",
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

# ---- end of mainforce layouts ----


# ---- layouts: induction summary page (induction) ----
# The induction summary: the daily K-line chart with its legend over its
# top (price scale at its right, date row under it), the full-height and
# switch strip row, the two indicator panes (the upper one chosen from the
# drop-down list at its top left), the function strip choosing the lower
# pane and the window's scroll bar; at the right the signal list with its
# three tabs, the rule picker and its list. Hidden templates: the value,
# date and extreme labels, the crosshair and resistance boxes, the H/L
# stamp and the list row's stamps. The screen lays the rows out itself.
INDUCTION_SWITCHES = ["8/22 均線", "高低點", "波段連線", "壓力線", "支撐線", "MA5", "MA10", "MA20"]
INDUCTION_TABS = ["全部訊號", "多空策略", "型態策略"]
INDUCTION_PANES = ["成交量", "KD", "MACD", "RSI", "外資", "投信", "自營商", "乖離率", "突破"]


def induction_page(size=None, lw=440, list_panes=None):
    """The stock induction screen; `size` and `lw` (the signal list's width,
    0 for none) and the function list's entries serve its variants."""
    w, h = size or (1920 - PAGE_LEFT_W, PAGE_H - PAGE_HEADER_H - 2)
    list_panes = list_panes or INDUCTION_PANES
    sl = w - lw
    scale_w, date_h, sep_h, title_h, func_h, filter_h, row_h = 84, 26, 4, 28, 44, 32, 72
    cl = 8
    cw = sl - cl - scale_w - 8
    chart_top = 4
    func_top = h - filter_h - func_h
    pane_h = (func_top - (chart_top + sep_h + 2 * date_h)) // 2
    sep_top = chart_top + pane_h + 2 * date_h
    row_top = sep_top - date_h
    pane_top = sep_top + sep_h
    sel_w = 132
    objs = [
        panel("BgPanel", 0, 0, w, h, WINDOW, Hint="%d %d" % (w, h)),
        panel("ChartPanel", cl, chart_top, cw, pane_h, WINDOW),
        html("SubDescriptionViewer0", cl, chart_top, cw + scale_w, 30, [], size=16, bar=False,
             ScrollType="SCROLL_NONE", ClientMargin="4"),
        hidden(panel("TrianglePanel", 0, 0, 8, 8, WINDOW)),
        panel("SeperatePanel", 0, sep_top, sl, sep_h, LINE),
        hidden(obj("ScrollBar2", "scrollbar", cl, 0, 100, 8, Orientation="HORIZONTAL", **scroll_bar_colors(""))),
        panel("VolumePanel", cl, pane_top, cw, pane_h, WINDOW),
        hidden(html("SubDescriptionViewer1", cl, pane_top, cw + scale_w - sel_w, title_h, [], size=15, bar=False,
                    ScrollType="SCROLL_NONE", ClientMargin="4")),
        button("FuncSelectButton", cl, pane_top, sel_w, title_h, INDUCTION_PANES[0], size=15, color=RAISED),
        obj("FuncOpenButton", "button", cl + sel_w - 24, pane_top + 2, 22, title_h - 4, Caption="▼",
            Color=argb(RAISED, 0), BevelStyle="BEVEL_NONE", Flat="true", Selectable="true",
            UseDownFont="true", DownFont=font(12, ACCENT, CENTER)["Font"], Pickable="false", **font(12, MUTED)),
        # The full-height chart covers the panes; the strip row stays over it.
        hidden(panel("FullBasePanel", 0, 0, sl, func_top, WINDOW)),
        hidden(panel("FullChartPanel", cl, chart_top, cw, func_top - chart_top - 2 * date_h, WINDOW)),
        button("FullButton", cl, row_top, 96, date_h, "▲ 放大", size=15, color=RAISED, Selectable="true",
               UseDownFont="true", DownFont=font(15, ACCENT, CENTER | BOLD)["Font"]),
        panel("CheckPanel", cl + 104, row_top, sl - cl - 112, date_h, WINDOW),
        hidden(kline_arrow("LeftButton0", cl + 104, row_top, date_h, "left")),
        hidden(kline_arrow("RightButton0", sl - 36, row_top, date_h, "right")),
        panel("FuncPanel", 0, func_top, sl, func_h, RAISED),
        hidden(kline_arrow("LeftButton1", 0, func_top + 8, func_h - 16, "left")),
        hidden(kline_arrow("RightButton1", sl - 28, func_top + 8, func_h - 16, "right")),
        hidden(obj("ScrollBar3", "scrollbar", cl, 0, 100, 8, Orientation="HORIZONTAL", **scroll_bar_colors(""))),
        panel("FilterPanel", 0, h - filter_h, sl, filter_h, BOARD),
        obj("ScrollBar0", "scrollbar", cl, h - filter_h + 8, cw, filter_h - 16, Orientation="HORIZONTAL",
            **scroll_bar_colors("")),
        hidden(label("NumLabel", cl + cw + 4, 0, scale_w - 4, 20, "", 14, MUTED, LEFT_MIDDLE)),
        hidden(label("DateLabel", 0, 0, 64, date_h, "", 14, MUTED)),
        hidden(label("MarkLabel", 0, 0, 76, 22, "", 14, TEXT)),
        hidden(panel("XPanel", cl, chart_top + pane_h, 120, date_h, RAISED)),
        hidden(label("XLabel", cl, chart_top + pane_h, 120, date_h, "", 15, TEXT)),
        hidden(panel("YPanel", cl + cw, chart_top, scale_w, 24, RAISED)),
        hidden(label("YLabel", cl + cw, chart_top, scale_w, 24, "", 15, TEXT)),
        hidden(panel("SupportPanel", cl + cw, 0, scale_w, 24, RAISED)),
        hidden(label("SupportLabel", cl + cw, 0, scale_w, 24, "", 15, "F8C91C")),
        hidden(label("NoDataLabel", cl, chart_top, cw, 40, "資料載入中", 20, MUTED)),
        hidden(obj("HighLowButton", "bitbutton", 0, 0, 16, 16, Caption="", Color=argb(WINDOW, 0),
                   BevelStyle="BEVEL_NONE", Flat="true", Pickable="false",
                   Glyph=tech_glyph("induction_high.png"), DownGlyph=tech_glyph("induction_low.png"))),
    ]
    # The switch strip: the screen places the boxes; their order is the
    # profile's.
    bx = cl + 104 + 8
    for i, caption in enumerate(INDUCTION_SWITCHES):
        item = check("BitCheckBox%d" % i, bx, row_top + 1, 0, caption)
        item[2].update({"Width": 24, "Height": 24, "CaptionPadding": "8"})
        item[2].update(font(15, TEXT, LEFT_MIDDLE))
        objs.append(item)
        wide = sum(1 for ch in caption if ord(ch) > 0x7F)
        bx += 24 + 8 + 16 * wide + 9 * (len(caption) - wide) + 16
    bw = 112
    for i, caption in enumerate(INDUCTION_PANES):
        props = font(17, TEXT, CENTER)
        props.update({"UseDownFont": "true", "DownFont": font(17, ACCENT, CENTER | BOLD)["Font"]})
        objs.append(hidden(obj("FuncButton%d" % i, "button", 0, func_top + 6, bw, func_h - 12, Caption=caption,
                               Color=argb(RAISED), BevelStyle="BEVEL_NONE", Flat="true", Selectable="true",
                               **props)))
    objs.append(hidden(obj("FuncListBox", "listbox", cl, pane_top + title_h, sel_w, 36 * len(list_panes),
                           Items="\n".join(list_panes), ItemHeight="36", ItemWidth=str(sel_w),
                           AutoItemHeight="false", TextPadding="10", GridColor=argb(LINE), Color=argb(RAISED),
                           BevelStyle="BEVEL_NONE", HighlightColor=argb(ACCENT, 0x40), **font(16, TEXT, LEFT_MIDDLE))))

    if not lw:
        return objs
    # The signal list.
    tw = (lw - 16) // 3
    objs.append(panel("SeperatePanel1", sl, 0, 2, h, LINE))
    for i, caption in enumerate(INDUCTION_TABS):
        props = font(18, TEXT, CENTER)
        props.update({"UseDownFont": "true", "DownFont": font(18, ACCENT, CENTER | BOLD)["Font"]})
        objs.append(obj("FilterButton%d" % i, "bitbutton", sl + 8 + i * tw, 4, tw - 4, 40, Caption=caption,
                        Color=argb(RAISED), BevelStyle="BEVEL_NONE", Flat="true", Selectable="true",
                        DownGlyph=tech_glyph("detail_tab_down.png"), **props))
    list_top = 48
    rx, rw = sl + 8, lw - 28
    y0 = list_top + 40  # the stamps sit where the first row lies below the rule picker
    box = dict(ItemHeight="40", ItemWidth=str(lw - 16), GridColor=argb(LINE), AutoItemHeight="false",
               TextPadding="12", Color=argb(RAISED), BevelStyle="BEVEL_NONE",
               HighlightColor=argb(ACCENT, 0x40), **font(18, TEXT, LEFT_MIDDLE))
    objs += [
        hidden(button("StrategyButton", rx, list_top, lw - 16, 38, "", size=17, color=RAISED)),
        hidden(obj("OpenButton", "button", w - 40, list_top + 4, 28, 30, Caption="▼", Color=argb(RAISED, 0),
                   BevelStyle="BEVEL_NONE", Flat="true", Selectable="true", Pickable="false", UseDownFont="true",
                   DownFont=font(14, ACCENT, CENTER)["Font"], **font(14, MUTED))),
        panel("ItemListPanel", rx, list_top, rw, h - list_top, WINDOW),
        list_scroll("ScrollBar1", w - 14, list_top, h - list_top),
        hidden(panel("BoardPanel", rx, y0, rw, row_h, BOARD)),
        hidden(panel("TriggerPanel", rx + rw // 2 - 70 - 120, y0 + 11, 120, 1, LINE)),
        hidden(label("TriggerLabel", rx + rw // 2 - 70, y0, 140, 22, "", 14, MUTED)),
        hidden(panel("LinePanel", rx, y0, rw, 1, LINE)),
        hidden(label("NameLabel", rx + 8, y0 + 22, 150, 28, "", 18, TEXT, LEFT_MIDDLE)),
        hidden(label("PriceLabel", rx + 150, y0 + 22, 84, 28, "", 16, TEXT, 0x310)),
        hidden(label("DecLabel", rx + 242, y0 + 22, rw - 248, 28, "", 16, TEXT, 0x310)),
        hidden(label("MessageLabel", rx + 8, y0 + 48, 72, 22, "觸發時間", 14, MUTED, LEFT_MIDDLE)),
        hidden(label("TimeLabel", rx + 80, y0 + 48, 120, 22, "", 14, MUTED, LEFT_MIDDLE)),
        hidden(label("StateLabel", rx + 150, y0 + 48, rw - 156, 22, "觸發價　　　　　漲跌幅", 14, MUTED, 0x310)),
        hidden(label("NoneLabel", rx, y0 + 40, rw, 40, "沒有訊號", 18, MUTED)),
        hidden(obj("GroupListBox", "listbox", rx, list_top + 38, lw - 16, 40 * 10, **box)),
    ]
    return objs

# ---- end of induction layouts ----


# ---- layouts: strategy group, warning and robot pages (strategy) ----

def strategy_tab_look(size=20):
    """The down look of the strategy pages' tab and function buttons."""
    props = font(size, TEXT, CENTER)
    props.update({"UseDownFont": "true", "DownFont": font(size, ACCENT, CENTER | BOLD)["Font"]})
    return props


def power_page_frame():
    """The stock-list page with a strip of strategy-group tabs over its list:
    two buttons choose the group set, a two-state button five days of
    history."""
    lw = PAGE_LEFT_W
    func_top, strip_top, strip_h = 8, 64, 56
    list_top = strip_top + strip_h + 8
    dropped = {"GroupButton", "GroupOpenButton", "EditButton"}
    objs = [o for o in page_frame()
            if o[0] not in dropped and not o[0].startswith(("RankButton", "ArrawButton"))]
    for o in objs:
        if o[0] == "StockListPanel":
            o[2]["Top"] = list_top
            o[2]["Height"] = PAGE_H - 56 - list_top
    objs += [
        obj("FuncButton0", "button", 8, func_top, 148, 48, Caption="多方策略", Color=argb(RAISED),
            BevelStyle="BEVEL_NONE", Flat="true", Selectable="true", **strategy_tab_look(20)),
        obj("FuncButton1", "button", 164, func_top, 148, 48, Caption="空方策略", Color=argb(RAISED),
            BevelStyle="BEVEL_NONE", Flat="true", Selectable="true", **strategy_tab_look(20)),
        obj("HistoryButton", "button", lw - 160, func_top, 152, 48, Caption="近五日", Color=argb(RAISED),
            BevelStyle="BEVEL_NONE", Flat="true", Selectable="true", **strategy_tab_look(20)),
        hidden(button("InfoButton", lw - 216, func_top, 48, 48, "?", size=20, color=RAISED)),
        hidden(panel("GroupBasePanel", 0, strip_top, lw - 2, strip_h, BOARD)),
        panel("GroupPanel", 8, strip_top, lw - 18, strip_h - 8, BOARD),
        obj("ScrollBar", "scrollbar", 8, strip_top + strip_h - 6, lw - 18, 4, Orientation="HORIZONTAL",
            **scroll_bar_colors("")),
        # The tab template: drawn once per visible tab, its height added to
        # each caption's width as padding.
        hidden(obj("GroupButton", "button", 8, strip_top + 4, 120, 40, Caption="", Color=argb(BOARD),
                   BevelStyle="BEVEL_NONE", Flat="true", **strategy_tab_look(20))),
        hidden(label("LengthLabel", 8, strip_top, 10, 40, "", 20, TEXT, AutoSize="true")),
    ]
    return objs

# ---- end of strategy layouts ----


# ---- layouts: stock comparison page (compare) ----

# The comparison page: the list at the left (search box with its drop-down,
# the listed stocks drawn from the row templates, export and confirm at the
# foot) and the table at the right (head row, figure names, value cells all
# drawn from templates at the table's top-left corner, moved per cell).
COMPARE_LIST_W = 520
COMPARE_ROW = 64
COMPARE_W, COMPARE_R, COMPARE_HEAD = 240, 48, 56


def compare_page():
    h = PAGE_H
    lx, lw = 24, COMPARE_LIST_W - 48
    list_top = 140
    foot = 72
    tx = COMPARE_LIST_W + 16
    tw = 1920 - tx
    r, w, head = COMPARE_R, COMPARE_W, COMPARE_HEAD
    objs = [
        panel("BgPanel", 0, 0, 1920, h, WINDOW),
        panel("ListBoard", 0, 0, COMPARE_LIST_W, h, BOARD),
        label("HeadLabel", lx, 12, lw, 40, "股票比較（最多 10 檔）", 22, TEXT, LEFT_MIDDLE | BOLD),
        *edit("StockEdit", lx, 60, lw, 60, "輸入代號或名稱", reserve=8),
        panel("StockListPanel", lx, list_top, lw, h - foot - list_top, WINDOW),
        button("ExportButton", lx, h - foot, lw // 2 - 8, foot, "匯出報告", size=22, color=RAISED),
        button("ConfirmButton", lx + lw // 2 + 8, h - foot, lw // 2 - 8, foot, "開始比較", primary=True,
               color=RAISED),
        # The table's backgrounds lie under its panel, which draws every
        # cell over them.
        panel("TopPanel", tx, 0, tw, head, RAISED),
        panel("TitlePanel", tx, head, w, h - head, BOARD),
        panel("ItemListPanel", tx, 0, tw, h, WINDOW, 0),
        hidden(obj("ScrollBar", "scrollbar", 1920 - 8, head, 8, h - head, Orientation="VERTICAL",
                   **scroll_bar_colors(""))),
    ]
    # A list row: its board while dragged, delete mark, caption, move handle
    # and the separator on its last pixel.
    rows = [
        panel("BoardPanel", lx, list_top, lw, COMPARE_ROW, RAISED),
        groups_mark("DelPanel", lx + 14, list_top + 16, 32, GROUPS_DELETE, kind="bitpanel"),
        label("StockLabel", lx + 60, list_top, lw - 120, COMPARE_ROW, "", 22, TEXT, LEFT_MIDDLE),
        groups_mark("MovePanel", lx + lw - 52, list_top + 12, 40, GROUPS_MOVE, kind="bitpanel"),
        panel("LinePanel", lx, list_top + COMPARE_ROW - 1, lw, 1, LINE),
        # A table cell: figure name (W x R), column head, value, separator.
        label("TitleLabel", tx + 20, head, w, r, "", 20, MUTED, LEFT_MIDDLE),
        label("NameLabel", tx, 0, w, head, "", 20, TEXT, CENTER | BOLD),
        label("NumLabel", tx, head, w - 24, r, "", 20, TEXT, RIGHT_MIDDLE),
        panel("SeperatePanel", tx, head + r - 1, w, 1, LINE),
    ]
    objs += [hidden(item) for item in rows]
    box = dict(ItemHeight="44", ItemWidth=str(lw - 16), GridColor=argb(LINE), AutoItemHeight="false",
               TextPadding="16", Visible="false", Color=argb(RAISED), BevelStyle="BEVEL_NONE",
               HighlightColor=argb(ACCENT, 0x40), ScrollType="SCROLL_VERTICAL", **font(20, TEXT, LEFT_MIDDLE))
    box.update(scroll_bar_colors("VScrollBar."))
    # Its scroll bar rides on its right edge, inside the board.
    objs.append(obj("StockListBox", "listbox", lx, 124, lw - 16, 44 * 10, **box))
    return objs


# ---- end of compare layouts ----


# ---- layouts: shareholding page (share) ----

SHARE_RIGHT_W = 480
SHARE_PAGES = ["股權結構", "大股東", "董監持股"]
SHARE_MAJOR = ["100張", "200張", "400張", "600張", "800張", "1000張"]
SHARE_MINOR = ["5張", "10張", "20張", "30張", "50張", "100張"]
SHARE_HEADINGS = ["大戶、散戶持股比例與收盤價", "大戶持股張數與週增減", "散戶持股張數與週增減",
                  "每人平均持股張數", "股東人數與收盤價"]
# Two-line headers are split by a literal backslash-n.
SHARE_WEEK_HEADERS = ["日期", "大戶\\n持股%", "週增減", "排除董監\\n大戶%", "週增減", "散戶\\n持股%"]
SHARE_HOLDER_TITLES = ["股東名稱", "持股(張)", "持股\\n比例%", "比例\\n增減", "持股\\n增減(張)"]
SHARE_DIRECTOR_HEADERS = ["職稱", "姓名", "持股(張)\\n持股比例", "質押(張)\\n質押比例", "增減\\n備註"]


def share_heading(name, left, top, width, caption):
    return html(name, left, top, width, 28, ["<b>%s</b>" % caption], size=15, bar=False, ScrollType="SCROLL_NONE",
                ClientMargin="4")


def shareholder_page():
    # The shareholding page: page buttons and the holder-group buttons on
    # top; page 0 the three weekly charts at the left with the descriptions
    # and the weekly list at the right; page 1 the summary and two charts at
    # the left with the holder list at the right; page 2 the summary and the
    # directors' list. The screen stretches the frames to the window.
    w, h = KLINE_AREA_W, KLINE_AREA_H
    rw = SHARE_RIGHT_W
    lw = w - rw
    head, func_h, gap, x_h, bar_h = 44, 40, 6, 22, 16
    ft = head
    ct = head + func_h + 4
    cl, num_l, num_r = 8, 64, 76
    px, pw = num_l, lw - num_l - num_r
    chart_h = (h - bar_h - ct - 2 * gap) // 3
    plot_h = chart_h - 28 - x_h
    objs = [panel("BgPanel", 0, 0, w, h, WINDOW, Hint="%d %d" % (w, h))]
    for i, caption in enumerate(SHARE_PAGES):
        objs.append(bigk_toggle("PageButton%d" % i, 8 + i * 124, 4, 118, head - 8, caption, size=16))
    objs += [
        panel("HeadLinePanel", 0, head - 1, w, 1, LINE),
        panel("FuncPanel", 0, ft, lw - 2, func_h, WINDOW),
        panel("LinePanel0", 0, ct - 3, lw - 2, 1, LINE),
        label("TitleLabel0", cl, ft + 4, 84, func_h - 8, "大戶門檻", 15, MUTED, LEFT_MIDDLE),
        label("TitleLabel1", cl + 84 + 6 * 58 + 16, ft + 4, 84, func_h - 8, "散戶門檻", 15, MUTED, LEFT_MIDDLE),
        label("TitleLabel2", lw - 66, ft + 4, 58, func_h - 8, "單位:張", 13, MUTED),
    ]
    for i, caption in enumerate(SHARE_MAJOR):
        objs.append(bigk_toggle("MajorButton%d" % i, cl + 84 + i * 58, ft + 4, 56, func_h - 8, caption, size=13))
    for i, caption in enumerate(SHARE_MINOR):
        objs.append(bigk_toggle("MinorButton%d" % i, cl + 2 * 84 + 6 * 58 + 16 + i * 58, ft + 4, 54, func_h - 8,
                                caption, size=14))
    objs.append(panel("LinePanel1", lw - 2, head, 2, h - head, LINE))
    # page 0: the three charts
    for k in range(3):
        top = ct + k * (chart_h + gap)
        objs += [
            panel("ChartBasePanel%d" % k, 0, top, lw - 2, chart_h, WINDOW),
            share_heading("HTMLViewer%d" % k, px, top, pw, SHARE_HEADINGS[k]),
        ]
    for k, name in enumerate(["RatioPanel", "DistributionPanel", "InnerPanel"]):
        objs.append(panel(name, px, ct + k * (chart_h + gap) + 28, pw, plot_h, WINDOW))
    # page 0, right: descriptions over the weekly list
    rx = lw
    desc_h = 76
    objs.append(panel("RightBasePanel0", rx, head, rw, 3 * desc_h + 8, WINDOW))
    for k in range(3):
        objs.append(html("Description%d" % k, rx + 8, head + 4 + k * desc_h, rw - 16, desc_h, [], size=14,
                         bar=False, ScrollType="SCROLL_NONE", ClientMargin="4"))
    list_top = head + 3 * desc_h + 10
    objs.append(panel("RightBasePanel1", rx, list_top, rw, h - list_top, WINDOW))
    weeks = trade_list(rx + 4, list_top, rw - 8, h - list_top, SHARE_WEEK_HEADERS, TextPadding="6")
    weeks = ("DistribListBox", weeks[1], dict(weeks[2]))
    weeks[2]["HeaderHeight"] = "48"
    weeks[2]["ItemHeight"] = "28"
    weeks[2]["Font"] = dict(weeks[2]["Font"], Size="15")
    weeks[2]["HeaderFont"] = dict(weeks[2]["HeaderFont"], Size="14")
    objs.append(weeks)
    # page 1: summary, two charts, the holder list
    frame_h = (h - bar_h - 2 * gap - ft) // 3
    p1 = ft + frame_h + gap
    p2 = p1 + frame_h + gap
    piece_h = frame_h - 28 - x_h
    objs += [
        panel("PieceBasePanel0", 0, ft, lw - 2, frame_h, WINDOW),
        panel("PieceBasePanel1", 0, p1, lw - 2, frame_h, WINDOW),
        panel("PieceBasePanel2", 0, p2, lw - 2, frame_h, WINDOW),
        html("Top10Viewer", cl + 8, ft + 8, lw - 32, frame_h - 16, [], size=16, bar=False, ScrollType="SCROLL_NONE",
             ClientMargin="6"),
        share_heading("HTMLViewer3", px, p1, pw, SHARE_HEADINGS[3]),
        share_heading("HTMLViewer4", px, p2, pw, SHARE_HEADINGS[4]),
        panel("PiecePanel", px, p1 + 28, pw, piece_h, WINDOW),
        panel("HolderPanel", px, p2 + 28, pw, piece_h, WINDOW),
        panel("RightBasePanel2", rx, head, rw, h - head, BOARD),
    ]
    title_w = [150, 90, 80, 60, 84]
    title = chips_list("ListTitle", rx + 4, head + 4, rw - 8, 40, [], item_h=40, size=14)
    title[2].update(ScrollType="SCROLL_NONE", Selectable="false", Color=argb(RAISED),
                    Items="\n".join(SHARE_HOLDER_TITLES), Headers="\n".join(SHARE_HOLDER_TITLES),
                    ItemWidth=str((rw - 8) // 5))
    title[2]["Font"] = font(14, MUTED, CENTER)["Font"]
    title[2]["Hint"] = " ".join("%.3f" % (x / float(rw - 8)) for x in title_w)
    list_y = head + 48
    objs += [title, panel("ListPanel", rx + 4, list_y, rw - 8, h - list_y, BOARD)]
    # page 2: the directors' summary and list
    sup = trade_list(cl, p1, w - 2 * cl, h - p1, SHARE_DIRECTOR_HEADERS, TextPadding="6")
    sup = ("SupervisorListBox", sup[1], dict(sup[2]))
    sup[2]["HeaderHeight"] = "48"
    sup[2]["ItemHeight"] = "60"
    sup[2]["Font"] = dict(sup[2]["Font"], Size="15")
    sup[2]["Hint"] = "0.16 0.20 0.22 0.22 0.20"
    objs += [
        sup,
        html("SupervisorViewer", cl + 8, ft + 8, w - 32, frame_h - 16, [], size=16, bar=False,
             ScrollType="SCROLL_NONE", ClientMargin="6"),
        obj("ScrollBar", "scrollbar", px, h - bar_h + 2, pw, bar_h - 4, Orientation="HORIZONTAL",
            **scroll_bar_colors("")),
    ]
    # templates the painters place and draw
    item_x = [rx + 4]
    for x in title_w[:-1]:
        item_x.append(item_x[-1] + x)
    objs += [hidden(item) for item in [
        label("NumLabel", px + pw + 4, ct, num_r - 8, 20, "", 13, MUTED, LEFT_MIDDLE),
        label("LNumLabel", 4, ct, num_l - 8, 20, "", 13, MUTED, 0x310),
        label("RNumLabel", px + pw + 4, ct, num_r - 8, 20, "", 13, MUTED, LEFT_MIDDLE),
        label("DateLabel", px, ct + 28 + plot_h, 48, x_h, "", 13, MUTED),
        panel("XPanel", px, ct + 28 + plot_h, 64, x_h, RAISED),
        label("XLabel", px, ct + 28 + plot_h, 64, x_h, "", 13, TEXT),
        label("NoDataLabel", px, ct + 28, pw, plot_h, "資料載入中", 18, MUTED),
        panel("ListLinePanel", rx + 8, list_y, rw - 16, 1, LINE),
        html("NameViewer", item_x[0], list_y, title_w[0], 40, [], size=15, bar=False, ScrollType="SCROLL_NONE",
             ClientMargin="4"),
        html("SupervisorTitleViewer", cl, p1, 200, 40, [], size=15, bar=False, ScrollType="SCROLL_NONE",
             ClientMargin="0"),
    ]]
    for k in range(5):
        objs.append(hidden(label("ItemLabel%d" % k, item_x[k], list_y, title_w[k], 40, "", 15, TEXT)))
    for k in range(5):
        viewer = html("HintViewer%d" % k, px, ct, 380, 26, [], size=14, bar=False, ScrollType="SCROLL_NONE",
                      ClientMargin="3")
        viewer[2]["Color"] = argb(BOARD, 0xE0)
        objs.append(hidden(viewer))
    return objs


# ---- end of share layouts ----


# ---- layouts: institutional chips and layout pages (tlchips) ----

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
        label("MarkLabel", gx, 0, 90, 20, "", 12, TEXT),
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

# ---- end of tlchips layouts ----


# ---- layouts: pool, scout and AI strategy pages (strat2) ----

def side_button(name, left, top, width, height, caption, color, **props):
    """A button of one side (long in the rise colour, short in the fall
    colour) whose down state is drawn in the accent colour."""
    look = font(20, color, CENTER)
    look.update({"UseDownFont": "true", "DownFont": font(20, ACCENT, CENTER | BOLD)["Font"]})
    return obj(name, "button", left, top, width, height, Caption=caption, Color=argb(RAISED),
               BevelStyle="BEVEL_NONE", Flat="true", **dict(look, **props))


def scout_page_frame():
    """The warning page: the stock list under two rows of filter buttons
    (one to four warnings, last one long or short), All, OK (shown while a
    change waits to be applied) and the history switch."""
    lw = PAGE_LEFT_W
    top, row_h, gap = 8, 44, 8
    long_top = top + 48 + gap
    short_top = long_top + row_h + gap
    list_top = short_top + row_h + gap
    dropped = {"GroupButton", "GroupOpenButton", "EditButton"}
    objs = [o for o in page_frame()
            if o[0] not in dropped and not o[0].startswith(("RankButton", "ArrawButton"))]
    for o in objs:
        if o[0] == "StockListPanel":
            o[2]["Top"] = list_top
            o[2]["Height"] = PAGE_H - 56 - list_top
    objs += [
        side_button("AllButton", 8, top, 148, 48, "全部訊號", TEXT, Selectable="true"),
        side_button("HistoryButton", lw - 160, top, 152, 48, "歷史訊號", TEXT, Selectable="true"),
    ]
    fw = (lw - 16 - 120 - 3 * 6) // 4
    for side, (name, caption, color, y) in enumerate((("Long", "多方", RISE, long_top),
                                                        ("Short", "空方", FALL, short_top))):
        # Two-state, so that the shown side stays down after the pointer left.
        objs.append(side_button(name + "Button", 8, y, 112, row_h, caption, color, Selectable="true"))
        for i in range(4):
            objs.append(side_button("Filter%sButton%d" % (name, i), 8 + 120 + 6 + i * (fw + 6), y, fw, row_h,
                                    "%d 次" % (i + 1), color, Selectable="true"))
    # OK sits between All and the history switch: the stock list is a
    # screen of its own, drawn over the page, so nothing of the page can
    # float over it.
    objs.append(hidden(button("OkButton", 164, top, 148, 48, "確定", primary=True, size=22, color=RAISED)))
    return objs


AI_GRID_W = 288


def ai_page_frame():
    """The robot page: the two sides over the stock list at the left, then a
    column with the grid of group cells (two per row, ticked ones in the
    accent colour) and OK at its foot, then the header and the analysis
    area."""
    lw, gw = PAGE_LEFT_W, AI_GRID_W
    gx = lw
    title_h = 56
    header = {o[0] for o in page_header(lw, 1920 - lw, False)} | {"BgBasePanel", "ExpPanel"}
    dropped = {"GroupButton", "GroupOpenButton", "EditButton"} | header
    objs = [o for o in page_frame()
            if o[0] not in dropped and not o[0].startswith(("RankButton", "ArrawButton"))]
    right = gx + gw
    objs += [
        panel("BgBasePanel", right, PAGE_HEADER_H + 2, 1920 - right, PAGE_H - PAGE_HEADER_H - 2, WINDOW),
        panel("ExpPanel", right, PAGE_HEADER_H + 2, 1920 - right, 0, WINDOW, 0, Pickable="false", Visible="false"),
    ]
    objs += page_header(right, 1920 - right, False)
    cell_w, cell_h, margin = (gw - 16 - 8) // 2, 48, 8
    objs += [
        side_button("FuncButton0", 8, 8, 148, 48, "多方機器人", RISE, Selectable="true"),
        side_button("FuncButton1", 164, 8, 148, 48, "空方機器人", FALL, Selectable="true"),
        panel("GridBackPanel", gx, 0, gw, PAGE_H, BOARD),
        panel("GridLine", right - 2, 0, 2, PAGE_H, LINE),
        label("TopLabel", gx, 0, gw - 2, title_h, "選股群組", 20, MUTED),
        panel("BrokerListPanel", gx, title_h, gw - 10, PAGE_H - title_h, BOARD),
        obj("ScrollBar3", "scrollbar", right - 8, title_h, 4, PAGE_H - title_h, **scroll_bar_colors("")),
        # The cell templates: the first cell's place, their extent with the
        # margin before them the cell's size.
        hidden(side_button("LongButton", gx + margin, title_h + margin, cell_w, cell_h, "", TEXT, Selectable="true")),
        hidden(side_button("ShortButton", gx + margin, title_h + margin, cell_w, cell_h, "", TEXT,
                           Selectable="true")),
        hidden(button("OkButton", gx + margin, PAGE_H - 56, gw - 2 * margin - 2, 48, "確定", primary=True, size=22,
                      color=RAISED)),
    ]
    return objs

# ---- end of strat2 layouts ----


# ---- layouts: stock-selection tactics editor (filter) ----

FILTER_ROW = 52  # a category row (TitleLabel) and a one-line condition row
FILTER_HTML_H = 44  # the condition title template: one line of its font


def filter_edit():
    """The tactics editor: the member's tactics at the left (a name box and
    add button over the list), the catalogue by category in the middle (a
    tick, the title as HTML and a value box per condition), the summary of
    the ticked conditions at the right. Every row is drawn from the hidden
    templates at its list's top; BgPanel, the cover behind the value list,
    spans the window."""
    groups_pictures()
    bl, bt, bw, bh = GROUPS_BL, GROUPS_BT, GROUPS_BW, GROUPS_BH
    x0, w0 = bl + 40, 320
    x1, w1 = x0 + w0 + 24, 500
    x2 = x1 + w1 + 24
    w2 = bl + bw - 40 - x2
    edit_top, list_top = bt + 124, bt + 208
    list_h = bh - 208 - 124
    r = FILTER_ROW
    lw1 = w1 - 14
    value_w = 150
    value_l = x1 + lw1 - value_w - 12
    html_l = x1 + 52
    tactics_row = 60
    objs = [
        dim(),
        panel("BoardPanel", bl, bt, bw, bh, BOARD),
        panel("BoardEdge", bl, bt, bw, 4, ACCENT),
        label("BoardTitle", bl + 40, bt + 20, bw - 80, 52, "選股策略設定", 26, TEXT, CENTER | BOLD),
        label("HintLabel", bl + 40, bt + 70, bw - 80, 28,
              "點選策略編輯其條件；勾選條件並點數值框選擇數值，最多八個條件；按兩下策略可改名", 17, MUTED, CENTER),
        panel("TitleLine", bl + 40, bt + 104, bw - 80, 2, LINE),
        *edit("NameEdit", x0, edit_top, w0 - 112, 60, "新策略名稱", reserve=8),
        button("AddButton", x0 + w0 - 100, edit_top, 100, 60, "新增", size=20, color=RAISED),
        panel("GroupListPanel", x0, list_top, w0 - 14, list_h, WINDOW),
        list_scroll("ScrollBar", x0 + w0 - 8, list_top, list_h),
        label("NameTitle", x1, edit_top, 120, 60, "目前策略", 18, MUTED, LEFT_MIDDLE),
        label("NameLabel", x1 + 120, edit_top, w1 - 120, 60, "", 24, ACCENT, LEFT_MIDDLE | BOLD),
        panel("ItemListPanel", x1, list_top, lw1, list_h, WINDOW),
        list_scroll("ScrollBar1", x1 + w1 - 8, list_top, list_h),
        label("SummaryTitle", x2, edit_top, w2, 60, "已選條件", 18, MUTED, LEFT_MIDDLE),
        panel("SummaryPanel", x2, list_top, w2, list_h, RAISED),
        html("FiltersViewer", x2, list_top, w2, list_h, [], size=19),
    ]
    # Tactics row templates.
    objs += [hidden(item) for item in [
        panel("GroupBasePanel", x0, list_top, w0 - 14, tactics_row, RAISED),
        obj("DetailButton", "button", x0, list_top, w0 - 14 - 52, tactics_row - 1, Caption="", Color=argb(RAISED),
            BevelStyle="BEVEL_NONE", Flat="true", Selectable="true", **strategy_tab_look(21)),
        groups_mark("GroupDelPanel", x0 + w0 - 14 - 44, list_top + 14, 32, GROUPS_DELETE, kind="bitpanel"),
        groups_mark("GroupMovePanel", x0 + w0 - 14 - 44, list_top + 10, 40, GROUPS_MOVE, kind="bitpanel"),
        panel("GroupLinePanel", x0, list_top + tactics_row - 1, w0 - 14, 1, WINDOW),
    ]]
    # Category and condition row templates: the category row's band and
    # title at the list's top, a condition row one category row lower (its
    # templates stand where the list's first row is; each is drawn moved
    # down by the row's place).
    check_box = ("BitCheckBox", 5, {"Left": x1 + 14, "Top": list_top + (r - 28) // 2, "Width": 28, "Height": 28,
                                    "Caption": "", "Color": argb(RAISED, 0), "BevelStyle": "BEVEL_NONE",
                                    "MarkColor": argb(ACCENT),
                                    "Box": {"Bitmap": GROUPS_TICK_OFF, "Stretch": "1"},
                                    "Mark": {"Bitmap": GROUPS_TICK_ON, "Stretch": "1"}, **font(18, TEXT, 0)})
    objs += [hidden(item) for item in [
        panel("LinePanel0", x1, list_top, lw1, r, RAISED),
        label("TitleLabel", x1 + 16, list_top, lw1 - 80, r, "", 21, TEXT, LEFT_MIDDLE | BOLD),
        groups_mark("OpenButton", x1 + lw1 - 48, list_top + (r - 32) // 2, 32, GROUPS_OPEN_OFF, GROUPS_OPEN_ON),
        panel("LinePanel", x1, list_top + r - 1, lw1, 1, LINE),
        check_box,
        html("HTMLViewer", html_l, list_top + (r - FILTER_HTML_H) // 2, value_l - html_l - 8, FILTER_HTML_H, [],
             size=19, bar=False, ScrollType="SCROLL_NONE"),
        panel("ConditionPanel", value_l, list_top + 8, value_w, r - 16, RAISED),
        label("ConditionLabel", value_l + 10, list_top + 8, value_w - 44, r - 16, "", 19, TEXT, LEFT_MIDDLE),
        button("SelectButton", value_l + value_w - 34, list_top + 8, 34, r - 16, "▾", size=16, color=RAISED),
    ]]
    # The value list over the catalogue, with its label; the cover behind.
    # The list stands left of the category's open mark; its label is a
    # header strip of its own colour.
    pick_l, pick_w = value_l - 140, value_w + 80
    box = groups_list_box("SelectListBox", pick_l, list_top + 44, pick_w, 6)
    objs += [
        panel("BgPanel", 0, 0, 1920, 1024, "000000", 0x40, Visible="false"),
        hidden(button("OptionLabel", pick_l, list_top, pick_w, 44, "選擇數值", size=18, color=LINE,
                      Pickable="false")),
        box,
    ]
    objs += groups_buttons("儲存")
    return objs

# ---- end of filter layouts ----


# ---- layouts: Voxa page frames (voxa) ----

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


def voxa_list_page(list_top):
    """The page frame without its group chooser, its list from `list_top`."""
    dropped = {"GroupButton", "GroupOpenButton", "EditButton"}
    objs = [o for o in page_frame()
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
    objs = voxa_list_page(list_top)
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


# ---- end of voxa layouts ----


# ---- layouts: Voxa realtime chart (voxachart) ----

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


# ---- end of voxachart layouts ----


# ---- layouts: shared pieces (dup) ----

# ---- end of dup layouts ----


# ---- layouts: financial statement screen (finance) ----
# The statement screen: the function and type pickers across the top, the
# chart of up to five charted rows with its series boxes, then the table of
# named rows under a header of periods (drawn by the screen from hidden
# templates).
FINANCE_FUNCTIONS = ["資產負債表", "損益表", "現金流量表", "財務比率"]
FINANCE_TYPES = "單季,近四季,年度"


def finance_screen():
    w, h = 1920 - PAGE_LEFT_W, PAGE_H - PAGE_HEADER_H - 2
    top_h = 48
    chart_x, chart_y, chart_h = 96, top_h + 48, 260
    list_y = chart_y + chart_h + 36
    name_w, num_w, row_h = 260, 120, 34
    box = dict(Color=argb(RAISED), ItemHeight="40", AutoItemHeight="false", BevelStyle="BEVEL_NONE",
               HighlightColor=argb(ACCENT, 0x40), **font(18, TEXT, LEFT_MIDDLE))
    objs = [
        panel("BgPanel", 0, 0, w, h, WINDOW, Hint="%d %d" % (w, h)),
        panel("TopBarPanel", 0, 0, w, top_h, RAISED),
        button("FuncButton", 12, 6, 200, top_h - 12, "", size=18, color=RAISED),
        label("FuncLabel", 20, 6, 184, top_h - 12, "", 20, TEXT, LEFT_MIDDLE | BOLD),
        button("TypeButton", 228, 6, 140, top_h - 12, "", size=18, color=RAISED, Hint=FINANCE_TYPES),
        label("TypeLabel", 236, 6, 124, top_h - 12, "", 20, TEXT, LEFT_MIDDLE),
        hidden(button("InfoButton", w - 52, 8, 32, 32, "?", size=18, color=RAISED)),
        obj("ShowCheckBox", "checkbox", w - 140, top_h + 14, 18, 18, Caption="數值", Color=argb(LINE),
            BevelStyle="BEVEL_NONE", MarkColor=argb(ACCENT), CaptionPadding="6", **font(16, MUTED, LEFT_MIDDLE)),
        panel("ChartPanel", chart_x, chart_y, w - chart_x - 96, chart_h, WINDOW),
        label("UnitLabel", 12, list_y - 30, 160, 26, "", 15, MUTED, LEFT_MIDDLE),
        panel("ListPanel0", 0, list_y, w, h - list_y, WINDOW),
        panel("ListPanel1", 0, top_h + 8, w, h - top_h - 8, WINDOW),
        panel("TitlePanel0", 0, list_y, w, row_h, RAISED),
        panel("TitlePanel1", 0, top_h + 8, w, row_h, RAISED),
        hidden(label("TitleLabel0", 12, list_y, name_w - 12, row_h, "", 16, MUTED, LEFT_MIDDLE, Hint="項目")),
        hidden(label("TitleLabel1", name_w, list_y, num_w, row_h, "", 16, MUTED, RIGHT_MIDDLE)),
        hidden(panel("LinePanel", 0, 0, w, row_h, BOARD)),
        hidden(label("NameLabel", 12, 0, name_w - 12, row_h, "", 17, TEXT, LEFT_MIDDLE)),
        hidden(label("NumLabel", name_w, 0, num_w, row_h, "", 17, TEXT, RIGHT_MIDDLE)),
        hidden(label("ValueLabel", 4, chart_y, chart_x - 12, 20, "", 14, MUTED, RIGHT_MIDDLE)),
        hidden(label("DateLabel", 0, chart_y + chart_h + 4, 64, 20, "", 14, MUTED)),
        hidden(label("MarkLabel", 0, 0, 90, 20, "", 14, TEXT)),
        hidden(label("NoneLabel", chart_x, chart_y, 400, 40, "查無資料", 20, MUTED)),
        hidden(panel("XPanel", 0, 0, 72, 22, RAISED)),
        hidden(label("XLabel", 0, 0, 72, 22, "", 14, TEXT)),
        hidden(panel("YPanel", 0, 0, 64, 22, ACCENT)),
        hidden(label("YLabel", 0, 0, 64, 22, "", 14, WINDOW)),
    ]
    for i in range(5):
        objs.append(hidden(obj("BitCheckBox%d" % i, "checkbox", chart_x + i * 150, top_h + 14, 18, 18, Caption="",
                               Color=argb(LINE), BevelStyle="BEVEL_NONE", MarkColor=argb(ACCENT), CaptionPadding="6",
                               **font(16, TEXT, LEFT_MIDDLE))))
    objs.append(hidden(obj("FuncListBox", "listbox", 12, top_h - 4, 200, 40 * len(FINANCE_FUNCTIONS),
                           Items="\n".join(FINANCE_FUNCTIONS), **box)))
    objs.append(hidden(obj("TypeListBox", "listbox", 228, top_h - 4, 140, 40 * 3, Items="", **box)))
    return objs

# ---- end of finance layouts ----


# ---- layouts: member tactics (tactics) ----

# ---- end of tactics layouts ----


# ---- layouts: Voxa chart drawing (voxadraw) ----

# ---- end of voxadraw layouts ----

# ---- layouts: Voxa induction (voxaind) ----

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
                   UseDownFont="true", DownFont=font(12, ACCENT, CENTER)["Font"], Pickable="false",
                   **font(12, MUTED))),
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


# ---- end of voxaind layouts ----

# ---- layouts: Voxa wave band (voxawave) ----

# The Voxa wave-band screen: the signal summary with the marker filter,
# trailing-stop and information buttons over the bar's description, the
# 30-minute candle chart, its day labels, the volume panel and the window's
# scroll bar; the best five and the day's trades at the right. Stars, dots,
# labels and crosshair boxes are hidden templates the screen draws.
WAVEBAND_F_STAR = ("waveband_f_star.png", "waveband_f_star_down.png")
WAVEBAND_H_STAR = ("waveband_h_star.png", "waveband_h_star_down.png")
WAVEBAND_EMA_DOT = ("waveband_ema_dot.png", "waveband_ema_dot_down.png")
WAVEBAND_YELLOW_DOT = ("waveband_yellow_dot.png", "waveband_yellow_dot_down.png")
WAVEBAND_FILTER = "waveband_filter.png"
WAVEBAND_YELLOW = "F8C91C"


def waveband_pictures():
    """F stars (long matches) solid, H stars (buy/sell logs) ringed, red for
    the first kind and green for the second (the down picture); EMA dots
    the same; the yellow dot; and the filter's three states in one row."""
    import make_sprites
    from make_sprites import ellipse, polygon, render, ring, star_points, write_png

    star = polygon(star_points(0.5, 0.54, 0.48, 0.2))
    hole = polygon(star_points(0.5, 0.56, 0.26, 0.11))
    disc = ellipse(0.5, 0.5, 0.4, 0.4)
    edge = ring(0.5, 0.5, 0.46, 0.38)
    pictures = {
        WAVEBAND_F_STAR[0]: render(32, [(star, RISE, 0xFF)]),
        WAVEBAND_F_STAR[1]: render(32, [(star, FALL, 0xFF)]),
        WAVEBAND_H_STAR[0]: render(32, [(star, RISE, 0xFF), (hole, WINDOW, 0xFF)]),
        WAVEBAND_H_STAR[1]: render(32, [(star, FALL, 0xFF), (hole, WINDOW, 0xFF)]),
        WAVEBAND_EMA_DOT[0]: render(24, [(disc, RISE, 0xFF), (edge, "FFFFFF", 0xC0)]),
        WAVEBAND_EMA_DOT[1]: render(24, [(disc, FALL, 0xFF), (edge, "FFFFFF", 0xC0)]),
        WAVEBAND_YELLOW_DOT[0]: render(24, [(disc, WAVEBAND_YELLOW, 0xFF)]),
        WAVEBAND_YELLOW_DOT[1]: render(24, [(disc, WAVEBAND_YELLOW, 0xFF), (edge, "FFFFFF", 0xC0)]),
    }
    for name, rows in pictures.items():
        write_png(os.path.join(MEDIA, name), rows)
    # The filter: both kinds, the first kind only, the second only.
    left = polygon(star_points(0.3, 0.54, 0.26, 0.11))
    right = polygon(star_points(0.7, 0.54, 0.26, 0.11))
    frames = [render(40, [(left, RISE, 0xFF), (right, FALL, 0xFF)]),
              render(40, [(left, RISE, 0xFF), (right, LINE, 0xFF)]),
              render(40, [(left, LINE, 0xFF), (right, FALL, 0xFF)])]
    write_png(os.path.join(MEDIA, WAVEBAND_FILTER), [sum((f[y] for f in frames), []) for y in range(40)])
    del make_sprites


def voxa_waveband():
    waveband_pictures()
    w, h, sw = KLINE_AREA_W, KLINE_AREA_H, KLINE_SIDE_W
    sl = w - sw
    num_w, cl, date_h, sep_h, filter_h, axis_w = 80, 88, 24, 6, 44, 88
    cw = sl - cl - axis_w
    top_h = 44
    ct = top_h + 36
    free = h - filter_h - (ct + sep_h + date_h)
    ch, vh = 2 * free // 3, free // 3
    vt = ct + ch + date_h + sep_h
    summary = ('<font color=%s>多方訊號</font> 距今 %d 根　'
               '<font color=%s>空方訊號</font> 距今 %d 根')
    objs = [
        panel("BgPanel", 0, 0, w, h, WINDOW, Hint="%d %d" % (w, h)),
        html("SummaryViewer", cl - 8, 4, cw - 320, 36, [], size=17, bar=False, ScrollType="SCROLL_NONE",
             ClientMargin="4", Hint=summary),
        obj("SwitchButton", "bitbutton", cl + cw - 300, 4, 60, 36, Caption="", Color=argb(RAISED),
            BevelStyle="BEVEL_NONE", Glyph={"Bitmap": WAVEBAND_FILTER, "Stretch": "1", "UV": "0 0 0.333333 1"},
            **font(12, TEXT, CENTER)),
        button("SetupButton", cl + cw - 232, 4, 120, 36, "移動停利", size=17, color=RAISED),
        button("InfoButton", cl + cw - 104, 4, 104, 36, "說明", size=17, color=RAISED, Hint=VOXA_INFO_URL),
        html("SubDescriptionViewer0", cl - 8, top_h, cw + 8, 34, [], size=16, bar=False, ScrollType="SCROLL_NONE",
             ClientMargin="4"),
        panel("ChartPanel", cl, ct, cw, ch, WINDOW),
        panel("SeperatePanel", 0, ct + ch + date_h, sl, sep_h, BOARD),
        panel("VolumePanel", cl, vt, cw, vh, WINDOW),
        html("SubDescriptionViewer1", cl - 8, vt, cw + 8, 28, [], size=15, bar=False, ScrollType="SCROLL_NONE",
             ClientMargin="4"),
        panel("FilterPanel", 0, h - filter_h, sl, filter_h, BOARD),
        obj("ScrollBar0", "scrollbar", cl, h - filter_h + 14, cw, 16, Orientation="HORIZONTAL",
            **scroll_bar_colors("")),
        panel("SeperatePanel1", sl, 0, 2, h, LINE),
    ]
    objs += [hidden(item) for item in [
        obj("StartEdit", "edit", 8, h - filter_h + 6, 160, 32, Hint="起始日", ShowHintWhenEmpty="true",
            AutoSize="false", Color=argb(RAISED), BevelStyle="BEVEL_NONE", **font(16, TEXT, LEFT_MIDDLE)),
        obj("EndEdit", "edit", 200, h - filter_h + 6, 160, 32, Hint="結束日", ShowHintWhenEmpty="true",
            AutoSize="false", Color=argb(RAISED), BevelStyle="BEVEL_NONE", **font(16, TEXT, LEFT_MIDDLE)),
        label("EditLabel", 168, h - filter_h + 6, 32, 32, "~", 16, MUTED),
        panel("TrianglePanel", cl, ct, 8, 8, ACCENT),
        button("HighLowButton", cl, ct, 60, 28, "高低", size=14, color=RAISED),
        groups_mark("FStarButton", cl, ct, 24, WAVEBAND_F_STAR[0], WAVEBAND_F_STAR[1]),
        groups_mark("HStarButton", cl, ct, 24, WAVEBAND_H_STAR[0], WAVEBAND_H_STAR[1]),
        groups_mark("EmaDotButton", cl, ct, 16, WAVEBAND_EMA_DOT[0], WAVEBAND_EMA_DOT[1]),
        groups_mark("YellowDotButton", cl, ct, 16, WAVEBAND_YELLOW_DOT[0], WAVEBAND_YELLOW_DOT[1]),
        label("NumLabel", 4, ct, num_w, 20, "", 14, TEXT, 0x310),
        label("DateLabel", cl, ct + ch, 96, date_h, "", 14, MUTED),
        label("MarkLabel", cl, ct, 64, 20, "", 14, TEXT),
        panel("XPanel", cl, ct + ch, 104, date_h, RAISED),
        label("XLabel", cl, ct + ch, 104, date_h, "", 14, TEXT),
        panel("YPanel", cl + cw, ct, axis_w - 4, 22, ACCENT),
        label("YLabel", cl + cw, ct, axis_w - 4, 22, "", 14, WINDOW),
        label("NoDataLabel1", cl, ct, cw, ch, "資料載入中", 20, MUTED),
        label("NoDataLabel3", cl, vt, cw, vh, "資料載入中", 20, MUTED),
        label("NoDataLabel4", cl, ct, cw, 40, "資料載入中", 20, MUTED),
    ]]
    # The side: best five over the day's trades.
    objs += browse_depth(0, sl + 2, sw - 2, {})
    lt = BROWSE_DEPTH_H + 4
    trades = trade_list(sl + 2, lt, sw - 2, h - lt, KLINE_TRADE_HEADERS)
    trades[2]["Font"] = font(15, TEXT)["Font"]  # "hh:mm:ss" fits its column
    objs.append(trades)
    return objs



# ---- end of voxawave layouts ----

# ---- layouts: Voxa condition combinations (voxacomb) ----

# The two condition-combination pages (the member's tactics and the Voxa
# combinations) share one column between the stock list and the analysis
# area: the card list, or in its place the condition editor (the edited
# card's board on top, the two tabs and the condition grid under it).
COMB_W = 460
COMB_TITLE_H = 56
COMB_ROW = 36  # one condition row of a card or of the board
COMB_CARD_TOP = 52
COMB_CARD_BOTTOM = 12
COMB_CELL_H, COMB_TAB_H = 48, 44


def comb_piece(name, left, top, width, height, picture):
    """A card piece: our own picture, outlined in the accent colour when the
    card is the selected one (down)."""
    return obj(name, "bitbutton", left, top, width, height, Caption="", Color=argb(BOARD, 0), BevelStyle="BEVEL_NONE",
               Flat="true", Glyph={"Bitmap": picture + ".png", "Stretch": "1"},
               DownGlyph={"Bitmap": picture + "_down.png", "Stretch": "1"}, **font(20))


def comb_picture(name, left, top, size, picture):
    return obj(name, "bitpanel", left, top, size, size, Color=argb(WINDOW, 0), BevelStyle="BEVEL_NONE",
               Glyph={"Bitmap": picture, "Stretch": "1"})


def comb_cell(name, left, top, width, color):
    """A condition cell: names of six characters fit its width."""
    cell = side_button(name, left, top, width, COMB_CELL_H, "", color, Selectable="true")
    cell[2].update(font(17, color, CENTER))
    cell[2]["DownFont"] = font(17, ACCENT, CENTER | BOLD)["Font"]
    return cell


def combination_page_frame(title, long_tab, short_tab, hint, empty):
    lw, cw = PAGE_LEFT_W, COMB_W
    x0, right = lw, lw + COMB_W
    header = {o[0] for o in page_header(lw, 1920 - lw, False)} | {"BgBasePanel", "ExpPanel"}
    dropped = {"GroupButton", "GroupOpenButton", "EditButton"} | header
    objs = [o for o in page_frame() if o[0] not in dropped and not o[0].startswith(("RankButton", "ArrawButton"))]
    objs.append(label("ListTitleLabel", 0, 0, lw - 2, 60, "符合全部條件的股票", 20, MUTED))
    objs += [
        panel("BgBasePanel", right, PAGE_HEADER_H + 2, 1920 - right, PAGE_H - PAGE_HEADER_H - 2, WINDOW),
        panel("ExpPanel", right, PAGE_HEADER_H + 2, 1920 - right, 0, WINDOW, 0, Pickable="false", Visible="false"),
    ]
    objs += page_header(right, 1920 - right, False)
    th = COMB_TITLE_H
    card_x, card_w = x0 + 12, cw - 32
    top = th + 8  # the first card's top piece; the board's place in the editor
    rows_top = top + COMB_CARD_TOP
    board_h = 5 * COMB_ROW
    tab_top = rows_top + board_h + COMB_CARD_BOTTOM + 44
    cell_top = tab_top + COMB_TAB_H + 8
    col_w = (cw - 10) // 3
    objs += [
        panel("ListBackPanel", x0, 0, cw, PAGE_H, BOARD),
        panel("ListLine", right - 2, 0, 2, PAGE_H, LINE),
        label("TopLabel", x0 + 96, 0, cw - 272, th, title, 22, TEXT),
        button("FilterButton", x0 + 8, 8, 80, 40, "篩選", size=18, color=RAISED),
        hidden(button("NewButton", right - 168, 8, 72, 40, "新增", size=18, color=RAISED)),
        obj("EditButton", "button", right - 88, 8, 72, 40, Caption="編輯", Color=argb(RAISED), BevelStyle="BEVEL_NONE",
            Flat="true", Selectable="true", UseDownFont="true", DownFont=font(18, ACCENT, CENTER | BOLD)["Font"],
            **font(18)),
        # The editor: the grid panel starts at the board, which its painter
        # draws; the tabs and the cells follow under it.
        panel("BrokerListPanel", x0, th, cw - 10, PAGE_H - th - 56, BOARD),
        hidden(panel("BoardPanel0", card_x, top, card_w, COMB_CARD_TOP, RAISED)),
        hidden(panel("BoardPanel1", card_x, rows_top, card_w, board_h, RAISED)),
        hidden(panel("BoardPanel2", card_x, rows_top + board_h, card_w, COMB_CARD_BOTTOM, RAISED)),
        obj("NameEdit", "edit", card_x + 16, top + 6, card_w - 32, 40, Hint="策略名稱", ShowHintWhenEmpty="true",
            AutoSize="false", Color=argb(WINDOW), BevelStyle="BEVEL_NONE", CaretColor=argb(ACCENT),
            **font(20, TEXT, LEFT_MIDDLE)),
        hidden(label("HintLabel", card_x, rows_top + board_h + COMB_CARD_BOTTOM + 4, card_w, 36, hint, 18, MUTED)),
        side_button("FuncButton0", x0 + 8, tab_top, (cw - 26) // 2, COMB_TAB_H, long_tab, RISE, Selectable="true"),
        side_button("FuncButton1", x0 + 8 + (cw - 26) // 2 + 2, tab_top, (cw - 26) // 2, COMB_TAB_H, short_tab, FALL,
                    Selectable="true"),
        hidden(comb_cell("LongButton", x0 + 8, cell_top, col_w - 8, RISE)),
        hidden(comb_cell("ShortButton", x0 + 8, cell_top, col_w - 8, FALL)),
        # The card list lies over the editor (hidden while the editor shows).
        panel("ConditionListPanel", x0, th, cw - 10, PAGE_H - th, BOARD),
        obj("ScrollBar3", "scrollbar", right - 8, th, 4, PAGE_H - th, **scroll_bar_colors("")),
        # A card: top piece with the name and the buttons, one row per
        # condition, the bottom piece (twice its height apart from the next).
        hidden(comb_piece("BoardButton0", card_x, top, card_w, COMB_CARD_TOP, "comb_card_top")),
        hidden(comb_piece("BoardButton1", card_x, rows_top, card_w, COMB_ROW, "comb_card_middle")),
        hidden(comb_piece("BoardButton2", card_x, rows_top + COMB_ROW, card_w, COMB_CARD_BOTTOM, "comb_card_bottom")),
        hidden(label("NameLabel", card_x + 16, top, card_w - 160, COMB_CARD_TOP, "", 22, TEXT, LEFT_MIDDLE | BOLD)),
        hidden(comb_picture("DotPanel", card_x + 20, rows_top + (COMB_ROW - 12) // 2, 12, "comb_dot.png")),
        hidden(label("ConditionLabel", card_x + 44, rows_top, card_w - 60, COMB_ROW, "", 20, TEXT, LEFT_MIDDLE)),
        hidden(button("StartButton", card_x + card_w - 84, top + 8, 72, 36, "執行", size=18, color=WINDOW)),
        hidden(button("EditableButton", card_x + card_w - 140, top + 8, 80, 36, "修改", size=18, color=WINDOW)),
        hidden(comb_picture("DelPanel", card_x + card_w - 48, top + 10, 32, "comb_delete.png")),
        hidden(panel("NoDataPanel", card_x, top, card_w, 160, RAISED)),
        hidden(label("NoDataLabel", card_x, top, card_w, 160, empty, 20, MUTED)),
        hidden(button("OkButton", x0 + 12, PAGE_H - 56, (cw - 40) // 2, 48, "確定", primary=True, size=22,
                      color=RAISED)),
        hidden(button("CancelButton", x0 + 20 + (cw - 40) // 2, PAGE_H - 56, (cw - 40) // 2, 48, "取消", size=22,
                      color=RAISED)),
        hidden(button("ConfirmButton", x0 + 12, PAGE_H - 56, cw - 32, 48, "完成", primary=True, size=22,
                      color=RAISED)),
    ]
    return objs


def conbine_page_frame():
    """The member's tactics: cards of saved tactics, or the condition editor."""
    return combination_page_frame("我的策略", "多方條件", "空方條件", "點選下方條件，最多五個", "尚無策略，請按「編輯」後「新增」")


def conbine_voxa_page_frame():
    """The Voxa combinations: the same column, with a refresh button that
    runs the selected combination again."""
    objs = combination_page_frame("條件組合", "多方條件", "空方條件", "最多五個條件，白色為共用條件",
                                  "尚無條件組合，請按「新增」")
    objs.append(button("RefreshButton", PAGE_LEFT_W - 96, 8, 80, 44, "更新", size=18, color=RAISED))
    return objs

# ---- end of voxacomb layouts ----

# ---- layouts: Plen induction (pleninduction) ----

PLEN_SWITCHES = ["高低點連線", "壓力線", "支撐線", "MA5", "MA10", "MA20", "買賣點"]
PLEN_KINDS = ["成交量", "動能", "ATR通道", "比較值", "訊號值", "指標值", "KD", "MACD", "RSI", "DMI",
              "外資", "投信", "自營商", "乖離率", "K棒盒"]
PLEN_PERIODS = ["1分", "5分", "15分", "30分", "60分", "日線", "週線", "月線"]
PLEN_LOWER = ["MACD", "成交量", "KD", "RSI", "DMI"]
PLEN_FAMILIES = ["全部訊號", "多方策略", "空方策略"]
PLEN_COMPARES = ["值4", "值5", "值6"]


def plen_tab_look(size):
    props = font(size, TEXT, CENTER)
    props.update({"UseDownFont": "true", "DownFont": font(size, ACCENT, CENTER | BOLD)["Font"]})
    return props


def plen_induction_page(compact=False):
    """The partner service's induction screen: the daily chart with its
    switch strip, the two-half indicator panel and its function strip at the
    left; the signal list (view 0) or three lower panels of other periods
    (view 1) at the right. The compact form is narrower and shows 30 bars."""
    w, h = 1920 - PAGE_LEFT_W, PAGE_H - PAGE_HEADER_H - 2
    lw = 420 if compact else 520  # the right-hand views
    sl = w - lw
    scale_w, date_h, sep_h, title_h, func_h, filter_h, row_h = 84, 26, 4, 28, 44, 32, 72
    cl = 8
    cw = sl - cl - scale_w - 8
    chart_top = 4
    func_top = h - filter_h - func_h
    x_h = date_h
    area = func_top - (chart_top + sep_h + date_h)
    pane_h = area // 2
    chart_h = pane_h - x_h
    sep_top = chart_top + chart_h + date_h + date_h
    row_top = sep_top - date_h
    pane_top = sep_top + sep_h
    sel_w = 132
    objs = [
        panel("BgPanel", 0, 0, w, h, WINDOW, Hint="%d,%d" % (w, h)),
        panel("ChartPanel", cl, chart_top, cw, chart_h, WINDOW),
        hidden(html("SubDescriptionViewer0", cl, chart_top, cw + scale_w, 30, [], size=16, bar=False,
                    ScrollType="SCROLL_NONE", ClientMargin="4")),
        hidden(panel("TrianglePanel", 0, 0, 8, 8, WINDOW)),
        panel("SeperatePanel", 0, sep_top, sl, sep_h, LINE),
        hidden(obj("ScrollBar2", "scrollbar", cl, 0, 100, 8, Orientation="HORIZONTAL", **scroll_bar_colors(""))),
        panel("VolumePanel", cl, pane_top, cw, pane_h, WINDOW),
        hidden(html("SubDescriptionViewer1", cl, pane_top, cw + scale_w - sel_w, title_h, [], size=15, bar=False,
                    ScrollType="SCROLL_NONE", ClientMargin="4")),
        button("FuncSelectButton", cl, pane_top, sel_w, title_h, PLEN_KINDS[0], size=15, color=RAISED),
        obj("FuncOpenButton", "button", cl + sel_w - 24, pane_top + 2, 22, title_h - 4, Caption="▼",
            Color=argb(RAISED, 0), BevelStyle="BEVEL_NONE", Flat="true", Selectable="true",
            UseDownFont="true", DownFont=font(12, ACCENT, CENTER)["Font"], Pickable="false", **font(12, MUTED)),
        hidden(panel("FullBasePanel", 0, 0, sl, func_top, WINDOW)),
        hidden(panel("FullChartPanel", cl, chart_top, cw, func_top - chart_top - 2 * date_h, WINDOW)),
        obj("FullButton", "button", cl, row_top, 96, date_h, Caption="▲ 放大", Color=argb(RAISED),
            BevelStyle="BEVEL_NONE", Flat="true", Selectable="true", **plen_tab_look(15)),
        panel("CheckPanel", cl + 104, row_top, sl - cl - 112, date_h, WINDOW),
        hidden(kline_arrow("LeftButton0", cl + 104, row_top, date_h, "left")),
        hidden(kline_arrow("RightButton0", sl - 36, row_top, date_h, "right")),
        panel("FuncPanel", 0, func_top, sl, func_h, RAISED),
        hidden(kline_arrow("LeftButton1", 0, func_top + 8, func_h - 16, "left")),
        hidden(kline_arrow("RightButton1", sl - 28, func_top + 8, func_h - 16, "right")),
        hidden(obj("ScrollBar3", "scrollbar", cl, 0, 100, 8, Orientation="HORIZONTAL", **scroll_bar_colors(""))),
        panel("FilterPanel", 0, h - filter_h, sl, filter_h, BOARD),
        obj("ScrollBar0", "scrollbar", cl, h - filter_h + 8, cw, filter_h - 16, Orientation="HORIZONTAL",
            **scroll_bar_colors("")),
        hidden(label("NumLabel", cl + cw + 4, 0, scale_w - 4, 20, "", 14, MUTED, LEFT_MIDDLE)),
        hidden(label("DateLabel", 0, 0, 64, date_h, "", 14, MUTED)),
        hidden(label("MarkLabel", 0, 0, 76, 22, "", 14, TEXT)),
        hidden(obj("TriggerButton", "bitbutton", 0, 0, 16, 16, Caption="", Color=argb(WINDOW, 0),
                   BevelStyle="BEVEL_NONE", Flat="true", Pickable="false",
                   Glyph=tech_glyph("induction_low.png"), DownGlyph=tech_glyph("induction_high.png"))),
        hidden(panel("XPanel", cl, chart_top + chart_h, 120, x_h, RAISED)),
        hidden(label("XLabel", cl, chart_top + chart_h, 120, x_h, "", 15, TEXT)),
        hidden(panel("YPanel", cl + cw, chart_top, scale_w, 24, RAISED)),
        hidden(label("YLabel", cl + cw, chart_top, scale_w, 24, "", 15, TEXT)),
        hidden(panel("SupportPanel", cl + cw, 0, scale_w, 24, RAISED)),
        hidden(label("SupportLabel", cl + cw, 0, scale_w, 24, "", 15, "F8C91C")),
        hidden(label("NoDataLabel", cl, chart_top, cw, 40, "資料載入中", 20, MUTED)),
    ]
    # The indicator panel's kind-3 series, in its lower half.
    cx = cl + cw - 3 * 88
    for i, caption in enumerate(PLEN_COMPARES):
        item = check("CheckBox%d" % i, cx + i * 88, pane_top + pane_h // 2, 0, caption)
        item[2].update({"Width": 22, "Height": 22, "CaptionPadding": "6"})
        item[2].update(font(14, TEXT, LEFT_MIDDLE))
        objs.append(item)
    # The switch strip: the screen places the boxes; the first six are stored.
    bx = cl + 104 + 8
    for i, caption in enumerate(PLEN_SWITCHES):
        item = check("BitCheckBox%d" % i, bx, row_top + 1, 0, caption)
        item[2].update({"Width": 24, "Height": 24, "CaptionPadding": "8"})
        item[2].update(font(15, TEXT, LEFT_MIDDLE))
        objs.append(item)
        wide = sum(1 for ch in caption if ord(ch) > 0x7F)
        bx += 24 + 8 + 17 * wide + 10 * (len(caption) - wide) + 24
    for i, caption in enumerate(PLEN_KINDS):
        objs.append(hidden(obj("FuncButton%d" % i, "button", 0, func_top + 6, 104, func_h - 12, Caption=caption,
                               Color=argb(RAISED), BevelStyle="BEVEL_NONE", Flat="true", Selectable="true",
                               **plen_tab_look(17))))
    box = dict(AutoItemHeight="false", TextPadding="10", GridColor=argb(LINE), Color=argb(RAISED),
               BevelStyle="BEVEL_NONE", HighlightColor=argb(ACCENT, 0x40), **font(16, TEXT, LEFT_MIDDLE))
    objs.append(hidden(obj("FuncListBox", "listbox", cl, pane_top + title_h, sel_w, 32 * len(PLEN_KINDS),
                           Items="\n".join(PLEN_KINDS), ItemHeight="32", ItemWidth=str(sel_w), **box)))

    # The right-hand views and their two buttons.
    rx, rw = sl + 8, lw - 28
    tw = (lw - 16) // 2
    objs.append(panel("SeperatePanel1", sl, 0, 2, h, LINE))
    for i, caption in enumerate(["訊號清單", "多週期"]):
        objs.append(obj("FilterButton%d" % i, "bitbutton", sl + 8 + i * tw, 4, tw - 4, 40, Caption=caption,
                        Color=argb(RAISED), BevelStyle="BEVEL_NONE", Flat="true", Selectable="true",
                        DownGlyph=tech_glyph("detail_tab_down.png"), **plen_tab_look(18)))
    fw = (lw - 16) // 3
    for i, caption in enumerate(PLEN_FAMILIES):
        objs.append(obj("LogButton%d" % i, "button", sl + 8 + i * fw, 48, fw - 4, 34, Caption=caption,
                        Color=argb(BOARD), BevelStyle="BEVEL_NONE", Flat="true", Selectable="true",
                        **plen_tab_look(16)))
    list_top = 128
    y0 = list_top
    objs += [
        button("StrategyButton", rx, 86, lw - 16, 38, "全部策略", size=17, color=RAISED),
        obj("OpenButton", "button", w - 40, 90, 28, 30, Caption="▼", Color=argb(RAISED, 0),
            BevelStyle="BEVEL_NONE", Flat="true", Selectable="true", Pickable="false", UseDownFont="true",
            DownFont=font(14, ACCENT, CENTER)["Font"], **font(14, MUTED)),
        panel("ItemListPanel", rx, list_top, rw, h - list_top, WINDOW),
        list_scroll("ScrollBar1", w - 14, list_top, h - list_top),
        hidden(panel("BoardPanel", rx, y0, rw, row_h, BOARD)),
        # A row: the signal's name (a pool-history row its day's marker),
        # price and change; under them the time and the two captions. A
        # row that starts a date has the date between two rules on top.
        hidden(panel("TriggerPanel", rx + 8, y0 + 11, rw - 16, 1, LINE)),
        hidden(label("TriggerLabel", rx + rw // 2 - 70, y0, 140, 22, "", 14, MUTED)),
        hidden(panel("LinePanel", rx, y0, rw, 1, LINE)),
        hidden(label("NameLabel", rx + 8, y0 + 22, 150, 28, "", 18, TEXT, LEFT_MIDDLE)),
        hidden(label("ScoutLabel", rx + 8, y0 + 22, 150, 28, "", 18, ACCENT, LEFT_MIDDLE | BOLD)),
        hidden(label("PriceLabel", rx + 150, y0 + 22, 120, 28, "", 16, TEXT, 0x310)),
        hidden(label("DecLabel", rx + 280, y0 + 22, rw - 288, 28, "", 16, TEXT, 0x310)),
        hidden(label("TimeLabel", rx + 8, y0 + 48, 140, 22, "", 14, MUTED, LEFT_MIDDLE)),
        hidden(label("MessageLabel", rx + 150, y0 + 48, 120, 22, "觸發價", 14, MUTED, 0x310)),
        hidden(label("StateLabel", rx + 280, y0 + 48, rw - 288, 22, "漲跌幅", 14, MUTED, 0x310)),
        hidden(label("NoneLabel", rx, y0 + 40, rw, 40, "沒有訊號", 18, MUTED)),
        obj("StrategyListBox", "listbox", rx, 124, lw - 16, 40 * 8, ItemHeight="40", ItemWidth=str(lw - 16),
            **box),
    ]
    # View 1: three lower panels, each a K-line of a chosen period over one
    # chosen indicator; the screen lays them out in thirds.
    mt = 48
    mh = h - mt
    third = mh // 3
    gap, md, sb = 4, 20, 8
    objs += [
        panel("MultiChartPanel", sl + 2, mt, lw - 2, mh, BOARD),
        hidden(panel("SeperatePanel2", sl + 2, mt, lw - 2, gap, LINE)),
        hidden(label("MNumLabel", w - 64, 0, 60, 18, "", 12, MUTED, LEFT_MIDDLE)),
        hidden(label("MDateLabel", 0, 0, 80, md, "", 12, MUTED)),
    ]
    pw = lw - 2 - 16 - 64
    # The panels first: each chooser button is drawn over its panel's corner.
    buttons = []
    for i in range(3):
        o = mt + i * third
        free = third - 2 * (sb + gap + md)
        main_h, sub_h = free * 3 // 5, free * 2 // 5
        objs += [
            panel("MainPanel%d" % i, sl + 10, o + gap, pw, main_h, WINDOW),
            panel("SubPanel%d" % i, sl + 10, o + 2 * gap + main_h + 2 * md, pw, sub_h, WINDOW),
            obj("MultiScrollBar%d" % i, "scrollbar", sl + 10, o + 2 * gap + main_h + sub_h + 2 * md + sb // 2, pw, sb,
                Orientation="HORIZONTAL", **scroll_bar_colors("")),
        ]
        buttons += [
            button("SelectMainButton%d" % i, sl + 10, o, 72, md, PLEN_PERIODS[(1, 2, 4)[i]], size=13,
                   color=RAISED),
            button("SelectSubButton%d" % i, sl + 10, o + gap + main_h + 2 * md, 72, md,
                   PLEN_LOWER[(0, 2, 4)[i]], size=13, color=RAISED),
        ]
    objs += buttons
    objs += [
        hidden(obj("ListBox0", "listbox", sl + 10, mt + md, 96, 30 * len(PLEN_PERIODS), Items="\n".join(PLEN_PERIODS),
                   ItemHeight="30", ItemWidth="96", **box)),
        hidden(obj("ListBox1", "listbox", sl + 10, mt + md, 96, 30 * len(PLEN_LOWER), Items="\n".join(PLEN_LOWER),
                   ItemHeight="30", ItemWidth="96", **box)),
    ]
    return objs


# ---- end of pleninduction layouts ----

# ---- layouts: Plen charts (plenchart) ----

# The kama screen: the score gauge with its label, the buy/sell donut with
# the amounts, the description line over the minute candles, the volume,
# score and kama bands over the window's scroll bar; the best five at the
# right over the day's trades. Gauge cells, stars and rings are glyph strips
# drawn by the screen.
PLEN_SCORE_CELLS = "plen_score_cells.png"
PLEN_SCORE_STARS = "plen_score_stars.png"
PLEN_BULL_RING = "plen_bull_ring.png"
PLEN_BEAR_RING = "plen_bear_ring.png"
PLEN_CELL_W, PLEN_CELL_H, PLEN_STAR, PLEN_RING = 22, 40, 36, 124


def plen_pictures():
    """The gauge's cell strip (unlit, lit), its star strip (empty, full,
    half) and the donut's two rings."""
    import make_sprites
    from make_sprites import polygon, render, ring, star_points, write_png

    def strip(frames):
        return [sum((frame[y] for frame in frames), []) for y in range(len(frames[0]))]

    cell = polygon([(0.14, 0.06), (0.86, 0.06), (0.86, 0.94), (0.14, 0.94)])
    cells = [render(PLEN_CELL_W, [(cell, LINE, 0xFF)], PLEN_CELL_H),
             render(PLEN_CELL_W, [(cell, RISE, 0xFF)], PLEN_CELL_H)]
    star = polygon(star_points(0.5, 0.53, 0.47, 0.2))
    left = polygon([(0, 0), (0.5, 0), (0.5, 1), (0, 1)])
    half = lambda x, y: star(x, y) and left(x, y)
    stars = [render(PLEN_STAR, [(star, LINE, 0xFF)]), render(PLEN_STAR, [(star, ACCENT, 0xFF)]),
             render(PLEN_STAR, [(star, LINE, 0xFF), (half, ACCENT, 0xFF)])]
    write_png(os.path.join(MEDIA, PLEN_SCORE_CELLS), strip(cells))
    write_png(os.path.join(MEDIA, PLEN_SCORE_STARS), strip(stars))
    for name, colour in ((PLEN_BULL_RING, RISE), (PLEN_BEAR_RING, FALL)):
        write_png(os.path.join(MEDIA, name), render(PLEN_RING, [(ring(0.5, 0.5, 0.49, 0.36), colour, 0xFF)]))
    del make_sprites


def plen_glyph(name, left, top, width, height, picture, frames):
    return hidden(obj(name, "bitpanel", left, top, width, height, Color=argb(WINDOW, 0), BevelStyle="BEVEL_NONE",
                      Glyph={"Bitmap": picture, "UV": "0 0 %g 1" % (1.0 / frames), "Stretch": "1"}))


def plen_kama():
    plen_pictures()
    w, h, sw = KLINE_AREA_W, KLINE_AREA_H, KLINE_SIDE_W
    sl = w - sw
    num_w, x_h = 80, 24
    cl = num_w + 8
    cw = sl - cl - 16
    gauge_w = 20 * PLEN_CELL_W + 2 * PLEN_STAR + 16
    donut_l = cl + gauge_w + 24
    amount_l = donut_l + PLEN_RING + 20
    ct = 188
    ch = (h - ct) * 36 // 100
    bt = ct + ch + x_h + 8
    sb_h = 14
    objs = [
        panel("BgPanel", 0, 0, w, h, WINDOW, Hint="%d %d" % (w, h)),
        panel("KamaPanel", cl, 10, gauge_w, PLEN_CELL_H + 8, WINDOW),
        plen_glyph("ScorePanel", cl, 14, PLEN_CELL_W, PLEN_CELL_H, PLEN_SCORE_CELLS, 2),
        plen_glyph("StarPanel", cl + 20 * PLEN_CELL_W + 12, 16, PLEN_STAR, PLEN_STAR, PLEN_SCORE_STARS, 3),
        html("KamaLabel", cl, 64, gauge_w, 64, [], size=26, bar=False, ScrollType="SCROLL_NONE", ClientMargin="4"),
        panel("DonusPanel", donut_l, 6, PLEN_RING, PLEN_RING, WINDOW),
        plen_glyph("BullPanel", donut_l, 6, PLEN_RING, PLEN_RING, PLEN_BULL_RING, 1),
        plen_glyph("BearPanel", donut_l, 6, PLEN_RING, PLEN_RING, PLEN_BEAR_RING, 1),
        label("BullLabel", amount_l, 12, sl - amount_l - 8, 34, "", 20, RISE, LEFT_MIDDLE),
        label("BearLabel", amount_l, 50, sl - amount_l - 8, 34, "", 20, FALL, LEFT_MIDDLE),
        label("NetFundsLabel", amount_l, 88, sl - amount_l - 8, 34, "", 20, TEXT, LEFT_MIDDLE),
        panel("SeparatorPanel", 0, 138, sl, 1, LINE),
        html("Description", cl, 144, cw, 40, [], size=16, bar=False, ScrollType="SCROLL_NONE", ClientMargin="4"),
        panel("RealTimePanel", cl, ct, cw, ch, WINDOW, 0),
        panel("BigBasePanel", 0, bt, sl, h - bt, WINDOW),
        panel("BigPanel", cl, bt + 4, cw, h - bt - 4 - sb_h - 4, WINDOW, 0),
        obj("ScrollBar", "scrollbar", cl, h - sb_h, cw, sb_h, Orientation="HORIZONTAL", **scroll_bar_colors("")),
    ]
    objs += [hidden(item) for item in [
        panel("XPanel", cl, ct + ch, 72, x_h, RAISED),
        label("XLabel", cl, ct + ch, 72, x_h, "", 14, TEXT),
        panel("YPanel", 4, ct, num_w, 22, ACCENT),
        label("YLabel", 4, ct, num_w, 22, "", 14, WINDOW),
        label("NumLabel", 4, ct, num_w, 20, "", 14, TEXT, 0x310),
        label("DateLabel", cl, ct + ch, 60, x_h, "", 14, MUTED),
        label("MainLabel", 0, 0, 4, 4, ""),
        label("MarkLabel", cl, ct, 64, 20, "", 14, TEXT),
        panel("ShinePanel", 0, 0, 4, 4, ACCENT), panel("ShineCenterPanel", 0, 0, 4, 4, ACCENT),
        panel("DotPanel", 0, 0, 4, 4, ACCENT), panel("DotPanel2", 0, 0, 4, 4, ACCENT),
        label("NoDataLabel1", cl, ct, cw, ch, "資料載入中", 20, MUTED),
        label("NoDataLabel3", cl, bt, cw, h - bt, "資料載入中", 20, MUTED),
        label("NoDataLabel4", cl, bt, cw, 40, "資料載入中", 20, MUTED),
        button("LockButton", cl + cw - 106, ct + 4, 100, 32, "解除鎖定", size=16, color=RAISED),
        html("LargeNameLabel", cl, bt, cw, 26, [], size=15, bar=False, ScrollType="SCROLL_NONE", ClientMargin="2"),
    ]]
    objs.append(panel("SeperatePanel1", sl, 0, 2, h, LINE))
    objs += browse_depth(0, sl + 2, sw - 2, {})
    lt = BROWSE_DEPTH_H + 4
    objs.append(panel("DetailBasePanel", sl + 2, lt, sw - 2, h - lt, WINDOW))
    objs.append(trade_list(sl + 2, lt, sw - 2, h - lt, KLINE_TRADE_HEADERS))
    return objs


# ---- end of plenchart layouts ----

# ---- layouts: Quomira summary (quomira) ----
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


def quomira_triggers(x, w, h):
    """The strategy-trigger list over [x, x + w)."""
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
        hidden(label("NameLabel2", rx + 8, y0 + 22, 150, 28, "", 18, TEXT, LEFT_MIDDLE)),
        hidden(label("PriceLabel2", rx + 150, y0 + 22, 84, 28, "", 16, TEXT, 0x310)),
        hidden(label("DecLabel2", rx + 242, y0 + 22, rw - 248, 28, "", 16, TEXT, 0x310)),
        hidden(label("MessageLabel2", rx + 8, y0 + 48, 72, 22, "策略觸發", 14, MUTED, LEFT_MIDDLE)),
        hidden(label("TimeLabel2", rx + 80, y0 + 48, 120, 22, "", 14, MUTED, LEFT_MIDDLE)),
        hidden(label("StateLabel2", rx + 150, y0 + 48, rw - 156, 22, "收盤價　　　　　漲跌幅", 14, MUTED, 0x310)),
        hidden(label("NoneLabel2", rx, y0 + 40, rw, 40, "沒有觸發紀錄", 18, MUTED)),
        hidden(obj("GroupListBox", "listbox", rx, list_top + 38, w - 16, 40 * len(QUOMIRA_STRATEGIES),
                   Items="\n".join(n for n, _ in QUOMIRA_STRATEGIES), **box)),
        hidden(obj("GroupIndexListBox", "listbox", rx, list_top + 38, 10, 10,
                   Items="\n".join(str(t) for _, t in QUOMIRA_STRATEGIES), **box)),
    ]
    return objs


def quomira_page(mini):
    quomira_disc()
    w = 1920 - PAGE_LEFT_W
    h = PAGE_H - PAGE_HEADER_H - 2
    lw = 420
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
    objs += quomira_triggers(w - lw, lw, h)
    return objs

# ---- end of quomira layouts ----

# ---- layouts: convertible bonds (cbond) ----

# The convertible-bond page: the bond table over the whole page (type
# buttons and the search at its top, the nineteen column titles side by side,
# rows drawn from the hidden templates), and under it the page frame's stock
# list, header and analysis area for the second tab.
CB_STRIP = 64
CB_TITLE_H = 56
CB_ROW_H = 80
CB_COLUMNS = [  # (caption, width)
    ("股票", 168), ("可轉債", 132), ("股價", 96), ("走勢", 64), ("債價", 96), ("發行價", 88), ("溢價率", 88),
    ("轉換價", 88), ("平價", 88), ("核准日", 100), ("收件日", 100), ("生效日", 100), ("到期日", 100),
    ("詢圈期間", 132), ("掛牌日", 100), ("拆解日", 100), ("存續/賣回", 136), ("首次", 64), ("備註", 64),
]
# The analysis tabs of the second tab, by button number (12 is unused).
CB_TABS = {0: ("AnalyseRealtimeChartUI", "走勢"), 1: ("AnalyseKlineUI", "K線"), 2: ("AnalysePriceUI", "價量"),
           3: ("AnalyseLegalUI", "法人"), 4: ("AnalyseMarginUI", "融資券"), 5: ("AnalyseMainforceUI", "主力"),
           6: ("AnalyseChipsUI", "籌碼"), 7: ("AnalyseShareholderUI", "股權"), 8: ("AnalyseReportUI", "財報"),
           9: ("AnalyseFinanceUI", "財務"), 10: ("AnalyseCalendarUI", "行事曆"), 11: ("AnalyseSupervisorUI", "董監"),
           13: ("AnalyseCBUI", "可轉債")}


def cb_page_frame():
    """The page frame of the bond pages: its stock list and header, and the
    analysis tabs of the stock-list view."""
    dropped = {"GroupButton", "GroupOpenButton", "EditButton", "SearchListBox", "GroupListBox", "CbButton"}
    objs = [o for o in page_frame()
            if o[0] not in dropped and not o[0].startswith(("RankButton", "ArrawButton", "PageButton"))]
    right = 1920 - 8
    for i, (hint, caption) in CB_TABS.items():
        objs.append(tab_button("PageButton%d" % i, right - (12 - i if i < 12 else i) * TAB_W, caption, hint))
    futures_sort_pictures()
    return objs


def cb_view_buttons():
    return [
        obj("TypeButton0", "button", 8, 8, 148, 48, Caption="可轉債列表", Color=argb(RAISED),
            BevelStyle="BEVEL_NONE", Flat="true", Selectable="true", **strategy_tab_look(20)),
        obj("TypeButton1", "button", 164, 8, 148, 48, Caption="個股分析", Color=argb(RAISED),
            BevelStyle="BEVEL_NONE", Flat="true", Selectable="true", **strategy_tab_look(20)),
    ]


def convertible_page():
    h, lw = PAGE_H, PAGE_LEFT_W
    objs = cb_page_frame()
    list_w = 1920 - 16
    row_top = CB_STRIP + CB_TITLE_H
    objs += [
        panel("ListPanel", 0, 0, 1920, h, WINDOW),
        panel("TitlePanel", 0, CB_STRIP, list_w, CB_TITLE_H, RAISED),
        panel("ItemListPanel", 0, CB_STRIP, list_w, h - CB_STRIP, WINDOW, 0),
        obj("ScrollBar", "scrollbar", list_w + 4, row_top, 8, h - row_top, Orientation="VERTICAL",
            **scroll_bar_colors("")),
    ]
    x = 0
    for i, (caption, width) in enumerate(CB_COLUMNS):
        objs.append(hidden(label("TitleLabel%d" % i, x, CB_STRIP, width, CB_TITLE_H, caption, 18, MUTED)))
        x += width
    objs += [
        hidden(futures_arrow("ArrawButton", 0, CB_STRIP, CB_TITLE_H)),
        hidden(label("NameLabel", 0, row_top + 2, 168, 52, "", 17, TEXT)),
        hidden(label("IndustryLabel", 0, row_top + 56, 168, 22, "", 14, ACCENT)),
        hidden(label("ContentLabel", 0, row_top, 96, CB_ROW_H, "", 18, TEXT)),
        hidden(button("NewPanel", 0, row_top + 6, 28, 22, "新", size=14, color=RISE, Pickable="false")),
        hidden(panel("LinePanel", 0, row_top + CB_ROW_H - 1, list_w, 1, LINE)),
        hidden(label("NoDataLabel", 0, h // 2 - 30, 1920, 60, "目前沒有可轉債資料", 24, MUTED)),
    ]
    # Above the list in both tabs: the tab buttons; in the table, the search.
    objs += cb_view_buttons()
    search = edit("SearchEdit", 1920 - 8 - 136 - 336, 8, 328, 48, "可轉債代號或名稱", reserve=8)
    search[1][2]["MaxLength"] = "10"
    objs += search
    objs.append(button("SearchButton", 1920 - 8 - 128, 8, 128, 48, "搜尋", size=20, color=RAISED))
    box = dict(ItemHeight="44", ItemWidth="464", GridColor=argb(LINE), AutoItemHeight="false", TextPadding="12",
               Visible="false", Color=argb(RAISED), BevelStyle="BEVEL_NONE", HighlightColor=argb(ACCENT, 0x40),
               **font(20, TEXT, LEFT_MIDDLE))
    box.update(scroll_bar_colors("VScrollBar."))
    objs.append(obj("SearchListBox", "listbox", 1920 - 8 - 464, 60, 464, 44 * 8, **box))
    return objs


# The bond-strategy lists: the view buttons and strategy tabs at the top, one
# title list box per tab (its Hint holds the column widths the rows use),
# transparent sort buttons over its columns, rows drawn from the templates.
# The Hint gives the column widths as fractions of the list box's width.
CB_COMMON = [("股票", 176), ("走勢", 64), ("可轉債", 132), ("股價", 96), ("債價", 96)]
CB_MARKS = {"A101": ("可賣回", "有擔保"), "A102": ("可提前贖回", "重設條款"), "A103": ("上櫃", "已轉換")}
CB_STRATEGY_TABS = {
    "convertiblebeforeui.xml": [("A101", "發行前", [("收件日", 132)]), ("A102", "生效前", [("生效日", 132)]),
                                ("A103", "掛牌前", [("轉換價", 108), ("掛牌日", 224), ("詢圈期間", 264)])],
    "convertibleafterui.xml": [("A104_1", "平價80以上", []), ("A104_2", "平價80-100", [])],
    "convertibleasui.xml": [("A201", "AS全部", []), ("A202", "AS低價", []), ("A203", "AS高殖利率", []),
                            ("A204", "AS短天期", []), ("A205", "AS大量", [])],
}
CB_SORTS = {"convertiblebeforeui.xml": 7, "convertibleafterui.xml": 5, "convertibleasui.xml": 9}
CB_AFTER_COLUMNS = [("停止轉換日", 160), ("漲跌", 108), ("成交量", 120), ("轉換價值", 132)]
CB_AS_COLUMNS = [("轉換價", 108), ("平價", 108), ("溢價率", 108), ("停止轉換日", 160), ("標的收盤", 120),
                 ("標的漲跌", 120), ("剩餘張數", 120), ("轉換比例", 120)]


def cb_columns(name, tab, hint, extra):
    if name == "convertibleafterui.xml":
        return CB_COMMON + (CB_AFTER_COLUMNS if tab == 0 else CB_AFTER_COLUMNS[:3])
    if name == "convertibleasui.xml":
        return CB_COMMON + CB_AS_COLUMNS
    first, second = CB_MARKS.get(hint, ("條件一", "條件二"))
    return CB_COMMON + extra + [(first, 120), (second, 120), ("殖利率", 108)]


def cb_strategy_page(name):
    h = PAGE_H
    objs = cb_page_frame()
    list_w = 1920 - 16
    row_top = CB_STRIP + CB_TITLE_H
    objs += [
        panel("ListPanel", 0, 0, 1920, h, WINDOW),
        panel("ItemListPanel", 0, row_top, list_w, h - row_top, WINDOW, 0),
        obj("ScrollBar", "scrollbar", list_w + 4, row_top, 8, h - row_top, Orientation="VERTICAL",
            **scroll_bar_colors("")),
    ]
    x = 320
    for i, (hint, caption, extra) in enumerate(CB_STRATEGY_TABS[name]):
        width = max(120, 26 * len(caption))
        objs.append(obj("FuncButton%d" % i, "button", x, 8, width, 48, Caption=caption, Hint=hint,
                        Color=argb(RAISED), BevelStyle="BEVEL_NONE", Flat="true", Selectable="true",
                        **strategy_tab_look(20)))
        x += width + 8
        columns = cb_columns(name, i, hint, extra)
        box = obj("TitleListBox%d" % i, "listbox", 0, CB_STRIP, list_w, CB_TITLE_H,
                  Headers="\n".join(c for c, _ in columns), ShowHeader="true", HeaderHeight=str(CB_TITLE_H),
                  HeaderColor=argb(RAISED), HeaderFont=font(18, MUTED)["Font"], ItemHeight="0",
                  Hint=" ".join("%.6f" % (w / list_w) for _, w in columns), Selectable="false", Color=argb(RAISED),
                  BevelStyle="BEVEL_NONE", Visible="false", **font(18, MUTED))
        objs.append(box)
    for i in range(CB_SORTS[name]):
        objs.append(hidden(obj("SortButton%d" % i, "button", 0, CB_STRIP, 96, CB_TITLE_H, Caption="",
                               Color=argb(RAISED, 0), BevelStyle="BEVEL_NONE", Flat="true")))
    objs += [
        hidden(futures_arrow("ArrawButton", 0, CB_STRIP, CB_TITLE_H)),
        hidden(label("NameLabel", 0, row_top + 2, 176, 52, "", 17, TEXT)),
        hidden(label("IndustryLabel", 0, row_top + 56, 176, 22, "", 14, ACCENT)),
        hidden(label("ContentLabel", 0, row_top, 96, CB_ROW_H, "", 18, TEXT)),
        hidden(panel("LinePanel", 0, row_top + CB_ROW_H - 1, list_w, 1, LINE)),
        hidden(label("NoDataLabel", 0, h // 2 - 30, 1920, 60, "目前沒有符合的可轉債", 24, MUTED)),
    ]
    objs += cb_view_buttons()
    return objs


# The bond-strategy page frame: seven strategy buttons (their Hints are the
# strategy ids) in two rows over the page frame's stock list.
CB_FRAME_STRATEGIES = [("C101", "低溢價"), ("C102", "高平價"), ("C103", "新掛牌"), ("C104", "近賣回"),
                       ("C105", "大量"), ("C106", "強勢股"), ("C107", "法人買")]


def powercb_page():
    lw = PAGE_LEFT_W
    row_h, gap = 48, 8
    list_top = 8 + 2 * (row_h + gap)
    objs = cb_page_frame()
    for o in objs:
        if o[0] == "StockListPanel":
            o[2]["Top"] = list_top
            o[2]["Height"] = PAGE_H - 56 - list_top
    width = (lw - 16 - 3 * gap) // 4
    for i, (hint, caption) in enumerate(CB_FRAME_STRATEGIES):
        left = 8 + (i % 4) * (width + gap)
        top = 8 + (i // 4) * (row_h + gap)
        toggle = voxa_toggle("FuncButton%d" % i, left, top, width, row_h, caption)
        toggle[2]["Hint"] = hint
        objs.append(toggle)
    objs.append(hidden(button("InfoButton", lw - 112, 8 + row_h + gap, 104, row_h, "說明", size=20,
                              color=RAISED)))
    return objs

# ---- end of cbond layouts ----

# ---- layouts: industry page (industry) ----

INDUSTRY_W = 720  # the sectors' column; the stock list and the analysis follow
INDUSTRY_ROW_H = 40  # one ranking row (HLinePanel's top minus the list's)
INDUSTRY_CELL_H = 52  # one concept or group cell


def industry_page_frame():
    """The industry page: three tabs over the sectors' column (treemaps over
    a two-column ranking list, or a grid of concepts or groups with its
    filter), then the stock list and the header with the analysis tabs."""
    iw, lw, h = INDUSTRY_W, PAGE_LEFT_W, PAGE_H
    ax = iw + lw
    keep_left = {"LeftPanel", "LeftLine", "StockListPanel", "AddPanel", "AddEdit", "AddButton", "BackButton",
                 "SearchListBox"}
    objs = [panel("BgPanel", 0, 0, 1920, h, WINDOW)]
    for name, kind, props in page_frame():
        if name not in keep_left:
            continue
        props = dict(props, Left=props["Left"] + iw)
        if name == "StockListPanel":
            props["Top"] = 0
            props["Height"] = h - 56
        objs.append((name, kind, props))
    objs += [
        panel("BgBasePanel", ax, PAGE_HEADER_H + 2, 1920 - ax, h - PAGE_HEADER_H - 2, WINDOW),
        panel("ExpPanel", ax, PAGE_HEADER_H + 2, 1920 - ax, 0, WINDOW, 0, Pickable="false", Visible="false"),
    ]
    objs += [o for o in page_header(ax, 1920 - ax, False) if not o[0].startswith(("PageButton", "CbButton"))]
    right = 1920 - 8
    for i, (hint, caption) in enumerate((("AnalyseKlineUI", "K線"), ("AnalyseInductionMiniUI", "歸納"),
                                         ("AnalyseChartUI", "走勢"))):
        tab = tab_button("PageButton%d" % i, right - (i + 1) * TAB_W, caption, hint)
        # The K-line tab stays where it is laid out; the page places the other two.
        tab[2]["Visible"] = "true" if i == 0 else "false"
        objs.append(tab)

    # The sectors' column.
    tw = (iw - 16 - 2 * 8) // 3
    objs += [
        panel("IndustryBasePanel", 0, 0, iw, h, BOARD),
        panel("VLinePanel", iw - 2, 0, 2, h, LINE),
    ]
    for i, caption in enumerate(("產業類股", "概念股", "集團股")):
        objs.append(side_button("TypeButton%d" % i, 8 + i * (tw + 8), 8, tw, 48, caption, TEXT, Selectable="true"))
    for i, caption in enumerate(("主類股", "次類股")):
        objs.append(side_button("FuncButton%d" % i, 8 + i * 100, 64, 96, 44, caption, TEXT, Selectable="true"))
    for i, caption in enumerate(("金額", "比重", "漲跌幅")):
        objs.append(side_button("SortButton%d" % i, 216 + i * 100, 64, 96, 44, caption, TEXT, Selectable="true"))
    objs.append(button("SectorListButton", iw - 8 - 112, 64, 112, 44, "類股比較", size=20, color=RAISED))
    for i, caption in enumerate(("今日", "3日", "5日", "10日", "20日")):
        objs.append(side_button("DayButton%d" % i, 8 + i * 76, 116, 72, 40, caption, TEXT, Selectable="true"))
    # Treemaps: the rising half left, the falling half right.
    map_top, map_h = 164, 330
    objs.append(panel("IndustryRatePanel", 8, map_top, iw - 16, map_h, WINDOW))
    # A tile's name: shrunk to the tile's width when it is longer.
    objs.append(hidden(label("HintLabel", 8, map_top, 100, 40, "", 17, TEXT, CENTER, Pickable="false",
                             CaptionAutoScale="true", FitCaptionPadding="4")))
    # The ranking list: rows painted from the templates of its first row.
    list_top = map_top + map_h + 8
    list_w = iw - 16 - 10
    objs.append(panel("IndustryListPanel", 8, list_top, list_w, h - list_top, BOARD))
    objs.append(obj("ScrollBar3", "scrollbar", iw - 14, list_top, 6, h - list_top, Orientation="VERTICAL",
                    Max="0", **scroll_bar_colors("")))
    half = list_w // 2
    row = [
        panel("HLinePanel", 8, list_top + INDUSTRY_ROW_H, half, 1, LINE, Pickable="false"),
        # Long figures and names shrink to their columns rather than run
        # into the next one.
        label("RateLabel", 12, list_top, 96, INDUSTRY_ROW_H, "", 16, TEXT, LEFT_MIDDLE, Pickable="false",
              CaptionAutoScale="true"),
        label("NameLabel", 112, list_top, 122, INDUSTRY_ROW_H, "", 17, TEXT, LEFT_MIDDLE, Pickable="false",
              CaptionAutoScale="true"),
        label("DiffLabel", 236, list_top, half - 236 + 4, INDUSTRY_ROW_H, "", 15, TEXT, RIGHT_MIDDLE,
              Pickable="false"),
    ]
    objs += [hidden(item) for item in row]
    # The concept and group grids share the filter, the scroll bar and the
    # cell template.
    grid_top = 164
    grid_w = iw - 16 - 10
    for kind in ("Concept", "Group"):
        objs.append(panel(kind + "BasePanel", 0, 64, iw - 2, h - 64, BOARD))
        objs.append(panel(kind + "Panel", 8, grid_top, grid_w, h - grid_top, BOARD))
    objs += [
        obj("FilterEdit", "edit", 8, 72, 480, 40, Hint="輸入名稱篩選", ShowHintWhenEmpty="true", AutoSize="false",
            Color=argb(RAISED), BevelStyle="BEVEL_NONE", CaretColor=argb(ACCENT), **font(20, TEXT, LEFT_MIDDLE)),
        button("ClearButton", 496, 72, 96, 40, "清除", size=20, color=RAISED),
        obj("ScrollBar0", "scrollbar", iw - 14, grid_top, 6, h - grid_top, Orientation="VERTICAL", Max="0",
            **scroll_bar_colors("")),
        hidden(side_button("HLineButton", 8, grid_top, grid_w // 3, INDUSTRY_CELL_H, "", TEXT, Selectable="true")),
        # The chosen sector, concept or group, over every tab's background.
        label("TopLabel", 392, 116, iw - 8 - 392, 40, "", 22, ACCENT, RIGHT_MIDDLE | BOLD),
    ]
    return objs


INDUSTRY_LIST_PAIRS = (("Spread", "金額"), ("Ratio", "比重"), ("Dif", "漲跌幅"))


def industry_list():
    """The sector list comparison: three columns (amount, ratio, change),
    each a pair of lists, largest first at the left and smallest first at the
    right; the date tabs and the way back over them."""
    h = PAGE_H
    top = 64
    cw = 1920 // 3
    objs = [
        panel("BgPanel", 0, 0, 1920, h, WINDOW),
        panel("ExpPanel", 0, 0, 1920, 0, WINDOW, 0, Pickable="false", Visible="false"),
        hidden(label("MainLabel", 0, 0, 1920, top, "類股比較", 26, TEXT)),
    ]
    for i, caption in enumerate(("今日", "3日", "5日", "10日", "20日")):
        objs.append(side_button("DateButton%d" % i, 8 + i * 100, 8, 92, 48, caption, TEXT, Selectable="true"))
    objs.append(button("BackButton", 1920 - 108, 8, 100, 48, "返回", size=20, color=RAISED))
    list_top = top + 48
    lw = (cw - 8) // 2
    for p, (kind, title) in enumerate(INDUSTRY_LIST_PAIRS):
        x = p * cw
        objs.append(panel(("LeftPanel", "CenterPanel", "RightPanel")[p], x, top, cw - 2, h - top, BOARD))
        objs.append(label(kind + "Title", x, top, cw - 2, 48, title, 22, ACCENT, CENTER | BOLD))
        for side, order in enumerate(("大→小", "小→大")):
            box = obj("%sListBox%d" % (kind, side), "listbox", x + 4 + side * lw, list_top, lw - 4, h - list_top,
                      Headers="\n".join(("", "%s %s" % (title, order), "漲跌")), ShowHeader="true",
                      HeaderHeight="36", HeaderColor=argb(RAISED), HeaderFont=font(16, MUTED)["Font"],
                      ItemHeight="40", ItemWidth=str((lw - 4) // 3), AutoItemHeight="false",
                      GridColor=argb(LINE, 0), Color=argb(BOARD), BevelStyle="BEVEL_NONE", TextPadding="8",
                      ScrollType="SCROLL_VERTICAL", HighlightColor=argb(ACCENT, 0x30), **font(15, TEXT, LEFT_MIDDLE))
            box[2].update(scroll_bar_colors("VScrollBar."))
            if kind == "Spread" and side == 0:
                # The column shares of all six lists: the bar's own column
                # takes no room, the bar is drawn under the value.
                box[2]["Hint"] = "0 0.66 0.34"
            objs.append(box)
        objs.append(panel("SeperatePanel%d" % p, x + cw - 2, top, 2, h - top, LINE))
    return objs

# ---- end of industry layouts ----

# ---- layouts: Plen realtime chart (plenrt) ----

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
        html("Description", cl, ct, cw - 560, head, [], size=15, bar=False, ScrollType="SCROLL_NONE",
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

# ---- end of plenrt layouts ----

# ---- layouts: Plen scout, treasure and Plen pages (plenpages) ----

# The Plen pages' analysis tabs, the chart and scout forms first.
PLEN_PAGE_TABS = [
    ("AnalysePlenChartUI", "走勢"), ("AnalysePlenScoutUI", "斥候"), ("AnalysePlenInductionUI", "歸納"),
    ("AnalysePlenKamaUI", "KAMA"), ("AnalysePriceUI", "價量"), ("AnalyseKlineUI", "K線"), ("AnalyseLegalUI", "法人"),
    ("AnalyseMarginUI", "融資券"), ("AnalyseMainforceUI", "主力"), ("AnalyseChipsUI", "籌碼"),
    ("AnalyseReportUI", "財報"), ("AnalyseFinanceUI", "財務"), ("AnalyseCalendarUI", "行事曆"),
    ("AnalyseSupervisorUI", "董監"),
]
PLEN_GROUP_KINDS = ["推播策略", "精選名單", "處置股", "注意股"]


def plen_list_page(drop_group_chooser):
    """The stock-list page frame with the Plen tabs in place of the common ones."""
    dropped = {"GroupButton", "EditButton"}
    if drop_group_chooser:
        dropped.add("GroupOpenButton")
    objs = [o for o in page_frame() if o[0] not in dropped
            and not o[0].startswith(("RankButton", "ArrawButton", "PageButton"))]
    right = 1920 - 8
    for i, (hint, caption) in enumerate(PLEN_PAGE_TABS):
        objs.append(tab_button("PageButton%d" % i, right - (len(PLEN_PAGE_TABS) - i) * TAB_W, caption, hint))
    return objs


def power_plen_page_frame():
    """The partner strategy page: the source chooser and its list, two
    function buttons, the group bar (tag 32) and the list under it (tag 16);
    history, info and refresh buttons as each group asks."""
    lw = PAGE_LEFT_W
    row1, row2, bar_top, bar_h = 8, 64, 120, 56
    list_top = bar_top + bar_h + 4
    objs = plen_list_page(False)
    for o in objs:
        if o[0] == "StockListPanel":
            o[2]["Top"] = list_top
            o[2]["Height"] = PAGE_H - 56 - list_top
            o[2]["GroupId"] = "16"
        if o[0] == "GroupOpenButton":
            o[2]["Left"], o[2]["Top"] = 352, row1
        if o[0] == "GroupListBox":
            o[2]["Items"] = "\n".join(PLEN_GROUP_KINDS)
            o[2]["Top"] = row1 + 48
            o[2]["Height"] = 44 * len(PLEN_GROUP_KINDS)
    objs += [
        button("SelectGroupButton", 8, row1, 344, 48, PLEN_GROUP_KINDS[0], size=22, color=RAISED),
        obj("FuncButton0", "button", 8, row2, 120, 48, Caption="多方", Color=argb(RAISED), Down="true",
            BevelStyle="BEVEL_NONE", Flat="true", Selectable="true", **strategy_tab_look(20)),
        obj("FuncButton1", "button", 136, row2, 120, 48, Caption="空方", Color=argb(RAISED),
            BevelStyle="BEVEL_NONE", Flat="true", Selectable="true", **strategy_tab_look(20)),
        hidden(obj("HistoryButton", "button", lw - 216, row2, 96, 48, Caption="歷史", Color=argb(RAISED),
                   BevelStyle="BEVEL_NONE", Flat="true", Selectable="true", **strategy_tab_look(20))),
        hidden(button("RefreshButton", lw - 112, row2, 48, 48, "↻", size=22, color=RAISED)),
        hidden(button("InfoButton", lw - 56, row2, 48, 48, "?", size=20, color=RAISED)),
        panel("GroupBasePanel", 0, bar_top, lw - 2, bar_h, BOARD, GroupId="32"),
        panel("GroupPanel", 8, bar_top, lw - 18, bar_h - 8, BOARD, GroupId="32"),
        obj("ScrollBar", "scrollbar", 8, bar_top + bar_h - 6, lw - 18, 4, Orientation="HORIZONTAL", GroupId="32",
            **scroll_bar_colors("")),
        hidden(obj("GroupButton", "button", 8, bar_top + 4, 120, 40, Caption="", Color=argb(BOARD),
                   BevelStyle="BEVEL_NONE", Flat="true", **strategy_tab_look(20))),
        hidden(label("LengthLabel", 8, bar_top, 10, 40, "", 20, TEXT, AutoSize="true")),
    ]
    # The chooser's list drops over everything under it.
    objs.sort(key=lambda o: o[0] == "GroupListBox")
    return objs


def treasure_page_frame():
    """The treasure lists: two list buttons, a history toggle and info."""
    lw = PAGE_LEFT_W
    top = 8
    list_top = top + 56
    objs = plen_list_page(True)
    for o in objs:
        if o[0] == "StockListPanel":
            o[2]["Top"] = list_top
            o[2]["Height"] = PAGE_H - 56 - list_top
    objs += [
        obj("FuncButton0", "button", 8, top, 120, 48, Caption="寶藏一", Color=argb(RAISED), Down="true",
            BevelStyle="BEVEL_NONE", Flat="true", Selectable="true", **strategy_tab_look(20)),
        obj("FuncButton1", "button", 136, top, 120, 48, Caption="寶藏二", Color=argb(RAISED),
            BevelStyle="BEVEL_NONE", Flat="true", Selectable="true", **strategy_tab_look(20)),
        obj("HistoryButton", "button", lw - 208, top, 144, 48, Caption="歷史訊號", Color=argb(RAISED),
            BevelStyle="BEVEL_NONE", Flat="true", Selectable="true", **strategy_tab_look(20)),
        button("InfoButton", lw - 56, top, 48, 48, "?", size=20, color=RAISED),
    ]
    return objs


PLEN_SCOUT_ROW_H = 76


def plen_scout():
    """The scout form: the Plen chart with a third side tab over the scout
    list, whose row stamps lie on its first row."""
    w, h, sw = KLINE_AREA_W, KLINE_AREA_H, KLINE_SIDE_W
    x, lw = w - sw + 2, sw - 2
    objs = plen_chart()
    names = [item[0] for item in objs]
    # The third tab looks like the chart's two, one step further right.
    first, second = (objs[names.index("MenuButton%d" % i)] for i in range(2))
    tab = ("MenuButton2", second[1], dict(second[2], Left=2 * second[2]["Left"] - first[2]["Left"],
                                          Caption="斥候訊號"))
    objs.insert(names.index("MenuButton1") + 1, tab)
    lt = second[2]["Top"] + second[2]["Height"] + 6
    r = PLEN_SCOUT_ROW_H
    objs += [
        hidden(panel("ItemListPanel", x, lt, lw - 10, h - lt, WINDOW)),
        hidden(list_scroll("ScrollBar1", x + lw - 8, lt, h - lt)),
        hidden(label("NoneLabel", x, lt + 40, lw, 48, "今日尚無斥候訊號", 20, MUTED)),
    ]
    # The stamps of one row, on the list's first row.
    objs += [hidden(item) for item in [
        panel("TriggerBoardPanel", x, lt, lw - 10, r, WINDOW),
        panel("TriggerPanel", x + 8, lt + 11, lw - 26, 2, LINE),
        label("TriggerLabel", x + (lw - 10) // 2 - 70, lt, 140, 24, "", 16, MUTED),
        panel("LinePanel", x + 8, lt + 11, lw - 26, 1, RAISED),
        label("ScoutLabel", x + 8, lt + 24, 56, 26, "", 18, ACCENT, LEFT_MIDDLE | BOLD),
        label("NameLabel", x + 8, lt + 24, 56, 26, "", 18, TEXT, LEFT_MIDDLE),
        label("StateLabel", x + 64, lt + 24, lw - 90, 26, "", 18, TEXT, LEFT_MIDDLE),
        label("TimeLabel", x + lw - 170, lt + 50, 152, 24, "", 16, MUTED, 0x310),
        label("MessageLabel", x + 64, lt + 50, 240, 24, "", 16, MUTED, LEFT_MIDDLE),
        label("PriceLabel", x + 64, lt + 50, 120, 24, "", 18, TEXT, LEFT_MIDDLE),
        label("DecLabel", x + 190, lt + 50, 180, 24, "", 18, TEXT, LEFT_MIDDLE),
    ]]
    return objs


# ---- end of plenpages layouts ----

# ---- layouts: Quomira rules and tips (quomira2) ----

# ---- end of quomira2 layouts ----

# ---- layouts: valuation band and stock-selection pages (qmpages) ----

QM_INFO_URL = "https://www.example.com/quomira/groups"
QM_FILTER_INFO_URL = "https://www.example.com/quomira/tactics"
QM_FIVE_INFO_TEXT = "50290"
# The analysis tabs of the stock-selection pages: the edition's screens,
# the last two keeping their places at the right end.
QM_PAGE_TABS = [
    ("AnalyseRealtimeChartUI", "走勢"), ("AnalyseQMInductionUI", "歸納"), ("AnalyseCalculateUI", "試算"),
    ("AnalysePriceUI", "價量"), ("AnalyseKlineUI", "K線"), ("AnalyseLegalUI", "法人"), ("AnalyseMarginUI", "融資券"),
    ("AnalyseMainforceUI", "主力"), ("AnalyseDaytradeUI", "當沖"), ("AnalyseChipsUI", "籌碼"),
    ("AnalyseShareholderUI", "股權"), ("AnalyseQMReportUI", "財報"), ("AnalyseFinanceUI", "財務"),
    ("AnalyseDailyUI", "日報"), ("AnalyseQMFluidUI", "資金"), ("AnalyseCalendarUI", "行事曆"),
    ("AnalyseSupervisorUI", "董監"),
]


def qm_page(title, info_hint, edit):
    """The stock-selection pages: title, hint button (and the tactics
    editor's button), the strip of group tabs and the stock list under it,
    the seventeen analysis tabs at the header's right end."""
    lw = PAGE_LEFT_W
    head_top, strip_top, strip_h = 8, 64, 56
    list_top = strip_top + strip_h + 8
    objs = [o for o in voxa_list_page(list_top) if not o[0].startswith("PageButton") and o[0] != "CbButton"]
    right = 1920 - 8
    count = len(QM_PAGE_TABS)
    for i, (hint, caption) in enumerate(QM_PAGE_TABS):
        objs.append(tab_button("PageButton%d" % i, right - (count - i) * TAB_W, caption, hint))
    objs.append(label("TitleLabel", 16, head_top, 260, 48, title, 22, TEXT))
    if edit:
        objs.append(button("EditButton", lw - 232, head_top, 112, 48, "編輯", size=20, color=RAISED))
    objs.append(button("InfoButton", lw - 112, head_top, 104, 48, "說明", size=20, color=RAISED, Hint=info_hint))
    objs += [
        panel("GroupPanel", 8, strip_top, lw - 18, strip_h - 8, BOARD),
        obj("ScrollBar", "scrollbar", 8, strip_top + strip_h - 6, lw - 18, 4, Orientation="HORIZONTAL",
            **scroll_bar_colors("")),
        # The tab template: its left edge is the margin each caption gets
        # on both sides.
        hidden(obj("GroupButton", "button", 16, strip_top + 4, 120, 40, Caption="", Color=argb(BOARD),
                   BevelStyle="BEVEL_NONE", Flat="true", **strategy_tab_look(20))),
        hidden(label("UpdateLabel", 16, strip_top, 10, 40, "", 20, TEXT, AutoSize="true")),
    ]
    return objs


# ---- end of qmpages layouts ----

# ---- layouts: Kortiva screens (kortiva) ----

KV_IND_SWITCHES = ["高低點", "壓力線", "支撐線", "MA5", "MA10", "MA20"]
KV_IND_KINDS = ["成交量", "大戶持股", "主力", "KD", "MACD", "RSI", "DMI", "外資", "投信"]
KV_IND_TABS = ["全部訊號", "多方訊號", "空方訊號"]


def kortiva_induction_page(compact=False):
    """The Kortiva induction screen: the candle chart over the line-switch
    strip and the two indicator panels, the kind strip over the bar scroll
    bar at the left; the information button, the signal families and the
    signal rows at the right. The compact form has a narrower side column."""
    w, h = KLINE_AREA_W, KLINE_AREA_H
    lw = 380 if compact else 440
    sl = w - lw
    scale_w, date_h, sep_h, legend_h, filter_h, func_h, row_h = 84, 26, 4, 48, 32, 36, 72
    cl, ct = 8, 4 + legend_h
    cw = sl - cl - scale_w - 8
    filter_top = h - filter_h
    func_top = filter_top - func_h
    u = (func_top - (ct + sep_h + date_h)) // 2
    chart_h = u - date_h
    sep_top = ct + chart_h + date_h + date_h
    row_top = sep_top - date_h
    pane_top = sep_top + sep_h
    sel_w = 150
    objs = [
        panel("BgPanel", 0, 0, w, h, WINDOW, Hint="%d %d" % (w, h)),
        panel("ChartPanel", cl, ct, cw, chart_h, WINDOW),
        html("SubDescriptionViewer0", cl, 0, cw + scale_w, legend_h, [], size=14, bar=False,
             ScrollType="SCROLL_NONE", ClientMargin="2"),
        hidden(tech_picture("TrianglePanel", 10, 8, "tech_marker.png")),
        panel("SeperatePanel", 0, sep_top, sl, sep_h, LINE),
        hidden(obj("ScrollBar2", "scrollbar", cl, 0, 100, 8, Orientation="HORIZONTAL", **scroll_bar_colors(""))),
        panel("VolumePanel", cl, pane_top, cw, u, WINDOW),
        html("SubDescriptionViewer1", cl + sel_w + 8, pane_top, cw + scale_w - sel_w - 8, 26, [], size=14,
             bar=False, ScrollType="SCROLL_NONE", ClientMargin="3"),
        button("FuncSelectButton", cl, pane_top, sel_w, 26, KV_IND_KINDS[0], size=14, color=RAISED),
        obj("FuncOpenButton", "button", cl + sel_w - 22, pane_top + 2, 20, 22, Caption="▼",
            Color=argb(RAISED, 0), BevelStyle="BEVEL_NONE", Flat="true", Selectable="true",
            UseDownFont="true", DownFont=font(12, ACCENT, CENTER)["Font"], Pickable="false", **font(12, MUTED)),
        hidden(obj("FuncListBox", "listbox", cl, pane_top + 26, sel_w, 32 * len(KV_IND_KINDS),
                   Items="\n".join(KV_IND_KINDS), ItemHeight="32", ItemWidth=str(sel_w), AutoItemHeight="false",
                   TextPadding="8", GridColor=argb(LINE), Color=argb(RAISED), BevelStyle="BEVEL_NONE",
                   HighlightColor=argb(ACCENT, 0x40), **font(15, TEXT, LEFT_MIDDLE))),
        hidden(panel("FullBasePanel", 0, 0, sl, filter_top, WINDOW)),
        hidden(panel("FullChartPanel", cl, ct, cw, filter_top - ct - 2 * date_h, WINDOW)),
        button("FullButton", cl, row_top, 96, date_h, "放大", size=15, color=RAISED, Selectable="true",
               UseDownFont="true", DownFont=font(15, ACCENT, CENTER | BOLD)["Font"]),
        panel("CheckPanel", cl + 104, row_top, sl - cl - 112, date_h, WINDOW),
        hidden(kline_arrow("LeftButton0", cl + 104, row_top, date_h, "left")),
        hidden(kline_arrow("RightButton0", sl - 36, row_top, date_h, "right")),
        panel("FuncPanel", cl, func_top, sl - 2 * cl, func_h, BOARD),
        hidden(obj("ScrollBar3", "scrollbar", cl, 0, 100, 8, Orientation="HORIZONTAL", **scroll_bar_colors(""))),
        hidden(kline_arrow("LeftButton1", cl, func_top + 4, func_h - 8, "left")),
        hidden(kline_arrow("RightButton1", sl - cl - 28, func_top + 4, func_h - 8, "right")),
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
        label("NoDataLabel", cl, ct, cw, 40, "資料載入中", 20, MUTED),
    ]
    # The kind buttons: 0 stands apart (volume), 1 to 8 fill the kind strip.
    kind_w = 104
    for i, caption in enumerate(KV_IND_KINDS):
        props = font(15, TEXT, CENTER)
        props.update({"UseDownFont": "true", "DownFont": font(15, ACCENT, CENTER | BOLD)["Font"]})
        item = obj("FuncButton%d" % i, "button", cl + (i - 1) * (kind_w + 7), func_top + 4, kind_w, func_h - 8,
                   Caption=caption, Color=argb(RAISED), BevelStyle="BEVEL_NONE", Flat="true", Selectable="true",
                   **props)
        objs.append(hidden(item) if i == 0 else item)
    # The switch strip: the screen measures the boxes where they stand.
    bx = cl + 104 + 8
    for i, caption in enumerate(KV_IND_SWITCHES):
        item = check("BitCheckBox%d" % i, bx, row_top + 1, 0, caption)
        item[2].update({"Width": 24, "Height": 24, "CaptionPadding": "8"})
        item[2].update(font(15, TEXT, LEFT_MIDDLE))
        objs.append(item)
        wide = sum(1 for ch in caption if ord(ch) > 0x7F)
        bx += 24 + 8 + 16 * wide + 9 * (len(caption) - wide) + 16

    # The side column: the information button, the families and the rows.
    sx = sl + 8
    sw = lw - 16
    objs += [
        panel("SeperatePanel1", sl, 0, 2, h, LINE),
        hidden(button("InformationButton", sx + sw - 120, 6, 120, 34, "個股資訊", size=15, color=RAISED)),
    ]
    tab_top = 46
    tw = (lw - 16) // 3
    for i, caption in enumerate(KV_IND_TABS):
        props = font(17, TEXT, CENTER)
        props.update({"UseDownFont": "true", "DownFont": font(17, ACCENT, CENTER | BOLD)["Font"]})
        objs.append(obj("FilterButton%d" % i, "bitbutton", sx + i * tw, tab_top, tw - 4, 38, Caption=caption,
                        Color=argb(RAISED), BevelStyle="BEVEL_NONE", Flat="true", Selectable="true",
                        DownGlyph=tech_glyph("detail_tab_down.png"), **props))
    list_top = tab_top + 44
    rw = lw - 28
    y0 = list_top + 38
    box = dict(ItemHeight="40", ItemWidth=str(sw), GridColor=argb(LINE), AutoItemHeight="false",
               TextPadding="12", Color=argb(RAISED), BevelStyle="BEVEL_NONE",
               HighlightColor=argb(ACCENT, 0x40), **font(17, TEXT, LEFT_MIDDLE))
    price_x, price_w, dec_size = (112, 72, 14) if compact else (150, 80, 15)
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
        hidden(label("DecLabel", sx + price_x + price_w + 6, y0 + 22, rw - price_x - price_w - 10, 28, "",
                     dec_size, TEXT, 0x310)),
        hidden(label("MessageLabel", sx + 8, y0 + 48, price_x - 8, 22, "訊號日", 14, MUTED, LEFT_MIDDLE)),
        hidden(label("TimeLabel", sx + 60, y0 + 48, 80, 22, "", 14, MUTED, LEFT_MIDDLE)),
        hidden(label("StateLabel", sx + price_x, y0 + 48, rw - price_x - 6, 22, "收盤價　　漲跌幅", 14, MUTED,
                     0x310)),
        hidden(label("NoneLabel", sx, y0 + 40, rw, 40, "沒有訊號", 18, MUTED)),
        hidden(obj("GroupListBox", "listbox", sx, list_top + 38, sw, 40 * 10, **box)),
    ]
    return objs


# ---- end of kortiva layouts ----

# ---- layouts: lecturer bond lists (bondlect) ----

# The lecturer service's bond lists: the bond page's table (view buttons,
# search, titles, templates) with the marks label and the stop badge drawn
# once per row; the strategy lists add seven tab buttons, one hidden title
# list per tab (its headers are the column titles, its Hint the widths as
# fractions of the list's width) and the today-signal toggle.
LECT_COLUMNS = [  # (caption, width)
    ("條件", 84), ("可轉債", 132), ("債價", 88), ("漲跌", 88), ("成交量", 88), ("5日均量", 100), ("價差", 88),
    ("平價", 88), ("溢價率", 96), ("狀態", 96), ("股票", 156), ("股價", 88), ("漲跌", 88), ("剩餘張數", 100),
    ("轉換股數", 100), ("餘額比", 96), ("轉換價", 88), ("閉鎖期", 96), ("核准日", 104),
]
LECT_STOCK = [("條件", 84), ("股票", 156)]
LECT_TABS = [  # (caption, columns after the stock)
    ("低價差", [("漲跌", 110), ("股價", 110), ("可轉債", 150), ("債價", 110), ("平價", 110), ("發行年期", 120),
                ("價差", 110), ("閉鎖期", 110)]),
    ("折價套利", [("可轉債", 150), ("股價", 110), ("債價", 110), ("賣價", 110), ("溢價率", 120), ("轉換價", 110),
                  ("轉換比例", 120), ("發行年期", 120)]),
    ("今日訊號", [("漲跌", 110), ("股價", 110), ("可轉債", 150), ("債價", 110), ("平價", 110), ("發行年期", 120)]),
    ("雙重確認", [("漲跌", 110), ("股價", 110), ("可轉債", 150), ("債價", 110), ("平價", 110), ("發行年期", 120),
                  ("價差", 110)]),
    ("期貨平價", [("可轉債", 150), ("股價", 110), ("債價", 110), ("賣價", 110), ("溢價率", 120), ("轉換價", 110),
                  ("轉換比例", 120), ("發行年期", 120)]),
    ("庫藏股", [("漲跌", 110), ("股價", 110), ("可轉債", 150), ("債價", 110), ("平價", 110), ("發行年期", 120),
                ("價差", 110)]),
    ("價格收斂", [("漲跌", 110), ("股價", 110), ("可轉債", 150), ("債價", 110), ("5日均量", 120), ("剩餘張數", 120),
                  ("轉換股數", 120), ("餘額比", 110)]),
]


def lect_templates(row_top, list_w, name_w):
    """The row templates both lecturer lists draw with, hidden."""
    return [
        hidden(futures_arrow("ArrawButton", 0, CB_STRIP, CB_TITLE_H)),
        hidden(label("StarLabel", 0, row_top, 84, CB_ROW_H, "", 16, ACCENT)),
        hidden(button("StopButton", 0, row_top + 2, 20, 20, "停", size=12, color=RISE, Pickable="false")),
        hidden(button("ExportButton", 1920 - 8 - 128, 8, 128, 48, "匯出", size=20, color=RAISED)),
        hidden(label("NameLabel", 0, row_top + 2, name_w, 52, "", 17, TEXT)),
        hidden(label("IndustryLabel", 0, row_top + 56, name_w, 22, "", 14, ACCENT)),
        hidden(label("ContentLabel", 0, row_top, 96, CB_ROW_H, "", 18, TEXT)),
        hidden(panel("LinePanel", 0, row_top + CB_ROW_H - 1, list_w, 1, LINE)),
        hidden(label("NoDataLabel", 0, PAGE_H // 2 - 30, 1920, 60, "目前沒有可轉債資料", 24, MUTED)),
    ]


def lect_table(columns):
    """The list panels, the scroll bar and one hidden title label per column
    (the page places them), as the bond page has them."""
    h = PAGE_H
    list_w = 1920 - 16
    row_top = CB_STRIP + CB_TITLE_H
    objs = [
        panel("ListPanel", 0, 0, 1920, h, WINDOW),
        panel("TitlePanel", 0, CB_STRIP, list_w, CB_TITLE_H, RAISED),
        panel("ItemListPanel", 0, CB_STRIP, list_w, h - CB_STRIP, WINDOW, 0),
        obj("ScrollBar", "scrollbar", list_w + 4, row_top, 8, h - row_top, Orientation="VERTICAL",
            **scroll_bar_colors("")),
    ]
    x = 0
    for i in range(19):
        caption, width = columns[i] if i < len(columns) else ("", 0)
        objs.append(hidden(label("TitleLabel%d" % i, x, CB_STRIP, width, CB_TITLE_H, caption, 18, MUTED)))
        x += width
    return objs


def lect_list_page():
    objs = cb_page_frame() + lect_table(LECT_COLUMNS)
    objs += lect_templates(CB_STRIP + CB_TITLE_H, 1920 - 16, LECT_COLUMNS[10][1])
    objs += cb_view_buttons()
    search = edit("SearchEdit", 1920 - 8 - 136 - 336, 8, 328, 48, "可轉債代號或名稱", reserve=8)
    search[1][2]["MaxLength"] = "10"
    objs += search
    objs.append(button("SearchButton", 1920 - 8 - 128, 8, 128, 48, "搜尋", size=20, color=RAISED))
    box = dict(ItemHeight="44", ItemWidth="464", GridColor=argb(LINE), AutoItemHeight="false", TextPadding="12",
               Visible="false", Color=argb(RAISED), BevelStyle="BEVEL_NONE", HighlightColor=argb(ACCENT, 0x40),
               **font(20, TEXT, LEFT_MIDDLE))
    box.update(scroll_bar_colors("VScrollBar."))
    objs.append(obj("SearchListBox", "listbox", 1920 - 8 - 464, 60, 464, 44 * 8, **box))
    return objs


def lect_strategy_page():
    list_w = 1920 - 16
    objs = cb_page_frame() + lect_table(LECT_STOCK + LECT_TABS[0][1])
    objs += lect_templates(CB_STRIP + CB_TITLE_H, list_w, LECT_STOCK[1][1])
    objs += cb_view_buttons()
    x = 328
    for i, (caption, extra) in enumerate(LECT_TABS):
        objs.append(voxa_toggle("FuncButton%d" % i, x, 8, 132, 48, caption))
        x += 140
        columns = LECT_STOCK + extra
        width = sum(w for _, w in columns)
        objs.append(obj("TitleListBox%d" % i, "listbox", 0, CB_STRIP, width, CB_TITLE_H,
                        Headers="\n".join(c for c, _ in columns), ShowHeader="true", HeaderHeight=str(CB_TITLE_H),
                        HeaderColor=argb(RAISED), HeaderFont=font(18, MUTED)["Font"], ItemHeight="0",
                        Hint=" ".join("%.6f" % (w / width) for _, w in columns), Selectable="false",
                        Color=argb(RAISED), BevelStyle="BEVEL_NONE", Visible="false", **font(18, MUTED)))
    objs.append(hidden(voxa_toggle("HistoryButton", x + 16, 8, 168, 48, "顯示全部訊號")))
    return objs

# ---- end of bondlect layouts ----

# ---- layouts: broker pages (broker) ----

BROKER_W = 720  # the branches' column; the stock list and the analysis follow
BROKER_CELL_H = 56  # one branch cell of the grid
BROKER_TABS = ("外資", "本土", "隔日沖", "地緣", "官股", "新進")


def broker_page_frame():
    """The broker page: six broker-type tabs over the branches' column (the
    chosen branch with the favourite toggle and the search, then a
    three-column grid of the type's branches), then the stock list and the
    header with the analysis tabs."""
    bw, lw, h = BROKER_W, PAGE_LEFT_W, PAGE_H
    ax = bw + lw
    keep_left = {"LeftPanel", "LeftLine", "StockListPanel", "AddPanel", "AddEdit", "AddButton", "BackButton",
                 "SearchListBox"}
    objs = [panel("BgPanel", 0, 0, 1920, h, WINDOW)]
    for name, kind, props in page_frame():
        if name not in keep_left:
            continue
        props = dict(props, Left=props["Left"] + bw)
        if name == "StockListPanel":
            props["Top"] = 0
            props["Height"] = h - 56
        objs.append((name, kind, props))
    objs += [
        panel("BgBasePanel", ax, PAGE_HEADER_H + 2, 1920 - ax, h - PAGE_HEADER_H - 2, WINDOW),
        panel("ExpPanel", ax, PAGE_HEADER_H + 2, 1920 - ax, 0, WINDOW, 0, Pickable="false", Visible="false"),
    ]
    objs += [o for o in page_header(ax, 1920 - ax, False) if not o[0].startswith(("PageButton", "CbButton"))]
    right = 1920 - 8
    # The branch chart first; the page lays the other two out to its left.
    for i, (hint, caption) in enumerate((("AnalyseBrokerUI", "分點"), ("AnalyseKlineUI", "K線"),
                                         ("AnalyseRealtimeChartUI", "走勢"))):
        tab = tab_button("PageButton%d" % i, right - (i + 1) * TAB_W, caption, hint)
        tab[2]["Visible"] = "true"
        objs.append(tab)

    # The branches' column.
    tw = (bw - 16 - 5 * 8) // 6
    objs += [
        panel("BrokerBasePanel", 0, 0, bw, h, BOARD),
        panel("VLinePanel", bw - 2, 0, 2, h, LINE),
    ]
    for i, caption in enumerate(BROKER_TABS):
        objs.append(side_button("FuncButton%d" % i, 8 + i * (tw + 8), 8, tw, 48, caption, TEXT, Selectable="true"))
    objs += [
        # The chosen branch: code, a blank and name.
        label("TopLabel", 8, 64, bw - 16 - 2 * 128 - 16, 48, "", 24, ACCENT, LEFT_MIDDLE | BOLD),
        hidden(label("SellBuyLabel", 8, 112, 320, 32, "", 18, MUTED, LEFT_MIDDLE)),
        side_button("FavoriteButton", bw - 8 - 2 * 128 - 8, 64, 128, 48, "☆ 常用", TEXT, Selectable="true"),
        button("SearchButton", bw - 8 - 128, 64, 128, 48, "搜尋分點", size=20, color=RAISED),
        hidden(panel("SearchPanel", 8, 120, bw - 16, 48, RAISED)),
        hidden(obj("SearchEdit", "edit", 8, 120, bw - 16, 48, Hint="分點代號或名稱", ShowHintWhenEmpty="true",
                   AutoSize="false", Color=argb(RAISED), BevelStyle="BEVEL_NONE", CaretColor=argb(ACCENT),
                   **font(20, TEXT, LEFT_MIDDLE))),
    ]
    grid_top = 124
    grid_w = bw - 16 - 10
    objs += [
        panel("BrokerListPanel", 8, grid_top, grid_w, h - grid_top, BOARD),
        obj("ScrollBar3", "scrollbar", bw - 14, grid_top, 6, h - grid_top, Orientation="VERTICAL", Max="0",
            **scroll_bar_colors("")),
        hidden(side_button("HLineButton", 8, grid_top, grid_w // 3, BROKER_CELL_H, "", TEXT, Selectable="true")),
    ]
    return objs


BROKER_DIALOG_ROW_H = 64


def broker_search():
    """The branch search: history and favourite tabs, the search edit with
    its drop-down, and the rows drawn from the templates of the first."""
    bl, bt, bw, bh = 560, 112, 800, 800
    objs = choice_board(bl, bt, bw, bh, "搜尋分點")
    objs.append(panel("BasePanel", bl, bt, bw, bh, BOARD, 0, Pickable="false"))
    tab_w = (bw - 80 - 8) // 2
    for i, caption in enumerate(("最近搜尋", "常用分點")):
        objs.append(side_button("FuncButton%d" % i, bl + 40 + i * (tab_w + 8), bt + 96, tab_w, 48, caption, TEXT,
                                Selectable="true"))
    list_top = bt + 224
    list_h = bh - 224 - 120
    row_h = BROKER_DIALOG_ROW_H
    objs += [
        obj("BrokerEdit", "edit", bl + 40, bt + 160, bw - 80, 48, Hint="輸入分點代號或名稱",
            ShowHintWhenEmpty="true", AutoSize="false", Color=argb(RAISED), BevelStyle="BEVEL_NONE",
            CaretColor=argb(ACCENT), ClientMargin="12", **font(20, TEXT, LEFT_MIDDLE)),
        panel("BrokerListPanel", bl + 40, list_top, bw - 80, list_h, WINDOW),
        hidden(obj("ScrollBar", "scrollbar", bl + bw - 40 - 6, list_top, 6, list_h, Orientation="VERTICAL",
                   Max="0", **scroll_bar_colors(""))),
        # The first row: its separator's top gives the row height.
        hidden(panel("LinePanel", bl + 40, list_top + row_h, bw - 80, 1, LINE, Pickable="false")),
        hidden(label("NameLabel", bl + 56, list_top, bw - 80 - 120, row_h, "", 22, TEXT, LEFT_MIDDLE,
                     Pickable="false")),
        hidden(side_button("AddButton", bl + bw - 40 - 96, list_top + 8, 88, row_h - 16, "★", MUTED,
                           Selectable="true")),
    ]
    box = dict(ItemHeight="44", ItemWidth=str(bw - 80), GridColor=argb(LINE), AutoItemHeight="false",
               TextPadding="12", Visible="false", Color=argb(RAISED), BevelStyle="BEVEL_NONE",
               HighlightColor=argb(ACCENT, 0x40), **font(20, TEXT, LEFT_MIDDLE))
    box.update(scroll_bar_colors("VScrollBar."))
    objs.append(obj("SearchListBox", "listbox", bl + 40, bt + 208, bw - 80, 44 * 8, **box))
    return objs + ok_cancel(bl, bt, bw, bh)


def broker_analysis():
    """The branch chart: candles over the branch's volume and net buy/sell
    sub-charts, the price legend over the chart, and the scroll bar."""
    w, h = 1920 - PAGE_LEFT_W - BROKER_W, PAGE_H - PAGE_HEADER_H - 2
    legend_h, date_h, sep, filter_h, scale_w = 36, 24, 6, 44, 84
    chart_w = w - 16 - scale_w
    chart_top = legend_h + 4
    avail = h - filter_h - chart_top - date_h - sep
    chart_h = avail // 2
    sep_top = chart_top + chart_h + date_h
    return [
        panel("BgPanel", 0, 0, w, h, WINDOW, Hint="%d %d" % (w, h)),
        # One line holds the day's prices, its change and MA20, four-digit
        # prices included.
        html("SubDescriptionViewer0", 8, 2, w - 16, legend_h, [], size=14, bar=False, ScrollType="SCROLL_NONE",
             ClientMargin="2"),
        panel("ChartPanel", 8, chart_top, chart_w, chart_h, WINDOW),
        panel("SeperatePanel", 8, sep_top, w - 16, sep, LINE),
        panel("VolumePanel", 8, sep_top + sep, chart_w, chart_h, WINDOW),
        hidden(html("SubDescriptionViewer1", 8, 0, chart_w, 28, [], size=16, bar=False, ScrollType="SCROLL_NONE",
                    ClientMargin="4")),
        hidden(panel("TrianglePanel", 0, 0, 10, 8, ACCENT)),
        hidden(label("NumLabel", 8 + chart_w + 4, 0, scale_w - 4, 20, "", 14, MUTED, LEFT_MIDDLE)),
        hidden(label("DateLabel", 0, 0, 72, date_h, "", 14, MUTED)),
        hidden(label("MarkLabel", 0, 0, 72, 20, "", 14, ACCENT)),
        hidden(panel("XPanel", 8, chart_top + chart_h, 120, date_h, RAISED)),
        hidden(label("XLabel", 8, chart_top + chart_h, 120, date_h, "", 15, TEXT)),
        hidden(panel("YPanel", 8 + chart_w, chart_top, scale_w, 24, RAISED)),
        hidden(label("YLabel", 8 + chart_w, chart_top, scale_w, 24, "", 15, TEXT)),
        hidden(label("NoDataLabel", 8, chart_top, 360, 40, "資料載入中", 20, MUTED)),
        panel("FilterPanel", 0, h - filter_h, w, filter_h, BOARD),
        obj("ScrollBar0", "scrollbar", 8, h - filter_h + 12, chart_w, 20, Orientation="HORIZONTAL",
            **scroll_bar_colors("")),
    ]

# ---- end of broker layouts ----

# ---- layouts: account and settings screens (account2) ----

# The sign-up screen shares the sign-in screen's look: brand on the left, a
# board on the right. The dialogs over it are text-dialog boards; the
# settings page is a column of tabs beside a content board whose tab screens
# are laid out at the board's size (their "BgPanel" hints carry it).
ACCOUNT_BOARD = (1080, 110, 640, 820)
TYPES.setdefault("picture", 12)
TYPES.setdefault("richedit", 13)
SETTING_TAB_W, SETTING_TAB_H = 1480, PAGE_H - 40
SETTING_LOGO = 160
SETTING_MARKS = [  # one mark per edition: (shape, colour)
    ("ring", ACCENT), ("diamond", RISE), ("bars", FALL), ("ring", "4FA3E0"),
    ("diamond", ACCENT), ("bars", "B07CE0"), ("ring", RISE),
]


def account_brand():
    return [
        panel("BasePanel", 0, 0, 1920, 1024, WINDOW),
        panel("BgPanel", 0, 0, 1920, 1024, WINDOW),
        panel("BrandEdge", 200, 380, 8, 200, ACCENT),
        label("BrandLabel", 240, 380, 700, 100, "股市分析師", 64, TEXT, LEFT_MIDDLE | BOLD),
        label("SloganLabel", 240, 490, 700, 60, "即時行情・K線分析・策略選股", 28, MUTED, LEFT_MIDDLE),
        label("VersionLabel", 40, 964, 600, 40, "", 18, MUTED, LEFT_MIDDLE),
    ]


def field_title(name, left, top, width, text):
    return label(name, left, top, width, 32, text, 20, MUTED, LEFT_MIDDLE)


def register_screen():
    bl, bt, bw, bh = ACCOUNT_BOARD
    x, w = bl + 48, bw - 96
    return account_brand() + [
        panel("BoardPanel", bl, bt, bw, bh, BOARD),
        panel("BoardEdge", bl, bt, bw, 4, ACCENT),
        label("TitleLabel", x, bt + 24, w, 64, "註冊新帳號", 34, TEXT, LEFT_MIDDLE | BOLD),
        field_title("NameTitle", x, bt + 104, w, "帳號（電子郵件）"),
        *edit("NameEdit", x, bt + 140, w - 176, 64, "name@example.com", reserve=16),
        button("ConfirmButton", x + w - 160, bt + 140, 160, 64, "檢查帳號", size=20, color=RAISED),
        label("VerifyLabel", x, bt + 208, w, 32, "✓ 此帳號可以註冊", 18, FALL, LEFT_MIDDLE),
        field_title("PhoneTitle", x, bt + 248, w, "手機號碼（接收驗證碼）"),
        button("PhoneButton", x, bt + 284, 96, 64, "+886", size=20, color=RAISED),
        *edit("PhoneEdit", x + 104, bt + 284, w - 104, 64, "09xxxxxxxx", reserve=16),
        field_title("PasswordTitle", x, bt + 372, w, "密碼（8 個以上英文字母或數字）"),
        *edit("PasswordEdit", x, bt + 408, w, 64, "請輸入密碼", password=True, reserve=16),
        field_title("ConfirmTitle", x, bt + 496, w, "確認密碼"),
        *edit("ConfirmEdit", x, bt + 532, w, 64, "請再輸入一次密碼", password=True, reserve=16),
        button("OkButton", x, bt + 636, w, 72, "取得驗證碼", primary=True, size=28, color=RAISED),
        button("CancelButton", x, bt + 724, w, 56, "返回登入", size=20, color=BOARD),
        obj("ScrollBar", "scrollbar", bl + bw - 8, bt, 8, bh, Orientation="VERTICAL", **scroll_bar_colors("")),
    ]


def account_dialog(title, version_top=BT + BH - 150):
    # A text-dialog board with its version line above the buttons.
    return board(title) + [
        label("VersionLabel", BL + 40, version_top, BW - 80, 32, "", 16, MUTED, LEFT_MIDDLE),
    ]


def verify_dialog():
    x, w = BL + 120, BW - 240
    return account_dialog("輸入驗證碼") + [
        label("MsgLabel", x, TEXT_TOP, w, 40, "驗證碼已傳送到以下手機號碼：", 20, MUTED, LEFT_MIDDLE),
        *edit("PhoneEdit", x, TEXT_TOP + 48, w, 64, "", reserve=16),
        field_title("CodeTitle", x, TEXT_TOP + 136, w, "六位數驗證碼"),
        *edit("OtpCodeEdit", x, TEXT_TOP + 172, w - 176, 64, "請輸入驗證碼", reserve=16),
        button("ResendButton", x + w - 160, TEXT_TOP + 172, 160, 64, "重新發送", size=20, color=RAISED),
        label("VerifyLabel", x, TEXT_TOP + 244, w, 32, "", 18, RISE, LEFT_MIDDLE),
        obj("ScrollBar", "scrollbar", BL + BW - 8, BT, 8, BH, Orientation="VERTICAL", **scroll_bar_colors("")),
    ] + two_buttons("確認", "取消")


def reset_dialog():
    x, w = BL + 120, BW - 240
    return account_dialog("忘記密碼") + [
        label("MsgLabel", x, TEXT_TOP, w, 72, "請輸入註冊的帳號，新密碼將寄到您的電子郵件。", 20, MUTED, LEFT_MIDDLE),
        field_title("NameTitle", x, TEXT_TOP + 96, w, "帳號"),
        *edit("NameEdit", x, TEXT_TOP + 132, w - 176, 64, "name@example.com", reserve=16),
        button("VerifyButton", x + w - 160, TEXT_TOP + 132, 160, 64, "驗證", size=20, color=RAISED),
        label("VerifyLabel", x, TEXT_TOP + 204, w, 32, "", 18, RISE, LEFT_MIDDLE),
    ] + two_buttons("送出", "取消")


def mail_fields(x, top, w, content_h):
    return [
        field_title("ReceiverTitle", x, top, w, "回覆信箱"),
        *edit("ReceiverEdit", x, top + 36, w, 56, "name@example.com", reserve=16),
        field_title("SubjectTitle", x, top + 108, w, "主旨"),
        *edit("SubjectEdit", x, top + 144, w, 56, "%s 意見回饋", reserve=16),
        field_title("ContentTitle", x, top + 216, w, "內容"),
        panel("ContentFrame", x, top + 252, w, content_h, RAISED),
        obj("ContentEdit", "richedit", x + 16, top + 260, w - 32, content_h - 16, Hint="請描述您的問題或建議",
            ShowHintWhenEmpty="true", LineHeight="36", Color=argb(RAISED), BevelStyle="BEVEL_NONE",
            CaretColor=argb(ACCENT), AutoScroll="false", ScrollType="SCROLL_VERTICAL",
            **scroll_bar_colors("VScrollBar."), **font(22, TEXT, 0)),
    ]


def mail_screen():
    bl, bt, bw, bh = ACCOUNT_BOARD
    x, w = bl + 48, bw - 96
    return account_brand() + [
        panel("BoardPanel", bl, bt, bw, bh, BOARD),
        panel("BoardEdge", bl, bt, bw, 4, ACCENT),
        label("TitleLabel", x, bt + 24, w, 64, "聯絡客服", 34, TEXT, LEFT_MIDDLE | BOLD),
        *mail_fields(x, bt + 104, w, 280),
        button("OkButton", x, bt + 660, w, 72, "送出", primary=True, size=28, color=RAISED),
        button("CancelButton", x, bt + 748, w, 56, "返回登入", size=20, color=BOARD),
    ]


def setting_tab(title):
    # A tab screen at the settings page's content size.
    return [
        panel("BgPanel", 0, 0, SETTING_TAB_W, SETTING_TAB_H, BOARD,
              Hint="%d %d" % (SETTING_TAB_W, SETTING_TAB_H)),
        label("TitleLabel", 48, 24, 800, 64, title, 30, TEXT, LEFT_MIDDLE | BOLD),
        panel("TitleLine", 48, 96, SETTING_TAB_W - 96, 2, LINE),
    ]


def change_password_tab():
    x, w = 48, 640
    return setting_tab("修改密碼") + [
        label("MainLabel", x, 120, w, 40, "", 20, MUTED, LEFT_MIDDLE),
        field_title("NewTitle", x, 128, w, "新密碼（8 個以上英文字母或數字）"),
        *edit("NewCodeEdit", x, 164, w, 64, "請輸入新密碼", password=True, reserve=16),
        field_title("CheckTitle", x, 252, w, "確認新密碼"),
        *edit("CheckCodeEdit", x, 288, w, 64, "請再輸入一次新密碼", password=True, reserve=16),
        button("OkButton", x, 392, 280, 64, "確認修改", primary=True, color=RAISED),
    ]


def setting_mail_tab():
    x, w = 48, 960
    return setting_tab("意見回饋") + [
        *mail_fields(x, 120, w, 340),
        button("OkButton", x, 736, 280, 64, "送出", primary=True, color=RAISED),
        label("VersionLabel", x + 320, 752, w - 320, 32, "", 16, MUTED, LEFT_MIDDLE),
    ]


def write_logo_strip():
    # Our own product marks, one cell per edition, left to right.
    import make_sprites as ms

    def mark(shape):
        if shape == "ring":
            return ms.ring(0.5, 0.5, 0.34, 0.22)
        if shape == "diamond":
            return ms.polygon([(0.5, 0.14), (0.86, 0.5), (0.5, 0.86), (0.14, 0.5)])
        return ms.union(*[ms.polygon([(0.2 + 0.22 * i, 0.8), (0.2 + 0.22 * i, 0.6 - 0.16 * i),
                                      (0.34 + 0.22 * i, 0.6 - 0.16 * i), (0.34 + 0.22 * i, 0.8)]) for i in range(3)])
    cells = [ms.render(SETTING_LOGO, [(ms.ellipse(0.5, 0.5, 0.48, 0.48), RAISED, 0xFF), (mark(shape), colour, 0xFF)])
             for shape, colour in SETTING_MARKS]
    rows = [sum((cell[y] for cell in cells), []) for y in range(SETTING_LOGO)]
    ms.write_png(os.path.join(MEDIA, "account_logos.png"), rows)


def account_tab():
    write_logo_strip()
    return setting_tab("帳號資訊") + [
        panel("ItemBasePanel", 48, 128, 720, 240, RAISED),
        obj("LogoPanel", "picture", 88, 168, SETTING_LOGO, SETTING_LOGO, Color=argb(RAISED, 0),
            BevelStyle="BEVEL_NONE", Glyph={"Bitmap": "account_logos.png", "Stretch": "1"}),
        label("ProductTitle", 288, 176, 440, 40, "使用中的產品", 20, MUTED, LEFT_MIDDLE),
        label("NameLabel", 288, 224, 440, 72, "", 36, TEXT, LEFT_MIDDLE | BOLD),
        button("CancelButton", 48, 400, 280, 64, "關閉", color=RAISED),
    ]


def update_log_tab():
    return setting_tab("更新紀錄") + [
        html("HTMLViewer", 48, 120, SETTING_TAB_W - 96, SETTING_TAB_H - 160, [], size=22),
    ]


SETTING_TABS = [(0, "修改密碼"), (1, "帳號資訊"), (3, "意見回饋"), (4, "更新紀錄")]


def setting_page():
    h, col = PAGE_H, 400
    x, w = 24, col - 48
    objs = [
        panel("BasePanel", 0, 0, 1920, h, WINDOW),
        panel("BgPanel", 0, 0, 1920, h, WINDOW),
        panel("LeftPanel", 0, 0, col, h, BOARD),
        label("TitleLabel", x + 16, 20, w, 56, "設定", 30, TEXT, LEFT_MIDDLE | BOLD),
        label("AccountTitle", x + 16, 84, w, 28, "登入帳號", 18, MUTED, LEFT_MIDDLE),
        label("AccountLabel", x + 16, 112, w, 40, "", 22, TEXT, LEFT_MIDDLE),
        panel("AccountLine", x, 168, w, 2, LINE),
    ]
    for i, (number, caption) in enumerate(SETTING_TABS):
        objs.append(button("FuncButton%d" % number, x, 192 + 80 * i, w, 68, caption, size=24, color=BOARD,
                           Selectable="true", UseDownFont="true",
                           DownFont=font(24, ACCENT, CENTER | BOLD)["Font"]))
    objs += [
        panel("LinkLine", x, 528, w, 2, LINE),
        button("FacebookButton", x, 552, w, 56, "粉絲專頁", size=20, color=RAISED),
        button("BlogButton", x, 616, w, 56, "官方網站", size=20, color=RAISED),
        label("Label0", x + 16, 616, w, 40, "追蹤最新消息與教學", 18, MUTED, LEFT_MIDDLE),
        label("SpecialLabel", x + 16, h - 88, w, 32, "", 16, MUTED, LEFT_MIDDLE),
        label("VersionLabel", x + 16, h - 48, w, 40, "", 18, MUTED, LEFT_MIDDLE),
        panel("BgBasePanel", col + 20, 20, SETTING_TAB_W, SETTING_TAB_H, BOARD),
    ]
    return objs

# ---- end of account2 layouts ----

# ---- layouts: bond induction screen (bondind) ----

# ---- end of bondind layouts ----

# ---- layouts: ETF page (etf) ----

ETF_W = 720  # the grids' column; the composition or stock list follows
ETF_CELL_H = 64  # one grid cell: code over name
ETF_TABS = (("熱門ETF", "熱門 ETF"), ("持股基金", "持有個股的 ETF"), ("成分股", "ETF 成分股即時報價"),
            ("精選ETF", "精選 ETF"))
ETF_PIE_H = 250  # the pie area of the composition panel


def etf_page_frame():
    """The ETF page: four tabs over the grids' column (hot and chosen ETFs,
    the strategy sets, the funds of a stock), then the middle column with the
    composition (pie, industries, companies), the holding changes or the
    stock list, then the header with the analysis tabs."""
    quomira_disc()
    bw, lw, h = ETF_W, PAGE_LEFT_W, PAGE_H
    ax = bw + lw
    keep_left = {"LeftPanel", "LeftLine", "StockListPanel", "AddPanel", "AddEdit", "AddButton", "BackButton",
                 "SearchListBox"}
    objs = [panel("BgPanel", 0, 0, 1920, h, WINDOW)]
    for name, kind, props in page_frame():
        if name not in keep_left:
            continue
        props = dict(props, Left=props["Left"] + bw)
        if name == "StockListPanel":
            props["Top"] = 0
            props["Height"] = h - 56
        objs.append((name, kind, props))
    objs += [
        panel("BgBasePanel", ax, PAGE_HEADER_H + 2, 1920 - ax, h - PAGE_HEADER_H - 2, WINDOW),
        panel("ExpPanel", ax, PAGE_HEADER_H + 2, 1920 - ax, 0, WINDOW, 0, Pickable="false", Visible="false"),
    ]
    objs += [o for o in page_header(ax, 1920 - ax, False) if not o[0].startswith(("PageButton", "CbButton"))]
    right = 1920 - 8
    for i, (hint, caption) in enumerate((("AnalyseKlineUI", "K線"), ("AnalyseRealtimeChartUI", "走勢"))):
        tab = tab_button("PageButton%d" % i, right - (i + 1) * TAB_W, caption, hint)
        tab[2]["Visible"] = "true"
        objs.append(tab)

    # The grids' column.
    tw = (bw - 16 - 3 * 8) // 4
    objs += [
        panel("EtfBasePanel", 0, 0, bw, h, BOARD),
        panel("VLinePanel", bw - 2, 0, 2, h, LINE),
    ]
    for i, (caption, hint) in enumerate(ETF_TABS):
        objs.append(side_button("FuncButton%d" % i, 8 + i * (tw + 8), 8, tw, 48, caption, TEXT, Selectable="true",
                                Hint=hint))
    grid_top = 124
    grid_w = bw - 16 - 10
    list_props = dict(GridColor=argb(LINE), AutoItemHeight="false", TextPadding="12", Color=argb(BOARD),
                      BevelStyle="BEVEL_NONE", HighlightColor=argb(ACCENT, 0x40), ShowHeader="true",
                      HeaderColor=argb(RAISED), HeaderFont=font(18, MUTED, CENTER)["Font"], ItemHeight="48",
                      HeaderHeight="44", ScrollType="SCROLL_VERTICAL", **font(18, TEXT, LEFT_MIDDLE))
    list_props.update(scroll_bar_colors("VScrollBar."))
    objs += [
        label("TopLabel", 8, 64, bw - 16, 48, "", 24, ACCENT, LEFT_MIDDLE | BOLD),
        hidden(label("SellBuyLabel", 8, 112, 320, 32, "", 18, MUTED, LEFT_MIDDLE)),
        panel("BrokerListPanel", 8, grid_top, grid_w, h - grid_top, BOARD),
        hidden(panel("CreditListPanel", 8, grid_top, grid_w, h - grid_top, BOARD)),
        obj("ScrollBar3", "scrollbar", bw - 14, grid_top, 6, h - grid_top, Orientation="VERTICAL", Max="0",
            **scroll_bar_colors("")),
        hidden(side_button("HLineButton", 8, grid_top, grid_w // 3, ETF_CELL_H, "", TEXT, Selectable="true")),
        hidden(label("NoDataLabel", 8, grid_top + 40, grid_w, 48, "目前沒有資料", 22, MUTED)),
        hidden(obj("FundsListBox", "listbox", 8, grid_top + 44, bw - 16 - 8, h - grid_top - 44,
                   Headers="\n".join(("ETF", "持有張數", "持股比例", "年報酬")), Hint="0.4 0.2 0.2 0.2",
                   ItemWidth=str(bw - 24), **list_props)),
    ]

    # The middle column: the view switch, the title and the composition.
    mx, mw = bw + 8, lw - 16 - 8
    etf_top = 112
    half = (mw - 8) // 2
    box = dict(AutoItemHeight="false", ItemHeight="40", TextPadding="8", GridColor=argb(LINE, 0),
               Color=argb(RAISED), BevelStyle="BEVEL_NONE", Selectable="false", **{"VScrollBar.Visible": "false"},
               **font(16, MUTED, LEFT_MIDDLE))
    objs += [
        hidden(panel("StockListPanel1", bw, 0, lw, h - 56, WINDOW)),
        hidden(side_button("ElementButton0", mx, 8, half, 48, "成分股", TEXT, Selectable="true")),
        hidden(side_button("ElementButton1", mx + half + 8, 8, half, 48, "成分異動", TEXT, Selectable="true")),
        hidden(label("TitleLabel", mx, etf_top - 44, mw, 44, "", 22, TEXT, LEFT_MIDDLE | BOLD)),
        hidden(panel("EtfPanel", mx, etf_top, mw, h - etf_top, WINDOW)),
        hidden(obj("ScrollBar0", "scrollbar", mx + mw + 2, etf_top, 6, h - etf_top, Orientation="VERTICAL",
                   Max="0", **scroll_bar_colors(""))),
        hidden(panel("CircleBasePanel", mx, etf_top, mw, ETF_PIE_H, WINDOW)),
        hidden(obj("CirclePanel", "bitpanel", mx + (mw - 220) // 2, etf_top + 15, 220, 220, Color=argb(WINDOW, 0),
                   BevelStyle="BEVEL_NONE", Glyph=tech_glyph(QUOMIRA_DISC))),
        hidden(obj("EtfIndustryListBox", "listbox", mx, etf_top, mw, 40, Headers="0\n產業\n比重", Items="0\n產業\n比重",
                   Hint="0.15 0.55 0.3", ItemWidth=str(mw), **box)),
        hidden(obj("EtfCompanyListBox", "listbox", mx, etf_top, mw, 40, Headers="\n".join(("成分股", "持股", "權重", "增減")),
                   Items="\n".join(("成分股", "持股", "權重", "增減")), Hint="0.34 0.24 0.2 0.22",
                   ItemWidth=str(mw), **dict(box, **font(16, MUTED, CENTER)))),
        hidden(label("EtfLabel", mx, etf_top, mw, 36, "", 16, TEXT, LEFT_MIDDLE, CaptionPadding="8")),
        hidden(futures_arrow("ArrawButton", mx, etf_top, 40)),
        hidden(label("NoIndustryLabel", mx, etf_top + ETF_PIE_H // 2 - 20, mw, 40, "沒有產業資料", 18, MUTED)),
        hidden(label("NoCompanyLabel", mx, etf_top + ETF_PIE_H, mw, 40, "沒有成分股資料", 18, MUTED)),
        hidden(obj("ChangeListBox", "listbox", mx, etf_top, mw, h - etf_top,
                   Headers="\n".join(("成分股", "異動")), Hint="0.7 0.3", ItemWidth=str(mw),
                   **dict(list_props, **font(18, TEXT, CENTER)))),
        hidden(label("NoChangeLabel", mx, etf_top + 60, mw, 40, "最近兩期成分股沒有異動", 18, MUTED)),
    ]
    return objs

# ---- end of etf layouts ----

# ---- layouts: news and information (information) ----

# A stock page's calendar: the next-event line and the event time line on the
# left (a dot and a connector per event, the date and the text beside it),
# the stock's news on the right. The templates are drawn by the screen.
CALENDAR_LEFT_W = 760
CALENDAR_ITEM_H = 56


def calendar_page():
    w, h = KLINE_AREA_W, KLINE_AREA_H
    lw, item_h, bar_w = CALENDAR_LEFT_W, CALENDAR_ITEM_H, 14
    latest_h = 64
    list_top = latest_h + 8
    il, iw = 16, lw - 32 - bar_w
    nl = lw + 2
    nw = w - nl
    dot = 14
    objs = [
        panel("BgPanel", 0, 0, w, h, WINDOW, Hint="%d %d" % (w, h)),
        panel("CalendarBasePanel", 0, 0, lw, h, WINDOW),
        panel("SeperatePanel", lw, 0, 2, h, LINE),
        panel("NewsBasePanel", nl, 0, nw, h, WINDOW),
        html("LatestLabel", 16, 8, lw - 32, latest_h - 8, [], size=20, bar=False, ScrollType="SCROLL_NONE",
             ClientMargin="6"),
        panel("ItemListPanel", il, list_top, iw, h - list_top, WINDOW),
        obj("ScrollBar", "scrollbar", il + iw + 4, list_top, bar_w - 4, h - list_top, Orientation="VERTICAL",
            **scroll_bar_colors("")),
        obj("NewsListBox", "listbox", nl + 12, 12, nw - 24 - bar_w, h - 12, Headers="日期\n標題", ShowHeader="false",
            HeaderHeight="0", ItemHeight="48", AutoItemHeight="false", GridColor=argb(LINE, 0), Color=argb(WINDOW),
            BevelStyle="BEVEL_NONE", ScrollType="SCROLL_VERTICAL", Hint="0.24 0.76",
            **font(18, TEXT, LEFT_MIDDLE), **scroll_bar_colors("VScrollBar.")),
    ]
    objs += [hidden(item) for item in [
        panel("DotPanel", il + 8, list_top + (item_h - dot) // 2, dot, dot, ACCENT),
        panel("LinePanel", il + 8 + dot // 2 - 1, list_top + item_h // 2, 2, item_h, ACCENT),
        label("TimeLabel", il + 36, list_top, 96, item_h, "", 18, TEXT, LEFT_MIDDLE),
        label("EventLabel", il + 140, list_top, iw - 148, item_h, "", 18, TEXT, LEFT_MIDDLE),
        label("NoneLabel", il, list_top + 40, iw, 60, "沒有行事曆資料", 20, MUTED),
        label("DownLabel0", 0, 0, 10, 10, "", 10, MUTED),
        label("DownLabel1", 0, 0, 10, 10, "", 10, TEXT),
        label("DownLabel2", 0, 0, 10, 10, "", 10, ACCENT),
    ]]
    return objs


# The news page: one list of date, title and source under a thin rule; the
# list's hint gives the column fractions.
def news_page():
    w, h = 1920, PAGE_H
    objs = [
        panel("BgPanel", 0, 0, w, h, WINDOW),
        panel("ExpPanel", 0, 0, w, 2, LINE),
        obj("NewsList", "listbox", 24, 12, w - 48 - 14, h - 12, Headers="日期\n標題\n來源", ShowHeader="false",
            HeaderHeight="0", ItemHeight="52", AutoItemHeight="false", GridColor=argb(LINE, 0), Color=argb(WINDOW),
            BevelStyle="BEVEL_NONE", ScrollType="SCROLL_VERTICAL", Hint="0.15 0.7 0.15",
            **font(20, TEXT, LEFT_MIDDLE), **scroll_bar_colors("VScrollBar.")),
    ]
    return objs


# The news screen made at sign-in: the same list over the whole screen; the
# hidden "StdLabel" gives the width of the date and source columns. The
# screen is made without being shown.
def global_news():
    w, h = 1920, 1024
    objs = [
        panel("BgPanel", 0, 0, w, h, WINDOW),
        panel("ExpPanel", 0, 0, w, 2, LINE),
        obj("NewsList", "listbox", 0, 0, w, h, Headers="日期\n標題\n來源", ShowHeader="false", HeaderHeight="0",
            ItemHeight="52", AutoItemHeight="false", GridColor=argb(LINE, 0), Color=argb(WINDOW),
            BevelStyle="BEVEL_NONE", ScrollType="SCROLL_VERTICAL", **font(20, TEXT, LEFT_MIDDLE),
            **scroll_bar_colors("VScrollBar.")),
        hidden(label("StdLabel", 0, 0, 240, 40, "", 18, MUTED)),
    ]
    return objs

# ---- end of information layouts ----

# ---- layouts: trading screen (trading) ----

TRADE_HOLDING_HEADERS = ["代號", "名稱", "股數", "均價", "成本", "現價", "市值", "損益", "報酬率%"]
TRADE_ORDER_HEADERS = ["買賣", "操作", "代號", "名稱", "委託股數", "委託價", "成交金額", "成交股數", "未成交", "成交進度"]
TRADE_LIST_L, TRADE_LIST_W = 592, 1304
TRADE_ROW_H = 44


def trade_header_list(name, top, headers, items=None, show_header=True):
    """A list box whose columns lay out the cells drawn below it."""
    w = TRADE_LIST_W
    props = dict(Headers="\n".join(headers), ShowHeader="true" if show_header else "false", HeaderHeight="40",
                 HeaderColor=argb(RAISED), HeaderFont=font(18, MUTED)["Font"], ItemHeight="40",
                 ItemWidth=str(w // len(headers)), AutoItemHeight="false", Selectable="false",
                 GridColor=argb(LINE, 0), Color=argb(RAISED if show_header else BOARD), BevelStyle="BEVEL_NONE",
                 **font(18, TEXT))
    if items is not None:
        props["Items"] = "\n".join(items)
    return obj(name, "listbox", TRADE_LIST_L, top, w, 40, **props)


def trade_rows(k, top, height, label_name, columns):
    """Rows drawn from the templates: the panel, its bar, a cell and a line."""
    w = TRADE_LIST_W
    return [
        panel("StockPanel" if k == 0 else "RequestPanel", TRADE_LIST_L, top, w - 10, height, WINDOW),
        obj("ScrollBar%d" % k, "scrollbar", TRADE_LIST_L + w - 8, top, 8, height, Orientation="VERTICAL", Max="0",
            **scroll_bar_colors("")),
        hidden(label(label_name, TRADE_LIST_L, top, w // columns, TRADE_ROW_H, "", 18, TEXT, Pickable="false")),
        hidden(panel("LinePanel%d" % k, TRADE_LIST_L, top + TRADE_ROW_H - 1, w - 10, 1, LINE, Pickable="false")),
    ]


def trade_edit(name, left, top, width, hint, input_type):
    return [
        panel(name.replace("Edit", "Frame"), left, top, width, 52, RAISED),
        obj(name, "edit", left + 12, top, width - 24, 52, Hint=hint, ShowHintWhenEmpty="true", AutoSize="false",
            InputType=str(input_type), Color=argb(RAISED), BevelStyle="BEVEL_NONE", CaretColor=argb(ACCENT),
            **font(24, TEXT, LEFT_MIDDLE)),
    ]


def transaction_screen():
    """Order entry and the best five on the left, holdings and the day's
    orders on the right; the whole window."""
    x, w = 24, 544
    objs = [
        panel("BgPanel", 0, 0, 1920, 1024, WINDOW),
        panel("EntryPanel", 0, 0, 584, 1024, BOARD),
        label("TitleLabel", x, 8, 300, 48, "下單", 26, TEXT, LEFT_MIDDLE | BOLD),
        button("CloseButton", 1920 - 128, 8, 112, 40, "關閉", size=20, color=RAISED),
        label("FpsLabel", 1920 - 360, 8, 200, 40, "", 14, MUTED),
    ]
    objs += trade_edit("StockEdit", x, 60, w, "輸入股票代號或名稱", 0)
    objs += [
        side_button("TypeButton0", x, 124, w // 2 - 4, 52, "買進", RISE),
        side_button("TypeButton1", x + w // 2 + 4, 124, w // 2 - 4, 52, "賣出", FALL),
        label("PriceTitle", x, 184, 120, 36, "價格", 18, MUTED, LEFT_MIDDLE),
    ]
    objs += trade_edit("PriceEdit", x, 220, w, "輸入價格", 5)
    bw = (w - 24) // 4
    for i, (name, caption, colour) in enumerate((("BullButton", "漲停", RISE), ("BearButton", "跌停", FALL),
                                                 ("RefButton", "平盤", TEXT), ("MarketButton", "市價", ACCENT))):
        b = side_button(name, x + i * (bw + 8), 280, bw, 44, caption, colour)
        if name == "MarketButton":
            b[2]["Hint"] = "市價"
        objs.append(b)
    objs.append(label("NumberTitle", x, 332, 120, 36, "數量", 18, MUTED, LEFT_MIDDLE))
    objs += trade_edit("NumberEdit", x, 368, 300, "張數", 2)
    objs += [
        label("UnitLabel", x + 308, 368, 60, 52, "張", 22, TEXT),
        side_button("SharesButton0", x + 376, 372, 80, 44, "張", TEXT, Down="true"),
        side_button("SharesButton1", x + 464, 372, 80, 44, "千股", TEXT),
    ]
    presets = ["1", "2", "3", "5", "10", "20", "30", "50", "100", "200", "300", "500"]
    pw = (w - 5 * 8) // 6
    for i, caption in enumerate(presets):
        objs.append(button("NumButton%d" % i, x + (i % 6) * (pw + 8), 428 + (i // 6) * 52, pw, 44, caption,
                           size=20, color=RAISED))
    objs += [
        button("ClearButton", x, 540, 160, 56, "清除", color=RAISED),
        button("ConfirmButton", x + 176, 540, w - 176, 56, "確認下單", primary=True, color=RAISED),
    ]
    objs += browse_depth(700, 0, 584, {})
    # Holdings, their totals and the day's orders.
    objs += [
        label("StockTitle", TRADE_LIST_L, 56, 300, 40, "庫存", 22, TEXT, LEFT_MIDDLE | BOLD),
        trade_header_list("StockListBox", 96, TRADE_HOLDING_HEADERS),
    ]
    objs += trade_rows(0, 136, 264, "StockLabel", len(TRADE_HOLDING_HEADERS))
    objs.append(trade_header_list("TotalListBox", 404, TRADE_HOLDING_HEADERS,
                                  ["合計", "", "", "", "0", "", "0", "0", "0.00"], show_header=False))
    objs += [
        label("RequestTitle", TRADE_LIST_L, 460, 300, 40, "今日委託", 22, TEXT, LEFT_MIDDLE | BOLD),
        trade_header_list("RequestListBox", 500, TRADE_ORDER_HEADERS),
    ]
    objs += trade_rows(1, 540, 484, "RequestLabel", len(TRADE_ORDER_HEADERS))
    col = TRADE_LIST_W // len(TRADE_ORDER_HEADERS)
    objs += [
        hidden(button("DelButton", TRADE_LIST_L + 4, 546, col // 2 - 6, TRADE_ROW_H - 12, "刪", size=16,
                      color=RAISED)),
        hidden(button("EditButton", TRADE_LIST_L + 4, 546, col // 2 - 6, TRADE_ROW_H - 12, "改", size=16,
                      color=RAISED)),
        hidden(button("RemoveButton", TRADE_LIST_L + 4, 546, col - 8, TRADE_ROW_H - 12, "已刪", size=16,
                      color=BOARD)),
    ]
    box = dict(ItemHeight="44", ItemWidth=str(w), GridColor=argb(LINE), AutoItemHeight="false", TextPadding="12",
               Visible="false", Color=argb(RAISED), BevelStyle="BEVEL_NONE", HighlightColor=argb(ACCENT, 0x40),
               **font(20, TEXT, LEFT_MIDDLE))
    box.update(scroll_bar_colors("VScrollBar."))
    objs.append(obj("SearchListBox", "listbox", x, 112, w, 44 * 8, **box))
    return objs


TRADE_TABLE_LABELS = ["帳號", "股票", "股數", "價格", "金額"]


def trade_dialog_board(bw, bh, title):
    bl, bt = (1920 - bw) // 2, (1024 - bh) // 2
    objs = choice_board(bl, bt, bw, bh, title)
    objs.append(panel("BoundaryPanel", bl + 40, bt + 96, bw - 80, bh - 216, BOARD, 0, Pickable="false"))
    objs.append(panel("BasePanel", bl, bt, bw, bh, BOARD, 0, Pickable="false"))
    items = []
    # Values start as "-" (an empty last item would not be kept).
    for caption in TRADE_TABLE_LABELS:
        items += [caption, "-"]
    objs.append(obj("ContentListBox", "listbox", bl + 40, bt + 96, bw - 80, 5 * 52, Headers="項目\n內容",
                    Items="\n".join(items), ItemHeight="52", ItemWidth=str((bw - 80) // 2), AutoItemHeight="false",
                    Selectable="false", TextPadding="16", GridColor=argb(LINE, 0), Color=argb(RAISED),
                    BevelStyle="BEVEL_NONE", **font(22, TEXT, LEFT_MIDDLE)))
    return objs + ok_cancel(bl, bt, bw, bh), bl, bt


def transaction_order():
    objs, bl, bt = trade_dialog_board(720, 520, "確認下單")
    # The side marks: only the order's own is shown.
    for i, (caption, colour) in enumerate((("買進", RISE), ("賣出", FALL))):
        objs.append(obj("TypeButton%d" % i, "button", bl + 40, bt + 24, 96, 56, Caption=caption,
                        Color=argb(colour, 0x40), BevelStyle="BEVEL_NONE", Flat="true",
                        **font(24, colour, CENTER | BOLD)))
    return objs


def transaction_delete():
    objs, bl, bt = trade_dialog_board(720, 560, "確認刪單")
    objs.append(label("NumberLabel", bl + 40, bt + 96 + 5 * 52 + 16, 640, 48, "", 22, ACCENT))
    return objs


def transaction_edit():
    bw, bh = 760, 780
    objs, bl, bt = trade_dialog_board(bw, bh, "改單")
    top = bt + 96 + 5 * 52 + 24
    tw = 160
    objs.append(hidden(panel("StdPanel", bl, top, 24, 8, BOARD)))
    for i, caption in enumerate(("減量", "改價", "刪單")):
        objs.append(side_button("TypeButton%d" % i, bl + 40 + i * (tw + 24), top, tw, 52, caption, TEXT))
    row = top + 72
    ex = bl + 220
    ew = 300
    objs += [
        panel("NumberPanel", bl + 40, row, bw - 80, 64, RAISED),
        label("NumberLabel", bl + 56, row, 150, 64, "減少股數", 20, MUTED, LEFT_MIDDLE),
        label("DeleteLabel", bl + 56, row, 150, 64, "刪除股數", 20, MUTED, LEFT_MIDDLE),
        panel("PricePanel", bl + 40, row, bw - 80, 64, RAISED),
        label("PriceLabel", bl + 56, row, 150, 64, "新價格", 20, MUTED, LEFT_MIDDLE),
        obj("NumEdit", "edit", ex, row + 6, ew, 52, AutoSize="false", Color=argb(WINDOW), BevelStyle="BEVEL_NONE",
            **font(24, TEXT, CENTER)),
        obj("PriceEdit", "edit", ex, row + 6, ew, 52, AutoSize="false", Color=argb(WINDOW), BevelStyle="BEVEL_NONE",
            **font(24, TEXT, CENTER)),
        button("NumDButton", ex + ew + 12, row + 6, 64, 52, "－", color=WINDOW),
        button("NumUButton", ex + ew + 88, row + 6, 64, 52, "＋", color=WINDOW),
        button("PriceDButton", ex + ew + 12, row + 6, 64, 52, "－", color=WINDOW),
        button("PriceUButton", ex + ew + 88, row + 6, 64, 52, "＋", color=WINDOW),
    ]
    lw = (bw - 80 - 3 * 12) // 4
    for i, (name, caption, colour) in enumerate((("BullButton", "漲停", RISE), ("BearButton", "跌停", FALL),
                                                 ("RefButton", "平盤", TEXT), ("MarketButton", "原價", ACCENT))):
        objs.append(side_button(name, bl + 40 + i * (lw + 12), row + 76, lw, 44, caption, colour))
    return objs

# ---- end of trading layouts ----

# ---- layouts: valuation band screen (qmfluid) ----

QM_FLUID_INFO_TEXT = "2394"
QM_FLUID_LINK = "https://www.example.com/quomira/valuation"
# Band keys, lowest band first (the colours of text 2387).
QM_FLUID_KEYS = [("便宜", "31A931"), ("合理偏低", "51B4EF"), ("合理偏高", "F8C91C"), ("昂貴", "FF8C1A")]


def qm_fluid_bands(lw, h):
    """The date and window buttons over the scrolled list of band charts;
    the templates of one chart block sit at the first block's place."""
    objs = []
    toggle = dict(Color=argb(RAISED), BevelStyle="BEVEL_NONE", Flat="true", Selectable="true",
                  **strategy_tab_look(18))
    for i, caption in enumerate(["近1年", "近2年", "近3年"]):
        objs.append(obj("DateButton%d" % i, "button", 8 + i * 92, 6, 86, 40, Caption=caption, **toggle))
    for i, caption in enumerate(["60日均", "120日均", "240日均"]):
        objs.append(obj("FilterButton%d" % i, "button", 300 + i * 100, 6, 94, 40, Caption=caption, **toggle))
    objs += [
        button("InfoButton", lw - 232, 6, 100, 40, "說明", size=18, color=RAISED, Hint=QM_FLUID_INFO_TEXT),
        button("InfoButton2", lw - 124, 6, 112, 40, "估價教學", size=18, color=RAISED, Hint=QM_FLUID_LINK),
    ]
    list_top = 52
    plot_left, plot_top, plot_h, x_h = 80, list_top + 76, 236, 26
    plot_w = lw - plot_left - 28
    objs += [
        panel("FluidListPanel", 0, list_top, lw - 12, h - list_top, WINDOW),
        list_scroll("ScrollBar", lw - 10, list_top, h - list_top),
        hidden(label("TitleLabel", 12, list_top + 4, 180, 32, "", 20, ACCENT, LEFT_MIDDLE | BOLD)),
        hidden(label("CurrentLabel", 196, list_top + 4, 96, 32, "目前區間", 16, MUTED, LEFT_MIDDLE)),
        hidden(label("PriceLabel", 292, list_top + 4, 40, 32, "", 20, ACCENT, LEFT_MIDDLE | BOLD)),
        hidden(html("LHTMLViewer", 8, list_top + 38, 520, 32, [], size=16, bar=False, ScrollType="SCROLL_NONE",
                    ClientMargin="4")),
        hidden(html("RHTMLViewer", lw - 500, list_top + 38, 480, 32, [], size=16, bar=False,
                    ScrollType="SCROLL_NONE", ClientMargin="4")),
        hidden(panel("FluidPanel", plot_left, plot_top, plot_w, plot_h, WINDOW)),
        hidden(label("NumLabel", 4, plot_top, plot_left - 10, 20, "", 14, MUTED, 0x310)),
        hidden(label("DateLabel", plot_left, plot_top + plot_h, 64, x_h, "", 14, MUTED)),
        hidden(panel("XPanel", plot_left, plot_top + plot_h, 110, x_h, ACCENT)),
        hidden(label("XLabel", plot_left, plot_top + plot_h, 110, x_h, "", 15, WINDOW)),
        hidden(panel("YPanel", 0, plot_top, plot_left, 24, ACCENT)),
        hidden(label("YLabel", 0, plot_top, plot_left, 24, "", 15, WINDOW)),
        hidden(label("NoDataLabel", 0, list_top, lw - 12, h - list_top, "無資料", 22, MUTED)),
    ]
    for i, (caption, colour) in enumerate(QM_FLUID_KEYS):
        objs.append(hidden(obj("ValueButton%d" % i, "button", lw - 420 + i * 100, list_top + 8, 94, 24,
                               Caption=caption, Color=argb(colour), BevelStyle="BEVEL_NONE", Flat="true",
                               **font(14, WINDOW, CENTER | BOLD))))
    return objs


def qm_fluid_projection(x, w):
    """The earnings projection panel: the four method buttons, the figures
    of the chosen one, the rate field and the five PEG prices."""
    objs = [panel("ProjectionPanel", x, 0, w, PAGE_H - PAGE_HEADER_H - 2, BOARD)]
    ix, iw = x + 12, w - 24
    captions = [("近四季", "近四季獲利"), ("今年預估", "營收成長推估"), ("明年預估", "財測成長推估"),
                ("歷史平均", "歷年平均成長")]
    bw = (iw - 8) // 2
    for i, (name, sub) in enumerate(captions):
        bx, by = ix + (i % 2) * (bw + 8), 8 + (i // 2) * 64
        props = font(18, TEXT, CENTER)
        props.update({"UseDownFont": "true", "DownFont": font(18, ACCENT, CENTER | BOLD)["Font"]})
        objs += [
            obj("FuncButton%d" % i, "button", bx, by, bw, 58, Caption="", Color=argb(RAISED),
                BevelStyle="BEVEL_NONE", Flat="true", Selectable="true", **props),
            label("FuncLabel%d" % i, bx, by + 4, bw, 28, name, 18, TEXT, Pickable="false"),
            label("FuncSLabel%d" % i, bx, by + 30, bw, 22, sub, 14, TEXT, Pickable="false"),
        ]
    y = 144
    rows = [("EPSTitleLabel", "EPSLabel"), ("PETitleLabel", "PELabel"), ("PEGTitleLabel", "PEGLabel")]
    for title, value in rows:
        objs += [
            label(title, ix, y, iw - 150, 34, "", 17, MUTED, LEFT_MIDDLE),
            label(value, ix + iw - 150, y, 150, 34, "-", 20, TEXT, 0x310),
        ]
        y += 38
    objs += [
        label("GrowthTitleLabel", ix, y, iw - 150, 34, "成長率", 17, MUTED, LEFT_MIDDLE),
        label("FuncNumLabel", ix + iw - 150, y, 150, 34, "-", 20, ACCENT, 0x310),
        html("FuncViewer", ix, y + 40, iw, 64, [], size=16, bar=False, ScrollType="SCROLL_NONE", ClientMargin="4"),
    ]
    y += 112
    objs += [
        label("EarningTitleLabel", ix, y, 150, 40, "成長率 (%)", 17, MUTED, LEFT_MIDDLE),
        panel("EarningFrame", ix + 150, y, iw - 150, 40, RAISED),
        obj("EarningEdit", "edit", ix + 160, y, iw - 170, 40, AutoSize="false", Color=argb(RAISED),
            BevelStyle="BEVEL_NONE", CaretColor=argb(ACCENT), **font(20, TEXT, LEFT_MIDDLE)),
    ]
    y += 52
    for k, multiple in enumerate(["0.5", "0.75", "1", "1.25", "1.5"]):
        objs += [
            label("PegTitleLabel%d" % k, ix, y, iw - 150, 32, "PEG %s 倍價位" % multiple, 16, MUTED, LEFT_MIDDLE),
            label("PegLabel%d" % k, ix + iw - 150, y, 150, 32, "--", 18, TEXT, 0x310),
        ]
        y += 36
    return objs


def qm_fluid_page():
    w = 1920 - PAGE_LEFT_W
    h = PAGE_H - PAGE_HEADER_H - 2
    pw = 400
    lw = w - pw
    objs = [panel("BgPanel", 0, 0, w, h, WINDOW, Hint="%d %d" % (w, h))]
    objs += qm_fluid_bands(lw, h)
    objs += qm_fluid_projection(lw, pw)
    return objs


# ---- end of qmfluid layouts ----

# ---- layouts: Kortiva charts and pages (kortiva2) ----

# The analysis tabs of the industry-analysis pages: the signal page shows
# fourteen, the reading page the first thirteen.
KV_PAGE_TABS = [
    ("AnalyseRealtimeChartUI", "走勢"), ("AnalyseKVInductionUI", "歸納"), ("AnalyseCalculateUI", "試算"),
    ("AnalysePriceUI", "價量"), ("AnalyseKlineUI", "K線"), ("AnalyseLegalUI", "法人"), ("AnalyseMarginUI", "融資券"),
    ("AnalyseMainforceUI", "主力"), ("AnalyseDaytradeUI", "當沖"), ("AnalyseChipsUI", "籌碼"),
    ("AnalyseShareholderUI", "股權"), ("AnalyseFinanceUI", "財務"), ("AnalyseDailyUI", "日報"),
    ("AnalyseCalendarUI", "行事曆"),
]
KV_DIRECTIONS = ["多方訊號", "空方訊號"]


def kortiva_page(title, tabs, strip):
    """The industry-analysis pages: title and the stock list under the
    direction buttons and the strip of kind tabs (signal page), the
    analysis tabs at the header's right end."""
    lw = PAGE_LEFT_W
    head_top, strip_top, strip_h = 8, 64, 56
    list_top = strip_top + 2 * strip_h + 8 if strip else strip_top
    objs = [o for o in voxa_list_page(list_top) if not o[0].startswith("PageButton") and o[0] != "CbButton"]
    right = 1920 - 8
    for i, (hint, caption) in enumerate(KV_PAGE_TABS[:tabs]):
        objs.append(tab_button("PageButton%d" % i, right - (tabs - i) * TAB_W, caption, hint))
    objs.append(label("TitleLabel", 16, head_top, 260, 48, title, 22, TEXT))
    objs.append(hidden(button("InfoButton", lw - 112, head_top, 104, 48, "說明", size=20, color=RAISED)))
    if not strip:
        return objs
    half = (lw - 26) // 2
    for i, caption in enumerate(KV_DIRECTIONS):
        props = font(20, TEXT, CENTER)
        props.update({"UseDownFont": "true", "DownFont": font(20, ACCENT, CENTER | BOLD)["Font"]})
        objs.append(obj("FuncButton%d" % i, "button", 8 + i * (half + 8), strip_top, half, strip_h - 8,
                        Caption=caption, Color=argb(RAISED), BevelStyle="BEVEL_NONE", Flat="true",
                        Selectable="true", **props))
    group_top = strip_top + strip_h
    objs += [
        hidden(button("HistoryButton", lw - 232, head_top, 112, 48, "重新整理", size=20, color=RAISED)),
        hidden(panel("GroupBasePanel", 0, group_top, lw, strip_h, WINDOW)),
        panel("GroupPanel", 8, group_top, lw - 18, strip_h - 8, BOARD),
        obj("ScrollBar", "scrollbar", 8, group_top + strip_h - 6, lw - 18, 4, Orientation="HORIZONTAL",
            **scroll_bar_colors("")),
        hidden(obj("GroupButton", "button", 16, group_top + 4, 120, 40, Caption="", Color=argb(BOARD),
                   BevelStyle="BEVEL_NONE", Flat="true", **strategy_tab_look(20))),
        hidden(label("LengthLabel", 16, group_top, 10, 40, "", 20, TEXT, AutoSize="true")),
    ]
    return objs


# ---- end of kortiva2 layouts ----

# ---- layouts: Plen chart screen (plenchart2) ----

# The second form of the Plen realtime chart: the same chart, lower panels
# and side, with only the two EMA line boxes (the screen right-aligns them to
# the price chart on every resize).
PLEN_CHART_DROPPED_BOXES = {"TodayCheckBox%d" % k for k in range(3)}


def plen_chart():
    return [item for item in plen_realtime_chart() if item[0] not in PLEN_CHART_DROPPED_BOXES]

# ---- end of plenchart2 layouts ----

# ---- layouts: bond induction screen, its screen (bondind2) ----

# The bond K-line induction screen: the legend over the stock's candle chart,
# the separator, the upper-kind picker with the bond strip beside it, the
# two-half indicator panel, the lower-kind strip and the filter bar; at the
# right the bond's card beside its strategy flags. The full layout (no bond
# on the page row) widens the charts over the card's column. The screen
# places the rows vertically on every resize.
CB_IND_KINDS = ["可轉債K線", "成交量", "主力", "指標", "外資", "投信", "自營商", "融資", "融券", "KD", "MACD", "RSI",
                "DMI", "乖離", "突破", "可轉債量"]


def cb_card_rule():
    """hline.png: the card's section rule, a one-pixel line in the divider
    colour over a transparent band."""
    from make_sprites import write_png
    w, h = 280, 9
    line = [int(LINE[i:i + 2], 16) for i in (0, 2, 4)] + [0xFF]
    rows = [[tuple(line) if y == h // 2 else (0, 0, 0, 0) for _ in range(w)] for y in range(h)]
    write_png(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "hline.png"), rows)


def cb_induction_page(compact=False):
    cb_card_rule()
    w, h = KLINE_AREA_W, KLINE_AREA_H
    card_w = 420 if compact else 460
    card_x = w - card_w
    cl, scale_w, legend_h, sep_h, x_h, sel_h, func_h, filter_h = 8, 72, 30, 4, 26, 30, 40, 36
    cw, fw = card_x - cl - scale_w, w - cl - scale_w
    ct = legend_h
    filter_top = h - filter_h
    func_top = filter_top - func_h
    avail = func_top - 3 * sep_h - (x_h + ct + sel_h)
    chart_h = 2 * avail // 5
    row_top = ct + chart_h + 3 * sep_h
    pane_top = row_top + sel_h
    pane_h = 3 * avail // 5
    sel_w = 150
    objs = [
        panel("BgPanel", 0, 0, w, h, WINDOW, Hint="%d %d" % (w, h)),
        html("SubDescriptionViewer0", cl, 0, fw, legend_h, [], size=15, bar=False, ScrollType="SCROLL_NONE",
             ClientMargin="4"),
        panel("ChartPanel", cl, ct, cw, chart_h, WINDOW),
        hidden(panel("FullChartPanel", cl, ct, fw, chart_h, WINDOW)),
        panel("SeperatePanel", 0, ct + chart_h + sep_h, card_x, sep_h, LINE),
        panel("SeperatePanel2", card_x, 0, 2, h, LINE),
        button("FuncSelectButton", cl, row_top, sel_w, sel_h, CB_IND_KINDS[0], size=15, color=RAISED),
        obj("FuncOpenButton", "button", cl + sel_w - 24, row_top + 4, 20, sel_h - 8, Caption="▼",
            Color=argb(RAISED, 0), BevelStyle="BEVEL_NONE", Flat="true", Selectable="true",
            UseDownFont="true", DownFont=font(12, ACCENT, CENTER)["Font"], Pickable="false", **font(12, MUTED)),
        panel("GroupPanel", cl + sel_w + 8, row_top, card_x - cl - sel_w - 16, sel_h, WINDOW),
        hidden(obj("GroupButton", "button", cl + sel_w + 8, row_top, 112, sel_h, Caption="", Color=argb(RAISED),
                   BevelStyle="BEVEL_NONE", Flat="true", Selectable="true", UseDownFont="true",
                   DownFont=font(15, ACCENT, CENTER | BOLD)["Font"], **font(15, TEXT, CENTER))),
        panel("VolumePanel", cl, pane_top, cw, pane_h, WINDOW),
        hidden(panel("FullVolumePanel", cl, pane_top, fw, pane_h, WINDOW)),
        html("SubDescriptionViewer1", cl, pane_top, fw, 24, [], size=14, bar=False, ScrollType="SCROLL_NONE",
             ClientMargin="3"),
        hidden(tech_picture("TrianglePanel", 10, 8, "tech_marker.png")),
        hidden(label("NumLabel", 0, 0, scale_w - 4, 20, "", 14, MUTED, LEFT_MIDDLE)),
        hidden(label("DateLabel", 0, 0, 64, x_h, "", 14, MUTED)),
        hidden(label("MarkLabel", 0, 0, 64, 20, "", 14, TEXT, 0x310)),
        hidden(label("NameLabel", 0, 0, 120, 20, "", 14, TEXT)),
        hidden(panel("XPanel", cl, 0, 110, x_h, RAISED)),
        hidden(label("XLabel", cl, 0, 110, x_h, "", 15, TEXT)),
        hidden(panel("YPanel", cl + cw, ct, scale_w, 22, RAISED)),
        hidden(label("YLabel", cl + cw, ct, scale_w, 22, "", 15, TEXT)),
        hidden(label("NoDataLabel", cl, ct, cw, 40, "資料載入中…", 20, MUTED)),
        panel("FuncPanel", cl, func_top, card_x - 2 * cl, func_h, BOARD),
        hidden(obj("ScrollBar3", "scrollbar", cl, 0, 100, 8, Orientation="HORIZONTAL", **scroll_bar_colors(""))),
        hidden(kline_arrow("LeftButton", cl, func_top + 4, func_h - 8, "left")),
        hidden(kline_arrow("RightButton", card_x - cl - 28, func_top + 4, func_h - 8, "right")),
        panel("FilterPanel", 0, filter_top, card_x, filter_h, BOARD),
        hidden(panel("FullFilterPanel", 0, filter_top, w, filter_h, BOARD)),
        obj("ScrollBar0", "scrollbar", 0, filter_top + 8, card_x, filter_h - 16, Orientation="HORIZONTAL",
            **scroll_bar_colors("")),
        hidden(label("EditLabel", cl, filter_top, 20, filter_h, "~", 15, MUTED)),
        hidden(obj("StartEdit", "edit", cl, filter_top + 4, 10, filter_h - 8, AutoSize="false",
                   Color=argb(RAISED), BevelStyle="BEVEL_NONE", **font(15, TEXT, LEFT_MIDDLE))),
        hidden(obj("EndEdit", "edit", cl, filter_top + 4, 10, filter_h - 8, AutoSize="false",
                   Color=argb(RAISED), BevelStyle="BEVEL_NONE", **font(15, TEXT, LEFT_MIDDLE))),
        html("CardViewer", card_x + 2, 0, card_w - 232, h, [], size=16, ClientMargin="10"),
        obj("TriggerListBox", "listbox", w - 226, 12, 220, 36 * 6, Headers="條件\n符合", ShowHeader="false",
            ItemWidth="110", ItemHeight="36", AutoItemHeight="false", TextPadding="8", Selectable="false",
            GridColor=argb(LINE), Color=argb(RAISED), BevelStyle="BEVEL_NONE", **font(16, TEXT, LEFT_MIDDLE)),
    ]
    # The upper-kind list: row k names kind k.
    objs.append(hidden(obj("FuncListBox", "listbox", cl, pane_top, sel_w, 28 * len(CB_IND_KINDS),
                           Items="\n".join(CB_IND_KINDS), ItemHeight="28", ItemWidth=str(sel_w),
                           AutoItemHeight="false", TextPadding="8", GridColor=argb(LINE), Color=argb(RAISED),
                           BevelStyle="BEVEL_NONE", HighlightColor=argb(ACCENT, 0x40),
                           **font(15, TEXT, LEFT_MIDDLE))))
    # The lower-kind buttons: each Hint starts with its kind.
    kind_w = 84
    for i, caption in enumerate(CB_IND_KINDS):
        props = font(15, TEXT, CENTER)
        props.update({"UseDownFont": "true", "DownFont": font(15, ACCENT, CENTER | BOLD)["Font"]})
        objs.append(hidden(obj("FuncButton%d" % i, "button", cl + i * (kind_w + 5), func_top + 4, kind_w, func_h - 8,
                               Caption=caption, Hint="%d %s" % (i, caption), Color=argb(RAISED),
                               BevelStyle="BEVEL_NONE", Flat="true", Selectable="true", **props)))
    return objs


# ---- end of bondind2 layouts ----

# ---- layouts: news lists and information pages (information2) ----

# The information page: the category strip across the top, the search box,
# the article list (date and title, a "more" row while pages remain) on the
# left and the reader on the right: stock links, the video thumbnail, the
# text and the pictures, drawn from the hidden templates; the stock
# shortcut panel lies over the reader's foot.
INFO_LIST_W = 600
INFO_ROW_H = 52


def information_reader(left, top, width, height, title_top, with_open):
    stock_w, stock_h = 180, 40
    video_w, video_h = 640, 360
    objs = [
        label("TitleLabel", left, title_top, width - (160 if with_open else 0), 48, "", 24, TEXT, LEFT_MIDDLE | BOLD),
        panel("GridPanel", left, top, width - 18, height, WINDOW),
        obj("ScrollBar2", "scrollbar", left + width - 14, top, 12, height, Orientation="VERTICAL",
            **scroll_bar_colors("")),
    ]
    if with_open:
        objs.append(button("OpenButton", left + width - 144, title_top + 2, 144, 44, "獨立視窗", size=20))
    objs += [hidden(item) for item in [
        button("StockLinkButton", left + 8, top + 8, stock_w, stock_h, "", size=18, color=RAISED),
        obj("YoutubePanel", "bitpanel", left + (width - 18 - video_w) // 2, top, video_w, video_h,
            Color=argb(BOARD), BevelStyle="BEVEL_NONE"),
        label("YoutubePlayPanel", left + (width - 18 - 96) // 2, top + (video_h - 96) // 2, 96, 96, "▶", 64, ACCENT),
        html("ContentViewer", left, top, width - 18, 200, [], size=22, bar=False, ScrollType="SCROLL_NONE",
             ClientMargin="16"),
        button("ReopenButton", left + (width - 18 - 240) // 2, top + 120, 240, 48, "重新開啟", size=20, color=RAISED),
    ]]
    return objs


def information_list(left, top, width, height, header=True):
    """The article list: a header of date and title, the rows' templates."""
    bar_w = 14
    list_top = top + (40 if header else 0)
    lw = width - bar_w - 2
    objs = []
    if header:
        objs.append(obj("TitleListBox", "listbox", left, top, width, 40, Headers="日期\n標題", ShowHeader="true",
                        HeaderHeight="40", ItemHeight="40", AutoItemHeight="false", HeaderColor=argb(RAISED),
                        GridColor=argb(LINE, 0), Color=argb(RAISED), BevelStyle="BEVEL_NONE", Hint="0.26 0.74",
                        ScrollType="SCROLL_NONE", **font(18, MUTED, LEFT_MIDDLE)))
    objs += [
        panel("ItemListPanel", left, list_top, lw, height - (list_top - top), WINDOW),
        obj("ScrollBar", "scrollbar", left + lw + 2, list_top, bar_w - 2, height - (list_top - top),
            Orientation="VERTICAL", **scroll_bar_colors("")),
    ]
    objs += [hidden(item) for item in [
        panel("LinePanel", left, list_top + INFO_ROW_H, lw, 1, LINE),
        label("ContentLabel", left, list_top, lw, INFO_ROW_H, "", 20, TEXT, LEFT_MIDDLE),
        button("UpdateButton", left, list_top, lw, INFO_ROW_H, "更多⋯", size=20, color=RAISED),
        label("NoneLabel", left, list_top + 40, lw, 60, "沒有文章", 20, MUTED),
    ]]
    return objs


def information_page():
    w, h = 1920, PAGE_H
    strip_h = 56
    lw = INFO_LIST_W
    rl = lw + 16
    rw = w - rl - 8
    flow_h, close_h = 64, 44
    objs = [
        panel("BgPanel", 0, 0, w, h, WINDOW),
        panel("GroupPanel", 0, 0, w, strip_h, BOARD),
        panel("SeperatePanel", lw, strip_h, 2, h - strip_h, LINE),
    ]
    objs += edit("SearchEdit", 16, strip_h + 12, lw - 160, 44, "搜尋標題", reserve=16)
    objs += [button("SearchButton", lw - 136, strip_h + 12, 120, 44, "搜尋", primary=True, size=20)]
    objs += information_list(16, strip_h + 68, lw - 32, h - strip_h - 68)
    objs += information_reader(rl, strip_h + 68, rw, h - strip_h - 68, strip_h + 12, True)
    objs += [hidden(item) for item in [
        button("GroupButton", 0, 0, 180, strip_h, "", size=22, color=BOARD, UseDownFont="true",
               DownFont=font(22, ACCENT, CENTER | BOLD)["Font"]),
        obj("ScrollBar3", "scrollbar", 0, strip_h - 4, w, 4, Orientation="HORIZONTAL", **scroll_bar_colors("", False)),
    ]]
    fy = h - close_h - flow_h
    flow = [panel("FlowPanel", rl, fy, rw - 18, flow_h, BOARD, 0xE6),
            button("FlowHomeButton", rl + 8, fy + 8, 120, 48, "最新", size=20, color=RAISED)]
    for i in range(6):
        flow.append(button("FlowButton%d" % i, rl + 140 + i * 176, fy + 8, 168, 48, "", size=18, color=RAISED))
    flow += [button("FlowCloseButton", rl, h - close_h, 120, close_h, "收起捷徑", size=18, color=BOARD),
             button("FlowOpenButton", rl + 128, h - close_h, 120, close_h, "個股捷徑", size=18, color=BOARD)]
    objs += [hidden(item) for item in flow]
    return objs


# The single-article window: the title and the reader only.
def information_focus():
    w, h = 1000, 800
    objs = [panel("BgPanel", 0, 0, w, h, WINDOW, Hint="%d %d" % (w, h))]
    objs += information_reader(16, 64, w - 24, h - 64, 8, False)
    return objs


# The daily information page: the notes' dates and titles on the left, the
# open note as a web page on the right ("GridPanel").
def information_daily():
    w, h = 1920, PAGE_H
    lw = INFO_LIST_W
    rl = lw + 16
    objs = [
        panel("BgPanel", 0, 0, w, h, WINDOW),
        panel("SeperatePanel", lw, 0, 2, h, LINE),
        label("TitleLabel", rl, 8, w - rl - 16, 48, "", 24, TEXT, LEFT_MIDDLE | BOLD),
        panel("GridPanel", rl, 64, w - rl - 8, h - 64, WINDOW),
        hidden(button("ReopenButton", rl + (w - rl - 240) // 2, 64 + 120, 240, 48, "重新開啟", size=20, color=RAISED)),
    ]
    objs += information_list(16, 16, lw - 32, h - 16)
    return objs


# A stock's daily commentaries: rows of picture and title (laid out as HTML)
# on the left, the open one framed by three pieces; the note as a web page
# on the right.
DAILY_ROW_H = 132


def analyse_daily():
    w, h = KLINE_AREA_W, KLINE_AREA_H
    lw = 560
    rl = lw + 12
    lr = lw - 16 - 14
    objs = [
        panel("BgPanel", 0, 0, w, h, WINDOW, Hint="%d %d" % (w, h)),
        panel("SeperatePanel", lw, 0, 2, h, LINE),
        label("TitleLabel", rl, 4, w - rl - 8, 44, "", 22, TEXT, LEFT_MIDDLE | BOLD),
        panel("GridPanel", rl, 52, w - rl - 4, h - 52, WINDOW),
        hidden(button("ReopenButton", rl + (w - rl - 240) // 2, 52 + 120, 240, 48, "重新開啟", size=20, color=RAISED)),
        panel("ItemListPanel", 8, 0, lr, h, WINDOW),
        obj("ScrollBar", "scrollbar", 8 + lr + 2, 0, 12, h, Orientation="VERTICAL", **scroll_bar_colors("")),
    ]
    objs += [hidden(item) for item in [
        panel("LinePanel", 8, DAILY_ROW_H, lr, 1, LINE),
        obj("ImagePanel", "bitpanel", 16, 16, 160, 100, Color=argb(BOARD), BevelStyle="BEVEL_NONE"),
        html("ContentViewer", 184, 6, lr - 184, DAILY_ROW_H - 12, [], size=17, bar=False, ScrollType="SCROLL_NONE",
             ClientMargin="4"),
        button("UpdateButton", 8, 0, lr, 52, "更多⋯", size=20, color=RAISED),
        label("NoneLabel", 8, 40, lr, 60, "沒有日報", 20, MUTED),
        panel("PickPanel0", 8, 0, lr, 3, ACCENT),
        panel("PickPanel1", 8, 3, lr, DAILY_ROW_H - 6, ACCENT, 0x24),
        panel("PickPanel2", 8, DAILY_ROW_H - 3, lr, 3, ACCENT),
    ]]
    return objs


# ---- end of information2 layouts ----

# ---- layouts: picture annotation (photo) ----

# ---- end of photo layouts ----

# ---- layouts: Voxa induction painting (voxaind2) ----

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


# ---- end of voxaind2 layouts ----

# ---- layouts: Plen induction titles and strips (plenind2) ----

# ---- end of plenind2 layouts ----

# ---- layouts: market index and TXF induction screens (mktind) ----

def market_induction_page(txf=False):
    """The induction summary of an index or of TXF in the Zorva overview's
    summary area: the stock screen's chart without its signal list; the TXF
    function list skips the three institutional panes."""
    panes = INDUCTION_PANES[:4] + INDUCTION_PANES[7:] if txf else None
    return induction_page(size=(1920 - 668, PAGE_H), lw=0, list_panes=panes)


# ---- end of mktind layouts ----

# ---- layouts: convertible-bond analysis screen (cbui) ----

# The convertible-bond analysis screen: the stock's daily chart over the two
# indicator panels (2 : 3), the kind list and the bond tabs between them, the
# lower kinds' strip and the bar scroll bar at the foot, and the chosen
# bond's description cards on the right. Row k of the kind list names the
# upper kind k; each kind button's Hint starts with the lower kind it picks.
CB_UI_KINDS = ["可轉債K線", "成交量", "主力", "指標", "外資", "投信", "自營商", "KD", "MACD", "RSI", "DMI", "乖離",
               "突破", "可轉債量", "法人合計"]
CB_UI_UPPER_KINDS = 14  # kinds 0-13
CB_UI_LOWER_FIRST = 2   # kinds 2-14


def cb_analysis_page(compact=False):
    cb_card_rule()
    w, h = KLINE_AREA_W, KLINE_AREA_H
    card_w = 400 if compact else 460
    card_x = w - card_w
    cl, scale_w, legend_h, sep_h, x_h, sel_h, func_h, filter_h = 8, 72, 30, 4, 26, 30, 40, 36
    cw = card_x - cl - scale_w
    ct = legend_h
    filter_top = h - filter_h
    func_top = filter_top - func_h
    avail = func_top - 3 * sep_h - (x_h + ct + sel_h)
    chart_h = 2 * avail // 5
    row_top = ct + chart_h + 3 * sep_h
    pane_top = row_top + sel_h
    pane_h = 3 * avail // 5
    sel_w = 150
    upper = CB_UI_KINDS[:CB_UI_UPPER_KINDS]
    objs = [
        panel("BgPanel", 0, 0, w, h, WINDOW, Hint="%d %d" % (w, h)),
        html("SubDescriptionViewer0", cl, 0, card_x - cl, legend_h, [], size=15, bar=False, ScrollType="SCROLL_NONE",
             ClientMargin="4"),
        panel("ChartPanel", cl, ct, cw, chart_h, WINDOW),
        panel("SeperatePanel", 0, ct + chart_h + sep_h, card_x, sep_h, LINE),
        panel("SeperatePanel2", card_x, 0, 2, h, LINE),
        button("FuncSelectButton", cl, row_top, sel_w, sel_h, upper[0], size=15, color=RAISED),
        obj("FuncOpenButton", "button", cl + sel_w - 24, row_top + 4, 20, sel_h - 8, Caption="▼",
            Color=argb(RAISED, 0), BevelStyle="BEVEL_NONE", Flat="true", Selectable="true",
            UseDownFont="true", DownFont=font(12, ACCENT, CENTER)["Font"], Pickable="false", **font(12, MUTED)),
        panel("GroupPanel", cl + sel_w + 8, row_top, card_x - cl - sel_w - 16, sel_h, WINDOW),
        hidden(obj("GroupButton", "button", cl + sel_w + 8, row_top, 112, sel_h, Caption="", Color=argb(RAISED),
                   BevelStyle="BEVEL_NONE", Flat="true", Selectable="true", UseDownFont="true",
                   DownFont=font(15, ACCENT, CENTER | BOLD)["Font"], **font(15, TEXT, CENTER))),
        # Clear: the milestone bands drawn with the chart reach down through
        # the indicator panels.
        panel("VolumePanel", cl, pane_top, cw, pane_h, WINDOW, alpha=0),
        html("SubDescriptionViewer1", cl, pane_top, card_x - cl, 24, [], size=14, bar=False,
             ScrollType="SCROLL_NONE", ClientMargin="3"),
        hidden(tech_picture("TrianglePanel", 10, 8, "tech_marker.png")),
        # The price labels stand in the scale column right of the chart.
        hidden(label("NumLabel", cl + cw + 4, 0, scale_w - 4, 20, "", 14, MUTED, LEFT_MIDDLE)),
        hidden(label("DateLabel", 0, 0, 64, x_h, "", 14, MUTED)),
        hidden(label("MarkLabel", 0, 0, 64, 20, "", 14, TEXT, 0x310)),
        hidden(label("NameLabel", 0, 0, 120, 20, "", 14, TEXT)),
        hidden(panel("XPanel", cl, 0, 110, x_h, RAISED)),
        hidden(label("XLabel", cl, 0, 110, x_h, "", 15, TEXT)),
        hidden(panel("YPanel", cl + cw, ct, scale_w, 22, RAISED)),
        hidden(label("YLabel", cl + cw, ct, scale_w, 22, "", 15, TEXT)),
        panel("FuncPanel", cl + 32, func_top, card_x - 2 * cl - 64, func_h, BOARD),
        hidden(obj("ScrollBar3", "scrollbar", cl, 0, 100, 8, Orientation="HORIZONTAL", **scroll_bar_colors(""))),
        hidden(kline_arrow("LeftButton", cl, func_top + 4, func_h - 8, "left")),
        hidden(kline_arrow("RightButton", card_x - cl - 28, func_top + 4, func_h - 8, "right")),
        panel("FilterPanel", 0, filter_top, card_x, filter_h, BOARD),
        obj("ScrollBar0", "scrollbar", 0, filter_top + 8, card_x, filter_h - 16, Orientation="HORIZONTAL",
            **scroll_bar_colors("")),
        hidden(label("EditLabel", cl, filter_top, 20, filter_h, "~", 15, MUTED)),
        hidden(obj("StartEdit", "edit", cl, filter_top + 4, 10, filter_h - 8, AutoSize="false",
                   Color=argb(RAISED), BevelStyle="BEVEL_NONE", **font(15, TEXT, LEFT_MIDDLE))),
        hidden(obj("EndEdit", "edit", cl, filter_top + 4, 10, filter_h - 8, AutoSize="false",
                   Color=argb(RAISED), BevelStyle="BEVEL_NONE", **font(15, TEXT, LEFT_MIDDLE))),
        hidden(panel("BottomPanel", 0, h - 1, card_x, 1, BOARD)),
        html("CardViewer", card_x + 2, 0, card_w - 2, h, [], size=16, ClientMargin="10"),
    ]
    objs.append(hidden(obj("FuncListBox", "listbox", cl, pane_top, sel_w, 28 * len(upper),
                           Items="\n".join(upper), ItemHeight="28", ItemWidth=str(sel_w),
                           AutoItemHeight="false", TextPadding="8", GridColor=argb(LINE), Color=argb(RAISED),
                           BevelStyle="BEVEL_NONE", HighlightColor=argb(ACCENT, 0x40),
                           **font(15, TEXT, LEFT_MIDDLE))))
    kind_w = 84
    for i, kind in enumerate(range(CB_UI_LOWER_FIRST, len(CB_UI_KINDS))):
        caption = CB_UI_KINDS[kind]
        props = font(15, TEXT, CENTER)
        props.update({"UseDownFont": "true", "DownFont": font(15, ACCENT, CENTER | BOLD)["Font"]})
        objs.append(hidden(obj("FuncButton%d" % i, "button", cl + i * (kind_w + 5), func_top + 4, kind_w,
                               func_h - 8, Caption=caption, Hint="%d %s" % (kind, caption), Color=argb(RAISED),
                               BevelStyle="BEVEL_NONE", Flat="true", Selectable="true", **props)))
    return objs


# ---- end of cbui layouts ----

# ---- layouts: convertible-bond analysis chart (cbchart) ----

# ---- end of cbchart layouts ----

# ---- layouts: bond induction panel kinds (bondind3) ----

# ---- end of bondind3 layouts ----


LAYOUTS = {
    "placeholderheaderui.xml": placeholder_header,
    "mainframeui.xml": main_frame,
    "bgui.xml": background,
    "placeholderpageui.xml": placeholder_page,
    "optionlistui.xml": option_list,
    "clipboardmenuui.xml": clipboard_menu,
    "parameterpickui.xml": parameter_pick,
    "trailingstopui.xml": trailing_stop,
    "rowpickui.xml": row_pick,
    "calendarui.xml": calendar,
    "timepickui.xml": time_pick,
    "warningui.xml": warning,
    "updateaskui.xml": update_ask,
    "updateui.xml": update_screen,
    "loginui.xml": login_screen,
    "reloginui.xml": relogin_screen,
    "eulaui.xml": eula,
    "serviceui.xml": lambda: service("服務說明", SERVICE_TEXT),
    "privacyui.xml": lambda: service("隱私權說明", PRIVACY_TEXT),
    "manualui.xml": manual,
    "manual2ui.xml": manual2,
    "messageboxui.xml": message_box,
    "messageboxui2.xml": message_box,
    "loadingui.xml": loading,
    "viewstockui.xml": stock_list,
    "viewpageframeui.xml": page_frame,
    "viewindependentpageframeui.xml": independent_page_frame,
    "analysisplaceholderui.xml": analysis_placeholder,
    "editphotoui.xml": edit_photo,
    "mainui.xml": main_ui,
    "searchui.xml": search,
    "viewtechui.xml": lambda: tech_chart(1920, PAGE_H),
    "viewindependenttechui.xml": lambda: tech_chart(1920, 1024),
    "viewbrowseui.xml": browse,
    "viewnewui.xml": new_stock,
    "viewdetailui.xml": lambda: detail_chart(1920, PAGE_H),
    "marketui.xml": lambda: market_overview(1920, PAGE_H),
    "analysekui.xml": lambda: kline_chart(1920 - PAGE_LEFT_W, PAGE_H - PAGE_HEADER_H - 2),
    "analysefullKui.xml": lambda: kline_chart(1920 - PAGE_LEFT_W, PAGE_H - PAGE_HEADER_H - 2),
    "viewunitui.xml": lambda: stock_tile(480, 400),
    "marketbigkui.xml": lambda: market_bigk(1920, PAGE_H - 54),
    "viewchartui.xml": lambda: chart_cell(1024, 600),
    "analyseklineui.xml": kline_with_trades,
    "analyseunlistedklineui.xml": kline_unlisted,
    "analyseunlistedchartui.xml": unlisted_chart,
    "topstockui.xml": top_stock_list,
    "contributionui.xml": contribution_list,
    "marketzorvaui.xml": lambda: market_zorva(1920, PAGE_H),
    "zorvasummaryplaceholderui.xml": lambda: zorva_summary_placeholder(1920 - 668, PAGE_H),
    "marketquomui.xml": lambda: market_quom(1920, PAGE_H),
    "marketpageframeui.xml": market_page_frame,
    "viewexponentui.xml": index_header,
    "risefallpageframeui.xml": rise_fall_page,
    "volumepageframeui.xml": volume_page,
    "marketcalendarui.xml": market_calendar,
    # ---- report ----
    "analysereportui.xml": report_screen,
    "analyseqmreportui.xml": report_qm_screen,
    # ---- end of report ----
    # ---- bigk ----
    # ---- end of bigk ----
    # ---- txf ----
    # ---- end of txf ----
    # ---- zw ----
    "futuresui.xml": futures_list,
    "zwfuturesui.xml": zw_futures_page,
    # ---- end of zw ----
    # ---- price ----
    "analysepriceui.xml": price_volume,
    "analysefluidui.xml": fluid_bands,
    # ---- end of price ----
    # ---- intraday ----
    "analyserealtimechartui.xml": intraday_page,
    "analysechartui.xml": intraday_chart_variant,
    # ---- end of intraday ----
    # ---- margin ----
    "analysemarginui.xml": lambda: margin_page(False),
    "analysedaytradeui.xml": lambda: margin_page(True),
    # ---- end of margin ----
    # ---- fixes ----
    # ---- end of fixes ----
    # ---- chips ----
    "AnalyseChipsUI.xml": chips_page,
    "analyselegalui.xml": legal_page,
    # ---- end of chips ----
    # ---- holders ----
    "analysesupervisorui.xml": supervisor_page,
    # ---- end of holders ----
    # ---- toplegal ----
    "ToplegalPageframeUI.xml": toplegal_page_frame,
    "toplegalui.xml": toplegal_page,
    # ---- end of toplegal ----
    # ---- groups ----
    "addgroupui.xml": add_group,
    "addstockui.xml": add_stock,
    "groupeditui.xml": group_edit,
    "addstockbatchui.xml": add_stock_batch,
    # ---- end of groups ----
    # ---- grid ----
    "viewblockui.xml": tile_grid,
    "viewindependentblockui.xml": tile_grid_detached,
    # ---- end of grid ----
    # ---- mainforce ----
    "analysemainforceui.xml": mainforce_page,
    "analysecalculateui.xml": calculator_page,
    # ---- end of mainforce ----
    # ---- induction ----
    "analyseinductionui.xml": induction_page,
    # ---- end of induction ----
    # ---- strategy ----
    "powerpageframeui.xml": power_page_frame,
    # ---- end of strategy ----
    # ---- compare ----
    "compareui.xml": compare_page,
    # ---- end of compare ----
    # ---- share ----
    "analyseshareholderui.xml": shareholder_page,
    # ---- end of share ----
    # ---- tlchips ----
    "toplegalchipsui.xml": toplegal_chips_page,
    "toplegallayoutui.xml": toplegal_layout_page,
    # ---- end of tlchips ----
    # ---- strat2 ----
    "scoutpageframeui.xml": scout_page_frame,
    "aipageframeui.xml": ai_page_frame,
    # ---- end of strat2 ----
    # ---- filter ----
    "filtereditui.xml": filter_edit,
    # ---- end of filter ----
    # ---- voxa ----
    "powervoxapageframeui.xml": lambda: voxa_sentiment_page(("多方", "空方", "標記")),
    "poolvoxapageframeui.xml": lambda: voxa_sentiment_page(("多方", "空方")),
    "conditionvoxapageframeui.xml": voxa_condition_page,
    # ---- end of voxa ----
    # ---- voxachart ----
    "analysevoxarealtimechartui.xml": voxa_realtime_chart,
    "funnelpickui.xml": funnel_pick,
    "analysevoxachartui.xml": voxa_chart_variant,
    # ---- end of voxachart ----
    # ---- dup ----
    # ---- end of dup ----
    # ---- finance ----
    "analysefinanceui.xml": finance_screen,
    # ---- end of finance ----
    # ---- tactics ----
    # ---- end of tactics ----
    # ---- voxadraw ----
    # ---- end of voxadraw ----
    # ---- voxaind ----
    "analysevoxainductionui.xml": voxa_induction_page,
    "analysevoxainductionminiui.xml": lambda: voxa_induction_page(compact=True),
    # ---- end of voxaind ----
    # ---- voxawave ----
    "analysevoxawavebandui.xml": voxa_waveband,
    # ---- end of voxawave ----
    # ---- voxacomb ----
    "conbinepageframeui.xml": conbine_page_frame,
    "conbinevoxapageframeui.xml": conbine_voxa_page_frame,
    # ---- end of voxacomb ----
    # ---- pleninduction ----
    "analysepleninductionui.xml": plen_induction_page,
    "analysepleninductionminiui.xml": lambda: plen_induction_page(compact=True),
    # ---- end of pleninduction ----
    # ---- plenchart ----
    "analyseplenkamaui.xml": plen_kama,
    # ---- end of plenchart ----
    # ---- quomira ----
    "analyseqminductionui.xml": lambda: quomira_page(False),
    "analyseqminductionminiui.xml": lambda: quomira_page(True),
    # ---- end of quomira ----
    # ---- cbond ----
    "convertibleui.xml": convertible_page,
    "convertiblebeforeui.xml": lambda: cb_strategy_page("convertiblebeforeui.xml"),
    "convertibleafterui.xml": lambda: cb_strategy_page("convertibleafterui.xml"),
    "convertibleasui.xml": lambda: cb_strategy_page("convertibleasui.xml"),
    "powercbpageframeui.xml": powercb_page,
    # ---- end of cbond ----
    # ---- industry ----
    "industrypageframeui.xml": industry_page_frame,
    "industrylistui.xml": industry_list,
    # ---- end of industry ----
    # ---- plenrt ----
    "analyseplenrealtimechartui.xml": plen_realtime_chart,
    # ---- end of plenrt ----
    # ---- plenpages ----
    "powerplenpageframeui.xml": power_plen_page_frame,
    "treasurepageframeui.xml": treasure_page_frame,
    "analyseplenscoutui.xml": plen_scout,
    # ---- end of plenpages ----
    # ---- quomira2 ----
    # ---- end of quomira2 ----
    # ---- qmpages ----
    "powerqmpageframeui.xml": lambda: qm_page("精選選股", QM_INFO_URL, False),
    "powerqmfilterpageframeui.xml": lambda: qm_page("我的選股策略", QM_FILTER_INFO_URL, True),
    "powerqmfivepageframeui.xml": lambda: qm_page("星級名單", QM_FIVE_INFO_TEXT, False),
    # ---- end of qmpages ----
    # ---- kortiva ----
    "analysekvinductionui.xml": kortiva_induction_page,
    "analysekvinductionminiui.xml": lambda: kortiva_induction_page(compact=True),
    # ---- end of kortiva ----
    # ---- bondlect ----
    "convertiblezwui.xml": lect_list_page,
    "convertiblezwstgui.xml": lect_strategy_page,
    # ---- end of bondlect ----
    # ---- broker ----
    "brokerpageframeui.xml": broker_page_frame,
    "brokersearchui.xml": broker_search,
    "analysebrokerui.xml": broker_analysis,
    # ---- end of broker ----
    # ---- account2 ----
    "registerui.xml": register_screen,
    "verifyui.xml": verify_dialog,
    "resetpasswordui.xml": reset_dialog,
    "mailui.xml": mail_screen,
    "settingmailui.xml": setting_mail_tab,
    "changepasswordui.xml": change_password_tab,
    "accountui.xml": account_tab,
    "updatelogui.xml": update_log_tab,
    "settingpageframeui.xml": setting_page,
    # ---- end of account2 ----
    # ---- bondind ----
    # ---- end of bondind ----
    # ---- etf ----
    "etfpageframeui.xml": etf_page_frame,
    # ---- end of etf ----
    # ---- information ----
    "analysecalendarui.xml": calendar_page,
    "newsui.xml": news_page,
    "globalnewsui.xml": global_news,
    # ---- end of information ----
    # ---- trading ----
    "TransactionUI.xml": transaction_screen,
    "transactionorderui.xml": transaction_order,
    "transactiondeleteui.xml": transaction_delete,
    "transactioneditui.xml": transaction_edit,
    # ---- end of trading ----
    # ---- qmfluid ----
    "analyseqmfluidui.xml": qm_fluid_page,
    # ---- end of qmfluid ----
    # ---- kortiva2 ----
    "powerkvpageframeui.xml": lambda: kortiva_page("產業趨勢", 14, True),
    "powerkvviewpageframeui.xml": lambda: kortiva_page("產業觀點", 13, False),
    # ---- end of kortiva2 ----
    # ---- plenchart2 ----
    "analyseplenchartui.xml": plen_chart,
    # ---- end of plenchart2 ----
    # ---- bondind2 ----
    "analysecbinductionui.xml": cb_induction_page,
    "analysecbinductionminiui.xml": lambda: cb_induction_page(compact=True),
    # ---- end of bondind2 ----
    # ---- information2 ----
    "informationui.xml": information_page,
    "informationfocusui.xml": information_focus,
    "informationdailyui.xml": information_daily,
    "analysedailyui.xml": analyse_daily,
    # ---- end of information2 ----
    # ---- photo ----
    # ---- end of photo ----
    # ---- voxaind2 ----
    # ---- end of voxaind2 ----
    # ---- plenind2 ----
    # ---- end of plenind2 ----
    # ---- mktind ----
    "marketinductionui.xml": market_induction_page,
    "markettxfinductionui.xml": lambda: market_induction_page(txf=True),
    "analyseinductionminiui.xml": induction_page,
    # ---- end of mktind ----
    # ---- cbui ----
    "analysecbui.xml": cb_analysis_page,
    "analysecbminiui.xml": lambda: cb_analysis_page(compact=True),
    # ---- end of cbui ----
    # ---- cbchart ----
    # ---- end of cbchart ----
    # ---- bondind3 ----
    # ---- end of bondind3 ----
}


def main():
    for name, make in LAYOUTS.items():
        write_layout(os.path.join(MEDIA, name), make())
    # The stock list's icons come from the same palette.
    import make_sprites
    make_sprites.sheets()


if __name__ == "__main__":
    main()
