"""Layouts: trading screen."""

from palette import (
    ACCENT, BOARD, BOLD, CENTER, FALL, LEFT_MIDDLE, LINE, MUTED, RAISED, RISE, TEXT, WINDOW, argb, button,
    font, label, obj, panel, scroll_bar_colors,
)
from shared import hidden, register
from topics.detail import browse_depth
from topics.dialogs import choice_board, ok_cancel
from topics.strat2 import side_button


TRADE_HOLDING_HEADERS = ["代號", "名稱", "股數", "均價", "成本", "現價", "市值", "損益", "報酬率%"]
TRADE_ORDER_HEADERS = ["買賣", "操作", "代號", "名稱", "委託股數", "委託價", "成交金額", "成交股數", "未成交", "成交進度"]
TRADE_LIST_L, TRADE_LIST_W = 592, 1304
TRADE_ROW_H = 44


def trade_header_list(name, top, headers, items=None, show_header=True):
    """A list box whose columns lay out the cells drawn below it; even
    shares of its width (Hint), so they scale with it."""
    w = TRADE_LIST_W
    share = "%.4f" % (1.0 / len(headers))
    props = dict(Headers="\n".join(headers), Hint=" ".join([share] * len(headers)),
                 ShowHeader="true" if show_header else "false", HeaderHeight="40",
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
    # Values start as "-" (an empty last item would not be kept). The columns
    # are shares of the table (Hint), so they scale with it; the labels' column is
    # narrower, so the lines stand near the middle of the board.
    for caption in TRADE_TABLE_LABELS:
        items += [caption, "-"]
    objs.append(obj("ContentListBox", "listbox", bl + 40, bt + 96, bw - 80, 5 * 52, Headers="項目\n內容",
                    Hint="0.4 0.6", Items="\n".join(items), ItemHeight="52", ItemWidth=str((bw - 80) // 2),
                    AutoItemHeight="false",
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


register(__name__, {
    "TransactionUI.xml": transaction_screen,
    "transactionorderui.xml": transaction_order,
    "transactiondeleteui.xml": transaction_delete,
    "transactioneditui.xml": transaction_edit,
})
