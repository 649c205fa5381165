"""The gang's office in level 3: the meeting table, the chairs, the
cabinet, the clock, the ceiling fan, the map, the water cooler and the
notice board.

A piece that breaks (everything but the notice board) has two models,
whole and broken (NAME_broken): its object swaps the one for the other
when it breaks. Every piece faces +z and stands on its object's origin,
except those hung on a wall or the ceiling: they hang from theirs, and the
broken look, drawn lying on its origin, is set on the floor below by the
prefab.
"""

import math

from props import Look, noise_texture, plain

C = (1, 1, 1)
WOOD = {"Wood": plain((0.46, 0.28, 0.15, 1)), "Dark": plain((0.2, 0.13, 0.08, 1)),
        "Metal": plain((0.55, 0.57, 0.6, 1)), "Black": plain((0.08, 0.08, 0.09, 1))}


def piece_look(name, broken, colours):
    """The model of a piece, whole or broken (NAME_broken)."""
    return Look(name + "_broken" if broken else name, colours)


def meeting_table(path, broken=False):
    """3 x 0.8 x 1.4 m: a thick top on four legs; broken, the top lies
    snapped in two across its legs."""
    m = piece_look("meeting_table", broken, dict(WOOD))
    if broken:
        m["Wood"].box((-0.8, 0.12, 0.05), (1.4, 0.06, 1.3), C)
        m["Wood"].beam((0.05, 0.02, 0), (1.45, 0.3, 0.1), 1.36, 0.06, C, up=(0, 1, 0))
        for x, z in ((-1.2, 0.5), (0.3, -0.6), (1.0, 0.7)):
            m["Dark"].beam((x, 0.04, z), (x + 0.5, 0.04, z + 0.4), 0.08, 0.08, C)
        m["Dark"].box((1.35, 0.35, -0.55), (0.08, 0.7, 0.08), C)
        m.node("Table")
        m.write(path)
        return
    m["Wood"].box((0, 0.77, 0), (3.0, 0.06, 1.4), C)
    m["Dark"].box((0, 0.7, 0), (2.8, 0.08, 1.2), C)
    for x in (1.35, -1.35):
        for z in (0.55, -0.55):
            m["Dark"].box((x, 0.35, z), (0.08, 0.7, 0.08), C)
    for x in (-0.9, 0.0, 0.9):                                                  # papers and a folder
        m["Metal"].box((x, 0.805, 0.35), (0.3, 0.005, 0.22), (1.6, 1.6, 1.55))
    m["Black"].box((0.4, 0.82, -0.3), (0.34, 0.04, 0.26), C)
    m.node("Table")
    m.write(path)


def chair(path, broken=False):
    """An office chair, 0.5 x 0.9 x 0.5 m: a padded seat and back on a gas
    column and a five-legged base; broken, seat, back and base apart on the
    floor."""
    m = piece_look("chair", broken, {"Cloth": plain((0.12, 0.16, 0.3, 1)), "Black": plain((0.07, 0.07, 0.08, 1)),
                                     "Metal": plain((0.6, 0.6, 0.62, 1))})
    if broken:
        m["Cloth"].box((0.12, 0.04, 0.1), (0.46, 0.08, 0.44), C)
        m["Cloth"].box((-0.2, 0.03, -0.25), (0.44, 0.06, 0.36), C)
        m["Metal"].beam((0.05, 0.03, 0.0), (0.3, 0.05, -0.3), 0.05, 0.05, C)
        m["Black"].beam((-0.25, 0.02, 0.2), (0.05, 0.02, 0.3), 0.04, 0.03, C)
        m.node("Chair")
        m.write(path)
        return
    m["Metal"].cylinder((0, 0.26, 0), 0.025, 0.36, "y", C, sides=8)
    for k in range(5):
        a = 2 * math.pi * k / 5
        tip = (0.23 * math.sin(a), 0.05, 0.23 * math.cos(a))
        m["Black"].beam((0, 0.08, 0), tip, 0.04, 0.03, C, up=(0, 1, 0))
        m["Black"].box((tip[0], 0.025, tip[2]), (0.04, 0.05, 0.04), C)
    m["Cloth"].box((0, 0.47, 0.02), (0.46, 0.08, 0.44), C, taper=(0.98, 0.96))
    m["Black"].box((0, 0.6, -0.2), (0.06, 0.2, 0.03), C)
    m["Cloth"].box((0, 0.72, -0.21), (0.44, 0.36, 0.06), C, taper=(0.9, 1))
    m.node("Chair")
    m.write(path)


