"""Layout of the stock list with its ranking tabs and price filters."""

from palette import (
    ACCENT, BOARD, BOLD, LEFT_MIDDLE, LINE, MUTED, RAISED, RISE, TEXT, WINDOW, button, label, obj, panel,
    scroll_bar_colors, sprite,
)
from shared import hidden, register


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
FILTER_BUTTONS = [("全部", "0 100000"), ("≤50", "0 50"), ("50-100", "50 100"), ("100-500", "100 500"),
                  (">500", "500 100000"), ("顯示全部", ""), ("全部", ""), ("雙高", "&"), ("其他", "!")]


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
    objs.append(hidden(button("ArrawButton", col - 14, 0, 14, STOCK_HEAD, "▼", size=13, color=RAISED,
                              Selectable="true")))
    objs.append(panel("StockListPanel", 0, top, list_w, list_h, WINDOW))
    objs.append(obj("ScrollBar", "scrollbar", list_w, top, 8, list_h, Orientation="VERTICAL",
                    Max="0", **scroll_bar_colors("")))
    # Row template, laid out for a row at the list's top.
    y = top
    row = [
        panel("StockBasePanel", 4, y + 4, list_w - 8, 88, BOARD),
        panel("LimitPanel", 4, y + 4, 4, 88, RISE),
        # Columns: name and code 12-111, facts 111-218, the mini chart's
        # prices 218-279 and the chart 284-320, the day's candle 321-327,
        # quote texts 332-462 (the candle beside the chart's labels would
        # read as a minus sign of the top price).
        # Every text is at least 13 (9 px at 1366x768). Text is drawn a
        # third larger than its nominal size: a
        # five-character name fits its column, "賣超 149.00億" and
        # "本益比 111.18" the facts, "1185.00" the chart's prices with a gap
        # on both sides and "+15.00(+1.40%)▲" the quote column.
        # The name's box is a line and a half of its font, with a gap to the
        # code under it, so descenders stay clear at every scale.
        label("StockNameLabel", 12, y + 6, 99, 32, "", 17, TEXT, LEFT_MIDDLE | BOLD),
        label("StockNoLabel", 12, y + 42, 48, 22, "", 15, MUTED, LEFT_MIDDLE),
        label("TypeLabel", 60, y + 42, 22, 22, "", 13, ACCENT, LEFT_MIDDLE),
        label("BanLabel", 82, y + 42, 14, 22, "", 13, RISE, LEFT_MIDDLE),
        label("StateLabel", 96, y + 42, 15, 22, "", 13, ACCENT, LEFT_MIDDLE),
        label("TestingLabel", 12, y + 66, 81, 20, "", 13, MUTED, LEFT_MIDDLE),
        label("BrokerLabel", 12, y + 66, 81, 20, "", 13, TEXT, LEFT_MIDDLE),
        # The high/low match mark, at the end of the row's last line.
        label("ChiliLabel", 93, y + 66, 18, 20, "", 14, ACCENT),
        # The industry opens the stock's detail page.
        # The facts' lines are a third over their text's height apart, so
        # EPS and PER stay clear of each other at every scale.
        label("IndustryLabel", 111, y + 6, 107, 24, "", 14, MUTED, LEFT_MIDDLE),
        # The day's net buy or sell amount.
        label("FundsLabel", 111, y + 30, 107, 20, "", 13, MUTED, LEFT_MIDDLE),
        label("EpsLabel", 111, y + 50, 107, 19, "", 13, MUTED, LEFT_MIDDLE),
        label("PerLabel", 111, y + 69, 107, 19, "", 13, MUTED, LEFT_MIDDLE),
        # The chart's price labels sit on its top, middle and bottom lines
        # (16, 47 and 78), half a label above and below: they stay 5 clear
        # of the base's top and of the buy/sell bar at its bottom.
        label("NumLabel", 218, y, 61, 18, "", 13, MUTED, 0x310),
        panel("ChartPanel", 284, y + 16, 36, 62, BOARD, 0),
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
        # Five icons at 32 a step leave the two figures between them and the
        # stars room for "攻擊 1.34" and "預估 68360", a gap between them.
        sprite("PriorityPanel", 12, v + 6, 28, 28, "stock_priority"),
        sprite("BirdPanel", 44, v + 6, 28, 28, "stock_bird"),
        sprite("CrownPanel", 76, v + 6, 28, 28, "stock_crown"),
        sprite("CowPanel", 108, v + 6, 28, 28, "stock_cow"),
        label("ConditionLabel", 108, v + 6, 28, 28, "!", 18, TEXT),
        sprite("SpadesPanel", 140, v + 6, 28, 28, "stock_spades"),
        label("AttackLabel", 169, v, 72, 40, "", 13, TEXT, LEFT_MIDDLE, Hint="攻擊 "),
        label("EstimateLabel", 241, v, 85, 40, "", 13, TEXT, LEFT_MIDDLE, Hint="預估 "),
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
# seventh of the bar, the narrowest form: the open ranges read "≤50" and
# ">500", which fit it where their words would not.
FILTER_PRICE_SIZE = 15


def stock_filter_bar(w):
    f = STOCK_H - STOCK_FILTER
    objs = [hidden(panel("FilterPanel", 0, f, w, STOCK_FILTER, BOARD))]
    for i, (caption, hint) in enumerate(FILTER_BUTTONS):
        size = FILTER_PRICE_SIZE if i < 5 else 18
        objs.append(hidden(button("FilterButton%d" % i, (w // 5) * (i % 5), f, w // 5, STOCK_FILTER, caption,
                                  size=size, color=BOARD, Selectable="true", Hint=hint)))
    return objs


register(__name__, {
    "viewstockui.xml": stock_list,
})
