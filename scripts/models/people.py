"""The people: the three policemen, soldiers, gangsters, runners and the
marshals at the checkpoints.

Everyone stands on one skeleton (the joint names gameplay looks up:
`Chest`, `RightLowerArm`, `RightHand`, ...), so every clip plays on every
model. They differ by clothes: a look names the colours and the hat, vest
and extras. Material slots keep one order in every model (0 jacket or
uniform, 1 trousers, 2 skin, 3 gear, 4 hat or hair), so a renderer's
`materials` override means the same slot whoever wears it.

A pose is a dict: a joint's name -> Euler degrees (x, y, z) turned about
the model's axes (z first, then x, then y), and "_t" -> where the hips
stand (x, y, z). A turn of -x swings a hanging limb forwards (towards +z)
and tips the body back; +z turns a left limb (on +x) outwards.
"""

import math
import struct

from gltf import FLOAT, Gltf, Part, quat_axis, quat_mul
from rig import Rig, wave

HIPS = (0, 0.95, 0)
# How far the horse's saddle top stands above the seat the rider's root is
# put on (the seat sits 0.6 under the saddle's object, whose top is the
# leather at 1.7 over the hooves): the hips sit this much plus the pelvis
# over the rider's root while he rides.
SADDLE_ABOVE_SEAT = 0.54
SEATED_HIPS = (0, SADDLE_ABOVE_SEAT + 0.1, -0.02)
# The seat over the ground under the horse's hooves.
SEAT_HEIGHT = 1.16
# Where the horse puts the rider down when he dismounts: 1.4 to his left.
DISMOUNT_SIDE = 1.4


# ---- looks ---------------------------------------------------------------

class Look:
    def __init__(self, jacket, trousers, skin, boots, hat, trim, hat_style, **extra):
        self.jacket, self.trousers, self.skin, self.boots, self.hat, self.trim = \
            jacket, trousers, skin, boots, hat, trim
        self.hat_style = hat_style
        self.extra = extra


SKIN_LIGHT = (0.87, 0.66, 0.52, 1)
SKIN_TAN = (0.72, 0.5, 0.36, 1)
SKIN_DARK = (0.42, 0.28, 0.2, 1)

LOOKS = {
    # Navy uniform, peaked cap with a gold badge, gold badge on the chest.
    "policeman_us": Look((0.12, 0.16, 0.32, 1), (0.07, 0.09, 0.18, 1), SKIN_LIGHT, (0.05, 0.05, 0.06, 1),
                         (0.1, 0.12, 0.25, 1), (0.95, 0.78, 0.25, 1), "peaked", badge=True, stripe=None),
    # Red tunic, dark blue breeches with a yellow stripe, tall brown boots,
    # a brown wide-brimmed hat with a pinched crown.
    "policeman_canada": Look((0.62, 0.08, 0.1, 1), (0.08, 0.1, 0.22, 1), SKIN_TAN, (0.3, 0.17, 0.08, 1),
                             (0.55, 0.4, 0.2, 1), (0.95, 0.8, 0.3, 1), "campaign", badge=False,
                             stripe=(0.95, 0.8, 0.2, 1), tall_boots=True, belt_across=True),
    # Black uniform under a bright yellow vest, a tall black helmet with a
    # silver badge.
    "policeman_uk": Look((0.08, 0.08, 0.1, 1), (0.06, 0.06, 0.08, 1), SKIN_LIGHT, (0.04, 0.04, 0.05, 1),
                         (0.05, 0.05, 0.06, 1), (0.82, 0.84, 0.88, 1), "custodian", badge=False, stripe=None,
                         vest=(0.85, 0.92, 0.15, 1)),
    # Olive fatigues, a helmet, a dark vest.
    "soldier": Look((0.3, 0.35, 0.2, 1), (0.26, 0.28, 0.18, 1), SKIN_TAN, (0.1, 0.08, 0.06, 1),
                    (0.24, 0.28, 0.16, 1), (0.15, 0.16, 0.12, 1), "helmet", vest=(0.17, 0.19, 0.13, 1)),
    # Desert tan with a black beret and dark glasses.
    "soldier_beret": Look((0.62, 0.52, 0.36, 1), (0.5, 0.42, 0.3, 1), SKIN_DARK, (0.2, 0.15, 0.1, 1),
                          (0.08, 0.08, 0.09, 1), (0.05, 0.05, 0.05, 1), "beret", glasses=True),
    # Black leather jacket, jeans, a red cap worn backwards, dark glasses.
    "gangster": Look((0.12, 0.12, 0.13, 1), (0.16, 0.24, 0.42, 1), SKIN_LIGHT, (0.07, 0.07, 0.07, 1),
                     (0.6, 0.1, 0.1, 1), (0.75, 0.75, 0.78, 1), "cap_back", glasses=True, chain=True),
    # Grey hoodie with the hood up, black trousers, white trainers.
    "gangster_hood": Look((0.38, 0.38, 0.4, 1), (0.08, 0.08, 0.09, 1), SKIN_DARK, (0.9, 0.9, 0.9, 1),
                          (0.34, 0.34, 0.36, 1), (0.7, 0.12, 0.12, 1), "hood", bandana=True),
    # A thief in a red tracksuit with white stripes and a black beanie.
    "runner": Look((0.7, 0.12, 0.12, 1), (0.7, 0.12, 0.12, 1), SKIN_TAN, (0.92, 0.92, 0.92, 1),
                   (0.08, 0.08, 0.09, 1), (0.95, 0.95, 0.95, 1), "beanie", stripe=(0.95, 0.95, 0.95, 1),
                   sleeve_stripe=True),
    # A race marshal at a checkpoint: orange vest over a white shirt, a white cap.
    "marshal": Look((0.92, 0.92, 0.9, 1), (0.2, 0.22, 0.3, 1), SKIN_DARK, (0.12, 0.1, 0.08, 1),
                    (0.95, 0.95, 0.95, 1), (0.3, 0.3, 0.32, 1), "cap", vest=(0.98, 0.45, 0.08, 1)),
}