def cabinet(path, broken=False):
    """A steel filing cabinet, 1 x 2 x 0.6 m, four drawers with handles and
    label slots; broken, toppled on its back with a drawer flung out."""
    m = piece_look("cabinet", broken, {"Steel": plain((0.42, 0.47, 0.45, 1)), "Edge": plain((0.26, 0.3, 0.29, 1)),
                                       "Handle": plain((0.78, 0.78, 0.8, 1)), "Label": plain((0.92, 0.9, 0.82, 1))})
    if broken:
        m["Steel"].box((0, 0.3, -0.1), (1.0, 0.6, 1.8), C)
        m["Steel"].box((0.35, 0.12, 1.2), (0.46, 0.24, 0.55), C)
        m["Label"].box((0.2, 0.02, 0.7), (0.25, 0.005, 0.32), C)
        m.node("Cabinet")
        m.write(path)
        return
    m["Edge"].box((0, 1.0, 0), (1.0, 2.0, 0.6), C)
    for i in range(4):
        y = 0.27 + i * 0.48
        m["Steel"].box((0, y, 0.3), (0.94, 0.44, 0.02), C)
        m["Handle"].box((0, y + 0.05, 0.33), (0.3, 0.04, 0.04), C)
        m["Label"].box((0, y + 0.14, 0.315), (0.16, 0.06, 0.01), C)
    m.node("Cabinet")
    m.write(path)


def wall_clock(path, broken=False):
    """A round clock 0.5 m across on the wall, its centre 0.25 m above the
    origin and its face toward +z; broken, the empty rim and the glass's
    shards on the floor."""
    m = piece_look("wall_clock", broken, {"Rim": plain((0.15, 0.15, 0.17, 1)), "Face": plain((0.96, 0.95, 0.9, 1)),
                                          "Hand": plain((0.05, 0.05, 0.06, 1)), "Red": plain((0.8, 0.1, 0.08, 1)),
                                          "Glass": plain((0.7, 0.8, 0.85, 1))})
    if broken:
        m["Rim"].cylinder((0, -1.97, 0.1), 0.24, 0.05, "y", C, sides=16)
        for x, z, s in ((0.3, -0.1, 0.08), (-0.2, 0.3, 0.06), (0.1, 0.4, 0.05), (-0.35, -0.05, 0.07)):
            m["Glass"].box((x, -1.995, z), (s, 0.005, s * 0.7), C)
        m["Hand"].box((0.25, -1.99, 0.25), (0.03, 0.01, 0.16), C)
        m.node("Clock", t=(0, 2, 0))  # drawn 2 m under the clock: lifted to lie on the origin
        m.write(path)
        return
    m["Rim"].cylinder((0, 0.25, 0), 0.25, 0.06, "z", C, sides=16)
    m["Face"].cylinder((0, 0.25, 0.026), 0.22, 0.02, "z", C, sides=16)
    for k in range(12):
        a = 2 * math.pi * k / 12
        size = (0.03, 0.03) if k % 3 == 0 else (0.015, 0.015)
        m["Hand"].box((0.19 * math.sin(a), 0.25 + 0.19 * math.cos(a), 0.037), (size[0], size[1], 0.005), C)
    m["Hand"].beam((0, 0.25, 0.04), (0.09, 0.31, 0.04), 0.025, 0.006, C)    # ten past...
    m["Hand"].beam((0, 0.25, 0.044), (0.03, 0.42, 0.044), 0.015, 0.006, C)  # ...two
    m["Red"].beam((0, 0.25, 0.048), (-0.12, 0.14, 0.048), 0.006, 0.004, C)
    m.node("Clock")
    m.write(path)


