"""The construction site's machines: the cutter, the hammer, the excavator,
the basket truck and the drill rig.

The game turns the machines' parts itself (src/combat/crane_animations.cpp):
every frame it sets a part's local rotation to one angle about one of the
part's own axes, held within limits, for example the cutter's arm between 50
and 120 degrees about x. So each turned part is a node of its own, and its
node's axes are laid so that the game's angle is the part's natural hinge:
a body slews about the vertical, an arm, a tool or a scoop pitches about the
axis across the machine. Each part is drawn in a design frame of its own
(origin at its hinge, +y up, +z along the part), turned into the node's
axes as it is written; a fixed frame node sits between a part and its parent
wherever the two frames do not line up by themselves. Parts are written at
the lower limit of their angle, where the game holds them until a control
moves them.

The engine reads a file's x mirrored, which turns the sense of an angle
about y or z (not about x); the angles here are the game's, converted.
"""

import math

from gltf import Gltf, Part, cross, quat_axis, quat_mul
from props import Palette, plain

AXES = {"x": (1, 0, 0), "y": (0, 1, 0), "z": (0, 0, 1)}
MIRRORED = {"x": 1, "y": -1, "z": -1}  # the file's angle about an axis, per degree of the game's
IDENTITY = (0, 0, 0, 1)


def conj(q):
    return (-q[0], -q[1], -q[2], q[3])


def rotate(q, v):
    x, y, z, w = quat_mul(quat_mul(q, (v[0], v[1], v[2], 0)), conj(q))
    return (x, y, z)


def to_axis(a, b):
    """The quarter turn (or none) taking unit axis `a` to unit axis `b`."""
    if a == b:
        return IDENTITY
    return quat_axis(cross(a, b), 90)


def same(q, r):
    return abs(sum(x * y for x, y in zip(q, r))) > 1 - 1e-9


def rot_x(deg):
    return quat_axis((1, 0, 0), deg)


def rot_y(deg):
    return quat_axis((0, 1, 0), deg)


class Shapes:
    """One node's geometry, drawn in its design frame by colour name and
    turned into the node's own axes when written. `at` places a group of
    shapes: turned by `q` and moved to `t` within the design frame."""

    def __init__(self, machine):
        self.m = machine
        self.parts = {}
        self.place = (IDENTITY, (0, 0, 0))

    def __getitem__(self, colour):
        if colour not in self.parts:
            self.parts[colour] = Part(None)
        return self.parts[colour]

    def at(self, q, t, draw):
        """Draws `draw(self)` turned by q about the design origin, then moved by t."""
        before = {k: len(p.positions) for k, p in self.parts.items()}
        draw(self)
        for k, p in self.parts.items():
            for i in range(before.get(k, 0), len(p.positions)):
                v = rotate(q, p.positions[i])
                p.positions[i] = tuple(round(a + b, 5) for a, b in zip(v, t))
                p.normals[i] = tuple(round(a, 5) for a in rotate(q, p.normals[i]))

    def mesh(self, name, q):
        """The mesh in node axes: every vertex turned by q."""
        for p in self.parts.values():
            p.positions = [tuple(round(a, 5) for a in rotate(q, v)) for v in p.positions]
            p.normals = [tuple(round(a, 5) for a in rotate(q, n)) for n in p.normals]
        return self.m.palette.mesh(name, self.parts)