# ---- skeleton and body ----------------------------------------------------

def skeleton(g):
    r = Rig(g)
    r.joint("Hips", HIPS)
    r.joint("Spine", (0, 1.08, 0), "Hips")
    r.joint("Chest", (0, 1.30, 0), "Spine")
    r.joint("Neck", (0, 1.52, 0), "Chest")
    r.joint("Head", (0, 1.60, 0), "Neck")
    for side, x in (("Left", 0.21), ("Right", -0.21)):
        r.joint(side + "UpperArm", (x, 1.46, 0), "Chest")
        r.joint(side + "LowerArm", (x, 1.18, 0), side + "UpperArm")
        r.joint(side + "Hand", (x, 0.93, 0), side + "LowerArm")
    for side, x in (("Left", 0.1), ("Right", -0.1)):
        r.joint(side + "UpperLeg", (x, 0.9, 0), "Hips")
        r.joint(side + "LowerLeg", (x, 0.5, 0), side + "UpperLeg")
        r.joint(side + "Foot", (x, 0.09, 0), side + "LowerLeg")
    return r


class Tinted:
    """Shapes of one part in a colour of their own, carried in the vertex
    colours: the boots, belt, badges, vest and stripes share one material
    (one draw) while the colours content may change keep slots of their own."""

    def __init__(self, part, colour):
        self.part, self.colour = part, colour

    def _tint(self, color):
        return tuple(a * b for a, b in zip(color, self.colour[:3]))

    def box(self, center, size, color, joint=0, **kw):
        self.part.box(center, size, self._tint(color), joint, **kw)

    def beam(self, a, b, width, depth, color, joint=0, **kw):
        self.part.beam(a, b, width, depth, self._tint(color), joint, **kw)

    def cylinder(self, center, radius, length, axis, color, **kw):
        self.part.cylinder(center, radius, length, axis, self._tint(color), **kw)

    def sphere(self, center, radius, color, **kw):
        self.part.sphere(center, radius, self._tint(color), **kw)


