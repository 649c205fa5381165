"""A small glTF 2.0 binary (.glb) writer and the low-poly shapes the game's
models are built from. Standard library only, and deterministic: the same
script writes the same bytes every time.

Coordinates are glTF's: +y up, a model faces +z, so its left is +x.
"""

import json
import math
import struct
import zlib

FLOAT, UBYTE, USHORT, UINT = 5126, 5121, 5123, 5125
ARRAY_BUFFER, ELEMENT_ARRAY_BUFFER = 34962, 34963


class Gltf:
    def __init__(self, name):
        self.name = name
        self.bin = bytearray()
        self.doc = {
            "asset": {"version": "2.0", "generator": "mounted-patrol scripts/models"},
            "scene": 0,
            "scenes": [{"name": name, "nodes": []}],
            "nodes": [],
        }

    def _list(self, key):
        return self.doc.setdefault(key, [])

    def _view(self, data, target=None):
        while len(self.bin) % 4:
            self.bin.append(0)
        view = {"buffer": 0, "byteOffset": len(self.bin), "byteLength": len(data)}
        if target is not None:
            view["target"] = target
        self.bin += data
        views = self._list("bufferViews")
        views.append(view)
        return len(views) - 1

    def accessor(self, rows, kind, ctype=FLOAT, normalized=False, target=None, minmax=False):
        """rows: a list of tuples (or numbers for SCALAR)."""
        width = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4, "MAT4": 16}[kind]
        flat = []
        for r in rows:
            flat.extend([r] if width == 1 else list(r))
        fmt = {FLOAT: "f", UBYTE: "B", USHORT: "H", UINT: "I"}[ctype]
        data = struct.pack("<%d%s" % (len(flat), fmt), *flat)
        acc = {"bufferView": self._view(data, target), "componentType": ctype, "count": len(rows), "type": kind}
        if normalized:
            acc["normalized"] = True
        if minmax:
            cols = [flat[i::width] for i in range(width)]
            acc["min"] = [min(c) for c in cols]
            acc["max"] = [max(c) for c in cols]
        accs = self._list("accessors")
        accs.append(acc)
        return len(accs) - 1

    def texture_png(self, width, height, rgba, name):
        view = self._view(png(width, height, rgba))
        images = self._list("images")
        images.append({"name": name, "bufferView": view, "mimeType": "image/png"})
        samplers = self._list("samplers")
        if not samplers:
            samplers.append({"magFilter": 9729, "minFilter": 9987, "wrapS": 10497, "wrapT": 10497})
        textures = self._list("textures")
        textures.append({"sampler": 0, "source": len(images) - 1})
        return len(textures) - 1

    def material(self, name, color=(1, 1, 1, 1), emissive=None, alpha=None, texture=None, double_sided=False):
        pbr = {"baseColorFactor": [round(c, 4) for c in color], "metallicFactor": 0.0, "roughnessFactor": 0.8}
        if texture is not None:
            pbr["baseColorTexture"] = {"index": texture}
        m = {"name": name, "pbrMetallicRoughness": pbr}
        if emissive:
            m["emissiveFactor"] = [round(c, 4) for c in emissive]
        if alpha:
            m["alphaMode"] = alpha
        if double_sided:
            m["doubleSided"] = True
        mats = self._list("materials")
        mats.append(m)
        return len(mats) - 1

    def mesh(self, name, parts):
        """parts: a list of Part, each drawn with its own material."""
        prims = []
        for p in parts:
            if not p.indices:
                continue
            attrs = {
                "POSITION": self.accessor(p.positions, "VEC3", target=ARRAY_BUFFER, minmax=True),
                "NORMAL": self.accessor(p.normals, "VEC3", target=ARRAY_BUFFER),
                "COLOR_0": self.accessor(p.colors, "VEC4", UBYTE, normalized=True, target=ARRAY_BUFFER),
            }
            if p.uvs:
                attrs["TEXCOORD_0"] = self.accessor(p.uvs, "VEC2", target=ARRAY_BUFFER)
            if p.joints:
                attrs["JOINTS_0"] = self.accessor(p.joints, "VEC4", UBYTE, target=ARRAY_BUFFER)
                attrs["WEIGHTS_0"] = self.accessor(p.weights, "VEC4", target=ARRAY_BUFFER)
            ctype = USHORT if len(p.positions) < 65536 else UINT
            prim = {"attributes": attrs, "indices": self.accessor(p.indices, "SCALAR", ctype, target=ELEMENT_ARRAY_BUFFER),
                    "material": p.material}
            prims.append(prim)
        meshes = self._list("meshes")
        meshes.append({"name": name, "primitives": prims})
        return len(meshes) - 1

    def node(self, name, t=None, r=None, s=None, mesh=None, skin=None, parent=None):
        n = {"name": name}
        if t is not None and any(abs(v) > 1e-9 for v in t):
            n["translation"] = [round(v, 5) for v in t]
        if r is not None and tuple(r) != (0, 0, 0, 1):
            n["rotation"] = [round(v, 6) for v in r]
        if s is not None and tuple(s) != (1, 1, 1):
            n["scale"] = [round(v, 5) for v in s]
        if mesh is not None:
            n["mesh"] = mesh
        if skin is not None:
            n["skin"] = skin
        self.doc["nodes"].append(n)
        index = len(self.doc["nodes"]) - 1
        if parent is None:
            self.doc["scenes"][0]["nodes"].append(index)
        else:
            self.doc["nodes"][parent].setdefault("children", []).append(index)
        return index

    def skin(self, name, joints, inverse_binds, skeleton=None):
        s = {"name": name, "joints": joints,
             "inverseBindMatrices": self.accessor(inverse_binds, "MAT4")}
        if skeleton is not None:
            s["skeleton"] = skeleton
        skins = self._list("skins")
        skins.append(s)
        return len(skins) - 1

    def animation(self, name, channels, events=None):
        """channels: (node, path, times, values, interpolation)."""
        samplers, chans = [], []
        for node, path, times, values, interp in channels:
            kind = "VEC4" if path == "rotation" else "VEC3"
            samplers.append({"input": self.accessor(times, "SCALAR", minmax=True),
                             "output": self.accessor(values, kind), "interpolation": interp})
            chans.append({"sampler": len(samplers) - 1, "target": {"node": node, "path": path}})
        a = {"name": name, "samplers": samplers, "channels": chans}
        if events:
            a["extras"] = {"events": [{"time": t, "name": n} for t, n in events]}
        self._list("animations").append(a)

    def write(self, path):
        while len(self.bin) % 4:
            self.bin.append(0)
        self.doc["buffers"] = [{"byteLength": len(self.bin)}]
        text = json.dumps(self.doc, separators=(",", ":"), sort_keys=False).encode()
        while len(text) % 4:
            text += b" "
        body = struct.pack("<I4s", len(text), b"JSON") + text + struct.pack("<I4s", len(self.bin), b"BIN\0") + bytes(self.bin)
        with open(path, "wb") as f:
            f.write(struct.pack("<4sII", b"glTF", 2, 12 + len(body)) + body)


