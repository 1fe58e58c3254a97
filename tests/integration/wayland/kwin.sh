#!/bin/sh
# The tray on KWin with Plasma's panel, headless, clicked through KWin's fake
# input: the item shows in the panel's system tray; "Open main window" in
# Plasma's own menu maps the main window and, with another window over it,
# makes it KWin's active window; a left click maps the popup with the focus
# beside the icon, against the panel's edge and clear of it, at every
# opening, and never in the task manager or the window switcher; a click
# elsewhere, a second click on the icon or Escape unmaps it; the popup's own "Open main window"
# brings the covered window forward, and so does "Settings…" in Plasma's
# menu, on the Settings tab. The popup, grown or shrunk while open, stays
# against the panel.
# With SCALE 2 the screen is at 200 % (KWin counts 1600 x 900, the panel
# draws 3200 x 1800), with 1.5 at 150 % (2400 x 1350, while the output's
# whole-number scale still says 2): the popup stands against the panel
# beside the icon, and again with Qt's own scale doubled on top
# (QT_SCALE_FACTOR=2) and under Xwayland, where every click on the icon
# acts, the one right after the popup closed too; the rest is the same at
# every scale and runs at 100 % alone.
# With SCALE "seam" KWin has two outputs side by side, Plasma's panel on
# the right one with its system tray alone at its left end, in a Plasma
# session (the settings portal and its KDE back end running) in Breeze Dark:
# the popup stands over the icon by the seam, flush with the right output's
# left edge, not a panel's width beside it; after plasma-apply-colorscheme
# BreezeLight the popup opens in Breeze Light's colours.
# Usage: kwin.sh APP POINTER COVER [SCALE]. HALVORIN_SHOTS keeps the screenshots.
set -eu
APP="$1"
POINTER="$2"
COVER="$3"
SCALE="${4:-1}"
NAME=kwin
SEAM=""
if [ "$SCALE" = seam ]; then
    SEAM=1
    SCALE=1
    NAME=kwin-seam
fi
if [ "$SCALE" != 1 ]; then
    NAME="kwin-scale$SCALE"
    # KWin's Xwayland takes an X display: one of this test's own.
    . "$(cd "$(dirname "$0")" && pwd)/../private-namespaces.sh"
    enter_private_namespaces "$0" "$@"
fi
. "$(cd "$(dirname "$0")" && pwd)/session.sh"
W=1600
H=900
KWIN="/usr/bin/python3 $HERE/kwin.py"
for tool in kwin_wayland kded5 plasmashell kbuildsycoca5; do
    command -v "$tool" >/dev/null 2>&1 || fail "$tool is missing (the test package list installs it)"
done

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
# At 200 % KWin runs Xwayland too, and tells the display it chose to a
# program it starts.
XWAYLAND=""
if [ "$SCALE" != 1 ]; then
    printf '#!/bin/sh\necho "$DISPLAY" >"%s"\n' "$TMP/x-display" >"$TMP/tell-display.sh"
    chmod +x "$TMP/tell-display.sh"
    set -- --xwayland "$TMP/tell-display.sh"
elif [ -n "$SEAM" ]; then
    set -- --output-count 2
else
    set --
fi
KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 "$KWIN_BIN" --virtual --width "$W" --height "$H" --scale "$SCALE" \
    --socket wayland-test --no-lockscreen "$@" >"$TMP/kwin.log" 2>&1 &
PIDS="$PIDS $!"
if [ "$SCALE" != 1 ]; then
    wait_for '[ -s "$TMP/x-display" ]' || no_xwayland
    XWAYLAND="$(cat "$TMP/x-display")"
fi
wait_for '[ -S "$XDG_RUNTIME_DIR/wayland-test" ] && dbus-send --session --print-reply --dest=org.kde.KWin /KWin org.kde.KWin.currentDesktop' \
    || fail "KWin did not start"
export WAYLAND_DISPLAY=wayland-test
shot "$TMP/empty.png" || fail "KWin takes no screenshot"

