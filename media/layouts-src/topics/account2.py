"""Layouts: account and settings screens."""

import os

from palette import (
    ACCENT, BOARD, BOLD, CENTER, FALL, LEFT_MIDDLE, LINE, MUTED, RAISED, RISE, TEXT, TYPES, WINDOW, argb,
    button, font, html, label, obj, panel, scroll_bar_colors,
)
from shared import BH, BL, BT, BW, MEDIA, board, edit, register, two_buttons
from topics.pageframe import PAGE_H
from topics.start import TEXT_TOP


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


register(__name__, {
    "registerui.xml": register_screen,
    "verifyui.xml": verify_dialog,
    "resetpasswordui.xml": reset_dialog,
    "mailui.xml": mail_screen,
    "settingmailui.xml": setting_mail_tab,
    "changepasswordui.xml": change_password_tab,
    "accountui.xml": account_tab,
    "updatelogui.xml": update_log_tab,
    "settingpageframeui.xml": setting_page,
})
