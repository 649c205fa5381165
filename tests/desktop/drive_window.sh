#!/usr/bin/env bash
# Plays the window from outside as a person would, with X input events:
# clicks from the first screen into level 1 with the mouse, walks the
# policeman to his horse with the keys, mounts with E and rides with W,
# pauses and resumes with Escape and goes back to the menu with Backspace,
# saves a screenshot of each step and checks what each step reached.
# The game is asked (through its command pipe) only where a widget or an
# object sits and what is showing; every press and key is a real X event.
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
# A person first waits until the widget shows with nothing over it (a
# screen fading in from black, a panel on its way out): up to 10 s.
click_widget() {
    local x y seen=""
    for _ in $(seq 100); do
        [ "$(ask "visible $1" | value)" = "true" ] && { seen=yes; break; }
        ask "frames 6" > /dev/null
    done
    [ -n "$seen" ] || fail "$1 never showed uncovered: $(ask "visible $1")"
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
    # The screen clears in from black before its buttons take presses.
    ask "seconds 2" > /dev/null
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

# Ride: the pointer over the window (X sends keys there). The policeman
# walks to his horse steered by where the two stand, stopping as soon as the
# mount button shows (he is inside the horse's mount zone); E puts him in
# the saddle and W rides the horse on.
where() { ask "pos $1" | sed -E 's/.*"value":\[([^]]*)\].*/\1/'; }
apart() {
    awk -v a="$1" -v b="$2" 'BEGIN { split(a, p, ","); split(b, q, ",");
        d = (p[1]-q[1])^2 + (p[2]-q[2])^2 + (p[3]-q[3])^2; print (d > 1) ? "yes" : "no" }'
}
# Distance on the ground between two positions.
flat() {
    awk -v a="$1" -v b="$2" 'BEGIN { split(a, p, ","); split(b, q, ",");
        printf "%.3f", sqrt((p[1]-q[1])^2 + (p[3]-q[3])^2) }'
}
[ "$(ask "active HUD/MountButton" | value)" = "false" ] || fail "the mount button shows before he reached the horse"
[ "$(ask "active HUD/HorseControls" | value)" = "false" ] || fail "the riding controls show before he mounted"
rider_before=$(where USPoliceMan)
horse_before=$(where Horse)
zone=$(where Horse/MountZone)
xdotool mousemove --window "$wid" 640 300
# Holds KEY until the mount button shows (returns 0) or he has come level
# with the horse along the key's own direction, measured as he walks
# (returns 1). A key that walks him away from the horse fails at once
# (returns 2), so the caller can take the opposite one.
walk_towards() {
    local key=$1 start here
    start=$(where USPoliceMan)
    xdotool keydown "$key"
    for _ in $(seq 150); do
        ask "frames 2" > /dev/null
        if [ "$(ask "active HUD/MountButton" | value)" = "true" ]; then xdotool keyup "$key"; return 0; fi
        here=$(where USPoliceMan)
        # Left to go along the direction walked so far: the horse's offset
        # projected on it (nothing yet while he has barely moved).
        local left
        left=$(awk -v a="$start" -v b="$here" -v z="$zone" 'BEGIN { split(a, s, ","); split(b, h, ","); split(z, t, ",");
            dx = h[1]-s[1]; dz = h[3]-s[3]; n = sqrt(dx*dx + dz*dz);
            if (n < 0.3) { print "far"; exit }
            printf "%.3f", ((t[1]-h[1])*dx + (t[3]-h[3])*dz) / n }')
        [ "$left" = far ] && continue
        if awk -v l="$left" 'BEGIN { exit !(l < 0.3) }'; then
            xdotool keyup "$key"
            ask "frames 5" > /dev/null
            [ "$(ask "active HUD/MountButton" | value)" = "true" ] && return 0
            awk -v l="$left" 'BEGIN { exit !(l < -1) }' && return 2
            return 1
        fi
    done
    xdotool keyup "$key"
    return 1
}
by_horse=no
# Across first (D or A), then towards the horse (W or S).
for pair in "d a" "w s"; do
    set -- $pair
    walk_towards "$1"; got=$?
    [ $got -eq 2 ] && { walk_towards "$2"; got=$?; }
    [ $got -eq 0 ] && { by_horse=yes; break; }
done
ask "frames 5" > /dev/null
rider=$(where USPoliceMan)
[ $by_horse = yes ] || fail "the keys never brought him to the horse: $rider, the horse at $zone"
[ "$(ask "active HUD/MountButton" | value)" = "true" ] || fail "the mount button went away when he stopped at $rider"
echo "walked to the horse with the keys: $rider_before -> $rider ($(flat "$rider" "$zone") from the horse)"
shot by_horse
xdotool key e
ask "seconds 1.5" > /dev/null
shot mounted
[ "$(ask "active HorseCamera" | value)" = "true" ] || fail "E did not mount the horse (no riding camera)"
[ "$(ask "active HUD/HorseControls" | value)" = "true" ] || fail "E did not bring up the riding controls"
[ "$(ask "active HUD/MountButton" | value)" = "false" ] || fail "the mount button still shows in the saddle"
echo "mounted with E"
horse_mounted=$(where Horse)
xdotool keydown w
ask "seconds 2" > /dev/null
shot riding
xdotool keyup w
ask "frames 5" > /dev/null
horse_after=$(where Horse)
rider_after=$(where USPoliceMan)
[ "$(apart "$horse_mounted" "$horse_after")" = "yes" ] || fail "W did not ride the horse: $horse_mounted -> $horse_after"
# The rider sits in the saddle, so he travels with the horse.
[ "$(apart "$rider" "$rider_after")" = "yes" ] || fail "the policeman stayed behind: $rider -> $rider_after"
[ "$(ask "active HUD/HorseControls" | value)" = "true" ] || fail "the riding controls went away while riding"
echo "rode the horse with W: $horse_mounted -> $horse_after (it stood at $horse_before)"
shot after_ride
expect_scene GamePlay
# Escape in a level pauses and resumes; Backspace is the back key, to the main menu.
# Runs frames until `ask CMD` answers VALUE (X delivers keys when it can).
wait_for() {
    for _ in $(seq 40); do
        [ "$(ask "$1" | value)" = "$2" ] && return 0
        ask "frames 3" > /dev/null
    done
    return 1
}
xdotool key Escape
wait_for "active Menus/PausePanel" true || fail "Escape did not pause the level"
shot paused
xdotool key Escape
wait_for "active Menus/PausePanel" false || fail "Escape did not resume the level"
[ "$(ask "timescale" | value)" = "1" ] || fail "the level stayed paused"
expect_scene GamePlay
echo "Escape paused and resumed the level"
xdotool key BackSpace
for _ in $(seq 40); do
    [ "$(ask "scene" | sed -E 's/.*"scene":"([^"]*)".*/\1/')" = MainMenu ] && break
    ask "frames 3" > /dev/null
done
expect_scene MainMenu
echo "Backspace went back to the main menu"
ask "quit" > /dev/null
wait $game
echo "driven from outside: $step screenshots in $out"
