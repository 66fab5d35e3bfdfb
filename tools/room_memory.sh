#!/usr/bin/env bash
# Whether the game's memory grows as it goes on and off line: an account service and a room server of its own, on
# ports that the system picks, bots in the room, and one game (playtest --realtime) that makes an account by the
# garage's pages and then, CYCLES times, drives a road, comes back to the garage and joins and leaves the room by taps:
# three scene changes, a join and a leave a round. After each round it samples the resident memory and the heap in use
# (what the allocator has handed out and not had back). It prints the samples and the median of the first and of the
# last ten of each, and fails when the heap's last ten stand more than --margin MB above its first ten (by default 8:
# a leak of a fifth of a megabyte a round would pass it in the forty rounds between them) or the resident memory's
# more than four times that (the allocator keeps pages that a scene has given back, tens of MB that come and go).
#
#     tools/room_memory.sh [--build DIR] [--bots-build DIR] [--cycles N] [--bots N] [--margin MB] [--out DIR]
#
# --build holds marvek-service, marvek-room and playtest (build/release by default: the sanitizers' own bookkeeping
# would swamp what is measured); --bots-build holds marvek-bot (--build by default). The logs stay in --out.
set -uo pipefail
root=$(realpath "$(dirname "$0")/..")
build=$root/build/release bots_build= cycles=50 bot_count=3 margin=8 out=
while (($#)); do
    case $1 in
        --build) build=$(realpath "$2") ;;
        --bots-build) bots_build=$(realpath "$2") ;;
        --cycles) cycles=$2 ;;
        --bots) bot_count=$2 ;;
        --margin) margin=$2 ;;
        --out) out=$2 ;;
        *)
            echo "room_memory: unknown option $1" >&2
            exit 2
            ;;
    esac
    shift 2
done
bots_build=${bots_build:-$build}
out=${out:-$(mktemp -d "${TMPDIR:-/tmp}/room-memory.XXXXXX")}
mkdir -p "$out"
out=$(realpath "$out")

local_build=$build
source "$root/tools/local_servers.sh"

game_pid= bots_pid=
finish() {
    local pid
    for pid in $game_pid $bots_pid; do kill -TERM "$pid" 2>/dev/null && wait "$pid" 2>/dev/null; done
    stop_local_servers
}
trap finish EXIT

mkdir -p "$out/service" "$out/room"
rm -f "$out/service/service.log" "$out/room/room.log"
start_service "$out/service" 0 || {
    echo "room_memory: the account service did not start (see $out/service/service.log)" >&2
    exit 1
}
start_room "$out/room" 0 || {
    echo "room_memory: the room server did not start (see $out/room/room.log)" >&2
    exit 1
}
room=$(await_first_line "$out/room/listening" room_pid)
"$bots_build/marvek-bot" --room "$room" --service "$service_url" --count "$bot_count" --seconds 100000 \
    >"$out/bots.json" 2>"$out/bots.log" &
bots_pid=$!

# A page's window slides a moment on after the garage has switched to it, so each tap waits for that beside the page.
settle='expect garage.switching_mode == false within 20
wait 1'
{
    cat <<EOF
store plain FirstControlSetup 1
# One garage background, where the garage would choose one at random each time, so that the rounds compare alike.
store protected oldgarage 1
start
expect garage.mode == 1 within 20
$settle
tap btnOnline
expect garage.mode == 12 within 60
$settle
call /Canvas/Pages/Account/Create/Window/Username/Input:InputField.SetText ""
tap /Canvas/Pages/Account/Create/Window/Username/Input
type "Memory\n"
expect Canvas/Pages/Account/Create/Window/Buttons/btnCreate:active == true within 30
tap btnCreate
expect garage.mode == 10 within 60
EOF
    for ((cycle = 1; cycle <= cycles; ++cycle)); do
        cat <<EOF
load polygon
expect scene == "polygon" within 20
wait 2
load garage
expect garage.mode == 1 within 20
$settle
tap btnOnline
expect garage.mode == 10 within 60
$settle
tap btnServers
expect garage.mode == 22 within 20
$settle
expect Servers/Window/List/Viewport/Content/Row:active == true within 30
wait 1
tap Servers/Window/List/Viewport/Content/Row
tap btnConnect
expect MarvekNetworkManager.inRoom == true within 60
wait 3
tap btnExitRoom
expect MarvekNetworkManager.inRoom == false within 30
expect garage.mode == 1 within 30
stats
EOF
    done
} >"$out/memory.play"

"$build/playtest" --realtime --service "$service_url" --data-dir "$out/player" "$out/memory.play" \
    >"$out/game.out" 2>"$out/game.log" &
game_pid=$!
wait "$game_pid"
status=$?
game_pid=
if ((status != 0)); then
    echo "room_memory: the game's script failed: $(grep -m 1 'line [0-9]*:' "$out/game.log")" >&2
    exit 1
fi

joins=$(($(grep -c ' joins with ' "$out/room/room.log") - bot_count))
median() { printf '%s\n' "$@" | sort -g | awk '{v[NR] = $1} END {print (v[int((NR + 1) / 2)] + v[int(NR / 2) + 1]) / 2}'; }
grown=
# judge KEY WHAT MARGIN
judge() {
    local samples
    mapfile -t samples < <(grep -o "\"$1\":[0-9.]*" "$out/game.out" | cut -d: -f2)
    local first last
    first=$(median "${samples[@]:0:10}")
    last=$(median "${samples[@]:${#samples[@]}-10}")
    echo "$2 after each round, MB: ${samples[*]}"
    echo "$2: median of the first ten $first MB, of the last ten $last MB"
    awk -v first="$first" -v last="$last" -v margin="$3" 'BEGIN {exit !(last <= first + margin)}' || grown+=" $2"
}
echo "$cycles rounds of a road, the garage and the room; the game joined the room $joins times"
judge heap_mb "heap in use" "$margin"
judge rss_mb "resident memory" $((margin * 4))
if [[ -n $grown ]]; then
    echo "room_memory: it grew:$grown" >&2
    exit 1
fi
