#!/bin/bash
# What marvek says where there is no display.
source "$(dirname "$0")/common.sh"
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER
export XDG_DATA_HOME=$work XDG_RUNTIME_DIR=$work

[[ $("$build/marvek" --help) == *--data-dir*--fullscreen* ]] || fail "--help does not list the options"
[[ $("$build/marvek" --version) =~ ^Marvek\ [0-9] ]] || fail "--version gives no version"
[[ ! -e $work/marvek ]] || fail "asking for help made a data folder"

mkdir "$work/marvek"
echo '{"version": "9.9"}' > "$work/marvek/config.json"
[[ $("$build/marvek" --version) == "Marvek 9.9" ]] || fail "the data folder is not the one under XDG_DATA_HOME"

# On a text console SDL would take over the screen itself.
said=$(SDL_VIDEODRIVER=x11 "$build/marvek" 2>&1) && fail "it ran without a display"
[[ $said == *"no display"* ]] || fail "without a display it said: $said"
