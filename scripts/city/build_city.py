"""Lays each level's city and writes it as a prefab, content/prefabs/CityN.json,
which the level (content/prefabs/LevelN.json) holds as its child "City":

    python3 scripts/city/build_city.py

It reads the level's road network (every road box, the paths its vehicles,
runners and chase follow, its start points, checkpoints, enemies and set
pieces) and lines both sides of every road with pavements and kerbs, then
city blocks, street furniture and markings, keeping clear of everything the
level's play uses; beyond the blocks stands a skyline for the haze to soften.
What it lays follows content/city/layout.json: a seed, a district, a few
parameters and the landmarks each level's story needs. Standard library
only; the same files every run.

The level's space: +x right, +z down the main road, metres. Pavements are
drawn only (the ground plane carries everyone): the main road's run 6.5 m
out from its edge to the building line, its street furniture in the last
1.5 m by the buildings; a side street's are 3 m wide, after a 2.4 m parking
bay on its outer side, with lamps and trees by the kerb (docs/content.md).
"""

import json
import math
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "scripts", "models"))
import city  # noqa: E402  (the building models' sizes)
from gltf import Gltf, Part  # noqa: E402

MAIN_PAVEMENT = 6.5    # m from the main road's edge to its building line
SIDE_PAVEMENT = 3.0    # m, a side street's
PARKING_BAY = 2.4      # m of parking lane on a side street's outer side
PAVEMENT_TOP = 0.08    # m; the road's top is at 0.05
KERB_TOP = 0.14
KERB_WIDTH = 0.25
MARK_Y = 0.06          # road markings lie 1 cm over the road
CLEARANCE = 2.5        # m kept free round every object the level's play uses
PATH_CLEARANCE = 3.5   # m either side of a runner's or a vehicle's path
LAMP_SPACING = 28.0
TREE_SPACING = 14.0

DISTRICTS = {
    # kinds of building and their weights
    "downtown": {"office": 4, "shop": 3, "flats": 2},
    "offices": {"office": 5, "shop": 2, "flats": 1},
    "suburb": {"flats": 5, "shop": 2},
    "shopping": {"shop": 5, "flats": 3, "office": 1},
    "docks": {"warehouse": 5, "flats": 1, "office": 1},
    "industrial": {"warehouse": 5, "office": 1, "shop": 1},
}
KINDS = {
    "flats": ["city_flats_a", "city_flats_b", "city_flats_c", "city_flats_d"],
    "shop": ["city_shop_a", "city_shop_b", "city_shop_c"],
    "office": ["city_office_a", "city_office_b", "city_office_c"],
    "warehouse": ["city_warehouse_a", "city_warehouse_b"],
}
TINTS = {
    "flats": ["FacadeCream", "FacadeBrick", "FacadeSand", "FacadeRose", "FacadeGreen", "FacadeWhite"],
    "shop": ["FacadeCream", "FacadeSand", "FacadeWhite", "FacadeRose", "FacadeBlue", "FacadeBrick"],
    "office": ["FacadeGrey", "FacadeWhite", "FacadeBlue", "FacadeSand"],
    "warehouse": ["FacadeGrey", "FacadeBlue", "FacadeBrick", "FacadeGreen", "FacadeSand"],
}
CAR_PAINTS = ["CarRed", "CarBlue", "CarSilver", "CarBlack", "CarWhite", "CarGreen", "CarYellow"]
LEAVES = ["Leaves", "LeavesDark", "LeavesLight"]
# Set pieces whose footprint reaches past the usual clearance, by prefab: half sizes across x and z.
FOOTPRINTS = {"Office": (6, 6), "ConstructionSite": (8, 8), "Gorilla": (4, 4), "Bear": (4, 4),
              "Container": (2.5, 4), "StreetCar": (2, 3.5)}


# ---- reading a level ----------------------------------------------------------

class Rect:
    def __init__(self, x0, z0, x1, z1):
        self.x0, self.z0, self.x1, self.z1 = min(x0, x1), min(z0, z1), max(x0, x1), max(z0, z1)

    def overlaps(self, o, margin=0.0):
        return (self.x0 < o.x1 + margin and o.x0 < self.x1 + margin and
                self.z0 < o.z1 + margin and o.z0 < self.z1 + margin)

    def grown(self, m):
        return Rect(self.x0 - m, self.z0 - m, self.x1 + m, self.z1 + m)

    def width(self):
        return self.x1 - self.x0

    def depth(self):
        return self.z1 - self.z0


def rotated(v, yaw):
    """`v` (x, z) turned `yaw` degrees about +y, as the engine turns it."""
    a = math.radians(yaw)
    return (v[0] * math.cos(a) + v[1] * math.sin(a), -v[0] * math.sin(a) + v[1] * math.cos(a))