if [ -n "$SEAM" ]; then
    # A Plasma session as it comes: its settings portal, Breeze Dark.
    export XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5
    PORTAL_KDE="$(ls /usr/lib/*/libexec/xdg-desktop-portal-kde /usr/libexec/xdg-desktop-portal-kde 2>/dev/null | head -1)"
    [ -x "$PORTAL_KDE" ] && [ -x /usr/libexec/xdg-desktop-portal ] \
        || fail "xdg-desktop-portal or its KDE back end is missing (the test package list installs them)"
    named() {
        dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.NameHasOwner string:"$1" | grep -q "boolean true"
    }
    QT_QPA_PLATFORM=wayland "$PORTAL_KDE" >"$TMP/portal-kde.log" 2>&1 &
    PIDS="$PIDS $!"
    wait_for 'named org.freedesktop.impl.portal.desktop.kde' || fail "the portal's KDE back end took no name"
    /usr/libexec/xdg-desktop-portal >"$TMP/portal.log" 2>&1 &
    PIDS="$PIDS $!"
    wait_for 'named org.freedesktop.portal.Desktop' || fail "the settings portal took no name"
    QT_QPA_PLATFORM=wayland plasma-apply-colorscheme BreezeDark >"$TMP/scheme.log" 2>&1 || fail "plasma-apply-colorscheme BreezeDark failed"
fi

# Plasma's own services are Qt 5: they start on xcb unless told.
start_plasma wayland

if [ -n "$SEAM" ]; then
    # The panel's output (the first) to the right of the other, and the
    # panel holding its system tray alone, at its left end.
    QT_QPA_PLATFORM=wayland kscreen-doctor output.Virtual-0.position.$W,0 output.Virtual-1.position.0,0 >"$TMP/kscreen.log" 2>&1 \
        || fail "kscreen-doctor did not place the outputs"
    plasma_script "for (const w of panels()[0].widgets()) { if (w.type != 'org.kde.plasma.systemtray') w.remove(); }" \
        >/dev/null || fail "the panel kept its other widgets"
fi

# The panel, as KWin has it: along the bottom of the screen.
PANEL_X=0
[ -n "$SEAM" ] && PANEL_X=$W
panel_placed() {
    set -- $($KWIN panels "$TMP/kwin.log" | head -1)
    [ "$#" -eq 4 ] && [ "$4" -gt 0 ] && [ $(($2 + $4)) -eq "$H" ] && [ "$1" -eq "$PANEL_X" ] || return 1
    PANEL_H=$4
}
wait_for panel_placed 120 || fail "Plasma placed no panel along the bottom ($($KWIN panels "$TMP/kwin.log" | tr '\n' ';'))"
PANEL_EDGE=bottom
PANEL_BOX="$PANEL_X $((H - PANEL_H)) $W $PANEL_H"
echo "$NAME: Plasma's panel is $PANEL_H px high"

if [ -n "$SEAM" ]; then start_pointer $((2 * W)) "$H"; else start_pointer "$W" "$H"; fi
REST_X=$((W / 2))
REST_Y=$((H / 2))
pointer move "$REST_X" "$REST_Y"
shot "$TMP/no-item.png"

# With no window open: the item shows in the tray.
start_app
wait_for item_drawn || fail "the panel drew no item"
echo "$NAME: the item is drawn at $IX,$IY"
shot "$SHOTS/$NAME-item.png"

windows() { $KWIN windows "$TMP/kwin.log"; }
# Plasma's menu and the popup are read where KWin has them, once no tooltip
# shows: a pointer that rests on the item a moment, as on a busy machine,
# brings up the item's tooltip beside the menu, and its lines read as rows.
no_tooltip() { ! $KWIN popups "$TMP/kwin.log" | grep -q '^tooltip '; }
plasma_menu() {
    no_tooltip && $KWIN popups "$TMP/kwin.log" \
        | awk '$1 == "menu" { print $2, $3, $4, $5; found = 1; exit } END { exit !found }'
}
MENU_BOX=plasma_menu
# The popup's box as the last opening found it.
popup_box() { no_tooltip && echo "$X $Y $PW $PH"; }
POPUP_BOX=popup_box

