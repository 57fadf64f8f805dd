#!/usr/bin/python3
"""Compares two folders of pictures of the same names, pixel by pixel.

Usage: compare_pictures.py BEFORE AFTER OUT [--noise LEVELS] [--pixels N]

A pixel differs when one of its channels differs by more than LEVELS (of
255; default 1); a picture differs when more than N of its pixels differ
(default 0). The screens are drawn deterministically (software GL, the
shots' own clocks), so the default bound only forgives rounding; the walk's
pictures, taken of a live screen, may want a wider one.

For every picture that differs, OUT gets NAME.before.png, NAME.after.png and
NAME.diff.png (the after picture dimmed, the differing pixels red, the box
around them outlined), and OUT/index.html shows the three side by side.
Pictures only one side has are listed too. Prints one line a difference and
a closing count; exits 0 either way (a difference is for looking at), 2 when
a folder cannot be read.
"""
import html
import os
import shutil
import sys

from PIL import Image, ImageChops, ImageDraw


def differing_pixels(before, after, noise):
    """The mask (mode "1") of pixels with a channel off by more than noise,
    and their count."""
    diff = ImageChops.difference(before, after)
    channels = [c.point(lambda v: 255 if v > noise else 0) for c in diff.split()]
    mask = channels[0]
    for c in channels[1:]:
        mask = ImageChops.lighter(mask, c)
    return mask, mask.histogram()[255]


def difference_picture(after, mask):
    dimmed = Image.eval(after, lambda v: v // 3)
    red = Image.new('RGB', after.size, (255, 0, 0))
    picture = Image.composite(red, dimmed, mask)
    box = mask.getbbox()
    if box:
        ImageDraw.Draw(picture).rectangle((box[0] - 2, box[1] - 2, box[2] + 1, box[3] + 1), outline=(255, 255, 0))
    return picture, box


def compare(before_dir, after_dir, out_dir, noise=1, pixels=0):
    """Returns the list of (name, why) of the pictures that differ."""
    names = lambda d: {f for f in os.listdir(d) if f.endswith('.png')}
    before_names, after_names = names(before_dir), names(after_dir)
    if os.path.isdir(out_dir):
        shutil.rmtree(out_dir)
    os.makedirs(out_dir)
    found = []
    for name in sorted(before_names | after_names):
        stem = name[:-4]
        if name not in after_names:
            found.append((stem, 'only before', None))
            continue
        if name not in before_names:
            found.append((stem, 'only after', None))
            continue
        before = Image.open(os.path.join(before_dir, name)).convert('RGB')
        after = Image.open(os.path.join(after_dir, name)).convert('RGB')
        if before.size != after.size:
            found.append((stem, 'size %dx%d, was %dx%d' % (after.size + before.size), None))
            continue
        mask, count = differing_pixels(before, after, noise)
        if count <= pixels:
            continue
        picture, box = difference_picture(after, mask)
        before.save(os.path.join(out_dir, stem + '.before.png'))
        after.save(os.path.join(out_dir, stem + '.after.png'))
        picture.save(os.path.join(out_dir, stem + '.diff.png'))
        found.append((stem, '%d pixels differ, in x %d-%d, y %d-%d' % (count, box[0], box[2] - 1, box[1], box[3] - 1),
                      stem))
    with open(os.path.join(out_dir, 'index.html'), 'w') as page:
        page.write('<!doctype html><meta charset="utf-8"><title>pictures that differ</title>\n'
                   '<style>body{background:#222;color:#ddd;font:14px sans-serif}'
                   'img{width:32%%;margin:2px}</style>\n<h1>%d pictures differ</h1>\n'
                   '<p>before: %s<br>after: %s<br>noise: %d levels, %d pixels</p>\n'
                   % (len(found), html.escape(before_dir), html.escape(after_dir), noise, pixels))
        for stem, why, shown in found:
            page.write('<h2>%s: %s</h2>\n' % (html.escape(stem), html.escape(why)))
            if shown:
                for kind in ('before', 'after', 'diff'):
                    page.write('<img src="%s.%s.png" title="%s">' % (html.escape(shown), kind, kind))
                page.write('\n')
    return [(stem, why) for stem, why, _ in found]


def main(argv):
    args, noise, pixels = [], 1, 0
    i = 0
    while i < len(argv):
        if argv[i] == '--noise' and i + 1 < len(argv):
            noise = int(argv[i + 1])
            i += 1
        elif argv[i] == '--pixels' and i + 1 < len(argv):
            pixels = int(argv[i + 1])
            i += 1
        else:
            args.append(argv[i])
        i += 1
    if len(args) != 3:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    before_dir, after_dir, out_dir = args
    for d in (before_dir, after_dir):
        if not os.path.isdir(d):
            print('compare_pictures: no folder %s' % d, file=sys.stderr)
            return 2
    found = compare(before_dir, after_dir, out_dir, noise, pixels)
    for stem, why in found:
        print('differs: %s: %s' % (stem, why))
    print('%d pictures differ beyond %d levels and %d pixels; see %s' %
          (len(found), noise, pixels, os.path.join(out_dir, 'index.html')))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
