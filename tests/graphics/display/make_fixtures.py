#!/usr/bin/python3
"""Picture fixtures for the display tests, made with independent tools.

  make_fixtures.py make OUT_DIR CONVERT CWEBP
      Writes pictures into OUT_DIR and a "manifest" with one line per case:
        ok FILE BPP WIDTH HEIGHT TOLERANCE ORIENTATION   (expected pixels in FILE.rgb)
        fail FILE MESSAGE...
        empty FILE                                       (succeeds without pixels)
      Expected pixels are RGB or RGBA (BPP 3 or 4), top row first, as the
      independent tool (Pillow) decodes the picture. CONVERT or CWEBP may be
      "-" when missing; their cases are then left out.
  make_fixtures.py dump FILE OUT.rgb [FILE OUT.rgb ...]
      Decodes each FILE with Pillow into its OUT.rgb and prints one line
      "WIDTH HEIGHT MODE FORMAT" per file ("- - - -" when it cannot).
"""
import os
import random
import struct
import subprocess
import sys

from PIL import Image

out = None
convert = None
cwebp = None
manifest = []


def path(name):
    return os.path.join(out, name)


def pattern(w, h, alpha=True):
    im = Image.new("RGBA", (w, h))
    im.putdata([((x * 19 + y * 7) % 256, (x * 3 + y * 31) % 256, (x * y * 5 + 40) % 256,
                 (x * 17 + y * 13) % 256 if alpha else 255) for y in range(h) for x in range(w)])
    return im


def palette_pattern(w, h, colors=16):
    im = Image.new("P", (w, h))
    im.putpalette([v for c in range(colors) for v in ((c * 37) % 256, (c * 91 + 20) % 256, (255 - c * 13) % 256)])
    im.putdata([(x + 3 * y) % colors for y in range(h) for x in range(w)])
    return im


def expect(name, expected, mode, tolerance=0, orientation=0):
    img = expected.convert(mode)
    with open(path(name + ".rgb"), "wb") as f:
        f.write(img.tobytes())
    manifest.append("ok %s %d %d %d %d %d" % (name, len(mode), img.width, img.height, tolerance, orientation))


def expect_decoded(name, mode, tolerance=0, orientation=0):
    """The expectation is what Pillow reads from the file itself."""
    expect(name, Image.open(path(name)), mode, tolerance, orientation)


def fail(name, message):
    manifest.append("fail %s %s" % (name, message))


def broken(source, name, message, edit):
    """A copy of a good fixture with one field edited, refused with message."""
    data = bytearray(read(source))
    edit(data)
    write(name, bytes(data))
    fail(name, message)


def write(name, data):
    with open(path(name), "wb") as f:
        f.write(data)


def read(name):
    with open(path(name), "rb") as f:
        return f.read()


def run_convert(*args):
    subprocess.run([convert] + list(args), check=True, stderr=subprocess.DEVNULL)


