"""The walk's figure checks: figures a member reads checked against each
other, from one state report (so from one moment, even on a running clock):
the texts the last frame drew with their places and colours (`placed:`),
the screens' places (`area:`), the screens' labels (`labels:`) and the shown
page's own quote (`code:`, `quote:`).

Each check is written from what a member would call wrong, not from a
screen's rules:
  - a candle's or a quote header's open and close within its low and high;
  - today's parts (a trade's size, a price's volume) within the day's volume,
    and those shown together not above it;
  - a share of a whole within 0-100%, and the shares drawn side by side
    summing to at most 100%;
  - no "-0.00";
  - a change's sign agrees with its arrow, its percentage, its word
    (買超/賣超, 漲/跌) and its colour (up red, down green, zero neither), and
    a price's colour with its change's;
  - one stock's price, change and volume the same wherever they show (the
    page's quote, the header, the list, the windows);
  - volumes in one unit (張 or 股) per screen;
  - no trade or timestamp after the demo's clock;
  - no moving average of prices at zero (a "5EMA: 0.00" beside prices);
  - a legend's parts, each shown with its share of one whole, summing to at
    most 100%;
  - a count after its label without a leading zero ("09" for -9);
  - the day's volume in lots wherever it shows, not in shares beside them;
  - no valuation band price of 0.00;
  - the trade list's newest trade at the page's price, to its last digit
    (an ETF's 397.65 is not 397.6);
  - no day's turnover of zero beside a price that moved (a market that
    moved traded something: an amount of 300 billion is no "0.00 億");
  - one day's high and low wherever a bar or quote of the same open shows
    them (today's K-line bar and the day's quote beside it);
  - a stock-selection tactic's picks meet its conditions where the list
    draws the figure a condition names ("本益比低於15": no pick's 本益比
    at 15 or above; `tactic_conditions`, `picks_meeting`).

`figure_faults(state, clock)` gives each fault as a sentence with the
figures and where they were drawn.
"""
import datetime
import re

from e2e_common import layout_scales

NUM = r'[+\-\u2212]?\d[\d,]*(?:\.\d+)?'
NUMBER = re.compile(NUM)
PLAIN_NUMBER = re.compile(r'^\s*(\d[\d,]*(?:\.\d+)?)\s*$')
# A change with its percentage: "-15.00(-1.28%)", "▲+0.71(+0.31%)".
CHANGE = re.compile(r'(' + NUM + r')\s*\(\s*(' + NUM + r')\s*%\s*\)')
# A signed figure alone (an arrow may stand either side): "+5.00", "▼-6.89", "-1.28%".
SIGNED = re.compile(r'^\s*[▲▼]?\s*([+\-\u2212]\d[\d,]*(?:\.\d+)?)\s*(%?)\s*[▲▼]?\s*$')
ARROW_BEFORE = re.compile(r'([▲▼])\s*(' + NUM + ')')
ARROW_AFTER = re.compile(r'(' + NUM + r')(?:\s*\(\s*' + NUM + r'\s*%\s*\))?\s*([▲▼])')
LINE_NAME_BEFORE = re.compile(r'[A-Za-z]+\d*\s*[:：]?\s*$')
MINUS_ZERO = re.compile(r'(?<![\d.,])[-\u2212]0\.0+(?!\d)')
# A volume with its unit: "4982張", "1,234 股".
VOLUME_UNIT = re.compile(r'(\d[\d,]*(?:\.\d+)?)\s*(萬張|張|股)(?![權東本利票價])')
# What is left of a text that is a figure alone once its figure is taken.
FIGURE_ONLY = re.compile(r'[\d,.+\-\u2212%()▲▼\s]')
PERCENT_ONLY = re.compile(r'^\s*(\d+(?:\.\d+)?)\s*%\s*$')
SHARE_WORDS = ('持股', '比例', '比重', '佔', '占', '目前')
# A heading of a column of holdings (the shares each holds), no share.
HOLDINGS_HEADING = '持股'
# A percentage that is no share of a whole.
NOT_A_SHARE = ('漲', '跌', '幅', '率', '報酬', '成長', '增', '減', '差', '乖離')
# Words and the sign their figure must have: 買超 a net buy, 賣超 a net sale.
WORD_SIGN = (
    (re.compile(r'買超\s*[:：]?\s*(' + NUM + ')'), 1, '買超'),
    (re.compile(r'賣超\s*[:：]?\s*(' + NUM + ')'), -1, '賣超'),
    (re.compile(r'(?<![漲])跌\s*[:：]?\s*(' + NUM + ')'), -1, '跌'),
    (re.compile(r'漲(?![跌停幅價])\s*[:：]?\s*(' + NUM + ')'), 1, '漲'),
)
OHLC_WORD = re.compile(r'^\s*(?:\d\d/\d\d\s+)?(開|高|低|收)\s*[:：]?\s*$')
OHLC_IN_TEXT = re.compile(r'(開|高|低|收)(?:盤|價)?\s*[:：]?\s*(' + NUM + ')')
OHLC_NAMES = (('Open', '開'), ('High', '高'), ('Low', '低'), ('Close', '收'))
TIME_OF_DAY = re.compile(r'(?<![\d:])([01]\d|2[0-3]):([0-5]\d):([0-5]\d)(?![\d:])')
MINUTE_ALONE = re.compile(r'^\s*([01]\d|2[0-3]):([0-5]\d)\s*$')
TIMESTAMP = re.compile(r'(20\d\d)[/-](\d\d)[/-](\d\d)\s+(\d\d):(\d\d)(?::(\d\d))?')
# Headings of the columns that hold parts of the day's volume.
PART_HEADINGS = ('單量', '成交量', '量(張)')
# A stock's code: four digits, or an ETF's 0 and four or five.
CODE = re.compile(r'\d{4}|0\d{4,5}[A-Z]?')
ROW_DY = 4
# A text belongs to a stock's place when drawn this near its code.
PLACE_DY = 60
# A list's name stands this far above its code.
NAME_DY = (10, 30)
# The window the distances above are measured in; in a larger one the
# layout draws them larger (Report.dy).
WALK_WINDOW = {'WIDTH': 1280, 'HEIGHT': 683}


