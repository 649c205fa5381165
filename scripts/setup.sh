#!/usr/bin/env bash
# Installs everything the game needs to build, run and be tested on a fresh
# Debian 12 machine (compiler included): the packages of scripts/packages.txt,
# of scripts/fuzz-packages.txt with PATROL_FUZZ=1 and of
# scripts/web-packages.txt with PATROL_WEB=1, then the glTF validator library
# the model check uses (npm, into build/tools/). apt-get runs only for what
# is missing.
set -euo pipefail
cd "$(dirname "$0")"

lists=(packages.txt)
if [[ "${PATROL_FUZZ:-0}" == 1 ]]; then lists+=(fuzz-packages.txt); fi
if [[ "${PATROL_WEB:-0}" == 1 ]]; then lists+=(web-packages.txt); fi
mapfile -t PACKAGES < <(grep -hv '^\s*\(#\|$\)' "${lists[@]}")

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  SUDO=""
  if [[ $(id -u) != 0 ]]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update
  $SUDO apt-get install -y "${missing[@]}"
fi

# npm comes with some builds of Node and is a package of its own in Debian's;
# asking for it where Node brought its own would clash, so only when missing.
if ! command -v npm >/dev/null; then
  SUDO=""
  if [[ $(id -u) != 0 ]]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get install -y npm
fi
bash models/install-validator.sh
