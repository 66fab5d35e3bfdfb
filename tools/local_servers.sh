# The account service and the room server that ./play runs on this machine. Sourced with `root` set to the root of
# the repository; `service_port`, `room_port` and `local_build` (the build folder) may be set before, else the fixed
# ports and the release build apply.
#
#     start_local_servers PLAYER_FOLDER   sets service_url; a service that answers on the port is used as it is
#     stop_local_servers                  stops what this shell started, the room first, while the service hears it

service_port=${service_port:-28471}
room_port=${room_port:-28472}
local_build=${local_build:-$root/build/release}
# The map that shows the most of a room: the drag strip, the gate and the ball.
readonly room_map=myachkovo
readonly room_name="Myachkovo"

service_url=
service_pid=
room_pid=

answers() {
    { exec 3<>"/dev/tcp/127.0.0.1/$service_port"; } 2>/dev/null || return 1
    printf 'GET /marvek/settings HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n' >&3
    local status
    read -r -t 5 status <&3 || status=
    exec 3>&-
    [[ $status == "HTTP/1.1 200"* ]]
}

# stop_program PID_VARIABLE
stop_program() {
    local pid=${!1}
    if [[ -n $pid ]]; then
        kill -TERM "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
        printf -v "$1" ''
    fi
}

stop_local_servers() {
    stop_program room_pid
    stop_program service_pid
}

# await_first_line FILE PID_VARIABLE: the program's first line, "listening on WHERE"; WHERE, or fails.
await_first_line() {
    local said on where
    for _ in $(seq 100); do
        [[ -s $1 ]] && break
        kill -0 "${!2}" 2>/dev/null || break
        sleep 0.1
    done
    if read -r said on where <"$1" 2>/dev/null && [[ $said == listening ]]; then
        echo "$where"
    else
        return 1
    fi
}

# start_service FOLDER PORT: sets service_url once the service says where it listens.
start_service() {
    rm -f "$1/listening"
    "$local_build/marvek-service" --data-dir "$1" --listen "127.0.0.1:$2" >"$1/listening" 2>>"$1/service.log" &
    service_pid=$!
    service_url=$(await_first_line "$1/listening" service_pid) || {
        stop_program service_pid
        return 1
    }
}

# start_room FOLDER PORT: one room on the map, which lists itself with the service.
start_room() {
    rm -f "$1/listening"
    "$local_build/marvek-room" --service "$service_url" --listen "127.0.0.1:$2" --map "$room_map" \
        --name "$room_name" >"$1/listening" 2>>"$1/room.log" &
    room_pid=$!
    await_first_line "$1/listening" room_pid >/dev/null || {
        stop_program room_pid
        return 1
    }
}

start_local_servers() {
    local service_folder=$1/service room_folder=$1/room
    if answers; then
        # Another copy of the game runs them.
        service_url=http://127.0.0.1:$service_port
        return 0
    fi
    mkdir -p "$service_folder" "$room_folder"
    # Another program may hold the port; then this copy plays alone against servers of its own.
    local port=$service_port
    if ! start_service "$service_folder" "$port"; then
        port=0
        if ! start_service "$service_folder" 0; then
            echo "The local account service did not start (see $service_folder/service.log)." >&2
            return 0
        fi
    fi
    local room_at=$room_port
    if [[ $port == 0 ]]; then room_at=0; fi
    if ! start_room "$room_folder" "$room_at" && ! start_room "$room_folder" 0; then
        echo "The local room server did not start (see $room_folder/room.log)." >&2
    fi
}
