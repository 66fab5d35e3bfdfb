#!/usr/bin/env bash
# A small network of hosts in network namespaces, joined by a bridge, whose links can be slowed, made to lose
# packets or cut: for running the room server and its players as they meet across a real network. Needs root, nft
# (nftables), vde_switch and wirefilter (vde2).
#
# Sourced, it gives these; the namespaces are named "$netlab_name-HOST", and everything else lives inside them:
#
#     netlab_up HOST...                 makes the hub (the bridge) and a namespace for each host, address 10.250.0.N
#     netlab_run HOST COMMAND...        runs a command in a host's namespace
#     netlab_address HOST               the host's address
#     netlab_delay HOST MS JITTER       delays both directions of the host's link by MS +- JITTER milliseconds
#     netlab_loss HOST PERCENT          drops PERCENT of the packets to and from the host, at random
#     netlab_cut HOST / netlab_heal HOST    drops every packet to and from the host / lets them through again
#     netlab_partition HOST SECONDS     cuts the link for SECONDS, then heals it
#     netlab_clear HOST                 takes away delay, loss and cut
#     netlab_share HOST PORT            what listens on 127.0.0.1:PORT in HOST listens there in every other host too
#     netlab_rtt FROM TO [COUNT]        pings; prints "min/avg/max/mdev ms, N% lost"
#     netlab_down                       stops what runs in the namespaces and removes them; idempotent
#
# Run, it measures the round trip that a delay gives and tears down what it made:
#
#     tools/netlab.sh [MS [JITTER]]     two hosts, the one's link delayed (by default 75 +- 15 ms)

netlab_name=${netlab_name:-marvek-lab-$$}
netlab_hosts=()
netlab_folder=

netlab_hub() {
    ip netns exec "$netlab_name-hub" "$@"
}

netlab_run() {
    local host=$1
    shift
    ip netns exec "$netlab_name-$host" "$@"
}

# The host's number in the lab, from 1.
netlab_index() {
    local i
    for i in "${!netlab_hosts[@]}"; do
        if [[ ${netlab_hosts[$i]} == "$1" ]]; then
            echo $((i + 1))
            return 0
        fi
    done
    echo "netlab: no host $1" >&2
    return 1
}

netlab_address() {
    local index
    index=$(netlab_index "$1") || return 1
    echo "10.250.0.$((index + 9))"
}

netlab_up() {
    local host index
    for host in "$@"; do
        if [[ ! $host =~ ^[a-z][a-z0-9]{0,9}$ ]]; then
            echo "netlab: a host's name is a short lower-case word, not \"$host\"" >&2
            return 1
        fi
    done
    netlab_folder=$(mktemp -d "${TMPDIR:-/tmp}/$netlab_name.XXXXXX") || return 1
    ip netns add "$netlab_name-hub" || return 1
    netlab_hub ip link set lo up &&
        netlab_hub ip link add br0 type bridge &&
        netlab_hub ip link set br0 up || return 1
    for host in "$@"; do
        ip netns add "$netlab_name-$host" || return 1
        netlab_hosts+=("$host")
        index=$(netlab_index "$host")
        # One end of the host's cable in its namespace, the other on the hub's bridge.
        netlab_run "$host" ip link set lo up &&
            netlab_run "$host" ip link add eth0 type veth peer name "h-$host" netns "$netlab_name-hub" &&
            netlab_run "$host" ip address add "$(netlab_address "$host")/24" dev eth0 &&
            netlab_run "$host" ip link set eth0 up &&
            netlab_hub ip link set "h-$host" master br0 &&
            netlab_hub ip link set "h-$host" up || return 1
    done
}

# Stops the process group whose leader's id is in FILE, as started below.
netlab_stop_group() {
    local pid
    [[ -s $1 ]] || return 0
    pid=$(<"$1")
    kill -TERM -- "-$pid" 2>/dev/null || kill -TERM "$pid" 2>/dev/null || true
    rm -f "$1"
}

