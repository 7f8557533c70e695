#!/usr/bin/env python3
"""Writes the play screens' and decals' pictures as PNG files next to this file: the joystick's
base and knob, the coin, the footprints, round badges and bar ends. Everything is drawn
here from circles, rings and polygons with 4 x 4 supersampling, so no picture comes from
anywhere else. Run it after changing a look."""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SS = 4  # samples per pixel along each axis
sys.dont_write_bytecode = True  # no cache folder among the content
sys.path.insert(0, os.path.join(HERE, ".."))
import content_kit  # noqa: E402


def write_png(path, w, h, rows):
    """rows: h lists of w (r, g, b, a) tuples of 0..1 floats, top row first."""
    content_kit.write_png(path, w, h, [bytes(max(0, min(255, int(round(c * 255)))) for px in row for c in px)
                                       for row in rows])


def render(w, h, shade):
    """shade(x, y) -> (r, g, b, a) straight colour at a point of the unit square
    (x right, y up, both 0..1); averaged over SS x SS samples per pixel."""
    rows = []
    for py in range(h):
        row = []
        for px in range(w):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SS):
                for sx in range(SS):
                    x = (px + (sx + 0.5) / SS) / w
                    y = 1 - (py + (sy + 0.5) / SS) / h
                    r, g, b, a = shade(x, y)
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            n = SS * SS
            a = acc[3] / n
            row.append((acc[0] / acc[3], acc[1] / acc[3], acc[2] / acc[3], a) if a > 0 else (0, 0, 0, 0))
        rows.append(row)
    return rows


def over(top, bottom):
    """Straight-alpha 'top over bottom'."""
    ta, ba = top[3], bottom[3]
    a = ta + ba * (1 - ta)
    if a <= 0:
        return (0, 0, 0, 0)
    return tuple((top[i] * ta + bottom[i] * ba * (1 - ta)) / a for i in range(3)) + (a,)


def mix(c0, c1, t):
    t = max(0.0, min(1.0, t))
    return tuple(c0[i] + (c1[i] - c0[i]) * t for i in range(len(c0)))


