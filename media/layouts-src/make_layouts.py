#!/usr/bin/env python3
"""Writes the dialog layouts of media/ from the palette (run from anywhere)."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from palette import *  # noqa: E402,F401,F403

MEDIA = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def message_box():
    # Board 720 x 360 in the middle; the text area above a strip of buttons.
    bl, bt, bw, bh = 600, 332, 720, 360
    strip = bt + bh - 88
    half = bw // 2
    return [
        panel("BasePanel", 0, 0, 1920, 1024, "000000", DIM_ALPHA),
        panel("BoardPanel", bl, bt, bw, bh, BOARD),
        panel("BoardEdge", bl, bt, bw, 4, ACCENT),
        html("HTMLViewer", bl + 40, bt + 40, bw - 80, strip - bt - 64, [], size=22, ScrollType="SCROLL_NONE"),
        panel("SeperatorPanel1", bl, strip, bw, 2, LINE),
        panel("SeperatorPanel2", bl + half, strip + 2, 2, 86, LINE),
        button("OkButton", bl, strip + 2, half, 86, "確定", primary=True),
        button("CancelButton", bl + half + 2, strip + 2, half - 2, 86, "取消"),
        button("YesButton", bl, strip + 2, half, 86, "是", primary=True),
        button("NoButton", bl + half + 2, strip + 2, half - 2, 86, "否"),
    ]


def loading():
    # The transparent base panel places the screen on the window; it lets
    # pointer presses through.
    return [
        panel("BasePanel", 0, 0, 1920, 1024, "000000", 0, Pickable="false"),
        panel("Backdrop", 880, 432, 160, 160, BOARD, 0xE0),
        panel("BgPanel", 912, 464, 80, 80, BOARD, 0),
        panel("DotPanel", 912, 464, 16, 16, ACCENT),
        panel("DotPanel2", 912, 464, 16, 16, TEXT),
        label("MsgLabel", 880, 600, 160, 40, "", 22, MUTED),
    ]


LAYOUTS = {
    "messageboxui.xml": message_box,
    "messageboxui2.xml": message_box,
    "loadingui.xml": loading,
}


def main():
    for name, make in LAYOUTS.items():
        write_layout(os.path.join(MEDIA, name), make())


if __name__ == "__main__":
    main()