class Level:
    """What a level's content holds, in the level's space."""

    def __init__(self, doc):
        self.roads = []      # Rect, the widest first
        self.keep = []       # Rect: nothing solid may stand here
        self.paths = []      # point lists of the paths play follows
        self.launcher = None
        self._walk(doc, (0, 0, 0), 0, top=True)
        self.roads.sort(key=lambda r: -min(r.width(), r.depth()))

    def _walk(self, o, at, yaw, top=False, traffic=False):
        t = o.get("transform", {})
        p = t.get("position", [0, 0, 0])
        off = rotated((p[0], p[2]), yaw)
        pos = (at[0] + off[0], at[1] + p[1], at[2] + off[1]) if not top else (0, 0, 0)
        own_yaw = yaw + (t.get("rotation", [0, 0, 0])[1] if not top else 0)
        name = o.get("name", "")
        traffic = traffic or name == "Traffic"
        for c in o.get("components", []):
            f = c.get("fields", {})
            if c["type"] == "MeshRenderer" and f.get("shape") == "Box" and (
                    name == "Road" or f.get("materials") == ["Road"]):
                sx, sz = f["size"][0] / 2, f["size"][2] / 2
                self.roads.append(Rect(pos[0] - sx, pos[2] - sz, pos[0] + sx, pos[2] + sz))
            elif c["type"] == "WaypointPath" and not traffic:
                self.paths.append([(q[0] + pos[0], q[2] + pos[2]) for q in f["points"]])
            elif c["type"] == "BoxCollider" and not top and not traffic:
                size, center = f.get("size", [1, 1, 1]), f.get("center", [0, 0, 0])
                cx, cz = pos[0] + center[0], pos[2] + center[2]
                self.keep.append(Rect(cx - size[0] / 2, cz - size[2] / 2, cx + size[0] / 2, cz + size[2] / 2))
        prefab = o.get("prefab")
        if prefab == "MissileLauncher":
            self.launcher = pos
        if not top and not traffic and (prefab or not o.get("components")) and name != "SetPieces":
            hx, hz = FOOTPRINTS.get(prefab, (0, 0))
            self.keep.append(Rect(pos[0] - hx, pos[2] - hz, pos[0] + hx, pos[2] + hz).grown(CLEARANCE))
        if prefab in (None, "") or top:
            for child in o.get("children", []):
                self._walk(child, pos, own_yaw, traffic=traffic)

    def path_rects(self):
        """Boxes round each leg of every path play follows."""
        out = []
        for points in self.paths:
            for a, b in zip(points, points[1:]):
                steps = max(1, int(math.hypot(b[0] - a[0], b[1] - a[1]) / 2))
                for i in range(steps + 1):
                    x = a[0] + (b[0] - a[0]) * i / steps
                    z = a[1] + (b[1] - a[1]) * i / steps
                    out.append(Rect(x, z, x, z).grown(PATH_CLEARANCE))
        return out


# ---- writing the prefab -------------------------------------------------------

def r2(v):
    v = round(v, 2)
    return 0.0 if v == 0 else v


def obj(name, position, yaw=0.0, components=None, children=None, model=None, overrides=None, scale=None):
    o = {"name": name}
    if model:
        o["model"] = model
    t = {"position": [r2(position[0]), r2(position[1]), r2(position[2])]}
    if yaw % 360:
        t["rotation"] = [0, r2(yaw % 360), 0]
    if scale:
        t["scale"] = [r2(s) for s in scale]
    o["transform"] = t
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    if overrides:
        o["overrides"] = overrides
    return o


def box_collider(center, size):
    return {"type": "BoxCollider", "fields": {"center": [r2(c) for c in center], "size": [r2(s) for s in size]}}


def shape(name, rect, top, thickness, material):
    """A flat box over `rect` whose top is at `top`, drawn as part of the
    level's streets model (see write_streets); `name` is for reading only."""
    return (name, rect, top, thickness, material)


def tinted(node, *materials):
    return {node + "#MeshRenderer": {"materials": list(materials)}}


# ---- the layout -------------------------------------------------------------

# The way a building faces: its front towards the street.
FACING = {"+x": 90.0, "-x": 270.0, "+z": 0.0, "-z": 180.0}


def footprint(at, facing, width, depth):
    """The rectangle of a building whose front centre is `at`."""
    x, z = at
    if facing == "+x":
        return Rect(x - depth, z - width / 2, x, z + width / 2)
    if facing == "-x":
        return Rect(x, z - width / 2, x + depth, z + width / 2)
    if facing == "+z":
        return Rect(x - width / 2, z - depth, x + width / 2, z)
    return Rect(x - width / 2, z, x + width / 2, z + depth)


