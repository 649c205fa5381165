"""The people: the policeman."""

import math

from gltf import Gltf, Part, quat_axis
from rig import Rig, rot_x, wave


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


MODELS = {"policeman": policeman}
