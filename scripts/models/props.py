"""The props: what stands, lies or hangs about the streets (barrels,
containers, crates, hay bales, low fences, hanging signs), the missile
launcher and what is thrown and fired (grenades, rockets, homing missiles),
the water jet's nozzle, the chase arrows and the ground markers. Level 3's office furniture is
in office.py.

Each model fits its prefab's collider: the prefab says where the model's
origin sits (on the floor for most, at the centre for what flies or hangs).
"""

import math

from gltf import Gltf, Part


class Palette:
    """A model's colours by name, each `plain(colour, **material extras)`.
    A mesh draws every plain colour in one shared material, "Painted", its
    vertices tinted (one draw call for all of them); a colour that glows or
    carries a texture keeps a material of its own. Materials are made on
    first use."""

    def __init__(self, g, colours):
        self.g = g
        self.colours = colours
        self.materials = {}

    def material(self, name):
        if name not in self.materials:
            colour, extra = self.colours.get(name, ((1, 1, 1, 1), {}))
            self.materials[name] = self.g.material(name, colour, **extra)
        return self.materials[name]

    def texture(self, name, width, height, pixels):
        """Gives colour `name` a texture (before its first use)."""
        colour, extra = self.colours[name]
        self.colours[name] = (colour, dict(extra, texture=self.g.texture_png(width, height, pixels, name.lower())))

    def mesh(self, name, parts):
        """A mesh of `parts` (colour name -> Part)."""
        skinned = any(p.skinned for p in parts.values())
        painted, own = Part(None, skinned=skinned), []
        for key in sorted(parts):
            part = parts[key]
            colour, extra = self.colours[key]
            if extra:
                part.material = self.material(key)
                own.append(part)
                continue
            base = len(painted.positions)
            painted.positions += part.positions
            painted.normals += part.normals
            painted.colors += [tuple(int(round(c * k)) for c, k in zip(rgba[:3], colour[:3])) + (rgba[3],)
                               for rgba in part.colors]
            painted.joints += part.joints
            painted.weights += part.weights
            painted.indices += [base + i for i in part.indices]
        if painted.indices:
            painted.material = self.material("Painted")
        return self.g.mesh(name, ([painted] if painted.indices else []) + own)


class Look:
    """A rigid model drawn by colour name: the Parts drawn since the last
    node become that node's mesh."""

    def __init__(self, name, colours):
        self.g = Gltf(name)
        self.palette = Palette(self.g, colours)
        self.parts = {}

    def __getitem__(self, name):
        if name not in self.parts:
            self.parts[name] = Part(None)
        return self.parts[name]

    def texture(self, name, width, height, pixels):
        self.palette.texture(name, width, height, pixels)

    def node(self, name, t=None, r=None, parent=None):
        """A node with everything drawn since the last one."""
        mesh = self.palette.mesh(name, self.parts)
        self.parts = {}
        return self.g.node(name, t=t, r=r, mesh=mesh, parent=parent)

    def write(self, path):
        self.g.write(path)


def plain(colour, **extra):
    return (colour, extra)


C = (1, 1, 1)


def noise_texture(size, seed, colour, spread, streak=None):
    """A size x size texture of `colour` (0..255) varied by a fixed
    pseudo-random sequence; `streak(x, y)` adds a pattern."""
    px = bytearray()
    for y in range(size):
        for x in range(size):
            seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
            n = (seed >> 16) % (2 * spread + 1) - spread
            s = streak(x, y) if streak else 0
            px += bytes(max(0, min(255, int(c + n + s))) for c in colour) + b"\xff"
    return bytes(px)


# ---- on the streets ------------------------------------------------------------

def barrel(path):
    """A 200-litre drum: 0.6 m across, 0.9 m tall, standing on y = 0."""
    m = Look("barrel", {"Paint": plain((0.12, 0.33, 0.62, 1)), "Steel": plain((0.45, 0.46, 0.48, 1)),
                        "Label": plain((0.95, 0.75, 0.1, 1))})
    m["Paint"].cylinder((0, 0.45, 0), 0.29, 0.88, "y", C, sides=16)
    for y in (0.02, 0.3, 0.6, 0.88):
        m["Steel"].cylinder((0, y, 0), 0.3, 0.04, "y", C, sides=16)
    m["Steel"].cylinder((0.16, 0.9, 0.05), 0.03, 0.02, "y", C, sides=8)                   # bung
    m["Label"].box((0, 0.45, 0.285), (0.22, 0.22, 0.02), C)
    m.node("Barrel")
    m.write(path)