# The host's link passes through a hub of its own, A, and a wire that delays what crosses it, to B on the bridge:
#     host eth0 - h-HOST = d-HOST (a bridge) = a-HOST (tap) - vde hub - wirefilter - b-HOST (tap) = br0
netlab_delay() {
    local host=$1 ms=$2 jitter=${3:-0} folder
    netlab_index "$host" >/dev/null || return 1
    netlab_undelay "$host"
    folder=$netlab_folder/$host
    mkdir -p "$folder"
    netlab_hub ip tuntap add dev "a-$host" mode tap &&
        netlab_hub ip tuntap add dev "b-$host" mode tap &&
        netlab_hub ip link add "d-$host" type bridge &&
        netlab_hub ip link set "h-$host" master "d-$host" &&
        netlab_hub ip link set "a-$host" master "d-$host" &&
        netlab_hub ip link set "b-$host" master br0 || return 1
    local device
    for device in "a-$host" "b-$host" "d-$host"; do
        netlab_hub ip link set "$device" up || return 1
    done
    netlab_hub vde_switch --daemon --hub --tap "a-$host" --sock "$folder/switch" --pidfile "$folder/switch.pid" \
        </dev/null >"$folder/switch.log" 2>&1 || return 1
    # wirefilter keeps the packets in order; it ends when its input does, so it is fed one that never does.
    netlab_hub setsid -f sh -c 'echo $$ >"$1/wire.pid"; sleep infinity | exec wirefilter -v "$1/switch:tap://$2" -d "$3"' \
        sh "$folder" "b-$host" "$ms+$jitter" </dev/null >"$folder/wire.log" 2>&1
    local _
    for _ in $(seq 50); do
        [[ -s $folder/wire.pid ]] && break
        sleep 0.1
    done
    [[ -s $folder/wire.pid ]]
}

netlab_undelay() {
    local host=$1 folder=$netlab_folder/$1
    [[ -d $folder ]] || return 0
    netlab_stop_group "$folder/wire.pid"
    if [[ -s $folder/switch.pid ]]; then
        kill -TERM "$(<"$folder/switch.pid")" 2>/dev/null || true
        rm -f "$folder/switch.pid"
    fi
    netlab_hub ip link set "h-$host" master br0 2>/dev/null
    netlab_hub ip link del "d-$host" 2>/dev/null
    netlab_hub ip link del "a-$host" 2>/dev/null
    netlab_hub ip link del "b-$host" 2>/dev/null
    return 0
}

# Packets are dropped as they cross the hub's bridge, so the host's own namespace is left as it was. The host's port on
# it is h-HOST, or b-HOST while delayed; a delayed link crosses its own bridge too, by a-HOST, which does not count. A
# table of its own for each host and kind, so that each can go alone.
netlab_filter() {
    local table=$1 host=$2 rule=$3
    netlab_index "$host" >/dev/null || return 1
    netlab_hub nft delete table bridge "$table" 2>/dev/null
    netlab_hub nft -f - <<EOF
table bridge $table {
    chain forward {
        type filter hook forward priority 0; policy accept;
        iifname != "a-$host" oifname { "h-$host", "b-$host" } $rule
        oifname != "a-$host" iifname { "h-$host", "b-$host" } $rule
    }
}
EOF
}

netlab_loss() {
    local per_mille
    per_mille=$(awk -v p="$2" 'BEGIN { if (p !~ /^[0-9.]+$/ || p > 100) exit 1; printf "%d", p * 10 + 0.5 }') || {
        echo "netlab: a loss is a percentage, not \"$2\"" >&2
        return 1
    }
    netlab_filter "loss_$1" "$1" "numgen random mod 1000 < $per_mille drop"
}

netlab_cut() {
    netlab_filter "cut_$1" "$1" drop
}

netlab_heal() {
    netlab_hub nft delete table bridge "cut_$1" 2>/dev/null
    return 0
}

netlab_partition() {
    netlab_cut "$1" || return 1
    sleep "$2"
    netlab_heal "$1"
}

netlab_clear() {
    netlab_undelay "$1"
    netlab_heal "$1"
    netlab_hub nft delete table bridge "loss_$1" 2>/dev/null
    return 0
}

