#!/usr/bin/env python3
"""Draws the tray icon "small" (resources/icons/small-N.png): six dots on a ring, each filled
orange with a dark rim, so that it reads on light and dark panels alike. The same drawing is
the application icon of the installed package (resources/icons/hicolor: a scalable SVG and
PNGs from 16 to 256 pixels). Standard library only; run it again after changing the drawing."""

import math
import os
import struct
import zlib

SIZES = (16, 22, 24, 32, 48, 64)
APP_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
FILL = (0xF5, 0x9E, 0x1B)
RIM = (0x1C, 0x1C, 0x1C)
DOTS = 6
RING_RADIUS = 0.33   # of the icon's width, dot centres from the middle
DOT_RADIUS = 0.135
RIM_WIDTH = 0.05
SAMPLES = 8          # per pixel and axis


def centres():
    for i in range(DOTS):
        a = 2 * math.pi * i / DOTS
        yield 0.5 + RING_RADIUS * math.sin(a), 0.5 - RING_RADIUS * math.cos(a)


def colour_at(x, y, dots, rim):
    for cx, cy in dots:
        d = math.hypot(x - cx, y - cy)
        if d <= DOT_RADIUS:
            return RIM if d > DOT_RADIUS - rim else FILL
    return None


def render(size):
    dots = list(centres())
    # Small icons get a relatively thicker rim so it stays at least about a pixel wide.
    rim = max(RIM_WIDTH, 0.9 / size)
    rows = []
    for py in range(size):
        row = bytearray([0])
        for px in range(size):
            r = g = b = a = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = colour_at((px + (sx + 0.5) / SAMPLES) / size,
                                  (py + (sy + 0.5) / SAMPLES) / size, dots, rim)
                    if c:
                        r, g, b, a = r + c[0], g + c[1], b + c[2], a + 1
            if a:
                row += bytes([r // a, g // a, b // a, round(255 * a / SAMPLES ** 2)])
            else:
                row += bytes(4)
        rows.append(bytes(row))
    return png(size, size, b"".join(rows))


def png(width, height, raw):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def svg():
    size = 256
    hexcolour = "#%02x%02x%02x"
    rim = RIM_WIDTH * size
    circles = "".join(
        '  <circle cx="%.2f" cy="%.2f" r="%.2f"/>\n'
        % (cx * size, cy * size, DOT_RADIUS * size - rim / 2) for cx, cy in centres())
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            ' <g fill="%s" stroke="%s" stroke-width="%.2f">\n%s </g>\n</svg>\n'
            % (size, size, size, size, hexcolour % FILL, hexcolour % RIM, rim, circles))


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "icons")
    for s in SIZES:
        write(os.path.join(out, "small-%d.png" % s), render(s))
    theme = os.path.join(out, "hicolor")
    for s in APP_SIZES:
        write(os.path.join(theme, "%dx%d" % (s, s), "apps", "orvex.png"), render(s))
    write(os.path.join(theme, "scalable", "apps", "orvex.svg"), svg().encode())
