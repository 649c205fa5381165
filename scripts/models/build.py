"""Builds the game's models into content/models/ (and the engine's test
fixtures into tests/fixtures/models/):

    python3 scripts/models/build.py

policeman.glb  a skinned policeman: Idle, Walk and Run clips
horse.glb      a skinned horse with saddle: Idle, Walk and Canter clips
getaway_car.glb  a rigid car whose four wheels are nodes of their own
barrel.glb     a steel drum

Everything is made here from boxes, beams, cylinders and spheres with
vertex colours, plus one generated coat texture; the output is the same
bytes every run. Coordinates are glTF's: +y up, the model faces +z (its
left is +x), metres.
"""

import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from gltf import Gltf, Part, add, inverse_translation, quat_axis, quat_mul, sub  # noqa: E402
import fixtures  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))


def cycle(length, keys, pose):
    """Key times over one loop of `length` s and the values `pose(phase)`
    gives at each (phase in 0..1); the last key repeats the first so the
    loop closes."""
    times = [round(length * i / keys, 5) for i in range(keys + 1)]
    return times, [pose((i % keys) / keys) for i in range(keys + 1)]


def rot_x(deg):
    return quat_axis((1, 0, 0), deg)


def wave(phase, offset=0.0):
    return math.sin(2 * math.pi * (phase + offset))


class Rig:
    """Joints at absolute bind positions (no rotation in the bind pose)."""

    def __init__(self, g):
        self.g = g
        self.joints, self.pos, self.node = [], {}, {}

    def joint(self, name, at, parent=None):
        t = at if parent is None else sub(at, self.pos[parent])
        self.node[name] = self.g.node(name, t=t, parent=None if parent is None else self.node[parent])
        self.pos[name] = at
        self.joints.append(name)
        return len(self.joints) - 1

    def index(self, name):
        return self.joints.index(name)

    def skin(self, name):
        return self.g.skin(name, [self.node[j] for j in self.joints],
                           [inverse_translation(self.pos[j]) for j in self.joints],
                           skeleton=self.node[self.joints[0]])

    def channel(self, joint, length, keys, rotation):
        """A looping rotation channel from `rotation(phase)`."""
        times, values = cycle(length, keys, rotation)
        return (self.node[joint], "rotation", times, values, "LINEAR")

    def bob(self, joint, length, keys, height):
        base = self.pos[self.joints[0]] if joint == self.joints[0] else None
        times, values = cycle(length, keys, lambda p: add(base, (0, height(p), 0)))
        return (self.node[joint], "translation", times, values, "LINEAR")


# ---- the policeman ------------------------------------------------------------