def bmp_fixtures():
    rgb = pattern(13, 7).convert("RGB")
    rgb.save(path("rgb24.bmp"))
    expect("rgb24.bmp", rgb, "RGB")
    narrow = pattern(3, 4).convert("RGB")  # rows of 9 bytes padded to 12
    narrow.save(path("narrow24.bmp"))
    expect("narrow24.bmp", narrow, "RGB")
    rgba = pattern(5, 6)
    rgba.save(path("rgba32.bmp"))
    opaque = rgba.copy()
    opaque.putalpha(255)  # the fourth byte is never alpha
    expect("rgba32.bmp", opaque, "RGBA")
    mono = Image.new("1", (9, 3))
    mono.putdata([255 if (x + y) % 3 == 0 else 0 for y in range(3) for x in range(9)])
    mono.save(path("mono1.bmp"))
    expect("mono1.bmp", mono, "RGB")
    grey = Image.new("L", (6, 5))
    grey.putdata([(x * 40 + y * 9) % 256 for y in range(5) for x in range(6)])
    grey.save(path("grey8.bmp"))
    expect("grey8.bmp", grey, "RGB")
    # Pillow stores only the 16 palette entries used (colours-used field).
    pal = palette_pattern(7, 4)
    pal.save(path("short_palette8.bmp"))
    expect("short_palette8.bmp", pal, "RGB")

    # Top row first: the same rows reversed under a negative height.
    data = bytearray(read("rgb24.bmp"))
    offset = struct.unpack_from("<I", data, 10)[0]
    row = (24 * 13 + 31) // 32 * 4
    rows = [data[offset + i * row: offset + (i + 1) * row] for i in range(7)]
    struct.pack_into("<i", data, 22, -7)
    write("topdown24.bmp", bytes(data[:offset]) + b"".join(reversed(rows)))
    expect("topdown24.bmp", rgb, "RGB")

    # 2 bits per pixel: no common tool writes it, so build it here.
    w, h = 7, 3
    colors = [(200, 10, 10), (10, 200, 10), (10, 10, 200), (250, 250, 0)]
    stride = (2 * w + 31) // 32 * 4
    body = b""
    for y in range(h):  # bottom row first
        bits = 0
        line = bytearray(stride)
        for x in range(w):
            index = (x + 2 * y) % 4
            line[x // 4] |= index << (6 - 2 * (x % 4))
        body += bytes(line)
    palette = b"".join(bytes((b, g, r, 0)) for r, g, b in colors)
    header = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 2, 0, len(body), 0, 0, 0, 0)
    write("two2.bmp", b"BM" + struct.pack("<IHHI", 14 + 40 + 16 + len(body), 0, 0, 14 + 40 + 16) + header + palette + body)
    two = Image.new("RGB", (w, h))
    two.putdata([colors[(x + 2 * (h - 1 - y)) % 4] for y in range(h) for x in range(w)])
    expect("two2.bmp", two, "RGB")

    if convert:
        small = palette_pattern(5, 3).convert("RGB")
        small.save(path("src5x3.png"))
        run_convert(path("src5x3.png"), "-type", "Palette", "BMP3:" + path("im_palette.bmp"))
        expect_decoded("im_palette.bmp", "RGB")
        rgb.save(path("src.png"))
        run_convert(path("src.png"), "BMP2:" + path("os2_24.bmp"))  # 12-byte header
        expect("os2_24.bmp", rgb, "RGB")
        grey.save(path("grey.png"))
        run_convert(path("grey.png"), "-type", "Palette", "-compress", "RLE", "BMP3:" + path("rle8.bmp"))
        fail("rle8.bmp", "Compressed file format is not supported yet.")

    broken("rgb24.bmp", "bad_magic.bmp", "Not a BMP format.", lambda d: d.__setitem__(0, ord("X")))
    broken("rgb24.bmp", "bad_info.bmp", "Unsupport BMP info header.", lambda d: struct.pack_into("<I", d, 14, 20))
    broken("rgb24.bmp", "bits16.bmp", "Only support 32 or 24-bit bitmap.", lambda d: struct.pack_into("<H", d, 28, 16))
    broken("rgb24.bmp", "huge.bmp", "Picture size not supported.",
           lambda d: struct.pack_into("<ii", d, 18, 100000, 100000))
    broken("rgb24.bmp", "min_height.bmp", "Picture size not supported.",
           lambda d: struct.pack_into("<ii", d, 18, 13, -2 ** 31))


