"""The city: buildings (flats, shops, offices, warehouses), the landmarks'
shells (the gang's office, the city shop) and the
street furniture (lamps, trees, benches, bins, bus stops, traffic lights,
parked cars, fences, hoardings, a tower crane).

A building stands on y = 0 with its front on z = 0, facing +z, and reaches
back to z = -depth; it is `width` wide across x, centred. Its first
material, "Walls", is white so that the city's layout can tint each copy
with a facade colour of its own (a renderer's material slot); the second,
"Details", carries windows, doors, roofs and signs in vertex colours and is
never tinted. Every window is a glass pane on a frame, a few centimetres
proud of the wall, so one model costs a few hundred triangles.
"""

from gltf import Gltf, Part, add, scale

WHITE = (1, 1, 1)
GLASS = (0.16, 0.2, 0.27)
GLASS_LIGHT = (0.3, 0.38, 0.46)
FRAME = (0.86, 0.86, 0.84)
DARK_FRAME = (0.2, 0.2, 0.22)
DOOR = (0.36, 0.22, 0.14)
ROOF_FLAT = (0.32, 0.32, 0.33)
ROOF_TILE = (0.55, 0.25, 0.18)
STONE = (0.62, 0.6, 0.56)
UP = (0, 1, 0)


class Face:
    """One wall of a building: `origin` at its bottom centre, `u` along it
    (to the right seen from outside), `n` out of it."""

    def __init__(self, origin, u, n, width):
        self.origin, self.u, self.n, self.width = origin, u, n, width

    def at(self, across, up, out):
        return add(add(self.origin, scale(self.u, across)), add(scale(UP, up), scale(self.n, out)))

    def rect(self, part, across, up, w, h, out, color):
        """A rectangle centred `across` the face, from `up` to `up + h`."""
        a = self.at(across - w / 2, up, out)
        b = self.at(across + w / 2, up, out)
        c = self.at(across + w / 2, up + h, out)
        d = self.at(across - w / 2, up + h, out)
        part.quad(a, b, c, d, color, inside=self.at(across, up + h / 2, out - 1))

    def window(self, part, across, up, w, h, frame=FRAME, glass=GLASS):
        self.rect(part, across, up - 0.08, w + 0.16, h + 0.16, 0.02, frame)
        self.rect(part, across, up, w, h, 0.04, glass)

    def columns(self, count, margin=1.0):
        """Where `count` evenly spread windows stand across the face."""
        span = self.width - 2 * margin
        if count == 1:
            return [0.0]
        return [-span / 2 + span * i / (count - 1) for i in range(count)]


def faces(width, depth):
    """Front, back, left and right walls of a width x depth footprint."""
    w, d = width / 2, depth
    return (Face((0, 0, 0), (1, 0, 0), (0, 0, 1), width),
            Face((0, 0, -d), (-1, 0, 0), (0, 0, -1), width),
            Face((w, 0, -d / 2), (0, 0, 1), (1, 0, 0), depth),
            Face((-w, 0, -d / 2), (0, 0, -1), (-1, 0, 0), depth))


class Building:
    def __init__(self, name):
        self.g = Gltf(name)
        self.walls = Part(self.g.material("Walls", (1, 1, 1, 1)))
        self.details = Part(self.g.material("Details", (1, 1, 1, 1)))

    def write(self, path, node):
        self.g.node(node, mesh=self.g.mesh(node, [self.walls, self.details]))
        self.g.write(path)


def punched_windows(b, face, floors, first, floor_h, per_metre=0.28, w=1.2, h=1.5, skip=None):
    count = max(1, int(face.width * per_metre))
    for f in range(floors):
        y = first + f * floor_h + 0.9
        for i, x in enumerate(face.columns(count)):
            if skip and skip(f, i, x):
                continue
            face.window(b.details, x, y, w, h)


def flat_roof(b, width, depth, height, rooftop=True):
    b.details.box((0, height + 0.05, -depth / 2), (width - 0.3, 0.1, depth - 0.3), ROOF_FLAT)
    for x in (-1, 1):                                                          # parapet
        b.details.box((x * (width / 2 - 0.1), height + 0.3, -depth / 2), (0.2, 0.6, depth), STONE)
    for z in (0.1, depth - 0.1):
        b.details.box((0, height + 0.3, -z), (width, 0.6, 0.2), STONE)
    if rooftop:                                                                # lift room and plant
        b.details.box((width * 0.2, height + 1.2, -depth * 0.6), (3, 2.2, 3), (0.7, 0.7, 0.68))
        b.details.box((-width * 0.25, height + 0.6, -depth * 0.35), (2, 1, 1.4), (0.5, 0.52, 0.55))


