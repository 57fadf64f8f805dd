#!/usr/bin/env python3
"""Writes the layouts of media/ from the palette (run from anywhere).

Each screen topic has its module in topics/, which registers the layouts it
writes (file name -> builder) with shared.register; a new topic goes into
TOPICS, in the place its layouts are written.
"""

import importlib
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from palette import write_layout  # noqa: E402
from shared import LAYOUTS, MEDIA  # noqa: E402

TOPICS = [
    "frame", "dialogs", "start", "stocklist", "pageframe", "techchart", "detail", "market",
    "kline", "marketpages", "report", "zw", "price", "intraday", "margin", "chips", "holders",
    "toplegal", "groups", "grid", "mainforce", "induction", "strategy", "compare", "share",
    "tlchips", "strat2", "filter", "voxa", "voxachart", "finance", "voxaind", "voxawave",
    "voxacomb", "pleninduction", "plenchart", "quomira", "cbond", "industry", "plenrt",
    "plenpages", "qmpages", "kortiva", "bondlect", "broker", "account2", "etf", "information",
    "trading", "qmfluid", "kortiva2", "plenchart2", "bondind2", "information2", "mktind", "cbui",
]


def topic_files():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "topics")
    return sorted(name[:-3] for name in os.listdir(folder) if name.endswith(".py") and name != "__init__.py")


def main():
    missing = set(topic_files()) ^ set(TOPICS)
    if missing:
        sys.exit("make_layouts: topics/ and TOPICS differ: %s" % ", ".join(sorted(missing)))
    # Every topic is loaded before anything is written: some add kinds to
    # the palette or write their pictures when loaded.
    for topic in TOPICS:
        importlib.import_module("topics." + topic)
    for topic in TOPICS:
        for name, make in LAYOUTS["topics." + topic].items():
            write_layout(os.path.join(MEDIA, name), make())
    # The stock list's icons come from the same palette.
    import make_sprites
    make_sprites.sheets()


if __name__ == "__main__":
    main()
