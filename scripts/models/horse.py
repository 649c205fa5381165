"""The horse: one skinned mesh (coat, mane and tail, hooves, tack) and its
clips. The coat is material 0 and the mane and tail material 1, the two
slots the game's coat lists recolour; the coat's texture is a grey hair
pattern that takes the colour of whichever coat is chosen.

The gaits are posed by placing the hooves and solving each leg for them,
so a hoof on the ground moves straight back under the body at one speed:
the clip's stride (metres over one pass) divided by its length is the
ground speed at which the hooves do not slide. STRIDES lists them; the
horse's animator table plays each gait at the pace its ground speed asks.
"""

import math

from gltf import Gltf, Part, merge, norm, quat_axis, quat_mul
from rig import Rig, rot_x

# Metres over one pass of each travelling clip, and the pass's length (s).
STRIDES = {"Walk": (1.7, 0.68), "Gallop": (4.05, 0.45), "Back": (1.2, 0.8)}

SIDES = (("Left", 1), ("Right", -1))
FORE_X, HIND_X = 0.19, 0.2

# Bind positions (y, z) of the leg joints: the top of the leg (high in the
# shoulder and the hip, where the leg swings from), the knee or hock, the
# fetlock; the hoof stands under the fetlock. Moving, the body sits CROUCH
# lower than standing so the legs can reach their footfalls.
FORE = ((1.34, 0.68), (0.6, 0.74), (0.18, 0.74))
HIND = ((1.34, -0.62), (0.58, -0.9), (0.18, -0.84))
FETLOCK_Y = 0.18
CROUCH = 0.05


# ---- the coat ---------------------------------------------------------------

def coat_texture(g):
    """A 64 x 64 grey coat: soft hair streaks and faint dapples from a fixed
    pseudo-random sequence, pale enough that the coat's colour shows."""
    w = h = 64
    seed = 12345
    px = bytearray()
    for y in range(h):
        for x in range(w):
            seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
            n = (seed >> 16) % 19
            streak = 9 * math.sin(x * 0.55 + math.sin(y * 0.27) * 2.2)
            dapple = 7 * math.sin(x * 0.35) * math.sin(y * 0.41)
            v = max(0, min(255, int(212 + n + streak + dapple)))
            px += bytes((v, v, v, 255))
    return g.texture_png(w, h, bytes(px), "coat")


# ---- shapes with blended weights --------------------------------------------

def _emit(part, corners, weights, color, uvs=None):
    """One flat face; each corner bound to up to two joints."""
    a, b, c = corners[0], corners[1], corners[2]
    u = tuple(b[i] - a[i] for i in range(3))
    v = tuple(c[i] - a[i] for i in range(3))
    n = norm((u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]))
    base = len(part.positions)
    rgba = tuple(max(0, min(255, int(round(ch * 255)))) for ch in (list(color) + [1.0])[:4])
    for i, p in enumerate(corners):
        part.positions.append(tuple(round(q, 5) for q in p))
        part.normals.append(tuple(round(q, 5) for q in n))
        part.colors.append(rgba)
        if uvs is not None:
            part.uvs.append(uvs[i])
        w = weights[i]
        joints = [j for j, _ in w] + [0] * (4 - len(w))
        amounts = [round(x, 4) for _, x in w] + [0.0] * (4 - len(w))
        part.joints.append(tuple(joints))
        part.weights.append(tuple(amounts))
    for i in range(1, len(corners) - 1):
        part.indices += [base, base + i, base + i + 1]


