"""Layouts: Voxa condition combinations."""

from palette import (
    ACCENT, BOARD, BOLD, CENTER, FALL, LEFT_MIDDLE, LINE, MUTED, RAISED, RISE, TEXT, WINDOW, argb, button,
    font, label, obj, panel, scroll_bar_colors,
)
from shared import hidden, register
from topics.pageframe import (
    PAGE_H, PAGE_HEADER_H, PAGE_LEFT_W, PLEN_PAGE_TABS, VOXA_PAGE_TABS, page_frame, page_header, with_tabs,
)
from topics.strat2 import side_button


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


def combination_page_frame(title, long_tab, short_tab, hint, empty, tabs):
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
    objs += with_tabs(page_header(right, 1920 - right, False), tabs)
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
    return combination_page_frame("我的策略", "多方條件", "空方條件", "點選下方條件，最多五個", "尚無策略，請按「編輯」後「新增」",
                                  PLEN_PAGE_TABS)


def conbine_voxa_page_frame():
    """The Voxa combinations: the same column, with a refresh button that
    runs the selected combination again."""
    objs = combination_page_frame("條件組合", "多方條件", "空方條件", "最多五個條件，白色為共用條件",
                                  "尚無條件組合，請按「新增」", VOXA_PAGE_TABS)
    objs.append(button("RefreshButton", PAGE_LEFT_W - 96, 8, 80, 44, "更新", size=18, color=RAISED))
    return objs


register(__name__, {
    "conbinepageframeui.xml": conbine_page_frame,
    "conbinevoxapageframeui.xml": conbine_voxa_page_frame,
})