def policeman(path):
    g = Gltf("policeman")
    uniform = g.material("Uniform", (0.11, 0.16, 0.32, 1))
    trousers = g.material("Trousers", (0.07, 0.09, 0.18, 1))
    skin = g.material("Skin", (0.87, 0.66, 0.52, 1))
    boots = g.material("Boots", (0.05, 0.05, 0.06, 1))
    cap = g.material("Cap", (0.06, 0.08, 0.16, 1))
    badge = g.material("Badge", (0.95, 0.78, 0.25, 1), emissive=(0.25, 0.2, 0.05))

    r = Rig(g)
    r.joint("Hips", (0, 0.95, 0))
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
    j = r.index

    parts = {m: Part(m, skinned=True) for m in (uniform, trousers, skin, boots, cap, badge)}
    shade = (1, 1, 1)
    dark = (0.8, 0.8, 0.85)
    # Torso and hips.
    parts[trousers].box((0, 0.95, 0), (0.34, 0.16, 0.21), shade, j("Hips"))
    parts[uniform].box((0, 1.15, 0), (0.34, 0.18, 0.2), shade, j("Spine"), taper=(1.05, 1.05))
    parts[uniform].box((0, 1.36, 0), (0.4, 0.26, 0.23), shade, j("Chest"), taper=(1.08, 0.95))
    parts[boots].box((0, 1.05, 0), (0.36, 0.05, 0.22), shade, j("Spine"))           # belt
    parts[badge].box((0.1, 1.38, 0.118), (0.06, 0.07, 0.01), shade, j("Chest"))
    parts[badge].box((0, 1.05, 0.112), (0.06, 0.04, 0.01), shade, j("Spine"))       # buckle
    for x in (-0.06, 0.06):
        parts[badge].box((x, 1.28, 0.116), (0.015, 0.015, 0.01), shade, j("Chest"))  # buttons
    # Neck and head.
    parts[skin].box((0, 1.56, 0), (0.1, 0.1, 0.1), shade, j("Neck"))
    parts[skin].box((0, 1.72, 0.005), (0.2, 0.24, 0.22), shade, j("Head"), taper=(0.95, 0.95))
    parts[skin].box((0, 1.71, 0.12), (0.04, 0.05, 0.04), shade, j("Head"))           # nose
    for x in (-0.11, 0.11):
        parts[skin].box((x, 1.72, 0), (0.03, 0.06, 0.05), shade, j("Head"))          # ears
    for x in (-0.05, 0.05):
        parts[boots].box((x, 1.76, 0.113), (0.035, 0.025, 0.01), shade, j("Head"))   # eyes
    parts[cap].box((0, 1.87, 0), (0.23, 0.08, 0.245), shade, j("Head"), taper=(1.06, 1.06))
    parts[boots].box((0, 1.84, 0.15), (0.21, 0.02, 0.08), shade, j("Head"))          # visor
    parts[badge].box((0, 1.88, 0.126), (0.04, 0.04, 0.01), shade, j("Head"))         # cap badge
    # Arms.
    for side, x in (("Left", 0.21), ("Right", -0.21)):
        parts[uniform].box((x, 1.33, 0), (0.11, 0.3, 0.12), shade, j(side + "UpperArm"))
        parts[uniform].box((x, 1.06, 0), (0.095, 0.26, 0.105), dark, j(side + "LowerArm"), taper=(0.9, 0.9))
        parts[skin].box((x, 0.87, 0.01), (0.08, 0.11, 0.09), shade, j(side + "Hand"))
    # Legs.
    for side, x in (("Left", 0.1), ("Right", -0.1)):
        parts[trousers].box((x, 0.7, 0), (0.15, 0.4, 0.16), shade, j(side + "UpperLeg"), taper=(1.05, 1.05))
        parts[trousers].box((x, 0.3, 0), (0.125, 0.42, 0.135), dark, j(side + "LowerLeg"), taper=(1.1, 1.1))
        parts[boots].box((x, 0.05, 0.035), (0.12, 0.1, 0.25), shade, j(side + "Foot"))
    s = r.skin("PolicemanSkin")
    g.node("Body", mesh=g.mesh("Body", list(parts.values())), skin=s)

    # Idle: breathing and a slow sway.
    g.animation("Idle", [
        r.channel("Spine", 3.0, 12, lambda p: rot_x(1.5 * wave(p))),
        r.channel("Head", 3.0, 12, lambda p: quat_axis((0, 1, 0), 6 * wave(p, 0.2))),
        r.channel("LeftUpperArm", 3.0, 12, lambda p: quat_axis((0, 0, 1), 4 + wave(p))),
        r.channel("RightUpperArm", 3.0, 12, lambda p: quat_axis((0, 0, 1), -4 - wave(p))),
        r.channel("LeftLowerArm", 3.0, 12, lambda p: rot_x(-8)),
        r.channel("RightLowerArm", 3.0, 12, lambda p: rot_x(-8)),
    ])

    def gait(name, length, swing, knee, arm, elbow, lean, bob):
        ch = [r.bob("Hips", length, 16, lambda p: bob * abs(math.cos(2 * math.pi * p)) - bob),
              r.channel("Spine", length, 16, lambda p: rot_x(lean)),
              r.channel("Chest", length, 16, lambda p: quat_axis((0, 1, 0), 5 * wave(p)))]
        for side, off in (("Left", 0.0), ("Right", 0.5)):
            # Negative turns about +x swing a limb forwards (towards +z).
            ch.append(r.channel(side + "UpperLeg", length, 16, lambda p, o=off: rot_x(-swing * wave(p, o))))
            ch.append(r.channel(side + "LowerLeg", length, 16,
                                lambda p, o=off: rot_x(knee * max(0.0, wave(p, o + 0.3)) + 5)))
            ch.append(r.channel(side + "Foot", length, 16, lambda p, o=off: rot_x(-0.3 * swing * wave(p, o - 0.1))))
            ch.append(r.channel(side + "UpperArm", length, 16, lambda p, o=off: rot_x(arm * wave(p, o))))
            ch.append(r.channel(side + "LowerArm", length, 16, lambda p, o=off: rot_x(-elbow)))
        g.animation(name, ch)

    gait("Walk", 1.1, 24, 40, 20, 12, 3, 0.025)
    gait("Run", 0.66, 42, 85, 40, 75, 12, 0.06)
    g.write(path)


