"""The creatures of the zoo level: the bear and the gorilla.

Both are skinned like the people and the horse: rigid low-poly parts, each
bound to one joint. Their clips are the ones their animators play: the bear's
Idle, Run, Attack and Death (content/animators/Bear.json), the gorilla's
Idle, Run and "Attack Boxing" (content/animators/Gorilla.json, with the
lengths its Animation component counts: 2, 0.8 and 0.9 s).
"""

import math

from gltf import Gltf, Part, add, quat_axis, quat_mul
from props import Palette, plain
from rig import Rig, rot_x, wave


def rot_y(deg):
    return quat_axis((0, 1, 0), deg)


def rot_z(deg):
    return quat_axis((0, 0, 1), deg)


def ease(t):
    """0 to 1 with a soft start and end."""
    t = max(0.0, min(1.0, t))
    return t * t * (3 - 2 * t)


def keyed(rig, joint, length, keys, rotation):
    """A rotation channel played once: `rotation(t)` at keys over 0..1."""
    times = [round(length * i / keys, 5) for i in range(keys + 1)]
    return (rig.node[joint], "rotation", times, [rotation(i / keys) for i in range(keys + 1)], "LINEAR")


def keyed_root(rig, length, keys, offset):
    """The root joint's translation played once: bind position + offset(t)."""
    root = rig.joints[0]
    times = [round(length * i / keys, 5) for i in range(keys + 1)]
    return (rig.node[root], "translation", times, [add(rig.pos[root], offset(i / keys)) for i in range(keys + 1)],
            "LINEAR")


# ---- the bear ----------------------------------------------------------------