def body(g, r, look):
    """The skinned body in the look's clothes, as the model's "Body" node.
    Slots: 0 jacket, 1 trousers, 2 skin, 3 gear (boots, belt, badges, vest,
    stripes in their vertex colours), 4 hat or hair."""
    names = ("Jacket", "Trousers", "Skin", "Gear", "Hat")
    colours = (look.jacket, look.trousers, look.skin, (1, 1, 1, 1), look.hat)
    P = [Part(g.material(n, c), skinned=True) for n, c in zip(names, colours)]
    jacket, trousers, skin, gear, hat = P
    boots, trim = Tinted(gear, look.boots), Tinted(gear, look.trim)
    extra = look.extra
    vest = Tinted(gear, extra["vest"]) if extra.get("vest") else None
    stripe = Tinted(gear, extra["stripe"]) if extra.get("stripe") else None
    j = r.index
    c = (1, 1, 1)
    shade = (0.82, 0.82, 0.86)

    # Hips, belly and chest.
    trousers.box((0, 0.95, 0), (0.34, 0.16, 0.21), c, j("Hips"))
    jacket.box((0, 1.15, 0), (0.34, 0.18, 0.2), c, j("Spine"), taper=(1.05, 1.05))
    jacket.box((0, 1.36, 0), (0.4, 0.26, 0.23), c, j("Chest"), taper=(1.08, 0.95))
    boots.box((0, 1.05, 0), (0.36, 0.05, 0.22), c, j("Spine"))                      # belt
    trim.box((0, 1.05, 0.112), (0.06, 0.04, 0.01), c, j("Spine"))                   # buckle
    if vest is not None:
        vest.box((0, 1.3, 0), (0.42, 0.34, 0.245), c, j("Chest"), taper=(1.02, 0.98))
        vest.box((0, 1.14, 0), (0.36, 0.12, 0.215), c, j("Spine"))
        if look.hat_style in ("peaked", "custodian", "cap"):
            trim.box((0, 1.22, 0.124), (0.42, 0.025, 0.01), c, j("Chest"))          # reflective band
            trim.box((0, 1.22, -0.124), (0.42, 0.025, 0.01), c, j("Chest"))
    if extra.get("badge"):
        trim.box((0.1, 1.38, 0.118), (0.06, 0.07, 0.01), c, j("Chest"))
    if look.hat_style in ("peaked", "custodian", "campaign"):
        for y in (1.4, 1.3, 1.2):
            trim.box((0, y, 0.118 if vest is None else 0.125), (0.02, 0.02, 0.01), c, j("Chest"))  # buttons
    if extra.get("belt_across"):
        boots.beam((0.19, 1.48, 0.118), (-0.17, 1.08, 0.108), 0.05, 0.01, c, j("Chest"))   # cross strap
    if extra.get("chain"):
        trim.beam((0.08, 1.48, 0.12), (0, 1.34, 0.122), 0.015, 0.01, c, j("Chest"))
        trim.beam((-0.08, 1.48, 0.12), (0, 1.34, 0.122), 0.015, 0.01, c, j("Chest"))
    if look.hat_style == "hood":
        jacket.box((0.06, 1.2, 0.105), (0.16, 0.1, 0.02), shade, j("Spine"))       # pocket
    # Neck and head.
    skin.box((0, 1.56, 0), (0.1, 0.1, 0.1), c, j("Neck"))
    skin.box((0, 1.72, 0.005), (0.2, 0.24, 0.22), c, j("Head"), taper=(0.95, 0.95))
    skin.box((0, 1.71, 0.12), (0.04, 0.05, 0.04), c, j("Head"))                      # nose
    for x in (-0.11, 0.11):
        skin.box((x, 1.72, 0), (0.03, 0.06, 0.05), c, j("Head"))                     # ears
    if extra.get("glasses"):
        boots.box((0, 1.76, 0.118), (0.17, 0.04, 0.012), c, j("Head"))
    else:
        for x in (-0.05, 0.05):
            boots.box((x, 1.76, 0.113), (0.035, 0.025, 0.01), c, j("Head"))          # eyes
    boots.box((0, 1.655, 0.117), (0.07, 0.015, 0.008), (0.6, 0.3, 0.3), j("Head"))   # mouth
    if extra.get("bandana"):
        trim.box((0, 1.64, 0.03), (0.215, 0.09, 0.205), c, j("Head"), taper=(1.05, 1.05))
    hat_on(hat, trim, look.hat_style, j("Head"))
    # Arms.
    for side, x in (("Left", 0.21), ("Right", -0.21)):
        jacket.box((x, 1.33, 0), (0.11, 0.3, 0.12), c, j(side + "UpperArm"))
        jacket.box((x, 1.06, 0), (0.095, 0.26, 0.105), shade, j(side + "LowerArm"), taper=(0.9, 0.9))
        skin.box((x, 0.87, 0.01), (0.08, 0.11, 0.09), c, j(side + "Hand"))
        if extra.get("sleeve_stripe") and stripe is not None:
            stripe.box((x + (0.056 if x > 0 else -0.056), 1.2, 0), (0.01, 0.5, 0.03), c, j(side + "UpperArm"))
        if vest is not None and look.hat_style == "custodian":
            vest.box((x, 1.4, 0), (0.12, 0.1, 0.13), c, j(side + "UpperArm"))       # vest shoulders
    # Legs.
    tall = extra.get("tall_boots")
    for side, x in (("Left", 0.1), ("Right", -0.1)):
        trousers.box((x, 0.7, 0), (0.15, 0.4, 0.16), c, j(side + "UpperLeg"), taper=(1.05, 1.05))
        (boots if tall else trousers).box((x, 0.3, 0), (0.125 if not tall else 0.135, 0.42, 0.135 if not tall else 0.145),
                                          shade if not tall else c, j(side + "LowerLeg"), taper=(1.1, 1.1))
        boots.box((x, 0.05, 0.035), (0.12, 0.1, 0.25), c, j(side + "Foot"))
        if stripe is not None:
            out = 0.077 if x > 0 else -0.077
            stripe.box((x + out, 0.7, 0), (0.01, 0.38, 0.03), c, j(side + "UpperLeg"))
            if not tall:
                stripe.box((x + out * 0.85, 0.3, 0), (0.01, 0.4, 0.03), c, j(side + "LowerLeg"))
    return g.mesh("Body", P)


