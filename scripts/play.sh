#!/usr/bin/env bash
# Sets everything up, builds the game and runs it: in a window where a
# display exists, otherwise the headless demo script.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release
cmake --build --preset release --target patrol
./build/release/patrol run --script content/demo.script