class Machine:
    """A machine's node tree. Every node remembers `design`: the turn from
    its design frame to its node axes, so children can be placed in the
    parent's design frame."""

    def __init__(self, name):
        self.g = Gltf(name)
        self.palette = Palette(self.g, {
            "Paint": plain((0.95, 0.66, 0.08, 1)),
            "Dark": plain((0.14, 0.14, 0.15, 1)),
            "Steel": plain((0.5, 0.52, 0.54, 1)),
            "Chrome": plain((0.82, 0.83, 0.85, 1)),
            "Glass": plain((0.2, 0.3, 0.38, 1)),
            "Red": plain((0.75, 0.1, 0.08, 1)),
            "White": plain((0.92, 0.92, 0.9, 1)),
            "Lamp": plain((1.0, 0.6, 0.1, 1), emissive=(0.9, 0.45, 0.05)),
        })
        self.design = {}

    def fixed(self, name, draw, t=(0, 0, 0), parent=None):
        """A node that does not move, in its parent's design frame."""
        s = Shapes(self)
        draw(s)
        q, pos = self.placement(parent, IDENTITY, t)
        node = self.g.node(name, t=pos, r=q, mesh=s.mesh(name, IDENTITY), parent=parent)
        self.design[node] = IDENTITY
        return node

    def placement(self, parent, q, t):
        """A child's rotation and translation in the parent node's axes, from
        the child's turn `q` and place `t` in the parent's design frame."""
        if parent is None:
            return q, t
        d = self.design[parent]
        return quat_mul(d, q), rotate(d, t)

    def part(self, name, parent, at, axis, rest, draw, hinge=(1, 0, 0), offset=IDENTITY, pre=IDENTITY,
             frame=None):
        """A part the game turns about its own `axis` ("x", "y" or "z"),
        `rest` degrees at first, after the fixed turn `pre` the game keeps in
        front of it (the basket's quarter turn). `hinge` is the design axis
        that angle turns the part about (a positive angle about +x pitches
        its tip down); at an angle of 0 the design frame sits at `at` in the
        parent's design frame, turned by `offset`. A frame node named
        `frame` holds whatever fixed turn lies between the part's node and
        its parent's."""
        a = AXES[axis]
        sign = MIRRORED[axis]
        # Design to node axes: the hinge onto the game's axis. Where the
        # mirror turns the angle's sense, the hinge is taken the other way
        # round so that a growing angle turns the design the same way.
        h = hinge if sign > 0 else tuple(-v for v in hinge)
        design = to_axis(h, a)
        frame_q, frame_t = self.placement(parent, quat_mul(quat_mul(offset, conj(design)), conj(pre)), at)
        if not same(frame_q, IDENTITY):
            if frame is None:
                raise ValueError("%s needs a frame node" % name)
            parent = self.g.node(frame, t=frame_t, r=frame_q, parent=parent)
            frame_t = (0, 0, 0)
        s = Shapes(self)
        draw(s)
        node = self.g.node(name, t=frame_t, r=quat_mul(pre, quat_axis(a, sign * rest)), mesh=s.mesh(name, design),
                           parent=parent)
        self.design[node] = design
        return node

    def write(self, path):
        self.g.write(path)


# ---- shared pieces -------------------------------------------------------------

def tracks(s):
    """A crawler undercarriage, 2.5 m wide and 3.4 m long, with a slewing ring on top."""
    for x in (0.95, -0.95):
        s["Dark"].box((x, 0.4, 0), (0.6, 0.5, 2.7), (1, 1, 1))
        for z in (1.35, -1.35):
            s["Dark"].cylinder((x, 0.4, z), 0.33, 0.6, "x", (1, 1, 1), sides=10)
        s["Steel"].box((x, 0.4, 0), (0.62, 0.22, 2.2), (1, 1, 1))
        for z in (-0.9, -0.3, 0.3, 0.9):
            s["Steel"].cylinder((x, 0.18, z), 0.13, 0.64, "x", (1, 1, 1), sides=8)
    s["Dark"].box((0, 0.6, 0), (1.3, 0.35, 2.2), (1, 1, 1))
    s["Steel"].cylinder((0, 0.82, 0), 0.75, 0.1, "y", (1, 1, 1), sides=16)