def loft(part, rings, sides=8, caps=(True, True), uv=False, tilt=0.0):
    """A tube through `rings`: (centre, along, half width, half height,
    weights, colour). Each ring lies square to `along` (a direction in the
    y-z plane); its width runs along x. Faces look outwards."""
    loops = []
    last = None
    for centre, along, rx, ry, weights, color in rings:
        ax = norm(along)
        up = norm((0.0, ax[2], -ax[1])) if abs(ax[0]) < 0.99 else (0.0, 1.0, 0.0)
        # Each ring turned as the one before it, so the tube does not twist.
        reference = last if last is not None else (0.0, 1.0, 0.5)
        if sum(a * b for a, b in zip(up, reference)) < 0:
            up = tuple(-q for q in up)
        last = up
        loop = []
        for i in range(sides):
            t = 2 * math.pi * (i + 0.5) / sides + tilt
            c, s = math.cos(t), math.sin(t)
            loop.append(tuple(centre[k] + (rx * c if k == 0 else 0) + up[k] * ry * s for k in range(3)))
        loops.append((loop, weights, color))
    mid = tuple(sum(r[0][k] for r in rings) / len(rings) for k in range(3))
    for r in range(len(loops) - 1):
        (la, wa, ca), (lb, wb, cb) = loops[r], loops[r + 1]
        color = tuple((x + y) / 2 for x, y in zip(ca, cb))
        for i in range(sides):
            j = (i + 1) % sides
            quad = [la[i], la[j], lb[j], lb[i]]
            ws = [wa, wa, wb, wb]
            uvs = [(i / sides, r * 0.5), ((i + 1) / sides, r * 0.5), ((i + 1) / sides, r * 0.5 + 0.5),
                   (i / sides, r * 0.5 + 0.5)] if uv else None
            _facing(part, quad, ws, color, uvs, rings[r][0], rings[r + 1][0])
    for end, (loop, weights, color) in ((0, loops[0]), (1, loops[-1])):
        if not caps[end]:
            continue
        centre = rings[0][0] if end == 0 else rings[-1][0]
        away = tuple(centre[k] - mid[k] for k in range(3))
        pts = list(loop)
        _outward(part, pts, [weights] * len(pts), color, [(0.5, 0.5)] * len(pts) if uv else None, away)


def _facing(part, quad, ws, color, uvs, c0, c1):
    """A side face of a tube: winding turned so it faces away from the axis."""
    centre = tuple((c0[k] + c1[k]) / 2 for k in range(3))
    mid = tuple(sum(p[k] for p in quad) / 4 for k in range(3))
    _outward(part, quad, ws, color, uvs, tuple(mid[k] - centre[k] for k in range(3)))


def _outward(part, pts, ws, color, uvs, away):
    a, b, c = pts[0], pts[1], pts[2]
    u = tuple(b[i] - a[i] for i in range(3))
    v = tuple(c[i] - a[i] for i in range(3))
    n = (u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0])
    if sum(n[k] * away[k] for k in range(3)) < 0:
        pts, ws = list(reversed(pts)), list(reversed(ws))
        uvs = list(reversed(uvs)) if uvs else uvs
    _emit(part, pts, ws, color, uvs)


def beam2(part, a, b, width, depth, wa, wb, color, taper=1.0):
    """A box from `a` to `b` whose ends follow two joints (a strap, a rein)."""
    rings = [(a, tuple(b[k] - a[k] for k in range(3)), width / 2, depth / 2, wa, color),
             (b, tuple(b[k] - a[k] for k in range(3)), width / 2 * taper, depth / 2 * taper, wb, color)]
    loft(part, rings, sides=4)


# ---- the planar skeleton maths ----------------------------------------------

def rot2(v, deg):
    """(y, z) turned about +x by `deg` (a positive turn takes +y to +z)."""
    r = math.radians(deg)
    return (v[0] * math.cos(r) - v[1] * math.sin(r), v[0] * math.sin(r) + v[1] * math.cos(r))


def angle2(a, b):
    """The turn about +x, in degrees, that takes direction `a` to `b`."""
    return math.degrees(math.atan2(a[0] * b[1] - a[1] * b[0], a[0] * b[0] + a[1] * b[1]))


def sub2(a, b):
    return (a[0] - b[0], a[1] - b[1])


def add2(a, b):
    return (a[0] + b[0], a[1] + b[1])


def length2(a):
    return math.hypot(a[0], a[1])


def solve_leg(top, target, lengths, knee_forward):
    """Two-bone reach from `top` to `target`: the knee point. The knee (or
    hock) bends to the front or the back of the line as the leg does."""
    l1, l2 = lengths
    d = sub2(target, top)
    dist = max(abs(l1 - l2) * 1.001, min(length2(d), (l1 + l2) * 0.9995))
    dn = (d[0] / length2(d), d[1] / length2(d))
    along = (l1 * l1 - l2 * l2 + dist * dist) / (2 * dist)
    across = math.sqrt(max(0.0, l1 * l1 - along * along))
    forward = (dn[1], -dn[0]) if dn[0] < 0 else (-dn[1], dn[0])  # the perpendicular towards +z
    if forward[1] < 0:
        forward = (-forward[0], -forward[1])
    side = forward if knee_forward else (-forward[0], -forward[1])
    return add2(top, (dn[0] * along + side[0] * across, dn[1] * along + side[1] * across))


