"""The horse."""

import math

from gltf import Gltf, Part, quat_axis, quat_mul
from rig import Rig, rot_x, wave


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


MODELS = {"horse": horse}