def upper_works(s, boom_x):
    """A carrier's body over its slewing ring: deck, engine house,
    counterweight, the cab on the right and the boom's foot; origin on the
    ring's top."""
    c = (1, 1, 1)
    s["Paint"].box((0, 0.1, -0.15), (2.3, 0.2, 3.0), c)
    s["Paint"].box((0.3, 0.55, -0.85), (1.6, 0.7, 1.3), c, taper=(0.95, 0.92))
    s["Dark"].box((0, 0.45, -1.55), (2.3, 0.7, 0.4), c)                        # counterweight
    s["Dark"].box((0.3, 0.95, -0.7), (0.12, 0.2, 0.12), c)                     # exhaust
    for x in (0.9, -0.2):
        s["Dark"].box((x, 0.6, -0.2), (0.02, 0.35, 0.5), c)                    # louvres
    # The cab: painted frame, glass all round, a beacon on the roof.
    s["Paint"].box((-0.65, 0.75, 0.6), (0.95, 1.1, 1.15), c)
    s["Glass"].box((-0.65, 0.85, 1.18), (0.8, 0.7, 0.02), c)
    for x in (-1.125, -0.175):
        s["Glass"].box((x, 0.85, 0.6), (0.02, 0.7, 0.95), c)
    s["Paint"].box((-0.65, 1.34, 0.6), (1.0, 0.08, 1.2), c)
    s["Lamp"].cylinder((-0.4, 1.44, 0.3), 0.07, 0.12, "y", c, sides=8)
    s["Dark"].box((-0.65, 0.25, 1.2), (0.8, 0.1, 0.1), c)                      # step
    # The boom's foot: two cheeks either side of the hinge.
    for dx in (-0.28, 0.28):
        s["Paint"].box((boom_x + dx, 0.4, 1.0), (0.1, 0.6, 0.7), c)
    # Hazard stripes round the counterweight's back.
    for i in range(5):
        s["Red" if i % 2 else "White"].box((-0.92 + i * 0.46, 0.45, -1.76), (0.46, 0.2, 0.02), c)


def boom(s, length, width=0.42, depth=0.52, bend=0.0):
    """A box-section arm along +z from its hinge to `length`, its middle
    lifted by `bend` (a banana boom), with a ram along its underside."""
    c = (1, 1, 1)
    mid = (0, bend, length * 0.45)
    s["Paint"].beam((0, 0, 0), mid, width, depth, c, taper=0.95, up=(0, 1, 0))
    s["Paint"].beam(mid, (0, 0, length), width * 0.95, depth * 0.95, c, taper=0.8, up=(0, 1, 0))
    s["Steel"].cylinder((0, 0, 0), depth * 0.45, width + 0.12, "x", c, sides=10)
    s["Steel"].cylinder((0, 0, length), depth * 0.4, width + 0.1, "x", c, sides=10)
    # Ram: barrel and rod on the underside.
    s["Dark"].beam((0, -depth * 0.75, length * 0.08), (0, -depth * 0.7 + bend * 0.6, length * 0.42), 0.16, 0.16, c,
                   up=(0, 1, 0))
    s["Chrome"].beam((0, -depth * 0.7 + bend * 0.6, length * 0.42), (0, -depth * 0.55, length * 0.68), 0.08, 0.08, c,
                     up=(0, 1, 0))


# ---- the machines --------------------------------------------------------------

def cutter(path):
    """A demolition carrier with a pair of shears on its arm."""
    m = Machine("cutter")
    m.fixed("Tracks", tracks)
    body = m.part("Body", None, (0, 0.87, 0), "z", 2, lambda s: upper_works(s, 0.35),
                  hinge=(0, -1, 0), frame="Turntable")
    # The arm stands straight up at 0 degrees: raised 40 degrees at the
    # game's 50, lowered 30 degrees below level at 120.
    hand = m.part("Hand", body, (0.35, 0.5, 1.05), "x", 50, lambda s: boom(s, 3.0), offset=rot_x(-90))

    def shears(s):
        c = (1, 1, 1)
        s["Steel"].cylinder((0, 0, 0.12), 0.3, 0.22, "z", c, sides=12)           # turning ring
        s["Dark"].box((0, 0, 0.45), (0.5, 0.45, 0.5), c, taper=(0.85, 0.85))
        for x in (0.13, -0.13):
            s["Dark"].beam((x, 0.08, 0.65), (x * 1.6, 0.16, 1.35), 0.12, 0.24, c, taper=0.45)
            s["Steel"].beam((x, -0.08, 0.65), (x * 1.6, -0.16, 1.3), 0.1, 0.22, c, taper=0.4)
    m.part("Tool", hand, (0, 0, 3.0), "x", 60, shears)
    m.write(path)


