#!/usr/bin/env bash
# Installs the glTF validator library that scripts/models/check.sh runs, at
# the version and checksum that validator/package-lock.json pins, into the
# build tree (build/tools/gltf-validator/), never globally. Without npm it
# says so and leaves the check to skip.
set -euo pipefail
cd "$(dirname "$0")/../.."
dir=build/tools/gltf-validator
if ! command -v npm >/dev/null; then
  echo "install-validator: npm is not installed; the models' validator check will be skipped"
  exit 0
fi
if cmp -s scripts/models/validator/package-lock.json "$dir/package-lock.json" &&
   [ -f "$dir/node_modules/gltf-validator/package.json" ]; then
  exit 0
fi
mkdir -p "$dir"
cp scripts/models/validator/package.json scripts/models/validator/package-lock.json "$dir/"
# `npm ci` installs exactly the locked package and checks its integrity hash.
(cd "$dir" && npm ci --no-audit --no-fund --ignore-scripts)