class Horse:
    """Poses of the skeleton from a few gait numbers: the body's bob and
    pitch and where each hoof is."""

    def __init__(self, rig):
        self.r = rig
        self.bind = {name: (p[1], p[2]) for name, p in rig.pos.items()}
        self.legs = {}
        for side, sx in SIDES:
            for kind, joints in (("Fore", FORE), ("Hind", HIND)):
                top, knee, fet = joints
                self.legs[side + kind] = {
                    "kind": kind, "top": top, "knee": knee, "fet": fet,
                    "lengths": (length2(sub2(knee, top)), length2(sub2(fet, knee))),
                }

    def pose(self, spine_pitch=0.0, chest_pitch=0.0, bob=0.0, hooves=None, hoof_tilt=None,
             neck=0.0, head=0.0, head_yaw=0.0, tail=(10.0, 0.0), tail_tip=10.0, ears=(0.0, 0.0),
             leg_roll=None):
        """Local rotations (and the spine's place) by joint name. `hooves`:
        fetlock targets (y, z) in the model's frame by leg; `hoof_tilt`: each
        hoof's pitch against the ground (0 flat)."""
        hooves = hooves or {}
        hoof_tilt = hoof_tilt or {}
        leg_roll = leg_roll or {}
        b = self.bind
        out = {}
        spine = add2(b["Spine"], (bob, 0.0))
        out["Spine"] = (rot_x(spine_pitch), (0.0, spine[0], spine[1]))
        chest = add2(spine, rot2(sub2(b["Chest"], b["Spine"]), spine_pitch))
        out["Chest"] = (rot_x(chest_pitch), None)
        out["Neck"] = (rot_x(neck), None)
        out["Head"] = (quat_mul(quat_axis((0, 1, 0), head_yaw), rot_x(head)), None)
        out["Tail"] = (quat_mul(quat_axis((0, 1, 0), tail[1]), rot_x(tail[0])), None)
        out["TailTip"] = (rot_x(tail_tip), None)
        out["LeftEar"] = (rot_x(ears[0]), None)
        out["RightEar"] = (rot_x(ears[1]), None)
        for name, leg in self.legs.items():
            kind = leg["kind"]
            parent_angle = spine_pitch + (chest_pitch if kind == "Fore" else 0.0)
            pivot, base = (chest, b["Chest"]) if kind == "Fore" else (spine, b["Spine"])
            top = add2(pivot, rot2(sub2(leg["top"], base), parent_angle))
            target = hooves.get(name, leg["fet"])
            knee = solve_leg(top, target, leg["lengths"], kind == "Fore")
            fet = add2(knee, (lambda d: (d[0] * leg["lengths"][1] / length2(d),
                                         d[1] * leg["lengths"][1] / length2(d)))(sub2(target, knee)))
            upper = angle2(sub2(leg["knee"], leg["top"]), sub2(knee, top))
            lower = angle2(sub2(leg["fet"], leg["knee"]), sub2(fet, knee))
            hoof = hoof_tilt.get(name, 0.0)
            roll = quat_axis((0, 0, 1), leg_roll.get(name, 0.0))
            out[name + "Leg"] = (quat_mul(roll, rot_x(upper - parent_angle)), None)
            out[name + "Shin"] = (rot_x(lower - upper), None)
            out[name + "Hoof"] = (rot_x(hoof - lower), None)
        return out

    def clip(self, g, name, length, keys, pose_at, loop=True):
        """A clip sampled from `pose_at(phase)` at keys + 1 times."""
        times = [round(length * i / keys, 5) for i in range(keys + 1)]
        poses = [pose_at((i % keys) / keys if loop else i / keys) for i in range(keys + 1)]
        channels = []

        def channel(node, path, values):
            # A part the clip holds still needs its pose only at the ends.
            if all(max(abs(a - b) for a, b in zip(v, values[0])) < 1e-6 for v in values):
                channels.append((node, path, [times[0], times[-1]], [values[0], values[0]], "LINEAR"))
            else:
                channels.append((node, path, times, values, "LINEAR"))
        for joint in self.r.joints:
            node = self.r.node[joint]
            channel(node, "rotation", [p[joint][0] for p in poses])
            if poses[0][joint][1] is not None:
                channel(node, "translation", [p[joint][1] for p in poses])
        g.animation(name, channels)