def container(path):
    """A 20-foot shipping container, 2.4 x 2.6 x 6 m on y = 0: ribbed
    walls, corner posts, doors with locking bars at the back (-z)."""
    m = Look("container", {"Paint": plain((0.2, 0.4, 0.62, 1)), "Frame": plain((0.13, 0.26, 0.42, 1)),
                           "Steel": plain((0.55, 0.56, 0.58, 1)), "Mark": plain((0.92, 0.92, 0.9, 1))})
    m["Paint"].box((0, 1.3, 0), (2.32, 2.4, 5.9), C)
    # Corrugation: ribs standing out of the long walls and the front.
    for i in range(19):
        z = -2.7 + i * 0.3
        for x in (1.17, -1.17):
            m["Paint"].box((x, 1.3, z), (0.04, 2.36, 0.14), (0.88, 0.88, 0.88))
    for i in range(7):
        m["Paint"].box(((i - 3) * 0.3, 1.3, 2.96), (0.14, 2.36, 0.04), (0.88, 0.88, 0.88))
    # Frame: corner posts, top and bottom rails.
    for x in (1.16, -1.16):
        for z in (2.94, -2.94):
            m["Frame"].box((x, 1.3, z), (0.12, 2.6, 0.12), C)
        for y in (0.06, 2.54):
            m["Frame"].box((x, y, 0), (0.1, 0.12, 6.0), C)
    for z in (2.94, -2.94):
        for y in (0.06, 2.54):
            m["Frame"].box((0, y, z), (2.4, 0.12, 0.1), C)
    # Doors: a seam, four locking bars with their handles.
    m["Frame"].box((0, 1.3, -2.96), (0.03, 2.3, 0.03), C)
    for x in (-0.85, -0.35, 0.35, 0.85):
        m["Steel"].box((x, 1.3, -2.985), (0.05, 2.3, 0.05), C)
        m["Steel"].box((x + 0.08, 1.1, -3.0), (0.16, 0.04, 0.04), C)
    # A white owner's mark high on each side.
    for x in (1.2, -1.2):
        m["Mark"].box((x, 2.1, 1.2), (0.02, 0.3, 1.8), C)
    m.node("Container")
    m.write(path)


def loose_crate(path):
    """A 0.6 m wooden crate on y = 0: boards with gaps, a frame round each
    face and a diagonal brace."""
    m = Look("loose_crate", {"Board": plain((0.66, 0.49, 0.28, 1)), "Frame": plain((0.45, 0.31, 0.16, 1))})
    m["Board"].box((0, 0.3, 0), (0.56, 0.56, 0.56), (0.7, 0.7, 0.7))   # the dark inside behind the gaps
    for i in range(3):
        y = 0.11 + i * 0.19
        for x in (0.285, -0.285):
            m["Board"].box((x, y, 0), (0.02, 0.16, 0.5), C)
        for z in (0.285, -0.285):
            m["Board"].box((0, y, z), (0.5, 0.16, 0.02), C)
        x = -0.18 + i * 0.18
        m["Board"].box((x, 0.585, 0), (0.16, 0.02, 0.5), C)
    for a in (-1, 1):
        for b in (-1, 1):
            m["Frame"].box((a * 0.28, 0.3, b * 0.28), (0.06, 0.6, 0.06), C)
            m["Frame"].box((a * 0.28, b * 0.28 + 0.3, 0), (0.06, 0.06, 0.5), C)
            m["Frame"].box((0, b * 0.28 + 0.3, a * 0.28), (0.5, 0.06, 0.06), C)
    for x in (0.3, -0.3):
        m["Frame"].beam((x, 0.06, -0.24), (x, 0.54, 0.24), 0.02, 0.06, C, up=(1, 0, 0))
    m.node("Crate")
    m.write(path)


def hay_bale(path):
    """A small square bale, 1.4 x 0.6 x 0.8 m on y = 0, tied twice round."""
    m = Look("hay_bale", {"Straw": plain((1, 1, 1, 1)), "Twine": plain((0.55, 0.22, 0.08, 1))})
    m.texture("Straw", 32, 32, noise_texture(32, 777, (218, 186, 96), 18,
                                             lambda x, y: 16 * math.sin(x * 1.7 + math.sin(y * 0.9) * 2)))
    m["Straw"].box((0, 0.29, 0), (1.38, 0.58, 0.78), C, taper=(0.97, 0.95), uv_faces=True)
    m["Straw"].box((0, 0.01, 0), (1.32, 0.02, 0.72), C, uv_faces=True)
    for x in (0.35, -0.35):
        m["Twine"].box((x, 0.3, 0), (0.03, 0.6, 0.8), C)
    m.node("HayBale")
    m.write(path)