def in_polygon(x, y, pts):
    inside = False
    j = len(pts) - 1
    for i in range(len(pts)):
        xi, yi = pts[i]
        xj, yj = pts[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


def star_points(cx, cy, r_out, r_in, n=5, turn=90):
    pts = []
    for k in range(2 * n):
        r = r_out if k % 2 == 0 else r_in
        a = math.radians(turn + k * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


CLEAR = (0, 0, 0, 0)


def joystick_base(x, y):
    d = math.hypot(x - 0.5, y - 0.5) * 2  # 0 centre .. 1 edge
    c = CLEAR
    if d <= 1:
        c = (0.08, 0.1, 0.16, 0.34 + 0.12 * d)  # dark glass, a little darker at the rim
    if 0.86 <= d <= 0.98:
        c = over((1, 1, 1, 0.85), c)  # rim
    if 0.55 <= d <= 0.58:
        c = over((1, 1, 1, 0.25), c)  # inner guide ring
    # Four chevrons show which ways the knob can go.
    for ang in (0, 90, 180, 270):
        a = math.radians(ang)
        ux, uy = math.cos(a), math.sin(a)
        vx, vy = -uy, ux
        tip, back, half = 0.4, 0.34, 0.05  # in the unit square, from its centre
        pts = [(0.5 + ux * tip, 0.5 + uy * tip),
               (0.5 + ux * back + vx * half, 0.5 + uy * back + vy * half),
               (0.5 + ux * back - vx * half, 0.5 + uy * back - vy * half)]
        if in_polygon(x, y, pts):
            c = over((1, 1, 1, 0.8), c)
    return c


def joystick_knob(x, y):
    dx, dy = x - 0.5, y - 0.5
    d = math.hypot(dx, dy) * 2
    if d > 1:
        # A soft drop shadow below the knob.
        sd = math.hypot(dx, dy + 0.04) * 2
        return (0, 0, 0, max(0.0, 0.35 * (1 - (sd - 0.9) / 0.12))) if sd < 1.02 else CLEAR
    # Lit from the upper left like a ball.
    lx, ly = -0.35, 0.45
    nz = math.sqrt(max(0.0, 1 - d * d))
    lit = max(0.0, (dx * 2 * lx + dy * 2 * ly + nz * 0.82))
    base = mix((0.7, 0.74, 0.82, 1), (1, 1, 1, 1), lit)
    shine = max(0.0, 1 - math.hypot(x - 0.38, y - 0.66) / 0.16)
    base = mix(base, (1, 1, 1, 1), shine * 0.9)
    if d > 0.9:
        base = mix(base, (0.45, 0.5, 0.62, 1), (d - 0.9) / 0.1)
    return base


GOLD_DARK = (0.72, 0.45, 0.05, 1)
GOLD = (1.0, 0.78, 0.16, 1)
GOLD_LIGHT = (1.0, 0.93, 0.55, 1)


def coin(x, y):
    dx, dy = x - 0.5, y - 0.5
    d = math.hypot(dx, dy) * 2
    if d > 1:
        return CLEAR
    if d > 0.84:  # the milled rim
        return mix(GOLD_DARK, GOLD, 0.35 + 0.4 * (dy + 0.5))
    face = mix(GOLD, GOLD_LIGHT, (dy * 0.8 - dx * 0.5 + 0.5) * 0.8)
    if 0.72 < d <= 0.76:
        face = mix(face, GOLD_DARK, 0.6)
    star = star_points(0.5, 0.5, 0.3, 0.13)
    if in_polygon(x, y, star):
        face = mix(GOLD, GOLD_DARK, 0.45)
    elif in_polygon(x - 0.015, y + 0.015, star):
        face = GOLD_LIGHT  # the star's lit edge
    glint = max(0.0, 1 - math.hypot(x - 0.33, y - 0.7) / 0.12)
    return mix(face, (1, 1, 1, 1), glint * 0.8)


def ellipse(x, y, cx, cy, rx, ry):
    return ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1


def footprint(mirror):
    def shade(x, y):
        if mirror:
            x = 1 - x
        ink = (0.06, 0.05, 0.03, 0.9)
        # Sole (a slightly bent oval), heel, and four toes off the big one.
        bend = (y - 0.55) * 0.12
        if ellipse(x + bend, y, 0.5, 0.6, 0.3, 0.22):
            return ink
        if ellipse(x, y, 0.52, 0.2, 0.21, 0.16):
            return ink
        toes = [(0.34, 0.87, 0.09), (0.5, 0.9, 0.07), (0.63, 0.88, 0.06), (0.74, 0.84, 0.05)]
        for tx, ty, r in toes:
            if ellipse(x, y, tx, ty, r, r * 1.15):
                return ink
        return CLEAR
    return shade


def disc(colour):
    def shade(x, y):
        d = math.hypot(x - 0.5, y - 0.5) * 2
        return colour if d <= 1 else CLEAR
    return shade


def badge(x, y):
    """A round badge: white disc with a soft darker rim, tinted by the image colour."""
    d = math.hypot(x - 0.5, y - 0.5) * 2
    if d > 1:
        return CLEAR
    if d > 0.86:
        return (0.78, 0.8, 0.84, 1)
    return mix((1, 1, 1, 1), (0.9, 0.92, 0.95, 1), 0.5 - (y - 0.5))


def pill(w, h):
    r = h / 2

    def shade(x, y):
        px, py = x * w, y * h
        cx = min(max(px, r), w - r)
        d = math.hypot(px - cx, py - r)
        return (1, 1, 1, 1) if d <= r else CLEAR
    return shade


def main():
    pictures = {
        "joystick_base.png": (256, 256, joystick_base),
        "joystick_knob.png": (128, 128, joystick_knob),
        "coin.png": (96, 96, coin),
        "footprint_L.png": (48, 96, footprint(False)),
        "footprint_R.png": (48, 96, footprint(True)),
        "badge.png": (96, 96, badge),
        "dot.png": (64, 64, disc((1, 1, 1, 1))),
        "pill.png": (256, 32, pill(256, 32)),
    }
    for name, (w, h, shade) in pictures.items():
        write_png(os.path.join(HERE, name), w, h, render(w, h, shade))


if __name__ == "__main__":
    main()