def hat_on(hat, trim, style, head):
    c = (1, 1, 1)
    if style == "peaked":
        hat.cylinder((0, 1.875, 0.0), 0.13, 0.09, "y", c, sides=12, joint=head)
        hat.box((0, 1.84, 0.0), (0.215, 0.03, 0.23), (0.6, 0.6, 0.7), head)          # band
        trim.box((0, 1.872, 0.13), (0.04, 0.04, 0.01), c, head)                        # cap badge
        hat.box((0, 1.825, 0.15), (0.2, 0.02, 0.09), (0.4, 0.4, 0.45), head)          # visor
    elif style == "campaign":
        hat.cylinder((0, 1.855, 0.0), 0.23, 0.02, "y", c, sides=16, joint=head)      # brim
        hat.box((0, 1.93, 0.0), (0.19, 0.14, 0.2), c, head, taper=(0.55, 0.7))        # pinched crown
        trim.box((0, 1.875, 0.0), (0.195, 0.03, 0.205), (0.5, 0.35, 0.2), head)        # hat band
    elif style == "custodian":
        hat.box((0, 1.9, 0.0), (0.23, 0.14, 0.245), c, head, taper=(0.85, 0.85))
        hat.sphere((0, 1.98, 0.0), 0.1, c, rings=4, sides=10, joint=head, squash=(1, 0.8, 1.05))
        hat.cylinder((0, 2.06, 0.0), 0.025, 0.04, "y", c, sides=8, joint=head)        # knob
        hat.box((0, 1.84, 0.0), (0.25, 0.02, 0.27), c, head)                           # rim
        trim.box((0, 1.92, 0.121), (0.06, 0.07, 0.012), c, head)                       # star badge
    elif style == "helmet":
        hat.sphere((0, 1.82, 0.0), 0.15, c, rings=5, sides=12, joint=head, squash=(1, 0.85, 1.08))
        hat.box((0, 1.79, 0.0), (0.27, 0.03, 0.29), (0.85, 0.85, 0.85), head)          # rim
        trim.box((0, 1.76, 0.1), (0.2, 0.008, 0.02), c, head)                           # strap
    elif style == "beret":
        hat.box((0.02, 1.86, 0.0), (0.24, 0.06, 0.24), c, head, taper=(1.1, 1.05))
        hat.box((0.09, 1.88, 0.0), (0.1, 0.05, 0.2), c, head)
        trim.box((-0.06, 1.86, 0.121), (0.03, 0.04, 0.01), (0.9, 0.8, 0.3), head)
    elif style == "cap_back":
        hat.box((0, 1.87, 0.0), (0.22, 0.08, 0.235), c, head, taper=(0.95, 0.95))
        hat.box((0, 1.835, -0.15), (0.18, 0.02, 0.09), (0.8, 0.8, 0.8), head)         # peak at the back
    elif style == "cap":
        hat.box((0, 1.87, 0.0), (0.22, 0.08, 0.235), c, head, taper=(0.95, 0.95))
        hat.box((0, 1.835, 0.15), (0.18, 0.02, 0.09), (0.85, 0.85, 0.85), head)
    elif style == "hood":
        hat.box((0, 1.75, -0.02), (0.25, 0.3, 0.26), c, head, taper=(0.8, 0.85))
        hat.box((0, 1.6, -0.06), (0.3, 0.08, 0.22), c, head)
    elif style == "beanie":
        hat.box((0, 1.86, -0.005), (0.215, 0.1, 0.23), c, head, taper=(0.8, 0.8))
        hat.box((0, 1.815, -0.005), (0.22, 0.03, 0.235), (0.8, 0.8, 0.8), head)       # rolled rim


# ---- poses and clips ------------------------------------------------------

def rot(x=0.0, y=0.0, z=0.0):
    return quat_mul(quat_axis((0, 1, 0), y), quat_mul(quat_axis((1, 0, 0), x), quat_axis((0, 0, 1), z)))


def smooth(u):
    return u * u * (3 - 2 * u)


def mix(a, b, u):
    """Pose a to pose b at u (0..1); a joint only one names is rested in the other."""
    out = {}
    for k in set(a) | set(b):
        va = a.get(k, HIPS if k == "_t" else (0, 0, 0))
        vb = b.get(k, HIPS if k == "_t" else (0, 0, 0))
        out[k] = tuple(x + (y - x) * u for x, y in zip(va, vb))
    return out


def keyed(keys):
    """A pose at time t from (time, pose) keys, eased between them."""
    def at(t):
        for (t0, p0), (t1, p1) in zip(keys, keys[1:]):
            if t <= t1:
                return mix(p0, p1, smooth((t - t0) / (t1 - t0)) if t1 > t0 else 1.0)
        return dict(keys[-1][1])
    return at


def over(base, top):
    """`top`'s joints laid over `base`."""
    out = dict(base)
    out.update(top)
    return out


class Clips:
    def __init__(self, g, r, props=None):
        self.g, self.r = g, r
        self.props = props or {}   # node name -> node index of props scaled in and out by clips

    def add(self, name, length, pose, loop=True, fps=10, events=None, shown=None):
        """`pose(t)` for t in 0..length s; `shown(t)` -> {prop: bool} scales props in and out."""
        n = max(2, int(round(length * fps)))
        times = [round(length * i / n, 5) for i in range(n + 1)]
        poses = [pose(length * (i % n) / n if loop else length * i / n) for i in range(n + 1)]
        joints = sorted({k for p in poses for k in p if k != "_t"}, key=self.r.joints.index)
        ch = []

        def channel(node, path, values, rest):
            # A joint the clip leaves at rest is left out (the animator rests
            # it), and one it holds still takes two keys: the game keeps every
            # key of every clip in memory.
            if all(max(abs(a - b) for a, b in zip(v, values[0])) < 1e-5 for v in values):
                if max(abs(a - b) for a, b in zip(values[0], rest)) < 1e-5:
                    return
                ch.append((node, path, [0.0, times[-1]], [values[0], values[0]], "LINEAR"))
            else:
                ch.append((node, path, times, values, "LINEAR"))

        for jn in joints:
            channel(self.r.node[jn], "rotation", [rot(*p.get(jn, (0, 0, 0))) for p in poses], (0, 0, 0, 1))
        channel(self.r.node["Hips"], "translation", [tuple(p.get("_t", HIPS)) for p in poses], HIPS)
        if shown is not None:
            for prop, node in self.props.items():
                on = [shown(t).get(prop, False) for t in times]
                ch.append((node, "scale", times, [(1, 1, 1) if v else (0, 0, 0) for v in on], "STEP"))
        packed_animation(self.g, name, ch, events)


