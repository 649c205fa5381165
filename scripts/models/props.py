"""The props: the barrel."""

from gltf import Gltf, Part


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


MODELS = {"barrel": barrel}