def tga_fixtures():
    rgb = pattern(11, 6).convert("RGB")
    rgba = pattern(9, 5)
    rgb.save(path("raw24.tga"))
    expect("raw24.tga", rgb, "RGB")
    rgba.save(path("raw32.tga"))
    expect("raw32.tga", rgba, "RGBA")
    rgb.save(path("rle24.tga"), compression="tga_rle")
    expect("rle24.tga", rgb, "RGB")
    rgba.save(path("rle32_top.tga"), compression="tga_rle", orientation=1)
    expect("rle32_top.tga", rgba, "RGBA")
    rgb.save(path("top24_id.tga"), orientation=1, id_section=b"made for the tests")
    expect("top24_id.tga", rgb, "RGB")

    # Right to left, top row first: no tool writes it; mirror the rows here.
    data = bytearray(read("top24_id.tga"))
    start = 18 + data[0]
    pixels = data[start:start + 11 * 6 * 3]
    mirrored = b"".join(b"".join(pixels[(y * 11 + x) * 3:(y * 11 + x + 1) * 3] for x in reversed(range(11)))
                        for y in range(6))
    data[17] |= 0x10
    write("right_to_left.tga", bytes(data[:start]) + mirrored)
    expect("right_to_left.tga", rgb, "RGB")

    # One packet 0x83 repeats its pixel four times.
    write("packet.tga", bytes([0, 0, 10]) + bytes(9) + struct.pack("<HHBB", 4, 1, 24, 0) + bytes([0x83, 30, 20, 10]))
    expect("packet.tga", Image.new("RGB", (4, 1), (10, 20, 30)), "RGB")

    if convert:
        rgb.save(path("src_tga.png"))
        run_convert(path("src_tga.png"), "-compress", "RLE", "TGA:" + path("im_rle.tga"))
        expect_decoded("im_rle.tga", "RGB")

    palette_pattern(4, 4).save(path("mapped.tga"))
    fail("mapped.tga", "TGA: unsupported compression method.")
    broken("raw24.tga", "depth16.tga", "only support 24-bit RGB or 32-bit RGBA TGA file.",
           lambda d: d.__setitem__(16, 16))
    broken("raw24.tga", "zero_width.tga", "Picture size not supported.", lambda d: struct.pack_into("<HH", d, 12, 0, 6))


def gif_blocks(data):
    """Offset of the first image descriptor of a Pillow GIF (after its tables)."""
    flags = data[10]
    pos = 13 + (3 * (2 << (flags & 7)) if flags & 0x80 else 0)
    while data[pos] == 0x21:
        pos += 2
        while data[pos]:
            pos += data[pos] + 1
        pos += 1
    return pos


def gif_fixtures():
    small = palette_pattern(13, 7)
    small.save(path("plain87.gif"), interlace=False)
    expect("plain87.gif", small, "RGB")
    tall = palette_pattern(21, 37, colors=64)
    tall.save(path("interlaced.gif"), interlace=True)
    expect("interlaced.gif", tall, "RGB")
    # A graphic-control extension (transparency, which is not applied) first.
    small.save(path("gce89.gif"), transparency=2, interlace=False)
    expect("gce89.gif", small, "RGB")
    # 256 colours of noise: the code table fills up and is cleared.
    random.seed(7)
    noise = Image.new("P", (160, 120))
    noise.putpalette([random.randrange(256) for _ in range(768)])
    noise.putdata([random.randrange(256) for _ in range(160 * 120)])
    noise.save(path("noise.gif"), interlace=False)
    expect("noise.gif", noise, "RGB")
    frames = [palette_pattern(8, 8), palette_pattern(8, 8, colors=4)]
    frames[0].save(path("frames.gif"), save_all=True, append_images=frames[1:], interlace=False)
    expect("frames.gif", frames[0], "RGB")

    # GIF89a with the image straight after the tables (no extension).
    data = read("plain87.gif")
    write("plain89.gif", b"GIF89a" + data[6:])
    expect("plain89.gif", small, "RGB")

    # The global table moved into the image as a local one.
    pos = gif_blocks(data)
    flags = data[10]
    table = data[13:13 + 3 * (2 << (flags & 7))]
    descriptor = bytearray(data[pos:pos + 10])
    descriptor[9] = (descriptor[9] & 0x40) | 0x80 | (flags & 7)
    write("local_table.gif", data[:10] + bytes([flags & 0x70]) + data[11:13] + bytes(descriptor) + table
          + data[pos + 10:])
    expect("local_table.gif", small, "RGB")

    if convert:
        small.convert("RGB").save(path("src_gif.png"))
        run_convert(path("src_gif.png"), "-interlace", "GIF", "GIF:" + path("im_interlaced.gif"))
        expect_decoded("im_interlaced.gif", "RGB")
        run_convert(path("src_gif.png"), "GIF87:" + path("im87.gif"))
        expect_decoded("im87.gif", "RGB")

    write("trailer_only.gif", b"GIF89a" + struct.pack("<HHBBB", 1, 1, 0, 0, 0) + b";")
    manifest.append("empty trailer_only.gif")
    write("bad_signature.gif", b"GIF90a" + data[6:])
    fail("bad_signature.gif", "GIF: invalid header.")
    bad = bytearray(data)
    bad[pos + 10] = 12  # LZW minimum code size
    write("bad_code_size.gif", bytes(bad))
    fail("bad_code_size.gif", "GIF: LZW decode failed.")


