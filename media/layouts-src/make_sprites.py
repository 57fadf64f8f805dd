#!/usr/bin/env python3
"""Writes the stock list's sprite sheets (media/*.png + *.json) from the palette.

Each sheet is one row of square frames named f0, f1, ... (the animation
orders frames by name); the list picks a frame by position, frame k at
k / frames. Shapes are drawn in the unit square and antialiased by 4 x 4
supersampling; the PNG is written with zlib alone.
"""

import json
import math
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from palette import ACCENT, FALL, LINE, MUTED, RAISED, RISE, TEXT  # noqa: E402

MEDIA = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SUPER = 4


def rgb(hex_rgb):
    return tuple(int(hex_rgb[i:i + 2], 16) for i in (0, 2, 4))


# -- shapes: each is (inside(x, y) -> bool, colour, alpha)

def polygon(points):
    def inside(x, y):
        hit = False
        n = len(points)
        for i in range(n):
            x1, y1 = points[i]
            x2, y2 = points[(i + 1) % n]
            if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
                hit = not hit
        return hit
    return inside


def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1


def ring(cx, cy, r_out, r_in, squash=1.0):
    def inside(x, y):
        d = math.hypot((x - cx) / squash, y - cy)
        return r_in <= d <= r_out
    return inside


def union(*parts):
    return lambda x, y: any(p(x, y) for p in parts)


def star_points(cx, cy, r_out, r_in):
    pts = []
    for i in range(10):
        r = r_out if i % 2 == 0 else r_in
        a = -math.pi / 2 + i * math.pi / 5
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def render(size, layers, height=None):
    """RGBA rows of one frame (size square, or size wide and height high):
    layers painted in order over transparency."""
    height = height or size
    pixels = [[(0, 0, 0, 0)] * size for _ in range(height)]
    for inside, colour, alpha in layers:
        r, g, b = rgb(colour)
        for py in range(height):
            row = pixels[py]
            for px in range(size):
                hits = 0
                for sy in range(SUPER):
                    for sx in range(SUPER):
                        if inside((px + (sx + 0.5) / SUPER) / size, (py + (sy + 0.5) / SUPER) / height):
                            hits += 1
                if not hits:
                    continue
                a = alpha / 255.0 * hits / (SUPER * SUPER)
                br, bg, bb, ba = row[px]
                ba_f = ba / 255.0
                out_a = a + ba_f * (1 - a)
                mix = lambda top, bottom: int(round((top * a + bottom * ba_f * (1 - a)) / out_a))
                row[px] = (mix(r, br), mix(g, bg), mix(b, bb), int(round(out_a * 255)))
    return pixels