# ---- the horse ------------------------------------------------------------------

def coat_texture(g):
    """A 64 x 64 coat: soft hair streaks from a fixed pseudo-random sequence."""
    w = h = 64
    seed = 12345
    px = bytearray()
    for y in range(h):
        for x in range(w):
            seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
            n = (seed >> 16) % 23
            streak = 10 * math.sin(x * 0.6 + math.sin(y * 0.3) * 2)
            v = int(205 + n + streak)
            v = max(0, min(255, v))
            px += bytes((v, v, v, 255))
    return g.texture_png(w, h, bytes(px), "coat")


def horse(path):
    g = Gltf("horse")
    coat = g.material("Coat", (0.45, 0.27, 0.13, 1), texture=coat_texture(g))
    mane = g.material("Mane", (0.09, 0.06, 0.04, 1))
    hoof = g.material("Hoof", (0.12, 0.11, 0.1, 1))
    leather = g.material("Saddle", (0.27, 0.15, 0.07, 1))
    cloth = g.material("SaddleCloth", (0.12, 0.2, 0.45, 1))
    metal = g.material("Metal", (0.75, 0.75, 0.78, 1))

    r = Rig(g)
    r.joint("Spine", (0, 1.32, -0.45))
    r.joint("Chest", (0, 1.34, 0.5), "Spine")
    r.joint("Neck", (0, 1.55, 0.88), "Chest")
    r.joint("Head", (0, 2.05, 1.2), "Neck")
    r.joint("Tail", (0, 1.52, -1.02), "Spine")
    for side, x in (("Left", 0.22), ("Right", -0.22)):
        r.joint(side + "HindLeg", (x, 1.2, -0.78), "Spine")
        r.joint(side + "HindShin", (x, 0.62, -0.9), side + "HindLeg")
        r.joint(side + "HindHoof", (x, 0.14, -0.84), side + "HindShin")
        r.joint(side + "ForeLeg", (x, 1.12, 0.78), "Chest")
        r.joint(side + "ForeShin", (x, 0.58, 0.8), side + "ForeLeg")
        r.joint(side + "ForeHoof", (x, 0.14, 0.8), side + "ForeShin")
    j = r.index
    P = {m: Part(m, skinned=True) for m in (coat, mane, hoof, leather, cloth, metal)}
    c = (1, 1, 1)
    belly = (0.85, 0.82, 0.8)

    def textured_box(center, size, joint, taper=(1, 1), color=c):
        P[coat].box(center, size, color, joint, taper=taper, uv_faces=True)

    def textured_beam(a, b, w, d, joint, taper=1.0, color=c):
        before = len(P[coat].positions)
        P[coat].beam(a, b, w, d, color, joint, taper)
        # Each face of a beam takes the whole texture, like a box's.
        corners = [(0, 1), (1, 1), (1, 0), (0, 0)]
        for i in range(before, len(P[coat].positions)):
            P[coat].uvs.append(corners[(i - before) % 4])

    # Body: hindquarters on the spine, barrel and shoulders on the chest.
    textured_box((0, 1.3, -0.5), (0.56, 0.6, 0.95), j("Spine"), taper=(0.92, 0.95))
    textured_box((0, 1.36, -0.95), (0.5, 0.5, 0.2), j("Spine"), taper=(0.85, 0.8))
    textured_box((0, 1.3, 0.4), (0.6, 0.64, 0.95), j("Chest"), taper=(0.9, 0.95))
    textured_box((0, 1.03, 0.0), (0.46, 0.12, 1.3), j("Chest"), color=belly)
    # Neck, head, ears, eyes, muzzle.
    textured_beam((0, 1.45, 0.8), (0, 1.98, 1.17), 0.3, 0.42, j("Neck"), taper=0.62)
    textured_beam((0, 2.08, 1.14), (0, 1.78, 1.6), 0.24, 0.3, j("Head"), taper=0.68)
    P[mane].box((0, 1.8, 1.59), (0.15, 0.12, 0.06), c, j("Head"))                 # nose
    for x in (0.07, -0.07):
        P[coat].beam((x, 2.12, 1.12), (x * 1.3, 2.3, 1.08), 0.06, 0.04, c, j("Head"), taper=0.3)
        P[coat].uvs += [(0.5, 0.5)] * 24
        P[mane].box((x * 1.7, 2.01, 1.3), (0.02, 0.05, 0.06), c, j("Head"))      # eyes
    # Mane along the neck, forelock, tail.
    P[mane].beam((0, 1.68, 0.72), (0, 2.14, 1.1), 0.08, 0.16, c, j("Neck"), taper=0.8)
    P[mane].box((0, 2.12, 1.2), (0.09, 0.06, 0.1), c, j("Head"))
    P[mane].beam((0, 1.52, -1.02), (0, 0.85, -1.2), 0.1, 0.14, c, j("Tail"), taper=1.6)
    # Legs with knees, hocks and hooves.
    for side, x in (("Left", 0.22), ("Right", -0.22)):
        textured_beam((x, 1.28, -0.78), (x, 0.62, -0.9), 0.2, 0.26, j(side + "HindLeg"), taper=0.55)
        textured_beam((x, 0.62, -0.9), (x, 0.18, -0.85), 0.1, 0.11, j(side + "HindShin"))
        P[hoof].box((x, 0.07, -0.83), (0.13, 0.14, 0.16), c, j(side + "HindHoof"), taper=(0.85, 0.85))
        textured_beam((x, 1.18, 0.78), (x, 0.58, 0.8), 0.18, 0.22, j(side + "ForeLeg"), taper=0.55)
        textured_beam((x, 0.58, 0.8), (x, 0.18, 0.8), 0.1, 0.11, j(side + "ForeShin"))
        P[hoof].box((x, 0.07, 0.82), (0.13, 0.14, 0.16), c, j(side + "ForeHoof"), taper=(0.85, 0.85))
    # Saddle, cloth, stirrups.
    P[cloth].box((0, 1.625, 0.0), (0.64, 0.03, 0.66), c, j("Chest"))
    P[leather].box((0, 1.67, 0.0), (0.44, 0.07, 0.52), c, j("Chest"), taper=(0.95, 0.9))
    P[leather].box((0, 1.73, -0.22), (0.36, 0.09, 0.08), c, j("Chest"))           # cantle
    P[leather].box((0, 1.73, 0.22), (0.2, 0.09, 0.08), c, j("Chest"))             # pommel
    for x in (0.3, -0.3):
        P[leather].box((x, 1.32, 0.02), (0.02, 0.62, 0.05), c, j("Chest"))
        P[metal].box((x, 0.99, 0.02), (0.05, 0.05, 0.12), c, j("Chest"))
    P[leather].beam((0, 1.85, 1.3), (0, 1.5, 1.0), 0.26, 0.02, c, j("Head"))     # reins
    s = r.skin("HorseSkin")
    g.node("Body", mesh=g.mesh("Body", list(P.values())), skin=s)

    legs = (("LeftHind", "Hind"), ("RightHind", "Hind"), ("LeftFore", "Fore"), ("RightFore", "Fore"))

    def gait(name, length, phases, swing, bend, pitch, bob, nod):
        ch = [r.bob("Spine", length, 16, lambda p: bob * math.cos(4 * math.pi * p) if len(phases) == 4
                    else bob * math.cos(2 * math.pi * p)),
              r.channel("Chest", length, 16, lambda p: rot_x(pitch * wave(p))),
              r.channel("Neck", length, 16, lambda p: rot_x(-nod * wave(p, 0.1))),
              r.channel("Head", length, 16, lambda p: rot_x(0.5 * nod * wave(p, 0.2))),
              r.channel("Tail", length, 16, lambda p: quat_mul(quat_axis((0, 1, 0), 8 * wave(p)), rot_x(10)))]
        for (leg, kind), phase in zip(legs, phases):
            # The upper leg swings; the lower one folds while the hoof is lifted
            # (forwards for a fore knee, backwards for a hind hock).
            fold = 1 if kind == "Fore" else -1
            ch.append(r.channel(leg + "Leg", length, 16, lambda p, o=phase: rot_x(-swing * wave(p, o))))
            ch.append(r.channel(leg + "Shin", length, 16,
                                lambda p, o=phase, f=fold: rot_x(f * bend * max(0.0, wave(p, o + 0.25)))))
            ch.append(r.channel(leg + "Hoof", length, 16,
                                lambda p, o=phase, f=fold: rot_x(f * 0.6 * bend * max(0.0, wave(p, o + 0.3)))))
        g.animation(name, ch)

    g.animation("Idle", [
        r.channel("Neck", 4.0, 12, lambda p: rot_x(3 * wave(p))),
        r.channel("Head", 4.0, 12, lambda p: quat_axis((0, 1, 0), 5 * wave(p, 0.3))),
        r.channel("Tail", 4.0, 12, lambda p: quat_mul(quat_axis((0, 1, 0), 12 * wave(2 * p)), rot_x(8))),
    ])
    # Walk: four beats, hind left, fore left, hind right, fore right.
    gait("Walk", 1.2, (0.0, 0.5, 0.25, 0.75), 20, 45, 1.5, 0.02, 4)
    # Canter: three beats, leading with the left fore.
    gait("Canter", 0.7, (0.0, 0.33, 0.33, 0.62), 34, 70, 6, 0.07, 9)
    g.write(path)


