#!/usr/bin/env bash
# Sets everything up, builds the game and runs it: in a window where a
# display exists, otherwise (saying so) the game playing itself headless,
# told as a story.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release
cmake --build --preset release --target patrol
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    status=0
    ./build/release/patrol play || status=$?
    # 3: no window or OpenGL context after all; anything else is the game's own end.
    [ "$status" -ne 3 ] && exit "$status"
    echo "The window could not open here, so the game plays itself headless instead."
else
    echo "No display here: the window cannot open, so the game plays itself headless instead."
fi
./build/release/patrol demo
