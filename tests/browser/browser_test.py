#!/usr/bin/env python3
"""Pictures of hkftool show in a real browser: headless Chromium takes a
screenshot of the SVG and of the HTML picture of the demo scheme's colour
table, and the pixel at the centre of chosen cells must have the PC colour
that the scheme (or the colour table) gives that cell."""
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

# The PC's 16 colours.
PALETTE = [0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
           0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF]
# The HTML page around the picture.
PAGE = (0x20, 0x20, 0x20)
# The pull-down menus element, its normal colour, and a cursor two to the right, one down.
KEYS = "Down Down Down Down Enter Enter Right Right Down"
TOLERANCE = 3


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def read_png(path):
    """(width, height, rows of (r, g, b)) of an 8-bit RGB or RGBA PNG."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        fail(path + " is not a PNG")
    at, chunks, header = 8, [], None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks.append(body)
        at += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        fail("%s: PNG of depth %d, colour type %d, interlace %d" % (path, depth, colour, interlace))
    size = 3 if colour == 2 else 4
    raw = zlib.decompress(b"".join(chunks))
    stride = width * size
    rows, previous, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            left = line[i - size] if i >= size else 0
            up = previous[i]
            corner = previous[i - size] if i >= size else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append([tuple(line[x * size:x * size + 3]) for x in range(width)])
        previous = line
    return width, height, rows


def screenshot(chromium, page, png, width, height, scratch):
    command = [chromium, "--headless", "--disable-gpu", "--hide-scrollbars", "--force-device-scale-factor=1",
               "--force-color-profile=srgb", "--user-data-dir=" + os.path.join(scratch, "profile"),
               "--window-size=%d,%d" % (width, height), "--screenshot=" + png, "file://" + page]
    if os.geteuid() == 0:
        command.insert(1, "--no-sandbox")
    run = subprocess.run(command, capture_output=True, text=True, timeout=120)
    if run.returncode != 0 or not os.path.exists(png):
        fail("chromium made no screenshot of %s: %s" % (page, run.stderr.strip()[-500:]))


def rgb(value):
    return (value >> 16 & 255, value >> 8 & 255, value & 255)


def expected_cells(scheme):
    """(column, row, what, RGB) for cells whose centre shows their background."""
    def element_colour(element, k):
        base = scheme[128 + 2 * element] | scheme[129 + 2 * element] << 8
        return scheme[256 + base + k]

    def background(attribute):
        return rgb(PALETTE[attribute >> 4 & 7])

    return [
        (1, 1, "title line", background(element_colour(1, 0))),
        (40, 1, "title line", background(element_colour(1, 0))),
        (80, 25, "bottom line", background(element_colour(2, 0))),
        (1, 12, "desktop frame", background(element_colour(0, 0))),
        # The colour table shows attribute 8 * row + column of its grid.
        (8, 14, "colour table, attribute 0x41", background(0x41)),
        (23, 12, "colour table, attribute 0x36", background(0x36)),
        # The main menu: its bar on the open item, and the menu beside it.
        (8, 3, "menu bar", background(0x0E)),
        (40, 3, "main menu", background(0x70)),
    ]


def near(a, b):
    return all(abs(x - y) <= TOLERANCE for x, y in zip(a, b))


def check(name, pixels, left, top, cell_width, cell_height, cells):
    wrong = []
    for column, row, what, colour in cells:
        x = int(left + (column - 0.5) * cell_width)
        y = int(top + (row - 0.5) * cell_height)
        got = pixels[y][x]
        if not near(got, colour):
            wrong.append("%s cell %d,%d (%s): #%02X%02X%02X, expected #%02X%02X%02X" %
                         ((name, column, row, what) + got + colour))
    return wrong


def picture_box(width, height, pixels):
    """The box of the pixels that are not the page's grey."""
    xs = [x for y in range(0, height, 4) for x in range(width) if pixels[y][x] != PAGE]
    ys = [y for y in range(height) for x in range(0, width, 4) if pixels[y][x] != PAGE]
    if not xs or not ys:
        fail("the HTML picture shows nothing")
    return min(xs), min(ys), max(xs) + 1, max(ys) + 1


def main():
    binary = os.environ.get("HKF_BINARY_DIR")
    if not binary:
        fail("HKF_BINARY_DIR is not set")
    chromium = shutil.which("chromium") or shutil.which("chromium-browser")
    if not chromium:
        fail("chromium is not installed (Debian package chromium; .ci/run installs it)")
    scratch = tempfile.mkdtemp(prefix="hkf-browser-")
    try:
        scheme = os.path.join(scratch, "demo.hkf")
        shutil.copy(os.path.join(binary, "demo.hkf"), scheme)
        with open(scheme, "rb") as f:
            cells = expected_cells(f.read())
        wrong = []
        for kind in ("svg", "html"):
            page = os.path.join(scratch, "colour-table." + kind)
            subprocess.run([os.path.join(binary, "hkftool"), "show", scheme, "--texts",
                            os.path.join(binary, "palox.tex"), "--keys", KEYS, "--format", kind, "-o", page],
                           check=True)
            png = os.path.join(scratch, kind + ".png")
            if kind == "svg":
                screenshot(chromium, page, png, 720, 450, scratch)
                width, height, pixels = read_png(png)
                if (width, height) != (720, 450):
                    fail("the SVG screenshot is %d x %d" % (width, height))
                wrong += check(kind, pixels, 0, 0, 9, 18, cells)
            else:
                screenshot(chromium, page, png, 1000, 600, scratch)
                width, height, pixels = read_png(png)
                left, top, right, bottom = picture_box(width, height, pixels)
                if right - left < 400 or bottom - top != 25 * 20:
                    fail("the HTML picture is %d x %d pixels" % (right - left, bottom - top))
                wrong += check(kind, pixels, left, top, (right - left) / 80, (bottom - top) / 25, cells)
        if wrong:
            fail("; ".join(wrong))
        print("%d cells checked in the SVG and the HTML picture" % len(cells))
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main()