def value(text):
    text = text.replace(',', '').replace('\u2212', '-')
    try:
        return float(text)
    except ValueError:
        return None


def sign(number):
    return (number > 0) - (number < 0)


def colour_kind(rgb):
    """'up' for a red, 'down' for a green, None for anything else."""
    r, g, b = (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF
    if r >= 150 and r - max(g, b) >= 60:
        return 'up'
    if g >= 120 and g - max(r, b) >= 50:
        return 'down'
    return None


class Text:
    __slots__ = ('x', 'y', 'rgb', 'text', 'order', 'area')

    def __init__(self, x, y, rgb, text, order):
        self.x, self.y, self.rgb, self.text, self.order = x, y, rgb, text, order
        self.area = None

    def where(self):
        return '"%s" at %d,%d in %s' % (self.text.strip(), self.x, self.y, self.area or 'the window')


class Report:
    """What one state report says the member sees."""

    def __init__(self, state):
        self.state = state
        self.texts = []
        self.areas = []
        self.code = None
        self.quote = None
        self.active = self.page = None
        for line in state.splitlines():
            if line.startswith('placed:'):
                for item in line[len('placed:'):].split('\t'):
                    parts = item.split(',', 3)
                    if len(parts) < 4:
                        continue
                    try:
                        x, y, rgb = int(parts[0]), int(parts[1]), int(parts[2], 16)
                    except ValueError:
                        continue
                    self.texts.append(Text(x, y, rgb, parts[3], len(self.texts)))
            elif line.startswith('area: main '):
                head = line.split(' ')
                if len(head) >= 5:
                    try:
                        x, y = (int(n) for n in head[3].split(','))
                        w, h = (int(n) for n in head[4].split('x'))
                    except ValueError:
                        continue
                    self.areas.append((head[2], x, y, w, h))
            elif line.startswith('active: '):
                self.active = line[len('active: '):].strip()
            elif line.startswith('page: '):
                self.page = line[len('page: '):].strip()
            elif line.startswith('code: '):
                self.code = line[len('code: '):].strip()
            elif line.startswith('quote: '):
                self.quote = line[len('quote: '):].strip()
        # Every screen's labels, two screens of one class apart (a window's tiles).
        self.label_lines = []
        for line in state.splitlines():
            if line.startswith('labels: '):
                parts = line[len('labels: '):].split('\t')
                head = parts[0].split(' ')
                if len(head) >= 2:
                    self.label_lines.append((head[0], head[1], [part.partition('=')[::2] for part in parts[1:]]))
        # Each text in the smallest screen that holds it (later screens
        # cover earlier ones of the same size).
        for text in self.texts:
            best = None
            for name, x, y, w, h in self.areas:
                if x <= text.x < x + w and y <= text.y < y + h and (best is None or w * h <= best[1]):
                    best = (name, w * h)
            text.area = best[0] if best else None
        window = next(({'WIDTH': w, 'HEIGHT': h} for name, x, y, w, h in self.areas if name == 'BgUI'),
                      WALK_WINDOW)
        (sx, sy), (wx, wy) = layout_scales(window)[:2], layout_scales(WALK_WINDOW)[:2]
        self.x_scale, self.y_scale = sx / wx, sy / wy

    def dx(self, distance):
        """A width measured in the walk's window, in this report's."""
        return distance * self.x_scale

    def dy(self, distance):
        """A height measured in the walk's window, in this report's."""
        return distance * self.y_scale

    def by_area(self):
        found = {}
        for text in self.texts:
            found.setdefault(text.area, []).append(text)
        return found

    def all_texts(self):
        """(text, where) of every drawn text and every label."""
        for text in self.texts:
            yield text.text, text.where()
        for window, screen, items in self.label_lines:
            for name, caption in items:
                yield caption, '%s=%s on %s %s' % (name, caption, window, screen)


# --- the checks ---------------------------------------------------------------

def minus_zero(report):
    return ['"-0.00" drawn: %s' % where for text, where in report.all_texts() if MINUS_ZERO.search(text)]


def signs_agree(report):
    """A change's arrow, sign, percentage and word agree with each other."""
    faults = []
    for text, where in report.all_texts():
        for change, percent in CHANGE.findall(text):
            a, b = value(change), value(percent)
            # A percentage shown as zero is a small change's, rounded (the
            # index's -0.46 is 0.00%): only two signs shown can disagree.
            if a is not None and b is not None and b != 0 and sign(a) != sign(b):
                faults.append('a change and its percentage of other signs: %s' % where)
        # An arrow goes with the figure it stands against: "▼-6.89",
        # "-15.00(-1.28%)▼".
        # A legend's line named in letters ("MACD -1.32▲", "MA5 ▼1179.00")
        # marks with its arrow where the line went, not its figure's sign.
        after = [(found.group(2), found.group(1)) for found in ARROW_AFTER.finditer(text)
                 if not LINE_NAME_BEFORE.search(text[:found.start()])]
        before = [(found.group(1), found.group(2)) for found in ARROW_BEFORE.finditer(text)
                  if not LINE_NAME_BEFORE.search(text[:found.start()])]
        for arrow, figure in before + after:
            number = value(figure) if figure[0] in '+-\u2212' else None
            if number is not None and sign(number) == (-1 if arrow == '▲' else 1):
                faults.append('an arrow against its figure\'s sign: %s' % where)
        for pattern, wanted, word in WORD_SIGN:
            # A figure without a sign is the word's amount ("賣超 9.56億").
            for figure in pattern.findall(text):
                number = value(figure) if figure[0] in '+-\u2212' else None
                if number is not None and sign(number) == -wanted:
                    faults.append('%s with a figure of the other sign: %s' % (word, where))
    return faults


def change_of(text):
    """The signed change a drawn text shows, or None."""
    found = CHANGE.search(text)
    if found:
        return value(found.group(1))
    found = SIGNED.match(text)
    if found:
        return value(found.group(1))
    if ('▲' in text or '▼' in text) and NUMBER.search(text):
        return value(NUMBER.search(text).group(0))
    return None


def colours_agree(report):
    """Up red, down green, zero neither; a price in its change's colour."""
    faults = []
    for text in report.texts:
        change = change_of(text.text)
        # Only a text that is the figure: a legend's "MA5 ▼1179.00" takes
        # its line's colour.
        if change is None or FIGURE_ONLY.sub('', text.text):
            continue
        # A figure that takes no colour of a move (a white axis label) says
        # nothing; a coloured one must take its own.
        kind = colour_kind(text.rgb)
        arrow = 'up' if '▲' in text.text else 'down' if '▼' in text.text else None
        move = arrow or ('up' if change > 0 else 'down' if change < 0 else None)
        if kind and move and kind != move:
            faults.append('a %s figure drawn in the colour of %s: %s #%06x' % (
                'rising' if move == 'up' else 'falling', 'a rise' if kind == 'up' else 'a fall', text.where(),
                text.rgb))
        elif kind and not move and not arrow and '.' in text.text:
            faults.append('an unchanged figure drawn in the colour of %s: %s #%06x' % (
                'a rise' if kind == 'up' else 'a fall', text.where(), text.rgb))
    for place in stock_places(report):
        price, change = place.get('price_text'), place.get('change_text')
        if price is None or change is None or price is change:
            continue
        # A plain (white) price says nothing; a coloured one takes its change's.
        kinds = colour_kind(price.rgb), colour_kind(change.rgb)
        move = sign(place['change'])
        if kinds[0] is not None and kinds[0] != {1: 'up', -1: 'down', 0: None}[move]:
            faults.append('a price not in its change\'s colour: %s #%06x beside %s #%06x' % (
                price.where(), price.rgb, change.where(), change.rgb))
    return faults


def rows_of(texts):
    """Runs of texts in drawing order on one line (the same top within ROW_DY)."""
    rows = []
    for text in texts:
        if rows and abs(rows[-1][-1].y - text.y) <= ROW_DY and text.order == rows[-1][-1].order + 1:
            rows[-1].append(text)
        else:
            rows.append([text])
    return rows


def ohlc_faults(what, figures):
    """figures: word -> value, of one bar or quote."""
    high, low = figures.get('高'), figures.get('低')
    if high is None or low is None:
        return []
    if high < low:
        return ['high below low: %s' % what]
    return ['%s outside the low and high: %s' % ({'開': 'open', '收': 'close'}[word], what)
            for word in ('開', '收') if word in figures and not low <= figures[word] <= high]


def ohlc_groups(report):
    """(figures: word -> value, where) of each bar's or quote's figures the
    report shows: words drawn each before its figure on one line, words and
    figures in one text, and a quote header's labels named by what they
    hold."""
    groups = []
    for area, texts in report.by_area().items():
        figures, seen, row_y = {}, [], 0
        for text, following in zip(texts, texts[1:] + [None]):
            word = OHLC_WORD.match(text.text)
            if word and following is not None and PLAIN_NUMBER.match(following.text) \
                    and abs(following.y - text.y) <= ROW_DY:
                # One bar's figures repeat no word and stand on one line:
                # the time-share header's 開 is not the K header's.
                if word.group(1) in figures or (figures and abs(text.y - row_y) > ROW_DY):
                    groups.append((figures, ' '.join(seen) + ' in %s' % area))
                    figures, seen = {}, []
                if not figures:
                    row_y = text.y
                figures[word.group(1)] = value(PLAIN_NUMBER.match(following.text).group(1))
                seen.append('%s %s' % (word.group(1), following.text.strip()))
        groups.append((figures, ' '.join(seen) + ' in %s' % area))
    for text, where in report.all_texts():
        figures = {}
        for word, figure in OHLC_IN_TEXT.findall(text):
            figures.setdefault(word, value(figure))
        if len(figures) >= 3:
            groups.append((figures, where))
    for window, screen, items in report.label_lines:
        figures, seen = {}, []
        for name, caption in items:
            for part, word in OHLC_NAMES:
                if (name.startswith(part) or name.endswith(part + 'Label')) and word not in figures:
                    found = PLAIN_NUMBER.match(caption)
                    if found:
                        figures[word] = value(found.group(1))
                        seen.append('%s=%s' % (name, caption))
        groups.append((figures, '%s on %s %s' % (' '.join(seen), window, screen)))
    return [(figures, where) for figures, where in groups if figures]


def one_day_range(report):
    """Two places that show a bar or a quote with the same open, its high
    and its low show one day: today's bar on a K-line and the day's quote
    beside it have one high and one low (a bar of today holding trades past
    the clock reaches past the quote's)."""
    faults, told = [], set()
    # A minute's bar ("10:45 開 ...") is no day's: its open may be the day's.
    groups = [(figures, where) for figures, where in ohlc_groups(report)
              if all(word in figures for word in ('開', '高', '低')) and not re.search(r'\d\d:\d\d', where)]
    for index, (first, where) in enumerate(groups):
        for second, other in groups[index + 1:]:
            ranges = tuple(sorted(((first['高'], first['低']), (second['高'], second['低']))))
            if first['開'] == second['開'] and ranges[0] != ranges[1] and (first['開'], ranges) not in told:
                told.add((first['開'], ranges))
                faults.append('one day\'s high and low differs between places: 高 %g 低 %g %s; 高 %g 低 %g %s' % (
                    first['高'], first['低'], where, second['高'], second['低'], other))
    return faults


def open_close_in_range(report):
    faults = []
    for figures, where in ohlc_groups(report):
        faults += ohlc_faults(where, figures)
    return faults


def lots(text):
    """A volume in lots (張) a text shows, or None."""
    found = VOLUME_UNIT.search(text)
    if not found or found.group(2) == '股':
        return None
    number = value(found.group(1))
    return None if number is None else number * (10000 if found.group(2) == '萬張' else 1)


def stock_places(report):
    """Each place the member sees one stock's quote: its code drawn, the
    first change drawn after it with the price drawn just before that (or in
    the same text), and the first volume in lots after it, all near the
    code and before the next code."""
    codes = set(names_of(report).values()) | ({report.code} if report.code else set())
    places = []
    texts = report.texts
    for index, text in enumerate(texts):
        code = next((word for word in text.text.split() if word in codes), None)
        if code is None or not (text.text.strip() == code or re.search(r'[^\x00-\x7f]', text.text)):
            continue
        place = {'code': code, 'source': 'frame', 'code_text': text}
        for later in texts[index + 1:index + 16]:
            if later.area != text.area or abs(later.y - text.y) > report.dy(PLACE_DY):
                break
            if any(word in codes for word in later.text.split()):
                break
            if 'change_text' not in place:
                change = CHANGE.search(later.text)
                if change:
                    place['change_text'] = later
                    place['change'] = value(change.group(1))
                    place['percent'] = value(change.group(2))
                    before = later.text[:change.start()].strip()
                    if PLAIN_NUMBER.match(before):
                        place['price_text'], place['price'] = later, value(before)
                    else:
                        previous = texts[later.order - 1]
                        if previous is not text and PLAIN_NUMBER.match(previous.text) \
                                and previous.area == text.area:
                            place['price_text'] = previous
                            place['price'] = value(PLAIN_NUMBER.match(previous.text).group(1))
                    continue
            if 'change_text' in place and 'volume' not in place and '預估' not in later.text:
                volume = lots(later.text)
                if volume is not None and later.text.strip().endswith('張'):
                    place['volume'], place['volume_text'] = volume, later
        if 'change_text' in place:
            places.append(place)
    return places


LABEL_PRICE_BEFORE = re.compile(r'(\d[\d,]*\.\d+)\s*$')
LABEL_PRICE_AFTER = re.compile(r'^\s*[▲▼]?\s*(\d[\d,]*\.\d+)(?!\s*[%張億萬])')


def names_of(report):
    """Stock names -> codes, from the texts that draw both (a header's
    "台積電 2330", a list's name above its code)."""
    names = {}
    texts = report.texts
    for index, text in enumerate(texts):
        words = text.text.split()
        if len(words) >= 2 and CODE.fullmatch(words[1]) and not NUMBER.match(words[0]):
            names.setdefault(words[0], words[1])
        elif len(words) == 1 and CODE.fullmatch(words[0]) and index:
            # A list's name with its code under it.
            above = texts[index - 1]
            if re.fullmatch(r'[^\s\d:：]+', above.text.strip()) and above.area == text.area \
                    and abs(above.x - text.x) <= 2 \
                    and report.dy(NAME_DY[0]) <= text.y - above.y <= report.dy(NAME_DY[1]):
                names.setdefault(above.text.strip(), words[0])
    return names


def label_places(report):
    """A stock's quote in one label of a screen (a detached window's header,
    a tile's name line): its code or name, its change, the price beside it
    and the volume in lots after it."""
    names = names_of(report)
    places = []
    for window, screen, items in report.label_lines:
        for name, caption in items:
            change = CHANGE.search(caption)
            if not change:
                continue
            words = caption[:change.start()].split()
            code = next((w for w in words if w in names.values()), None) or \
                next((names[w] for w in words if w in names), None)
            if code is None:
                continue
            where = Text(0, 0, 0, caption, -1)
            where.area = '%s %s %s' % (window, screen, name)
            place = {'code': code, 'source': 'now', 'code_text': where, 'change_text': where,
                     'change': value(change.group(1)), 'percent': value(change.group(2))}
            before = LABEL_PRICE_BEFORE.search(caption[:change.start()])
            after = LABEL_PRICE_AFTER.match(caption[change.end():])
            if before or after:
                place['price'], place['price_text'] = value((before or after).group(1)), where
            volume = VOLUME_UNIT.search(caption, change.end())
            if volume and volume.group(2) == '張':
                place['volume'], place['volume_text'] = value(volume.group(1)), where
            places.append(place)
    return places


QUOTE = re.compile(r'(\d{4}/\d\d/\d\d \d\d:\d\d:\d\d)\s+(' + NUM + ')')


def same_figures(report):
    """One stock's price, change and volume agree wherever they show at one
    moment: the places the last frame drew against each other, and the
    labels and the page's quote as the report read them against each other
    (on a running clock a quote may come between the two)."""
    faults = []
    by_code = {}
    for place in stock_places(report) + label_places(report):
        by_code.setdefault((place['source'], place['code']), []).append(place)
    quoted = QUOTE.search(report.quote or '')
    for (source, code), places in sorted(by_code.items()):
        for key, what in (('price', 'price'), ('change', 'change'), ('percent', 'change in %'),
                          ('volume', 'volume')):
            shown = [(place[key], place.get(key + '_text') or place['change_text']) for place in places
                     if place.get(key) is not None]
            if key == 'price' and quoted and code == report.code and source == 'now':
                figure = value(quoted.group(2))
                for number, text in shown:
                    if number != figure:
                        faults.append('%s\'s price %s drawn where the page\'s quote says %s: %s'
                                      % (code, text.text.strip(), quoted.group(2), text.where()))
            if key == 'price' and shown and len(shown) < len(places):
                bare = [place['change_text'] for place in places if place.get('price') is None]
                faults.append('%s drawn with no price beside its change where its other places have one: %s'
                              % (code, '; '.join(text.where() for text in bare)))
            if len({number for number, _ in shown}) > 1:
                faults.append('%s\'s %s differs between places: %s' % (
                    code, what, '; '.join(text.where() for _, text in shown)))
    return faults


def volume_units(report):
    """Volumes of one screen in one unit."""
    faults = []
    for area, texts in report.by_area().items():
        units = {}
        for text in texts:
            for _, unit in VOLUME_UNIT.findall(text.text):
                units.setdefault('股' if unit == '股' else '張', text)
        if len(units) > 1:
            faults.append('volumes in lots and in shares on one screen %s: %s and %s'
                          % (area, units['張'].where(), units['股'].where()))
    return faults


def shares(report):
    """A share of a whole within 0-100%; those side by side at most 100%."""
    faults = []
    for text, where in report.all_texts():
        if not any(word in text for word in SHARE_WORDS) or any(word in text for word in NOT_A_SHARE):
            continue
        for figure in re.findall(r'(?<![\d.+\-\u2212])(\d+(?:\.\d+)?)\s*%', text):
            if value(figure) > 100:
                faults.append('a share above 100%%: %s' % where)
    for area, texts in report.by_area().items():
        for heading in texts:
            words = heading.text.strip()
            if not any(word in words for word in SHARE_WORDS) or any(word in words for word in NOT_A_SHARE) \
                    or words == HOLDINGS_HEADING:
                continue
            for number, text in column_under(texts, heading, PERCENT_FIGURE):
                if number > 100:
                    faults.append('a share above 100%% under %s: %s' % (heading.where(), text.where()))
        # A table's columns of growth rates or returns hold no shares, however
        # many of them a row draws (a frame drawn twice draws each cell twice).
        no_share = {(text.x, text.y, text.text) for heading in texts
                    if any(word in heading.text for word in NOT_A_SHARE)
                    for _, text in column_under(texts, heading, PERCENT_CELL)}
        for row in rows_of(texts):
            found = [(value(PERCENT_ONLY.match(t.text).group(1)), t) for t in row
                     if PERCENT_ONLY.match(t.text) and (t.x, t.y, t.text) not in no_share]
            if len(found) >= 2 and sum(n for n, _ in found) > 100.5:
                faults.append('shares side by side sum to %.2f%%: %s' % (
                    sum(n for n, _ in found), '; '.join(t.where() for _, t in found)))
    return faults


LEADING_ZERO = re.compile(r'^\s*[+\-\u2212]?0\d+\s*$')


def counts_written_whole(report):
    """A count after its label ("單分鐘中單： 0", "-9") is written as the
    number it is: "00" or "09" hides its sign or its digits."""
    faults = []
    texts = report.texts
    for label, figure in zip(texts, texts[1:]):
        if label.text.rstrip().endswith(('：', ':')) and abs(figure.y - label.y) <= ROW_DY \
                and figure.area == label.area and LEADING_ZERO.match(figure.text):
            faults.append('a count written with a leading zero after %s: %s' % (label.text.strip(), figure.where()))
    return faults


WHOLE_NUMBER = re.compile(r'^\s*(\d[\d,]*)\s*$')
DECIMAL_SHARE = re.compile(r'^\s*(\d+\.\d+)\s*%?\s*$')


def legend_parts(report):
    """A legend's rows of a part, its count and its share ("外資 40296
    20.77"): when every share is its count's part of one whole (the counts
    are parts of the same total), the shares sum to at most 100% and the
    counts to at most that total."""
    faults = []
    for area, texts in report.by_area().items():
        legend = []
        for row in rows_of(texts) + [[]]:
            words = [t.text.strip() for t in row]
            fits = len(row) == 3 and not NUMBER.search(words[0]) and WHOLE_NUMBER.match(words[1]) \
                and DECIMAL_SHARE.match(words[2])
            if fits and (not legend or 0 < row[0].y - legend[-1][0].y <= 40):
                legend.append(row)
                continue
            if len(legend) >= 3:
                faults += legend_sum(legend)
            legend = [row] if fits else []
    return faults


def legend_sum(legend):
    counts = [value(WHOLE_NUMBER.match(row[1].text).group(1)) for row in legend]
    shares = [value(DECIMAL_SHARE.match(row[2].text).group(1)) for row in legend]
    wholes = sorted(c * 100 / s for c, s in zip(counts, shares) if s >= 1 and c >= 100)
    if len(wholes) < 2:
        return []
    whole = wholes[len(wholes) // 2]
    if any(abs(w - whole) > whole * 0.01 for w in wholes) or sum(shares) <= 100.5:
        return []
    return ['the parts of one whole sum to %.2f%% (%s of about %.0f): %s' % (
        sum(shares), '%.0f' % sum(counts), whole, '; '.join(row[0].text.strip() + ' ' + row[2].where()
                                                          for row in legend))]


PERCENT_FIGURE = re.compile(r'^\s*(\d+(?:\.\d+)?)\s*%?\s*$')
PERCENT_CELL = re.compile(r'^\s*([+\-\u2212]?\d+(?:\.\d+)?)\s*%?\s*$')


def column_under(texts, heading, figure=PLAIN_NUMBER):
    """The figures drawn one below the other under a heading, about in its
    column, up to the first other text or gap there."""
    below = sorted((t for t in texts if t.y > heading.y + ROW_DY and abs(t.x - heading.x) <= 16),
                   key=lambda t: t.y)
    column, last = [], heading.y
    for text in below:
        found = figure.match(text.text)
        if not found or text.y - last > 40:
            break
        if column and text.y - last <= ROW_DY:
            continue  # drawn twice
        column.append((value(found.group(1)), text))
        last = text.y
    return column


def parts_within_volume(report):
    """A part of today's volume (a trade, a price's volume) not above the
    day's volume the page's header shows, nor all shown together."""
    faults = []
    day = None
    for place in stock_places(report):
        if place['code'] == report.code and place.get('volume') is not None:
            day = place
            break
    if day is None:
        return faults
    total = day['volume']
    # Only the analysis screens show the page's own stock (a list's 成交量
    # column holds other stocks').
    for area, texts in report.by_area().items():
        if not (area or '').startswith('Analyse'):
            continue
        for heading in texts:
            if heading.text.strip() not in PART_HEADINGS:
                continue
            column = column_under(texts, heading)
            over = [text for number, text in column if number > total]
            if over:
                faults.append('a part above the day\'s volume %s: %s' % (day['volume_text'].where(), over[0].where()))
            elif len(column) >= 2 and sum(n for n, _ in column) > total:
                faults.append('parts under %s sum to %g, above the day\'s volume %s' % (
                    heading.where(), sum(n for n, _ in column), day['volume_text'].where()))
    return faults


VOLUME_LEGEND = re.compile(r'^\s*量\s*[:：]?\s*(\d[\d,]*(?:\.\d+)?)\s*$')


def day_volume_in_lots(report):
    """The day's volume of the page's stock in one unit: a chart's "量"
    legend that reads the header's lots a thousand times over counts
    shares beside lots."""
    day = next((place for place in stock_places(report)
                if place['code'] == report.code and place.get('volume')), None)
    if day is None:
        return []
    lots_ = day['volume']
    faults = []
    for text in report.texts:
        found = VOLUME_LEGEND.match(text.text)
        if found and abs(value(found.group(1)) - lots_ * 1000) <= 1000 and lots_ >= 10:
            faults.append('the day\'s volume in shares %s beside its lots %s' % (
                text.where(), day['volume_text'].where()))
    return faults


DATE_CELL = re.compile(r'^\s*(\d\d/\d\d)\s*$')
FIGURE_CELL = re.compile(r'^\s*(-|[+\-\u2212]?\d[\d,]*(?:\.\d+)?)\s*$')
# Columns of a stock's dated table that other tabs show too, by the words of
# their headings: a day's margin change and the dealers' net.
DATED_KINDS = (('the margin change', ('資增減',)), ('the margin change', ('融資', '增減')),
               ('the dealers\' net', ('自營商',)))


def dated_figures(report):
    """(kind, date, figure or None for "-", text) of each cell of a dated
    table whose column heading names a figure of DATED_KINDS."""
    found = []
    for area, texts in report.by_area().items():
        first = next((t for t in texts if DATE_CELL.match(t.text)), None)
        if first is None:
            continue
        headings = [t for t in texts if first.y - 60 <= t.y < first.y - ROW_DY and not NUMBER.search(t.text)]
        for index, date in enumerate(texts):
            if not DATE_CELL.match(date.text):
                continue
            for cell in texts[index + 1:index + 8]:
                if abs(cell.y - date.y) > ROW_DY or not FIGURE_CELL.match(cell.text):
                    break
                words = ''.join(h.text.strip() for h in sorted(headings, key=lambda h: h.y)
                                if abs(h.x - cell.x) <= 30)
                kind = next((name for name, parts in DATED_KINDS if all(part in words for part in parts)), None)
                if kind:
                    figure = FIGURE_CELL.match(cell.text).group(1)
                    found.append((kind, DATE_CELL.match(date.text).group(1),
                                  None if figure == '-' else value(figure), cell))
    return found


ZERO_PRICE = re.compile(r'^\s*0\.0+\s*$')


def band_prices(report):
    """A valuation level's band prices (本益比位階, 股價淨值比位階) are prices
    of the stock: none is 0.00."""
    faults = []
    texts = report.texts
    for index, heading in enumerate(texts):
        if not heading.text.strip().endswith('位階') or heading.text.strip() == '估值位階':
            continue
        for text in texts[index + 1:index + 12]:
            if text.area != heading.area or text.text.strip().endswith('位階') and text.x < heading.x:
                break
            if ZERO_PRICE.match(text.text) and 0 < text.y - heading.y <= 40:
                faults.append('a band price of 0.00 under %s: %s' % (heading.text.strip(), text.where()))
                break
    return faults


# Figures of a stock that several tabs name by one word, the same on each.
NAMED_FIGURES = ('董監持股',)


def named_figures(report):
    """(word, figure, where) of each figure of NAMED_FIGURES: in one text or
    label ("董監持股 24582 張") or drawn after its word on its line."""
    found = []
    for word in NAMED_FIGURES:
        pattern = re.compile(word + r'\s*[:：]?\s*(\d[\d,]*)(?![\d.,%])')
        for text, where in report.all_texts():
            for figure in pattern.findall(text):
                found.append((word, value(figure), where))
        texts = report.texts
        for label, figure in zip(texts, texts[1:]):
            if label.text.strip() == word and abs(figure.y - label.y) <= ROW_DY and WHOLE_NUMBER.match(figure.text):
                found.append((word, value(WHOLE_NUMBER.match(figure.text).group(1)), figure.where()))
    return found


def not_after_clock(report, clock):
    """No trade time or timestamp after the demo's clock (a datetime)."""
    if clock is None:
        return []
    faults = []
    for text, where in report.all_texts():
        for found in TIMESTAMP.finditer(text):
            year, month, day, hour, minute, second = (int(n or 0) for n in found.groups())
            try:
                when = datetime.datetime(year, month, day, hour, minute, second)
            except ValueError:
                continue
            if when > clock:
                faults.append('a time after the clock (%s): %s' % (clock.strftime('%Y-%m-%d %H:%M:%S'), where))
        if TIMESTAMP.search(text):
            continue
        # A list's time to the minute ("12:06", a signal's); a chart's axis
        # marks the whole and half hours.
        alone = MINUTE_ALONE.match(text)
        if alone and clock.hour >= 8 and alone.group(2) not in ('00', '30'):
            hour, minute = int(alone.group(1)), int(alone.group(2))
            if 9 <= hour < 14 and clock.replace(hour=hour, minute=minute, second=0, microsecond=0) > clock:
                faults.append('a time after the clock (%s): %s' % (clock.strftime('%H:%M:%S'), where))
        for hour, minute, second in TIME_OF_DAY.findall(text):
            when = clock.replace(hour=int(hour), minute=int(minute), second=int(second), microsecond=0)
            # The day session's times (the night session's began yesterday).
            if clock.hour >= 8 and 8 <= int(hour) < 15 and when > clock:
                faults.append('a time after the clock (%s): %s' % (clock.strftime('%H:%M:%S'), where))
    return faults


# A moving average's legend at zero: "5EMA: 0.00", "MA20 0.00".
AVERAGE_AT_ZERO = re.compile(r'(?<![A-Za-z])(\d+EMA|EMA\d+|MA\d+)(?!\d)\s*[:：]?\s*[▲▼]?\s*[+\-\u2212]?0\.0+(?!\d)')


def averages_not_zero(report):
    """A moving average of prices is never zero where the chart has prices:
    an average at 0.00 counts bars the chart does not hold."""
    faults = []
    for area, texts in report.by_area().items():
        prices = [t for t in texts if PLAIN_NUMBER.match(t.text) and value(PLAIN_NUMBER.match(t.text).group(1))]
        for text in texts:
            if AVERAGE_AT_ZERO.search(text.text) and prices:
                faults.append('a moving average drawn at zero beside prices: %s' % text.where())
    return faults


def newest_trade_at_price(report):
    """The trade list's newest trade (the first row under its 成交 heading,
    beside 單量) is at the price the page's quote gives, digit for digit: a
    price cut to its tick band's decimals reads another price."""
    quoted = QUOTE.search(report.quote or '')
    if not quoted or not report.code:
        return []
    price = value(quoted.group(2))
    faults = []
    for area, texts in report.by_area().items():
        for heading in texts:
            if heading.text.strip() != '成交' or not any(
                    t.text.strip() == '單量' and abs(t.y - heading.y) <= ROW_DY for t in texts):
                continue
            column = column_under(texts, heading)
            if column and column[0][0] != price:
                faults.append('%s\'s newest trade %s drawn where the page\'s quote says %s' % (
                    report.code, column[0][1].where(), quoted.group(2)))
    return faults


# A day's turnover drawn as nothing: "成交金額 0.00 億".
TURNOVER_ZERO = re.compile(r'(成交金額|成交值|成交額)\s*[:：]?\s*0(?:\.0+)?\s*(億|萬|元)?\s*$')


def turnover_traded(report):
    """A day's turnover is not zero on a line whose price moved: the
    market or stock traded to move."""
    faults = []
    for area, texts in report.by_area().items():
        for text in texts:
            if not TURNOVER_ZERO.search(text.text):
                continue
            moved = [t for t in texts if abs(t.y - text.y) <= ROW_DY and t is not text
                     and CHANGE.search(t.text) and value(CHANGE.search(t.text).group(1))]
            if moved:
                faults.append('a turnover of zero beside a price that moved %s: %s' % (moved[0].where(), text.where()))
    return faults


# A tactic's condition as the filter editor lists it: "• 本益比低於15".
CONDITION = re.compile(r'^\s*•\s*(本益比|殖利率|收盤價|成交量)\s*(低於|高於|小於|大於)\s*(\d+(?:\.\d+)?)\s*%?\s*$')
# A pick's figure after its word in a list row: "本益比 11.50".
PICK_FIGURE = re.compile(r'^\s*(本益比|殖利率|收盤價|成交量)\s+(\d[\d,]*(?:\.\d+)?)\s*%?\s*$')


def tactic_conditions(report):
    """(word, 'below' or 'above', limit) of each condition the filter
    editor lists for the tactic shown."""
    found = []
    for text in report.texts:
        match = CONDITION.match(text.text)
        if match:
            condition = (match.group(1), 'below' if match.group(2) in ('低於', '小於') else 'above',
                         value(match.group(3)))
            if condition not in found:
                found.append(condition)
    return found


def picks_meeting(report, conditions):
    """The picks the page lists whose drawn figure breaks a condition of
    `conditions` (tactic_conditions of the editor over the same page)."""
    faults = []
    for text in report.texts:
        match = PICK_FIGURE.match(text.text)
        if not match:
            continue
        figure = value(match.group(2))
        for word, side, limit in conditions:
            if word == match.group(1) and not (figure < limit if side == 'below' else figure > limit):
                faults.append('a pick that does not meet its tactic\'s condition %s %s %g: %s' % (
                    word, '低於' if side == 'below' else '高於', limit, text.where()))
    return faults


CHECKS = (minus_zero, signs_agree, colours_agree, open_close_in_range, same_figures, volume_units, shares,
          parts_within_volume, averages_not_zero, legend_parts, counts_written_whole,
          day_volume_in_lots, band_prices, newest_trade_at_price, turnover_traded, one_day_range)


def figure_faults(state, clock=None):
    """What is wrong among the figures of one state report; `clock` is the
    latest time the demo's market can be at (None: not checked)."""
    report = Report(state)
    faults = []
    for check in CHECKS:
        faults += check(report)
    faults += not_after_clock(report, clock)
    # One fault once (a text drawn twice in a frame).
    return list(dict.fromkeys(faults))


# A figure of a sortable list's cell: a change with its percentage (sorted
# by the percentage), or a figure alone with its unit.
SORT_FIGURE = re.compile(r'^\s*[▲▼]?\s*(' + NUM + r')\s*(%|萬張|張|億|萬|元|股)?\s*[▲▼]?\s*$')
UNIT_SIZE = {'億': 1e8, '萬': 1e4, '萬張': 1e4}
# A date, or a period from a date ("2024-04-25~2024-04-29"), read as its
# (first) day.
SORT_DATE = re.compile(r'^\s*(\d{3,4})[-/](\d{1,2})[-/](\d{1,2})\s*(?:~.*)?$')


def sorted_column(report, heading):
    """The figures of the list under a heading, top to bottom, with their
    texts: in the heading's area, between the midpoints to the headings
    beside it on its line, one a row (a cell drawn twice is read once). A
    column of changes with their percentages reads the percentages (a price
    drawn above each is left out); a date reads as its day, a period as its
    first. A heading alone on its line heads no
    column read here."""
    # A frame drawn twice draws each heading twice: one of each place.
    line = sorted({(t.x, t.y, t.text): t for t in report.texts
                   if t.area == heading.area and abs(t.y - heading.y) <= ROW_DY}.values(), key=lambda t: t.x)
    at = next(n for n, t in enumerate(line) if (t.x, t.y, t.text) == (heading.x, heading.y, heading.text))
    if len(line) < 2:
        return []
    # The first and last columns are as wide as the one beside them.
    left = (line[at - 1].x + heading.x) / 2 if at > 0 else heading.x - (line[1].x - heading.x) / 2
    right = (line[at + 1].x + heading.x) / 2 if at + 1 < len(line) else heading.x + (heading.x - line[-2].x) / 2
    below = [t for t in report.texts if t.area == heading.area and t.y > heading.y + ROW_DY and left <= t.x < right]
    if report.active and report.active not in (report.page, 'MainFrameUI') \
            and any(name == report.active for name, *_ in report.areas):
        # A dialog over the page: the page goes on drawing under it, so its
        # list is what was drawn after its heading, up to where the frame
        # starts drawing again (its first text once more).
        first = report.texts[0]
        again = next((t.order for t in report.texts if t.order > heading.order and t.text == first.text
                      and (t.x, t.y) == (first.x, first.y)), len(report.texts))
        below = [t for t in below if heading.order < t.order < again]
    below.sort(key=lambda t: t.y)
    changes, plain = [], []
    for text in below:
        found = CHANGE.search(text.text)
        if found:
            changes.append((value(found.group(2)), text))
            continue
        found = SORT_DATE.match(text.text)
        if found:
            year, month, day = (int(part) for part in found.groups())
            plain.append((year * 10000 + month * 100 + day, text))
            continue
        found = SORT_FIGURE.match(text.text)
        if found and value(found.group(1)) is not None:
            plain.append((value(found.group(1)) * UNIT_SIZE.get(found.group(2), 1), text))
    column = []
    for figure, text in changes or plain:
        if column and text.y - column[-1][1].y <= ROW_DY:
            continue
        column.append((figure, text))
    return column


def sort_order(figures):
    """1 when the figures rise down the list, -1 when they fall, 0 when all
    are equal, None when they are in no order."""
    rising = all(a <= b for a, b in zip(figures, figures[1:]))
    falling = all(a >= b for a, b in zip(figures, figures[1:]))
    if rising and falling:
        return 0
    return 1 if rising else -1 if falling else None