def hammer(path):
    """A carrier with a hydraulic breaker hanging from its arm."""
    m = Machine("hammer")
    m.fixed("Tracks", tracks)
    body = m.part("Body", None, (0, 0.87, 0), "z", 2, lambda s: upper_works(s, 0.35),
                  hinge=(0, -1, 0), frame="Turntable")
    # Raised 55 degrees at the game's 5, 15 degrees at 45.
    hand = m.part("Hand", body, (0.35, 0.5, 1.05), "y", 5, lambda s: boom(s, 2.8), offset=rot_x(-60),
                  frame="Shoulder")

    def breaker(s):
        c = (1, 1, 1)
        s["Paint"].beam((0, 0, 0), (0, 0, 1.5), 0.34, 0.38, c, taper=0.85, up=(0, 1, 0))  # stick
        s["Steel"].cylinder((0, 0, 0), 0.2, 0.44, "x", c, sides=10)
        s["Dark"].box((0, 0, 1.95), (0.4, 0.4, 0.9), c)                         # the hammer's housing
        s["Paint"].box((0, 0.21, 1.95), (0.3, 0.02, 0.5), c)
        s["Chrome"].cylinder((0, 0, 2.6), 0.07, 0.45, "z", c, sides=8)          # chisel
        s["Chrome"].beam((0, 0, 2.82), (0, 0, 2.95), 0.1, 0.1, c, taper=0.2)
    # The stick hangs from the arm's tip: 57 degrees below level at first,
    # 40 degrees past the vertical when both are at their upper limits.
    m.part("Tool", hand, (0, 0, 2.8), "y", 2, breaker, offset=rot_x(110), frame="Elbow")
    m.write(path)


def excavator(path):
    """A tracked excavator: banana boom, stick and bucket."""
    m = Machine("excavator")
    m.fixed("Tracks", tracks)

    def works(s):
        upper_works(s, 0.3)
        s["Paint"].box((0, 0.12, -0.15), (2.5, 0.24, 3.2), (0.92, 0.92, 0.92))
    body = m.part("Body", None, (0, 0.87, 0), "z", 2, works, hinge=(0, -1, 0), frame="Turntable")
    # Boom raised 48 degrees at the game's 2, 15 degrees below level at 65.
    hand = m.part("Hand", body, (0.3, 0.5, 1.05), "x", 2, lambda s: boom(s, 3.4, 0.48, 0.6, bend=0.45),
                  offset=rot_x(-50), frame="BoomFoot")

    def stick(s):
        c = (1, 1, 1)
        s["Paint"].beam((0, 0.1, -0.35), (0, 0, 2.3), 0.36, 0.42, c, taper=0.8, up=(0, 1, 0))
        s["Steel"].cylinder((0, 0, 0), 0.22, 0.5, "x", c, sides=10)
        s["Dark"].beam((0, 0.36, -0.3), (0, 0.3, 1.3), 0.14, 0.14, c, up=(0, 1, 0))      # bucket ram
        s["Chrome"].beam((0, 0.3, 1.3), (0, 0.22, 2.0), 0.07, 0.07, c, up=(0, 1, 0))
    # The stick hangs from the boom: 54 degrees below level at first.
    tool = m.part("Tool", hand, (0, 0, 3.4), "x", 2, stick, offset=rot_x(100), frame="StickFoot")

    def bucket(s):
        c = (1, 1, 1)
        s["Steel"].cylinder((0, 0, 0), 0.16, 0.5, "x", c, sides=10)
        for x in (0.42, -0.42):                                                # side plates
            s["Dark"].polygon([(x, 0.1, -0.1), (x, 0.15, 0.55), (x, -0.45, 0.75), (x, -0.5, 0.1)], c,
                              inside=(0, -0.15, 0.3))
        s["Paint"].box((0, 0.12, 0.25), (0.86, 0.06, 0.7), c)                  # back
        s["Paint"].box((0, -0.2, 0.7), (0.86, 0.6, 0.06), c)                   # bowl's bottom
        s["Paint"].box((0, -0.5, 0.35), (0.86, 0.06, 0.7), c)
        for x in (-0.3, -0.1, 0.1, 0.3):
            s["Steel"].beam((x, -0.5, 0.05), (x, -0.58, -0.12), 0.08, 0.05, c, taper=0.4)  # teeth
    m.part("Scoop", tool, (0, 0, 2.3), "x", 2, bucket, offset=rot_x(20), frame="BucketFoot")
    m.write(path)