def packed_animation(g, name, channels, events=None):
    """A glTF animation whose channels share their key times and one buffer
    view: every person carries some twenty clips, and the game reads (and
    keeps) each accessor and view of every model it loads."""
    data = bytearray()
    accessors = g.doc.setdefault("accessors", [])
    view = len(g.doc.setdefault("bufferViews", []))
    inputs, samplers, chans = {}, [], []

    def add(rows, kind, minmax=False):
        flat = [x for r in rows for x in (r if isinstance(r, tuple) else (r,))]
        acc = {"bufferView": view, "byteOffset": len(data), "componentType": FLOAT, "count": len(rows), "type": kind}
        if minmax:
            acc["min"], acc["max"] = [min(flat)], [max(flat)]
        data.extend(struct.pack("<%df" % len(flat), *flat))
        accessors.append(acc)
        return len(accessors) - 1

    for node, path, times, values, interp in channels:
        key = tuple(times)
        if key not in inputs:
            inputs[key] = add(list(times), "SCALAR", minmax=True)
        out = add([tuple(v) for v in values], "VEC4" if path == "rotation" else "VEC3")
        samplers.append({"input": inputs[key], "output": out, "interpolation": interp})
        chans.append({"sampler": len(samplers) - 1, "target": {"node": node, "path": path}})
    while len(g.bin) % 4:
        g.bin.append(0)
    g.doc["bufferViews"].append({"buffer": 0, "byteOffset": len(g.bin), "byteLength": len(data)})
    g.bin += data
    a = {"name": name, "samplers": samplers, "channels": chans}
    if events:
        a["extras"] = {"events": [{"time": t, "name": n} for t, n in events]}
    g.doc.setdefault("animations", []).append(a)


# Standing, arms eased off the body.
STAND = {"LeftUpperArm": (0, 0, 4), "RightUpperArm": (0, 0, -4),
         "LeftLowerArm": (-8, 0, 0), "RightLowerArm": (-8, 0, 0)}
# The pistol held out in the right hand, level and straight ahead (a gun
# that no camera aims fires where it points), the left hand under it.
AIM = {"Chest": (0, 0, 0), "Head": (0, -8, 0), "Neck": (0, 0, 0),
       "RightUpperArm": (-90, 0, 0), "RightLowerArm": (0, 0, 0), "RightHand": (0, 0, 0),
       "LeftUpperArm": (-72, -40, 0), "LeftLowerArm": (-34, 0, 0),
       "LeftUpperLeg": (-6, 0, 6), "RightUpperLeg": (6, 0, -6), "LeftLowerLeg": (8, 0, 0), "RightLowerLeg": (4, 0, 0)}
# In the saddle: thighs forward and round the horse's barrel, heels down,
# hands forward on the reins.
SIT = {"_t": SEATED_HIPS, "Spine": (4, 0, 0), "Chest": (2, 0, 0),
       "LeftUpperLeg": (-58, 0, 26), "RightUpperLeg": (-58, 0, -26),
       "LeftLowerLeg": (62, 0, -8), "RightLowerLeg": (62, 0, 8),
       "LeftFoot": (-6, 0, 0), "RightFoot": (-6, 0, 0),
       "LeftUpperArm": (-28, 0, 8), "RightUpperArm": (-28, 0, -8),
       "LeftLowerArm": (-52, 0, 0), "RightLowerArm": (-52, 0, 0),
       "LeftHand": (10, 0, 0), "RightHand": (10, 0, 0)}
# On a chair or a car seat, hands forward on a wheel.
SEAT = {"_t": (0, 0.52, -0.05), "Spine": (-6, 0, 0),
        "LeftUpperLeg": (-88, 0, 4), "RightUpperLeg": (-88, 0, -4),
        "LeftLowerLeg": (86, 0, 0), "RightLowerLeg": (86, 0, 0),
        "LeftUpperArm": (-40, 0, 6), "RightUpperArm": (-40, 0, -6),
        "LeftLowerArm": (-38, 0, 0), "RightLowerArm": (-38, 0, 0)}
# Astride a motorbike: knees up on the tank, leaning to the bars.
BIKE = {"_t": (0, 0.72, -0.1), "Spine": (14, 0, 0), "Chest": (10, 0, 0), "Head": (-16, 0, 0),
        "LeftUpperLeg": (-72, 0, 14), "RightUpperLeg": (-72, 0, -14),
        "LeftLowerLeg": (78, 0, -6), "RightLowerLeg": (78, 0, 6),
        "LeftFoot": (-10, 0, 0), "RightFoot": (-10, 0, 0),
        "LeftUpperArm": (-62, 0, 12), "RightUpperArm": (-62, 0, -12),
        "LeftLowerArm": (-22, 0, 0), "RightLowerArm": (-22, 0, 0)}
# Lying on the back where he fell, one knee up, arms out.
# The head rests turned to one side with the chin down, so the back of the
# head (and a hat's brim) lies on the ground rather than through it.
DEAD = {"_t": (0, 0.13, -0.86), "Hips": (-90, 0, 0), "Spine": (4, 0, 0), "Chest": (2, 0, 0),
        "Neck": (14, 0, 0), "Head": (22, 40, 0),
        "LeftUpperArm": (-10, 0, 72), "RightUpperArm": (-6, 0, -58),
        "LeftLowerArm": (-20, 0, 0), "RightLowerArm": (-34, 0, 0),
        "LeftUpperLeg": (-22, 0, 10), "RightUpperLeg": (-2, 0, -8),
        "LeftLowerLeg": (40, 0, 0), "RightLowerLeg": (4, 0, 0), "LeftFoot": (-20, 0, 0), "RightFoot": (-30, 0, 0)}