# ---- the getaway car ------------------------------------------------------------

def getaway_car(path):
    """2 m wide, 1.6 m tall, 4.5 m long, standing on y = 0."""
    g = Gltf("getaway_car")
    paint = g.material("Paint", (0.55, 0.06, 0.05, 1))
    trim = g.material("Trim", (0.08, 0.08, 0.09, 1))
    glass = g.material("Glass", (0.35, 0.5, 0.6, 0.55), alpha="BLEND")
    chrome = g.material("Chrome", (0.8, 0.8, 0.82, 1))
    head = g.material("Headlight", (1.0, 0.97, 0.85, 1), emissive=(1.0, 0.95, 0.8))
    back = g.material("BackLight", (0.8, 0.05, 0.03, 1), emissive=(0.9, 0.05, 0.02))
    tyre = g.material("Tyre", (0.06, 0.06, 0.06, 1))
    hub = g.material("Hub", (0.6, 0.6, 0.62, 1))

    P = {m: Part(m) for m in (paint, trim, glass, chrome, head, back)}
    c = (1, 1, 1)
    P[paint].box((0, 0.62, 0), (1.9, 0.56, 4.4), c)                                  # lower body
    P[trim].box((0, 0.32, 0), (1.92, 0.1, 4.42), c)                                  # sills and bumpers
    P[paint].box((0, 1.17, -0.25), (1.76, 0.56, 2.3), c, taper=(0.9, 0.82))         # cabin
    for x in (0.89, -0.89):
        P[glass].box((x * 0.96, 1.19, -0.25), (0.02, 0.38, 1.8), c)                 # side windows
    P[glass].box((0, 1.18, 0.83), (1.5, 0.4, 0.03), c)                               # windscreen
    P[glass].box((0, 1.18, -1.34), (1.5, 0.36, 0.03), c)                             # rear window
    P[trim].box((0, 1.2, -0.25), (1.8, 0.05, 0.06), c)                               # door pillar line
    P[chrome].box((0, 0.62, 2.205), (1.2, 0.18, 0.02), c)                            # grille
    for x in (0.72, -0.72):
        P[head].box((x, 0.72, 2.205), (0.3, 0.14, 0.02), c)
        P[back].box((x, 0.74, -2.205), (0.34, 0.12, 0.02), c)
        P[trim].box((x * 1.3, 1.08, 0.75), (0.12, 0.08, 0.05), c)                    # mirrors
    P[chrome].box((0, 0.5, -2.205), (0.5, 0.12, 0.02), c)                           # number plate
    g.node("Body", mesh=g.mesh("Body", list(P.values())))

    # One wheel mesh, shared by the four wheel nodes: a tyre and a hub
    # around the node's origin, its axle along x, turning about x.
    wheel_tyre, wheel_hub = Part(tyre), Part(hub)
    wheel_tyre.cylinder((0, 0, 0), 0.36, 0.26, "x", c, sides=14)
    wheel_hub.cylinder((0, 0, 0), 0.2, 0.28, "x", c, sides=10)
    wheel = g.mesh("Wheel", [wheel_tyre, wheel_hub])
    names = (("WheelFrontLeft", 0.82, 1.4), ("WheelFrontRight", -0.82, 1.4),
             ("WheelBackLeft", 0.82, -1.35), ("WheelBackRight", -0.82, -1.35))
    nodes = [g.node(n, t=(x, 0.36, z), mesh=wheel) for n, x, z in names]
    # Drive: the wheels turn once in 0.4 s (about 20 km/h).
    times = [0, 0.1, 0.2, 0.3, 0.4]
    turn = [rot_x(90 * i) for i in range(5)]
    g.animation("Drive", [(n, "rotation", times, turn, "LINEAR") for n in nodes])
    g.write(path)


