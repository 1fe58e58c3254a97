#!/bin/sh
# Plasma's panel hiding itself on X11, as a user sets it up: kwin_x11 and
# plasmashell on a private X server (1600 x 900) and session bus, the panel
# at the bottom with hiding 'autohide'. The pointer pushed to the screen's
# last row brings the panel up; a left click there on the item opens the
# popup clear of the icon and of the panel's rows, and a second click on
# the icon's middle closes it, the application still running (it never
# lands on one of the popup's rows, "Quit Halvorin" the last of them).
# Usage: plasma-x11.sh APP. HALVORIN_SHOTS keeps the screenshots.
set -eu
APP="$1"
. "$(cd "$(dirname "$0")" && pwd)/../private-namespaces.sh"
enter_private_namespaces "$0" "$@"
NAME=plasma-x11
POINTER=""
COVER=""
. "$(cd "$(dirname "$0")" && pwd)/../wayland/session.sh"
PICTURE="/usr/bin/python3 $HERE/../wayland/picture.py"
W=1600
H=900
for tool in Xvfb kwin_x11 kded5 plasmashell kbuildsycoca5 xdotool import xwininfo; do
    command -v "$tool" >/dev/null 2>&1 || fail "$tool is missing (the test package list installs it)"
done

shot() { import -window root "$1"; }

Xvfb -displayfd 3 -screen 0 ${W}x${H}x24 -nolisten tcp -noreset 3>"$TMP/display" >"$TMP/xvfb.log" 2>&1 &
PIDS="$PIDS $!"
wait_for '[ -s "$TMP/display" ]' || fail "Xvfb did not start"
export DISPLAY=":$(cat "$TMP/display")"
wait_for xdpyinfo || fail "the X server does not answer"
export QT_QPA_PLATFORM=xcb XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5 KDE_FULL_SESSION=true
# Idle for ten minutes on a slow machine, the session would lock.
printf '[Daemon]\nAutolock=false\nLockOnResume=false\n' >"$XDG_CONFIG_HOME/kscreenlockerrc"

session_bus
kbuildsycoca5 >"$TMP/sycoca.log" 2>&1 || fail "kbuildsycoca5 failed"
# Xvfb has no GL for KWin's compositing; the window manager is what counts.
KWIN_COMPOSE=N kwin_x11 >"$TMP/kwin.log" 2>&1 &
PIDS="$PIDS $!"
wait_for 'dbus-send --session --print-reply --dest=org.kde.KWin /KWin org.kde.KWin.currentDesktop' \
    || fail "KWin did not start"
# What the panel sends with each click on the item, for the record.
dbus-monitor --session "type='method_call',interface='org.kde.StatusNotifierItem'" >"$TMP/activate-calls.txt" 2>&1 &
PIDS="$PIDS $!"
start_plasma xcb

# The panel's window, a dock along the bottom: its place as the X server has it.
panel_window() {
    for w in $(xdotool search --class plasmashell 2>/dev/null); do
        xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_DOCK || continue
        eval "$(xdotool getwindowgeometry --shell "$w")"
        [ "$WIDTH" -eq "$W" ] && [ "$HEIGHT" -lt 200 ] && echo "$w $X $Y $WIDTH $HEIGHT" && return 0
    done
    return 1
}
panel_placed() {
    set -- $(panel_window) || return 1
    [ "$#" -eq 5 ] && [ $(($3 + $5)) -eq "$H" ] || return 1
    PANEL_H=$5
}
wait_for panel_placed 120 || fail "Plasma placed no panel along the bottom"
# Whether the panel's window is shown. Without a panel window found there is
# no answer: xwininfo given no window would wait for a click on one.
panel_viewable() {
    set -- $(panel_window) || return 1
    [ "$#" -eq 5 ] || return 1
    xwininfo -id "$1" | grep -q 'IsViewable'
}
PANEL_EDGE=bottom
PANEL_BOX="0 $((H - PANEL_H)) $W $PANEL_H"
echo "$NAME: Plasma's panel is $PANEL_H px high"