def png_fixtures():
    rgba = pattern(10, 9)
    rgba.save(path("rgba.png"))
    expect("rgba.png", rgba, "RGBA")
    rgb = rgba.convert("RGB")
    rgb.save(path("rgb_trns.png"), transparency=rgb.getpixel((1, 1)))
    expect("rgb_trns.png", rgb, "RGB")  # a true-colour tRNS is not applied
    pal = palette_pattern(9, 5)
    pal.save(path("palette.png"))
    expect("palette.png", pal, "RGB")
    pal.save(path("palette_trns.png"), transparency=3)
    expect_decoded("palette_trns.png", "RGBA")
    la = rgba.convert("LA")
    la.save(path("grey_alpha.png"))
    expect("grey_alpha.png", la, "RGBA")
    mono = Image.new("1", (11, 3))
    mono.putdata([255 if (x * y) % 4 == 1 else 0 for y in range(3) for x in range(11)])
    mono.save(path("grey1.png"))
    expect("grey1.png", mono, "RGB")
    if convert:
        for depth in (2, 4, 16):
            name = "grey%d.png" % depth
            run_convert("-size", "9x7", "gradient:", "-colorspace", "Gray", "-depth", str(depth),
                        "-define", "png:color-type=0", "-define", "png:bit-depth=%d" % depth, path(name))
            if depth == 16:  # Pillow keeps 16 bits; the reader keeps the high byte
                wide = Image.open(path(name))
                expected = Image.new("L", wide.size)
                expected.putdata([v >> 8 for v in wide.getdata()])
                expect(name, expected, "RGB")
            else:
                expect_decoded(name, "RGB")
        run_convert("-size", "8x6", "gradient:red-blue", "-depth", "16", path("rgb16.png"))
        expect_decoded("rgb16.png", "RGB")
        rgba.save(path("src_png.png"))
        run_convert(path("src_png.png"), "-interlace", "PNG", path("interlaced_rgba.png"))
        expect_decoded("interlaced_rgba.png", "RGBA")
        pal.convert("RGB").save(path("src_pal.png"))
        run_convert(path("src_pal.png"), "-interlace", "PNG", "PNG8:" + path("interlaced_palette.png"))
        expect_decoded("interlaced_palette.png", "RGB")
    write("truncated.png", read("rgba.png")[:60])
    fail("truncated.png", "-")
    data = bytearray(read("rgba.png"))
    data[40] ^= 0xFF  # inside IDAT: CRC and data no longer match
    write("corrupt.png", bytes(data))
    fail("corrupt.png", "-")


def exif_block(orientation, big_endian, kind=3, count=1):
    e = ">" if big_endian else "<"
    tiff = (b"MM\0*" if big_endian else b"II*\0") + struct.pack(e + "I", 8)
    # Two entries so the orientation is not simply the first one.
    entries = struct.pack(e + "HHI", 0x010F, 2, 4) + b"cam\0"
    value = struct.pack(e + "H", orientation) + b"\0\0"
    entries += struct.pack(e + "HHI", 274, kind, count) + value
    return b"Exif\0\0" + tiff + struct.pack(e + "H", 2) + entries + struct.pack(e + "I", 0)


