"""The pole barrier that closes the road before level 1's last checkpoint.

A housing on the road's left kerb (+x, the model's left), a striped arm
across the 12 m road that pivots at the hinge on the housing's side, a
counterweight on the arm's short end, and a forked rest on the far kerb
that the closed arm lies in. The arm is a node of its own with its origin
at the hinge; its clips turn it about z: "Lift" raises the free end to
85 degrees in 1.6 s, "Lower" brings it back down across the road.
"""

import math

from gltf import Gltf, Part, quat_axis

HINGE = (6.3, 1.1, 0.27)  # on the housing's road side, at the arm's height
ARM_LENGTH = 12.4         # from the hinge to the free end, past the far kerb's rest
LIFTED = -85.0            # degrees about z: the free end (towards -x) goes up
LIFT_TIME = 1.6           # s


def _eased(steps):
    """Times and 0..1 shares of a move that starts and ends gently."""
    times = [LIFT_TIME * i / steps for i in range(steps + 1)]
    shares = [0.5 - 0.5 * math.cos(math.pi * i / steps) for i in range(steps + 1)]
    return times, shares


def pole_barrier(path):
    """The barrier standing on y = 0, its road along z, the closed arm along -x."""
    g = Gltf("pole_barrier")
    # One painted material coloured per vertex (the whole barrier draws as
    # two meshes, one call each), and the lamp, which glows.
    paint = g.material("Paint", (1, 1, 1, 1))
    lamp = g.material("Lamp", (1.0, 0.3, 0.1, 1), emissive=(0.9, 0.2, 0.05))
    white, red = (0.92, 0.92, 0.9), (0.78, 0.08, 0.06)
    steel, dark = (0.32, 0.33, 0.35), (0.12, 0.12, 0.13)

    # The housing: a plinth, a cabinet with a red band, a cap and a lamp.
    post, light = Part(paint), Part(lamp)
    x, z = HINGE[0], 0.0
    post.box((x, 0.05, z), (0.6, 0.1, 0.5), dark)
    post.box((x, 0.6, z), (0.44, 1.0, 0.4), white)
    post.box((x, 0.78, z), (0.45, 0.12, 0.41), red)
    post.box((x, 1.13, z), (0.5, 0.06, 0.44), steel)
    light.sphere((x, 1.22, z), 0.07, (1, 1, 1))
    # The rest on the far kerb: a post and a fork the arm lies in.
    rx = HINGE[0] - ARM_LENGTH + 0.4
    post.box((rx, 0.5, HINGE[2]), (0.12, 1.0, 0.12), white)
    for dz in (-0.09, 0.09):
        post.box((rx, 1.08, HINGE[2] + dz), (0.12, 0.16, 0.03), steel)
    g.node("Post", mesh=g.mesh("Post", [post, light]))

    # The arm about its hinge: the pole in red and white bands, the stub and
    # its counterweight behind the hinge, the hub on the axle.
    pole = Part(paint)
    band = 0.8
    bands = int(math.ceil((ARM_LENGTH - 0.15) / band))
    for i in range(bands):
        start = -0.15 - i * band
        length = min(band, ARM_LENGTH - 0.15 - i * band)
        pole.box((start - length / 2, 0, 0), (length, 0.1, 0.1), red if i % 2 == 0 else white)
    pole.box((-ARM_LENGTH + 0.02, 0, 0), (0.04, 0.11, 0.11), red)  # end cap
    pole.box((0.25, 0, 0), (0.8, 0.08, 0.08), steel)               # stub
    pole.box((0.52, -0.02, 0), (0.34, 0.26, 0.16), dark)           # counterweight
    pole.cylinder((0, 0, -0.03), 0.1, 0.16, "z", steel, sides=12)  # hub
    arm = g.node("Arm", t=HINGE, mesh=g.mesh("Arm", [pole]))

    times, shares = _eased(8)
    lift = [quat_axis((0, 0, 1), LIFTED * s) for s in shares]
    g.animation("Lift", [(arm, "rotation", times, lift, "LINEAR")])
    g.animation("Lower", [(arm, "rotation", times, list(reversed(lift)), "LINEAR")])
    g.write(path)


MODELS = {"pole_barrier": pole_barrier}
