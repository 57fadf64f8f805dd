"""The walk's figure checks read a state report at every window size the
walk runs in: the layout draws its texts further apart in a larger window,
and at 1920x1080 the stock list's names stood too far above their codes for
the rows to be read (the walk's sort step found no list to sort)."""
import os
import tempfile
import unittest

import figure_checks
import picture_checks
from e2e_common import layout_scales

# The watch list's first rows as the program lays them out in design pixels:
# (left, top from the row's top, text).
ROW = ((12, 0, '{name}'), (12, 31, '{code}'), (218, -2, '{high}'), (218, 27, '{price}'),
       (218, 56, '{low}'), (111, -1, '{industry}'), (350, -3, '{price} '), (332, 30, '{change}'),
       (60, 33, 'f'), (404, 51, '{volume}張'), (169, 89, '攻擊 2.02'), (241, 89, '預估 14782'))
ROW_TOP, ROW_STEP = 254, 125
LIST = (0, 225, 478, 707)
STOCKS = (
    dict(name='台積電', code='2330', industry='晶圓代工', high='1190.00', price='1160.00', low='1130.00',
         change='-15.00(-1.28%)▼', volume='4982'),
    dict(name='鴻海', code='2317', industry='其他電子', high='1050.00', price='1040.00', low='1030.00',
         change='+5.00(+0.48%)▲', volume='14377'),
    dict(name='聯發科', code='2454', industry='IC設計', high='114.00', price='110.50', low='108.00',
         change='-1.50(-1.34%)▼', volume='2325'),
)


def list_report(width, height):
    """The state report of a window of that size showing the list alone."""
    sx, sy, mx, my = layout_scales({'WIDTH': width, 'HEIGHT': height})
    placed = []
    for index, stock in enumerate(STOCKS):
        top = ROW_TOP + ROW_STEP * index
        for left, dy, text in ROW:
            placed.append('%d,%d,e6edf3,%s' % (round(mx + left * sx), round(my + (top + dy) * sy),
                                               text.format(**stock)))
    x, y, w, h = LIST
    return '\n'.join((
        'area: main BgUI 0,0 %dx%d' % (width, height),
        'area: main ViewStockUI %d,%d %dx%d' % (round(mx + x * sx), round(my + y * sy), round(w * sx),
                                               round(h * sy)),
        'placed:\t' + '\t'.join(placed)))


class StockListRows(unittest.TestCase):
    def test_each_row_reads_its_code_price_change_and_volume_at_each_window_size(self):
        for size in ((1280, 683), (1366, 768), (1920, 1080)):
            with self.subTest(window='%dx%d' % size):
                report = figure_checks.Report(list_report(*size))
                places = sorted(figure_checks.stock_places(report), key=lambda place: place['code_text'].y)
                self.assertEqual([(p['code'], p.get('price'), p.get('change'), p.get('volume')) for p in places],
                                 [('2330', 1160.0, -15.0, 4982.0), ('2317', 1040.0, 5.0, 14377.0),
                                  ('2454', 110.5, -1.5, 2325.0)])


def placed(*texts):
    """A report drawing (x, y, text) in a window of the walk's size."""
    return 'area: main BgUI 0,0 1280x683\nplaced:\t' + '\t'.join('%d,%d,e6edf3,%s' % t for t in texts)


class Shares(unittest.TestCase):
    def test_shares_side_by_side_sum_to_at_most_a_whole_but_a_tables_growth_rates_need_not(self):
        # The 財報 page's EPS table: a quarter's two growth rates, under
        # their headings, are no shares of one whole (at 1920x1080 the
        # second column shows and the row read 285.74%).
        growth = placed((821, 583, '季別'), (997, 583, '年增率'), (1179, 583, '年增率'),
                        (821, 601, '4Q23'), (998, 601, '22.64%'), (1180, 601, '25.44%'),
                        (821, 621, '3Q23'), (995, 621, '139.29%'), (1177, 621, '146.45%'),
                        (821, 641, '2Q23'), (995, 641, '-43.14%'), (1177, 641, '-46.60%'))
        # A share bar's two halves, and the same under headings that name shares.
        halves = placed((10, 200, '60.50%'), (200, 200, '49.50%'))
        holdings = placed((500, 300, '持股比例'), (700, 300, '持股比例'), (500, 320, '70.00%'), (700, 320, '40.00%'))
        # The frame drawn twice draws the table twice.
        twice = growth + '\t' + growth.split('placed:\t', 1)[1]
        for name, state, faults in (('growth rates', growth, 0), ('growth rates drawn twice', twice, 0),
                                    ('two halves', halves, 1), ('two holdings', holdings, 1)):
            with self.subTest(name):
                found = [f for f in figure_checks.shares(figure_checks.Report(state)) if 'side by side' in f]
                self.assertEqual(len(found), faults, found)

    def test_a_column_of_holdings_is_no_share_but_one_of_holding_shares_is(self):
        # The ETF page's companies: 持股 heads the shares each holds, 權重
        # its weight; 持股比例 heads a share of the whole.
        for heading, figure, faults in (('持股', '4902.00', 0), ('持股比例', '102.50', 1)):
            with self.subTest(heading):
                report = figure_checks.Report(in_area('EtfPageframeUI', (490, 602, '成分股'), (611, 602, heading),
                                                      (677, 602, '權重'), (485, 628, '金像電'),
                                                      (601, 628, figure), (672, 628, '1.97%')))
                found = [f for f in figure_checks.shares(report) if 'above 100%' in f]
                self.assertEqual(len(found), faults, found)


