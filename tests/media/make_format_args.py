#!/usr/bin/env python3
"""Writes format_args.txt from the registry of display texts.

One line per text id the registry names outright: the id, a tab and the kinds
of the arguments its callers pass, in order (i integer, f floating, s text),
or "-" when they pass none. Ids of families whose size the table itself
chooses (counts, computed ids) are not listed.

    make_format_args.py REGISTRY.md > format_args.txt
"""
import re
import sys

# Argument lists the registry words loosely ("number", "value"): the kind the
# callers pass.
OVERRIDES = {
    65: 'i', 98: 'iss', 114: 'ssf', 127: 'isis', 291: 'ssfff', 292: 'sif', 293: 'sif',
    1701: 'isf', 1702: 'isf', 1703: 'iis', 1704: 'is', 1705: 'isf', 1706: 'iis',
    1755: 'si', 1756: 'si', 1757: 'si', 1758: 'si', 1759: 'f', 1760: 'si',
    1925: 'ii', 1926: 'ii', 4106: 'ssii', 6999: 'is', 7202: 'ssf',
    8168: 'sssssi', 8170: 'i', 8171: 'sf', 8177: 'i', 8183: 'sssi', 8184: 'sii', 8507: 'iiii',
}
# Texts of ours the registry does not name yet, with their callers' kinds.
UNREGISTERED = {294: 'fss', 1093: 's', 1094: '-', 1095: 'ff', 1096: '-', 1097: '-', 1098: '-', 1099: 'i', 4107: '-', 9051: '-', 9052: '-', 9104: 's', 31141: '-', 31142: '-', 31143: '-', 31144: '-', 31145: 's'}
COUNTS = {'one': 1, 'two': 2, 'three': 3, 'four': 4, 'five': 5}
KIND_WORDS = [('double', 'f'), ('int', 'i'), ('text', 's')]


def kinds_of(arguments):
    m = re.match(r'\s*(one|two|three|four|five) (doubles?|ints?|texts?)\b', arguments)
    if m:
        return dict(KIND_WORDS)[m.group(2).rstrip('s')] * COUNTS[m.group(1)]
    out = ''
    depth = 0
    piece = ''
    for ch in arguments + ',':
        depth += ch == '('
        depth -= ch == ')'
        if ch == ',' and depth == 0:
            found = [(piece.find(word), kind) for word, kind in KIND_WORDS if word in piece]
            if not found:
                return None
            out += min(found)[1]
            piece = ''
        else:
            piece += ch
    return out


def expand(cell):
    """The ids a registry Id cell names outright, or [] for computed families."""
    cell = cell.strip()
    if '+' in cell or 'N' in cell or 'topic' in cell or 'tip' in cell or 'code' in cell:
        return []
    cell = re.sub(r'\(.*\)', '', cell)
    ids = []
    for part in cell.split(','):
        part = part.strip()
        m = re.fullmatch(r'(\d+)-(\d+)', part)
        if m:
            ids.extend(range(int(m.group(1)), int(m.group(2)) + 1))
        elif part.isdigit():
            ids.append(int(part))
        else:
            return []
    return ids


def main():
    rows = {}
    for line in open(sys.argv[1], encoding='utf-8'):
        if line.startswith('## 2.'):
            break  # UI message ids follow
        cells = line.split('|')
        if len(cells) < 8 or not re.match(r'\s*\d', cells[1]):
            continue
        if 'JSON keys' in cells[1] and '10001-10072' in cells[1]:
            ids = list(range(10001, 10073))
        else:
            ids = expand(cells[1])
        odd = '(odd)' in cells[1]
        for i in ids:
            if odd and i % 2 == 0:
                continue
            if 'printf' in cells[2]:
                kinds = OVERRIDES.get(i) or kinds_of(cells[4])
                if not kinds:
                    sys.exit('no argument kinds for %d: %s' % (i, cells[4].strip()))
            else:
                kinds = rows.get(i, '-')
            rows[i] = kinds
    for i, kinds in UNREGISTERED.items():
        rows.setdefault(i, kinds)
    for i in sorted(rows):
        print('%d\t%s' % (i, rows[i]))


main()
