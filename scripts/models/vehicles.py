"""The vehicles: the getaway bike, car, van and truck, three kinds of
traffic car, the police car, the bus, the tram and the patrol van.

One style for all of them: flat-shaded boxes in vertex colours, windows of
tinted glass with the driver seen through them, lamps that glow. Each model
stands on y = 0 facing +z and fits inside the collider of the prefab that
carries it (its docstring gives the size).

The material slots are the same in every model, so a prefab repaints any
of them the same way:

  0 Paint      the body colour: a renderer's slot 0 repaints the car
  1 Detail     white, coloured by its vertices: trim, tyres, seats, people
  2 Glass      tinted and see-through
  3 Headlight  glows warm white
  4 BackLight  glows red

Wheels are nodes of their own named Wheel..., each turning about the x axis
through its origin, so the game turns them by the distance driven. Lamps an
effect switches on and off (the police car's back lights and siren heads)
are nodes of their own too, glowing over a dark lens in the body that shows
while they are off.

Each vehicle also has a far model, NAME_far, for the distance: one node,
the paint and one part of everything else in plain colours (glass dark,
lamps bright, the wheels fixed in place, nothing of the inside), drawn in
two batches a kind however many are on the street.
"""

import math

from gltf import Gltf, Part, add, merge

WHITE = (1, 1, 1)
TRIM = (0.05, 0.05, 0.06)
TYRE = (0.035, 0.035, 0.04)
RIM = (0.55, 0.56, 0.6)
HUB = (0.2, 0.2, 0.22)
CHROME = (0.72, 0.72, 0.75)
INTERIOR = (0.07, 0.07, 0.08)
PLATE = (0.85, 0.83, 0.65)
GLASS_FAR = (0.12, 0.16, 0.2)
HEAD_FAR = (1.0, 0.97, 0.88)
BACK_FAR = (0.75, 0.05, 0.03)
LENS_RED = (0.22, 0.02, 0.02)
LENS_BLUE = (0.02, 0.04, 0.22)
LENS_CLEAR = (0.55, 0.55, 0.5)
SKIN = (0.87, 0.66, 0.52)
HAIR = (0.12, 0.08, 0.05)

# Who sits in the vehicles: clothes, head.
THIEF = {"jacket": (0.06, 0.06, 0.07), "legs": (0.12, 0.12, 0.16), "head": "helmet", "helmet": (0.35, 0.03, 0.03)}
PILLION = {"jacket": (0.16, 0.2, 0.1), "legs": (0.1, 0.1, 0.12), "head": "helmet", "helmet": (0.05, 0.05, 0.06)}
DRIVER = {"jacket": (0.2, 0.25, 0.35), "legs": (0.1, 0.1, 0.12), "head": "hair"}
CROOK = {"jacket": (0.05, 0.05, 0.05), "legs": (0.05, 0.05, 0.05), "head": "cap", "cap": (0.05, 0.05, 0.06)}
COP = {"jacket": (0.1, 0.14, 0.3), "legs": (0.07, 0.09, 0.18), "head": "cap", "cap": (0.05, 0.07, 0.15)}
PASSENGERS = [
    {"jacket": (0.5, 0.12, 0.1), "head": "hair"},
    {"jacket": (0.15, 0.35, 0.2), "head": "hair"},
    {"jacket": (0.6, 0.55, 0.45), "head": "hair"},
    {"jacket": (0.2, 0.2, 0.45), "head": "hair"},
]


class Kit:
    """A vehicle's model under way: its parts in the shared material slots,
    its wheels and switched lamps, written as the near model or the far one."""

    def __init__(self, name, paint):
        self.name, self.color = name, paint
        self.paint = Part(0)
        self.detail = Part(1)
        self.inside = Part(1)  # seen through the windows only: left out far away
        self.riders = Part(1)  # a bike's riders far away (near, the people's models sit there)
        self.glass = Part(2)
        self.head = Part(3)
        self.back = Part(4)
        self.wheel = None       # (near part, far part) about the axle
        self.wheel_places = []  # (name, x, y, z)
        self.lamp_list = []     # (name, colour, at, size)

    def wheels(self, parts, places):
        """parts: the wheel (near, far) about its axle along x; places:
        (name, x, y, z) of each wheel's axle centre."""
        self.wheel, self.wheel_places = parts, places

    def lamp(self, name, colour, at, size):
        """A switched lamp ("red" as the back lights, "siren red", "siren
        blue"): a glowing box of its own node, just proud of its lens. Lamps
        of one colour share a unit box scaled by their node, so they are
        drawn together."""
        self.lamp_list.append((name, colour, at, size))

    def _materials(self, g, far):
        g.material("Paint", self.color + (1,))
        g.material("Detail", (1, 1, 1, 1))
        if far:
            return
        g.material("Glass", (0.28, 0.38, 0.45, 0.55), alpha="BLEND")
        g.material("Headlight", (1.0, 0.97, 0.85, 1), emissive=(1.0, 0.95, 0.8))
        g.material("BackLight", (0.8, 0.05, 0.03, 1), emissive=(0.9, 0.05, 0.02))

    def write_near(self, path):
        g = Gltf(self.name)
        self._materials(g, far=False)
        g.node("Body", mesh=g.mesh("Body", [self.paint, merge(1, [self.detail, self.inside]), self.glass,
                                            self.head, self.back]))
        wheel = g.mesh("Wheel", [self.wheel[0]])
        for name, x, y, z in self.wheel_places:
            g.node(name, t=(x, y, z), mesh=wheel)
        glows = {"red": 4}
        meshes = {}
        for name, colour, at, size in self.lamp_list:
            if colour not in glows:
                glows[colour] = g.material(colour.title().replace(" ", ""), *{
                    "siren red": ((1.0, 0.1, 0.06, 1), (1.0, 0.08, 0.04)),
                    "siren blue": ((0.1, 0.3, 1.0, 1), (0.1, 0.3, 1.0))}[colour])
            if colour not in meshes:
                p = Part(glows[colour])
                p.box((0, 0, 0), (1, 1, 1), WHITE)
                meshes[colour] = g.mesh("Lamp%d" % len(meshes), [p])
            g.node(name, t=at, s=size, mesh=meshes[colour])
        g.write(path)

    def write_far(self, path):
        g = Gltf(self.name + "_far")
        self._materials(g, far=True)
        parts = [self.detail, self.riders, recoloured(self.glass, GLASS_FAR), recoloured(self.head, HEAD_FAR),
                 recoloured(self.back, BACK_FAR)]
        parts += [moved(self.wheel[1], (x, y, z)) for _, x, y, z in self.wheel_places]
        g.node("Body", mesh=g.mesh("Body", [self.paint, merge(1, parts)]))
        g.write(path)