# Over a local socket, not the lab's links: for a service that serves plain HTTP on its loopback alone, as the account
# service does, which is not what the lab puts to the test.
netlab_share() {
    local host=$1 port=$2 socket=$netlab_folder/share-$1-$2 other _
    netlab_index "$host" >/dev/null || return 1
    netlab_run "$host" socat "UNIX-LISTEN:$socket,fork" "TCP:127.0.0.1:$port" </dev/null >/dev/null 2>&1 &
    for _ in $(seq 50); do
        [[ -S $socket ]] && break
        sleep 0.1
    done
    [[ -S $socket ]] || return 1
    for other in "${netlab_hosts[@]}"; do
        [[ $other == "$host" ]] && continue
        netlab_run "$other" socat "TCP-LISTEN:$port,bind=127.0.0.1,fork,reuseaddr" "UNIX-CONNECT:$socket" \
            </dev/null >/dev/null 2>&1 &
    done
    for other in "${netlab_hosts[@]}"; do
        for _ in $(seq 50); do
            netlab_run "$other" bash -c "exec 3<>/dev/tcp/127.0.0.1/$port" 2>/dev/null && break
            sleep 0.1
        done
    done
}

netlab_rtt() {
    local said
    said=$(netlab_run "$1" ping -n -q -c "${3:-20}" -i 0.2 -W 2 "$(netlab_address "$2")")
    # "... 4% packet loss, time ..." and "rtt min/avg/max/mdev = 150.1/151.2/165.3/7.4 ms"
    printf '%s ms, %s lost\n' "$(sed -n 's|^rtt [^=]*= \([0-9./]*\) ms.*|\1|p' <<<"$said")" \
        "$(grep -o '[0-9.]*% packet loss' <<<"$said" | cut -d' ' -f1)"
}

netlab_down() {
    local host namespace pid _
    for host in "${netlab_hosts[@]}"; do
        netlab_undelay "$host"
    done
    # What still runs in the lab was started in it: asked to stop, then made to.
    for host in "${netlab_hosts[@]}" hub; do
        namespace=$netlab_name-$host
        [[ -e /run/netns/$namespace ]] || continue
        for pid in $(ip netns pids "$namespace" 2>/dev/null); do kill -TERM "$pid" 2>/dev/null; done
    done
    for _ in $(seq 30); do
        pid=
        for host in "${netlab_hosts[@]}" hub; do
            [[ -e /run/netns/$netlab_name-$host ]] && pid+=$(ip netns pids "$netlab_name-$host" 2>/dev/null)
        done
        [[ -z $pid ]] && break
        sleep 0.1
    done
    for host in "${netlab_hosts[@]}" hub; do
        namespace=$netlab_name-$host
        [[ -e /run/netns/$namespace ]] || continue
        for pid in $(ip netns pids "$namespace" 2>/dev/null); do kill -KILL "$pid" 2>/dev/null; done
        ip netns del "$namespace" 2>/dev/null
    done
    netlab_hosts=()
    [[ -n $netlab_folder ]] && rm -rf "$netlab_folder"
    netlab_folder=
    return 0
}

if [[ ${BASH_SOURCE[0]} == "$0" ]]; then
    set -uo pipefail
    ms=${1:-75} jitter=${2:-15}
    if ((EUID != 0)); then
        echo "netlab: network namespaces need root" >&2
        exit 1
    fi
    trap netlab_down EXIT
    netlab_up far near || exit 1
    echo "round trip, min/avg/max/mdev, plain: $(netlab_rtt near far 10)"
    netlab_delay far "$ms" "$jitter" || exit 1
    echo "round trip, $ms +- $jitter ms each way: $(netlab_rtt near far 50)"
    netlab_loss far 2 || exit 1
    echo "round trip with 2 % loss as well: $(netlab_rtt near far 100)"
    netlab_cut far || exit 1
    echo "round trip, cut: $(netlab_rtt near far 5)"
    netlab_heal far
    echo "round trip, healed: $(netlab_rtt near far 5)"
fi
