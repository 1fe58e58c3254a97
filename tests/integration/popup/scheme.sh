#!/bin/sh
# Runs the colour scheme tests on a private session bus, each time on a
# private X server of their own (the wheel tests' runner): once with Breeze
# Dark and once with Breeze Light in the kdeglobals the test writes at start;
# each run starts the settings portal and its KDE back end on that bus, and
# switches the scheme with Plasma's own plasma-apply-colorscheme.
set -eu
HERE="$(cd "$(dirname "$0")" && pwd)"
. "$HERE/../private-bus.sh"
BIN="$1"
TMP="$(mktemp -d)"
BUS_PID=""
cleanup() {
    [ -n "$BUS_PID" ] && kill "$BUS_PID" 2>/dev/null || true
    rm -rf "$TMP"
}
trap cleanup EXIT INT TERM
for tool in dbus-daemon dbus-send plasma-apply-colorscheme; do
    command -v "$tool" >/dev/null 2>&1 || { echo "FAIL: $tool is missing (scripts/packages-test.txt installs it)" >&2; exit 1; }
done
[ -f /usr/share/color-schemes/BreezeDark.colors ] \
    || { echo "FAIL: kde-style-breeze is missing (scripts/packages-test.txt installs it)" >&2; exit 1; }
HALVORIN_PORTAL=/usr/libexec/xdg-desktop-portal
HALVORIN_PORTAL_KDE="$(ls /usr/lib/*/libexec/xdg-desktop-portal-kde /usr/libexec/xdg-desktop-portal-kde 2>/dev/null | head -1)"
[ -x "$HALVORIN_PORTAL" ] && [ -x "$HALVORIN_PORTAL_KDE" ] \
    || { echo "FAIL: xdg-desktop-portal or xdg-desktop-portal-kde is missing (scripts/packages-test.txt installs them)" >&2; exit 1; }
export HALVORIN_PORTAL HALVORIN_PORTAL_KDE
start_private_bus "$TMP" || { echo "FAIL: dbus-daemon could not start a session bus" >&2; exit 1; }
status=0
for scheme in BreezeDark BreezeLight; do
    echo "== starting in $scheme"
    HALVORIN_TEST_SCHEME=$scheme "$HERE/../wheel/run.sh" "$BIN" || status=1
done
exit $status