def idle(t, length):
    p = t / length
    return over(STAND, {"Spine": (1.5 * wave(p), 0, 0), "Head": (0, 6 * wave(p, 0.2), 0),
                        "LeftUpperArm": (0, 0, 4 + wave(p)), "RightUpperArm": (0, 0, -4 - wave(p))})


def gait(length, swing, knee, arm, elbow, lean, bob):
    def at(t):
        p = t / length
        pose = {"_t": (0, HIPS[1] + bob * abs(math.cos(2 * math.pi * p)) - bob, 0),
                "Spine": (lean, 0, 0), "Chest": (0, 5 * wave(p), 0)}
        for side, off in (("Left", 0.0), ("Right", 0.5)):
            pose[side + "UpperLeg"] = (-swing * wave(p, off), 0, 0)
            pose[side + "LowerLeg"] = (knee * max(0.0, wave(p, off + 0.3)) + 5, 0, 0)
            pose[side + "Foot"] = (-0.3 * swing * wave(p, off - 0.1), 0, 0)
            pose[side + "UpperArm"] = (arm * wave(p, off), 0, 4 if side == "Left" else -4)
            pose[side + "LowerArm"] = (-elbow, 0, 0)
        return pose
    return at


def ride(length, bounce, rock, rein, beats=1):
    """In the saddle with the horse's motion: the hips rise and fall with
    each beat of the stride, the upper body rocks against it, the hands
    follow the horse's head on the reins."""
    def at(t):
        p = beats * t / length
        lift = bounce * (0.5 + 0.5 * math.cos(2 * math.pi * p))
        x, y, z = SEATED_HIPS
        return over(SIT, {"_t": (x, y + lift, z - 0.3 * lift),
                          "Spine": (4 + rock * wave(p, 0.15), 0, 0),
                          "Chest": (2 + 0.5 * rock * wave(p, 0.25), 0, 0),
                          "Head": (-0.6 * rock * wave(p, 0.3), 0, 0),
                          "LeftUpperArm": (-28 - rein * wave(p, 0.1), 0, 8),
                          "RightUpperArm": (-28 - rein * wave(p, 0.1), 0, -8),
                          "LeftLowerLeg": (62 + 0.8 * rock * wave(p, 0.1), 0, -8),
                          "RightLowerLeg": (62 + 0.8 * rock * wave(p, 0.1), 0, 8)})
    return at


def beside(pose, dx, dy):
    """`pose` with the hips moved by (dx, dy) (in the model's x and height)."""
    x, y, z = pose.get("_t", HIPS)
    return over(pose, {"_t": (x + dx, y + dy, z)})


def common_clips(k, armed_with="gun"):
    """What everyone does: stand, walk, run, aim and fire, get hit, die,
    sit on a seat or a bike."""
    k.add("Idle", 3.0, lambda t: idle(t, 3.0), fps=6)
    k.add("Walk", 1.1, gait(1.1, 24, 40, 20, 12, 3, 0.025), fps=10)
    k.add("Run", 0.66, gait(0.66, 42, 85, 40, 75, 12, 0.06), fps=14)
    k.add("Aim", 2.0, lambda t: over(AIM, {"Spine": (0.6 * wave(t / 2.0), 0, 0),
                                            "Head": (0, -8 + 2 * wave(t / 2.0, 0.3), 0)}), fps=6)
    k.add("Fire", 0.25, keyed([(0, AIM), (0.05, over(AIM, {"RightUpperArm": (-102, 0, 0), "RightLowerArm": (-10, 0, 0),
                                                           "Chest": (-4, 0, 0), "Head": (-4, -8, 0)})),
                               (0.25, AIM)]), loop=False)
    hit = over(STAND, {"Spine": (-16, 0, 0), "Chest": (-8, -10, 0), "Head": (-14, 8, 0),
                       "LeftUpperArm": (-20, 0, 30), "RightUpperArm": (-26, 0, -34),
                       "LeftLowerArm": (-40, 0, 0), "RightLowerArm": (-40, 0, 0),
                       "LeftUpperLeg": (8, 0, 0), "LeftLowerLeg": (14, 0, 0), "_t": (0, 0.93, -0.05)})
    k.add("Hit", 0.5, keyed([(0, STAND), (0.08, hit), (0.5, STAND)]), loop=False)
    buckle = over(STAND, {"_t": (0, 0.84, -0.08), "Spine": (-18, 0, 0), "Chest": (-10, 0, 0), "Head": (-20, 0, 0),
                          "LeftUpperLeg": (-22, 0, 0), "RightUpperLeg": (-14, 0, 0),
                          "LeftLowerLeg": (40, 0, 0), "RightLowerLeg": (30, 0, 0),
                          "LeftUpperArm": (-30, 0, 40), "RightUpperArm": (-40, 0, -30)})
    falling = {"_t": (0, 0.5, -0.45), "Hips": (-50, 0, 0), "Spine": (-14, 0, 0), "Head": (-24, 10, 0),
               "LeftUpperArm": (-70, 0, 60), "RightUpperArm": (-80, 0, -50),
               "LeftUpperLeg": (-34, 0, 6), "RightUpperLeg": (-20, 0, -6),
               "LeftLowerLeg": (30, 0, 0), "RightLowerLeg": (20, 0, 0)}
    bounce = over(DEAD, {"_t": (0, 0.17, -0.84), "Hips": (-84, 0, 0), "Head": (16, 20, 0)})
    k.add("Death", 1.3, keyed([(0, STAND), (0.25, buckle), (0.6, falling), (0.88, DEAD), (1.02, bounce),
                               (1.3, DEAD)]), loop=False)
    k.add("Sit", 3.0, lambda t: over(SEAT, {"Head": (0, 8 * wave(t / 3.0), 0), "Spine": (-6 + wave(t / 3.0), 0, 0)}),
          fps=6)
    k.add("Bike", 1.0, lambda t: over(BIKE, {"Spine": (14 + 1.5 * wave(t), 0, 0), "Head": (-16, 4 * wave(t, 0.2), 0)}),
          fps=6)