def ceiling_fan(path, broken=False):
    """A ceiling fan, 0.8 m across, hung from the ceiling 0.5 m above the
    origin; its blades are a node of their own, turned by its "Spin" clip.
    Broken, its blades and motor lie on the floor."""
    m = piece_look("ceiling_fan", broken, {"Metal": plain((0.75, 0.75, 0.72, 1)), "Blade": plain((0.45, 0.3, 0.17, 1))})
    if broken:
        m["Metal"].cylinder((0.1, -2.42, 0.05), 0.1, 0.16, "y", C, sides=12)
        for x, z, a in ((-0.3, 0.2, 20), (0.35, -0.3, 70), (0.0, 0.45, 130)):
            r = math.radians(a)
            m["Blade"].box((x, -2.49, z), (0.34 * abs(math.cos(r)) + 0.1, 0.02, 0.34 * abs(math.sin(r)) + 0.1), C)
        m.node("Fan", t=(0, 2.5, 0))  # drawn 2.5 m under the fan: lifted to lie on the origin
        m.write(path)
        return
    m["Metal"].cylinder((0, 0.32, 0), 0.015, 0.36, "y", C, sides=6)
    m["Metal"].cylinder((0, 0.48, 0), 0.07, 0.04, "y", C, sides=10)
    m["Metal"].cylinder((0, 0.12, 0), 0.1, 0.14, "y", C, sides=12)
    intact = m.node("Fan")
    for k in range(4):
        a = 2 * math.pi * k / 4
        m["Blade"].beam((0.08 * math.sin(a), 0.06, 0.08 * math.cos(a)), (0.4 * math.sin(a), 0.05, 0.4 * math.cos(a)),
                        0.12, 0.015, C, up=(0, 1, 0))
    blades = m.node("Blades", parent=intact)
    length, keys = 0.6, 8
    m.g.animation("Spin", [(blades, "rotation", [round(length * i / keys, 5) for i in range(keys + 1)],
                            [(0, math.sin(math.pi * i / keys), 0, math.cos(math.pi * i / keys))
                             for i in range(keys + 1)],
                            "LINEAR")])
    m.write(path)