# ---- gaits ------------------------------------------------------------------

def smooth(t):
    return t * t * (3 - 2 * t)


def stepping(horse, stride, duty, offsets, lift, reach=0.0):
    """Fetlock targets and hoof tilts at `phase` for a gait: each leg is on
    the ground for `duty` of the pass, its hoof sliding back under the body
    by duty * stride (forwards for a negative stride), then swings through
    the air to its next footfall. `reach` moves the footfalls forwards."""
    travel = duty * stride

    def at(phase):
        targets, tilts = {}, {}
        for name, leg in horse.legs.items():
            fy, fz = leg["fet"]
            centre = (leg["top"][1] + fz) / 2 + reach
            q = (phase - offsets[name]) % 1.0
            if q < duty:
                s = q / duty
                z = centre + travel / 2 - travel * s
                targets[name] = (fy, z)
                # The heel comes up as the leg pushes off.
                tilts[name] = -25 * max(0.0, (s - 0.8) / 0.2) ** 2 if stride > 0 else 0.0
            else:
                s = (q - duty) / (1 - duty)
                z = centre - travel / 2 + travel * smooth(s)
                targets[name] = (fy + lift * math.sin(math.pi * s) ** 0.8, z)
                fold = -70 if leg["kind"] == "Fore" else -45
                tilts[name] = fold * math.sin(math.pi * min(1.0, s * 1.3))
        return targets, tilts
    return at


