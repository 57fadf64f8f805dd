"""Layouts of the small dialogs: option list, clipboard menu, parameter, trailing-stop and row
pickers, calendar and time picker.
"""

from palette import (
    ACCENT, BOARD, BOLD, CENTER, LEFT_MIDDLE, LINE, MUTED, RAISED, TEXT, WINDOW, argb, button, font, label,
    obj, panel, scroll_bar_colors,
)
from shared import check, dim, register, toggle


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


register(__name__, {
    "optionlistui.xml": option_list,
    "clipboardmenuui.xml": clipboard_menu,
    "parameterpickui.xml": parameter_pick,
    "trailingstopui.xml": trailing_stop,
    "rowpickui.xml": row_pick,
    "calendarui.xml": calendar,
    "timepickui.xml": time_pick,
})
