#!/bin/sh
# The tray on sway with waybar's tray, headless, clicked with a virtual
# pointer: the item shows in the bar; "Open main window" in waybar's own
# menu maps the main window and, with the main window in a tab behind
# another window, gives it sway's focus; a left click maps the popup with
# the focus, a click elsewhere or a second click on the icon unmaps it; the
# popup's own "Open main window" brings the covered window forward, and so
# does "Settings…" in waybar's menu, on the Settings tab; opened again
# after a row was chosen, the popup shows no row highlighted, natively and
# through Xwayland. Then the login order of a sway config's exec lines:
# Halvorin first, waybar a moment later; the main window opened meanwhile
# closes once the bar takes the item.
#
# sway refuses to run as root, and CI runs as root: the test then enters
# its private namespaces as root and runs as nobody there, with the whole
# session (bus, compositor, bar, app) under it.
# Usage: sway.sh APP POINTER COVER. HALVORIN_SHOTS keeps the screenshots.
set -eu
. "$(cd "$(dirname "$0")" && pwd)/../private-namespaces.sh"
enter_private_namespaces "$0" "$@"
if [ "$(id -u)" = 0 ]; then
    for binary in "$1" "$2" "$3"; do
        setpriv --reuid=nobody --regid=nogroup --clear-groups test -x "$binary" \
            || { echo "FAIL: sway: nobody cannot run $binary (a folder on its way is closed to others)" >&2; exit 1; }
    done
    # nobody keeps its screenshots in a folder of its own; they are copied
    # to the one asked for afterwards, which stays root's.
    shots="$(mktemp -d)"
    chown nobody "$shots"
    status=0
    setpriv --reuid=nobody --regid=nogroup --clear-groups env TMPDIR=/tmp HALVORIN_SHOTS="$shots" "$0" "$@" \
        || status=$?
    if [ -n "${HALVORIN_SHOTS:-}" ]; then
        mkdir -p "$HALVORIN_SHOTS"
        cp "$shots"/*.png "$HALVORIN_SHOTS"/ 2>/dev/null || true
    fi
    rm -rf "$shots"
    exit "$status"
fi
APP="$1"
POINTER="$2"
COVER="$3"
NAME=sway
. "$(cd "$(dirname "$0")" && pwd)/session.sh"
W=1600
H=900
BAR=30
for tool in sway swaymsg waybar grim; do
    command -v "$tool" >/dev/null 2>&1 || fail "$tool is missing (the test package list installs it)"
done
export NO_AT_BRIDGE=1

shot() { grim "$1"; }

cat >"$TMP/sway.conf" <<CONF
output HEADLESS-1 resolution ${W}x$H
output * bg #$BACKGROUND solid_color
# The pointer crosses windows on its way to the bar: focus only by clicks.
focus_follows_mouse no
# Windows stack as tabs: a new one covers the one before.
workspace_layout tabbed
CONF
mkdir -p "$XDG_CONFIG_HOME/waybar"
cat >"$XDG_CONFIG_HOME/waybar/config" <<CONF
{"layer": "top", "position": "top", "height": $BAR, "modules-right": ["tray"], "tray": {"icon-size": 22, "spacing": 8}}
CONF

session_bus
WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman sway -c "$TMP/sway.conf" >"$TMP/sway.log" 2>&1 &
PIDS="$PIDS $!"
wait_for 'ls "$XDG_RUNTIME_DIR"/sway-ipc.*.sock && ls "$XDG_RUNTIME_DIR"/wayland-*.lock' || fail "sway did not start"
SWAYSOCK="$(ls "$XDG_RUNTIME_DIR"/sway-ipc.*.sock | head -1)"
WAYLAND_DISPLAY="$(basename "$(ls "$XDG_RUNTIME_DIR"/wayland-*.lock | head -1)" .lock)"
export SWAYSOCK WAYLAND_DISPLAY
wait_for 'swaymsg -t get_outputs' || fail "sway does not answer"
# sway makes its Xwayland's sockets as it starts; without them the
# application under Xwayland later finds no display.
swaymsg exec "echo \$DISPLAY >$TMP/x-display" >/dev/null
wait_for '[ -s "$TMP/x-display" ]' || fail "sway ran no command to tell its Xwayland display"
grep -q . "$TMP/x-display" || no_xwayland
wait_for 'shot "$TMP/empty.png" && background_shown "$TMP/empty.png"' || fail "sway's background is not the plain colour asked for"

waybar >"$TMP/waybar.log" 2>&1 &
WAYBAR_PID=$!
PIDS="$PIDS $WAYBAR_PID"
# waybar's tray is its own watcher; the bar is drawn once the screen changes.
watcher_up() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
        string:org.kde.StatusNotifierWatcher | grep -q true
}
wait_for watcher_up || fail "waybar's tray took no watcher name"
wait_for 'shot "$TMP/no-item.png" && [ "$(pixel "$TMP/no-item.png" $((W / 2)) $((BAR / 2)))" != "$(pixel "$TMP/empty.png" $((W / 2)) $((BAR / 2)))" ]' \
    || fail "waybar drew no bar"
# The pointer rests at the bar's far end, where its shape never changes and
# it is in no picture the test compares.
REST_X=2
REST_Y=$((BAR / 2))
PANEL_BOX="40 0 $((W - 40)) $BAR"
PANEL_EDGE=top
PANEL_H=$BAR
start_pointer "$W" "$H"
pointer move "$REST_X" "$REST_Y"
shot "$TMP/no-item.png"

start_app
# The tray stands alone in the bar: whatever ink came is the item.
ITEM_GAP=40
wait_for item_drawn || fail "the bar drew no item"
echo "sway: the item is drawn at $IX,$IY"
shot "$SHOTS/sway-item.png"

# The tree's windows as "app_id focused visible title", one a line.
windows() {
    swaymsg -t get_tree | /usr/bin/python3 -c '
import json, sys
def walk(n):
    if n.get("type") in ("con", "floating_con") and n.get("pid"):
        # An Xwayland window has no app_id: its X instance name stands in.
        name = n.get("app_id") or (n.get("window_properties") or {}).get("instance") or "-"
        print(name, n["focused"], n.get("visible"), n.get("name"))
    for c in n.get("nodes", []) + n.get("floating_nodes", []):
        walk(c)
walk(json.load(sys.stdin))'
}
main_focused() { windows | grep -q '^halvorin True True .*— Halvorin$'; }
cover_focused() { windows | grep -q '^cover True True Cover$'; }

# The panel's own menu acts: "Open main window" maps the window, focused.
choose open first
wait_for main_focused || fail "Open main window in waybar's menu did not focus the main window ($(windows | tr '\n' ';'))"

# Another window over it: a tab that hides the main window.
"$COVER" >"$TMP/cover.log" 2>&1 &
PIDS="$PIDS $!"
wait_for cover_focused || fail "the other window did not take the focus ($(windows | tr '\n' ';'))"
windows | grep -q '^halvorin False False' || fail "the main window is not hidden behind the other one"
pointer move "$REST_X" "$REST_Y"
shot "$SHOTS/sway-covered-before.png"
choose bring-forward first
wait_for main_focused || fail "with another window over it, Open main window in waybar's menu did not focus the main window ($(windows | tr '\n' ';'))"
pointer move "$REST_X" "$REST_Y"
shot "$SHOTS/sway-covered-after.png"
echo "sway: Open main window in waybar's menu brought the covered main window forward"

# The popup: a left click on the item maps it (sway places it) with the
# focus; a click on another window unmaps it.
popup() { windows | grep '^halvorin ' | grep -v ' — Halvorin$'; }
click "$IX" "$IY" 1
wait_for 'popup | grep -q " True True "' || fail "a left click on the item mapped no popup with the focus ($(windows | tr '\n' ';'))"
echo "sway: the popup: $(popup)"
pointer move "$REST_X" "$REST_Y"
shot "$SHOTS/sway-popup.png"
# sway centres the popup: the click lands in the corner, on the main window.
click 40 $((H - 40)) 1
wait_for '! popup' || fail "a click on another window left the popup mapped ($(windows | tr '\n' ';'))"
echo "sway: the popup opened and closed on a click elsewhere"
second_click_closes 'click "$IX" "$IY" 1' 'popup | grep -q " True True "'
echo "sway: a second click on the icon closed the popup"

# Below the tabs' titles, which change with the focus.
WORK_BOX="0 $((BAR + 40)) $W $((H - BAR - 40))"
popup_row_brings_forward 'click "$IX" "$IY" 1' 'popup | grep -q " True True "' cover_focused main_focused
echo "sway: Open main window in the popup brought the covered main window forward"

settings_brings_forward cover_focused "windows | grep -q '^halvorin True True Settings — Halvorin$'"
echo "sway: Settings… in the panel's menu brought the covered main window forward on its Settings tab"

# A row chosen in the popup once more: "Open main window" was under the
# pointer as the popup closed, and a Wayland window is never told that the
# pointer left it (under Xwayland, X is told nothing of where the pointer
# went). Opened again from the icon, no row shows the highlight: at the
# popup's right edge each action's row is the popup's own ground, as beside
# its first row. $1 names the run.
no_row_highlighted_again() {
    run="$1"
    popup_row_brings_forward 'click "$IX" "$IY" 1' 'popup | grep -q " True True "' cover_focused main_focused
    wait_for '! popup' || fail "the popup stayed mapped after its row was chosen"
    # A still window in front, so the popup is all that changes on the screen.
    "$COVER" >"$TMP/cover-still.log" 2>&1 &
    PIDS="$PIDS $!"
    wait_for cover_focused || fail "another window did not take the focus ($(windows | tr '\n' ';'))"
    pointer move "$REST_X" "$REST_Y"
    shot "$TMP/popup-closed.png"
    click "$IX" "$IY" 1
    wait_for 'popup | grep -q " True True "' || fail "a click on the item mapped no popup again ($(windows | tr '\n' ';'))"
    pointer move "$REST_X" "$REST_Y"
    rm -f "$TMP/popup-rows" "$TMP/popup-actions" "$TMP/popup-actions.before"
    wait_for popup_rows 30 || fail "no rows of text in the popup opened again"
    set -- $($HOST changed "$TMP/popup-closed.png" "$TMP/popup-open.png" $WORK_BOX)
    edge=$(($1 + $3 - 6))
    ground="$edge $(($2 + 4))"
    points=""
    while read -r _ y; do points="$points $edge $y"; done <"$TMP/popup-actions"
    cp "$TMP/popup-open.png" "$SHOTS/sway-$run-popup-again.png"
    $PICTURE same "$TMP/popup-open.png" $ground $points \
        || fail "$run: a row of the popup opened again shows the highlight (rows at$points, ground at $ground)"
    echo "sway: $run: the popup opened again with no row highlighted"
    click 40 $((H - 40)) 1
    wait_for '! popup' || fail "a click on another window left the popup mapped"
}
no_row_highlighted_again wayland

# The same through sway's Xwayland: the application started again as an X
# client.
printf '#!/bin/sh\nDISPLAY="%s" QT_QPA_PLATFORM=xcb exec "%s"\n' "$(cat "$TMP/x-display")" "$APP" >"$TMP/app-x11.sh"
chmod +x "$TMP/app-x11.sh"
kill "$APP_PID"
wait_for '! kill -0 "$APP_PID"' || fail "the application did not quit on SIGTERM"
wait "$APP_PID" 2>/dev/null || true
cp "$TMP/no-item.png" "$TMP/empty-tray.png"
item_gone() {
    shot "$TMP/no-item.png" || return 1
    ! $PICTURE first "$TMP/empty-tray.png" "$TMP/no-item.png" $((IX - 12)) "$ITOP" 24 $((IBOTTOM - ITOP))
}
wait_for item_gone || fail "the item stayed in the bar after the application quit"
APP_NATIVE="$APP"
APP="$TMP/app-x11.sh"
start_app
wait_for item_drawn || fail "the bar drew no item for the application under Xwayland"
# Opened once until its busiest processes show: rows that come later would
# move the rows read for the click.
all_rows() { popup_rows && [ "$(wc -l <"$TMP/popup-rows")" -ge 8 ]; }
pointer move "$REST_X" "$REST_Y"
shot "$TMP/popup-closed.png"
click "$IX" "$IY" 1
wait_for 'popup | grep -q " True True "' || fail "a click on the item mapped no popup under Xwayland ($(windows | tr '\n' ';'))"
pointer move "$REST_X" "$REST_Y"
wait_for all_rows 30 || fail "the popup under Xwayland shows no busiest processes"
click 40 $((H - 40)) 1
wait_for '! popup' || fail "a click on another window left the popup mapped"
no_row_highlighted_again xwayland
APP="$APP_NATIVE"

# Login order: Halvorin and waybar started by the config's exec lines,
# Halvorin first. With no tray yet the main window opens; once the bar
# takes the item it closes again, Halvorin still running.
kill "$APP_PID" "$WAYBAR_PID"
wait_for '! kill -0 "$APP_PID"' || fail "the application did not quit on SIGTERM"
wait_for '! kill -0 "$WAYBAR_PID"' || fail "waybar did not quit on SIGTERM"
wait "$APP_PID" 2>/dev/null || true
wait "$WAYBAR_PID" 2>/dev/null || true
wait_for '! watcher_up' || fail "waybar's watcher outlived waybar"
wait_for '! windows | grep -q "^halvorin "' || fail "Halvorin's windows outlived it"
"$APP" >"$TMP/app-login.log" 2>&1 &
APP_PID=$!
wait_for 'windows | grep -q "^halvorin .* — Halvorin$"' || fail "at login with no tray yet, the main window did not open"
waybar >"$TMP/waybar-login.log" 2>&1 &
PIDS="$PIDS $!"
ITEM="$($HOST item)" || fail "the item did not register with the bar started after Halvorin"
wait_for '! windows | grep -q "^halvorin .* — Halvorin$"' \
    || fail "the main window opened for want of a tray stayed open once the bar took the item ($(windows | tr '\n' ';'))"
kill -0 "$APP_PID" 2>/dev/null || fail "Halvorin ended with its main window"
shot "$SHOTS/sway-login.png"
echo "sway: the main window opened at login closed once the bar started after Halvorin took the item"
