"""Helpers the layouts of every topic share, and the registry the topics fill.

Each module of topics/ registers the layouts it writes (file name -> builder
returning the objects) with `register`; make_layouts.py imports every topic
and writes them.
"""

import os

from palette import (
    ACCENT, BOARD, BOLD, CENTER, DIM_ALPHA, LEFT_MIDDLE, LINE, RAISED, TEXT, argb, button, font, label, obj,
    panel,
)

MEDIA = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Topic module name -> {file name: builder}, in the order registered.
LAYOUTS = {}


def register(topic, layouts):
    """Registers a topic's layouts; a file name belongs to one topic only."""
    for name in layouts:
        for other, made in LAYOUTS.items():
            if name in made and other != topic:
                raise ValueError("%s: %s is already written by %s" % (topic, name, other))
    LAYOUTS.setdefault(topic, {}).update(layouts)


# Text dialogs: a board of 960 x 640 in the middle of the window.
BL, BT, BW, BH = 480, 192, 960, 640


def dim():
    return panel("BasePanel", 0, 0, 1920, 1024, "000000", DIM_ALPHA)


def board(title, title_name="TitleLabel"):
    return [
        dim(),
        panel("BgPanel", BL, BT, BW, BH, BOARD),
        panel("BoardEdge", BL, BT, BW, 4, ACCENT),
        label(title_name, BL + 40, BT + 24, BW - 80, 56, title, 26, TEXT, CENTER | BOLD),
        panel("TitleLine", BL + 40, BT + 88, BW - 80, 2, LINE),
    ]


def two_buttons(ok, cancel, ok_name="OkButton", cancel_name="CancelButton"):
    top = BT + BH - 96
    return [
        button(ok_name, BL + BW // 2 - 300, top, 280, 64, ok, primary=True, color=RAISED),
        button(cancel_name, BL + BW // 2 + 20, top, 280, 64, cancel, color=RAISED),
    ]


def check(name, left, top, width, caption):
    props = font(20, TEXT, LEFT_MIDDLE)
    # The box in the line colour with a lowered edge stands out from the board.
    return obj(name, "checkbox", left, top, 28, 28, Caption=caption, Color=argb(LINE), BevelStyle="BEVEL_LOWERED",
               MarkColor=argb(ACCENT), CaptionPadding="12", **props)


def toggle(name, left, top, caption):
    return button(name, left, top, 72, 48, caption, size=20, color=RAISED, Selectable="true")


def edit(name, left, top, width, height, hint, password=False, reserve=64):
    props = font(24, TEXT, LEFT_MIDDLE)
    if password:
        props["PasswordChar"] = "*"
    # The field's frame, with the text inset from its left edge and kept
    # clear of the clear button at its right end (`reserve`).
    return [
        panel(name.replace("Edit", "Frame"), left, top, width, height, RAISED),
        obj(name, "edit", left + 16, top, width - 16 - reserve, height, Hint=hint, ShowHintWhenEmpty="true", AutoSize="false",
            Color=argb(RAISED), BevelStyle="BEVEL_NONE", CaretColor=argb(ACCENT), **props),
    ]


def hidden(item):
    item[2]["Visible"] = "false"
    return item