def horse_model(path):
    g = Gltf("horse")
    coat = g.material("Coat", (0.45, 0.27, 0.13, 1), texture=coat_texture(g))
    mane = g.material("Mane", (0.09, 0.06, 0.04, 1))
    # Hooves, eyes and the tack share one material, their colours in the
    # vertices (one draw of them instead of four).
    tack = g.material("Tack", (1, 1, 1, 1))
    hoof, leather, cloth, metal = "hoof", "leather", "cloth", "metal"
    TACK = {hoof: (0.1, 0.09, 0.08), leather: (0.3, 0.16, 0.07), cloth: (0.12, 0.2, 0.45),
            metal: (0.78, 0.78, 0.8)}

    r = Rig(g)
    r.joint("Spine", (0, 1.3, -0.45))
    r.joint("Chest", (0, 1.33, 0.42), "Spine")
    r.joint("Neck", (0, 1.5, 0.8), "Chest")
    r.joint("Head", (0, 2.02, 1.14), "Neck")
    r.joint("LeftEar", (0.07, 2.14, 1.1), "Head")
    r.joint("RightEar", (-0.07, 2.14, 1.1), "Head")
    r.joint("Tail", (0, 1.5, -1.0), "Spine")
    r.joint("TailTip", (0, 1.08, -1.16), "Tail")
    for side, sx in SIDES:
        for kind, joints, parent, x in (("Hind", HIND, "Spine", HIND_X), ("Fore", FORE, "Chest", FORE_X)):
            (ty, tz), (ky, kz), (fy, fz) = joints
            r.joint(side + kind + "Leg", (sx * x, ty, tz), parent)
            r.joint(side + kind + "Shin", (sx * x, ky, kz), side + kind + "Leg")
            r.joint(side + kind + "Hoof", (sx * x, fy, fz), side + kind + "Shin")
    j = r.index
    P = {m: Part(m, skinned=True) for m in (coat, mane, hoof, leather, cloth, metal)}
    c = (1, 1, 1)
    pale = (0.97, 0.95, 0.92)
    dark = (0.72, 0.7, 0.68)

    def w(*pairs):
        return [(j(n), x) for n, x in pairs]

    def ring(y, z, rx, ry, weights, color=c, along=(0, 0, 1)):
        return ((0.0, y, z), along, rx, ry, weights, color)

    # Body: rump to chest, eight-sided rings, the middle shared by the two
    # body joints so the back bends without a crack.
    S, C = w(("Spine", 1)), w(("Chest", 1))
    SC = w(("Spine", 0.5), ("Chest", 0.5))
    loft(P[coat], [
        ring(1.32, -1.1, 0.1, 0.12, S),
        ring(1.31, -1.02, 0.24, 0.29, S),
        ring(1.29, -0.82, 0.31, 0.36, S),
        ring(1.26, -0.45, 0.32, 0.38, S),
        ring(1.25, -0.05, 0.33, 0.39, SC, pale),
        ring(1.27, 0.35, 0.32, 0.39, C),
        ring(1.31, 0.68, 0.29, 0.36, C),
        ring(1.36, 0.88, 0.2, 0.28, C),
    ], uv=True)
    # Neck: from the withers up to the poll, bending at its joints.
    N = w(("Neck", 1))
    loft(P[coat], [
        ((0, 1.36, 0.7), (0, 0.55, 0.45), 0.21, 0.3, C, c),
        ((0, 1.55, 0.87), (0, 0.6, 0.4), 0.17, 0.25, w(("Chest", 0.4), ("Neck", 0.6)), c),
        ((0, 1.78, 1.0), (0, 0.7, 0.35), 0.14, 0.19, N, c),
        ((0, 1.98, 1.11), (0, 0.8, 0.3), 0.11, 0.14, w(("Neck", 0.5), ("Head", 0.5)), c),
    ], caps=(False, False), uv=True)
    # Head: poll, forehead and cheeks, then the long face to the muzzle.
    H = w(("Head", 1))
    face = (0, -0.55, 0.83)
    loft(P[coat], [
        ((0, 2.1, 1.1), face, 0.08, 0.08, H, c),
        ((0, 2.02, 1.2), face, 0.11, 0.13, H, c),
        ((0, 1.93, 1.33), face, 0.095, 0.12, H, c),
        ((0, 1.84, 1.47), face, 0.075, 0.09, H, dark),
        ((0, 1.78, 1.56), face, 0.07, 0.075, H, dark),
    ], uv=True)
    # Cheek (the jaw's round) and the ears.
    for sx in (1, -1):
        loft(P[coat], [
            ((sx * 0.07, 1.95, 1.22), (0, -0.3, 1), 0.035, 0.06, H, c),
            ((sx * 0.075, 1.92, 1.3), (0, -0.3, 1), 0.03, 0.05, H, c),
        ], sides=6, uv=True)
        ear = "LeftEar" if sx > 0 else "RightEar"
        loft(P[coat], [
            ((sx * 0.07, 2.12, 1.1), (sx * 0.15, 1, -0.05), 0.03, 0.022, w((ear, 1)), c),
            ((sx * 0.085, 2.2, 1.1), (sx * 0.15, 1, -0.05), 0.025, 0.018, w((ear, 1)), c),
            ((sx * 0.095, 2.26, 1.1), (sx * 0.15, 1, -0.05), 0.004, 0.004, w((ear, 1)), c),
        ], sides=4, uv=True)
        # Eye, nostril.
        P[hoof].box((sx * 0.105, 2.02, 1.22), (0.02, 0.04, 0.05), c, j("Head"))
        P[hoof].box((sx * 0.04, 1.77, 1.6), (0.025, 0.03, 0.02), c, j("Head"))
    # Legs: upper leg, knee or hock, cannon, fetlock; each joint's ring is
    # shared by the two bones it joins.
    for side, sx in SIDES:
        for kind, joints, x, tops in (("Fore", FORE, FORE_X, (0.13, 0.18)), ("Hind", HIND, HIND_X, (0.15, 0.27))):
            (ty, tz), (ky, kz), (fy, fz) = joints
            leg, shin, hf = side + kind + "Leg", side + kind + "Shin", side + kind + "Hoof"
            down = (0, -1, 0)
            X = sx * x
            upper = [
                ((X, ty + 0.12, tz + (0.02 if kind == "Fore" else 0.04)), down, tops[0], tops[1], w((leg, 1)), c),
                ((X, (ty + ky) / 2 + 0.08, (tz + kz) / 2 + (0.0 if kind == "Fore" else -0.02)), down,
                 tops[0] * 0.9, tops[1] * 0.75, w((leg, 1)), c),
                ((X, ky + 0.13, kz + (0.0 if kind == "Fore" else -0.03)), down, 0.08, 0.11, w((leg, 1)), c),
                ((X, ky + 0.02, kz), down, 0.06, 0.075, w((leg, 0.5), (shin, 0.5)), c),
            ]
            loft(P[coat], upper, sides=6, caps=(False, False), uv=True)
            loft(P[coat], [
                ((X, ky + 0.02, kz), down, 0.06, 0.075, w((leg, 0.5), (shin, 0.5)), c),
                ((X, (ky + fy) / 2, (kz + fz) / 2), down, 0.045, 0.055, w((shin, 1)), dark),
                ((X, fy + 0.02, fz), down, 0.055, 0.065, w((shin, 0.5), (hf, 0.5)), dark),
                ((X, fy - 0.06, fz + 0.02), down, 0.048, 0.055, w((hf, 1)), dark),
            ], sides=6, caps=(False, False), uv=True)
            # The hoof: wider at the ground, a little ahead of the fetlock.
            loft(P[hoof], [
                ((X, fy - 0.08, fz + 0.03), down, 0.055, 0.06, w((hf, 1)), c),
                ((X, 0.005, fz + 0.05), down, 0.07, 0.08, w((hf, 1)), c),
            ], sides=6)
    # Mane: a crest of tufts along the neck that falls to the right side,
    # the forelock between the ears, and the tail.
    for i in range(7):
        t = i / 6
        y = 1.62 + (2.08 - 1.62) * t
        z = 0.72 + (1.08 - 0.72) * t
        weights = w(("Chest", 0.4), ("Neck", 0.6)) if t < 0.2 else N if t < 0.85 else w(("Neck", 0.5), ("Head", 0.5))
        rows = [((0.0, y + 0.06, z - 0.06), (0, 0.55, -0.83), 0.05, 0.075, weights, c),
                ((-0.08, y - 0.08, z - 0.12), (0, 0.55, -0.83), 0.04, 0.065, weights, c),
                ((-0.14, y - 0.24, z - 0.13), (0, 0.55, -0.83), 0.008, 0.025, weights, c)]
        loft(P[mane], rows, sides=4)
    loft(P[mane], [
        ((0.0, 2.13, 1.14), (0, -0.4, 1), 0.035, 0.03, H, c),
        ((0.0, 2.07, 1.24), (0, -0.6, 1), 0.04, 0.02, H, c),
        ((0.0, 2.0, 1.29), (0, -0.6, 1), 0.005, 0.005, H, c),
    ], sides=4)
    T, TT = w(("Tail", 1)), w(("TailTip", 1))
    loft(P[mane], [
        ((0, 1.52, -1.0), (0, -0.3, -1), 0.05, 0.05, S, c),
        ((0, 1.42, -1.1), (0, -0.9, -0.4), 0.07, 0.07, T, c),
        ((0, 1.1, -1.17), (0, -1, -0.1), 0.1, 0.08, w(("Tail", 0.5), ("TailTip", 0.5)), c),
        ((0, 0.8, -1.18), (0, -1, 0), 0.09, 0.06, TT, c),
        ((0, 0.6, -1.17), (0, -1, 0), 0.03, 0.02, TT, c),
    ], sides=6)

    # Tack. The saddle sits where the rider's seat is (the game's Seat
    # stands at y 1.16, z -0.15; the saddle's seat at 1.7 is where he sits).
    P[cloth].box((0, 1.645, -0.12), (0.5, 0.03, 0.72), c, j("Chest"))
    for sx in (1, -1):
        P[cloth].box((sx * 0.28, 1.5, -0.12), (0.1, 0.3, 0.7), c, j("Chest"), taper=(0.4, 1.0))
    P[leather].box((0, 1.685, -0.12), (0.38, 0.05, 0.56), c, j("Chest"), taper=(0.95, 0.92))
    P[leather].box((0, 1.73, -0.38), (0.34, 0.1, 0.08), c, j("Chest"), taper=(0.9, 0.7))   # cantle
    P[leather].box((0, 1.74, 0.13), (0.2, 0.11, 0.08), c, j("Chest"), taper=(0.7, 0.7))    # pommel
    for sx in (1, -1):
        P[leather].box((sx * 0.3, 1.52, -0.08), (0.1, 0.26, 0.38), c, j("Chest"), taper=(0.35, 1.0))  # flaps
        P[leather].box((sx * 0.255, 1.25, -0.08), (0.015, 0.55, 0.04), c, j("Chest"))       # stirrup leathers
        P[metal].box((sx * 0.26, 0.95, -0.08), (0.04, 0.05, 0.13), c, j("Chest"))           # stirrup irons
        P[metal].box((sx * 0.26, 1.0, -0.08), (0.04, 0.07, 0.015), c, j("Chest"))
    # Girth round the barrel, breastplate across the chest.
    loft(P[leather], [ring(1.3, 0.08, 0.335, 0.375, C), ring(1.3, 0.14, 0.335, 0.375, C)], sides=8,
         caps=(False, False))
    beam2(P[leather], (0.2, 1.42, 0.55), (0.0, 1.2, 0.86), 0.05, 0.015, C, C, c)
    beam2(P[leather], (-0.2, 1.42, 0.55), (0.0, 1.2, 0.86), 0.05, 0.015, C, C, c)
    # Bridle: headstall behind the ears, noseband, and the reins from the bit
    # to the pommel (their ends follow the head and the body).
    loft(P[leather], [((0, 2.04, 1.17), face, 0.115, 0.135, H, c), ((0, 2.03, 1.19), face, 0.115, 0.135, H, c)],
         sides=8, caps=(False, False))
    loft(P[leather], [((0, 1.83, 1.48), face, 0.082, 0.098, H, c), ((0, 1.82, 1.5), face, 0.082, 0.098, H, c)],
         sides=8, caps=(False, False))
    for sx in (1, -1):
        P[metal].box((sx * 0.08, 1.76, 1.5), (0.015, 0.04, 0.04), c, j("Head"))            # bit rings
        beam2(P[leather], (sx * 0.085, 1.76, 1.5), (sx * 0.1, 1.74, 0.18), 0.025, 0.01,
              H, C, c)
    s = r.skin("HorseSkin")
    g.node("Body", mesh=g.mesh("Body", [P[coat], P[mane], merge(tack, [P[k] for k in TACK], [TACK[k] for k in TACK])]), skin=s)

    horse = Horse(r)
    clips(g, horse)
    g.write(path)