def wall_map(path, broken=False):
    """A framed city map, 1.5 x 1 m on the wall, its centre 0.5 m above the
    origin and facing +z, pins marking the gang's targets; broken, it lies
    torn in two on the floor."""
    w, h = 48, 32
    px = bytearray()
    for y in range(h):
        for x in range(w):
            sea = (x - 6) ** 2 / 60.0 + (y - 28) ** 2 / 30.0 < 1.6 or x + y < 8
            road = x % 12 == 5 or y % 10 == 4
            if sea:
                c = (70, 120, 170)
            elif road:
                c = (235, 225, 200)
            elif (x // 6 + y // 5) % 3 == 0:
                c = (150, 185, 120)
            else:
                c = (215, 205, 175)
            px += bytes(c) + b"\xff"
    m = piece_look("wall_map", broken, {"Paper": plain((1, 1, 1, 1)), "Frame": plain((0.3, 0.18, 0.1, 1)),
                                        "Pin": plain((0.85, 0.08, 0.06, 1))})
    m.texture("Paper", w, h, bytes(px))
    if broken:
        m["Paper"].box((-0.35, -1.395, 0.2), (0.7, 0.005, 0.9), C, uv_faces=True)
        m["Paper"].box((0.4, -1.39, 0.1), (0.7, 0.005, 0.85), C, uv_faces=True)
        m["Frame"].beam((-0.7, -1.38, -0.4), (0.7, -1.38, -0.45), 0.04, 0.04, C)
        m.node("Map", t=(0, 1.4, 0))  # drawn 1.4 m under the map: lifted to lie on the origin
        m.write(path)
        return
    m["Frame"].box((0, 0.5, 0), (1.5, 1.0, 0.04), C)
    m["Paper"].box((0, 0.5, 0.025), (1.4, 0.9, 0.01), C, uv_faces=True)
    for x, y in ((-0.3, 0.62), (0.25, 0.35), (0.45, 0.78)):
        m["Pin"].box((x, y, 0.04), (0.04, 0.04, 0.03), C)
    m.node("Map")
    m.write(path)


def water_cooler(path, broken=False):
    """A water cooler, 0.5 x 1.3 x 0.5 m: a white stand with taps and an
    upturned blue bottle; broken, the stand tipped over in a puddle with the
    bottle burst beside it."""
    m = piece_look("water_cooler", broken, {"White": plain((0.92, 0.92, 0.9, 1)), "Bottle": plain((0.45, 0.65, 0.9, 1)),
                                            "Tap": plain((0.2, 0.35, 0.8, 1)), "Hot": plain((0.8, 0.12, 0.1, 1)),
                                            "Puddle": plain((0.55, 0.72, 0.9, 1))})
    if broken:
        m["Puddle"].box((0, 0.005, 0.1), (1.1, 0.01, 0.9), C)
        m["White"].box((0, 0.2, -0.2), (0.4, 0.4, 0.9), C)
        m["Bottle"].cylinder((0.3, 0.14, 0.35), 0.13, 0.3, "x", C, sides=10)
        m.node("Cooler")
        m.write(path)
        return
    m["White"].box((0, 0.45, 0), (0.4, 0.9, 0.4), C)
    m["White"].box((0, 0.93, 0), (0.34, 0.06, 0.34), C)
    m["Bottle"].cylinder((0, 1.1, 0), 0.15, 0.28, "y", C, sides=12)
    m["Bottle"].cylinder((0, 1.27, 0), 0.05, 0.06, "y", C, sides=8)
    m["White"].box((0, 0.62, 0.205), (0.3, 0.18, 0.02), (0.8, 0.8, 0.8))
    for x, tap in ((0.08, "Tap"), (-0.08, "Hot")):
        m[tap].box((x, 0.66, 0.23), (0.04, 0.05, 0.05), C)
    m["Tap"].box((0, 0.52, 0.19), (0.26, 0.02, 0.06), (0.5, 0.5, 0.5))        # drip tray
    m.node("Cooler")
    m.write(path)


def notice_board(path):
    """A cork notice board, 2 x 1 m, its centre 0.5 m above the origin and
    facing +z, with papers and photos pinned on it."""
    m = Look("notice_board", {"Cork": plain((1, 1, 1, 1)), "Frame": plain((0.35, 0.22, 0.12, 1)),
                              "Paper": plain((0.95, 0.95, 0.92, 1)), "Photo": plain((0.3, 0.3, 0.32, 1)),
                              "Pin": plain((0.85, 0.1, 0.08, 1))})
    m.texture("Cork", 32, 32, noise_texture(32, 4242, (176, 128, 82), 24))
    m["Frame"].box((0, 0.5, 0), (2.0, 1.0, 0.06), C)
    m["Cork"].box((0, 0.5, 0.035), (1.88, 0.88, 0.02), C, uv_faces=True)
    sheets = ((-0.7, 0.6, 0.3, 0.4, "Paper"), (-0.3, 0.45, 0.25, 0.3, "Photo"), (0.1, 0.7, 0.35, 0.25, "Paper"),
              (0.5, 0.4, 0.3, 0.42, "Paper"), (0.75, 0.72, 0.2, 0.16, "Photo"), (-0.05, 0.3, 0.2, 0.2, "Photo"))
    for x, y, w, h, kind in sheets:
        m[kind].box((x, y, 0.048), (w, h, 0.006), C)
        m["Pin"].box((x, y + h / 2 - 0.03, 0.056), (0.025, 0.025, 0.012), C)
    m.node("Board")
    m.write(path)


PIECES = (meeting_table, chair, cabinet, wall_clock, ceiling_fan, wall_map, water_cooler)
MODELS = {f.__name__: f for f in PIECES}
MODELS.update({f.__name__ + "_broken": (lambda p, f=f: f(p, broken=True)) for f in PIECES})
MODELS["notice_board"] = notice_board