def pitched_roof(b, width, depth, height, rise):
    """A gable roof over the footprint, its ridge along x."""
    w, d = width / 2 + 0.3, depth + 0.6
    eave, ridge = height, height + rise
    front, back, mid = 0.3, -depth - 0.3, -depth / 2
    p = b.details
    p.quad((-w, eave, front), (w, eave, front), (w, ridge, mid), (-w, ridge, mid), ROOF_TILE,
           inside=(0, eave, mid))
    p.quad((w, eave, back), (-w, eave, back), (-w, ridge, mid), (w, ridge, mid), ROOF_TILE,
           inside=(0, eave, mid))
    for x in (-width / 2, width / 2):                                           # gable ends
        p.polygon([(x, eave, 0), (x, eave, -depth), (x, ridge, mid)], (0.85, 0.82, 0.76),
                  inside=(0, eave, mid))
    p.box((0, eave - 0.1, mid), (width + 0.2, 0.2, d - 0.4), (0.4, 0.3, 0.25))  # eaves board


def flats(path, name, width, depth, floors, roof="pitched", balconies=False):
    """Flats: a front door, a window grid, a pitched or a flat roof."""
    b = Building(name)
    floor_h = 3.0
    height = floors * floor_h
    b.walls.box((0, height / 2, -depth / 2), (width, height, depth), WHITE)
    b.details.box((0, 0.3, -depth / 2), (width + 0.1, 0.6, depth + 0.1), STONE)   # plinth
    front, back, left, right = faces(width, depth)
    door_x = 0.0
    punched_windows(b, front, floors, 0, floor_h, skip=lambda f, i, x: f == 0 and abs(x - door_x) < 1.3)
    for face in (back, left, right):
        punched_windows(b, face, floors, 0, floor_h, per_metre=0.2)
    front.rect(b.details, door_x, 0, 1.6, 2.5, 0.02, FRAME)
    front.rect(b.details, door_x, 0, 1.2, 2.3, 0.05, DOOR)
    b.details.box((door_x, 2.75, 0.5), (2.0, 0.12, 1.0), STONE)                  # canopy
    if balconies:
        cols = front.columns(max(1, int(width * 0.28)))
        for f in range(1, floors):
            for x in cols[::2]:
                b.details.box((x, f * floor_h + 0.05, 0.6), (2.0, 0.12, 1.2), STONE)
                b.details.box((x, f * floor_h + 0.6, 1.17), (2.0, 1.0, 0.06), DARK_FRAME)
    if roof == "pitched":
        pitched_roof(b, width, depth, height, min(4.0, depth * 0.3))
    else:
        flat_roof(b, width, depth, height)
    b.write(path, "Building")


def shop(path, name, width, depth, floors, sign, awning):
    """A shop on the ground floor (display windows, a door, a sign board and
    an awning) under flats."""
    b = Building(name)
    ground, floor_h = 3.8, 3.0
    height = ground + floors * floor_h
    b.walls.box((0, height / 2, -depth / 2), (width, height, depth), WHITE)
    front, back, left, right = faces(width, depth)
    # The shop front: a dark frame, two display windows and a glazed door.
    front.rect(b.details, 0, 0, width - 0.8, 3.0, 0.02, DARK_FRAME)
    pane = (width - 0.8 - 2.0) / 2 - 0.3
    for x in (-(pane / 2 + 1.15), pane / 2 + 1.15):
        front.rect(b.details, x, 0.5, pane, 2.3, 0.05, GLASS_LIGHT)
    front.rect(b.details, 0, 0, 1.4, 2.6, 0.05, GLASS)
    # The sign board with a row of letters.
    board_w = width - 1.2
    b.details.box((0, 3.4, 0.12), (board_w, 0.7, 0.24), sign)
    letters = max(3, int(board_w / 0.9))
    for i in range(letters):
        x = -board_w / 2 + 0.6 + (board_w - 1.2) * i / max(1, letters - 1)
        tall = 0.42 if i % 3 else 0.5
        front.rect(b.details, x, 3.4 - tall / 2, 0.5, tall, 0.26, (0.97, 0.95, 0.88))
    # The awning, sloping out over the pavement in two colours.
    for k in range(int(width / 1.0)):
        x0 = -width / 2 + 0.4 + k * (width - 0.8) / int(width / 1.0)
        x1 = x0 + (width - 0.8) / int(width / 1.0)
        color = awning if k % 2 == 0 else (0.95, 0.94, 0.9)
        b.details.quad((x0, 2.6, 1.5), (x1, 2.6, 1.5), (x1, 3.0, 0.05), (x0, 3.0, 0.05), color,
                       inside=(0, 2.0, 0.5))
    punched_windows(b, front, floors, ground, floor_h)
    for face in (back, left, right):
        punched_windows(b, face, floors, ground, floor_h, per_metre=0.2)
    flat_roof(b, width, depth, height, rooftop=False)
    b.write(path, "Building")