def clips(g, horse):
    # Stand: breathing, the head dipping and looking about, an ear flick,
    # the tail swishing, the right hind resting on its toe.
    def idle(p):
        t = 2 * math.pi * p
        hooves = {"RightHind": (FETLOCK_Y + 0.05, HIND[2][1] + 0.05)}
        return horse.pose(bob=0.008 * math.sin(2 * t), spine_pitch=0.3 * math.sin(t),
                          hooves=hooves, hoof_tilt={"RightHind": -30},
                          neck=4 + 5 * math.sin(t), head=-3 * math.sin(t + 0.6), head_yaw=12 * math.sin(t + 1.0),
                          tail=(8, 14 * math.sin(3 * t)), tail_tip=6 + 4 * math.sin(3 * t + 1),
                          ears=(-15 * max(0.0, math.sin(4 * t)) ** 4, 10 * max(0.0, math.sin(2 * t + 2)) ** 4))
    horse.clip(g, "Idle", 4.0, 32, idle)

    def travelling(name, offsets, duty, lift, bob, pitch, nod, reach=0.0, keys=24):
        stride, length = STRIDES[name]
        steps = stepping(horse, stride, duty, offsets, lift, reach)
        beats = 2 if name != "Gallop" else 1

        def at(p):
            targets, tilts = steps(p)
            t = 2 * math.pi * beats * p
            return horse.pose(bob=bob * math.cos(t) - CROUCH, spine_pitch=pitch * math.sin(2 * math.pi * p),
                              chest_pitch=-0.5 * pitch * math.sin(2 * math.pi * p),
                              hooves=targets, hoof_tilt=tilts,
                              neck=nod * math.sin(t + 0.8), head=-0.5 * nod * math.sin(t + 1.2),
                              tail=(14 if name == "Gallop" else 8, 5 * math.sin(2 * math.pi * p)),
                              tail_tip=(-10 if name == "Gallop" else 8), ears=(-8, -8) if name == "Gallop" else (0, 0))
        horse.clip(g, name, length, keys, at)

    # Walk: four beats, left hind, left fore, right hind, right fore.
    travelling("Walk", {"LeftHind": 0.0, "LeftFore": 0.25, "RightHind": 0.5, "RightFore": 0.75},
               duty=0.55, lift=0.12, bob=0.015, pitch=0.8, nod=5)
    # Gallop: left hind, right hind, left fore, right fore (the right lead),
    # then a moment with all four off the ground.
    travelling("Gallop", {"LeftHind": 0.0, "RightHind": 0.1, "LeftFore": 0.36, "RightFore": 0.47},
               duty=0.22, lift=0.3, bob=0.035, pitch=4.5, nod=9, reach=0.05)
    # Backing up: two beats on the diagonals, stepping back.
    stride, length = STRIDES["Back"]
    back = stepping(horse, -stride, 0.6, {"LeftHind": 0.0, "RightFore": 0.0, "RightHind": 0.5, "LeftFore": 0.5},
                    0.1)

    def backing(p):
        targets, tilts = back(p)
        return horse.pose(bob=0.012 * math.cos(4 * math.pi * p) - CROUCH, hooves=targets, hoof_tilt=tilts,
                          neck=-6, head=10, tail=(6, 0), ears=(12, 12))
    horse.clip(g, "Back", length, 24, backing)

    # Turning on the spot: the forelegs step out and across while the hinds
    # mark time.
    def turning(p):
        targets, tilts, roll = {}, {}, {}
        for name, leg in horse.legs.items():
            fy, fz = leg["fet"]
            off = {"LeftFore": 0.0, "RightHind": 0.25, "RightFore": 0.5, "LeftHind": 0.75}[name]
            q = (p - off) % 1.0
            lifting = math.sin(math.pi * q / 0.4) if q < 0.4 else 0.0
            targets[name] = (fy + 0.12 * lifting, fz)
            tilts[name] = -40 * lifting
            side = 1 if name.startswith("Left") else -1
            roll[name] = (8 if leg["kind"] == "Fore" else 3) * side * lifting
        return horse.pose(hooves=targets, hoof_tilt=tilts, leg_roll=roll, neck=2, head=-4, tail=(8, 0))
    horse.clip(g, "Turn", 1.0, 24, turning)

    # Jump (plays once, holding its landing reach): gather on the hinds,
    # forelegs folded up over the fence, hinds tucked, forelegs reaching
    # down to land.
    def jump(p):
        rise = math.sin(math.pi * min(1.0, p / 0.85))
        pitch = -14 * math.sin(math.pi * min(1.0, p / 0.5)) + 10 * max(0.0, (p - 0.5) / 0.5) ** 1.5
        tuck_fore = math.sin(math.pi * min(1.0, max(0.0, (p - 0.05) / 0.6)))
        tuck_hind = math.sin(math.pi * min(1.0, max(0.0, (p - 0.3) / 0.55)))
        reach = 0.12 * max(0.0, (p - 0.7) / 0.3)  # the forelegs stretch out to land
        targets, tilts = {}, {}
        for name, leg in horse.legs.items():
            fy, fz = leg["fet"]
            if leg["kind"] == "Fore":
                targets[name] = (fy + 0.55 * tuck_fore + 0.1 * rise, fz + 0.1 * tuck_fore + reach)
                tilts[name] = -110 * tuck_fore
            else:
                targets[name] = (fy + 0.4 * tuck_hind + 0.1 * rise,
                                 fz + 0.25 * tuck_hind - 0.1 * (1 - tuck_hind) * rise)
                tilts[name] = -60 * tuck_hind
        return horse.pose(spine_pitch=pitch, chest_pitch=0.3 * pitch, bob=0.05 * rise, hooves=targets,
                          hoof_tilt=tilts, neck=-0.6 * pitch + 6 * rise, head=4, tail=(30 * rise + 8, 0),
                          tail_tip=-15 * rise, ears=(-10, -10))
    horse.clip(g, "Jump", 1.0, 30, jump, loop=False)


MODELS = {"horse": horse_model}