def low_fence(path):
    """A rail fence, 3 m long and 0.7 m high along x on y = 0: three posts
    with pointed tops and two rails."""
    m = Look("low_fence", {"Wood": plain((0.52, 0.36, 0.2, 1)), "Grain": plain((0.42, 0.28, 0.15, 1))})
    for x in (-1.4, 0.0, 1.4):
        m["Wood"].box((x, 0.32, 0), (0.12, 0.64, 0.12), C)
        m["Wood"].box((x, 0.67, 0), (0.12, 0.06, 0.12), C, taper=(0.2, 0.2))
    for y in (0.6, 0.3):
        m["Grain"].box((0, y, 0.07), (3.0, 0.1, 0.05), C)
        m["Wood"].box((0, y + 0.03, 0.096), (2.96, 0.02, 0.002), C)
    m.node("Fence")
    m.write(path)


def hanging_sign(path):
    """A shop's sign, 1.6 x 0.6 x 0.1 m: a framed board with a painted
    emblem on either face, hung by two chains from a bar at the hinge, 0.6 m
    above the board's centre. The origin is 0.3 m under that centre, at
    the board's lower edge."""
    m = Look("hanging_sign", {"Board": plain((0.85, 0.2, 0.55, 1)), "Frame": plain((0.22, 0.12, 0.06, 1)),
                              "Paint": plain((0.98, 0.9, 0.55, 1)), "Iron": plain((0.18, 0.18, 0.2, 1))})
    m["Board"].box((0, 0, 0), (1.5, 0.5, 0.08), C)
    for y in (0.27, -0.27):
        m["Frame"].box((0, y, 0), (1.6, 0.06, 0.1), C)
    for x in (0.77, -0.77):
        m["Frame"].box((x, 0, 0), (0.06, 0.6, 0.1), C)
    for z in (0.041, -0.041):
        # A five-pointed star between two bars on each face: its points as
        # triangles round a pentagon.
        outer = [(0.17 * math.sin(2 * math.pi * k / 5), 0.17 * math.cos(2 * math.pi * k / 5), z * 1.02)
                 for k in range(5)]
        inner = [(0.07 * math.sin(2 * math.pi * (k + 0.5) / 5), 0.07 * math.cos(2 * math.pi * (k + 0.5) / 5), z * 1.02)
                 for k in range(5)]
        behind = (0, 0, -z)
        m["Paint"].polygon(inner, C, inside=behind)
        for k in range(5):
            m["Paint"].polygon([inner[k - 1], outer[k], inner[k]], C, inside=behind)
        for x in (0.45, -0.45):
            m["Paint"].box((x, 0, z), (0.4, 0.06, 0.004), C)
    for x in (0.6, -0.6):
        for i in range(4):
            y = 0.34 + i * 0.065
            m["Iron"].box((x, y, 0), (0.03 if i % 2 else 0.012, 0.06, 0.012 if i % 2 else 0.03), C)
    m["Iron"].cylinder((0, 0.6, 0), 0.025, 1.4, "x", C, sides=6)
    m.node("Sign", t=(0, 0.3, 0))
    m.write(path)


