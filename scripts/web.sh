#!/usr/bin/env bash
# Builds the game for the browser and serves it on 127.0.0.1 for a try:
# build/web/site/ holds the play page (index.html) and the autopilot's page
# (demo.html), plain static files any web host can serve.
#
# Everything comes from Debian: emscripten from its package, and Bullet,
# Recast/Detour, SDL2 and Dear ImGui from Debian's source packages, built
# here with emscripten into static libraries under build/web/deps (emscripten's
# own ports would download, and cannot be used).
#
#   bash scripts/web.sh            set up, build, serve on http://127.0.0.1:8080/
#   bash scripts/web.sh --no-serve set up and build only (CI, the browser tests)
#   PATROL_WEB_PORT=8123 bash scripts/web.sh
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
serve=1
[[ "${1:-}" == "--no-serve" ]] && serve=0

echo "== packages"
PATROL_WEB=1 bash scripts/setup.sh

SUDO=""
if [[ $(id -u) != 0 ]]; then SUDO="sudo"; fi

# Debian's source packages need a deb-src entry: one that mirrors each deb
# entry of the machine's own lists (the same mirror, suites, components and
# key), written once.
src_list=/etc/apt/sources.list.d/patrol-deb-src.sources
if ! grep -rqs '^\(Types:.*deb-src\|deb-src \)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  echo "== deb-src entries mirroring the machine's Debian sources"
  {
    # deb822 files: each stanza whose Types holds deb, with Types: deb-src.
    for f in /etc/apt/sources.list.d/*.sources; do
      [[ -f "$f" ]] || continue
      awk 'BEGIN { RS = "" }
           {
             n = split($0, lines, "\n"); deb = 0; out = ""
             for (i = 1; i <= n; i++) {
               if (lines[i] ~ /^#/) continue
               if (lines[i] ~ /^Types:/) {
                 if ((lines[i] " ") ~ /[: ]deb /) deb = 1
                 lines[i] = "Types: deb-src"
               }
               out = out lines[i] "\n"
             }
             if (deb && out ~ /debian/) printf "%s\n", out
           }' "$f"
    done
    # One-line lists: each deb line, as deb-src, in deb822 form.
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
      [[ -f "$f" ]] || continue
      awk '$1 == "deb" && /debian/ {
             opts = ""; i = 2
             if ($2 ~ /^\[/) { while ($i !~ /\]$/) { opts = opts " " $i; i++ } opts = opts " " $i; i++ }
             signed = ""
             if (match(opts, /signed-by=[^] ]+/)) signed = substr(opts, RSTART + 10, RLENGTH - 10)
             comps = ""
             for (j = i + 2; j <= NF; j++) comps = comps (comps == "" ? "" : " ") $j
             printf "Types: deb-src\nURIs: %s\nSuites: %s\nComponents: %s\n", $i, $(i + 1), comps
             if (signed != "") printf "Signed-By: %s\n", signed
             printf "\n"
           }' "$f"
    done
  } > /tmp/patrol-deb-src.sources
  $SUDO install -m 644 /tmp/patrol-deb-src.sources "$src_list"
  rm -f /tmp/patrol-deb-src.sources
  $SUDO apt-get update
fi

echo "== Debian's sources of the libraries"
src="$root/build/web/src"
mkdir -p "$src"
for package in bullet recastnavigation libsdl2 imgui; do
  if ! compgen -G "$src/$package-*/" > /dev/null; then
    (cd "$src" && apt-get source "$package" > /dev/null 2>&1)
  fi
done

# Each library is configured once with emcmake and installed into
# build/web/prefix; a rerun rebuilds only what changed.
prefix="$root/build/web/prefix"
jobs="${PATROL_WEB_JOBS:-$(nproc)}"
launcher=()
command -v ccache > /dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
build_library() {
  local name="$1" source="$2"
  shift 2
  local dir="$root/build/web/deps/$name"
  if [[ ! -f "$dir/CMakeCache.txt" ]]; then
    emcmake cmake -S "$source" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
      -DBUILD_SHARED_LIBS=OFF "${launcher[@]}" "$@" > "$dir.configure.log" 2>&1 ||
      { cat "$dir.configure.log"; return 1; }
  fi
  cmake --build "$dir" -j "$jobs" > "$dir.build.log" 2>&1 || { tail -40 "$dir.build.log"; return 1; }
  cmake --install "$dir" > /dev/null
}

echo "== the libraries, built with emscripten"
mkdir -p "$root/build/web/deps"
build_library bullet "$(echo "$src"/bullet-*/)" \
  -DUSE_DOUBLE_PRECISION=OFF -DBUILD_EXTRAS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
  -DBUILD_CPU_DEMOS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DINSTALL_LIBS=ON \
  -DBUILD_BULLET3=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF
build_library recast "$(echo "$src"/recastnavigation-*/)" \
  -DRECASTNAVIGATION_DEMO=OFF -DRECASTNAVIGATION_TESTS=OFF -DRECASTNAVIGATION_EXAMPLES=OFF
build_library sdl2 "$(echo "$src"/libsdl2-*/)" \
  -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
build_library imgui "$root/cmake/web/imgui" -DIMGUI_SOURCE_DIR="$(echo "$src"/imgui-*/)" \
  -DSDL2_DIR="$prefix/lib/cmake/SDL2"

echo "== the game, built with emscripten"
game="$root/build/web/game"
if [[ ! -f "$game/CMakeCache.txt" ]]; then
  emcmake cmake -S "$root" -B "$game" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPATROL_WERROR=ON \
    -DPATROL_WEB_PREFIX="$prefix" -DPATROL_SITE_DIR="$root/build/web/site" "${launcher[@]}" > "$game.configure.log" 2>&1 ||
    { cat "$game.configure.log"; exit 1; }
fi
cmake --build "$game" -j "$jobs"
echo "The site is in build/web/site/ (index.html: the game; demo.html: the autopilot's run)"

if ((serve)); then
  port="${PATROL_WEB_PORT:-8080}"
  echo "== serving on http://127.0.0.1:$port/ (the demo: http://127.0.0.1:$port/demo.html); Ctrl-C stops"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$root/build/web/site"
fi
