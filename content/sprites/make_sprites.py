#!/usr/bin/env python3
"""Draws the settings panel's pictures (RGBA PNG) into this folder.

Run it again after changing a picture: python3 content/sprites/make_sprites.py
"""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def write_png(name, w, h, pixel):
    rows = []
    for y in range(h):
        row = bytearray([0])
        for x in range(w):
            r, g, b, a = pixel(x + 0.5, y + 0.5)
            row += bytes([int(max(0, min(1, c)) * 255 + 0.5) for c in (r, g, b, a)])
        rows.append(bytes(row))

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b"")
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(png)


def coverage(d):
    # Signed distance (negative inside) to a pixel's coverage: one pixel of soft edge.
    return max(0.0, min(1.0, 0.5 - d))


def capsule(x, y, w, h):
    r = h / 2
    cx = min(max(x, r), w - r)
    return math.hypot(x - cx, y - r) - r


def switch(on):
    w, h = 160, 80
    track = (0.30, 0.80, 0.42) if on else (0.55, 0.56, 0.62)
    knob_x = w - h / 2 if on else h / 2

    def pixel(x, y):
        a = coverage(capsule(x, y, w, h))
        knob = coverage(math.hypot(x - knob_x, y - h / 2) - (h / 2 - 7))
        c = [track[i] * (1 - knob) + 1.0 * knob for i in range(3)]
        return (*c, a)

    return w, h, pixel


def gear():
    s = 96
    c = s / 2

    def pixel(x, y):
        dx, dy = x - c, y - c
        r = math.hypot(dx, dy)
        ang = math.atan2(dy, dx)
        teeth = 8
        # Teeth are the outer rim where the angle falls on a tooth.
        tooth = (math.cos(ang * teeth) > 0.25)
        outer = 44 if tooth else 35
        body = coverage(r - outer)
        hole = coverage(r - 14)
        a = body * (1 - hole)
        return (1, 1, 1, a)

    return s, s, pixel


if __name__ == "__main__":
    write_png("switch_on.png", *switch(True))
    write_png("switch_off.png", *switch(False))
    write_png("gear.png", *gear())