def office(path, name, width, depth, floors, glass, band):
    """An office block: glass bands along every floor, mullions, a glazed
    entrance and plant on the roof."""
    b = Building(name)
    floor_h = 3.4
    height = floors * floor_h + 1.0
    b.walls.box((0, height / 2, -depth / 2), (width, height, depth), WHITE)
    for face in faces(width, depth):
        for f in range(floors):
            y = f * floor_h + 1.0 + 0.8
            if f == 0 and face.n == (0, 0, 1):
                continue
            face.rect(b.details, 0, y, face.width - 0.8, 2.0, 0.03, glass)
            mullions = int(face.width / 1.6)
            for m in range(1, mullions):
                x = -face.width / 2 + 0.4 + (face.width - 0.8) * m / mullions
                face.rect(b.details, x, y, 0.1, 2.0, 0.05, band)
    front = faces(width, depth)[0]
    front.rect(b.details, 0, 0, min(6.0, width - 2), 3.4, 0.03, glass)           # lobby
    front.rect(b.details, 0, 0, 2.0, 2.6, 0.06, DARK_FRAME)                       # doors
    b.details.box((0, 3.6, 1.0), (min(7.0, width - 1), 0.3, 2.0), band)           # canopy
    flat_roof(b, width, depth, height)
    b.write(path, "Building")


def warehouse(path, name, width, depth, height, door):
    """A warehouse: ribbed cladding, a roller door, a row of high windows
    and a low-pitched roof behind a flat parapet."""
    b = Building(name)
    b.walls.box((0, height / 2, -depth / 2), (width, height, depth), WHITE)
    front, back, left, right = faces(width, depth)
    for face in (front, back, left, right):
        ribs = int(face.width / 1.2)
        for r in range(ribs):
            x = -face.width / 2 + 0.6 + (face.width - 1.2) * r / max(1, ribs - 1)
            face.rect(b.details, x, 0.4, 0.12, height - 0.8, 0.03, (0.72, 0.72, 0.72))
        count = max(1, int(face.width / 4))
        for x in face.columns(count, margin=2):
            face.rect(b.details, x, height - 1.8, 2.2, 0.8, 0.05, GLASS)
    front.rect(b.details, -width * 0.15, 0, min(5.0, width * 0.4), 4.2, 0.05, door)  # roller door
    for k in range(8):
        front.rect(b.details, -width * 0.15, 0.4 + k * 0.5, min(5.0, width * 0.4), 0.05, 0.07,
                   (0.35, 0.35, 0.36))
    front.rect(b.details, width * 0.3, 0, 1.1, 2.2, 0.05, DOOR)
    flat_roof(b, width, depth, height, rooftop=False)
    b.write(path, "Building")


