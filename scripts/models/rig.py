"""What the model scripts share: looping clip keys and a skeleton builder."""

import math

from gltf import add, inverse_translation, quat_axis, sub


def cycle(length, keys, pose):
    """Key times over one loop of `length` s and the values `pose(phase)`
    gives at each (phase in 0..1); the last key repeats the first so the
    loop closes."""
    times = [round(length * i / keys, 5) for i in range(keys + 1)]
    return times, [pose((i % keys) / keys) for i in range(keys + 1)]


def rot_x(deg):
    return quat_axis((1, 0, 0), deg)


def wave(phase, offset=0.0):
    return math.sin(2 * math.pi * (phase + offset))


class Rig:
    """Joints at absolute bind positions (no rotation in the bind pose)."""

    def __init__(self, g):
        self.g = g
        self.joints, self.pos, self.node = [], {}, {}

    def joint(self, name, at, parent=None):
        t = at if parent is None else sub(at, self.pos[parent])
        self.node[name] = self.g.node(name, t=t, parent=None if parent is None else self.node[parent])
        self.pos[name] = at
        self.joints.append(name)
        return len(self.joints) - 1

    def index(self, name):
        return self.joints.index(name)

    def skin(self, name):
        return self.g.skin(name, [self.node[j] for j in self.joints],
                           [inverse_translation(self.pos[j]) for j in self.joints],
                           skeleton=self.node[self.joints[0]])

    def channel(self, joint, length, keys, rotation):
        """A looping rotation channel from `rotation(phase)`."""
        times, values = cycle(length, keys, rotation)
        return (self.node[joint], "rotation", times, values, "LINEAR")

    def bob(self, joint, length, keys, height):
        base = self.pos[self.joints[0]] if joint == self.joints[0] else None
        times, values = cycle(length, keys, lambda p: add(base, (0, height(p), 0)))
        return (self.node[joint], "translation", times, values, "LINEAR")
