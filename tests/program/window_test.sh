#!/bin/bash
# Runs marvek in a real window, under xvfb-run, and works it with a real mouse and keyboard.
source "$(dirname "$0")/common.sh"
export LANG=en_US.UTF-8 SDL_VIDEODRIVER=x11 ALSOFT_DRIVERS=none
readonly height=720

# Nothing tells when the game is ready for a click, so each step is tried again until it has had its effect.
keep_trying() {
    local deadline=$((SECONDS + 120))
    until "$@"; do
        ((SECONDS < deadline)) || fail "no success in $1: $(cat "$work/log")"
        sleep 0.3
    done
}

find_window() { window=$(xdotool search --onlyvisible --name '^Marvek$'); }
has_ended() { ! kill -0 "$game" 2> /dev/null; }
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }

launch() {
    "$1" --data-dir "$work/player" 2> "$work/log" &
    game=$!
    keep_trying find_window
    xdotool windowfocus --sync "$window"
}

expect_clean_exit() {
    keep_trying has_ended
    wait "$game" || fail "exit status $?: $(cat "$work/log")"
    ! grep -i fault: "$work/log" || fail "the game had a fault"
}

# Playtest knows where the buttons are: "x y" in the window for each tap of the route.
places_of_taps() {
    sed -E 's/^tap (.*)/print \1:UiRect.screenRect\n&/' "$here/to_russian.play" | "$build/playtest" - | tr -d '[]' |
        awk -F, -v height=$height '{ printf "%d %d\n", $1 + $3 / 2, height - $2 - $4 / 2 }'
}

# From a copy, so as not to disturb the running game.
stored_russian() {
    rm -rf "$work/copy"
    cp -r "$work/player" "$work/copy" 2> /dev/null &&
        echo 'expect plain:Lang == "RU"' | "$build/playtest" --data-dir "$work/copy" - 2> /dev/null
}

switch_language() {
    while read -r x y; do
        click "$x" "$y"
        sleep 1  # for the page to turn
    done <<< "$places"
    stored_russian
}

type_quit() {
    has_ended && return
    # The window may go at any moment, once an earlier try has got through.
    { click 640 360 && sleep 0.5 && xdotool type Quiz && xdotool key BackSpace t Return; } 2> /dev/null || true
    sleep 1
    has_ended
}

echo "A driver that is too old is reported."
said=$(MESA_GLES_VERSION_OVERRIDE=2.0 timeout 60 "$build/marvek" --data-dir "$work/player" 2>&1) && fail "it ran"
[[ $said == *"OpenGL ES 3.0 is not available"* ]] || fail "with an old driver it said: $said"

echo "Clicks switch the language, and a signal ends the game cleanly."
places=$(places_of_taps)
launch "$build/marvek"
keep_trying switch_language
kill -TERM "$game"
expect_clean_exit
stored_russian || fail "the language was lost on quitting"

echo "Keys reach a text field: the same program, with a garage that quits when it is told to."
mkdir "$work/game"
cp "$build/marvek" "$work/game/"
cp -rs "$(realpath "$build/data")" "$work/game/data"
cp --remove-destination "$here/keyboard.scene.json" "$work/game/data/Scenes/garage.scene.json"
launch "$work/game/marvek"
keep_trying type_quit
expect_clean_exit
