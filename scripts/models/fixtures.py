"""Small models for the engine's tests: tests/fixtures/models/*.glb.

rig.glb: a root with a two-bone arm (Arm, Arm/Hand) skinned by a box mesh
and a rigid box (Lid); clips "Swing" (linear rotation of Arm, 1 s, an event
"Ping" at 0.5 s), "Hop" (step translation of the root's Body node) and
"Ease" (cubic spline translation of Hand).
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gltf import Gltf, Part, inverse_translation, quat_axis  # noqa: E402


def rig(path):
    g = Gltf("rig")
    red = g.material("Red", (0.8, 0.1, 0.1, 1))
    glass = g.material("Glass", (0.6, 0.8, 1.0, 0.4), alpha="BLEND", emissive=(0.2, 0.2, 0.0))
    body = g.node("Body", t=(0, 1, 0))
    arm = g.node("Arm", t=(1, 0, 0), parent=body)
    hand = g.node("Hand", t=(0, 1, 0), parent=arm)
    skinned = Part(red, skinned=True)
    skinned.box((1, 1.5, 0), (0.2, 1.0, 0.2), (1, 1, 1), joint=0)
    skinned.box((1, 2.5, 0), (0.2, 1.0, 0.2), (1, 1, 1), joint=1)
    skin = g.skin("ArmSkin", [arm, hand], [inverse_translation((1, 1, 0)), inverse_translation((1, 2, 0))], skeleton=arm)
    g.node("ArmMesh", mesh=g.mesh("ArmMesh", [skinned]), skin=skin)
    lid_red, lid_glass = Part(red), Part(glass)
    lid_red.box((0, 0, 0), (1, 0.1, 1), (1, 1, 1))
    lid_glass.box((0, 0.2, 0), (0.5, 0.1, 0.5), (1, 1, 1))
    g.node("Lid", t=(0, 0.5, 2), mesh=g.mesh("Lid", [lid_red, lid_glass]), parent=body)
    g.animation("Swing", [(arm, "rotation", [0, 1], [quat_axis((0, 0, 1), 0), quat_axis((0, 0, 1), 90)], "LINEAR")],
                events=[(0.5, "Ping")])
    g.animation("Hop", [(body, "translation", [0, 0.5, 1], [(0, 1, 0), (0, 2, 0), (0, 1, 0)], "STEP")])
    # Cubic spline keys: in-tangent, value, out-tangent.
    g.animation("Ease", [(hand, "translation", [0, 1],
                          [(0, 0, 0), (0, 1, 0), (0, 0, 0), (0, 0, 0), (0, 3, 0), (0, 0, 0)], "CUBICSPLINE")])
    g.write(path)


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../../tests/fixtures/models")
    os.makedirs(out, exist_ok=True)
    rig(os.path.join(out, "rig.glb"))
