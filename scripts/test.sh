#!/usr/bin/env bash
# Sets everything up, builds the game, its tests and benchmarks, and runs the
# unit tests and the driver scenarios.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release
cmake --build --preset release
ctest --preset release