main_active() { windows | grep -q '^true .* halvorin Overview — Halvorin$'; }
# KWin names a second window of the same title "Cover <2>".
cover_active() { windows | grep -Eq '^true .* Cover( <[0-9]+>)?$'; }

# The popup: a left click on the item maps it with the focus, above the
# panel, beside the icon and never over it, at every opening; it is no
# window of the task manager's or the window switcher's. A click elsewhere,
# a second click on the icon and Escape unmap it.
popup() { windows | grep -v ' — Halvorin$' | grep ' halvorin '; }
popup_settled() {
    mv -f "$TMP/popup-now" "$TMP/popup-before" 2>/dev/null || true
    popup | head -1 >"$TMP/popup-now"
    [ -s "$TMP/popup-now" ] && cmp -s "$TMP/popup-now" "$TMP/popup-before"
}
OPENING=0
open_popup() {
    rm -f "$TMP/popup-now" "$TMP/popup-before"
    OPENING=$((OPENING + 1))
    click "$IX" "$IY" 1
    wait_for 'popup | grep -q ^true' || fail "a left click on the item mapped no popup with the focus ($(windows | tr '\n' ';'))"
    # Rows that come or go as it opens (the first busiest processes after a
    # start) change its height, and KWin takes its new place a moment before
    # its new size: it is read until two readings agree.
    wait_for popup_settled || fail "the popup did not keep still ($(windows | tr '\n' ';'))"
    set -- $(cat "$TMP/popup-now")
    X=$2 Y=$3 PW=$4 PH=$5
    echo "$NAME: opening $OPENING: clicked $IX,$IY; popup at $X,$Y, $PW x $PH; the panel's edge at $((H - PANEL_H))"
    # Plasma sends the icon's middle, so the popup stands right against the
    # panel (within a row or two of Qt's own scale), clear of it.
    [ $((Y + PH)) -le "$ITOP" ] || fail "opening $OPENING: the popup ($X,$Y $PW x $PH) covers the icon (from row $ITOP)"
    edge=$((H - PANEL_H))
    [ $((Y + PH)) -le "$edge" ] && [ $((Y + PH)) -ge $((edge - 3)) ] \
        || fail "opening $OPENING: the popup ($X,$Y $PW x $PH) does not stand against the panel's edge at $edge"
    [ "$X" -le "$IX" ] && [ "$IX" -lt $((X + PW)) ] \
        || fail "opening $OPENING: the popup ($X,$Y $PW x $PH) is not beside the icon at $IX"
    [ "$6" = false ] || fail "opening $OPENING: the popup shows in the task manager"
    [ "$7" = false ] || fail "opening $OPENING: the popup shows in the window switcher"
    if [ "$OPENING" -le 3 ]; then
        pointer move "$REST_X" "$REST_Y"
        shot "$SHOTS/$NAME-popup-$OPENING.png"
    fi
}
# A click on the icon: the next opening, or with the popup shown the click
# that closes it.
click_icon() { if popup | grep -q ^true; then click "$IX" "$IY" 1; else open_popup; fi; }
# Opens the popup, checks it, and closes it with a click elsewhere.
popup_beside_icon() {
    open_popup
    click "$REST_X" "$REST_Y" 1
    wait_for '! popup' || fail "$1: a click elsewhere left the popup mapped ($(windows | tr '\n' ';'))"
    echo "$NAME: $1: the popup opened beside the icon and closed on a click elsewhere"
}