class City:
    def __init__(self, number, level, params):
        self.n = number
        self.level = level
        self.p = params
        self.rng = random.Random(params["seed"])
        self.blocked = []         # what buildings must not overlap
        self.furniture_keep = list(level.keep)
        self.buildings, self.pavements, self.marks, self.furniture = [], [], [], []
        self.landmarks, self.towers, self.grounds = [], [], []
        self.strips = []          # (pavement Rect, road side facing, road Rect, main?)
        self.count = {}

    def name(self, base):
        self.count[base] = self.count.get(base, 0) + 1
        return "%s%d" % (base, self.count[base])

    def free(self, rect, extra=()):
        return not any(rect.overlaps(b) for b in self.blocked) and not any(rect.overlaps(b) for b in extra)

    # -- pavements, kerbs and markings --

    def lay_streets(self):
        roads = self.level.roads
        paved = []
        for i, road in enumerate(roads):
            main = i == 0
            along_z = road.depth() >= road.width()
            width = MAIN_PAVEMENT if main else SIDE_PAVEMENT
            for side in (-1, 1):
                bay = 0.0 if main or side < 0 else PARKING_BAY
                if along_z:
                    edge = road.x1 if side > 0 else road.x0
                    strip = Rect(edge + side * bay, road.z0, edge + side * (bay + width), road.z1)
                    facing = "-x" if side > 0 else "+x"
                else:
                    edge = road.z1 if side > 0 else road.z0
                    strip = Rect(road.x0, edge + side * bay, road.x1, edge + side * (bay + width))
                    facing = "-z" if side > 0 else "+z"
                for piece in self.cut(strip, roads + paved, along_z):
                    paved.append(piece)
                    self.strips.append((piece, facing, road, main))
                    self.pavements.append(shape(self.name("Pavement"), piece, PAVEMENT_TOP, 0.2, "Pavement"))
                    kerb = self.kerb(piece, facing)
                    self.pavements.append(shape(self.name("Kerb"), kerb, KERB_TOP, 0.25, "Kerb"))
                if bay:
                    lane = (Rect(edge, road.z0, edge + side * bay, road.z1) if along_z
                            else Rect(road.x0, edge, road.x1, edge + side * bay))
                    for piece in self.cut(lane, roads + paved, along_z):
                        self.pavements.append(shape(self.name("ParkingBay"), piece, 0.05, 0.1, "Road"))
                        self.park(piece, along_z, road)
            self.markings(road, along_z, main)
        self.blocked += [p.grown(0.1) for p in paved] + [r.grown(0.1) for r in roads]

    @staticmethod
    def cut(strip, others, along_z):
        """`strip` less whatever of `others` crosses it, as pieces along its length."""
        lo, hi = (strip.z0, strip.z1) if along_z else (strip.x0, strip.x1)
        holes = []
        for o in others:
            if o.overlaps(strip, -0.01):
                holes.append((o.z0, o.z1) if along_z else (o.x0, o.x1))
        pieces, at = [], lo
        for a, b in sorted(holes):
            if a > at + 0.5:
                pieces.append((at, min(a, hi)))
            at = max(at, b)
        if hi > at + 0.5:
            pieces.append((at, hi))
        return [Rect(strip.x0, a, strip.x1, b) if along_z else Rect(a, strip.z0, b, strip.z1) for a, b in pieces]

    @staticmethod
    def kerb(piece, facing):
        """The kerbstones along the road side of a pavement piece."""
        if facing == "-x":
            return Rect(piece.x0, piece.z0, piece.x0 + KERB_WIDTH, piece.z1)
        if facing == "+x":
            return Rect(piece.x1 - KERB_WIDTH, piece.z0, piece.x1, piece.z1)
        if facing == "-z":
            return Rect(piece.x0, piece.z0, piece.x1, piece.z0 + KERB_WIDTH)
        return Rect(piece.x0, piece.z1 - KERB_WIDTH, piece.x1, piece.z1)

    def markings(self, road, along_z, main):
        """A dashed centre line, edge lines, and a zebra crossing before
        every junction the road meets."""
        def mark(x, z, sx, sz, base="Mark"):
            self.marks.append(shape(self.name(base), Rect(x - sx / 2, z - sz / 2, x + sx / 2, z + sz / 2),
                                    MARK_Y, 0.02, "Marking"))
        lo, hi = (road.z0, road.z1) if along_z else (road.x0, road.x1)
        mid = (road.x0 + road.x1) / 2 if along_z else (road.z0 + road.z1) / 2
        half = (road.width() if along_z else road.depth()) / 2
        crossings = []
        for other in self.level.roads:
            if other is road or not other.overlaps(road, 0.5):
                continue
            a, b = (other.z0, other.z1) if along_z else (other.x0, other.x1)
            if a > lo + 1:
                crossings.append(a - 4)
            if b < hi - 1:
                crossings.append(b + 4)
        s = lo + 3
        while s < hi - 3:
            if not any(abs(s - c) < 5 for c in crossings) and not self.under_junction(road, along_z, s):
                if along_z:
                    mark(mid, s, 0.15, 3)
                else:
                    mark(s, mid, 3, 0.15)
            s += 9
        if main:
            for e in (-1, 1):
                pos = mid + e * (half - 0.35)
                if along_z:
                    mark(pos, (lo + hi) / 2, 0.12, hi - lo - 2, "EdgeLine")
                else:
                    mark((lo + hi) / 2, pos, hi - lo - 2, 0.12, "EdgeLine")
        for c in crossings:
            stripes = int((2 * half - 1) / 1.0)
            for k in range(stripes):
                across = mid - half + 0.9 + k * (2 * half - 1.8) / max(1, stripes - 1)
                if along_z:
                    mark(across, c, 0.5, 3, "Zebra")
                else:
                    mark(c, across, 3, 0.5, "Zebra")

    def under_junction(self, road, along_z, s):
        for other in self.level.roads:
            if other is road:
                continue
            if along_z and other.z0 - 1 < s < other.z1 + 1 and other.overlaps(road, 0.1):
                return True
            if not along_z and other.x0 - 1 < s < other.x1 + 1 and other.overlaps(road, 0.1):
                return True
        return False

    def park(self, lane, along_z, road):
        """Cars along a parking bay, some bays left empty."""
        share = self.p.get("parking", 0.5)
        length = lane.depth() if along_z else lane.width()
        slots = int((length - 2) / 6.5)
        for k in range(slots):
            if self.rng.random() > share:
                continue
            s = (lane.z0 if along_z else lane.x0) + 1 + 6.5 * k + 3.25
            c = ((lane.x0 + lane.x1) / 2, s) if along_z else (s, (lane.z0 + lane.z1) / 2)
            spot = Rect(c[0], c[1], c[0], c[1]).grown(2.3)
            if any(spot.overlaps(r) for r in self.level.keep):
                continue
            yaw = (0 if along_z else 90) + (180 if self.rng.random() < 0.5 else 0)
            paint = self.rng.choice(CAR_PAINTS)
            self.furniture.append(obj(self.name("ParkedCar"), (c[0], 0, c[1]), yaw, model="city_parked_car",
                                      components=[box_collider((0, 0.75, 0), (1.8, 1.5, 4.2))],
                                      overrides=tinted("ParkedCar", paint)))

    # -- buildings --

    def lay_blocks(self):
        weights = DISTRICTS[self.p["district"]]
        kinds = [k for k in weights for _ in range(weights[k])]
        extra = self.level.keep + self.level.path_rects() + [Rect(*c) for c in self.p.get("clear", [])]
        self.extra = extra
        for piece, facing, road, main in self.strips:
            along_z = facing in ("+x", "-x")
            # The building line, a hand's breadth behind the pavement's edge.
            back = {"+x": -0.15, "-x": 0.15, "+z": -0.15, "-z": 0.15}[facing]
            line = back + ((piece.x0 if facing == "+x" else piece.x1) if along_z else (
                piece.z0 if facing == "+z" else piece.z1))
            lo, hi = (piece.z0, piece.z1) if along_z else (piece.x0, piece.x1)
            s, last = lo, None
            while s < hi - 6:
                placed = False
                for _ in range(4):
                    kind = self.rng.choice(kinds)
                    model = self.rng.choice(KINDS[kind])
                    if model == last:
                        continue
                    _, width, depth, height = city.BUILDINGS[model]
                    if s + width > hi:
                        continue
                    centre = s + width / 2
                    at = (line, centre) if along_z else (centre, line)
                    rect = footprint(at, facing, width, depth)
                    if self.free(rect, extra):
                        self.add_building(model, kind, at, facing, width, depth, height)
                        last = model
                        s += width + self.rng.choice((0.0, 0.0, 0.4, 1.2))
                        placed = True
                        break
                if not placed:
                    s += 2.0

    def add_building(self, model, kind, at, facing, width, depth, height, name=None, tint=None):
        rect = footprint(at, facing, width, depth)
        self.blocked.append(rect)
        self.furniture_keep.append(rect.grown(0.3))
        tint = tint or self.rng.choice(TINTS.get(kind, TINTS["flats"]))
        o = obj(name or self.name(kind.title()), (at[0], 0, at[1]), FACING[facing], model=model,
                components=[box_collider((0, height / 2, -depth / 2), (width, height, depth))],
                overrides=tinted("Building", tint, ""))
        self.buildings.append(o)
        return o

    def close_ends(self):
        """A row of buildings across each end of a road that meets no other,
        so the street never runs out into the open."""
        for i, road in enumerate(self.level.roads):
            along_z = road.depth() >= road.width()
            for end in (-1, 1):
                if along_z:
                    tip = road.z0 if end < 0 else road.z1
                    if any(o is not road and o.z0 - 1 < tip < o.z1 + 1 and o.overlaps(road, 1)
                           for o in self.level.roads):
                        continue
                    start = self.p.get("south_end", tip - 6) if end < 0 and i == 0 else tip + end * 6
                    facing = "-z" if end > 0 else "+z"
                    span = (road.x0 - (MAIN_PAVEMENT if i == 0 else SIDE_PAVEMENT) - 14,
                            road.x1 + (MAIN_PAVEMENT if i == 0 else SIDE_PAVEMENT + PARKING_BAY) + 14)
                    self.row(span, start, facing, along_x=True)

    def row(self, span, line, facing, along_x):
        weights = DISTRICTS[self.p["district"]]
        kinds = [k for k in weights for _ in range(weights[k])]
        s = span[0]
        while s < span[1] - 6:
            kind = self.rng.choice(kinds)
            model = self.rng.choice(KINDS[kind])
            _, width, depth, height = city.BUILDINGS[model]
            centre = s + width / 2
            at = (centre, line) if along_x else (line, centre)
            if self.free(footprint(at, facing, width, depth), self.extra):
                self.add_building(model, kind, at, facing, width, depth, height)
                s += width
            else:
                s += 2

    # -- street furniture --

    def lay_furniture(self):
        lit = self.p.get("lamps_lit", False)
        for piece, facing, road, main in self.strips:
            along_z = facing in ("+x", "-x")
            lo, hi = (piece.z0, piece.z1) if along_z else (piece.x0, piece.x1)
            # Across the pavement: 0 at the kerb, 1 at the building line.
            kerb = (piece.x0 if facing == "-x" else piece.x1) if along_z else (
                piece.z0 if facing == "-z" else piece.z1)
            inward = {"-x": 1, "+x": -1, "-z": 1, "+z": -1}[facing]
            depth = piece.width() if along_z else piece.depth()
            to_road = FACING[facing]  # the way the buildings face: towards the road

            def at(s, across):
                c = kerb + inward * across
                return (c, s) if along_z else (s, c)

            def spot_free(p, r):
                box = Rect(p[0], p[1], p[0], p[1]).grown(r)
                return not any(box.overlaps(k) for k in self.furniture_keep)

            # Along the main road the lamps, trees, benches and bins stand by
            # the building line, leaving the pavement by the kerb free: the
            # horse rides there beside a getaway car in the right-hand lane,
            # and the level's own set pieces stand there. Elsewhere lamps and
            # trees stand by the kerb, as streets have them.
            lamp_at, tree_at = (depth - 0.6, depth - 1.1) if main else (0.55, 1.1)
            phase = self.rng.uniform(4, LAMP_SPACING - 4)
            s = lo + phase
            while s < hi - 2:
                p = at(s, lamp_at)
                if spot_free(p, 0.6):
                    lamp = obj(self.name("Lamp"), (p[0], 0, p[1]), to_road, model="city_lamp",
                               components=[box_collider((0, 3, 0), (0.3, 6, 0.3))])
                    if lit:
                        lamp["children"] = [obj("Glow", (0, 5.85, 1.5), components=[{"type": "Light", "fields": {
                            "color": [1.0, 0.82, 0.55, 1], "intensity": 1.6, "range": 14}}])]
                    self.furniture.append(lamp)
                s += LAMP_SPACING if main else LAMP_SPACING * 1.4
            s = lo + phase + TREE_SPACING / 2
            while s < hi - 2 and main:
                p = at(s, tree_at)
                if spot_free(p, 1.2):
                    k = 0.85 + 0.3 * self.rng.random()
                    self.furniture.append(obj(self.name("Tree"), (p[0], 0, p[1]), self.rng.uniform(0, 360),
                                              model="city_tree", scale=(k, k, k),
                                              components=[box_collider((0, 1.4, 0), (0.4, 2.8, 0.4))],
                                              overrides=tinted("Tree", self.rng.choice(LEAVES), "")))
                s += TREE_SPACING
            # By the building line: benches, bins and one bus stop a long street.
            s = lo + self.rng.uniform(6, 16)
            stop_done = not main or hi - lo < 120
            while s < hi - 4:
                p = at(s, depth - 0.8)
                if not stop_done and s > (lo + hi) / 2 and spot_free(at(s, depth - 1.0), 2.2):
                    q = at(s, depth - 1.0)
                    self.furniture.append(obj(self.name("BusStop"), (q[0], 0, q[1]), to_road, model="city_bus_stop",
                                              components=[box_collider((0, 1.25, -0.4), (3.2, 2.5, 0.6))]))
                    stop_done = True
                elif spot_free(p, 1.1):
                    if self.rng.random() < 0.55:
                        self.furniture.append(obj(self.name("Bench"), (p[0], 0, p[1]), to_road, model="city_bench",
                                                  components=[box_collider((0, 0.5, 0), (1.8, 1.0, 0.5))]))
                    else:
                        self.furniture.append(obj(self.name("Bin"), (p[0], 0, p[1]), 0, model="city_bin",
                                                  components=[box_collider((0, 0.45, 0), (0.6, 0.9, 0.6))]))
                s += self.rng.uniform(18, 34)
        self.traffic_lights()

    def traffic_lights(self):
        """A light at each corner where a side road meets another, facing
        the traffic coming up to it."""
        main = self.level.roads
        seen = set()
        for road in main[1:]:
            for other in main:
                if other is road or not road.overlaps(other, 0.5):
                    continue
                along_z = road.depth() >= road.width()
                corners = []
                if along_z:
                    for z, face in ((other.z0 - 0.6, 180), (other.z1 + 0.6, 0)):
                        if road.z0 < z < road.z1:
                            corners.append(((road.x0 - 0.6, z), face))
                            corners.append(((road.x1 + 0.6 + PARKING_BAY, z), face))
                else:
                    # Past the main road's wide pavement, where the side road begins.
                    wide = MAIN_PAVEMENT - 0.2 if other is main[0] else 0.0
                    for x, face in ((other.x0 - 0.6 - wide, 270), (other.x1 + 0.6 + wide, 90)):
                        if road.x0 < x < road.x1:
                            corners.append(((x, road.z0 - 0.6), face))
                            corners.append(((x, road.z1 + 0.6), face))
                for (x, z), face in corners:
                    spot = Rect(x, z, x, z).grown(0.4)
                    if (round(x, 1), round(z, 1)) in seen or any(spot.overlaps(k) for k in self.level.keep):
                        continue
                    seen.add((round(x, 1), round(z, 1)))
                    self.furniture.append(obj(self.name("TrafficLight"), (x, 0, z), face,
                                              model="city_traffic_light",
                                              components=[box_collider((0, 1.6, 0), (0.3, 3.2, 0.3))]))

    # -- the skyline --

    def lay_skyline(self):
        """Towers well beyond the blocks on every side, too far to reach,
        for the haze to soften."""
        xs = [r.x0 for r in self.level.roads] + [r.x1 for r in self.level.roads]
        zs = [r.z0 for r in self.level.roads] + [r.z1 for r in self.level.roads]
        box = Rect(min(xs) - 70, min(zs) - 90, max(xs) + 70, max(zs) + 60)
        if self.level.launcher:
            box.z0 = min(box.z0, self.level.launcher[2] - 60)
        tall = {"docks": 0.6, "industrial": 0.7, "suburb": 0.5}.get(self.p["district"], 1.0)
        shades = ["FacadeGrey", "FacadeBlue", "FacadeSand", "FacadeWhite"]

        def ring(x0, z0, x1, z1, along_x):
            s = x0 if along_x else z0
            end = x1 if along_x else z1
            while s < end:
                w = self.rng.uniform(14, 30)
                d = self.rng.uniform(14, 30)
                h = self.rng.uniform(22, 75) * tall
                out = self.rng.uniform(0, 50)
                if along_x:
                    pos = (s + w / 2, z0 + (out if z0 > 0 else -out))
                else:
                    pos = (x0 + (out if x0 > 0 else -out), s + w / 2)
                self.towers.append(((pos[0], pos[1]), (w, h, d), self.rng.choice(shades)))
                s += w + self.rng.uniform(4, 20)

        ring(box.x0, box.z0, box.x1, box.z0, True)
        ring(box.x0, box.z1, box.x1, box.z1, True)
        ring(box.x0, box.z0, box.x0, box.z1, False)
        ring(box.x1, box.z0, box.x1, box.z1, False)

    # -- the whole prefab --

    def build(self):
        self.lay_streets()
        landmarks = Landmarks(self)
        for name in self.p.get("landmarks", []):
            getattr(landmarks, name)()
        self.furniture_keep += [Rect(*r) for r in self.p.get("clear", []) + self.p.get("squares", [])]
        self.furniture_keep += self.level.path_rects()
        for square in self.p.get("squares", []):
            self.grounds.append(shape(self.name("Square"), Rect(*square), PAVEMENT_TOP - 0.01, 0.1, "Pavement"))
        self.lay_blocks()
        self.close_ends()
        self.lay_furniture()
        self.lay_skyline()
        groups = [("Blocks", self.buildings), ("Furniture", self.furniture), ("Landmarks", self.landmarks)]
        children = [obj("Streets", (0, 0, 0), model="city_streets_%d" % self.n),
                    obj("Skyline", (0, 0, 0), model="city_skyline_%d" % self.n)]
        if "look" in self.p:
            children.insert(0, self.look(self.p["look"]))
        return {"name": "City%d" % self.n,
                "children": children + [{"name": n, "children": c} for n, c in groups if c]}

    @staticmethod
    def look(look):
        """The level's time of day: its sky, haze and light in shade, and its
        sun (or moon) shining `elevation` degrees down towards `heading`
        (degrees round from +z towards +x)."""
        sun = look["sun"]
        light = {"type": "Light", "fields": {"type": "Directional", "color": sun["color"] + [1],
                                             "intensity": sun["intensity"]}}
        air = {"type": "Atmosphere", "fields": {"skyColor": look["sky"] + [1], "hazeColor": look["haze"] + [1],
                                                "fogDensity": look["fog"], "ambient": look.get("ambient", 1)}}
        o = obj("Look", (0, 0, 0), components=[air])
        o["children"] = [{"name": "Sun", "transform": {"rotation": [sun["elevation"], sun["heading"] % 360, 0]},
                          "components": [light]}]
        return o

    def flats(self):
        """Everything flat the streets model draws, the landmarks' grounds first (they lie lowest)."""
        return self.grounds + self.pavements + self.marks