def basket_truck(path):
    """A lorry with a boom lift: the boom pivots at the back of the bed and
    carries a platform at its tip."""
    m = Machine("basket_truck")

    def lorry(s):
        c = (1, 1, 1)
        s["Dark"].box((0, 0.75, 0), (1.2, 0.3, 5.6), c)                        # frame
        for z in (1.9, -0.9, -2.0):
            for x in (1.0, -1.0):
                s["Dark"].cylinder((x, 0.5, z), 0.5, 0.34, "x", c, sides=12, cap_color=(0.55, 0.55, 0.55))
        s["White"].box((0, 1.55, 2.05), (2.3, 1.5, 1.6), c, taper=(0.96, 0.9))  # cab
        s["Glass"].box((0, 1.85, 2.86), (2.0, 0.7, 0.02), c)
        for x in (1.12, -1.12):
            s["Glass"].box((x, 1.85, 2.15), (0.02, 0.6, 0.9), c)
        s["Dark"].box((0, 0.95, 2.9), (2.3, 0.35, 0.12), c)                    # bumper
        for x in (0.8, -0.8):
            s["Lamp"].box((x, 1.05, 2.96), (0.3, 0.14, 0.02), c)
        s["Lamp"].box((0, 2.36, 1.8), (0.9, 0.1, 0.16), c)                     # roof beacons
        s["Paint"].box((0, 1.15, -0.85), (2.4, 0.5, 3.9), c)                   # bed
        s["Red"].box((0, 1.15, -2.81), (2.4, 0.12, 0.02), c)
        # The boom's turret at the back and its rest over the cab.
        s["Steel"].cylinder((0, 1.55, -2.0), 0.55, 0.3, "y", c, sides=14)
        s["Paint"].box((0, 2.3, -2.0), (0.8, 1.2, 0.8), c)
        s["Steel"].box((0, 1.9, 0.9), (0.5, 1.0, 0.2), c)
        # Outriggers folded at the bed's corners.
        for x in (1.25, -1.25):
            for z in (0.6, -2.4):
                s["Dark"].box((x, 0.55, z), (0.2, 0.8, 0.2), c)
    m.fixed("Truck", lorry)

    def lift(s):
        c = (1, 1, 1)
        s["Steel"].cylinder((0, 0, 0), 0.3, 0.7, "x", c, sides=12)
        s["White"].beam((0, 0, 0), (0, 0, 2.4), 0.36, 0.42, c, up=(0, 1, 0))
        s["White"].beam((0, 0.05, 2.3), (0, 0.05, 4.2), 0.28, 0.32, c, up=(0, 1, 0))   # inner boom
        s["Red"].box((0, 0.23, 1.2), (0.38, 0.02, 1.2), c)

        def platform(p):
            # Level where the boom rests (the lift's 50 degrees taken back):
            # a floor, corner posts, a top rail and a kick board.
            p["Steel"].box((0, -0.1, 0), (1.2, 0.08, 1.0), c)
            for x in (0.57, -0.57):
                for z in (0.47, -0.47):
                    p["Paint"].box((x, 0.4, z), (0.06, 1.0, 0.06), c)
                p["Paint"].box((x, 0.9, 0), (0.06, 0.06, 1.0), c)
                p["Paint"].box((x, 0.45, 0), (0.04, 0.04, 1.0), c)
                p["Red"].box((x, 0.02, 0), (0.03, 0.16, 1.0), c)
            for z in (0.47, -0.47):
                p["Paint"].box((0, 0.9, z), (1.2, 0.06, 0.06), c)
                p["Paint"].box((0, 0.45, z), (1.2, 0.04, 0.04), c)
                p["Red"].box((0, 0.02, z), (1.2, 0.16, 0.03), c)
        s.at(rot_x(50), (0, 0, 4.4), platform)
    # The game keeps the basket a quarter turn about y and lifts it about
    # z: the boom stands 50 degrees up at the game's 50, just past the
    # vertical at 100.
    m.part("Basket", None, (0, 3.0, -2.0), "z", 50, lift, hinge=(-1, 0, 0), pre=rot_y(90))
    m.write(path)