# Quits the application and waits until the panel shows the tray without
# it: the panel as it is then, its clock as it is now, is what the item is
# looked for against when the application starts again.
restart_app() {
    kill "$APP_PID"
    wait_for '! kill -0 "$APP_PID"' || fail "the application did not quit on SIGTERM"
    wait "$APP_PID" 2>/dev/null || true
    APP_PID=""
    [ -s "$TMP/empty-tray.png" ] || cp "$TMP/no-item.png" "$TMP/empty-tray.png"
    wait_for item_gone || fail "the item stayed in the panel after the application quit"
}
item_gone() {
    shot "$TMP/no-item.png" || return 1
    ! $PICTURE first "$TMP/empty-tray.png" "$TMP/no-item.png" $((IX - 12)) "$ITOP" 24 $((IBOTTOM - ITOP))
}

if [ -n "$SEAM" ]; then
    [ "$IX" -lt $((W + 80)) ] || fail "the icon ($IX) is not by the seam at $W"
    open_popup
    [ "$X" -eq "$W" ] \
        || fail "the popup ($X,$Y $PW x $PH) does not stand over its icon at $IX flush with the seam at $W"
    click "$REST_X" "$REST_Y" 1
    wait_for '! popup' || fail "a click elsewhere left the popup mapped ($(windows | tr '\n' ';'))"
    echo "$NAME: by the seam, the popup stands at $X,$Y over its icon at $IX"
    # Back to Plasma's default scheme, which Plasma writes with no name.
    QT_QPA_PLATFORM=wayland plasma-apply-colorscheme BreezeLight >>"$TMP/scheme.log" 2>&1 || fail "plasma-apply-colorscheme BreezeLight failed"
    light_popup() {
        shot "$TMP/light.png" && [ "$(pixel "$TMP/light.png" $((X + 4)) $((Y + 2)))" = EFF0F1 ]
    }
    open_popup
    wait_for light_popup \
        || fail "after the switch to Breeze Light the popup is drawn on #$(pixel "$TMP/light.png" $((X + 4)) $((Y + 2)))"
    pointer move "$REST_X" "$REST_Y"
    shot "$SHOTS/$NAME-popup-breeze-light.png"
    echo "$NAME: after the switch back to Breeze Light the popup is drawn in its colours"
    exit 0
fi

if [ "$SCALE" != 1 ]; then
    popup_beside_icon "scale$SCALE"
    # Qt's own scale on top of the screen's: the application lays out in
    # pixels four device pixels wide, KWin in pixels two wide.
    restart_app
    export QT_SCALE_FACTOR=2
    start_app
    wait_for item_drawn || fail "the panel drew no item for the application at QT_SCALE_FACTOR=2"
    popup_beside_icon "scale$SCALE-qt2"
    # Through Xwayland, the same panel's point: beside the icon, and off the
    # task bar and the window switcher.
    restart_app
    unset QT_SCALE_FACTOR
    export DISPLAY="$XWAYLAND" QT_QPA_PLATFORM=xcb
    start_app
    wait_for item_drawn || fail "the panel drew no item for the application under Xwayland"
    popup_beside_icon "scale$SCALE-xwayland"
    # Every click acts: round after round, a click on the icon closes the
    # open popup and the next, as soon as a hand gives it, opens it again.
    # The two land 10 px apart on the icon, as Plasma takes two clicks
    # closer than that within its double-click time for a double click. The
    # clicks Plasma passes on are counted on the bus: on a loaded machine it
    # now and then lets one go, and a round it gave both of is one the
    # application must answer.
    dbus-monitor --session "type='method_call',interface='org.kde.StatusNotifierItem',member='Activate'" \
        >"$TMP/activations" 2>/dev/null &
    PIDS="$PIDS $!"
    activations() { grep -c 'member=Activate' "$TMP/activations" || true; }
    wait_for '[ -s "$TMP/activations" ]' || fail "dbus-monitor watches nothing"
    click "$IX" "$IY" 1
    wait_for 'popup | grep -q ^true' || fail "a click on the item mapped no popup ($(windows | tr '\n' ';'))"
    press_at() { pointer move "$1" "$IY"; pointer down 1; sleep 0.1; pointer up 1; }
    round=0
    again=0
    while [ "$round" -lt "${CLICK_ROUNDS:-25}" ]; do
        [ "$again" -le 10 ] || fail "Plasma passed on only one of two clicks in $again rounds"
        before="$(activations)"
        press_at $((IX - 5))
        press_at $((IX + 5))
        if ! wait_for '[ "$(activations)" -ge $((before + 2)) ]' 10; then
            echo "$NAME: Plasma passed on $(($(activations) - before)) of two clicks; the round again"
            again=$((again + 1))
            popup | grep -q ^true || click "$IX" "$IY" 1
            wait_for 'popup | grep -q ^true' 20 || fail "a click on the item mapped no popup ($(windows | tr '\n' ';'))"
            continue
        fi
        round=$((round + 1))
        wait_for 'popup | grep -q ^true' 20 \
            || fail "round $round: the click right after the one that closed the popup opened nothing ($(windows | tr '\n' ';'))"
    done
    echo "$NAME: scale$SCALE-xwayland: in $round rounds a click on the icon closed the popup and the next opened it"
    exit 0