def gang_office(path):
    """The gang's office: an 11 m square block whose ground floor is one
    open room, reached through a doorway in the middle of its front; the
    room's own walls and furniture stand inside it in the level."""
    b = Building("city_gang_office")
    width, depth, ground, height = 11.0, 11.0, 3.2, 9.8
    door = 3.4
    # Upper floors: one block over the room, its underside the room's ceiling.
    b.walls.box((0, (ground + height) / 2, -depth / 2), (width, height - ground, depth), WHITE)
    # Ground floor: the front either side of the doorway and a lintel; the
    # sides and back are the room's own walls, dressed outside.
    side = (width - door) / 2
    for x in (-(door + side) / 2, (door + side) / 2):
        b.walls.box((x, ground / 2, -0.15), (side, ground, 0.3), WHITE)
    b.walls.box((0, ground - 0.3, -0.15), (door, 0.6, 0.3), WHITE)
    for x in (-width / 2 + 0.15, width / 2 - 0.15):
        b.walls.box((x, ground / 2, -depth / 2), (0.3, ground, depth), WHITE)
    b.walls.box((0, ground / 2, -depth + 0.15), (width, ground, 0.3), WHITE)
    # The room's floor and ceiling, inside the shell's walls.
    w, d = width / 2 - 0.3, depth - 0.3
    b.details.quad((-w, 0.03, -0.3), (w, 0.03, -0.3), (w, 0.03, -d), (-w, 0.03, -d), (0.5, 0.42, 0.34),
                   inside=(0, -1, -depth / 2))
    b.details.quad((-w, ground - 0.01, -0.3), (w, ground - 0.01, -0.3), (w, ground - 0.01, -d),
                   (-w, ground - 0.01, -d), (0.86, 0.86, 0.83), inside=(0, ground + 1, -depth / 2))
    front, back, left, right = faces(width, depth)
    for face in (front, back, left, right):
        punched_windows(b, face, 2, ground, 3.0, per_metre=0.3)
    for x in (-(door / 2 + 0.1), door / 2 + 0.1):                                 # door jambs
        front.rect(b.details, x, 0, 0.2, ground - 0.6, 0.02, DARK_FRAME)
    front.rect(b.details, 0, ground - 0.6, door + 0.4, 0.2, 0.02, DARK_FRAME)
    front.rect(b.details, 0, ground - 0.2, door + 1.0, 0.35, 0.06, (0.15, 0.15, 0.16))
    flat_roof(b, width, depth, height, rooftop=False)
    b.write(path, "Building")


# ---- street furniture ---------------------------------------------------------

def prop(path, name, build, tintable=None):
    """A piece made by `build(details, walls)`; `walls` is the tintable part
    when `tintable` names it."""
    g = Gltf(name)
    parts = []
    walls = None
    if tintable:
        walls = Part(g.material(tintable, (1, 1, 1, 1)))
        parts.append(walls)
    details = Part(g.material("Details", (1, 1, 1, 1)))
    parts.append(details)
    build(details, walls)
    g.node(name.replace("city_", "").title().replace("_", ""), mesh=g.mesh(name, parts))
    g.write(path)


def lamp(d, _):
    """A street lamp, 6 m tall: its head reaches out 1.4 m over the road (+z)."""
    metal = (0.22, 0.24, 0.26)
    d.cylinder((0, 0.3, 0), 0.16, 0.6, "y", metal, sides=8)
    d.cylinder((0, 3.2, 0), 0.08, 5.8, "y", metal, sides=8)
    d.beam((0, 6.0, 0), (0, 6.15, 1.4), 0.1, 0.1, metal)
    d.box((0, 6.05, 1.5), (0.35, 0.18, 0.7), metal)
    d.box((0, 5.94, 1.5), (0.28, 0.04, 0.6), (0.98, 0.94, 0.8))


def tree(d, crown):
    trunk = (0.36, 0.26, 0.18)
    d.cylinder((0, 1.4, 0), 0.16, 2.8, "y", trunk, sides=7)
    d.cylinder((0, 0.03, 0), 0.6, 0.06, "y", (0.3, 0.27, 0.22), sides=8)          # tree grate
    crown.sphere((0, 4.0, 0), 1.8, (0.55, 0.75, 0.42), rings=5, sides=8)
    crown.sphere((0.7, 4.9, 0.3), 1.2, (0.62, 0.82, 0.45), rings=4, sides=7)
    crown.sphere((-0.6, 4.6, -0.4), 1.3, (0.5, 0.7, 0.38), rings=4, sides=7)


def bench(d, _):
    wood, metal = (0.55, 0.36, 0.2), (0.2, 0.2, 0.22)
    for x in (-0.7, 0.7):
        d.box((x, 0.22, 0), (0.08, 0.44, 0.5), metal)
    d.box((0, 0.46, 0), (1.8, 0.06, 0.48), wood)
    d.box((0, 0.8, -0.22), (1.8, 0.4, 0.05), wood)


def bin_(d, _):
    d.cylinder((0, 0.45, 0), 0.28, 0.9, "y", (0.16, 0.34, 0.2), sides=10)
    d.cylinder((0, 0.92, 0), 0.3, 0.06, "y", (0.12, 0.12, 0.12), sides=10)


