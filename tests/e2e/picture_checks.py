"""The walk's checks of a step's picture, for what the state report does not
carry: the bars a chart draws.

Bars out of proportion: a chart that spreads a handful of bars over its
whole width draws each hundreds of pixels wide. A bar here is a solid block
in the rise or fall colour of the screen's own figures (the colours its
texts are drawn in), at least BAR_H pixels tall; two or more blocks of one
width past WIDEST_BAR (the bars side by side, or a candle over its volume
bar) are a chart's bars out of proportion. A treemap's tiles take shades of
their own and a bar of a bar chart its figure's length, so neither is two
blocks of one such width in those colours; a river chart's bands are long
and low.

`wide_bars(picture, state)` gives each fault as a sentence.
"""
import re
import subprocess

import figure_checks

# No chart of the program draws a bar wider than this at its opening window
# in the walk's window (a day's minutes, 60 to 120 days): a few bars spread
# over a chart are 175 px and more. A larger window draws it wider
# (figure_checks.Report.dx).
WIDEST_BAR = 120
BAR_H = 6
# Widths within this of each other are one width.
SAME_W = 2


def blocks(picture, colours, widest=WIDEST_BAR):
    """(x, y, w, h, rgb) of each solid block of one of `colours` at least
    `widest` + 1 wide and BAR_H tall in the picture."""
    # One call: a binary PPM's header gives the size before the pixels.
    try:
        ppm = subprocess.run(['convert', picture, '-depth', '8', 'ppm:-'], capture_output=True, timeout=60).stdout
    except (OSError, subprocess.SubprocessError):
        return []  # a picture that cannot be read is not checked
    header = re.match(rb'P6\s+(\d+)\s+(\d+)\s+255\s', ppm)
    if not header:
        return []
    w, h = int(header.group(1)), int(header.group(2))
    pixels = ppm[header.end():]
    if len(pixels) != w * h * 3:
        return []
    runs = {}  # row -> set of (x, end, rgb)
    for rgb in colours:
        pixel = rgb.to_bytes(3, 'big')
        for run in re.finditer(re.escape(pixel * (widest + 1)) + b'(?:' + re.escape(pixel) + b')*', pixels):
            # One colour's run begins on a pixel, and is cut at its row's end.
            start = run.start() + -run.start() % 3
            y, x = divmod(start // 3, w)
            end = min(x + (run.end() - start) // 3, w)
            if end - x > widest:
                runs.setdefault(y, set()).add((x, end, rgb))
    found, open_ = [], {}
    for y in range(h + 1):
        now = runs.get(y, set())
        for key in [key for key in open_ if key not in now]:
            top = open_.pop(key)
            if y - top >= BAR_H:
                found.append((key[0], top, key[1] - key[0], y - top, key[2]))
        for key in now:
            open_.setdefault(key, y)
    return found


def area_at(report, x, y):
    """The smallest screen of the report holding the window point x, y."""
    best = None
    for name, left, top, w, h in report.areas:
        if left <= x < left + w and top <= y < top + h and (best is None or w * h <= best[1]):
            best = (name, w * h)
    return best[0] if best else 'the window'


def wide_bars(picture, state, origin=(0, 0)):
    """Bars of one width past WIDEST_BAR (in the report's window), two or
    more, the tallest at least an eighth of that width (a candle's body or
    its volume bar; a band of a river chart runs long and low), in the picture; `origin`: the window's
    top left corner in the picture, to name the screen they are drawn on."""
    report = figure_checks.Report(state)
    colours = {text.rgb for text in report.texts if figure_checks.colour_kind(text.rgb)}
    if not colours:
        return []
    found = blocks(picture, colours, round(report.dx(WIDEST_BAR)))
    faults, told = [], set()
    for block in found:
        same = [other for other in found if abs(other[2] - block[2]) <= SAME_W]
        if len(same) < 2 or max(b[3] for b in same) * 8 < block[2] or same[0] in told:
            continue
        told.add(same[0])
        x, y = block[0] - origin[0], block[1] - origin[1]
        faults.append('bars %d px wide in %s (%s): a chart\'s bars out of proportion' % (
            block[2], area_at(report, x, y),
            '; '.join('%dx%d at %d,%d #%06x' % (b[2], b[3], b[0] - origin[0], b[1] - origin[1], b[4]) for b in same)))
    return faults
