#!/usr/bin/env bash
# Installs everything the game needs to build, run and be tested on a fresh
# Debian 12 machine (compiler included). Runs apt-get only for what is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git ccache
  libgtest-dev libgmock-dev libbenchmark-dev
  libbullet-dev nlohmann-json3-dev libcpp-httplib-dev libstb-dev librecast-dev
  libfmt-dev libcli11-dev libsdl2-dev libepoxy-dev libimgui-dev xvfb
)
if [[ "${PATROL_FUZZ:-0}" == 1 ]]; then PACKAGES+=(clang-16 libclang-rt-16-dev); fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  SUDO=""
  if [[ $(id -u) != 0 ]]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update
  $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