def bear(path):
    """A brown bear on all fours: 0.85 m wide, 1.3 m to the shoulder hump,
    2 m from rump to nose, inside the prefab's 1.2 x 1.4 x 2.2 box."""
    g = Gltf("bear")
    palette = Palette(g, {"Fur": plain((0.36, 0.22, 0.12, 1)), "Muzzle": plain((0.62, 0.46, 0.3, 1)),
                          "Dark": plain((0.06, 0.05, 0.05, 1)), "Claw": plain((0.86, 0.82, 0.72, 1))})
    fur, muzzle, dark, claw = "Fur", "Muzzle", "Dark", "Claw"

    r = Rig(g)
    r.joint("Hips", (0, 0.8, -0.45))
    r.joint("Chest", (0, 0.88, 0.25), "Hips")
    r.joint("Neck", (0, 0.95, 0.58), "Chest")
    r.joint("Head", (0, 0.94, 0.73), "Neck")
    for side, x in (("Left", 0.26), ("Right", -0.26)):
        r.joint(side + "ForeLeg", (x, 0.85, 0.32), "Chest")
        r.joint(side + "ForeShin", (x, 0.42, 0.36), side + "ForeLeg")
        r.joint(side + "ForePaw", (x, 0.1, 0.38), side + "ForeShin")
        r.joint(side + "HindLeg", (x, 0.82, -0.55), "Hips")
        r.joint(side + "HindShin", (x, 0.45, -0.62), side + "HindLeg")
        r.joint(side + "HindPaw", (x, 0.1, -0.58), side + "HindShin")
    j = r.index
    P = {m: Part(None, skinned=True) for m in (fur, muzzle, dark, claw)}
    c = (1, 1, 1)
    shade = (0.78, 0.76, 0.76)   # under the belly and down the legs

    # Body: rump and belly on the hips, shoulders and hump on the chest.
    P[fur].box((0, 0.83, -0.58), (0.76, 0.66, 0.72), c, j("Hips"), taper=(0.88, 0.82))
    P[fur].box((0, 0.84, -0.08), (0.8, 0.68, 0.5), c, j("Hips"))
    P[fur].box((0, 0.56, -0.1), (0.62, 0.1, 0.9), shade, j("Hips"))
    P[fur].box((0, 0.9, 0.28), (0.84, 0.76, 0.66), c, j("Chest"), taper=(0.86, 0.8))
    P[fur].box((0, 1.22, 0.18), (0.52, 0.14, 0.46), c, j("Chest"), taper=(0.7, 0.7))
    P[fur].box((0, 0.98, -0.93), (0.14, 0.13, 0.1), shade, j("Hips"))             # tail
    # Neck and head: a broad skull, round ears, a pale snout with a black nose.
    P[fur].beam((0, 0.96, 0.5), (0, 0.93, 0.74), 0.48, 0.5, c, j("Neck"), taper=0.85)
    P[fur].box((0, 0.97, 0.81), (0.44, 0.38, 0.32), c, j("Head"), taper=(0.88, 0.9))
    P[muzzle].box((0, 0.87, 0.97), (0.22, 0.18, 0.18), c, j("Head"), taper=(0.9, 0.85))
    P[dark].box((0, 0.93, 1.06), (0.1, 0.07, 0.04), c, j("Head"))                 # nose
    P[dark].box((0, 0.8, 1.0), (0.14, 0.02, 0.1), c, j("Head"))                  # mouth
    for x in (0.1, -0.1):
        P[dark].box((x, 1.03, 0.97), (0.05, 0.04, 0.02), c, j("Head"))            # eyes
        P[fur].box((x * 1.55, 1.17, 0.77), (0.11, 0.1, 0.07), c, j("Head"))       # ears
        P[muzzle].box((x * 1.55, 1.17, 0.806), (0.06, 0.05, 0.01), c, j("Head"))
    # Legs: heavy upper legs, shins, broad paws with claws.
    for side, x in (("Left", 0.26), ("Right", -0.26)):
        P[fur].beam((x, 0.92, 0.32), (x, 0.42, 0.36), 0.27, 0.32, c, j(side + "ForeLeg"), taper=0.82)
        P[fur].beam((x, 0.44, 0.36), (x, 0.12, 0.38), 0.22, 0.25, shade, j(side + "ForeShin"))
        P[fur].box((x, 0.06, 0.43), (0.25, 0.12, 0.3), shade, j(side + "ForePaw"), taper=(0.9, 0.85))
        P[fur].beam((x, 0.95, -0.55), (x, 0.45, -0.62), 0.3, 0.42, c, j(side + "HindLeg"), taper=0.7)
        P[fur].beam((x, 0.47, -0.62), (x, 0.12, -0.58), 0.22, 0.25, shade, j(side + "HindShin"))
        P[fur].box((x, 0.06, -0.52), (0.25, 0.12, 0.32), shade, j(side + "HindPaw"), taper=(0.9, 0.85))
        for dx in (-0.08, 0.0, 0.08):
            P[claw].box((x + dx, 0.03, 0.6), (0.04, 0.04, 0.06), c, j(side + "ForePaw"))
            P[claw].box((x + dx, 0.03, -0.34), (0.04, 0.04, 0.05), c, j(side + "HindPaw"))
    s = r.skin("BearSkin")
    g.node("Body", mesh=palette.mesh("Body", P), skin=s)

    legs = (("LeftHind", "Hind"), ("RightHind", "Hind"), ("LeftFore", "Fore"), ("RightFore", "Fore"))

    # Idle: slow breaths, the head swaying as it scents the air.
    g.animation("Idle", [
        r.channel("Chest", 3.0, 12, lambda p: rot_x(1.5 * wave(p))),
        r.channel("Neck", 3.0, 12, lambda p: rot_x(-3 * wave(p, 0.25))),
        r.channel("Head", 3.0, 12, lambda p: rot_y(10 * wave(p, 0.1))),
    ])

    # Run: a bounding gallop, hind pair then fore pair, the back flexing.
    length = 0.6
    ch = [r.bob("Hips", length, 16, lambda p: 0.06 * wave(p, 0.1)),
          r.channel("Hips", length, 16, lambda p: rot_x(5 * wave(p))),
          r.channel("Chest", length, 16, lambda p: rot_x(-8 * wave(p, 0.1))),
          r.channel("Neck", length, 16, lambda p: rot_x(5 * wave(p, 0.3))),
          r.channel("Head", length, 16, lambda p: rot_x(-4 * wave(p, 0.4)))]
    for (leg, kind), phase in zip(legs, (0.0, 0.08, 0.5, 0.58)):
        fold = 1 if kind == "Fore" else -1
        ch.append(r.channel(leg + "Leg", length, 16, lambda p, o=phase: rot_x(-38 * wave(p, o))))
        ch.append(r.channel(leg + "Shin", length, 16,
                            lambda p, o=phase, f=fold: rot_x(f * 60 * max(0.0, wave(p, o + 0.25)))))
        ch.append(r.channel(leg + "Paw", length, 16,
                            lambda p, o=phase, f=fold: rot_x(f * 30 * max(0.0, wave(p, o + 0.3)))))
    g.animation("Run", ch)

    # Attack: half reared on the hind legs, swiping with one forepaw then the
    # other, the head snapping forward with each blow.
    length, rear = 1.0, 32
    ch = [r.channel("Hips", length, 16, lambda p: rot_x(-rear - 4 * wave(2 * p))),
          r.channel("Chest", length, 16, lambda p: rot_y(12 * wave(p))),
          r.channel("Neck", length, 16, lambda p: rot_x(rear * 0.6 + 8 * wave(2 * p, 0.15))),
          r.channel("Head", length, 16, lambda p: rot_x(rear * 0.3 - 6 * wave(2 * p, 0.2)))]
    for side, offset in (("Left", 0.0), ("Right", 0.5)):
        ch.append(r.channel(side + "ForeLeg", length, 16,
                            lambda p, o=offset: rot_x(-35 - 45 * max(0.0, wave(p, o)))))
        ch.append(r.channel(side + "ForeShin", length, 16,
                            lambda p, o=offset: rot_x(-40 + 35 * max(0.0, wave(p, o + 0.1)))))
        ch.append(r.channel(side + "ForePaw", length, 16, lambda p, o=offset: rot_x(-20 * max(0.0, wave(p, o)))))
        # The hind legs stay upright under the reared body, paws flat.
        ch.append(r.channel(side + "HindLeg", length, 16, lambda p: rot_x(rear + 4 * wave(2 * p) - 8)))
        ch.append(r.channel(side + "HindShin", length, 16, lambda p: rot_x(14)))
        ch.append(r.channel(side + "HindPaw", length, 16, lambda p: rot_x(-6)))
    g.animation("Attack", ch)

    # Death: the bear rears in pain, sags and rolls onto its side, its legs
    # going slack; it stays lying there (the clip is played once).
    length, keys = 1.6, 16

    def fall(t):
        return ease((t - 0.25) / 0.6)

    ch = [keyed_root(r, length, keys, lambda t: (0.05 * fall(t), 0.08 * math.sin(math.pi * min(1.0, t / 0.25))
                                                 - 0.36 * fall(t), 0)),
          keyed(r, "Hips", length, keys, lambda t: quat_mul(rot_z(86 * fall(t)),
                                                             rot_x(-14 * math.sin(math.pi * min(1.0, t / 0.3))))),
          keyed(r, "Chest", length, keys, lambda t: rot_x(6 * fall(t))),
          keyed(r, "Neck", length, keys, lambda t: rot_x(10 * fall(t))),
          keyed(r, "Head", length, keys, lambda t: quat_mul(rot_z(-8 * fall(t)), rot_x(8 * fall(t))))]
    for side, lift in (("Left", 1), ("Right", -1)):
        for kind, fold in (("Fore", 1), ("Hind", -1)):
            limp = 14 + 6 * lift
            ch.append(keyed(r, side + kind + "Leg", length, keys,
                            lambda t, k=limp, f=fold: rot_x(-f * k * fall(t))))
            ch.append(keyed(r, side + kind + "Shin", length, keys, lambda t, f=fold: rot_x(f * 25 * fall(t))))
    g.animation("Death", ch)
    g.write(path)