def recoloured(part, color):
    out = merge(part.material, [part])
    rgba = tuple(int(round(c * 255)) for c in color) + (255,)
    out.colors = [rgba] * len(out.positions)
    return out


def moved(part, offset):
    out = merge(part.material, [part])
    out.positions = [tuple(round(v, 5) for v in add(q, offset)) for q in out.positions]
    return out


def family(name, paint, build):
    """The near and the far model of one vehicle: `build(kit)` shapes it."""
    def kit():
        k = Kit(name, paint)
        build(k)
        return k
    return {name: lambda path: kit().write_near(path), name + "_far": lambda path: kit().write_far(path)}


# ---- wheels -----------------------------------------------------------------

def car_wheel(radius, width):
    """Tyre, rim and a cross of spokes on each face, so the turn shows; far
    away, tyre and rim."""
    p = Part(1)
    p.cylinder((0, 0, 0), radius, width, "x", TYRE, sides=12)
    p.cylinder((0, 0, 0), radius * 0.62, width + 0.02, "x", RIM, sides=10)
    face = width / 2 + 0.012
    for x in (face, -face):
        for a in (0, 90):
            c, s = math.cos(math.radians(a)) * radius * 0.58, math.sin(math.radians(a)) * radius * 0.58
            p.beam((x, c, s), (x, -c, -s), radius * 0.2, 0.02, HUB, up=(1, 0, 0))
    far = Part(1)
    far.cylinder((0, 0, 0), radius, width, "x", TYRE, sides=8)
    far.cylinder((0, 0, 0), radius * 0.62, width + 0.02, "x", RIM, sides=6)
    return p, far


def bike_wheel(radius, width):
    """A thin tyre round a spoked rim and a bright hub; far away, tyre and rim."""
    p = Part(1)
    p.cylinder((0, 0, 0), radius, width, "x", TYRE, sides=14)
    p.cylinder((0, 0, 0), radius * 0.8, width + 0.01, "x", HUB, sides=14)
    face = width / 2 + 0.01
    for x in (face, -face):
        for a in (0, 60, 120):
            c, s = math.cos(math.radians(a)) * radius * 0.78, math.sin(math.radians(a)) * radius * 0.78
            p.beam((x, c, s), (x, -c, -s), 0.03, 0.012, RIM, up=(1, 0, 0))
    p.cylinder((0, 0, 0), radius * 0.2, width + 0.05, "x", CHROME, sides=8)
    far = Part(1)
    far.cylinder((0, 0, 0), radius, width, "x", TYRE, sides=8)
    far.cylinder((0, 0, 0), radius * 0.8, width + 0.01, "x", HUB, sides=8)
    return p, far


# ---- people -----------------------------------------------------------------

def head(part, at, look, size=0.21):
    """A head on the neck point `at`: face, hair or a cap or a helmet."""
    x, y, z = at
    part.box((x, y + 0.04, z), (0.09, 0.08, 0.09), SKIN)
    hy = y + 0.08 + size * 0.55
    part.box((x, hy, z), (size * 0.92, size * 1.1, size), SKIN)
    for ex in (-0.045, 0.045):
        part.box((x + ex, hy + 0.03, z + size / 2 + 0.004), (0.03, 0.022, 0.01), TRIM)
    kind = look["head"]
    if kind == "helmet":
        part.box((x, hy + 0.02, z - 0.01), (size * 1.12, size * 1.2, size * 1.15), look["helmet"], taper=(0.85, 0.85))
        part.box((x, hy + 0.02, z + size * 0.58), (size * 0.9, size * 0.42, 0.02), (0.15, 0.2, 0.25))  # visor
    elif kind == "cap":
        part.box((x, hy + size * 0.6, z), (size * 1.02, size * 0.3, size * 1.05), look["cap"])
        part.box((x, hy + size * 0.48, z + size * 0.62), (size * 0.95, 0.02, size * 0.35), look["cap"])  # peak
    else:
        part.box((x, hy + size * 0.5, z - 0.01), (size * 0.98, size * 0.25, size * 1.04), HAIR)
        part.box((x, hy + size * 0.1, z - size * 0.45), (size * 0.95, size * 0.7, 0.05), HAIR)