def missile_launcher(path):
    """A rooftop launcher, 1.2 x 1.2 x 2.5 m standing on y = 0 (0.6 m under
    its centre): a base on a turntable, a launch rail raised toward +z, a
    missile ready on it."""
    m = Look("missile_launcher", {"Olive": plain((0.3, 0.34, 0.2, 1)), "Dark": plain((0.14, 0.15, 0.14, 1)),
                                  "Body": plain((0.88, 0.88, 0.86, 1)), "Tip": plain((0.75, 0.1, 0.08, 1))})
    m["Olive"].box((0, -0.5, 0), (1.2, 0.2, 2.0), C)
    m["Dark"].cylinder((0, -0.34, 0), 0.4, 0.12, "y", C, sides=14)
    m["Olive"].box((0, -0.12, -0.3), (0.5, 0.36, 0.6), C)
    for x in (0.2, -0.2):
        m["Olive"].box((x, 0.05, -0.3), (0.08, 0.3, 0.4), C)
    # The rail, 20 degrees up.
    lift = math.radians(20)
    a = (0, 0.15 - 1.2 * math.sin(lift), -1.2 * math.cos(lift))
    b = (0, 0.15 + 1.2 * math.sin(lift), 1.2 * math.cos(lift))
    m["Olive"].beam(a, b, 0.3, 0.12, C, up=(0, 1, 0))
    up = (0, math.cos(lift), -math.sin(lift))

    def along(t, lift_by):
        return tuple(a[i] + (b[i] - a[i]) * t + up[i] * lift_by for i in range(3))
    m["Body"].beam(along(0.1, 0.16), along(0.82, 0.16), 0.2, 0.2, C, up=(0, 1, 0))
    m["Tip"].beam(along(0.82, 0.16), along(0.98, 0.16), 0.2, 0.2, C, taper=0.15, up=(0, 1, 0))
    for side in ((1, 0, 0), (-1, 0, 0)):
        m["Dark"].beam(along(0.12, 0.16), tuple(p + s * 0.18 for p, s in zip(along(0.2, 0.16), side)), 0.02, 0.14, C,
                       up=(0, 1, 0))
    m.node("Launcher", t=(0, 0.6, 0))
    m.write(path)


# ---- thrown and fired ----------------------------------------------------------

def grenade(path):
    """A hand grenade, 0.16 m across, resting on y = 0 (0.08 m under its
    centre): a grooved body, the fuse on top, its lever and pin ring."""
    m = Look("grenade", {"Olive": plain((0.28, 0.33, 0.18, 1)), "Groove": plain((0.17, 0.2, 0.11, 1)),
                         "Metal": plain((0.6, 0.6, 0.6, 1))})
    m["Olive"].sphere((0, -0.01, 0), 0.068, C, rings=6, sides=10, squash=(1, 1.12, 1))
    for y in (-0.035, 0.0, 0.035):
        m["Groove"].cylinder((0, y - 0.01, 0), 0.07 if y == 0 else 0.06, 0.008, "y", C, sides=10)
    m["Metal"].cylinder((0, 0.065, 0), 0.022, 0.03, "y", C, sides=8)
    m["Metal"].beam((0.015, 0.075, 0), (0.03, -0.02, 0.045), 0.02, 0.006, C, up=(0, 0, 1))
    m["Metal"].cylinder((-0.032, 0.07, 0), 0.016, 0.004, "z", C, sides=8)
    m.node("Grenade", t=(0, 0.08, 0))
    m.write(path)


def rocket(path):
    """A rocket, 0.7 m long along z, 0.16 m across, lying on y = 0 with its
    axis 0.1 m up: body, warhead, tail fins and the nozzle."""
    m = Look("rocket", {"Olive": plain((0.32, 0.36, 0.22, 1)), "Head": plain((0.2, 0.22, 0.16, 1)),
                        "Band": plain((0.85, 0.75, 0.15, 1)), "Nozzle": plain((0.12, 0.12, 0.12, 1))})
    m["Olive"].cylinder((0, 0, -0.05), 0.045, 0.5, "z", C, sides=10)
    m["Head"].cylinder((0, 0, 0.22), 0.075, 0.1, "z", C, sides=10)
    m["Head"].beam((0, 0, 0.27), (0, 0, 0.35), 0.13, 0.13, C, taper=0.15, up=(0, 1, 0))
    m["Band"].cylinder((0, 0, 0.15), 0.048, 0.02, "z", C, sides=10)
    m["Nozzle"].cylinder((0, 0, -0.32), 0.035, 0.06, "z", C, sides=8)
    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        m["Olive"].box((dx * 0.06, dy * 0.06, -0.26), (0.004 + 0.07 * abs(dx), 0.004 + 0.07 * abs(dy), 0.1), C)
    m.node("Rocket", t=(0, 0.1, 0))
    m.write(path)


