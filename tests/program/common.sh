# For the tests of the real program, whose one argument is the build folder.
set -euo pipefail
build=$1
here=$(dirname "${BASH_SOURCE[0]}")
work=$(mktemp -d)
trap 'jobs -p | xargs -r kill -KILL; rm -rf "$work"' EXIT

fail() {
    echo "FAILED: $*" >&2
    exit 1
}