def seated(part, hip, look, hands, feet=None, lean=0.1, height=0.44):
    """A seated person in the people's boxy style: `hip` the seat point,
    `hands` the two points they hold (wheel, bars, the rider ahead), `feet`
    where the feet rest (none: only the upper body shows, as in a car).
    `lean` moves the shoulders forwards."""
    x, y, z = hip
    neck = (x, y + height, z + lean)
    part.beam((x, y + 0.02, z), neck, 0.34, 0.21, look["jacket"], taper=1.05)
    part.box((x, y, z), (0.33, 0.12, 0.24), look.get("legs", look["jacket"]))
    head(part, neck, look)
    for side in (1, -1):
        shoulder = (x + side * 0.2, y + height - 0.06, z + lean)
        hand = hands[0] if side > 0 else hands[1]
        elbow = ((shoulder[0] + hand[0]) / 2, (shoulder[1] + hand[1]) / 2 - 0.06, (shoulder[2] + hand[2]) / 2)
        part.beam(shoulder, elbow, 0.1, 0.1, look["jacket"])
        part.beam(elbow, hand, 0.09, 0.09, look["jacket"])
        part.box(hand, (0.08, 0.08, 0.09), SKIN)
        if feet is not None:
            foot = feet[0] if side > 0 else feet[1]
            hipj = (x + side * 0.1, y, z)
            knee = (foot[0], (y + foot[1]) / 2 + 0.22, z + 0.42)
            part.beam(hipj, knee, 0.15, 0.15, look["legs"])
            part.beam(knee, foot, 0.12, 0.12, look["legs"])
            part.box((foot[0], foot[1], foot[2] + 0.05), (0.11, 0.09, 0.24), TRIM)


# ---- cars -------------------------------------------------------------------

def cabin(kit, yb, yt, zb0, zb1, zt0, zt1, wb, wt, pillar=0.08, roof_color=None):
    """Roof, pillars and windows over the belt line `yb`: the windows'
    foot runs from zb0 to zb1 at half width wb, their head from zt0 to zt1
    at half width wt (under the roof at yt)."""
    roof = kit.paint if roof_color is None else kit.detail
    roof.box((0, yt - 0.035, (zt0 + zt1) / 2), (2 * wt + 0.06, 0.07, zt1 - zt0 + 0.06), roof_color or WHITE)
    centre = (0, (yb + yt) / 2, (zb0 + zb1 + zt0 + zt1) / 4)
    for s in (1, -1):
        kit.paint.beam((s * wb, yb, zb1), (s * wt, yt, zt1), pillar, pillar, WHITE)
        kit.paint.beam((s * wb, yb, zb0), (s * wt, yt, zt0), pillar * 1.6, pillar, WHITE)
        zm0, zm1 = (zb0 + zb1) / 2, (zt0 + zt1) / 2
        kit.paint.beam((s * wb, yb, zm0), (s * wt, yt, zm1), pillar, pillar, WHITE)
        kit.glass.polygon([(s * wb, yb, zb0), (s * wb, yb, zb1), (s * wt, yt, zt1), (s * wt, yt, zt0)], WHITE,
                          inside=centre)
    kit.glass.quad((-wb, yb, zb1), (wb, yb, zb1), (wt, yt, zt1), (-wt, yt, zt1), WHITE, inside=centre)
    kit.glass.quad((-wb, yb, zb0), (wb, yb, zb0), (wt, yt, zt0), (-wt, yt, zt0), WHITE, inside=centre)
    # The floor seen through the glass.
    kit.inside.box((0, yb + 0.01, (zb0 + zb1) / 2), (2 * wb - 0.04, 0.02, zb1 - zb0 - 0.04), INTERIOR)


