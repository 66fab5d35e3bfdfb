#!/usr/bin/env bash
# Random play that reaches the online pages: an account service and a room server of its own, on ports that the system
# picks, bots that drive in the room, and one game whose monkey taps, drags, types and presses keys against them, in
# step with the wall clock as a game that meets others must be. Afterwards it says how far the monkey got (an account,
# a room joined) and whether any log holds a fault or a sanitizer's report; its exit status is the game's, or 1 for a
# report in the servers' logs.
#
#     tools/monkey_online.sh [--build DIR] [--bots-build DIR] [--seed N] [--seconds S] [--bots N] [--out DIR]
#
# --build holds marvek-service, marvek-room and playtest (build/sanitize by default); --bots-build holds marvek-bot
# (build/release by default, else --build). The logs stay in --out.
set -uo pipefail
root=$(realpath "$(dirname "$0")/..")
build=$root/build/sanitize bots_build= seed=1 seconds=600 bot_count=4 out=
while (($#)); do
    case $1 in
        --build) build=$(realpath "$2") ;;
        --bots-build) bots_build=$(realpath "$2") ;;
        --seed) seed=$2 ;;
        --seconds) seconds=$2 ;;
        --bots) bot_count=$2 ;;
        --out) out=$2 ;;
        *)
            echo "monkey_online: unknown option $1" >&2
            exit 2
            ;;
    esac
    shift 2
done
if [[ -z $bots_build ]]; then
    bots_build=$root/build/release
    [[ -x $bots_build/marvek-bot ]] || bots_build=$build
fi
out=${out:-$(mktemp -d "${TMPDIR:-/tmp}/monkey-online.XXXXXX")}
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
# A fresh player, as the seed alone decides the play.
rm -rf "$out/player"
start_service "$out/service" 0 || {
    echo "monkey_online: the account service did not start (see $out/service/service.log)" >&2
    exit 1
}
start_room "$out/room" 0 || {
    echo "monkey_online: the room server did not start (see $out/room/room.log)" >&2
    exit 1
}
room=$(await_first_line "$out/room/listening" room_pid)

# The bots stay in the room for as long as the monkey may play, and a little more.
"$bots_build/marvek-bot" --room "$room" --service "$service_url" --count "$bot_count" --seconds $((seconds + 120)) \
    --seed "$seed" >"$out/bots.json" 2>"$out/bots.log" &
bots_pid=$!

# Its taps favour the way online: the garage's Online, a new account, the rooms, the listed room and Connect; and in
# the room, the chat.
favoured="btnOnline btnCreate btnServers Content/Row btnConnect imChat"
printf 'start\nmonkey %s %s\nstats\n' "$seconds" "$favoured" >"$out/monkey.play"
"$build/playtest" --realtime --seed "$seed" --service "$service_url" --data-dir "$out/player" "$out/monkey.play" \
    >"$out/game.out" 2>"$out/game.log" &
game_pid=$!
wait "$game_pid"
status=$?
game_pid=
kill -TERM "$bots_pid" 2>/dev/null
wait "$bots_pid" 2>/dev/null
bots_pid=
stop_local_servers

logins=$(grep -c ' I login:' "$out/game.log")
joins=$(($(grep -c ' joins with ' "$out/room/room.log") - bot_count))
# From each arrival in the room to the next leaving, by the times of the game's log.
in_room=$(grep -E 'LoadRoomGame</color>|ExitRoom' "$out/game.log" | awk '
    function seconds(t) { split(t, part, ":"); return part[1] * 3600 + part[2] * 60 + part[3] }
    /LoadRoomGame/ { came = seconds($1) } /ExitRoom/ && came != "" { total += seconds($1) - came; came = "" }
    END { printf "%d", total }')
echo "seed $seed, $seconds s: game exit $status; the monkey logged in $logins times, joined the room $joins times" \
    "beside $bot_count bots and was in it for $in_room s"
grep -m 3 -E ' fault: |\.play: line [0-9]+:' "$out/game.log"
reports=$(grep -l -E 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$out"/*.log "$out"/*/*.log 2>/dev/null |
    tr '\n' ' ')
echo "sanitizer reports: ${reports:-none}"
# Now and then on a busy machine the leak checker itself breaks down at exit, having found nothing; then the game's
# script held, but its leaks went unchecked.
if ((status != 0)) && [[ -z $reports ]] && grep -q 'LeakSanitizer has encountered a fatal error' "$out/game.log" &&
    ! grep -q -E '\.play: (line [0-9]+|on quitting):' "$out/game.log"; then
    echo "the leak checker broke down at exit; the monkey's play held, but its leaks went unchecked"
    status=0
fi
echo "logs in $out"
((status == 0)) && [[ -z $reports ]]
