#!/usr/bin/env bash
# The model check the tests run: every committed .glb (content/models/ and
# the test fixtures) through the glTF validator, 0 errors allowed. Exits 77
# (skipped) with the reason when Node or the validator is not installed
# (scripts/models/install-validator.sh installs it).
set -euo pipefail
cd "$(dirname "$0")/../.."
modules=build/tools/gltf-validator/node_modules
if ! command -v node >/dev/null; then
  echo "skipped: Node is not installed (Debian's nodejs)"
  exit 77
fi
if [ ! -f "$modules/gltf-validator/package.json" ]; then
  echo "skipped: the glTF validator is not installed (bash scripts/models/install-validator.sh)"
  exit 77
fi
node scripts/models/validate.js "$modules" content/models/*.glb tests/fixtures/models/*.glb