def car(kit, L, W, belt, roof, cab, wheel_r=0.33, driver=DRIVER, front=0.85, rear=0.8, passenger=None,
        seat_z=None, back_lenses=None):
    """A car of length L and width W: body up to the `belt` line, a cabin
    up to `roof`; `cab` = (zb0, zb1, zt0, zt1) as in `cabin`. Wheels
    `front` and `rear` in from the ends; the front seats at `seat_z`
    (by default a little ahead of the windows' middle). The back lights
    glow, unless `back_lenses` gives the colours of the dark lenses (left,
    right) under lamps switched by the game. Returns the wheels' places."""
    zf, zr = L / 2 - front, -L / 2 + rear
    low, arch = 0.27, 0.56
    kit.paint.box((0, (arch + belt) / 2, 0), (W, belt - arch, L), WHITE, taper=(0.98, 0.99))
    kit.paint.box((0, (low + arch) / 2, (zf + zr) / 2), (W - 0.04, arch - low, zf - zr - 2 * wheel_r - 0.12), WHITE)
    for z0, z1 in ((zf + wheel_r + 0.06, L / 2 + 0.02), (-L / 2 - 0.02, zr - wheel_r - 0.06)):
        kit.detail.box((0, (low + arch) / 2 + 0.02, (z0 + z1) / 2), (W - 0.02, arch - low + 0.04, z1 - z0), TRIM)
    for z in (zf, zr):  # the dark inside of the arches above the wheels
        kit.detail.box((0, arch - 0.005, z), (W - 0.06, 0.01, 2 * wheel_r + 0.1), TRIM)
    zb0, zb1, zt0, zt1 = cab
    cabin(kit, belt, roof, zb0, zb1, zt0, zt1, W / 2 - 0.06, W / 2 - 0.2)
    # Front: grille, lamps and plate; back: lamps and plate.
    fz, bz = L / 2 + 0.01, -L / 2 - 0.01
    kit.detail.box((0, arch + 0.12, fz), (W * 0.42, 0.14, 0.02), TRIM)
    kit.detail.box((0, low + 0.12, fz + 0.02), (0.44, 0.12, 0.02), PLATE)
    kit.detail.box((0, low + 0.14, bz - 0.02), (0.44, 0.12, 0.02), PLATE)
    for i, x in enumerate((W / 2 - 0.2, -(W / 2 - 0.2))):
        kit.head.box((x, arch + 0.14, fz), (0.3, 0.13, 0.02), WHITE)
        if back_lenses is None:
            kit.back.box((x, belt - 0.13, bz), (0.32, 0.12, 0.02), WHITE)
        else:
            kit.detail.box((x, belt - 0.13, bz), (0.32, 0.12, 0.02), back_lenses[i])
        kit.detail.box((x * 1.08, belt + 0.1, zb1 - 0.05), (0.12, 0.09, 0.06), TRIM)  # mirrors
    # Door lines and handles.
    for s in (1, -1):
        kit.detail.box((s * (W / 2 + 0.002), (arch + belt) / 2, (zb0 + zb1) / 2), (0.01, belt - arch - 0.06, 0.02), TRIM)
        for z in ((zb0 + zb1) / 2 + 0.35, (zb0 + zb1) / 2 - 0.45):
            kit.detail.box((s * (W / 2 + 0.005), belt - 0.09, z), (0.012, 0.03, 0.12), CHROME)
    # Driver at the wheel, on the left (+x), and maybe a passenger.
    if seat_z is None:
        seat_z = (zb0 + zb1) / 2 + 0.15
    sx = W / 2 - 0.55
    wheel_at = (sx, belt + 0.12, seat_z + 0.45)
    kit.inside.box(wheel_at, (0.3, 0.3, 0.04), TRIM)
    if driver is not None:
        seated(kit.inside, (sx, belt - 0.28, seat_z - 0.05), driver,
               ((sx + 0.13, belt + 0.14, seat_z + 0.42), (sx - 0.13, belt + 0.14, seat_z + 0.42)), height=0.38,
               lean=0.05)
    if passenger is not None:
        seated(kit.inside, (-sx, belt - 0.28, seat_z - 0.05), passenger,
               ((-sx + 0.15, belt - 0.02, seat_z + 0.25), (-sx - 0.15, belt - 0.02, seat_z + 0.25)), height=0.38,
               lean=0.03)
    for x in (sx, -sx):
        kit.inside.box((x, belt + 0.18, seat_z - 0.22), (0.42, 0.4, 0.1), INTERIOR)  # seat backs
    kit.inside.box((0, belt + 0.14, zb0 + 0.25), (W - 0.3, 0.32, 0.1), INTERIOR)     # back bench
    x = W / 2 - 0.13
    return [("WheelFrontLeft", x, wheel_r, zf), ("WheelFrontRight", -x, wheel_r, zf),
            ("WheelBackLeft", x, wheel_r, zr), ("WheelBackRight", -x, wheel_r, zr)]


def saloon(L, W, H, driver=DRIVER, passenger=None):
    def build(kit):
        """A saloon: bonnet, cabin, boot."""
        belt = H * 0.6
        places = car(kit, L, W, belt, H - 0.04, (-L * 0.26, L * 0.16, -L * 0.15, L * 0.04), driver=driver,
                     passenger=passenger)
        kit.wheels(car_wheel(0.33, 0.24), places)
    return build


def hatchback(kit):
    """Traffic: a short hatchback, 1.9 m wide, 1.5 m tall, 4.2 m long."""
    L, W, H = 3.9, 1.84, 1.48
    belt = 0.88
    places = car(kit, L, W, belt, H - 0.03, (-L / 2 + 0.2, L * 0.14, -L / 2 + 0.45, -L * 0.02), front=0.7,
                 rear=0.65, passenger=PASSENGERS[1])
    kit.detail.box((0, belt + 0.2, -L / 2 + 0.28), (W - 0.5, 0.04, 0.02), TRIM)  # rear wiper
    kit.wheels(car_wheel(0.33, 0.24), places)


def estate(kit):
    """Traffic: an estate car with a long roof and roof bars, 1.9 x 1.5 x 4.2 m."""
    L, W, H = 4.16, 1.86, 1.46
    belt = 0.86
    places = car(kit, L, W, belt, H - 0.04, (-L / 2 + 0.12, L * 0.17, -L / 2 + 0.2, L * 0.05))
    for x in (0.62, -0.62):
        kit.detail.box((x, H - 0.03, -0.45), (0.05, 0.04, 1.9), TRIM)  # roof bars
    kit.wheels(car_wheel(0.33, 0.24), places)