# ---- the barrel -------------------------------------------------------------------

def barrel(path):
    """A 200-litre drum: 0.6 m across, 0.9 m tall, standing on y = 0."""
    g = Gltf("barrel")
    paint = g.material("Paint", (0.12, 0.33, 0.62, 1))
    steel = g.material("Steel", (0.45, 0.46, 0.48, 1))
    label = g.material("Label", (0.95, 0.75, 0.1, 1))
    drum, rims, sign = Part(paint), Part(steel), Part(label)
    c = (1, 1, 1)
    drum.cylinder((0, 0.45, 0), 0.29, 0.88, "y", c, sides=16)
    for y in (0.02, 0.3, 0.6, 0.88):
        rims.cylinder((0, y, 0), 0.3, 0.04, "y", c, sides=16)
    rims.cylinder((0.16, 0.9, 0.05), 0.03, 0.02, "y", c, sides=8)                   # bung
    sign.box((0, 0.45, 0.285), (0.22, 0.22, 0.02), c)
    g.node("Barrel", mesh=g.mesh("Barrel", [drum, rims, sign]))
    g.write(path)


def main():
    out = os.path.join(ROOT, "content", "models")
    os.makedirs(out, exist_ok=True)
    for name, build in (("policeman", policeman), ("horse", horse), ("getaway_car", getaway_car),
                        ("barrel", barrel)):
        build(os.path.join(out, name + ".glb"))
    fixtures_out = os.path.join(ROOT, "tests", "fixtures", "models")
    os.makedirs(fixtures_out, exist_ok=True)
    fixtures.rig(os.path.join(fixtures_out, "rig.glb"))


if __name__ == "__main__":
    main()
