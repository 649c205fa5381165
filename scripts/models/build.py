"""Builds the game's models into content/models/ (and the engine's test
fixtures into tests/fixtures/models/):

    python3 scripts/models/build.py

Each family of models lives in a module of its own (people, horse,
vehicles, props, ...), which names what it makes in its `MODELS` table:
model name -> a function writing that model's .glb.

Everything is made here from boxes, beams, cylinders and spheres with
vertex colours, plus generated textures; the output is the same bytes every
run. Coordinates are glTF's: +y up, the model faces +z (its left is +x),
metres.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import barrier  # noqa: E402
import city  # noqa: E402
import creatures  # noqa: E402
import fixtures  # noqa: E402
import horse  # noqa: E402
import machines  # noqa: E402
import office  # noqa: E402
import people  # noqa: E402
import props  # noqa: E402
import vehicles  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
FAMILIES = (people, horse, vehicles, props, creatures, machines, office, barrier, city)


def main():
    out = os.path.join(ROOT, "content", "models")
    os.makedirs(out, exist_ok=True)
    seen = set()
    for family in FAMILIES:
        for name, build in family.MODELS.items():
            if name in seen:
                sys.exit("model %s is made twice" % name)
            seen.add(name)
            build(os.path.join(out, name + ".glb"))
    fixtures_out = os.path.join(ROOT, "tests", "fixtures", "models")
    os.makedirs(fixtures_out, exist_ok=True)
    fixtures.rig(os.path.join(fixtures_out, "rig.glb"))


if __name__ == "__main__":
    main()