def police_car(kit):
    """The police car: a saloon in dark blue with white doors, a light bar
    of four siren heads (Siren0, Siren1 red on the left, Siren2, Siren3
    blue on the right) and back lights of its own (BackLightL red,
    BackLightR blue); 1.9 x 1.5 x 4.2 m."""
    L, W, H = 4.14, 1.86, 1.4
    belt = 0.84
    cab = (-L * 0.26, L * 0.16, -L * 0.15, L * 0.04)
    places = car(kit, L, W, belt, H, cab, driver=COP, back_lenses=(LENS_RED, LENS_BLUE))
    zb0, zb1 = cab[0], cab[1]
    for s in (1, -1):  # white doors with a blue stripe
        kit.detail.box((s * (W / 2 + 0.004), 0.72, (zb0 + zb1) / 2), (0.012, 0.3, zb1 - zb0 - 0.1), (0.9, 0.9, 0.92))
        kit.detail.box((s * (W / 2 + 0.008), 0.68, (zb0 + zb1) / 2), (0.012, 0.06, zb1 - zb0 - 0.1), (0.1, 0.25, 0.7))
    # The light bar, its dark lenses under the siren heads.
    bar_y, bar_z = H + 0.05, -0.3
    kit.detail.box((0, H + 0.01, bar_z), (1.5, 0.04, 0.26), TRIM)
    heads = ((0.6, LENS_RED), (0.2, LENS_RED), (-0.2, LENS_BLUE), (-0.6, LENS_BLUE))
    for x, lens in heads:
        kit.detail.box((x, bar_y, bar_z), (0.34, 0.1, 0.22), lens)
    back_y, back_z = belt - 0.13, -L / 2 - 0.012
    kit.wheels(car_wheel(0.33, 0.24), places)
    for i, (x, lens) in enumerate(heads):
        kit.lamp("Siren%d" % i, "siren red" if lens == LENS_RED else "siren blue", (x, bar_y, bar_z), (0.36, 0.12, 0.24))
    kit.lamp("BackLightL", "red", (W / 2 - 0.2, back_y, back_z - 0.006), (0.34, 0.14, 0.02))
    kit.lamp("BackLightR", "siren blue", (-(W / 2 - 0.2), back_y, back_z - 0.006), (0.34, 0.14, 0.02))


def getaway_van(kit):
    """The burglars' panel van: a short bonnet and a closed load box,
    2 m wide, 1.6 m tall, 4.5 m long."""
    L, W, H = 4.44, 1.96, 1.58
    belt = 0.9
    zf = L / 2
    places = car(kit, L, W, belt, H - 0.02, (-L / 2 + 0.05, zf - 0.95, -L / 2 + 0.05, zf - 1.35),
                 passenger=CROOK, driver=CROOK, seat_z=zf - 1.45)
    # The load box behind the front seats: solid sides over the side windows.
    box_front = zf - 1.75
    for s in (1, -1):
        kit.paint.box((s * (W / 2 - 0.07), (belt + H) / 2 - 0.02, (box_front - L / 2) / 2),
                      (0.05, H - belt - 0.04, box_front + L / 2 - 0.05), WHITE)
    kit.paint.box((0, (belt + H) / 2 - 0.02, box_front), (W - 0.16, H - belt - 0.06, 0.05), WHITE)
    kit.paint.box((0, (belt + H) / 2 - 0.02, -L / 2 + 0.06), (W - 0.16, H - belt - 0.06, 0.05), WHITE)
    kit.detail.box((0, 0.9, -L / 2 - 0.012), (0.02, 0.6, 0.01), TRIM)  # the back doors' seam
    for s in (1, -1):
        kit.detail.box((s * (W / 2 + 0.003), 0.95, -0.6), (0.01, 0.5, 0.02), TRIM)  # sliding door
    kit.wheels(car_wheel(0.33, 0.24), places)


def getaway_truck(kit):
    """A pickup truck: a cab and an open load bed, 2 m wide, 1.6 m tall, 4.5 m long."""
    L, W, H = 4.46, 1.96, 1.58
    belt = 0.95
    zf = L / 2
    cab = (zf - 2.15, zf - 1.25, zf - 2.1, zf - 1.6)
    places = car(kit, L, W, belt, H - 0.02, cab, passenger=CROOK, driver=CROOK, front=0.8, rear=0.85)
    # The open bed: its floor, sides and tailgate over the body's back half.
    bed0, bed1 = -L / 2, cab[0] - 0.05
    kit.detail.box((0, belt + 0.005, (bed0 + bed1) / 2), (W - 0.14, 0.02, bed1 - bed0 - 0.1), (0.1, 0.1, 0.1))
    for s in (1, -1):
        kit.paint.box((s * (W / 2 - 0.04), belt + 0.14, (bed0 + bed1) / 2), (0.08, 0.28, bed1 - bed0), WHITE)
    kit.paint.box((0, belt + 0.14, bed0 + 0.04), (W, 0.28, 0.08), WHITE)
    kit.paint.box((0, belt + 0.14, bed1 - 0.04), (W, 0.28, 0.08), WHITE)
    kit.detail.box((0, belt + 0.3, bed1 - 0.04), (W - 0.2, 0.06, 0.06), CHROME)  # roll bar
    kit.detail.box((0, belt - 0.3, zf + 0.05), (W * 0.6, 0.12, 0.06), CHROME)       # bull bar
    kit.wheels(car_wheel(0.35, 0.26), [(n, x, 0.35, z) for n, x, _, z in places])


# ---- the getaway bike -------------------------------------------------------