def homing_missile(path):
    """A homing missile, 1.2 m long along z, 0.3 m across, lying on y = 0
    with its axis 0.2 m up: a white body with a red seeker nose, mid and
    tail fins, the motor's nozzle at -z where its smoke trails."""
    m = Look("homing_missile", {"Body": plain((0.92, 0.92, 0.9, 1)), "Nose": plain((0.78, 0.12, 0.08, 1)),
                                "Fin": plain((0.3, 0.32, 0.35, 1)), "Nozzle": plain((0.1, 0.1, 0.1, 1)),
                                "Flame": plain((1.0, 0.6, 0.2, 1), emissive=(1.0, 0.5, 0.1))})
    m["Body"].cylinder((0, 0, -0.05), 0.1, 0.9, "z", C, sides=12)
    m["Nose"].beam((0, 0, 0.4), (0, 0, 0.6), 0.19, 0.19, C, taper=0.2, up=(0, 1, 0))
    m["Nose"].cylinder((0, 0, 0.1), 0.102, 0.04, "z", C, sides=12)
    m["Nozzle"].cylinder((0, 0, -0.55), 0.07, 0.1, "z", C, sides=10)
    m["Flame"].cylinder((0, 0, -0.605), 0.05, 0.01, "z", C, sides=10)
    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        m["Fin"].box((dx * 0.15, dy * 0.15, -0.38), (0.01 + 0.1 * abs(dx), 0.01 + 0.1 * abs(dy), 0.2), C)
        m["Fin"].box((dx * 0.12, dy * 0.12, 0.2), (0.01 + 0.05 * abs(dx), 0.01 + 0.05 * abs(dy), 0.12), C)
    m.node("Missile", t=(0, 0.2, 0))
    m.write(path)


def hose_nozzle(path):
    """The fire hose's brass branch pipe pointing +z, the hose trailing back
    and down; the tip (where the jet leaves) is 0.5 m above the origin."""
    m = Look("hose_nozzle", {"Brass": plain((0.8, 0.6, 0.22, 1)), "Grip": plain((0.12, 0.12, 0.12, 1)),
                             "Hose": plain((0.72, 0.14, 0.1, 1))})
    m["Brass"].beam((0, 0, -0.3), (0, 0, 0), 0.07, 0.07, C, taper=0.45, up=(0, 1, 0))
    m["Brass"].cylinder((0, 0, -0.33), 0.045, 0.05, "z", C, sides=10)
    m["Grip"].cylinder((0, 0, -0.2), 0.042, 0.1, "z", C, sides=10)
    m["Grip"].beam((0, -0.03, -0.24), (0, -0.13, -0.27), 0.03, 0.03, C)
    m["Hose"].beam((0, 0, -0.35), (0, -0.12, -0.6), 0.07, 0.07, C)
    m["Hose"].beam((0, -0.12, -0.6), (0, -0.42, -0.75), 0.07, 0.07, C)
    m.node("Nozzle", t=(0, 0.5, 0))
    m.write(path)


def chase_arrow(path):
    """One of the glowing chevrons painted on the road that point the way,
    1.2 x 0.9 m, 3 cm proud of the ground, pointing +z."""
    m = Look("chase_arrow", {"Glow": plain((1.0, 0.85, 0.1, 1), emissive=(0.9, 0.7, 0.05)),
                             "Edge": plain((0.2, 0.15, 0.02, 1))})
    for part, w, h in (("Edge", 0.34, 0.02), ("Glow", 0.26, 0.03)):
        for side in (1, -1):
            m[part].beam((side * 0.55, h / 2, -0.4), (0, h / 2, 0.4), w, h, C, up=(0, 1, 0))
    m.node("Arrow")
    m.write(path)


def ground_marker(path):
    """One of the four chevrons of a ground marker that light in turn to
    show where to go, 0.6 x 0.4 m, 2 cm proud of the ground, pointing +z."""
    m = Look("ground_marker", {"Glow": plain((1.0, 0.85, 0.1, 1), emissive=(0.9, 0.7, 0.05)),
                               "Edge": plain((0.2, 0.15, 0.02, 1))})
    for part, w, h in (("Edge", 0.14, 0.012), ("Glow", 0.1, 0.02)):
        for side in (1, -1):
            m[part].beam((side * 0.27, h / 2, -0.17), (0, h / 2, 0.17), w, h, C, up=(0, 1, 0))
    m.node("Marker")
    m.write(path)


MODELS = {"barrel": barrel, "container": container, "loose_crate": loose_crate, "hay_bale": hay_bale,
          "low_fence": low_fence, "hanging_sign": hanging_sign, "missile_launcher": missile_launcher,
          "grenade": grenade, "rocket": rocket, "homing_missile": homing_missile, "hose_nozzle": hose_nozzle,
          "chase_arrow": chase_arrow, "ground_marker": ground_marker}
