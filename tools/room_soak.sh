#!/usr/bin/env bash
# A long room: real games (playtest --realtime) and bots in one room for some minutes, on loopback or across the
# network lab with the room server's link slowed, losing packets or broken for 3 s halfway. Prints the bots' report,
# what each game saw and, for a sanitized build, whether any log holds a sanitizer's report.
#
#     tools/room_soak.sh [--build DIR] [--minutes M] [--net plain|delay|loss|partition] [--games N] [--bots N]
#                        [--bots-build DIR] [--out DIR]
#
# --build holds marvek-service, marvek-room and playtest (build/release by default; build/sanitize for the sanitized
# ones); --bots-build holds marvek-bot (build/release by default). The logs stay in --out.
set -uo pipefail
root=$(realpath "$(dirname "$0")/..")
build=$root/build/release bots_build=$root/build/release minutes=10 net=plain games=1 bot_count=9 out=
while (($#)); do
    case $1 in
        --build) build=$(realpath "$2") ;;
        --minutes) minutes=$2 ;;
        --net) net=$2 ;;
        --games) games=$2 ;;
        --bots) bot_count=$2 ;;
        --bots-build) bots_build=$(realpath "$2") ;;
        --out) out=$2 ;;
        *)
            echo "room_soak: unknown option $1" >&2
            exit 2
            ;;
    esac
    shift 2
done
[[ $net =~ ^(plain|delay|loss|partition)$ ]] || {
    echo "room_soak: --net is plain, delay, loss or partition" >&2
    exit 2
}
out=${out:-$(mktemp -d "${TMPDIR:-/tmp}/room-soak.XXXXXX")}
mkdir -p "$out"
out=$(realpath "$out")
bot_program=$bots_build/marvek-bot
seconds=$((minutes * 60))

local_build=$build
source "$root/tools/local_servers.sh"
source "$root/tools/netlab.sh"

# on HOST COMMAND... &: on this machine's loopback for a plain run, else in the host's namespace. Only in the
# background, where the command takes the place of the subshell, so that $! is the command's.
on() {
    local host=$1
    shift
    if [[ $net == plain ]]; then exec "$@"; else exec ip netns exec "$netlab_name-$host" "$@"; fi
}

finish() {
    local pid
    for pid in ${game_pids[@]+"${game_pids[@]}"} ${bots_pid:-}; do kill -TERM "$pid" 2>/dev/null; done
    [[ -n ${room_pid:-} ]] && kill -TERM "$room_pid" 2>/dev/null && wait "$room_pid" 2>/dev/null
    [[ -n ${service_pid:-} ]] && kill -TERM "$service_pid" 2>/dev/null && wait "$service_pid" 2>/dev/null
    [[ $net == plain ]] || netlab_down
}
trap finish EXIT

hosts=(server bots)
for ((game = 1; game <= games; ++game)); do hosts+=("game$game"); done
listen=127.0.0.1
if [[ $net != plain ]]; then
    netlab_up "${hosts[@]}" || exit 1
    listen=$(netlab_address server)
fi

mkdir -p "$out/service"
on server "$build/marvek-service" --data-dir "$out/service" --listen 127.0.0.1:0 >"$out/service.out" \
    2>"$out/service.log" &
service_pid=$!
service_url=$(await_first_line "$out/service.out" service_pid) || {
    echo "room_soak: the account service did not start" >&2
    exit 1
}
[[ $net == plain ]] || netlab_share server "${service_url##*:}" || exit 1
on server "$build/marvek-room" --service "$service_url" --listen "$listen:0" --map myachkovo --name "Soak" \
    --max $((games + bot_count)) >"$out/room.out" 2>"$out/room.log" &
room_pid=$!
room=$(await_first_line "$out/room.out" room_pid) || {
    echo "room_soak: the room server did not start" >&2
    exit 1
}

case $net in
    delay) netlab_delay server 75 15 ;;
    loss) netlab_loss server 2 ;;
esac
[[ $net == plain ]] || echo "round trip, game to server, min/avg/max/mdev: $(netlab_rtt game1 server 20)"

# Each game makes an account of its own, joins the room from the list, drives a little and stays, saying every 30 s
# whether it is in the room and which cards its players' panel holds, for as long as the bots run and a little more.
for ((game = 1; game <= games; ++game)); do
    cat >"$out/game$game.play" <<EOF
store plain FirstControlSetup 1
start
expect garage.mode == 1 within 10
wait 2
tap btnOnline
expect garage.mode == 12 within 30
wait 1
set /Canvas/Pages/Account/Create/Window/Username/Input:InputField.text "Soak$game"
tap btnCreate
expect garage.mode == 10 within 30
wait 1
tap btnServers
expect garage.mode == 22 within 20
wait 3
tap Servers/Window/List/Viewport/Content/Row
tap btnConnect
expect MarvekNetworkManager.inRoom == true within 30
key W down
wait 3
key W up
EOF
    for ((i = 0; i < (seconds + 60) / 30; ++i)); do
        printf 'wait 30\nprint MarvekNetworkManager.inRoom\ntree RoomPlayersGrid\n' >>"$out/game$game.play"
    done
done

joins() {
    grep -c ' joins with ' "$out/room.log"
}
game_pids=()
for ((game = 1; game <= games; ++game)); do
    on "game$game" "$build/playtest" --realtime --service "$service_url" "$out/game$game.play" \
        >"$out/game$game.out" 2>"$out/game$game.log" &
    game_pids+=($!)
done
for _ in $(seq 900); do
    (($(joins) >= games)) && break
    sleep 0.1
done
echo "games in the room: $(joins) of $games"

on bots "$bot_program" --room "$room" --service "$service_url" --count "$bot_count" --seconds "$seconds" \
    >"$out/bots.json" 2>"$out/bots.log" &
bots_pid=$!
if [[ $net == partition ]]; then
    sleep $((seconds / 2))
    echo "cutting the server's link for 3 s at $(date -u +%T)"
    netlab_partition server 3
fi
wait "$bots_pid"
bots_pid=
echo "bots: $(tail -n 1 "$out/bots.json")"
for ((game = 1; game <= games; ++game)); do
    wait "${game_pids[$((game - 1))]}"
    status=$?
    in=$(grep -c '^true$' "$out/game$game.out")
    said=$(grep -c '^\(true\|false\)$' "$out/game$game.out")
    cards=$(grep '^{"name":"RoomPlayersGrid"' "$out/game$game.out" | while read -r line; do
        grep -o '"name":"roomplayer_[0-9]*","active":true' <<<"$line" | wc -l
    done | tr '\n' ' ')
    echo "game $game: exit $status, in the room at $in of $said looks, active cards each 30 s: $cards"
done
game_pids=()
kill -TERM "$room_pid" && wait "$room_pid"
echo "room server: exit $?"
room_pid=
kill -TERM "$service_pid" && wait "$service_pid"
service_pid=
reports=$(grep -l -E 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$out"/*.log 2>/dev/null | tr '\n' ' ')
echo "sanitizer reports: ${reports:-none}"
echo "logs in $out"
