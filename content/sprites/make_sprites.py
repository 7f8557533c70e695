#!/usr/bin/env python3
"""Draws the settings panel's pictures (RGBA PNG) into this folder.

Run it again after changing a picture: python3 content/sprites/make_sprites.py
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # no cache folder among the content
sys.path.insert(0, os.path.join(HERE, ".."))
import content_kit  # noqa: E402


def write_png(name, w, h, pixel):
    rows = [bytes(int(max(0, min(1, c)) * 255 + 0.5) for x in range(w) for c in pixel(x + 0.5, y + 0.5))
            for y in range(h)]
    content_kit.write_png(os.path.join(HERE, name), w, h, rows)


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