RISE, FALL = 0xE13B3B, 0x31A931


def picture_with(path, blocks, size=(400, 120)):
    """A PPM of that size, dark, with solid blocks (x, y, w, h, rgb)."""
    w, h = size
    pixels = bytearray(b'\x10\x10\x10' * (w * h))
    for x, y, bw, bh, rgb in blocks:
        for row in range(y, y + bh):
            pixels[(row * w + x) * 3:(row * w + x + bw) * 3] = rgb.to_bytes(3, 'big') * bw
    with open(path, 'wb') as f:
        f.write(b'P6 %d %d 255\n' % size + bytes(pixels))


class WideBars(unittest.TestCase):
    def test_bars_are_out_of_proportion_past_the_widest_bar_at_the_windows_scale(self):
        # A share bar's two halves side by side (the strategy page's 多方 and
        # 空方), and a chart's few bars spread over its width.
        share = ((10, 20, 133, 17, FALL), (143, 20, 131, 17, RISE))
        spread = ((10, 20, 190, 40, FALL), (200, 20, 190, 40, RISE))
        cases = (
            ('a share bar at 1920x1080', (1920, 1080), share, False),
            ('the same bar at 1280x683', (1280, 683), share, True),
            ('bars spread over a chart at 1920x1080', (1920, 1080), spread, True),
        )
        with tempfile.TemporaryDirectory() as folder:
            for name, (width, height), blocks, wide in cases:
                with self.subTest(name):
                    picture = os.path.join(folder, 'step.ppm')
                    picture_with(picture, blocks)
                    state = 'area: main BgUI 0,0 %dx%d\nplaced:\t10,5,%06x,+1.00\t200,5,%06x,-1.00' % (
                        width, height, RISE, FALL)
                    faults = picture_checks.wide_bars(picture, state)
                    self.assertEqual(bool(faults), wide, faults)


if __name__ == '__main__':
    unittest.main()


def in_area(area, *texts):
    """A report drawing (x, y, text) in one screen's area of the walk's window."""
    return 'area: main BgUI 0,0 1280x683\narea: main %s 0,100 1280x500\nplaced:\t%s' % (
        area, '\t'.join('%d,%d,e6edf3,%s' % t for t in texts))


