#!/usr/bin/env bash
# A new player's whole walk, by taps and keys, some five minutes long: the control scheme, an account, stars for videos,
# a car, the first road at night, a walk and a swim, a mission, the dynamometer, parts, a decal, a picture plate and
# paint; then his own room by the garage's host mode, which a second new player joins for a drag race and a chat; then
# both start again and find it all, in the game and on the account service. The scripts are tests/play/new_player/.
#
#     tools/new_player_walk.sh [--build DIR] [--out DIR]
#
# --build holds room_tests, playtest and the servers (build/release by default). The pictures of each step, the
# scripts and the games' logs stay in --out (a new temporary folder by default), which the script names at its end.
set -euo pipefail
root=$(realpath "$(dirname "$0")/..")
build=$root/build/release out=
while (($#)); do
    case $1 in
        --build) build=$(realpath "$2") ;;
        --out) out=$2 ;;
        *) echo "unknown option $1" >&2 && exit 2 ;;
    esac
    shift 2
done
[[ -n $out ]] || out=$(mktemp -d -t marvek-walk-XXXXXX)
mkdir -p "$out"
status=0
MARVEK_TEST_GAMES=$(realpath "$out") "$build/room_tests" --gtest_filter='NewPlayerWalk*' || status=$?
echo "the pictures and logs are in $out"
exit $status
