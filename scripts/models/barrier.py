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
    white = g.material("White", (0.92, 0.92, 0.9, 1))
    red = g.material("Red", (0.78, 0.08, 0.06, 1))
    steel = g.material("Steel", (0.32, 0.33, 0.35, 1))
    dark = g.material("Dark", (0.12, 0.12, 0.13, 1))
    lamp = g.material("Lamp", (1.0, 0.3, 0.1, 1), emissive=(0.9, 0.2, 0.05))
    c = (1, 1, 1)

    # The housing: a plinth, a cabinet with a red band, a cap and a lamp.
    P = {m: Part(m) for m in (white, red, steel, dark, lamp)}
    x, z = HINGE[0], 0.0
    P[dark].box((x, 0.05, z), (0.6, 0.1, 0.5), c)
    P[white].box((x, 0.6, z), (0.44, 1.0, 0.4), c)
    P[red].box((x, 0.78, z), (0.45, 0.12, 0.41), c)
    P[steel].box((x, 1.13, z), (0.5, 0.06, 0.44), c)
    P[lamp].sphere((x, 1.22, z), 0.07, c)
    # The rest on the far kerb: a post and a fork the arm lies in.
    rx = HINGE[0] - ARM_LENGTH + 0.4
    P[white].box((rx, 0.5, HINGE[2]), (0.12, 1.0, 0.12), c)
    for dz in (-0.09, 0.09):
        P[steel].box((rx, 1.08, HINGE[2] + dz), (0.12, 0.16, 0.03), c)
    g.node("Post", mesh=g.mesh("Post", list(P.values())))

    # The arm about its hinge: the pole in red and white bands, the stub and
    # its counterweight behind the hinge, the hub on the axle.
    A = {m: Part(m) for m in (white, red, steel, dark)}
    band = 0.8
    bands = int(math.ceil((ARM_LENGTH - 0.15) / band))
    for i in range(bands):
        start = -0.15 - i * band
        length = min(band, ARM_LENGTH - 0.15 - i * band)
        A[red if i % 2 == 0 else white].box((start - length / 2, 0, 0), (length, 0.1, 0.1), c)
    A[red].box((-ARM_LENGTH + 0.02, 0, 0), (0.04, 0.11, 0.11), c)  # end cap
    A[steel].box((0.25, 0, 0), (0.8, 0.08, 0.08), c)               # stub
    A[dark].box((0.52, -0.02, 0), (0.34, 0.26, 0.16), c)           # counterweight
    A[steel].cylinder((0, 0, -0.03), 0.1, 0.16, "z", c, sides=12)  # hub
    arm = g.node("Arm", t=HINGE, mesh=g.mesh("Arm", list(A.values())))

    times, shares = _eased(8)
    lift = [quat_axis((0, 0, 1), LIFTED * s) for s in shares]
    g.animation("Lift", [(arm, "rotation", times, lift, "LINEAR")])
    g.animation("Lower", [(arm, "rotation", times, list(reversed(lift)), "LINEAR")])
    g.write(path)


MODELS = {"pole_barrier": pole_barrier}