def png(width, height, rgba):
    """rgba: bytes of width * height * 4, rows top to bottom."""
    raw = b"".join(b"\0" + rgba[y * width * 4:(y + 1) * width * 4] for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


# ---- vectors and rotations --------------------------------------------------

def add(a, b):
    return tuple(x + y for x, y in zip(a, b))


def sub(a, b):
    return tuple(x - y for x, y in zip(a, b))


def scale(a, k):
    return tuple(x * k for x in a)


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def norm(a):
    length = math.sqrt(sum(x * x for x in a)) or 1.0
    return tuple(x / length for x in a)


def quat_axis(axis, degrees):
    """(x, y, z, w) turning `degrees` about `axis` (right-handed)."""
    h = math.radians(degrees) / 2
    ax = norm(axis)
    return (ax[0] * math.sin(h), ax[1] * math.sin(h), ax[2] * math.sin(h), math.cos(h))


def quat_mul(a, b):
    ax, ay, az, aw = a
    bx, by, bz, bw = b
    return (aw * bx + ax * bw + ay * bz - az * by,
            aw * by - ax * bz + ay * bw + az * bx,
            aw * bz + ax * by - ay * bx + az * bw,
            aw * bw - ax * bx - ay * by - az * bz)


def translation_matrix(t):
    """Column-major 4x4."""
    return (1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, t[0], t[1], t[2], 1)


def inverse_translation(t):
    return translation_matrix(scale(t, -1))


# ---- shapes -----------------------------------------------------------------

class Part:
    """Triangles of one material: flat-shaded faces with vertex colours,
    each vertex bound to one joint (rigid parts of a skinned body)."""

    def __init__(self, material, skinned=False):
        self.material = material
        self.skinned = skinned
        self.positions, self.normals, self.colors, self.uvs = [], [], [], []
        self.joints, self.weights, self.indices = [], [], []

    def quad(self, a, b, c, d, color, joint=0, uv=None, inside=None):
        """Corners counter-clockwise seen from the front."""
        self.polygon([a, b, c, d], color, joint, uv, inside)

    def polygon(self, corners, color, joint=0, uv=None, inside=None):
        """`inside`: a point the face must look away from (its winding is
        turned to suit)."""
        n = norm(cross(sub(corners[1], corners[0]), sub(corners[2], corners[0])))
        if inside is not None:
            mid = scale(tuple(map(sum, zip(*corners))), 1.0 / len(corners))
            if sum(x * y for x, y in zip(n, sub(mid, inside))) < 0:
                corners = list(reversed(corners))
                n = scale(n, -1)
        base = len(self.positions)
        rgba = tuple(max(0, min(255, int(round(c * 255)))) for c in (list(color) + [1.0])[:4])
        for i, p in enumerate(corners):
            self.positions.append(tuple(round(v, 5) for v in p))
            self.normals.append(tuple(round(v, 5) for v in n))
            self.colors.append(rgba)
            if uv is not None:
                self.uvs.append(uv[i])
            if self.skinned:
                self.joints.append((joint, 0, 0, 0))
                self.weights.append((1.0, 0.0, 0.0, 0.0))
        for i in range(1, len(corners) - 1):
            self.indices += [base, base + i, base + i + 1]

    def box(self, center, size, color, joint=0, taper=(1.0, 1.0), uv_faces=False):
        """An axis-aligned box; `taper` narrows the top face in x and z."""
        cx, cy, cz = center
        hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
        tx, tz = hx * taper[0], hz * taper[1]

        def p(sx, sy, sz):
            if sy > 0:
                return (cx + sx * tx, cy + hy, cz + sz * tz)
            return (cx + sx * hx, cy - hy, cz + sz * hz)

        uv = [(0, 1), (1, 1), (1, 0), (0, 0)] if uv_faces else None
        faces = [
            ((-1, -1, 1), (1, -1, 1), (1, 1, 1), (-1, 1, 1)),      # front (+z)
            ((1, -1, -1), (-1, -1, -1), (-1, 1, -1), (1, 1, -1)),  # back
            ((1, -1, 1), (1, -1, -1), (1, 1, -1), (1, 1, 1)),      # +x
            ((-1, -1, -1), (-1, -1, 1), (-1, 1, 1), (-1, 1, -1)),  # -x
            ((-1, 1, 1), (1, 1, 1), (1, 1, -1), (-1, 1, -1)),      # top
            ((-1, -1, -1), (1, -1, -1), (1, -1, 1), (-1, -1, 1)),  # bottom
        ]
        for f in faces:
            self.quad(*[p(*c) for c in f], color=color, joint=joint, uv=uv, inside=center)

    def cylinder(self, center, radius, length, axis, color, sides=12, joint=0, cap_color=None):
        """A cylinder along axis 'x', 'y' or 'z'."""
        def at(angle, along):
            c, s = math.cos(angle) * radius, math.sin(angle) * radius
            if axis == "x":
                return (center[0] + along, center[1] + c, center[2] + s)
            if axis == "y":
                return (center[0] + s, center[1] + along, center[2] + c)
            return (center[0] + c, center[1] + s, center[2] + along)

        h = length / 2
        ring = [2 * math.pi * i / sides for i in range(sides)]
        for i in range(sides):
            a0, a1 = ring[i], ring[(i + 1) % sides]
            self.quad(at(a0, -h), at(a1, -h), at(a1, h), at(a0, h), color, joint, inside=center)
        for end in (-h, h):
            self.polygon([at(a, end) for a in ring], cap_color or color, joint, inside=center)

    def sphere(self, center, radius, color, rings=6, sides=10, joint=0, squash=(1, 1, 1)):
        def at(ri, si):
            phi = math.pi * ri / rings
            th = 2 * math.pi * si / sides
            return (center[0] + radius * squash[0] * math.sin(phi) * math.sin(th),
                    center[1] + radius * squash[1] * math.cos(phi),
                    center[2] + radius * squash[2] * math.sin(phi) * math.cos(th))

        for ri in range(rings):
            for si in range(sides):
                a, b, c, d = at(ri, si), at(ri + 1, si), at(ri + 1, si + 1), at(ri, si + 1)
                if ri == 0:
                    self.polygon([a, b, c], color, joint, inside=center)
                elif ri == rings - 1:
                    self.polygon([a, b, d], color, joint, inside=center)
                else:
                    self.quad(a, b, c, d, color, joint, inside=center)

    def beam(self, a, b, width, depth, color, joint=0, taper=1.0, up=(0, 0, 1)):
        """A box whose long axis runs from `a` to `b`: `width` across (along
        up x axis), `depth` along `up` projected square to the axis; the `b`
        end is `taper` times as thick."""
        axis = norm(sub(b, a))
        side = cross(axis, up)
        if sum(x * x for x in side) < 1e-8:
            side = cross(axis, (1, 0, 0))
        side = norm(side)
        front = norm(cross(side, axis))

        def ring(p, k):
            w, d = width / 2 * k, depth / 2 * k
            return [add(add(p, scale(side, sx * w)), scale(front, sz * d))
                    for sx, sz in ((-1, -1), (1, -1), (1, 1), (-1, 1))]

        lo, hi = ring(a, 1.0), ring(b, taper)
        center = scale(add(a, b), 0.5)
        for i in range(4):
            j = (i + 1) % 4
            self.quad(lo[i], lo[j], hi[j], hi[i], color, joint, inside=center)
        self.polygon(lo, color, joint, inside=center)
        self.polygon(hi, color, joint, inside=center)


def merge(material, parts, tints=None):
    """One part of `material` from the triangles of `parts` (skinned if they
    are), each vertex's colour times its part's tint (rgb, 0..1) where
    `tints` gives them."""
    out = Part(material, skinned=any(p.skinned for p in parts))
    for k, part in enumerate(parts):
        base = len(out.positions)
        out.positions += part.positions
        out.normals += part.normals
        if tints is None:
            out.colors += part.colors
        else:
            out.colors += [tuple(int(round(c * t)) for c, t in zip(rgba[:3], tints[k])) + (rgba[3],)
                           for rgba in part.colors]
        out.joints += part.joints
        out.weights += part.weights
        out.indices += [base + i for i in part.indices]
    return out