def jpeg_fixtures():
    rgb = pattern(17, 11).convert("RGB")
    rgb.save(path("rgb.jpg"), quality=95)
    expect_decoded("rgb.jpg", "RGB", tolerance=2)
    rgb.save(path("progressive.jpg"), quality=90, progressive=True)
    expect_decoded("progressive.jpg", "RGB", tolerance=2)
    rgb.convert("L").save(path("grey.jpg"), quality=95)
    expect_decoded("grey.jpg", "RGB", tolerance=2)
    small = pattern(8, 6).convert("RGB")
    for big_endian in (False, True):
        for value in range(1, 9):
            name = "orient%d%s.jpg" % (value, "mm" if big_endian else "ii")
            small.save(path(name), quality=95, exif=exif_block(value, big_endian))
            expect_decoded(name, "RGB", tolerance=2, orientation=value)
    small.save(path("orient9.jpg"), quality=95, exif=exif_block(9, True))
    expect_decoded("orient9.jpg", "RGB", tolerance=2, orientation=0)
    small.save(path("orient_long.jpg"), quality=95, exif=exif_block(6, False, kind=4))
    expect_decoded("orient_long.jpg", "RGB", tolerance=2, orientation=0)
    # Pillow's own EXIF writer (little-endian).
    exif = Image.Exif()
    exif[274] = 6
    small.save(path("pillow_exif.jpg"), quality=95, exif=exif.tobytes())
    expect_decoded("pillow_exif.jpg", "RGB", tolerance=2, orientation=6)
    write("truncated.jpg", read("rgb.jpg")[:100])
    fail("truncated.jpg", "-")
    write("garbage.jpg", b"\xff\xd8\xff\xe0" + bytes(range(256)) * 4)
    fail("garbage.jpg", "-")


def webp_fixtures():
    rgba = pattern(12, 10)
    rgba.save(path("src_webp.png"))
    opaque = rgba.convert("RGB")
    opaque.save(path("src_webp_rgb.png"))
    if cwebp:
        def run_cwebp(*args):
            subprocess.run([cwebp, "-quiet"] + list(args), check=True, stderr=subprocess.DEVNULL)
        run_cwebp("-lossless", "-exact", path("src_webp.png"), "-o", path("lossless.webp"))
        expect("lossless.webp", rgba, "RGBA")
        run_cwebp("-lossless", path("src_webp_rgb.png"), "-o", path("lossless_rgb.webp"))
        expect("lossless_rgb.webp", opaque, "RGB")
        run_cwebp("-q", "90", path("src_webp.png"), "-o", path("lossy.webp"))
        expect_decoded("lossy.webp", "RGBA", tolerance=2)
        write("truncated.webp", read("lossy.webp")[:40])
        fail("truncated.webp", "-")


def make():
    global out, convert, cwebp
    out = sys.argv[2]
    convert = sys.argv[3] if sys.argv[3] != "-" else None
    cwebp = sys.argv[4] if sys.argv[4] != "-" else None
    for fixtures in (bmp_fixtures, tga_fixtures, gif_fixtures, png_fixtures, jpeg_fixtures, webp_fixtures):
        fixtures()
    with open(path("manifest"), "w") as f:
        f.write("\n".join(manifest) + "\n")


def dump():
    for source, target in zip(sys.argv[2::2], sys.argv[3::2]):
        try:
            im = Image.open(source)
            im.load()
        except Exception:
            print("- - - -")
            continue
        fmt = im.format
        if fmt == "WEBP":
            with open(source, "rb") as f:
                fmt = f.read(16)[12:16].decode("latin-1")  # "VP8L" lossless, "VP8 " lossy, "VP8X" extended
        with open(target, "wb") as f:
            f.write(im.tobytes())
        print(im.width, im.height, im.mode, fmt)


if __name__ == "__main__":
    {"make": make, "dump": dump}[sys.argv[1]]()