fi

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

open_popup
click "$REST_X" "$REST_Y" 1
wait_for '! popup' || fail "a click elsewhere left the popup mapped ($(windows | tr '\n' ';'))"
echo "kwin: the popup opened beside the icon and closed on a click elsewhere"
second_click_closes click_icon 'popup | grep -q ^true'
echo "kwin: a second click on the icon closed the popup"
escape_closes open_popup 'popup | grep -q ^true' 1
echo "kwin: Escape closed the popup"

WORK_BOX="0 0 $W $((H - PANEL_H))"
popup_row_brings_forward open_popup 'popup | grep -q ^true' cover_active main_active
echo "kwin: Open main window in the popup brought the covered main window forward"

settings_brings_forward cover_active "windows | grep -q '^true .* halvorin Settings — Halvorin$'"
echo "kwin: Settings… in the panel's menu brought the covered main window forward on its Settings tab"

# The popup placed again whenever its rows change its height while it is
# open, as KWin ignores a shown window's own move: grown, it stays against
# the panel; shrunk, no gap opens. The application's popup, on its own, with
# the busiest processes the test gives it.
POPUP_TEST="$(dirname "$POINTER")/wayland_test_popup"
mkfifo "$TMP/popup-test.in"
"$POPUP_TEST" <"$TMP/popup-test.in" >"$TMP/popup-test.out" 2>"$TMP/popup-test.log" &
PIDS="$PIDS $!"
exec 8>"$TMP/popup-test.in"
test_popup() { windows | awk '$8 == "popup-test" { print $2, $3, $4, $5; exit }'; }
last_size() { awk '$1 == "size" { h = $3 } END { print h }' "$TMP/popup-test.out"; }
# Against the panel's edge (within a row or two), at the height it told.
against_panel() {
    set -- $(test_popup)
    [ "$#" -eq 4 ] && [ "$4" -eq "$(last_size)" ] && [ $(($2 + $4)) -le "$edge" ] && [ $(($2 + $4)) -ge $((edge - 3)) ]
}
echo "processes 0" >&8
echo "open $IX $IY" >&8
wait_for 'grep -q "^open " "$TMP/popup-test.out"' || fail "the popup on its own did not open"
wait_for against_panel || fail "the popup on its own ($(test_popup)) does not stand against the panel's edge at $edge"
for rows in 3 1; do
    before="$(last_size)"
    echo "processes $rows" >&8
    wait_for '[ "$(last_size)" != "$before" ]' || fail "$rows busiest processes left the popup $before high"
    wait_for against_panel 30 \
        || fail "with $rows busiest processes, the popup ($(test_popup), $(last_size) high) left the panel's edge at $edge"
    echo "kwin: with $rows busiest processes the popup, $(last_size) high, stands against the panel at $(test_popup)"
done