# The panel hides itself, and reserves no room.
plasma_script "panels()[0].hiding = 'autohide'" >/dev/null || fail "the panel did not take hiding 'autohide'"
REST_X=$((W / 2))
REST_Y=$((H / 2))
panel_hidden() {
    xdotool mousemove "$REST_X" "$REST_Y"
    panel_window >/dev/null || return 1
    ! panel_viewable || return 1
    xprop -root _NET_WORKAREA | grep -q "= 0, 0, $W, $H"
}
# What the panel is like when a wait on it fails.
panel_state() {
    panel_window >/dev/null || { echo "no panel window found"; return 0; }
    echo "panel window $(panel_window), $(panel_viewable && echo shown || echo hidden); work area $(xprop -root _NET_WORKAREA)"
}
wait_for panel_hidden || fail "the panel did not hide itself ($(panel_state))"
# Pushed to the screen's last row, the pointer brings it up; $1 is where
# along the row.
panel_up() { panel_viewable; }
panel_whole() { set -- $(panel_window) && [ "$#" -eq 5 ] && [ "$3" -eq $((H - PANEL_H)) ]; }
reveal_panel() {
    xdotool mousemove "$1" "$((H - 1))"
    wait_for panel_up || fail "the panel did not show with the pointer on the screen's last row ($(panel_state))"
    # Until it stands whole, no longer sliding in.
    wait_for 'panel_whole && sleep 0.3 && panel_whole' || fail "the panel did not come to rest ($(panel_state))"
}

# The tray as it stands without the item, the panel up and drawn.
reveal_panel $((W - 200))
wait_for 'shot "$TMP/up1.png" && sleep 0.3 && shot "$TMP/no-item.png" && cmp -s "$TMP/up1.png" "$TMP/no-item.png"' \
    || fail "the panel did not stop drawing"
start_app
wait_for item_drawn || fail "the panel drew no item"
echo "$NAME: the item is drawn at $IX,$IY (rows $ITOP..$IBOTTOM)"

# The popup: Halvorin's window 320 px wide. Sets X, Y, WIDTH, HEIGHT.
popup_open() {
    for w in $(xdotool search --onlyvisible --classname halvorin); do
        eval "$(xdotool getwindowgeometry --shell "$w")"
        [ "$WIDTH" -eq 320 ] && return 0
    done
    return 1
}

# The panel down again, then up with the pointer on the screen's last row,
# and a click there on the item.
xdotool mousemove "$REST_X" "$REST_Y"
wait_for panel_hidden || fail "the panel did not hide itself again ($(panel_state))"
reveal_panel "$IX"
xdotool mousedown 1
sleep 0.1
xdotool mouseup 1
wait_for popup_open || fail "a click on the item at $IX,$((H - 1)) opened no popup"
wait_for 'grep -q "member=Activate" "$TMP/activate-calls.txt"' || fail "the panel sent no Activate"
echo "$NAME: clicked $IX,$((H - 1)); the panel sent Activate($(grep -A2 member=Activate "$TMP/activate-calls.txt" | grep int32 | awk '{print $2}' | tr '\n' ',' | sed 's/,$//')); popup at $X,$Y, $WIDTH x $HEIGHT; the icon's rows $ITOP..$IBOTTOM, the panel's from $((H - PANEL_H))"
shot "$SHOTS/$NAME-popup-open.png"
[ $((Y + HEIGHT)) -le "$ITOP" ] || fail "the popup ($X,$Y $WIDTH x $HEIGHT) covers the icon (from row $ITOP)"
[ $((Y + HEIGHT)) -le $((H - PANEL_H)) ] || fail "the popup ($X,$Y $WIDTH x $HEIGHT) covers the panel's rows (from $((H - PANEL_H)))"
[ "$X" -ge 0 ] && [ $((X + WIDTH)) -le "$W" ] && [ "$Y" -ge 0 ] || fail "the popup ($X,$Y $WIDTH x $HEIGHT) leaves the screen"

# The second click, on the icon's middle, as a user closes it. The popup
# holds the pointer while it is open, as a menu does, so Plasma's panel may
# slide away a moment after it opened: a click there closes the popup all
# the same, and never lands on one of its rows.
xdotool mousemove "$IX" "$IY"
sleep 0.2
xdotool mousedown 1
sleep 0.1
xdotool mouseup 1
wait_for '! popup_open' || fail "a second click on the icon left the popup open"
sleep 1
kill -0 "$APP_PID" 2>/dev/null || fail "the second click on the icon ended the application"
popup_open && fail "the second click opened the popup again"
# The panel up again: the item still in the tray.
reveal_panel "$IX"
wait_for item_drawn || fail "the item left the panel after the second click"
shot "$SHOTS/$NAME-after-second-click.png"
echo "$NAME: the popup opened clear of the hiding panel for a click on the screen's last row, and a second click on the icon closed it"
