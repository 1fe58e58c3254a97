#!/bin/sh
# Runs the popup's colour scheme tests on a private X server and a private
# session bus of their own, once with Breeze Dark and once with Breeze Light
# in the kdeglobals the test writes at start; stopped at the end also when a
# test fails.
set -eu
. "$(dirname "$0")/../private-namespaces.sh"
enter_private_namespaces "$0" "$@"
. "$(cd "$(dirname "$0")/.." && pwd)/private-bus.sh"
BIN="$1"
shift
TMP="$(mktemp -d)"
X_PID=""
BUS_PID=""
cleanup() {
    [ -n "$X_PID" ] && kill "$X_PID" 2>/dev/null || true
    [ -n "$BUS_PID" ] && kill "$BUS_PID" 2>/dev/null || true
    rm -rf "$TMP"
}
trap cleanup EXIT INT TERM
for tool in Xvfb xdotool xdpyinfo dbus-daemon dbus-send; do
    command -v "$tool" >/dev/null 2>&1 || { echo "FAIL: $tool is missing (scripts/packages-test.txt installs it)" >&2; exit 1; }
done
[ -f /usr/share/color-schemes/BreezeDark.colors ] || { echo "FAIL: kde-style-breeze is missing (scripts/packages-test.txt installs it)" >&2; exit 1; }
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$TMP/display" >/dev/null 2>&1 &
X_PID=$!
deadline=$(($(date +%s) + 60))
until [ -s "$TMP/display" ] && DISPLAY=":$(cat "$TMP/display")" xdpyinfo >/dev/null 2>&1; do
    [ "$(date +%s)" -ge "$deadline" ] && { echo "FAIL: Xvfb did not start" >&2; exit 1; }
    sleep 0.1
done
DISPLAY=":$(cat "$TMP/display")"
export DISPLAY
unset WAYLAND_DISPLAY || true
export QT_QPA_PLATFORM=xcb
if ! start_private_bus "$TMP"; then
    echo "FAIL: dbus-daemon could not start a session bus" >&2
    exit 1
fi
status=0
for scheme in BreezeDark BreezeLight; do
    echo "== starting in $scheme"
    HALVORIN_TEST_SCHEME=$scheme "$BIN" "$@" || status=1
done
exit $status
