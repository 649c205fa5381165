#!/usr/bin/env python3
"""Draws the HUD's touch-button icons into content/sprites/ as PNG files.

Every icon is a round badge (a dark disc with a light rim) with a white
symbol on it, drawn from circles, polygons and thick lines, each pixel
sampled 4 x 4 times so edges are smooth. Standard library only; the output
is the same byte for byte on every run.

    python3 scripts/icons/make_icons.py [--out content/sprites]
"""
import argparse
import math
import os
import struct
import zlib

SIZE = 128  # pixels across
SUB = 4  # samples per pixel along each axis


# --- shapes: each is a function (x, y) -> bool in a 0..1 square, y down ---

def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r, w):
    return lambda x, y: (r - w) ** 2 <= (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def box(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def polygon(points):
    def inside(x, y):
        hit = False
        n = len(points)
        for i in range(n):
            (ax, ay), (bx, by) = points[i], points[(i + 1) % n]
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                hit = not hit
        return hit
    return inside


def line(ax, ay, bx, by, w):
    def near(x, y):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
        return (x - ax - t * dx) ** 2 + (y - ay - t * dy) ** 2 <= (w / 2) ** 2
    return near


def arc(cx, cy, r, w, start, end):
    """A thick arc from angle start to end (degrees, 0 = right, clockwise on screen)."""
    def on(x, y):
        d = math.hypot(x - cx, y - cy)
        if abs(d - r) > w / 2:
            return False
        a = math.degrees(math.atan2(y - cy, x - cx)) % 360
        s, e = start % 360, end % 360
        return s <= a <= e if s <= e else a >= s or a <= e
    return on


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def minus(a, b):
    return lambda x, y: a(x, y) and not b(x, y)


def arrow_head(tipx, tipy, angle, length, width):
    """A filled triangle pointing along angle (degrees, screen axes)."""
    a = math.radians(angle)
    dx, dy = math.cos(a), math.sin(a)
    bx, by = tipx - dx * length, tipy - dy * length
    return polygon([(tipx, tipy), (bx - dy * width / 2, by + dx * width / 2), (bx + dy * width / 2, by - dx * width / 2)])


# --- the symbols ---

def gun():
    return union(
        polygon([(0.24, 0.38), (0.76, 0.38), (0.76, 0.50), (0.24, 0.50)]),  # barrel and slide
        polygon([(0.30, 0.48), (0.46, 0.48), (0.42, 0.74), (0.26, 0.74)]),  # grip
        minus(box(0.44, 0.48, 0.58, 0.60), box(0.47, 0.48, 0.55, 0.57)),  # trigger guard
        box(0.70, 0.33, 0.74, 0.38),  # front sight
    )


def stick():
    return union(line(0.30, 0.74, 0.70, 0.26, 0.09), line(0.36, 0.56, 0.50, 0.68, 0.07))


def grenade():
    return union(
        minus(disc(0.50, 0.58, 0.20), union(line(0.36, 0.52, 0.64, 0.52, 0.025), line(0.36, 0.64, 0.64, 0.64, 0.025),
                                            line(0.50, 0.38, 0.50, 0.78, 0.025))),
        box(0.43, 0.30, 0.57, 0.40),  # the fuse's cap
        arc(0.62, 0.33, 0.07, 0.035, 180, 330),  # the ring
    )


def rocket():
    body = polygon([(0.70, 0.30), (0.56, 0.36), (0.34, 0.58), (0.42, 0.66), (0.64, 0.44)])
    fins = union(polygon([(0.36, 0.52), (0.24, 0.54), (0.30, 0.62)]), polygon([(0.48, 0.64), (0.46, 0.76), (0.38, 0.70)]))
    flame = polygon([(0.34, 0.62), (0.22, 0.78), (0.38, 0.66)])
    return union(body, fins, flame)


def spray():
    nozzle = union(box(0.22, 0.52, 0.44, 0.62), box(0.40, 0.48, 0.48, 0.66))
    drops = union(disc(0.60, 0.42, 0.045), disc(0.70, 0.54, 0.05), disc(0.62, 0.66, 0.045),
                  disc(0.78, 0.40, 0.035), disc(0.80, 0.66, 0.035))
    return union(nozzle, drops)


def horseshoe():
    return union(minus(arc(0.50, 0.46, 0.19, 0.09, 150, 30), box(0, 0.62, 1, 1)),
                 line(0.34, 0.56, 0.34, 0.72, 0.09), line(0.66, 0.56, 0.66, 0.72, 0.09))


def mount():
    # A horseshoe with an arrow up into it: climb on.
    return union(horseshoe(), line(0.50, 0.74, 0.50, 0.44, 0.07), arrow_head(0.50, 0.30, -90, 0.14, 0.20))


def dismount():
    # The horseshoe with an arrow down out of it: get off.
    return union(horseshoe(), line(0.50, 0.28, 0.50, 0.62, 0.07), arrow_head(0.50, 0.78, 90, 0.14, 0.20))


def switch():
    return union(line(0.28, 0.40, 0.62, 0.40, 0.07), arrow_head(0.76, 0.40, 0, 0.14, 0.20),
                 line(0.72, 0.62, 0.38, 0.62, 0.07), arrow_head(0.24, 0.62, 180, 0.14, 0.20))


def uturn():
    return union(line(0.66, 0.74, 0.66, 0.44, 0.08), arc(0.50, 0.44, 0.16, 0.08, 180, 360),
                 line(0.34, 0.44, 0.34, 0.54, 0.08), arrow_head(0.34, 0.72, 90, 0.16, 0.22))


def jump():
    # A leap in an arc over a low rail.
    tip = math.radians(352)
    return union(arc(0.50, 0.66, 0.27, 0.07, 192, 330),
                 arrow_head(0.50 + 0.27 * math.cos(tip), 0.66 + 0.27 * math.sin(tip), 82, 0.15, 0.20),
                 line(0.40, 0.86, 0.40, 0.68, 0.06), line(0.60, 0.86, 0.60, 0.68, 0.06),
                 line(0.36, 0.72, 0.64, 0.72, 0.06))


def pause():
    return union(box(0.36, 0.32, 0.45, 0.68), box(0.55, 0.32, 0.64, 0.68))


def triangle(angle):
    return lambda: arrow_head(0.50 + 0.16 * math.cos(math.radians(angle)), 0.50 + 0.16 * math.sin(math.radians(angle)),
                              angle, 0.32, 0.38)


def stop():
    return box(0.34, 0.34, 0.66, 0.66)


def go():
    return arrow_head(0.70, 0.50, 0, 0.36, 0.42)


def crosshair():
    # No badge: a white ring with four ticks and a dot, edged in dark so it
    # reads over the sky and the road alike.
    return union(ring(0.5, 0.5, 0.30, 0.07), box(0.47, 0.04, 0.53, 0.22), box(0.47, 0.78, 0.53, 0.96),
                 box(0.04, 0.47, 0.22, 0.53), box(0.78, 0.47, 0.96, 0.53), disc(0.5, 0.5, 0.05))


# name: (symbol, badge colour, or None for the symbol alone)
ICONS = {
    "gun_icon": (gun, (170, 40, 40)),
    "stick_icon": (stick, (150, 70, 30)),
    "grenade_icon": (grenade, (60, 95, 45)),
    "rocket_icon": (rocket, (175, 70, 25)),
    "spray_icon": (spray, (30, 95, 160)),
    "mount_icon": (mount, (40, 120, 70)),
    "dismount_icon": (dismount, (120, 85, 40)),
    "switch_icon": (switch, (70, 70, 90)),
    "uturn_icon": (uturn, (35, 80, 150)),
    "jump_icon": (jump, (50, 125, 75)),
    "pause_icon": (pause, (35, 80, 150)),
    "machine_left": (triangle(180), (140, 110, 25)),
    "machine_right": (triangle(0), (140, 110, 25)),
    "machine_up": (triangle(-90), (140, 110, 25)),
    "machine_down": (triangle(90), (140, 110, 25)),
    "machine_stop": (stop, (150, 40, 35)),
    "machine_go": (go, (40, 125, 60)),
    "crosshair": (crosshair, None),
}


def render_bare(symbol):
    """The symbol alone in white with a dark outline, on a clear background."""
    mark = symbol()
    outline = 0.035
    rows = []
    n = SUB * SUB
    for py in range(SIZE):
        row = bytearray([0])
        for px in range(SIZE):
            ink = edge = 0
            for sy in range(SUB):
                for sx in range(SUB):
                    x = (px + (sx + 0.5) / SUB) / SIZE
                    y = (py + (sy + 0.5) / SUB) / SIZE
                    if mark(x, y):
                        ink += 1
                    elif any(mark(x + dx, y + dy) for dx, dy in ((outline, 0), (-outline, 0), (0, outline), (0, -outline))):
                        edge += 1
            cover = ink + edge
            if cover == 0:
                row += bytes(4)
                continue
            grey = round(255 * ink / cover)
            row += bytes([grey, grey, grey, round(255 * cover / n)])
        rows.append(bytes(row))
    return b"".join(rows)


def render(symbol, colour):
    if colour is None:
        return render_bare(symbol)
    badge = disc(0.5, 0.5, 0.48)
    rim = ring(0.5, 0.5, 0.48, 0.035)
    mark = symbol()
    rows = []
    n = SUB * SUB
    for py in range(SIZE):
        row = bytearray([0])  # PNG filter: none
        for px in range(SIZE):
            cover = edge = ink = 0
            for sy in range(SUB):
                for sx in range(SUB):
                    x = (px + (sx + 0.5) / SUB) / SIZE
                    y = (py + (sy + 0.5) / SUB) / SIZE
                    if badge(x, y):
                        cover += 1
                        if rim(x, y):
                            edge += 1
                        elif mark(x, y):
                            ink += 1
            if cover == 0:
                row += bytes(4)
                continue
            fill = cover - edge - ink
            # The disc a little see-through, the rim and the symbol solid.
            rgb = [(c * fill + 235 * edge + 255 * ink) / cover for c in colour]
            alpha = (fill * 215 + (edge + ink) * 255) / n
            row += bytes([round(v) for v in rgb] + [round(alpha)])
        rows.append(bytes(row))
    return b"".join(rows)


def png(pixels):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)  # RGBA, 8 bits
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b"")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "..", "content", "sprites"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, (symbol, colour) in ICONS.items():
        with open(os.path.join(args.out, name + ".png"), "wb") as f:
            f.write(png(render(symbol, colour)))
        print(name)


if __name__ == "__main__":
    main()
