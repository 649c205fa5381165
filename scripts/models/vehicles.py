"""The vehicles: the getaway car."""

from gltf import Gltf, Part
from rig import rot_x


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


MODELS = {"getaway_car": getaway_car}