def policeman_clips(k):
    """The rider's own: the stick, the grenade, the rocket, and the saddle."""
    raised = over(STAND, {"RightUpperArm": (-165, 0, -14), "RightLowerArm": (-50, 0, 0), "Chest": (-4, -16, 0),
                          "Spine": (-4, 0, 0), "LeftUpperArm": (-30, 0, 20)})
    struck = over(STAND, {"RightUpperArm": (-48, 8, 0), "RightLowerArm": (-12, 0, 0), "Chest": (8, 18, 0),
                          "Spine": (10, 0, 0), "LeftUpperArm": (10, 0, 24),
                          "LeftUpperLeg": (-16, 0, 4), "LeftLowerLeg": (18, 0, 0), "_t": (0, 0.92, 0.04)})
    k.add("Swing", 0.6, keyed([(0, STAND), (0.2, raised), (0.32, struck), (0.6, STAND)]), loop=False)

    def throw(base):
        wind = over(base, {"RightUpperArm": (-150, -10, -30), "RightLowerArm": (-70, 0, 0), "Chest": (-6, -24, 0),
                           "Spine": (-8, 0, 0), "LeftUpperArm": (-80, 0, 10)})
        cock = over(base, {"RightUpperArm": (-195, 0, -20), "RightLowerArm": (-95, 0, 0), "Chest": (-10, -30, 0),
                           "Spine": (-10, 0, 0), "LeftUpperArm": (-90, 0, 8)})
        release = over(base, {"RightUpperArm": (-120, 10, -6), "RightLowerArm": (-10, 0, 0), "Chest": (10, 20, 0),
                              "Spine": (10, 0, 0), "LeftUpperArm": (-20, 0, 24)})
        follow = over(base, {"RightUpperArm": (-50, 20, 0), "RightLowerArm": (-10, 0, 0), "Chest": (12, 26, 0),
                             "Spine": (12, 0, 0), "LeftUpperArm": (0, 0, 26)})
        return keyed([(0, base), (0.22, wind), (0.4, cock), (0.52, release), (0.7, follow), (0.95, base)])

    def holding(t):
        return {"Grenade": t < 0.5}

    k.add("Throw", 0.95, throw(STAND), loop=False, shown=holding)
    k.add("RideThrow", 0.95, throw(SIT), loop=False, shown=holding)
    # The rocket from the saddle: he turns to the launcher at his right
    # shoulder, steadies it with both hands, and rocks back with the shot.
    shoulder = over(SIT, {"Chest": (0, -16, 0), "Head": (0, -14, 8), "Spine": (0, -6, 0),
                          "RightUpperArm": (-70, 0, -40), "RightLowerArm": (-70, 0, 0),
                          "LeftUpperArm": (-80, -46, 0), "LeftLowerArm": (-40, 0, 0)})
    kick = over(shoulder, {"Spine": (-12, -6, 0), "Chest": (-6, -16, 0), "Head": (-12, -14, 8)})
    k.add("RideRocket", 1.1, keyed([(0, SIT), (0.2, shoulder), (0.3, kick), (0.6, shoulder), (1.1, SIT)]), loop=False)
    k.add("RideHit", 0.5, keyed([(0, SIT), (0.08, over(SIT, {"Spine": (-14, 0, 0), "Chest": (-8, -8, 0),
                                                              "Head": (-12, 6, 0)})), (0.5, SIT)]), loop=False)
    k.add("RideIdle", 3.0, lambda t: over(SIT, {"Head": (0, 8 * wave(t / 3.0, 0.2), 0),
                                                "Spine": (4 + wave(t / 3.0), 0, 0)}), fps=6)
    # One pass is one stride of the horse's (its animator table gives both
    # the same stride, so the seat keeps time with the hooves at any pace):
    # the walk rocks the seat twice a stride, the gallop lifts it once.
    k.add("RideWalk", 0.68, ride(0.68, 0.02, 3, 3, beats=2), fps=12)
    k.add("RideCanter", 0.45, ride(0.45, 0.07, 9, 6), fps=20)

    # Up from his feet at the horse's left side into the saddle (he is put
    # in the saddle as the clip starts), and down again to his feet where
    # the horse sets him.
    # The hips over his root while he stands on the ground beside the horse.
    below = HIPS[1] - SEAT_HEIGHT
    stand_left = over(STAND, {"_t": (0.55, below, 0)})
    foot_in = over(STAND, {"_t": (0.5, below + 0.05, 0.02), "LeftUpperLeg": (-80, 0, 10), "LeftLowerLeg": (100, 0, 0),
                           "LeftUpperArm": (-150, 0, -10), "RightUpperArm": (-140, 0, 10),
                           "LeftLowerArm": (-20, 0, 0), "RightLowerArm": (-20, 0, 0)})
    up = {"_t": (0.38, SEATED_HIPS[1] + 0.15, 0), "Spine": (30, 0, 0), "Chest": (10, 0, 0),
          "LeftUpperLeg": (-30, 0, 10), "LeftLowerLeg": (60, 0, 0), "RightUpperLeg": (10, 0, -50),
          "RightLowerLeg": (20, 0, 0), "LeftUpperArm": (-90, 0, -20), "RightUpperArm": (-80, 0, 20),
          "LeftLowerArm": (-40, 0, 0), "RightLowerArm": (-40, 0, 0)}
    over_back = over(SIT, {"_t": (0.12, SEATED_HIPS[1] + 0.12, -0.02), "Spine": (20, 0, 0),
                           "RightUpperLeg": (-20, 0, -70), "RightLowerLeg": (40, 0, 0)})
    k.add("Mount", 1.0, keyed([(0, stand_left), (0.25, foot_in), (0.55, up), (0.78, over_back), (1.0, SIT)]),
          loop=False)
    seat_high = SEATED_HIPS[1] + SEAT_HEIGHT
    in_saddle = over(SIT, {"_t": (-DISMOUNT_SIDE, seat_high, SEATED_HIPS[2])})
    swing_off = over(SIT, {"_t": (-DISMOUNT_SIDE + 0.2, seat_high + 0.1, 0), "Spine": (24, 0, 0),
                           "LeftUpperLeg": (-20, 0, 70), "LeftLowerLeg": (40, 0, 0),
                           "LeftUpperArm": (-70, 0, 0), "RightUpperArm": (-70, 0, 0)})
    drop = over(STAND, {"_t": (-0.45, HIPS[1] + 0.25, 0), "Spine": (14, 0, 0),
                        "LeftUpperArm": (-110, 0, -10), "RightUpperArm": (-110, 0, 10),
                        "LeftUpperLeg": (-10, 0, 6), "RightUpperLeg": (-10, 0, -6)})
    land = over(STAND, {"_t": (0, HIPS[1] - 0.12, 0), "Spine": (18, 0, 0),
                        "LeftUpperLeg": (-40, 0, 4), "RightUpperLeg": (-40, 0, -4),
                        "LeftLowerLeg": (60, 0, 0), "RightLowerLeg": (60, 0, 0),
                        "LeftFoot": (-20, 0, 0), "RightFoot": (-20, 0, 0)})
    k.add("Dismount", 0.9, keyed([(0, in_saddle), (0.3, swing_off), (0.55, drop), (0.7, land), (0.9, STAND)]),
          loop=False)


