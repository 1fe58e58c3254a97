#!/bin/sh
# Runs the wheel tests on a private X server of their own, stopped at the
# end also when a test fails.
set -eu
. "$(dirname "$0")/../private-namespaces.sh"
enter_private_namespaces "$0" "$@"
BIN="$1"
TMP="$(mktemp -d)"
X_PID=""
cleanup() {
    [ -n "$X_PID" ] && kill "$X_PID" 2>/dev/null || true
    rm -rf "$TMP"
}
trap cleanup EXIT INT TERM
for tool in Xvfb xdotool xdpyinfo; do
    command -v "$tool" >/dev/null 2>&1 || { echo "FAIL: $tool is missing (scripts/packages-test.txt installs it)" >&2; exit 1; }
done
# -noreset: no new keymap to compile each time the last client leaves.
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
"$BIN"