def getaway_bike(kit):
    """The thieves' motorbike, the rider at the bars and a second thief on
    the pillion: 0.8 m wide, 1.6 m tall, 2.2 m long (inside the chase
    collider of 2 x 1.6 x 4.5 m)."""
    r, zf, zb = 0.32, 0.74, -0.72
    p, d = kit.paint, kit.detail
    d.box((0, 0.44, 0.04), (0.3, 0.3, 0.46), HUB)                              # engine
    d.box((0, 0.34, 0.12), (0.22, 0.12, 0.3), TRIM)                              # sump
    p.box((0, 0.82, 0.22), (0.34, 0.2, 0.5), WHITE, taper=(0.8, 0.85))           # tank
    d.box((0, 0.8, -0.32), (0.3, 0.1, 0.66), TRIM)                               # seat
    p.box((0, 0.74, -0.72), (0.22, 0.12, 0.36), WHITE, taper=(0.8, 1.0))         # tail
    p.beam((0, 0.92, 0.52), (0, 0.5, 0.0), 0.08, 0.08, WHITE)                     # frame
    p.beam((0, 0.82, -0.05), (0, 0.72, -0.6), 0.1, 0.08, WHITE)
    for x in (0.1, -0.1):
        d.beam((x, 1.0, 0.54), (x, r, zf), 0.05, 0.05, CHROME)                  # fork
        d.beam((x, 0.42, -0.05), (x, r, zb), 0.06, 0.05, HUB)                    # swing arm
        d.beam((x * 1.6, 0.62, -0.2), (x * 1.6, 0.38, -0.3), 0.04, 0.04, HUB)   # shocks
    d.beam((-0.17, 0.34, 0.1), (-0.17, 0.42, -0.75), 0.08, 0.08, CHROME)        # exhaust
    p.box((0, 2 * r + 0.05, zf + 0.03), (0.16, 0.04, 0.42), WHITE)                # mudguard
    d.beam((0.36, 1.04, 0.46), (-0.36, 1.04, 0.46), 0.035, 0.035, TRIM)          # handlebars
    for x in (0.33, -0.33):
        d.box((x, 1.04, 0.46), (0.1, 0.045, 0.045), INTERIOR)                    # grips
        d.box((x * 0.75, 1.1, 0.5), (0.09, 0.05, 0.02), CHROME)                  # mirrors
    d.box((0, 0.96, 0.62), (0.2, 0.2, 0.1), TRIM)                                 # lamp housing
    kit.head.box((0, 0.96, 0.675), (0.15, 0.13, 0.02), WHITE)
    kit.back.box((0, 0.76, -0.905), (0.14, 0.06, 0.02), WHITE)
    d.box((0, 0.62, -0.92), (0.2, 0.12, 0.02), PLATE)
    for x in (0.2, -0.2):
        d.box((x, 0.38, 0.02), (0.1, 0.03, 0.05), CHROME)                        # pegs
        d.box((x, 0.5, -0.42), (0.1, 0.03, 0.05), CHROME)
    # The rider leans to the bars; the pillion holds on behind.
    seated(kit.riders, (0, 0.86, -0.18), THIEF, ((0.33, 1.05, 0.44), (-0.33, 1.05, 0.44)),
           feet=((0.2, 0.42, 0.02), (-0.2, 0.42, 0.02)), lean=0.22, height=0.42)
    seated(kit.riders, (0, 0.9, -0.6), PILLION, ((0.19, 1.0, -0.22), (-0.19, 1.0, -0.22)),
           feet=((0.2, 0.54, -0.42), (-0.2, 0.54, -0.42)), lean=0.12, height=0.42)
    wheel = bike_wheel(r, 0.12)
    kit.wheels(wheel, [("WheelFront", 0, r, zf), ("WheelBack", 0, r, zb)])


# ---- big vehicles -----------------------------------------------------------

def windows_band(kit, L, W, y0, y1, z0, z1, panes, centre):
    """Side windows from z0 to z1 between y0 and y1, `panes` to a side,
    with paint pillars between them."""
    step = (z1 - z0) / panes
    for s in (1, -1):
        x = s * W / 2
        kit.glass.quad((x, y0, z0), (x, y0, z1), (x, y1, z1), (x, y1, z0), WHITE, inside=centre)
        for i in range(panes + 1):
            kit.paint.box((x * 0.995, (y0 + y1) / 2, z0 + i * step), (0.04, y1 - y0, 0.12), WHITE)


