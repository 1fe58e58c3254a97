#!/bin/sh
# The tray on KWin with Plasma's panel, headless, clicked through KWin's fake
# input: the item shows in the panel's system tray; "Open main window" in
# Plasma's own menu maps the main window and, with another window over it,
# makes it KWin's active window; a left click maps the popup with the focus
# beside the icon, clear of the panel and within the thickest panel's reach
# of the screen's edge; a click elsewhere, a second
# click on the icon or Escape unmaps it; the popup's own "Open main window"
# brings the covered window forward, and so does "Settings…" in Plasma's
# menu, on the Settings tab.
# Usage: kwin.sh APP POINTER COVER. HALVORIN_SHOTS keeps the screenshots.
set -eu
APP="$1"
POINTER="$2"
COVER="$3"
NAME=kwin
. "$(cd "$(dirname "$0")" && pwd)/session.sh"
W=1600
H=900
KWIN="/usr/bin/python3 $HERE/kwin.py"
for tool in kwin_wayland kded5 plasmashell kbuildsycoca5; do
    command -v "$tool" >/dev/null 2>&1 || fail "$tool is missing (the test package list installs it)"
done
KAMD=/usr/lib/x86_64-linux-gnu/libexec/kactivitymanagerd
[ -x "$KAMD" ] || KAMD="$(ls /usr/lib/*/libexec/kactivitymanagerd 2>/dev/null | head -1)"
[ -x "$KAMD" ] || fail "kactivitymanagerd is missing"

shot() { $KWIN shot "$1"; }

# kwin_wayland carries a file capability (to raise its own limits); where
# the bounding set lacks it, as in containers, the kernel refuses to run it.
# A copy carries no capability and runs the same.
KWIN_BIN=kwin_wayland
if ! kwin_wayland --version >/dev/null 2>&1; then
    mkdir -p "$TMP/bin"
    cp "$(command -v kwin_wayland)" "$TMP/bin/kwin_wayland"
    KWIN_BIN="$TMP/bin/kwin_wayland"
fi

# KWin lends its fake input only to a program a desktop file names with
# the interface; KWin finds it through the service cache.
mkdir -p "$XDG_DATA_HOME/applications" "$XDG_CONFIG_HOME"
cat >"$XDG_DATA_HOME/applications/halvorin-test-pointer.desktop" <<DESKTOP
[Desktop Entry]
Type=Application
Name=Test pointer
Exec=$POINTER
NoDisplay=true
X-KDE-Wayland-Interfaces=org_kde_kwin_fake_input
DESKTOP
export XDG_DATA_DIRS="$XDG_DATA_HOME:/usr/local/share:/usr/share"
# Idle for ten minutes on a slow machine, the session would lock.
printf '[Daemon]\nAutolock=false\nLockOnResume=false\n' >"$XDG_CONFIG_HOME/kscreenlockerrc"

session_bus
kbuildsycoca5 >"$TMP/sycoca.log" 2>&1 || fail "kbuildsycoca5 failed"
KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 "$KWIN_BIN" --virtual --width "$W" --height "$H" --socket wayland-test \
    --no-lockscreen >"$TMP/kwin.log" 2>&1 &
PIDS="$PIDS $!"
wait_for '[ -S "$XDG_RUNTIME_DIR/wayland-test" ] && dbus-send --session --print-reply --dest=org.kde.KWin /KWin org.kde.KWin.currentDesktop' \
    || fail "KWin did not start"
export WAYLAND_DISPLAY=wayland-test
shot "$TMP/empty.png" || fail "KWin takes no screenshot"

# Plasma's own services are Qt 5: they start on xcb unless told.
QT_QPA_PLATFORM=wayland kded5 >"$TMP/kded.log" 2>&1 &
PIDS="$PIDS $!"
QT_QPA_PLATFORM=wayland "$KAMD" >"$TMP/activities.log" 2>&1 &
PIDS="$PIDS $!"
wait_for 'dbus-send --session --print-reply --dest=org.kde.kded5 /kded org.kde.kded5.loadedModules' || fail "kded5 did not start"
# kded loads the watcher with the session's later modules, which only the
# session manager asks for.
dbus-send --session --print-reply --dest=org.kde.kded5 /kded org.kde.kded5.loadModule string:statusnotifierwatcher \
    >/dev/null || fail "kded5 has no status notifier watcher"
wait_for 'dbus-send --session --print-reply --dest=org.kde.ActivityManager /ActivityManager org.freedesktop.DBus.Peer.Ping' \
    || fail "the activity manager did not start"
QT_QPA_PLATFORM=wayland plasmashell --no-respawn >"$TMP/plasma.log" 2>&1 &
PIDS="$PIDS $!"
host_up() {
    dbus-send --session --print-reply --dest=org.kde.StatusNotifierWatcher /StatusNotifierWatcher \
        org.freedesktop.DBus.Properties.Get string:org.kde.StatusNotifierWatcher \
        string:IsStatusNotifierHostRegistered | grep -q "boolean true"
}
wait_for host_up 120 || fail "Plasma's system tray registered no host"