# ---- the gorilla -------------------------------------------------------------

def gorilla(path):
    """A silverback standing on its knuckles: 1.75 m tall at the crest, its
    long arms reaching the ground, inside the prefab's capsule (0.6 m
    radius, 1.8 m tall)."""
    g = Gltf("gorilla")
    palette = Palette(g, {"Fur": plain((0.11, 0.1, 0.1, 1)), "Silver": plain((0.4, 0.4, 0.42, 1)),
                          "Skin": plain((0.22, 0.19, 0.19, 1)), "Eye": plain((0.35, 0.2, 0.08, 1))})
    fur, silver, skin, eye = "Fur", "Silver", "Skin", "Eye"

    r = Rig(g)
    r.joint("Hips", (0, 0.78, -0.15))
    r.joint("Spine", (0, 0.98, -0.05), "Hips")
    r.joint("Chest", (0, 1.18, 0.1), "Spine")
    r.joint("Neck", (0, 1.42, 0.32), "Chest")
    r.joint("Head", (0, 1.46, 0.4), "Neck")
    for side, x in (("Left", 0.45), ("Right", -0.45)):
        r.joint(side + "UpperArm", (x, 1.36, 0.22), "Chest")
        r.joint(side + "LowerArm", (x * 1.1, 0.8, 0.32), side + "UpperArm")
        r.joint(side + "Hand", (x * 1.1, 0.2, 0.36), side + "LowerArm")
    for side, x in (("Left", 0.2), ("Right", -0.2)):
        r.joint(side + "UpperLeg", (x, 0.74, -0.2), "Hips")
        r.joint(side + "LowerLeg", (x * 1.1, 0.42, -0.12), side + "UpperLeg")
        r.joint(side + "Foot", (x * 1.1, 0.09, -0.16), side + "LowerLeg")
    j = r.index
    P = {m: Part(None, skinned=True) for m in (fur, silver, skin, eye)}
    c = (1, 1, 1)
    lit = (1.15, 1.15, 1.15)

    # Body: pelvis, the silver saddle of the back, a deep barrel chest.
    P[fur].box((0, 0.82, -0.18), (0.56, 0.34, 0.42), c, j("Hips"), taper=(1.05, 1.05))
    P[fur].box((0, 1.02, -0.04), (0.62, 0.36, 0.46), c, j("Spine"), taper=(1.1, 1.05))
    P[silver].box((0, 1.1, -0.2), (0.44, 0.1, 0.3), c, j("Spine"), taper=(0.8, 0.85))
    P[fur].box((0, 1.28, 0.16), (0.84, 0.44, 0.56), c, j("Chest"), taper=(0.85, 0.88))
    P[skin].box((0, 1.22, 0.44), (0.46, 0.3, 0.04), c, j("Chest"))               # bare chest
    P[fur].box((0, 1.5, 0.12), (0.44, 0.12, 0.34), c, j("Chest"), taper=(0.7, 0.7))  # shoulder hump
    # Head: a tall crest, the heavy brow, a dark bare face and muzzle.
    P[fur].box((0, 1.52, 0.48), (0.34, 0.34, 0.32), c, j("Head"), taper=(0.9, 0.9))
    P[fur].box((0, 1.72, 0.44), (0.2, 0.1, 0.24), c, j("Head"), taper=(0.5, 0.7))  # crest
    P[skin].box((0, 1.47, 0.65), (0.26, 0.24, 0.04), c, j("Head"))
    P[skin].box((0, 1.38, 0.69), (0.22, 0.12, 0.08), lit, j("Head"), taper=(0.9, 0.8))  # muzzle
    P[fur].box((0, 1.57, 0.68), (0.3, 0.05, 0.07), c, j("Head"))                  # brow
    for x in (0.065, -0.065):
        P[eye].box((x, 1.52, 0.672), (0.045, 0.03, 0.01), c, j("Head"))
        P[fur].box((x * 0.5, 1.42, 0.735), (0.03, 0.025, 0.01), c, j("Head"))     # nostrils
        P[skin].box((x * 2.7, 1.5, 0.46), (0.04, 0.07, 0.06), c, j("Head"))       # ears
    # Long arms on the knuckles, short bowed legs.
    for side, x in (("Left", 0.45), ("Right", -0.45)):
        P[fur].beam((x, 1.46, 0.2), (x * 1.1, 0.8, 0.32), 0.3, 0.32, c, j(side + "UpperArm"), taper=0.85)
        P[fur].beam((x * 1.1, 0.84, 0.32), (x * 1.1, 0.2, 0.36), 0.28, 0.29, c, j(side + "LowerArm"), taper=0.75)
        P[skin].box((x * 1.1, 0.1, 0.38), (0.2, 0.18, 0.24), c, j(side + "Hand"), taper=(0.9, 0.9))
    for side, x in (("Left", 0.2), ("Right", -0.2)):
        P[fur].beam((x, 0.8, -0.2), (x * 1.1, 0.42, -0.12), 0.24, 0.26, c, j(side + "UpperLeg"))
        P[fur].beam((x * 1.1, 0.44, -0.12), (x * 1.1, 0.1, -0.16), 0.2, 0.22, c, j(side + "LowerLeg"))
        P[skin].box((x * 1.1, 0.04, -0.08), (0.18, 0.08, 0.3), c, j(side + "Foot"))
    s = r.skin("GorillaSkin")
    g.node("Body", mesh=palette.mesh("Body", P), skin=s)

    # Idle (2 s): breathing, glancing about, shifting its weight.
    g.animation("Idle", [
        r.channel("Chest", 2.0, 12, lambda p: rot_x(2 * wave(p))),
        r.channel("Head", 2.0, 12, lambda p: rot_y(14 * wave(p, 0.2))),
        r.bob("Hips", 2.0, 12, lambda p: 0.015 * wave(p)),
    ])

    # Run (0.8 s, played at 1.3 times): a knuckle gallop, arms then legs.
    length = 0.8
    ch = [r.bob("Hips", length, 16, lambda p: 0.05 * wave(2 * p)),
          r.channel("Hips", length, 16, lambda p: rot_x(6 * wave(p, 0.5))),
          r.channel("Chest", length, 16, lambda p: rot_x(-6 * wave(p))),
          r.channel("Head", length, 16, lambda p: rot_x(5 * wave(p, 0.2)))]
    for side, off in (("Left", 0.0), ("Right", 0.12)):
        ch.append(r.channel(side + "UpperArm", length, 16, lambda p, o=off: rot_x(-30 * wave(p, o))))
        ch.append(r.channel(side + "LowerArm", length, 16, lambda p, o=off: rot_x(-25 * max(0.0, wave(p, o + 0.3)))))
        ch.append(r.channel(side + "UpperLeg", length, 16, lambda p, o=off: rot_x(-28 * wave(p, o + 0.5))))
        ch.append(r.channel(side + "LowerLeg", length, 16,
                            lambda p, o=off: rot_x(35 * max(0.0, wave(p, o + 0.75)))))
    g.animation("Run", ch)

    # "Attack Boxing" (0.9 s): up on its legs, fists held up by the chin,
    # jabbing left and right. Standing up swings the arms forward by `rise`
    # already, so the guard is the upper arm a little forward and the fore
    # arm folded up; a jab brings the upper arm level and the elbow straight.
    length, rise = 0.9, 34
    ch = [r.channel("Hips", length, 18, lambda p: rot_x(-rise)),
          r.bob("Hips", length, 18, lambda p: 0.06 + 0.02 * wave(2 * p)),
          r.channel("Chest", length, 18, lambda p: rot_y(16 * wave(p))),
          r.channel("Head", length, 18, lambda p: rot_x(rise * 0.6))]
    for side, off in (("Left", 0.0), ("Right", 0.5)):
        ch.append(r.channel(side + "UpperArm", length, 18,
                            lambda p, o=off: rot_x(-20 - 36 * max(0.0, wave(p, o)))))
        ch.append(r.channel(side + "LowerArm", length, 18,
                            lambda p, o=off: rot_x(-85 + 80 * max(0.0, wave(p, o)))))
        ch.append(r.channel(side + "UpperLeg", length, 18, lambda p: rot_x(rise - 6)))
        ch.append(r.channel(side + "LowerLeg", length, 18, lambda p: rot_x(8)))
        ch.append(r.channel(side + "Foot", length, 18, lambda p: rot_x(-2)))
    g.animation("Attack Boxing", ch)
    g.write(path)


MODELS = {"bear": bear, "gorilla": gorilla}
