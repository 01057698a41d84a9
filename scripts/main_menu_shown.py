#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Waits (up to 15 s) until an X window shows the game's main menu.

The window's picture is read with Xlib (through ctypes, nothing to install) and its panel of
mode buttons (Quest, Puzzle, Action, Cube, Options, Scores, Help, Exit) is compared with the
same panel of the reference picture the tests draw, docs/menus/mainmenu.png. Confetti falls
over the menu, so most of the panel's pixels must match, not every one. The last picture read is
written as a PNG for people to look at.

  main_menu_shown.py WINDOW_ID REFERENCE_PNG OUTPUT_PNG      (DISPLAY names the X display)
"""
import ctypes
import struct
import sys
import time
import zlib

PANEL = (390, 190, 640, 545)  # left, top, right, bottom in the game's 800 x 600 picture
CLOSE = 48          # a pixel matches when its three channels differ by less than this in all
MIN_MATCHING = 0.85  # the share of matching pixels: the main menu under confetti shows about
                     # 0.9, the name dialog over it 0.72, the options dialog 0.57, the logo 0.25


def read_png(path):
    """RGB rows of an 8-bit PNG (palette, grey, RGB or RGBA), without interlace."""
    data = open(path, "rb").read()
    pos, chunks, palette = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"IDAT":
            chunks.append(body)
        pos += 12 + length
    assert depth == 8 and interlace == 0, "only 8-bit, non-interlaced pictures"
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour]
    raw = zlib.decompress(b"".join(chunks))
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        prev = line
        if colour == 3:
            rows.append([palette[v] for v in line])
        elif colour in (0, 4):
            rows.append([(line[x * channels],) * 3 for x in range(width)])
        else:
            rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
    return rows


def write_png(path, rows):
    raw = b"".join(b"\0" + bytes(v for px in row for v in px) for row in rows)
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    header = struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 2, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw))
                + chunk(b"IEND", b""))


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_uint8)),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int)]


class XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
                ("height", ctypes.c_int), ("pad", ctypes.c_long * 32)]


def grab(x, display, window):
    """The window's picture as RGB rows (a 24- or 32-bit TrueColor visual, as Xvfb's)."""
    attrs = XWindowAttributes()
    x.XGetWindowAttributes(display, window, ctypes.byref(attrs))
    image = x.XGetImage(display, window, 0, 0, attrs.width, attrs.height, 0xFFFFFFFF, 2)
    if not image:
        return None
    img = image.contents
    rows = []
    for y in range(img.height):
        base = y * img.bytes_per_line
        line = ctypes.string_at(ctypes.addressof(img.data.contents) + base, img.width * 4)
        rows.append([(line[i + 2], line[i + 1], line[i]) for i in range(0, len(line), 4)])
    # What XDestroyImage does for an image of XGetImage (a macro, not a symbol of libX11).
    x.XFree(img.data)
    x.XFree(image)
    return rows


def panel_match(shot, reference):
    """The share of the panel's pixels that match, the shot scaled to the reference's size."""
    sx, sy = len(shot[0]) / 800.0, len(shot) / 600.0
    left, top, right, bottom = PANEL
    close = count = 0
    for y in range(top, bottom, 2):
        row, ref = shot[int(y * sy)], reference[y]
        for px in range(left, right, 2):
            a, b = row[int(px * sx)], ref[px]
            close += abs(a[0] - b[0]) + abs(a[1] - b[1]) + abs(a[2] - b[2]) < CLOSE
            count += 1
    return close / count


def main():
    window, reference_path, out_path = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    reference = read_png(reference_path)
    x = ctypes.cdll.LoadLibrary("libX11.so.6")
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_void_p]
    x.XGetImage.restype = ctypes.POINTER(XImage)
    x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                            ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    x.XFree.argtypes = [ctypes.c_void_p]
    display = x.XOpenDisplay(None)
    if not display:
        sys.exit("cannot open the display")
    deadline = time.monotonic() + 15
    matching, shot = None, None
    while time.monotonic() < deadline:
        shot = grab(x, display, window) or shot
        if shot:
            matching = panel_match(shot, reference)
            if matching >= MIN_MATCHING:
                break
        time.sleep(0.5)
    if shot:
        write_png(out_path, shot)
    if matching is None or matching < MIN_MATCHING:
        print(f"the window does not show the main menu ({matching} of its buttons' pixels "
              f"match); see {out_path}")
        sys.exit(1)
    print(f"the main menu is shown ({matching:.2f} of its buttons' pixels match); {out_path}")


if __name__ == "__main__":
    main()