def bus(kit):
    """The city bus: 2.4 m wide, 2.8 m tall, 9 m long; white roof, windows
    along both sides, the doors on the right (-x), passengers at the windows."""
    L, W, H = 8.9, 2.36, 2.76
    low, belt, top = 0.32, 1.15, 2.25
    r, zf, zr = 0.48, L / 2 - 1.9, -L / 2 + 2.2
    kit.paint.box((0, (0.62 + belt) / 2, 0), (W, belt - 0.62, L), WHITE)
    kit.paint.box((0, (low + 0.62) / 2, (zf + zr) / 2), (W - 0.04, 0.62 - low, zf - zr - 2 * r - 0.14), WHITE)
    for z0, z1 in ((zf + r + 0.07, L / 2), (-L / 2, zr - r - 0.07)):
        kit.paint.box((0, (low + 0.62) / 2, (z0 + z1) / 2), (W - 0.04, 0.62 - low, z1 - z0), WHITE)
    for z in (zf, zr):
        kit.detail.box((0, 0.615, z), (W - 0.06, 0.01, 2 * r + 0.12), TRIM)
    kit.paint.box((0, (top + H) / 2, 0), (W, H - top, L), WHITE)
    kit.detail.box((0, H - 0.03, 0), (W - 0.1, 0.07, L - 0.2), (0.92, 0.92, 0.9))      # roof
    kit.detail.box((0, low + 0.06, 0), (W + 0.01, 0.12, L + 0.01), TRIM)               # rubbing strip
    centre = (0, (belt + top) / 2, 0)
    windows_band(kit, L - 0.3, W, belt, top, -L / 2 + 0.3, L / 2 - 0.7, 6, centre)
    kit.inside.box((0, belt + 0.01, 0), (W - 0.2, 0.02, L - 0.4), INTERIOR)            # the floor under the windows
    # Front: a tall windscreen, the sign over it, lamps, bumper.
    fz, bz = L / 2 + 0.005, -L / 2 - 0.005
    kit.glass.quad((-W / 2 + 0.1, 1.0, fz), (W / 2 - 0.1, 1.0, fz), (W / 2 - 0.1, top, fz), (-W / 2 + 0.1, top, fz),
                   WHITE, inside=centre)
    kit.paint.box((0, (belt + 0.62) / 2, fz - 0.25), (W, 0.1, 0.5), WHITE)
    kit.detail.box((0, top + 0.2, fz + 0.01), (W - 0.5, 0.28, 0.02), TRIM)               # destination sign
    kit.head.box((0, top + 0.2, fz + 0.02), (1.0, 0.12, 0.02), WHITE)
    kit.detail.box((0, low + 0.16, fz + 0.02), (W, 0.3, 0.06), TRIM)
    kit.glass.quad((-W / 2 + 0.3, 1.5, bz), (W / 2 - 0.3, 1.5, bz), (W / 2 - 0.3, top, bz), (-W / 2 + 0.3, top, bz),
                   WHITE, inside=centre)
    for x in (W / 2 - 0.25, -(W / 2 - 0.25)):
        kit.head.box((x, 0.7, fz + 0.02), (0.3, 0.16, 0.02), WHITE)
        kit.back.box((x, 0.75, bz - 0.01), (0.22, 0.35, 0.02), WHITE)
    kit.detail.box((0, low + 0.2, bz - 0.02), (W, 0.3, 0.06), TRIM)
    # Doors on the right side.
    for z in (L / 2 - 1.0, -0.6):
        kit.detail.box((-W / 2 - 0.005, (low + top) / 2 + 0.1, z), (0.01, top - low - 0.2, 1.05), (0.15, 0.17, 0.2))
        kit.glass.quad((-W / 2 - 0.012, 0.6, z - 0.45), (-W / 2 - 0.012, 0.6, z + 0.45),
                       (-W / 2 - 0.012, top - 0.1, z + 0.45), (-W / 2 - 0.012, top - 0.1, z - 0.45), WHITE,
                       inside=centre)
    # The driver up front on the left, passengers down the side.
    kit.inside.box((0.55, 1.35, L / 2 - 0.55), (0.4, 0.05, 0.4), TRIM)
    seated(kit.inside, (0.6, 1.1, L / 2 - 1.15), DRIVER, ((0.72, 1.4, L / 2 - 0.6), (0.48, 1.4, L / 2 - 0.6)),
           height=0.48)
    for i, (x, z) in enumerate(((0.65, 1.6), (-0.65, 0.4), (0.65, -1.2), (-0.65, -2.6))):
        look = PASSENGERS[i % len(PASSENGERS)]
        seated(kit.inside, (x, 1.05, z), look, ((x + 0.1, 1.25, z + 0.3), (x - 0.1, 1.25, z + 0.3)), height=0.48,
               lean=0.02)
    x = W / 2 - 0.18
    kit.wheels(car_wheel(r, 0.3), [("WheelFrontLeft", x, r, zf), ("WheelFrontRight", -x, r, zf),
                                          ("WheelBackLeft", x, r, zr), ("WheelBackRight", -x, r, zr)])


def tram(kit):
    """The tram: 2.4 m wide, 2.8 m tall to the roof (the pantograph above),
    10 m long; sloped ends, a skirt over the bogies, a cab at each end."""
    L, W = 9.9, 2.36
    skirt, belt, top, H = 0.4, 1.05, 2.2, 2.7
    r, bogie = 0.33, 3.2
    nose = 0.5
    kit.paint.box((0, (skirt + belt) / 2, 0), (W, belt - skirt, L - 2 * nose), WHITE)
    for s in (1, -1):
        kit.paint.box((0, (skirt + belt) / 2, s * (L / 2 - nose / 2)), (W - 0.2, belt - skirt, nose), WHITE,
                      taper=(1.0, 1.0))
    kit.paint.box((0, (top + H) / 2, 0), (W - 0.1, H - top, L - 0.6), WHITE)
    kit.detail.box((0, H - 0.03, 0), (W - 0.2, 0.07, L - 0.8), (0.9, 0.9, 0.88))           # roof
    kit.detail.box((0, belt - 0.08, 0), (W + 0.01, 0.1, L - 2 * nose + 0.01), (0.9, 0.9, 0.88))  # stripe
    centre = (0, (belt + top) / 2, 0)
    windows_band(kit, L, W, belt, top, -L / 2 + nose + 0.3, L / 2 - nose - 0.3, 7, centre)
    for s in (1, -1):
        # Each cab: a raked windscreen, lamps at both ends (white one way, red the other).
        z = s * (L / 2)
        zi = s * (L / 2 - nose)
        kit.glass.quad((-W / 2 + 0.1, belt, z), (W / 2 - 0.1, belt, z), (W / 2 - 0.05, top, zi), (-W / 2 + 0.05, top, zi),
                       WHITE, inside=centre)
        for x in (W / 2 - 0.35, -(W / 2 - 0.35)):
            kit.head.box((x, belt - 0.25, z + s * 0.005), (0.22, 0.12, 0.02), WHITE)
            kit.back.box((x, belt - 0.1, z + s * 0.005), (0.16, 0.08, 0.02), WHITE)
        kit.detail.box((0, belt + 0.02, z), (W - 0.2, 0.04, 0.04), TRIM)
        kit.detail.box((0, top + 0.2, zi + s * 0.02), (1.2, 0.22, 0.02), TRIM)
        kit.head.box((0, top + 0.2, zi + s * 0.03), (0.8, 0.1, 0.02), WHITE)
    kit.inside.box((0, belt + 0.01, 0), (W - 0.2, 0.02, L - 1.6), INTERIOR)
    # Doors on both sides, passengers at the windows and the driver in the front cab.
    for s in (1, -1):
        for z in (-2.0, 1.6):
            kit.detail.box((s * (W / 2 + 0.005), (skirt + top) / 2 + 0.05, z), (0.01, top - skirt - 0.1, 1.2),
                           (0.12, 0.13, 0.15))
    seated(kit.inside, (0.3, 0.95, L / 2 - 1.2), DRIVER, ((0.4, 1.2, L / 2 - 0.8), (0.2, 1.2, L / 2 - 0.8)), height=0.48)
    for i, (x, z) in enumerate(((0.7, 2.4), (-0.7, 0.9), (0.7, -0.8), (-0.7, -2.8), (0.7, -3.2))):
        look = PASSENGERS[i % len(PASSENGERS)]
        seated(kit.inside, (x, 0.98, z), look, ((x + 0.1, 1.2, z + 0.3), (x - 0.1, 1.2, z + 0.3)), height=0.48,
               lean=0.02)
    # The pantograph: a frame folded on the roof up to the wire.
    d = kit.detail
    d.box((0, H + 0.05, 0), (0.9, 0.1, 1.0), HUB)
    d.beam((0.3, H + 0.1, 0.4), (0.3, H + 0.45, -0.25), 0.04, 0.04, TRIM)
    d.beam((-0.3, H + 0.1, 0.4), (-0.3, H + 0.45, -0.25), 0.04, 0.04, TRIM)
    d.beam((0.3, H + 0.45, -0.25), (0.0, H + 0.62, 0.1), 0.04, 0.04, TRIM)
    d.beam((-0.3, H + 0.45, -0.25), (0.0, H + 0.62, 0.1), 0.04, 0.04, TRIM)
    d.box((0, H + 0.64, 0.1), (1.3, 0.04, 0.08), HUB)
    x = W / 2 - 0.3
    wheel = car_wheel(r, 0.16)
    kit.wheels(wheel, [("WheelFrontLeft", x, r, bogie), ("WheelFrontRight", -x, r, bogie),
                       ("WheelBackLeft", x, r, -bogie), ("WheelBackRight", -x, r, -bogie)])


