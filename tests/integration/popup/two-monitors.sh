#!/bin/sh
# Runs the tests of the popup across two monitors on a private X server of
# their own: one X screen of 3840 x 1080 shown by two monitors of 1920 x
# 1080 side by side. No window manager runs: what one publishes before the
# application starts is written here, four workspaces whose work area
# leaves out a 40 px panel along the bottom. Stopped at the end also when a
# test fails.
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
for tool in Xvfb xdpyinfo xrandr xprop xwininfo; do
    command -v "$tool" >/dev/null 2>&1 || { echo "FAIL: $tool is missing (scripts/packages-test.txt installs it)" >&2; exit 1; }
done
# -noreset: no new keymap to compile each time the last client leaves.
Xvfb -displayfd 3 -screen 0 3840x1080x24 -nolisten tcp -noreset 3>"$TMP/display" >/dev/null 2>&1 &
X_PID=$!
deadline=$(($(date +%s) + 60))
until [ -s "$TMP/display" ] && DISPLAY=":$(cat "$TMP/display")" xdpyinfo >/dev/null 2>&1; do
    [ "$(date +%s)" -ge "$deadline" ] && { echo "FAIL: Xvfb did not start" >&2; exit 1; }
    sleep 0.1
done
DISPLAY=":$(cat "$TMP/display")"
export DISPLAY
xrandr --setmonitor left 1920/508x1080/286+0+0 screen >/dev/null \
    && xrandr --setmonitor right 1920/508x1080/286+1920+0 none >/dev/null \
    || { echo "FAIL: the X server took no second monitor" >&2; exit 1; }
xprop -root -f _NET_NUMBER_OF_DESKTOPS 32c -set _NET_NUMBER_OF_DESKTOPS 4 \
    && xprop -root -f _NET_CURRENT_DESKTOP 32c -set _NET_CURRENT_DESKTOP 0 \
    && xprop -root -f _NET_WORKAREA 32c -set _NET_WORKAREA \
        "0,0,3840,1040,0,0,3840,1040,0,0,3840,1040,0,0,3840,1040" \
    || { echo "FAIL: the X server took no work area" >&2; exit 1; }
unset WAYLAND_DISPLAY || true
export QT_QPA_PLATFORM=xcb
"$BIN"
