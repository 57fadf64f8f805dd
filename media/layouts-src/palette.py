"""The program's one palette and the helpers that write layouts with it.

Colours are written the way layout files store them: AABBGGRR hex.
"""

from xml.sax.saxutils import escape


def argb(hex_rgb, alpha=0xFF):
    r, g, b = int(hex_rgb[0:2], 16), int(hex_rgb[2:4], 16), int(hex_rgb[4:6], 16)
    return "%02x%02x%02x%02x" % (alpha, b, g, r)


# Dark trading-terminal palette (RGB).
WINDOW = "0E1116"  # window background
BOARD = "1B2430"  # dialog boards
RAISED = "243042"  # headers, list headers, enabled day cells
LINE = "34425A"  # separators and frames
TEXT = "E6EDF3"  # body text
MUTED = "8B98A9"  # secondary text, disabled cells
ACCENT = "F0A020"  # primary action, chosen state
RISE = "E13B3B"  # price up (red in this market)
FALL = "31A931"  # price down (green)
DIM_ALPHA = 0x60  # alpha of the layer behind a box (one layer over the whole window)

FONT = "Noto Sans CJK TC"
CENTER = 0x320  # horizontal centre, vertical middle
LEFT_MIDDLE = 0x300
BOLD = 0x1

TYPES = {"button": 0, "panel": 2, "checkbox": 4, "scrollbar": 6, "listbox": 8,
         "label": 10, "edit": 11, "html": 17, "animation": 18, "bitbutton": 1, "bitpanel": 3}


def font(size, color=TEXT, flags=CENTER):
    return {"Font": {"Name": FONT, "Size": str(size), "Color": argb(color), "Flags": "%x" % flags}}


def obj(name, kind, left, top, width, height, **props):
    p = {"Left": left, "Top": top, "Width": width, "Height": height}
    p.update(props)
    if kind == "listbox":
        # A list shows its bars once its rows or columns outrun it: themed,
        # unless the layout gives them colours of its own.
        for prefix in ("VScrollBar.", "HScrollBar."):
            if prefix + "Color" not in p:
                p.update(scroll_bar_colors(prefix))
        # A chosen row's band is the palette's accent, not the control's blue.
        if p.get("Selectable") != "false":
            p.setdefault("HighlightColor", argb(ACCENT, 0x40))
    return (name, TYPES[kind], p)


def panel(name, left, top, width, height, color=BOARD, alpha=0xFF, **props):
    return obj(name, "panel", left, top, width, height, Color=argb(color, alpha), BevelStyle="BEVEL_NONE", **props)


def sprite(name, left, top, width, height, sheet, **props):
    """An animation whose frames come from a sheet of make_sprites.py."""
    return obj(name, "animation", left, top, width, height, JsonFile=sheet + ".json", FrameCount="0", **props)


def label(name, left, top, width, height, caption="", size=20, color=TEXT, flags=CENTER, **props):
    props.update(font(size, color, flags))
    return obj(name, "label", left, top, width, height, Caption=caption, **props)


def button(name, left, top, width, height, caption, primary=False, size=22, color=None, **props):
    props.update(font(size, ACCENT if primary else TEXT, CENTER | (BOLD if primary else 0)))
    return obj(name, "button", left, top, width, height, Caption=caption,
               Color=argb(color or BOARD), BevelStyle="BEVEL_NONE", Flat="true", **props)


def scroll_bar_colors(prefix, visible=True):
    """A thin dark bar; invisible (but working) when `visible` is off."""
    a = 0xFF if visible else 0
    # Flat parts: the default bevel draws light grey edges round every part.
    return {prefix + "Color": argb(BOARD, a), prefix + "DragBar.Color": argb(MUTED, a),
            prefix + "MinusButton.Color": argb(BOARD, a), prefix + "PlusButton.Color": argb(BOARD, a),
            prefix + "BevelStyle": "BEVEL_NONE", prefix + "DragBar.BevelStyle": "BEVEL_NONE",
            prefix + "MinusButton.BevelStyle": "BEVEL_NONE", prefix + "PlusButton.BevelStyle": "BEVEL_NONE",
            # The thumb's length (the bar gives it its breadth); without one it has none.
            prefix + "DragBar.Width": "48", prefix + "DragBar.Height": "48"}


def html(name, left, top, width, height, lines, size=20, bar=True, **props):
    props.update(font(size, TEXT, 0))
    props.update(scroll_bar_colors("VScrollBar.", bar))
    props.setdefault("ALinkColor", argb(ACCENT))
    props.setdefault("ScrollType", "SCROLL_VERTICAL")
    props.setdefault("ClientMargin", "8")
    return obj(name, "html", left, top, width, height, Document="\n".join(lines),
               Color=argb(BOARD, 0), BevelStyle="BEVEL_NONE", LinkColor=argb(ACCENT), **props)


def _write_value(out, key, value, indent):
    pad = " " * indent
    if isinstance(value, dict):
        out.append("%s<%s>" % (pad, key))
        for k, v in value.items():
            _write_value(out, k, v, indent + 2)
        out.append("%s</%s>" % (pad, key))
    else:
        out.append("%s<%s>%s</%s>" % (pad, key, escape(str(value)), key))


def write_layout(path, objects):
    out = ['<?xml version="1.0" encoding="UTF-8"?>', "<VCProject>", "  <Objects>"]
    for name, kind, props in objects:
        out.append("    <Object>")
        out.append("      <Name>%s</Name>" % name)
        out.append("      <Type>%d</Type>" % kind)
        _write_value(out, "Property", props, 6)
        out.append("    </Object>")
    out += ["  </Objects>", "</VCProject>", ""]
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(out))