def drill_rig(path):
    """A piling rig: a small crawler with a mast and a turning auger (its
    "Drill" clip turns the auger and works it down and up)."""
    m = Machine("drill_rig")

    def base(s):
        c = (1, 1, 1)
        for x in (0.7, -0.7):
            s["Dark"].box((x, 0.3, 0), (0.4, 0.5, 2.0), c)
        s["Paint"].box((0, 0.8, -0.2), (1.7, 0.6, 1.8), c)
        s["Paint"].box((0.45, 1.45, -0.4), (0.7, 0.7, 0.8), c)                 # cab
        s["Glass"].box((0.45, 1.5, 0.01), (0.6, 0.45, 0.02), c)
        s["Paint"].box((0, 2.9, 0.85), (0.3, 4.4, 0.3), c)                     # mast
        s["Dark"].box((0, 5.2, 0.85), (0.5, 0.2, 0.5), c)
        s["Steel"].beam((0, 1.1, -0.9), (0, 4.5, 0.75), 0.12, 0.12, c)          # backstay
        s["Lamp"].cylinder((0.45, 1.86, -0.4), 0.06, 0.1, "y", c, sides=8)
    m.fixed("Rig", base)

    def auger(s):
        c = (1, 1, 1)
        s["Dark"].box((0, 3.4, 0), (0.45, 0.5, 0.45), c)                       # rotary head
        s["Steel"].cylinder((0, 1.6, 0), 0.06, 3.2, "y", c, sides=8)
        for i in range(10):                                                    # flights
            y = 0.2 + i * 0.26
            a = math.radians(i * 72)
            s["Steel"].box((0.12 * math.cos(a), y, 0.12 * math.sin(a)), (0.3, 0.04, 0.12), c)
        s["Chrome"].beam((0, 0.1, 0), (0, -0.1, 0), 0.12, 0.12, c, taper=0.2)
    s = Shapes(m)
    auger(s)
    auger_node = m.g.node("Auger", t=(0, 0, 1.2), mesh=s.mesh("Auger", IDENTITY))
    length, keys = 2.0, 16
    times = [round(length * i / keys, 5) for i in range(keys + 1)]
    # Four turns a pass, the auger sinking 0.5 m and coming back up.
    spin = [quat_axis((0, 1, 0), -360.0 * 4 * i / keys) for i in range(keys + 1)]
    depth = [(0, -0.25 * (1 - math.cos(2 * math.pi * i / keys)), 1.2) for i in range(keys + 1)]
    m.g.animation("Drill", [(auger_node, "rotation", times, spin, "LINEAR"),
                            (auger_node, "translation", times, depth, "LINEAR")])
    m.write(path)


MODELS = {"cutter": cutter, "hammer": hammer, "excavator": excavator, "basket_truck": basket_truck,
          "drill_rig": drill_rig}
