"""Layouts of the start-up screens: notices, update, sign-in, terms and manual; the message box
and the loading board.
"""

from palette import (
    ACCENT, BOARD, BOLD, CENTER, DIM_ALPHA, LEFT_MIDDLE, LINE, MUTED, RAISED, TEXT, WINDOW, argb, button,
    font, html, label, obj, panel, scroll_bar_colors,
)
from shared import BH, BL, BT, BW, board, check, edit, register, two_buttons
from topics.frame import PRODUCTS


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
    "・在K線圖上拖曳可平移，滾輪可縮放；點一下可切換十字線。<br>",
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


register(__name__, {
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
})
