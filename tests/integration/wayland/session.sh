# Sourced by each compositor's test: a temporary folder with the user's
# folders and a private runtime folder, a private session bus, the pointer,
# and the helpers the three tests share. Whatever a test started (PIDS) is
# stopped on exit, also when it fails.
#
# Expects APP, POINTER and COVER (the binaries) and NAME (the compositor).
HERE="$(cd "$(dirname "$0")" && pwd)"
. "$HERE/../private-bus.sh"
. "$HERE/../reap.sh"
HOST="/usr/bin/python3 $HERE/../tray/host.py"
PICTURE="/usr/bin/python3 $HERE/picture.py"
TMP="$(mktemp -d)"
SHOTS="${HALVORIN_SHOTS:-$TMP/shots}"
mkdir -p "$SHOTS"
PIDS=""
APP_PID=""
BUS_PID=""

cleanup() {
    exec 7>&- 2>/dev/null || true
    # The app first, then what it talks to, last started first.
    for pid in $APP_PID $(echo $PIDS | tr ' ' '\n' | tac) $BUS_PID; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in $APP_PID $PIDS; do
        reap "$pid"
    done
    # What is left behind is said, but never fails a test that passed.
    if [ -n "${KEEP_TMP:-}" ]; then
        echo "kept $TMP"
    else
        rm -rf "$TMP" 2>/dev/null || echo "note: could not remove all of $TMP" >&2
    fi
}
trap cleanup EXIT
trap 'exit 1' INT TERM