class Landmarks:
    """The places a level's story happens, laid by hand in the level's space."""

    def __init__(self, c):
        self.c = c

    def piece(self, model, at, yaw, collider=None, name=None, tint=None, node=None):
        comps = [box_collider(*collider)] if collider else None
        o = obj(name or self.c.name(model.replace("city_", "").title().replace("_", "")), (at[0], 0, at[1]), yaw,
                model=model, components=comps, overrides=tinted(node, tint, "") if tint else None)
        self.c.landmarks.append(o)
        return o

    def ground(self, name, rect, material, top=0.03):
        self.c.grounds.append(shape(name, rect, top, 0.04, material))

    def fence(self, model, a, b, length, height, name):
        """Sections of `model` from a to b (a straight line along x or z)."""
        dx, dz = b[0] - a[0], b[1] - a[1]
        total = math.hypot(dx, dz)
        yaw = math.degrees(math.atan2(dx, dz)) - 90
        sections = int(total / length + 0.5)
        for k in range(sections):
            t = (k + 0.5) * length / total
            self.piece(model, (a[0] + dx * t, a[1] + dz * t), yaw, name=self.c.name(name))
        # One wall for the whole line, not one a section.
        mid = (a[0] + dx * sections * length / total / 2, a[1] + dz * sections * length / total / 2)
        self.c.landmarks.append(obj(self.c.name(name + "Wall"), (mid[0], 0, mid[1]), yaw,
                                    components=[box_collider((0, height / 2, 0), (sections * length, height, 0.2))]))

    def zoo(self):
        """Level 2: the zoo's grounds right of the road, the bear's and the
        gorilla's ground inside a railing open towards the road, where the
        bear gets loose."""
        self.ground("ZooLawn", Rect(12.6, 8, 34, 86), "Lawn")
        self.ground("AnimalsGround", Rect(13, 22, 24, 66), "Sand", top=0.05)
        self.fence("city_railing", (34, 10), (34, 85), 3.0, 1.6, "ZooRailing")
        self.fence("city_railing", (13.5, 9), (33, 9), 3.0, 1.6, "ZooRailing")
        self.fence("city_railing", (13.5, 85), (33, 85), 3.0, 1.6, "ZooRailing")
        for z in (14, 40, 78):
            self.piece("city_tree", (30, z), 40 * z, ((0, 1.4, 0), (0.4, 2.8, 0.4)), tint="Leaves", node="Tree")
        self.piece("city_shop_c", (24.5, 86.5), 180, ((0, 3.4, -5), (8, 6.8, 10)), name="ZooKiosk",
                   tint="FacadeGreen", node="Building")

    def park_pond(self):
        """Level 2: a park round the pond left of the road."""
        self.ground("ParkLawn", Rect(-36, 78, -12.6, 122), "Lawn")
        for x, z in ((-33, 82), (-33, 118), (-14.5, 119), (-34, 100)):
            self.piece("city_tree", (x, z), x * z, ((0, 1.4, 0), (0.4, 2.8, 0.4)), tint="LeavesDark", node="Tree")
        self.piece("city_bench", (-13.8, 100), 90, ((0, 0.5, 0), (1.8, 1.0, 0.5)))

    def gang_office(self):
        """Level 3: the gang's office block round the office room, its doorway
        towards the road; the room inside is the level's own."""
        o = self.piece("city_gang_office", (-12.7, 30), 90, None, name="GangOffice", tint="FacadeGrey",
                       node="Building")
        # Solid where it is solid: the front either side of the doorway, the
        # lintel, the shell's walls, and the floors above the room.
        o["components"] = [
            box_collider((-3.6, 1.6, -0.15), (3.8, 3.2, 0.3)),
            box_collider((3.6, 1.6, -0.15), (3.8, 3.2, 0.3)),
            box_collider((0, 2.9, -0.15), (3.4, 0.6, 0.3)),
            box_collider((-5.35, 1.6, -5.5), (0.3, 3.2, 11)),
            box_collider((5.35, 1.6, -5.5), (0.3, 3.2, 11)),
            box_collider((0, 1.6, -10.85), (11, 3.2, 0.3)),
            box_collider((0, 6.5, -5.5), (11, 6.6, 11)),
        ]
        self.c.blocked.append(footprint((-12.7, 30), "+x", 11, 11))

    def launcher_roof(self):
        """Level 3: the roof the missile launcher stands on, its flat top
        under the launcher, at the far end of the street behind the start."""
        at = self.c.level.launcher
        _, width, depth, height = city.BUILDINGS["city_warehouse_b"]
        front = (at[0], at[2] + depth / 2)
        self.c.add_building("city_warehouse_b", "warehouse", front, "+z", width, depth, at[1], name="LauncherRoof",
                            tint="FacadeBrick")
        self.c.p["south_end"] = front[1]
        self.ground("Plaza", Rect(-12.5, front[1] + 0.5, 12.5, self.c.level.roads[0].z0), "Pavement", top=0.06)

    def lookout_yard(self):
        """Levels 4 and 7: the yard where the gang's lookout keeps watch,
        open to the street, fenced behind."""
        self.ground("Yard", Rect(12.6, 22, 34, 60), "Yard")
        self.fence("city_hoarding", (33.5, 22), (33.5, 60), 4.0, 2.4, "YardFence")
        for z in (22.5, 59.5):
            self.fence("city_hoarding", (13, z), (33, z), 4.0, 2.4, "YardFence")

    def city_shop(self):
        """Level 5: the city shop left of the road, where its fire burns."""
        _, width, depth, height = city.BUILDINGS["city_city_shop"]
        self.c.add_building("city_city_shop", "shop", (-12.5, 24), "+x", width, depth, height, name="CityShop",
                            tint="FacadeCream")

    def construction_site(self):
        """Level 6: the building site left of the road: hoarding round it, a
        gate to the road, two tower cranes, the machines' dirt ground and
        the flooded pit."""
        self.ground("SiteGround", Rect(-37, 48, -12.6, 124), "Dirt")
        self.fence("city_hoarding", (-13, 48), (-13, 56), 4.0, 2.4, "Hoarding")
        self.fence("city_hoarding", (-13, 100), (-13, 124), 4.0, 2.4, "Hoarding")
        self.fence("city_hoarding", (-37, 48), (-13, 48), 4.0, 2.4, "Hoarding")
        self.fence("city_hoarding", (-37, 124), (-13, 124), 4.0, 2.4, "Hoarding")
        self.fence("city_hoarding", (-37, 48), (-37, 124), 4.0, 2.4, "Hoarding")
        self.piece("city_crane", (-33, 54), 120, ((0, 15, 0), (2, 30, 2)), name="CraneNorth")
        self.piece("city_crane", (-32, 120), 60, ((0, 15, 0), (2, 30, 2)), name="CraneSouth")


