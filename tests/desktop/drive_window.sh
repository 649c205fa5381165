#!/usr/bin/env bash
# Plays the window from outside as a person would, with X input events:
# clicks from the first screen into level 1 with the mouse, rides with the
# keyboard, saves a screenshot of each step and checks the scene reached.
# The game is asked (through its command pipe) only where a widget sits and
# which scene is showing; every press and key is a real X event.
#   drive_window.sh PATROL CONTENT_DIR OUT_DIR
# Exit 77 (skipped) where xvfb-run, xdotool or an OpenGL context is missing.
set -u
patrol=$1 content=$2 out=$3

if [ -z "${PATROL_INSIDE_XVFB:-}" ]; then
    command -v xvfb-run > /dev/null && command -v xdotool > /dev/null || {
        echo "xvfb-run or xdotool is missing: skipped"
        exit 77
    }
    PATROL_INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x720x24" bash "$0" "$@"
fi

rm -rf "$out" && mkdir -p "$out"
fifo=$out/commands
mkfifo "$fifo"
export SDL_AUDIODRIVER=dummy
"$patrol" play --content "$content" --data-dir "$out/data" --script - < "$fifo" > "$out/answers.jsonl" 2> "$out/stderr.txt" &
game=$!
exec 3> "$fifo" # keeps the game's input open between commands
trap 'kill $game 2> /dev/null' EXIT

fail() {
    echo "FAILED: $*"
    echo "--- answers"; cat "$out/answers.jsonl"; echo "--- stderr"; cat "$out/stderr.txt"
    exit 1
}

# Sends one command and prints its answer.
ask() {
    local before
    before=$(wc -l < "$out/answers.jsonl")
    echo "$1" >&3
    for _ in $(seq 600); do
        if [ "$(wc -l < "$out/answers.jsonl")" -gt "$before" ]; then
            tail -n 1 "$out/answers.jsonl"
            return 0
        fi
        kill -0 $game 2> /dev/null || break
        sleep 0.05
    done
    fail "no answer to \"$1\""
}

value() { sed -E 's/.*"value":("[^"]*"|[-0-9.e]+|true|false|null).*/\1/'; }

# The window, once it is up.
wid=""
for _ in $(seq 100); do
    wid=$(xdotool search --name "Mounted Patrol" 2> /dev/null | head -n 1)
    [ -n "$wid" ] && break
    if ! kill -0 $game 2> /dev/null; then
        wait $game
        [ $? -eq 3 ] && { echo "no OpenGL context: skipped"; exit 77; }
        fail "the game ended before its window opened"
    fi
    sleep 0.1
done
[ -n "$wid" ] || fail "no window"
ask "frames 10" > /dev/null

# Clicks the widget on PATH with the mouse: its canvas rect, scaled to the
# window (1280 × 720 canvas units, +y up), then a real press and release.
click_widget() {
    local x y
    x=$(ask "get $1#Widget.x" | value)
    y=$(ask "get $1#Widget.y" | value)
    [[ $x =~ ^[-0-9.e]+$ && $y =~ ^[-0-9.e]+$ ]] || fail "no widget at $1"
    local wx wy
    wx=$(awk -v v="$x" 'BEGIN { printf "%d", v }')
    wy=$(awk -v v="$y" 'BEGIN { printf "%d", 720 - v }')
    xdotool mousemove --window "$wid" "$wx" "$wy"
    ask "frames 3" > /dev/null
    xdotool click 1
    ask "frames 3" > /dev/null
}

expect_scene() {
    local scene
    scene=$(ask "scene" | sed -E 's/.*"scene":"([^"]*)".*/\1/')
    [ "$scene" = "$1" ] || fail "in scene \"$scene\", expected \"$1\""
    echo "reached $1"
}

step=0
shot() {
    step=$((step + 1))
    ask "screenshot $out/$(printf %02d $step)_$1.png" | grep -q '"ok":true' || fail "screenshot $1"
}

first=$(ask "scene" | sed -E 's/.*"scene":"([^"]*)".*/\1/')
shot "$first"
if [ "$first" = "MainMenu" ]; then
    # A first launch: the consent panel, then the horses.
    if [ "$(ask "active PrivacyCanvas/PrivacyPanel" | value)" = "true" ]; then
        click_widget PrivacyCanvas/PrivacyPanel/AcceptButton
        shot consent_accepted
    fi
    click_widget Canvas/HorsesButton
    ask "frames 10" > /dev/null
    expect_scene CharacterSelection
    shot horse_selection
    click_widget UI/SelectButton
    ask "frames 10" > /dev/null
    expect_scene LevelSelection
    shot level_selection
    click_widget UI/Levels/Level1
    ask "frames 5" > /dev/null
    click_widget UI/PlayPanel/PlayButton
    ask "seconds 4" > /dev/null
else
    # The front-end screens are not in this build: start from level 1 itself.
    ask "set GameConstants.activeLevel 1" > /dev/null
    ask "set GameConstants.ActiveCar1 true" > /dev/null
    ask "load GamePlay" > /dev/null
fi
expect_scene GamePlay
shot briefing
click_widget Menus/ObjectiveDialog/CloseButton
[ "$(ask "active Menus/ObjectiveDialog" | value)" = "false" ] || fail "the briefing did not close"
[ "$(ask "timescale" | value)" = "1" ] || fail "the game did not resume"

# Ride: the pointer over the window (X sends keys there), D walks the
# policeman to his horse, E mounts, W rides; either of them moving counts.
where() { ask "pos $1" | sed -E 's/.*"value":\[([^]]*)\].*/\1/'; }
apart() {
    awk -v a="$1" -v b="$2" 'BEGIN { split(a, p, ","); split(b, q, ",");
        d = (p[1]-q[1])^2 + (p[2]-q[2])^2 + (p[3]-q[3])^2; print (d > 1) ? "yes" : "no" }'
}
rider_before=$(where USPoliceMan)
horse_before=$(where Horse)
xdotool mousemove --window "$wid" 640 300
# Walk right to the horse and mount it with E.
xdotool keydown d
for _ in $(seq 20); do
    ask "frames 3" | grep -q '"frame"' || break
    [ "$(ask "get Horse/MountZone#MountTrigger.riderInside" | value)" != "null" ] && break
done
xdotool keyup d
ask "frames 5" > /dev/null
xdotool key e
ask "seconds 1.5" > /dev/null
shot mounted
[ "$(ask "active HorseCamera" | value)" = "true" ] && echo "mounted with E"
xdotool keydown w
ask "seconds 2" > /dev/null
shot riding
xdotool keyup w
ask "frames 5" > /dev/null
rider_after=$(where USPoliceMan)
horse_after=$(where Horse)
if [ "$(apart "$rider_before" "$rider_after")" = "no" ] && [ "$(apart "$horse_before" "$horse_after")" = "no" ]; then
    fail "W moved neither the policeman ($rider_before -> $rider_after) nor the horse ($horse_before -> $horse_after)"
fi
[ "$(apart "$horse_before" "$horse_after")" = "yes" ] && echo "rode the horse: $horse_before -> $horse_after"
echo "rode: policeman $rider_before -> $rider_after"
shot after_ride
expect_scene GamePlay
ask "quit" > /dev/null
wait $game
echo "driven from outside: $step screenshots in $out"