class SortedColumns(unittest.TestCase):
    # Two ranking lists side by side as 法人's draws them: a change under its
    # price, lots with their unit, figures right of their centred heading.
    HEADINGS = ((20, 170, '股票名稱'), (135, 170, '漲跌幅'), (243, 170, '買超'), (324, 170, '比重%'),
                (640, 170, '股票名稱'), (745, 170, '漲跌幅'), (860, 170, '買超'))

    def rows(self, *rows):
        texts = list(self.HEADINGS)
        for n, (price, change, lots, share) in enumerate(rows):
            y = 200 + 37 * n
            texts += [(20, y + 6, '欣天然9918'), (165, y, price), (125, y + 14, change), (240, y + 6, lots),
                      (338, y + 6, share), (640, y + 6, '安泰銀2849'), (770, y, '127.00'),
                      (745, y + 14, '-0.50(-0.39%)▼'), (850, y + 6, '4393張')]
        return figure_checks.Report(in_area('TopLegalUI', *texts))

    def column(self, report, caption, n=0):
        heading = [t for t in report.texts if t.text == caption][n]
        return [f for f, _ in figure_checks.sorted_column(report, heading)]

    def test_a_column_reads_its_own_figures_and_a_change_by_its_percentage(self):
        report = self.rows(('330.50', '-10.50(-3.08%)▼', '1150張', '7.36'),
                           ('14.60', '+0.25(+1.74%)▲', '1061張', '7.32'),
                           ('82.40', '0.00(0.00%)', '988張', '6.35'))
        self.assertEqual(self.column(report, '漲跌幅'), [-3.08, 1.74, 0.0])
        self.assertEqual(self.column(report, '買超'), [1150, 1061, 988])
        self.assertEqual(self.column(report, '比重%'), [7.36, 7.32, 6.35])
        # The other list's heading of the same caption reads its own column,
        # and its last column ends where a column of its width would.
        self.assertEqual(self.column(report, '買超', 1), [4393, 4393, 4393])
        report.texts.append(figure_checks.Text(1000, 225, 0xe6edf3, '-59.18', len(report.texts)))
        report.texts[-1].area = 'TopLegalUI'
        self.assertEqual(self.column(report, '買超', 1), [4393, 4393, 4393])

    def test_a_dialogs_list_reads_past_the_page_drawn_under_it(self):
        # 指數貢獻's board over the market page: the page's breadth figures
        # lie under the board's column, drawn before it, and the frame is
        # drawn twice.
        page = [(995, 333, '0'), (985, 355, '+8%'), (1005, 280, '52')]
        board = [(655, 208, '負貢獻'), (897, 209, '漲跌(幅)'), (1009, 209, '點數'), (1036, 205, '▲'),
                 (1012, 239, '-6.77'), (1012, 266, '-7.74'), (1005, 293, '-10.11'), (1005, 320, '-10.67'),
                 (1005, 347, '-59.18')]
        state = 'area: main BgUI 0,0 1280x683\narea: main MarketPageframeUI 0,106 1280x553\n' \
                'area: main MarketUI 0,141 1280x518\narea: main ContributionUI 0,106 1280x553\n' \
                'active: ContributionUI\npage: MarketPageframeUI\nplaced:\t' + \
                '\t'.join('%d,%d,e6edf3,%s' % t for t in (page + board) * 2)
        report = figure_checks.Report(state)
        for n in (0, 1):
            with self.subTest(copy=n):
                self.assertEqual(self.column(report, '點數', n), [-6.77, -7.74, -10.11, -10.67, -59.18])
        # Read as a page's list, the page's figures run into it.
        report = figure_checks.Report(state.replace('active: ContributionUI', 'active: MarketPageframeUI'))
        self.assertIsNone(figure_checks.sort_order(self.column(report, '點數')))

    def test_the_order_of_a_column(self):
        for figures, order in (([3, 2, 2, 1], -1), ([-3.08, 0.0, 1.74], 1), ([5, 5], 0), ([1150, 988, 1061], None),
                               ([-0.5, 2.0, 1.0], None)):
            with self.subTest(figures=figures):
                self.assertEqual(figure_checks.sort_order(figures), order)
        # Amounts in 億 beside one in 萬 are read in one unit.
        report = figure_checks.Report(in_area('ContributionUI', (10, 170, '名稱'), (100, 170, '金額'), (100, 200, '3.80億'),
                                              (100, 220, '-794.70萬'), (100, 240, '-1.20億')))
        self.assertEqual(figure_checks.sort_order(self.column(report, '金額')), -1)

    def test_dates_read_as_days_and_marks_are_left_out(self):
        # The bond list before listing: a bond price or 未掛牌, a date, a
        # period from its first day, a V or X mark.
        report = figure_checks.Report(in_area(
            'ConvertibleBondBeforeUI', (42, 157, '股票'), (324, 157, '債價'), (391, 157, '掛牌日'),
            (470, 157, '詢圈期間'), (553, 157, '上櫃'),
            (316, 202, '未掛牌'), (375, 202, '2024-04-25'), (450, 202, '2024-03-28~2024-04-02'), (560, 202, 'V'),
            (316, 240, '101.50'), (375, 240, '2024-05-02'), (450, 240, '2024-04-09~2024-04-12'), (560, 240, 'X'),
            (316, 278, '99.80'), (375, 278, '2023-12-29'), (450, 278, '2024-01-15~2024-01-18'), (560, 278, 'X')))
        self.assertEqual(self.column(report, '債價'), [101.5, 99.8])
        self.assertEqual(self.column(report, '掛牌日'), [20240425, 20240502, 20231229])
        self.assertEqual(figure_checks.sort_order(self.column(report, '掛牌日')), None)
        self.assertEqual(self.column(report, '詢圈期間'), [20240328, 20240409, 20240115])
        self.assertEqual(self.column(report, '上櫃'), [])