def bus_stop(d, _):
    """A shelter 3 m long facing +z, with a bench, a back panel and a sign pole."""
    metal, panel = (0.3, 0.32, 0.35), (0.55, 0.68, 0.74)
    for x in (-1.45, 1.45):
        d.box((x, 1.2, -0.55), (0.08, 2.4, 0.08), metal)
    d.box((0, 1.3, -0.6), (2.9, 1.8, 0.04), panel)
    d.box((0, 2.45, -0.2), (3.2, 0.1, 1.2), metal)
    d.box((0, 0.45, -0.35), (2.4, 0.06, 0.4), (0.5, 0.5, 0.52))
    d.box((1.9, 1.5, 0.3), (0.06, 3.0, 0.06), metal)
    d.box((1.9, 2.8, 0.3), (0.05, 0.5, 0.5), (0.95, 0.75, 0.1))


def traffic_light(d, _):
    """A pole with a head facing +z: red, amber and green lamps."""
    metal = (0.15, 0.15, 0.16)
    d.cylinder((0, 1.6, 0), 0.07, 3.2, "y", metal, sides=8)
    d.box((0, 3.4, 0.1), (0.34, 0.95, 0.26), metal)
    for k, c in enumerate(((1.0, 0.12, 0.08), (0.85, 0.55, 0.1), (0.1, 0.8, 0.3))):
        d.box((0, 3.7 - k * 0.3, 0.24), (0.2, 0.2, 0.02), c)


def parked_car(d, paint):
    """A parked car 1.8 m wide, 4.2 m long, facing +z."""
    paint.box((0, 0.62, 0), (1.8, 0.55, 4.2), WHITE)
    paint.box((0, 1.12, -0.2), (1.66, 0.5, 2.2), WHITE, taper=(0.9, 0.8))
    for x in (0.84, -0.84):
        d.box((x, 1.14, -0.2), (0.02, 0.34, 1.8), GLASS)
    d.box((0, 1.13, 0.8), (1.4, 0.36, 0.03), GLASS)
    d.box((0, 1.13, -1.25), (1.4, 0.32, 0.03), GLASS)
    d.box((0, 0.36, 0), (1.84, 0.1, 4.24), (0.1, 0.1, 0.1))
    for x, z in ((0.8, 1.3), (-0.8, 1.3), (0.8, -1.3), (-0.8, -1.3)):
        d.cylinder((x, 0.33, z), 0.33, 0.24, "x", (0.06, 0.06, 0.06), sides=10)
    for x in (0.6, -0.6):
        d.box((x, 0.7, 2.105), (0.3, 0.12, 0.02), (1.0, 0.96, 0.84))
        d.box((x, 0.72, -2.105), (0.3, 0.1, 0.02), (0.75, 0.06, 0.04))


def railing(d, _):
    """A 3 m section of railing, 1.6 m high, along x: the zoo's fence."""
    metal = (0.15, 0.22, 0.18)
    for x in (-1.5, 1.5):
        d.box((x, 0.8, 0), (0.1, 1.6, 0.1), metal)
    for y in (0.15, 1.5):
        d.box((0, y, 0), (3.0, 0.05, 0.05), metal)
    for k in range(14):
        d.box((-1.4 + k * 2.8 / 13, 0.82, 0), (0.03, 1.35, 0.03), metal)


def hoarding(d, _):
    """A 4 m section of site hoarding, 2.4 m high, along x, facing +z."""
    d.box((0, 1.2, 0), (4.0, 2.4, 0.06), (0.92, 0.88, 0.78))
    d.box((0, 2.3, 0.04), (4.0, 0.2, 0.02), (0.9, 0.6, 0.1))
    d.box((0, 0.15, 0.04), (4.0, 0.3, 0.02), (0.2, 0.3, 0.55))
    for x in (-1.9, 1.9):
        d.box((x, 1.2, -0.15), (0.1, 2.4, 0.3), (0.5, 0.45, 0.4))


