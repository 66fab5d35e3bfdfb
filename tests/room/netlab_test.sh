#!/bin/bash
# Players meet across a network that is slow, then loses packets, then breaks for 3 s: the room server and the account
# service in one network namespace, bots in others. Under delay and loss nobody is dropped, 99 of 100 looks at a car
# find it within 1.5 m of where its owner had it 100 ms before, and none jumps; after the break every bot is back in
# the room or cleanly out, and no car stays behind. Skipped where network namespaces cannot be made.
#
#     netlab_test.sh BUILD_FOLDER
set -uo pipefail
build=$(realpath "$1")
root=$(realpath "$(dirname "$0")/../..")

skip() {
    echo "skipped: $*"
    exit 77
}
fail() {
    echo "FAILED: $*" >&2
    exit 1
}

((EUID == 0)) || skip "network namespaces need root"
probe=marvek-probe-$$
ip netns add "$probe" 2>/dev/null || skip "no network namespace can be made here"
ip netns del "$probe"
for tool in nft vde_switch wirefilter socat ping jq; do
    command -v "$tool" >/dev/null || fail "$tool is missing; ./test installs what packages.txt lists"
done
for program in marvek-service marvek-room marvek-bot; do
    [[ -x $build/$program ]] || fail "$build/$program is not built"
done

source "$root/tools/netlab.sh"
local_build=$build
source "$root/tools/local_servers.sh"
work=$(mktemp -d)
finish() {
    netlab_down
    rm -rf "$work"
}
trap finish EXIT

netlab_up server bots watch || fail "the lab did not come up"
server=$(netlab_address server)

# The service serves plain HTTP on loopback alone; the lab lends its port to the other hosts.
mkdir -p "$work/service"
netlab_run server "$build/marvek-service" --data-dir "$work/service" --listen 127.0.0.1:0 \
    >"$work/service.out" 2>"$work/service.log" &
service_pid=$!
service_url=$(await_first_line "$work/service.out" service_pid) || fail "the account service did not start"
service_port=${service_url##*:}
netlab_share server "$service_port" || fail "the service's port cannot be shared"

netlab_run server "$build/marvek-room" --service "$service_url" --listen "$server:0" --map myachkovo \
    --name "Netlab" --max 16 >"$work/room.out" 2>"$work/room.log" &
room_pid=$!
room=$(await_first_line "$work/room.out" room_pid) || fail "the room server did not start: $(cat "$work/room.log")"

# bots HOST COUNT SECONDS: the crowd's report, a line of JSON.
bots() {
    netlab_run "$1" timeout $(($3 + 60)) "$build/marvek-bot" --room "$room" --service "$service_url" \
        --count "$2" --seconds "$3" 2>>"$work/bots.log" | tail -n 1
}

# steady WHAT REPORT COUNT: nobody dropped, each saw all the others, close poses and no jump. A lost packet that
# TCP sends again only after its time-out may hold a car back for a moment, rarely, so the worst one may be further.
steady() {
    echo "$1: $2"
    jq -e --argjson n "$3" '.joined == $n and .dropped == 0 and all(.saw[]; . == $n - 1) and .pose_samples > 0 and
        .pose_error_m_p99 <= 1.5 and .pose_error_m_max <= 10 and .jumps == 0' <<<"$2" >/dev/null ||
        fail "$1: not every car held its place"
}

joins() {
    grep -c ' joins with ' "$work/room.log"
}

netlab_delay server 75 15 || fail "the server's link cannot be delayed"
echo "round trip to the server, min/avg/max/mdev: $(netlab_rtt bots server 10)"
steady "150 ms round trip, 30 ms jitter" "$(bots bots 4 6)" 4

netlab_clear server
netlab_loss server 2 || fail "the server's link cannot lose packets"
steady "2 % loss" "$(bots bots 4 6)" 4
netlab_clear server

# Three bots drive through the break; two more join after it, beside the healed ones. The first three go on for
# longer than the time-out after the break, so that a connection that would hang for good has been closed by then.
before=$(joins)
bots bots 3 18 >"$work/broken.json" &
broken=$!
for _ in $(seq 200); do
    (($(joins) >= before + 3)) && break
    sleep 0.1
done
(($(joins) >= before + 3)) || fail "the bots did not join before the break"
sleep 1
netlab_partition bots 3
sleep 2
after=$(bots watch 2 14)
wait "$broken"
through=$(<"$work/broken.json")
echo "through a 3 s break: $through"

jq -e '.joined == 3' <<<"$through" >/dev/null || fail "the bots did not join"
left=$(jq '.dropped' <<<"$through")
if ((left == 0)); then
    echo "after the break every bot is back in the room"
else
    echo "after the break $left of 3 bots are out"
    # Out cleanly: their connections closed and their cars were destroyed.
    [[ $(grep -c ' has left' "$work/room.log") -ge $left ]] || fail "a dropped bot did not leave the room"
fi
# The healed bots hear the cars that joined after the break: what they are shown is live, not frozen.
jq -e --argjson live $((3 - left)) '[.bots[] | select(.dropped | not) | .saw] | all(. == $live - 1 + 2)' \
    <<<"$through" >/dev/null || fail "a bot that came through the break does not see the cars that came after it"
# Those see each other close and smoothly, and no car of a bot that is gone; the healed bots left before them.
steady "joined after the break" "$after" 2
echo "netlab: passed"