def wave_clip(k):
    """A marshal waving riders through: the right arm high, swinging over
    his head, the weight shifting foot to foot."""
    k.add("Wave", 1.2, lambda t: over(STAND, {
        "RightUpperArm": (-10, 0, -150 + 22 * wave(t / 1.2)), "RightLowerArm": (0, 0, -20 * wave(t / 1.2, 0.1)),
        "Chest": (0, 0, 3 * wave(t / 1.2)), "Head": (0, -10, -4 * wave(t / 1.2)),
        "_t": (0.01 * wave(t / 1.2), HIPS[1], 0)}), fps=8)


def person(name, policeman=False, marshal=False):
    look = LOOKS[name]

    def build(path):
        g = Gltf(name)
        r = skeleton(g)
        mesh = body(g, r, look)
        s = r.skin(name.capitalize() + "Skin")
        g.node("Body", mesh=mesh, skin=s)
        props = {}
        if policeman:
            # The grenade he throws, in his right hand while a throw holds it;
            # clips scale it in and out.
            grenade = Part(g.material("Grenade", (0.22, 0.27, 0.14, 1)))
            grenade.sphere((0, 0, 0), 0.045, (1, 1, 1), rings=4, sides=8, squash=(1, 1.25, 1))
            grenade.box((0, 0.06, 0), (0.025, 0.03, 0.025), (0.5, 0.5, 0.45))
            props["Grenade"] = g.node("Grenade", t=(0.0, -0.07, 0.03), s=(0, 0, 0),
                                      mesh=g.mesh("Grenade", [grenade]), parent=r.node["RightHand"])
        k = Clips(g, r, props)
        common_clips(k)
        if policeman:
            policeman_clips(k)
        if marshal:
            wave_clip(k)
        g.write(path)
    return build


MODELS = {
    "policeman_us": person("policeman_us", policeman=True),
    "policeman_canada": person("policeman_canada", policeman=True),
    "policeman_uk": person("policeman_uk", policeman=True),
    "soldier": person("soldier"),
    "soldier_beret": person("soldier_beret"),
    "gangster": person("gangster"),
    "gangster_hood": person("gangster_hood"),
    "runner": person("runner"),
    "marshal": person("marshal", marshal=True),
}