def patrol_van(kit):
    """The mounted police's van that brings the horse: a cab and a tall box
    in the rider's uniform colour (the paint slot), a chequered band and a
    light bar; 2.2 m wide, 2.2 m tall, 5 m long."""
    L, W, H = 4.9, 2.14, 2.16
    belt = 1.05
    zf = L / 2
    places = car(kit, L, W, belt, H - 0.1, (zf - 2.0, zf - 1.05, zf - 1.9, zf - 1.45), driver=None, front=0.8,
                 rear=0.9)
    # The box, as tall as the cab, over the back three metres.
    box0, box1 = -L / 2, zf - 1.9
    kit.paint.box((0, (belt + H) / 2, (box0 + box1) / 2), (W, H - belt, box1 - box0), WHITE)
    for s in (1, -1):  # the chequered band on both sides and the back
        for i in range(10):
            z = box0 + 0.15 + i * (L - 0.3) / 10
            color = (0.92, 0.92, 0.9) if i % 2 == 0 else (0.9, 0.75, 0.05)
            kit.detail.box((s * (W / 2 + 0.006), 0.86, z + (L - 0.3) / 20), (0.012, 0.24, (L - 0.3) / 10), color)
    for i in range(6):
        x = -W / 2 + 0.15 + i * (W - 0.3) / 6
        color = (0.92, 0.92, 0.9) if i % 2 == 0 else (0.9, 0.75, 0.05)
        kit.detail.box((x + (W - 0.3) / 12, 0.86, -L / 2 - 0.012), ((W - 0.3) / 6, 0.24, 0.012), color)
    kit.detail.box((0, 1.4, -L / 2 - 0.012), (0.02, 1.4, 0.012), TRIM)  # back doors' seam
    kit.detail.box((0, H - 0.06, zf - 1.7), (1.2, 0.06, 0.25), TRIM)    # light bar, dark while parked
    for x in (0.4, -0.4):
        kit.detail.box((x, H + 0.02, zf - 1.7), (0.36, 0.1, 0.22), LENS_BLUE)
    kit.wheels(car_wheel(0.36, 0.26), [(n, x, 0.36, z) for n, x, _, z in places])


MODELS = {
    **family("getaway_bike", (0.6, 0.05, 0.04), getaway_bike),
    **family("getaway_car", (0.55, 0.06, 0.05), saloon(4.44, 1.96, 1.56, driver=CROOK, passenger=CROOK)),
    **family("getaway_van", (0.82, 0.82, 0.8), getaway_van),
    **family("getaway_truck", (0.16, 0.24, 0.14), getaway_truck),
    **family("traffic_saloon", (0.6, 0.08, 0.06), saloon(4.14, 1.86, 1.46, passenger=PASSENGERS[0])),
    **family("traffic_hatchback", (0.1, 0.3, 0.55), hatchback),
    **family("traffic_estate", (0.7, 0.7, 0.68), estate),
    **family("police_car", (0.03, 0.06, 0.2), police_car),
    **family("bus", (0.85, 0.55, 0.05), bus),
    **family("tram", (0.1, 0.32, 0.62), tram),
    **family("patrol_van", (0.12, 0.16, 0.32), patrol_van),
}