# The panel: along the bottom, its height where the screen stops being the
# empty desktop's.
panel_drawn() {
    shot "$TMP/no-item.png" || return 1
    [ "$(pixel "$TMP/no-item.png" $((W / 2)) $((H - 2)))" != "$(pixel "$TMP/empty.png" $((W / 2)) $((H - 2)))" ] || return 1
    PANEL_H=1
    while [ "$(pixel "$TMP/no-item.png" $((W / 2)) $((H - PANEL_H - 1)))" = "$(pixel "$TMP/no-item.png" $((W / 2)) $((H - 2)))" ]; do
        PANEL_H=$((PANEL_H + 1))
    done
    PANEL_H=$((PANEL_H + 1))
}
wait_for panel_drawn 120 || fail "Plasma drew no panel"
PANEL_EDGE=bottom
PANEL_BOX="0 $((H - PANEL_H)) $W $PANEL_H"
echo "kwin: Plasma's panel is $PANEL_H px high"

start_pointer "$W" "$H"
REST_X=$((W / 2))
REST_Y=$((H / 2))
pointer move "$REST_X" "$REST_Y"
shot "$TMP/no-item.png"

# With no window open: the item shows in the tray.
start_app
wait_for item_drawn || fail "the panel drew no item"
echo "kwin: the item is drawn at $IX,$IY"
shot "$SHOTS/kwin-item.png"

windows() { $KWIN windows "$TMP/kwin.log"; }
main_active() { windows | grep -q '^true .* halvorin Overview — Halvorin$'; }
# KWin names a second window of the same title "Cover <2>".
cover_active() { windows | grep -Eq '^true .* Cover( <[0-9]+>)?$'; }

# The panel's own menu acts: "Open main window" maps the window, active.
choose open first
wait_for main_active || fail "Open main window in Plasma's menu did not make the main window active ($(windows | tr '\n' ';'))"

# Another window over it.
"$COVER" >"$TMP/cover.log" 2>&1 &
PIDS="$PIDS $!"
wait_for cover_active || fail "the other window did not become active ($(windows | tr '\n' ';'))"
pointer move "$REST_X" "$REST_Y"
shot "$SHOTS/kwin-covered-before.png"
choose bring-forward first
wait_for main_active || fail "with another window over it, Open main window in Plasma's menu did not make the main window active ($(windows | tr '\n' ';'))"
pointer move "$REST_X" "$REST_Y"
shot "$SHOTS/kwin-covered-after.png"
echo "kwin: Open main window in Plasma's menu brought the covered main window forward"

# The popup: a left click on the item maps it with the focus, above the
# panel, beside the icon and never over it; a click elsewhere unmaps it.
popup() { windows | grep -v ' — Halvorin$' | grep ' halvorin '; }
click "$IX" "$IY" 1
wait_for 'popup | grep -q ^true' || fail "a left click on the item mapped no popup with the focus ($(windows | tr '\n' ';'))"
set -- $(popup | head -1)
X=$2 Y=$3 PW=$4 PH=$5
echo "kwin: clicked $IX,$IY; popup at $X,$Y, $PW x $PH; the panel's edge at $((H - PANEL_H))"
pointer move "$REST_X" "$REST_Y"
shot "$SHOTS/kwin-popup.png"
# Nothing on Wayland tells how thick the panel is: the popup keeps clear of
# the thickest panel there can be (129 px), so clear of this one too.
[ $((Y + PH)) -le "$ITOP" ] || fail "the popup ($X,$Y $PW x $PH) covers the icon (from row $ITOP)"
edge=$((H - PANEL_H))
[ $((Y + PH)) -le "$edge" ] && [ $((Y + PH)) -ge $((H - 129 - 2)) ] \
    || fail "the popup ($X,$Y $PW x $PH) is not clear of the panel's edge at $edge, within 129 px of the screen's"
[ "$X" -le "$IX" ] && [ "$IX" -lt $((X + PW)) ] || fail "the popup ($X,$Y $PW x $PH) is not beside the icon at $IX"
click "$REST_X" "$REST_Y" 1
wait_for '! popup' || fail "a click elsewhere left the popup mapped ($(windows | tr '\n' ';'))"
echo "kwin: the popup opened beside the icon and closed on a click elsewhere"
second_click_closes 'click "$IX" "$IY" 1' 'popup | grep -q ^true'
echo "kwin: a second click on the icon closed the popup"
escape_closes 'click "$IX" "$IY" 1' 'popup | grep -q ^true' 1
echo "kwin: Escape closed the popup"

WORK_BOX="0 0 $W $((H - PANEL_H))"
popup_row_brings_forward 'click "$IX" "$IY" 1' 'popup | grep -q ^true' cover_active main_active
echo "kwin: Open main window in the popup brought the covered main window forward"

settings_brings_forward cover_active "windows | grep -q '^true .* halvorin Settings — Halvorin$'"
echo "kwin: Settings… in the panel's menu brought the covered main window forward on its Settings tab"