def crane(d, _):
    """A tower crane 30 m tall; its jib reaches 24 m out along +z and its
    counter-jib 8 m back."""
    yellow, dark = (0.95, 0.72, 0.1), (0.25, 0.25, 0.27)
    d.box((0, 0.5, 0), (4, 1, 4), (0.55, 0.55, 0.55))                              # footing
    for x in (-0.8, 0.8):
        for z in (-0.8, 0.8):
            d.box((x, 15, z), (0.18, 30, 0.18), yellow)
    for k in range(15):                                                            # lacing
        y = 1 + k * 2
        d.box((0, y, 0.8), (1.6, 0.1, 0.1), yellow)
        d.box((0, y, -0.8), (1.6, 0.1, 0.1), yellow)
        d.box((0.8, y + 1, 0), (0.1, 0.1, 1.6), yellow)
        d.box((-0.8, y + 1, 0), (0.1, 0.1, 1.6), yellow)
    d.box((0, 31, 0), (2.2, 2, 2.2), dark)                                         # cab and slewing ring
    d.box((0, 32.5, 8), (1.2, 1.0, 33), yellow)                                    # jib and counter-jib
    d.box((0, 31.8, -6.5), (2.4, 2.2, 3), (0.5, 0.5, 0.5))                         # counterweight
    d.beam((0, 36, 0), (0, 33, 24), 0.08, 0.08, dark)                              # ties
    d.beam((0, 36, 0), (0, 33, -8), 0.08, 0.08, dark)
    d.box((0, 35, 0), (0.6, 4, 0.6), yellow)
    d.box((0, 25, 16), (0.05, 15, 0.05), dark)                                     # hook line
    d.box((0, 17.4, 16), (0.5, 0.5, 0.3), yellow)


# name: (builder, width, depth, height to the top of the solid part); the
# city's layout reads the sizes to place each building and its collider.
BUILDINGS = {
    "city_flats_a": (lambda p: flats(p, "city_flats_a", 12, 12, 4), 12, 12, 13.8),
    "city_flats_b": (lambda p: flats(p, "city_flats_b", 9, 12, 5, roof="flat", balconies=True), 9, 12, 15.0),
    "city_flats_c": (lambda p: flats(p, "city_flats_c", 15, 13, 3), 15, 13, 10.9),
    "city_flats_d": (lambda p: flats(p, "city_flats_d", 10, 12, 6, roof="flat"), 10, 12, 18.0),
    "city_shop_a": (lambda p: shop(p, "city_shop_a", 10, 12, 2, (0.7, 0.1, 0.1), (0.75, 0.12, 0.12)), 10, 12, 9.8),
    "city_shop_b": (lambda p: shop(p, "city_shop_b", 14, 12, 3, (0.1, 0.3, 0.6), (0.1, 0.45, 0.3)), 14, 12, 12.8),
    "city_shop_c": (lambda p: shop(p, "city_shop_c", 8, 10, 1, (0.15, 0.5, 0.25), (0.85, 0.55, 0.1)), 8, 10, 6.8),
    "city_city_shop": (lambda p: shop(p, "city_city_shop", 16, 14, 2, (0.75, 0.1, 0.08), (0.2, 0.35, 0.7)),
                       16, 14, 9.8),
    "city_office_a": (lambda p: office(p, "city_office_a", 16, 16, 8, (0.22, 0.32, 0.42), (0.8, 0.8, 0.82)),
                      16, 16, 28.2),
    "city_office_b": (lambda p: office(p, "city_office_b", 12, 14, 12, (0.18, 0.24, 0.3), (0.35, 0.36, 0.4)),
                      12, 14, 41.8),
    "city_office_c": (lambda p: office(p, "city_office_c", 20, 18, 5, (0.25, 0.4, 0.45), (0.9, 0.88, 0.84)),
                      20, 18, 18.0),
    "city_warehouse_a": (lambda p: warehouse(p, "city_warehouse_a", 20, 18, 7.5, (0.6, 0.62, 0.64)), 20, 18, 7.5),
    "city_warehouse_b": (lambda p: warehouse(p, "city_warehouse_b", 16, 14, 6.0, (0.25, 0.4, 0.6)), 16, 14, 6.0),
    "city_gang_office": (gang_office, 11, 11, 9.8),
}


FURNITURE = {
    "city_lamp": (lamp, None),
    "city_tree": (tree, "Leaves"),
    "city_bench": (bench, None),
    "city_bin": (bin_, None),
    "city_bus_stop": (bus_stop, None),
    "city_traffic_light": (traffic_light, None),
    "city_parked_car": (parked_car, "Paint"),
    "city_railing": (railing, None),
    "city_hoarding": (hoarding, None),
    "city_crane": (crane, None),
}


def _furniture(name, build, tint):
    return lambda path: prop(path, name, build, tint)


MODELS = {name: entry[0] for name, entry in BUILDINGS.items()}
MODELS.update({name: _furniture(name, build, tint) for name, (build, tint) in FURNITURE.items()})