fail() {
    echo "FAIL: $NAME: $*" >&2
    for log in "$TMP"/*.log; do
        [ -s "$log" ] && tail -n 15 "$log" | sed "s|^|  $(basename "$log"): |" >&2
    done
    shot "$SHOTS/$NAME-failed.png" 2>/dev/null || true
    exit 1
}

# A compositor that cannot start its Xwayland: most often for the folder of
# the X sockets, which X servers need as the system makes it (mode 1777,
# root's) and which is named with its mode.
no_xwayland() {
    if [ -d /tmp/.X11-unix ]; then
        folder="/tmp/.X11-unix is mode $(stat -c %a /tmp/.X11-unix), owned by $(stat -c %U /tmp/.X11-unix)"
    else
        folder="there is no /tmp/.X11-unix"
    fi
    fail "could not start its Xwayland ($folder; X servers need it mode 1777, owned by root)"
}

# Polls a command until it holds, for up to a minute (or $2 seconds): on a
# busy machine a compositor may take many seconds to start or a window to
# map. A test waits on what it needs this way, never for a fixed time.
wait_for() {
    deadline=$(($(date +%s) + ${2:-60}))
    until eval "$1" >/dev/null 2>&1; do
        [ "$(date +%s)" -ge "$deadline" ] && return 1
        sleep 0.2
    done
}

# The user's folders, nothing of the real user's; a runtime folder only the
# user reads, as compositors require.
mkdir -p "$TMP/home" "$TMP/config" "$TMP/data" "$TMP/cache" "$TMP/runtime"
chmod 700 "$TMP/runtime"
export HOME="$TMP/home" XDG_CONFIG_HOME="$TMP/config" XDG_DATA_HOME="$TMP/data" XDG_CACHE_HOME="$TMP/cache" \
    XDG_RUNTIME_DIR="$TMP/runtime"
unset WAYLAND_DISPLAY DISPLAY QT_QPA_PLATFORM SWAYSOCK || true

session_bus() {
    start_private_bus "$TMP" || fail "dbus-daemon could not start a session bus"
}

# The pointer on the compositor's seat, fed through a pipe: each command is
# answered once the compositor has taken it.
start_pointer() {
    mkfifo "$TMP/pointer.in"
    $POINTER "$1" "$2" <"$TMP/pointer.in" >"$TMP/pointer.out" 2>"$TMP/pointer.log" &
    PIDS="$PIDS $!"
    exec 7>"$TMP/pointer.in"
    POINTER_SENT=0
    wait_for '[ "$(grep -c ok "$TMP/pointer.out")" -ge 1 ]' 30 || fail "the compositor gave the test no pointer"
}
pointer() {
    echo "$*" >&7
    POINTER_SENT=$((POINTER_SENT + 1))
    wait_for '[ "$(grep -c ok "$TMP/pointer.out")" -gt "$POINTER_SENT" ]' 30 || fail "the pointer did not take '$*'"
}
# A press and a release, as a hand gives them: menus ignore a release that
# comes with the press.
click() {
    pointer move "$1" "$2"
    sleep 0.2
    pointer down "$3"
    sleep 0.1
    pointer up "$3"
}

# The application as a desktop starts it: the compositor's display, no
# platform chosen (Qt takes its wayland plugin), the private bus.
start_app() {
    # No alerts: on a busy machine the CPU alert's notice opens over the
    # panel's menu and the popup and takes clicks meant for their rows.
    mkdir -p "$XDG_CONFIG_HOME/Halvorin"
    printf '[General]\nalerts.master.enabled=false\n' >"$XDG_CONFIG_HOME/Halvorin/Halvorin.conf"
    "$APP" >"$TMP/app.log" 2>&1 &
    APP_PID=$!
    ITEM="$($HOST item)" || fail "the item did not register with the panel's watcher"
    # The glyph gives way to the first measured figure after a moment: the
    # item is found once it stands as it stays.
    wait_for '$HOST props "$ITEM" | grep -Eq "^XAyatanaLabel=[0-9]+%\$"' || fail "the item shows no figure"
}

# The item's box: what the application added to the panel's row, between
# $TMP/no-item.png and a new screenshot. Sets IX, IY (its middle), ITOP and
# IBOTTOM (the rows its ink spans), and
# AWAY_BOX: the region beside the panel around the item, where its menu opens.
item_drawn() {
    shot "$TMP/now.png" || return 1
    box="$($PICTURE first "$TMP/no-item.png" "$TMP/now.png" $PANEL_BOX ${ITEM_GAP:-3})" || return 1
    set -- $box
    [ "$3" -le 160 ] && [ "$4" -le 64 ] || return 1
    IX=$(($1 + $3 / 2))
    IY=$(($2 + $4 / 2))
    ITOP=$2
    IBOTTOM=$(($2 + $4))
    left=$((IX - 400))
    [ "$left" -lt 0 ] && left=0
    [ $((left + 800)) -gt "$W" ] && left=$((W - 800))
    if [ "$PANEL_EDGE" = top ]; then AWAY_BOX="$left $PANEL_H 800 400"; else AWAY_BOX="$left $((H - PANEL_H - 400)) 800 400"; fi
}

# The panel's own menu, opened with a right click on the item: the rows of
# text in what appeared off the panel, in $TMP/menu-rows (x y, top down).
# The exported rows are "Open main window", "Settings…", "Quit Halvorin":
# the last three bands of ink. A menu's rounded top edge over a window may
# read as one more band above them. A menu that slides or fades in on a busy
# machine is read again until two pictures in a row agree on its rows.
# Where the compositor tells where the menu is, MENU_BOX is the command that
# prints its box: then nothing else that shows beside the panel (the item's
# tooltip) is taken for part of it.
menu_shown() {
    shot "$TMP/menu-open.png" || return 1
    if [ -n "${MENU_BOX:-}" ]; then
        box="$(eval "$MENU_BOX")" || return 1
    else
        box="$($HOST changed "$TMP/menu-closed.png" "$TMP/menu-open.png" $AWAY_BOX)" || return 1
    fi
    set -- $box
    [ "$3" -lt 600 ] && [ "$4" -lt 400 ] || return 1 # a menu, not a window
    mv -f "$TMP/menu-rows" "$TMP/menu-rows.before" 2>/dev/null || true
    $HOST rows "$TMP/menu-open.png" $box | tail -n 3 >"$TMP/menu-rows" || return 1
    [ "$(wc -l <"$TMP/menu-rows")" -eq 3 ] && cmp -s "$TMP/menu-rows" "$TMP/menu-rows.before"
}
open_menu() {
    rm -f "$TMP/menu-rows" "$TMP/menu-rows.before"
    pointer move "$REST_X" "$REST_Y"
    shot "$TMP/menu-closed.png"
    click "$IX" "$IY" 3
    pointer move "$REST_X" "$REST_Y"
    # The menu is the panel's own: once in a while, on a loaded machine,
    # GNOME's extension lets a right click pass while it sets the item up
    # anew. A second one is what a user would do.
    if ! wait_for menu_shown 20; then
        echo "$NAME: $1: no menu after a right click on the item; clicking again"
        click "$IX" "$IY" 3
        pointer move "$REST_X" "$REST_Y"
    fi
    if ! wait_for menu_shown 30; then
        cp "$TMP/menu-open.png" "$SHOTS/$NAME-$1-no-menu.png" 2>/dev/null || true
        fail "$1: a right click on the item at $IX,$IY opened no menu of three rows ($(tr '\n' ' ' <"$TMP/menu-rows" 2>/dev/null))"
    fi
    cp "$TMP/menu-open.png" "$SHOTS/$NAME-$1-menu.png"
}
# Chooses "Open main window" (first), "Settings…" (second) or "Quit
# Halvorin" (last) in the panel's menu.
choose() {
    open_menu "$1"
    case "$2" in
        first) row="$(sed -n 1p "$TMP/menu-rows")" ;;
        second) row="$(sed -n 2p "$TMP/menu-rows")" ;;
        *) row="$(sed -n 3p "$TMP/menu-rows")" ;;
    esac
    set -- $row
    click "$1" "$2" 1
}

# The desktop behind every compositor's panel: one plain colour the test
# sets, whatever wallpaper the machine has installed, so that what changes
# on screen is the test's own doing.
BACKGROUND=2a4b5e
background_shown() { $PICTURE shows "$1" "$BACKGROUND" 4 $((H / 3)) $((W / 2)) $((H / 3)) $((W - 4)) $((H / 3)); }

# The colour of one pixel of a picture, as RRGGBB.
pixel() { convert "$1" -crop "1x1+$2+$3" +repage -format '%[hex:p{0,0}]' info:; }

# A second click on the icon closes the popup, and it stays closed: the
# panel taking the focus from the popup is no reason to open it again. $1
# opens it (the compositor's click on the icon), $2 holds while it is shown;
# the script's popup function lists it.
second_click_closes() {
    eval "$1"
    wait_for "$2" || fail "a click on the item mapped no popup ($(windows | tr '\n' ';'))"
    eval "$1"
    wait_for '! popup' || fail "a second click on the icon left the popup mapped ($(windows | tr '\n' ';'))"
    # One more round with the compositor before looking again.
    shot "$TMP/closed.png"
    ! popup || fail "the popup opened again after the second click on the icon"
}

# "Open main window" in the popup itself, with another window over the main
# window, makes the main window the active one. $1 opens the popup, $2 holds
# while it is shown, $3 while the other window is active, $4 while the main
# window is; WORK_BOX is the screen off the panel, where the popup opens.
popup_row_brings_forward() {
    "$COVER" >"$TMP/cover-again.log" 2>&1 &
    PIDS="$PIDS $!"
    wait_for "$3" || fail "another window did not take the focus ($(windows | tr '\n' ';'))"
    pointer move "$REST_X" "$REST_Y"
    shot "$TMP/popup-closed.png"
    eval "$1"
    wait_for "$2" || fail "a click on the item mapped no popup ($(windows | tr '\n' ';'))"
    # The hand leaves the icon for the popup: a pointer left on the icon
    # brings up the panel's tooltip, which may stand over the popup's side.
    pointer move "$REST_X" "$REST_Y"
    rm -f "$TMP/popup-rows" "$TMP/popup-actions" "$TMP/popup-actions.before"
    wait_for popup_rows 30 || fail "no rows of text in the popup ($(tr '\n' ' ' <"$TMP/popup-rows" 2>/dev/null))"
    # Its last rows: "Open main window", "Settings…", "Quit Halvorin".
    set -- $(head -n 1 "$TMP/popup-actions") "$4"
    click "$1" "$2" 1
    wait_for "$3" || fail "Open main window in the popup did not bring the covered main window forward ($(windows | tr '\n' ';'))"
}
# POPUP_BOX, where set, prints the popup's box as the compositor has it.
popup_rows() {
    shot "$TMP/popup-open.png" || return 1
    if [ -n "${POPUP_BOX:-}" ]; then
        box="$(eval "$POPUP_BOX")" || return 1
    else
        box="$($HOST changed "$TMP/popup-closed.png" "$TMP/popup-open.png" $WORK_BOX)" || return 1
    fi
    set -- $box
    [ "$3" -lt 600 ] && [ "$4" -lt 600 ] || return 1 # a popup, not a window
    mv -f "$TMP/popup-actions" "$TMP/popup-actions.before" 2>/dev/null || true
    $HOST rows "$TMP/popup-open.png" $box >"$TMP/popup-rows" || return 1
    tail -n 3 "$TMP/popup-rows" >"$TMP/popup-actions"
    # Read until two pictures agree on its actions, as the panel's menu is
    # read. The rows above them change with each second's figures and
    # processes: a name's ink moves its row's middle by a pixel or two.
    [ "$(wc -l <"$TMP/popup-rows")" -ge 4 ] && cmp -s "$TMP/popup-actions" "$TMP/popup-actions.before"
}

# "Settings…" in the panel's own menu, with another window over the main
# window, brings the main window forward on its Settings tab. $1 holds while
# the other window is active, $2 while the main window is, on that tab.
settings_brings_forward() {
    "$COVER" >"$TMP/cover-settings.log" 2>&1 &
    PIDS="$PIDS $!"
    wait_for "$1" || fail "another window did not take the focus ($(windows | tr '\n' ';'))"
    choose settings second
    wait_for "$2" || fail "with another window over it, Settings… in the panel's menu did not bring the main window forward on its Settings tab ($(windows | tr '\n' ';'))"
}

# Escape closes the popup. $1 opens it, $2 holds while it is shown, $3 is
# the compositor's Escape for the pointer's "key" command.
escape_closes() {
    eval "$1"
    wait_for "$2" || fail "a click on the item mapped no popup ($(windows | tr '\n' ';'))"
    pointer key "$3"
    wait_for '! popup' || fail "Escape left the popup mapped ($(windows | tr '\n' ';'))"
}

# Plasma's session on the running window manager: KDE's daemon with its status
# notifier watcher, the activity manager and plasmashell, until its tray has
# registered a host and its desktop shows the test's own plain colour.
# QPA: the platform Plasma's own services (Qt 5) start on.
start_plasma() {
    kamd=/usr/lib/x86_64-linux-gnu/libexec/kactivitymanagerd
    [ -x "$kamd" ] || kamd="$(ls /usr/lib/*/libexec/kactivitymanagerd 2>/dev/null | head -1)"
    [ -x "$kamd" ] || fail "kactivitymanagerd is missing"
    QT_QPA_PLATFORM="$1" kded5 >"$TMP/kded.log" 2>&1 &
    PIDS="$PIDS $!"
    QT_QPA_PLATFORM="$1" "$kamd" >"$TMP/activities.log" 2>&1 &
    PIDS="$PIDS $!"
    wait_for 'dbus-send --session --print-reply --dest=org.kde.kded5 /kded org.kde.kded5.loadedModules' || fail "kded5 did not start"
    # kded loads the watcher with the session's later modules, which only the
    # session manager asks for.
    dbus-send --session --print-reply --dest=org.kde.kded5 /kded org.kde.kded5.loadModule string:statusnotifierwatcher \
        >/dev/null || fail "kded5 has no status notifier watcher"
    wait_for 'dbus-send --session --print-reply --dest=org.kde.ActivityManager /ActivityManager org.freedesktop.DBus.Peer.Ping' \
        || fail "the activity manager did not start"
    QT_QPA_PLATFORM="$1" plasmashell --no-respawn >"$TMP/plasma.log" 2>&1 &
    PIDS="$PIDS $!"
    wait_for plasma_host_up 120 || fail "Plasma's system tray registered no host"
    wait_for plain_plasma_desktop 120 || fail "Plasma's desktop did not take a plain colour"
}
plasma_host_up() {
    dbus-send --session --print-reply --dest=org.kde.StatusNotifierWatcher /StatusNotifierWatcher \
        org.freedesktop.DBus.Properties.Get string:org.kde.StatusNotifierWatcher \
        string:IsStatusNotifierHostRegistered | grep -q "boolean true"
}
plasma_script() {
    dbus-send --session --print-reply --dest=org.kde.plasmashell /PlasmaShell org.kde.PlasmaShell.evaluateScript \
        string:"$1"
}
# The desktop in a plain colour, not the wallpaper installed.
plain_plasma_desktop() {
    plasma_script "for (const d of desktops()) {
            d.wallpaperPlugin = 'org.kde.color';
            d.currentConfigGroup = ['Wallpaper', 'org.kde.color', 'General'];
            d.writeConfig('Color', '#$BACKGROUND');
        }" || return 1
    shot "$TMP/plain.png" && background_shown "$TMP/plain.png"
}