def linear(c):
    """An sRGB colour (as materials.json holds them) in the linear light vertex colours are in."""
    return tuple(v ** 2.2 if i < 3 else v for i, v in enumerate(c))


def write_streets(path, name, flats, colors):
    """One model of every pavement, kerb, parking bay, marking and patch of
    ground of a level: flat boxes, their tops and sides (nothing sees their
    undersides), in vertex colours. glTF's x is the engine's mirrored."""
    g = Gltf(name)
    part = Part(g.material("Streets", (1, 1, 1, 1)))
    for _, r, top, thickness, material in flats:
        c = linear(colors[material])[:3]
        x0, x1, z0, z1, y0, y1 = -r.x1, -r.x0, r.z0, r.z1, top - thickness, top
        inside = ((x0 + x1) / 2, y0 - 1, (z0 + z1) / 2)
        part.quad((x0, y1, z0), (x1, y1, z0), (x1, y1, z1), (x0, y1, z1), c, inside=inside)
        if thickness > 0.05:
            mid = ((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2)
            for a, b in (((x0, z0), (x1, z0)), ((x1, z0), (x1, z1)), ((x1, z1), (x0, z1)), ((x0, z1), (x0, z0))):
                part.quad((a[0], y0, a[1]), (b[0], y0, b[1]), (b[0], y1, b[1]), (a[0], y1, a[1]), c, inside=mid)
    g.node("Streets", mesh=g.mesh("Streets", [part]))
    g.write(path)


def write_skyline(path, name, towers, colors):
    """One model of a level's skyline: plain towers banded with windows."""
    g = Gltf(name)
    part = Part(g.material("Skyline", (1, 1, 1, 1)))
    glass = linear((0.2, 0.25, 0.32, 1))[:3]
    for (x, z), (w, h, d), tint in towers:
        c = linear(colors[tint])[:3]
        cx, cz = -x, z
        part.box((cx, h / 2, cz), (w, h, d), c)
        for k in range(int((h - 3) / 6)):
            y = 3 + k * 6
            for sx, sz, nx, nz, span in ((0, 1, 0, 1, w), (0, -1, 0, -1, w), (1, 0, 1, 0, d), (-1, 0, -1, 0, d)):
                fx, fz = cx + nx * (w / 2 + 0.05), cz + nz * (d / 2 + 0.05)
                ux, uz = (abs(nz), 0) if nz else (0, abs(nx))
                half = span / 2 - 1
                a = (fx - ux * half, y, fz - uz * half)
                b = (fx + ux * half, y, fz + uz * half)
                part.quad(a, b, (b[0], y + 2.6, b[2]), (a[0], y + 2.6, a[2]), glass, inside=(cx, y, cz))
    g.node("Skyline", mesh=g.mesh("Skyline", [part]))
    g.write(path)


def main():
    with open(os.path.join(ROOT, "content", "city", "layout.json")) as f:
        layout = json.load(f)
    with open(os.path.join(ROOT, "content", "materials.json")) as f:
        colors = {k: v["color"] for k, v in json.load(f).items()}
    for key in sorted(layout["levels"], key=int):
        n = int(key)
        with open(os.path.join(ROOT, "content", "prefabs", "Level%d.json" % n)) as f:
            level = Level(json.load(f))
        laid = City(n, level, dict(layout["levels"][key]))
        prefab = laid.build()
        models = os.path.join(ROOT, "content", "models")
        write_streets(os.path.join(models, "city_streets_%d.glb" % n), "city_streets_%d" % n, laid.flats(), colors)
        write_skyline(os.path.join(models, "city_skyline_%d.glb" % n), "city_skyline_%d" % n, laid.towers, colors)
        with open(os.path.join(ROOT, "content", "prefabs", "City%d.json" % n), "w") as f:
            json.dump(prefab, f, indent=1, separators=(",", ": "))
            f.write("\n")


if __name__ == "__main__":
    main()