def write_png(path, rows):
    height, width = len(rows), len(rows[0])
    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in rows)
    chunk = lambda kind, data: (struct.pack(">I", len(data)) + kind + data +
                                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
           chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
    with open(path, "wb") as f:
        f.write(png)


def write_sheet(name, size, frames):
    """frames: a list of layer lists, one per frame, left to right."""
    images = [render(size, layers) for layers in frames]
    rows = [sum((image[y] for image in images), []) for y in range(size)]
    write_png(os.path.join(MEDIA, name + ".png"), rows)
    sheet = {
        "frames": [{"filename": "f%d" % i, "frame": {"x": i * size, "y": 0, "w": size, "h": size},
                    "spriteSourceSize": {"x": 0, "y": 0, "w": size, "h": size}} for i in range(len(frames))],
        "meta": {"image": name + ".png", "size": {"w": size * len(frames), "h": size}},
    }
    with open(os.path.join(MEDIA, name + ".json"), "w", encoding="utf-8", newline="\n") as f:
        json.dump(sheet, f, indent=1)
        f.write("\n")


# -- the icons. Two-sided icons: frame 0 the first side's value (1), frame 1
# the second's (2), the last frame the icon's dim form for a row without a
# mark. The list sets position (n - 1) x step for a value n above 0 and 1
# (the last frame) otherwise.
DIM = 0x50
ICON = 28


def up_arrow():
    return polygon([(0.5, 0.12), (0.88, 0.62), (0.64, 0.62), (0.64, 0.88), (0.36, 0.88), (0.36, 0.62), (0.12, 0.62)])


def down_arrow():
    return polygon([(0.5, 0.88), (0.88, 0.38), (0.64, 0.38), (0.64, 0.12), (0.36, 0.12), (0.36, 0.38), (0.12, 0.38)])


def bird():
    """A bird in flight seen from the side: body, head and beak, one wing
    raised, a forked tail."""
    body = ellipse(0.48, 0.6, 0.26, 0.12)
    head = ellipse(0.76, 0.5, 0.1, 0.1)
    beak = polygon([(0.84, 0.46), (0.98, 0.5), (0.84, 0.54)])
    wing = polygon([(0.34, 0.58), (0.2, 0.14), (0.62, 0.56)])
    tail = polygon([(0.26, 0.56), (0.04, 0.48), (0.12, 0.62), (0.04, 0.74), (0.26, 0.66)])
    return union(body, head, beak, wing, tail)


def crown():
    return union(polygon([(0.12, 0.78), (0.12, 0.3), (0.32, 0.52), (0.5, 0.18), (0.68, 0.52), (0.88, 0.3),
                          (0.88, 0.78)]),
                 ellipse(0.12, 0.27, 0.06, 0.06), ellipse(0.5, 0.15, 0.06, 0.06), ellipse(0.88, 0.27, 0.06, 0.06))


def cow():
    head = ellipse(0.5, 0.58, 0.24, 0.27)
    horns = union(polygon([(0.3, 0.42), (0.06, 0.2), (0.1, 0.12), (0.38, 0.34)]),
                  polygon([(0.7, 0.42), (0.94, 0.2), (0.9, 0.12), (0.62, 0.34)]))
    ears = union(ellipse(0.2, 0.46, 0.1, 0.06), ellipse(0.8, 0.46, 0.1, 0.06))
    return union(head, horns, ears)


def cow_face():
    return union(ellipse(0.41, 0.52, 0.04, 0.04), ellipse(0.59, 0.52, 0.04, 0.04), ellipse(0.5, 0.72, 0.13, 0.08))


def spade():
    lobes = union(ellipse(0.33, 0.5, 0.19, 0.17), ellipse(0.67, 0.5, 0.19, 0.17))
    top = polygon([(0.5, 0.06), (0.88, 0.48), (0.12, 0.48)])
    stem = polygon([(0.5, 0.5), (0.64, 0.86), (0.36, 0.86)])
    return union(lobes, top, stem)


def pips(count):
    return union(*[ellipse(0.2 + 0.2 * i, 0.95, 0.05, 0.05) for i in range(count)]) if count else (lambda x, y: False)


def spade_frame(colour, count):
    return [(spade(), colour, 0xFF), (pips(count), TEXT, 0xFF)]


def sheets():
    write_sheet("stock_priority", ICON, [
        [(down_arrow(), FALL, 0xFF)], [(up_arrow(), RISE, 0xFF)], [(up_arrow(), MUTED, DIM)]])
    write_sheet("stock_bird", ICON, [
        [(bird(), RISE, 0xFF)], [(bird(), FALL, 0xFF)], [(bird(), MUTED, DIM)]])
    write_sheet("stock_crown", ICON, [
        [(crown(), RISE, 0xFF)], [(crown(), FALL, 0xFF)], [(crown(), MUTED, DIM)]])
    write_sheet("stock_cow", ICON, [
        [(cow(), RISE, 0xFF), (cow_face(), "1B2430", 0xFF)],
        [(cow(), FALL, 0xFF), (cow_face(), "1B2430", 0xFF)],
        [(cow(), MUTED, DIM)]])
    # Grades 1 to 4 (two long grades, two short), then the dim form.
    write_sheet("stock_spades", ICON, [
        spade_frame(RISE, 1), spade_frame(RISE, 2), spade_frame(FALL, 3), spade_frame(FALL, 4),
        [(spade(), MUTED, DIM)]])
    # Stars: a good rating, a bad one, the empty place.
    star = polygon(star_points(0.5, 0.54, 0.48, 0.2))
    write_sheet("stock_star", 12, [[(star, ACCENT, 0xFF)], [(star, FALL, 0xFF)], [(star, LINE, 0xFF)]])
    # Coins in two turns (the list alternates them): good, bad, the empty place.
    def coin(colour, squash, alpha=0xFF):
        return [(ellipse(0.5, 0.5, 0.46 * squash, 0.46), colour, alpha),
                (ring(0.5, 0.5, 0.34, 0.24, squash), "1B2430", 0x90)]
    write_sheet("stock_coin", 8, [coin(ACCENT, 1), coin(ACCENT, 0.7), coin(FALL, 1), coin(FALL, 0.7),
                                  coin(LINE, 1), coin(LINE, 0.7)])


# -- the technical chart's pictures: the SAR dot in its own colour; the
# deduction marker and the four event badges in white, tinted when drawn
# (the marker with its average's colour, a badge with its event kind's).
EVENT_W, EVENT_H = 96, 28


def rounded_rect(aspect, radius):
    """A rectangle over the unit square with corners of `radius` (in heights);
    `aspect` is the picture's width over its height."""
    rx = radius / aspect

    def inside(x, y):
        cx = min(max(x, rx), 1 - rx)
        cy = min(max(y, radius), 1 - radius)
        return ((x - cx) / rx) ** 2 + ((y - cy) / radius) ** 2 <= 1
    return inside


def event_badges():
    aspect = EVENT_W / EVENT_H
    tip = 0.35 / aspect  # the pointed ends, in widths
    return [
        rounded_rect(aspect, 0.3),
        polygon([(0, 0.04), (1, 0.04), (1 - tip, 0.5), (1, 0.96), (0, 0.96)]),
        polygon([(tip, 0.04), (1 - tip, 0.04), (1, 0.5), (1 - tip, 0.96), (tip, 0.96), (0, 0.5)]),
        rounded_rect(aspect, 0.5),
    ]


def tech_pictures():
    write_png(os.path.join(MEDIA, "tech_dot.png"),
              render(16, [(ellipse(0.5, 0.5, 0.46, 0.46), "1B2430", 0xFF), (ellipse(0.5, 0.5, 0.34, 0.34), ACCENT, 0xFF)]))
    write_png(os.path.join(MEDIA, "tech_marker.png"),
              render(16, [(polygon([(0.5, 0.04), (0.96, 0.96), (0.04, 0.96)]), "FFFFFF", 0xFF)]))
    for i, badge in enumerate(event_badges()):
        write_png(os.path.join(MEDIA, "tech_event%d.png" % i), render(EVENT_W, [(badge, "FFFFFF", 0xFF)], EVENT_H))


# -- the stock detail page's selected tab: an accent underline on the
# tab's raised face.
TAB_W, TAB_H = 112, 48


def detail_pictures():
    face = (polygon([(0, 0), (1, 0), (1, 1), (0, 1)]), RAISED, 0xFF)
    underline = (polygon([(0.1, 0.88), (0.9, 0.88), (0.9, 0.96), (0.1, 0.96)]), ACCENT, 0xFF)
    write_png(os.path.join(MEDIA, "detail_tab_down.png"), render(TAB_W, [face, underline], TAB_H))
# The K-line screen's strip arrows: a chevron in the text colour.
def kline_arrows():
    left = polygon([(0.66, 0.18), (0.74, 0.26), (0.48, 0.5), (0.74, 0.74), (0.66, 0.82), (0.32, 0.5)])
    right = polygon([(0.34, 0.18), (0.68, 0.5), (0.34, 0.82), (0.26, 0.74), (0.52, 0.5), (0.26, 0.26)])
    write_png(os.path.join(MEDIA, "kline_arrow_left.png"), render(20, [(left, TEXT, 0xFF)]))
    write_png(os.path.join(MEDIA, "kline_arrow_right.png"), render(20, [(right, TEXT, 0xFF)]))


# The chips page's pies: a disc each in the rise colour (the part of a
# buying group), the fall colour (a selling group) and the line colour (the
# rest of the circle). The page cuts its sectors out of them.
def chips_pictures():
    disc = ellipse(0.5, 0.5, 0.49, 0.49)
    for name, colour in (("rise", RISE), ("fall", FALL), ("rest", LINE)):
        write_png(os.path.join(MEDIA, "chips_pie_%s.png" % name), render(96, [(disc, colour, 0xFF)]))


# The induction chart's high/low stamps: a white H on the rising colour
# above a high, a white L on the falling colour under a low.
def induction_stamps():
    face = rounded_rect(1.0, 0.25)
    h_letter = union(polygon([(0.28, 0.2), (0.4, 0.2), (0.4, 0.8), (0.28, 0.8)]),
                     polygon([(0.6, 0.2), (0.72, 0.2), (0.72, 0.8), (0.6, 0.8)]),
                     polygon([(0.4, 0.45), (0.6, 0.45), (0.6, 0.56), (0.4, 0.56)]))
    l_letter = union(polygon([(0.32, 0.2), (0.44, 0.2), (0.44, 0.8), (0.32, 0.8)]),
                     polygon([(0.44, 0.68), (0.7, 0.68), (0.7, 0.8), (0.44, 0.8)]))
    write_png(os.path.join(MEDIA, "induction_high.png"), render(24, [(face, RISE, 0xFF), (h_letter, "FFFFFF", 0xFF)]))
    write_png(os.path.join(MEDIA, "induction_low.png"), render(24, [(face, FALL, 0xFF), (l_letter, "FFFFFF", 0xFF)]))


# The directors-and-supervisors pie: one white disc the page tints per sector.
def supervisor_pictures():
    disc = ellipse(0.5, 0.5, 0.49, 0.49)
    write_png(os.path.join(MEDIA, "supervisor_pie.png"), render(128, [(disc, "FFFFFF", 0xFF)]))


# The condition-combination pages' cards: a top piece with rounded upper
# corners, a middle piece stretched over the rows and a bottom piece with
# rounded lower corners, each also outlined in the accent colour (the
# selected card); a white dot the pages tint per row; the delete mark.
COMB_W, COMB_TOP, COMB_MIDDLE, COMB_BOTTOM = 428, 52, 36, 12


def comb_pictures():
    radius = 10.0

    def piece(height, round_top, round_bottom, inset):
        ax, ay = inset / COMB_W, inset / height
        r = radius / height

        def inside(x, y):
            if x < ax or x > 1 - ax or (round_top and y < ay) or (round_bottom and y > 1 - ay):
                return False
            rx = r * height / COMB_W
            cx = min(max(x, ax + rx), 1 - ax - rx)
            lo = ay + r if round_top else -1
            hi = 1 - ay - r if round_bottom else 2
            cy = min(max(y, lo), hi)
            return ((x - cx) / rx) ** 2 + ((y - cy) / r) ** 2 <= 1
        return inside

    for name, height, top, bottom in (("top", COMB_TOP, True, False), ("middle", COMB_MIDDLE, False, False),
                                      ("bottom", COMB_BOTTOM, False, True)):
        face = (piece(height, top, bottom, 0), RAISED, 0xFF)
        write_png(os.path.join(MEDIA, "comb_card_%s.png" % name), render(COMB_W, [face], height))
        outline = (piece(height, top, bottom, 0), ACCENT, 0xFF)
        inner = (piece(height, top, bottom, 2), RAISED, 0xFF)
        write_png(os.path.join(MEDIA, "comb_card_%s_down.png" % name), render(COMB_W, [outline, inner], height))
    write_png(os.path.join(MEDIA, "comb_dot.png"), render(24, [(ellipse(0.5, 0.5, 0.46, 0.46), "FFFFFF", 0xFF)]))
    cross = union(polygon([(0.28, 0.34), (0.34, 0.28), (0.72, 0.66), (0.66, 0.72)]),
                  polygon([(0.66, 0.28), (0.72, 0.34), (0.34, 0.72), (0.28, 0.66)]))
    write_png(os.path.join(MEDIA, "comb_delete.png"),
              render(32, [(ellipse(0.5, 0.5, 0.48, 0.48), RISE, 0xFF), (cross, "FFFFFF", 0xFF)]))


# The Voxa induction screen's pictures: the averages' dropping mark (white,
# tinted with the average's colour), the two signal marks (a buy arrow under
# a low, a sell arrow over a high), the signal state's star and dollar strips
# (frame 0 a good signal, 1 a bad one, 2 the empty place; the panel draws
# half a dollar from the left half of a frame) and the trigger board's
# header rule on each side of a date.
def voxa_induction_pictures():
    write_png(os.path.join(MEDIA, "voxaind_mark.png"),
              render(20, [(polygon([(0.5, 0.1), (0.92, 0.9), (0.08, 0.9)]), "FFFFFF", 0xFF)], 16))
    face = rounded_rect(1.0, 0.3)
    up = polygon([(0.5, 0.16), (0.82, 0.52), (0.62, 0.52), (0.62, 0.84), (0.38, 0.84), (0.38, 0.52), (0.18, 0.52)])
    down = polygon([(0.5, 0.84), (0.82, 0.48), (0.62, 0.48), (0.62, 0.16), (0.38, 0.16), (0.38, 0.48), (0.18, 0.48)])
    write_png(os.path.join(MEDIA, "voxaind_buy.png"), render(24, [(face, RISE, 0xFF), (up, "FFFFFF", 0xFF)]))
    write_png(os.path.join(MEDIA, "voxaind_sell.png"), render(24, [(face, FALL, 0xFF), (down, "FFFFFF", 0xFF)]))
    star = polygon(star_points(0.5, 0.54, 0.46, 0.19))
    strip = [render(24, [(star, colour, 0xFF)]) for colour in (ACCENT, FALL, LINE)]
    write_png(os.path.join(MEDIA, "voxaind_star.png"), [sum((f[y] for f in strip), []) for y in range(24)])
    dollar_s = union(polygon([(0.36, 0.3), (0.64, 0.3), (0.64, 0.4), (0.36, 0.4)]),
                     polygon([(0.36, 0.3), (0.46, 0.3), (0.46, 0.55), (0.36, 0.55)]),
                     polygon([(0.36, 0.47), (0.64, 0.47), (0.64, 0.56), (0.36, 0.56)]),
                     polygon([(0.54, 0.47), (0.64, 0.47), (0.64, 0.72), (0.54, 0.72)]),
                     polygon([(0.36, 0.63), (0.64, 0.63), (0.64, 0.72), (0.36, 0.72)]),
                     polygon([(0.46, 0.2), (0.54, 0.2), (0.54, 0.82), (0.46, 0.82)]))

    def coin(colour, letter):
        return render(24, [(ellipse(0.5, 0.5, 0.46, 0.46), colour, 0xFF), (dollar_s, letter, 0xFF)])
    strip = [coin(ACCENT, "1B2430"), coin(FALL, "1B2430"), coin(LINE, "1B2430")]
    write_png(os.path.join(MEDIA, "voxaind_dollar.png"), [sum((f[y] for f in strip), []) for y in range(24)])
    rule = union(polygon([(0.1, 0.42), (0.9, 0.42), (0.9, 0.58), (0.1, 0.58)]),
                 polygon([(0.0, 0.5), (0.07, 0.15), (0.14, 0.5), (0.07, 0.85)]),
                 polygon([(0.86, 0.5), (0.93, 0.15), (1.0, 0.5), (0.93, 0.85)]))
    write_png(os.path.join(MEDIA, "voxaind_header.png"), render(60, [(rule, MUTED, 0xFF)], 10))


# -- the Voxa realtime chart's trigger sprites, 20 x 20 frames side by side:
# the chart picks a frame by its left texture coordinate (k / frames).
VOXA_SPRITE = 20


def voxa_trigger_pictures():
    def strip(name, frames):
        images = [render(VOXA_SPRITE, layers) for layers in frames]
        write_png(os.path.join(MEDIA, name + ".png"),
                  [sum((image[y] for image in images), []) for y in range(VOXA_SPRITE)])
    disc = ellipse(0.5, 0.5, 0.46, 0.46)
    # Break-first: a bar broken through, bear first (offset 0), bull second.
    bar = polygon([(0.18, 0.44), (0.82, 0.44), (0.82, 0.56), (0.18, 0.56)])
    strip("voxa_breakfirst", [
        [(disc, FALL, 0xFF), (union(bar, down_arrow()), "FFFFFF", 0xE0)],
        [(disc, RISE, 0xFF), (union(bar, up_arrow()), "FFFFFF", 0xE0)]])
    # Middle signals: a chevron on a rounded square, bull first, bear second.
    face = polygon([(0.06, 0.06), (0.94, 0.06), (0.94, 0.94), (0.06, 0.94)])
    up = polygon([(0.5, 0.2), (0.84, 0.6), (0.66, 0.6), (0.5, 0.42), (0.34, 0.6), (0.16, 0.6)])
    down = polygon([(0.5, 0.8), (0.84, 0.4), (0.66, 0.4), (0.5, 0.58), (0.34, 0.4), (0.16, 0.4)])
    strip("voxa_midium", [[(face, RISE, 0xFF), (up, "FFFFFF", 0xFF)],
                          [(face, FALL, 0xFF), (down, "FFFFFF", 0xFF)]])
    # The joker signals 907 to 910: a spade with one to four pips.
    strip("voxa_joker", [[(disc, ACCENT, 0xFF), (spade(), "1B2430", 0xFF), (pips(k), TEXT, 0xFF)]
                         for k in (1, 2, 3, 4)])


if __name__ == "__main__":
    sheets()
    tech_pictures()
    detail_pictures()
    kline_arrows()
    chips_pictures()
    induction_stamps()
    supervisor_pictures()
    comb_pictures()
    voxa_induction_pictures()
    voxa_trigger_pictures()
