#!/bin/sh
# The display tests on a machine that has never run an X server: in a /tmp
# of its own, empty but for what holds the checkout and the build, KWin's
# test at 200 % (whose Xwayland takes a display) and then sway's (whose
# Xwayland runs as nobody) both pass, and leave that /tmp as they found it:
# no /tmp/.X11-unix of any mode, no lock file, no folder of theirs.
# Usage: empty-tmp.sh APP POINTER COVER
set -eu
HERE="$(cd "$(dirname "$0")" && pwd)"
if [ -z "${HALVORIN_EMPTY_TMP:-}" ]; then
    # sway's test drops to nobody, which only root can do.
    if [ "$(id -u)" != 0 ] || ! unshare --mount true 2>/dev/null; then
        echo "SKIP: an empty /tmp needs root and a mount namespace of its own"
        exit 77
    fi
    # Where the checkout or the build lies in /tmp, its top folder is bound
    # into the empty one (from the working folder, which stays in the
    # machine's /tmp while the empty one covers it).
    kept=""
    for path in "$HERE" "$1" "$2" "$3" "$(pwd)"; do
        case "$path" in
        /tmp/?*) kept="$kept $(echo "$path" | cut -d/ -f3)" ;;
        esac
    done
    HALVORIN_EMPTY_TMP="$(echo $kept | tr ' ' '\n' | sort -u | tr '\n' ' ')"
    export HALVORIN_EMPTY_TMP
    exec unshare --mount --propagation private sh -c '
        set -e
        back="$(pwd)"
        cd /tmp
        mount -t tmpfs -o mode=1777 tmpfs /tmp
        for entry in $HALVORIN_EMPTY_TMP; do
            mkdir "/tmp/$entry"
            mount -c --rbind "$entry" "/tmp/$entry"
        done
        cd "$back"
        exec "$0" "$@"' "$0" "$@"
fi
for signal in HUP INT TERM PIPE; do
    trap "echo 'FAIL: stopped by SIG$signal' >&2; exit 1" "$signal"
done
# Each test enters namespaces of its own from here.
unset HALVORIN_PRIVATE_NAMESPACES HALVORIN_SHOTS
# run_on_empty_tmp SCRIPT ARGS...: the test passes, and /tmp holds nothing
# but what was bound in.
run_on_empty_tmp() {
    name="$1"
    shift
    "$HERE/$name" "$@" || { echo "FAIL: $name failed on an empty /tmp" >&2; exit 1; }
    left="$(cd /tmp && ls -A | grep -vxF "$(echo $HALVORIN_EMPTY_TMP | tr ' ' '\n')" || true)"
    if [ -n "$left" ]; then
        echo "FAIL: $name left in /tmp:" >&2
        (cd /tmp && ls -ld $left) | sed 's/^/  /' >&2
        exit 1
    fi
    echo "$name passed on an empty /tmp and left it empty"
}
run_on_empty_tmp kwin.sh "$1" "$2" "$3" 2
run_on_empty_tmp sway.sh "$1" "$2" "$3"
