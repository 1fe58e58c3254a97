#!/bin/sh
# The tray item on real panels, each on a private X server (with no window
# manager but where said: no panel's strut reaches the work area) and a
# private session bus that activates nothing, driven with the pointer as a
# user does:
#   - Xfce's panel with its status tray (libdbusmenu), dark and light: the
#     item registers, the host reads its menu, the label and the symbolic
#     icon name are on the bus, the figure stands out from the panel by at
#     least 4.5:1 in a screenshot, in the panel's own menu (right click)
#     "Open main window" maps the window and "Quit Halvorin" ends the process,
#     and while the popup (left click) is open the item offers the panel
#     nothing to show as a tooltip over it;
#   - LXQt's panel, which draws the named icon without recolouring it, light
#     and dark: the figure's contrast, the same two rows of its menu; dark
#     again in an LXQt session whose settings portal has only KDE's back end
#     (it answers "light" from KDE's default scheme): the figure's contrast;
#     hiding itself at the top and at the bottom, the popup opened by a
#     click on the item's middle, its edge row and the screen's edge row,
#     clear of the panel's rows, closed by a second click on the item with
#     the application still running; the same at the bottom under Qt's own
#     scale doubled (QT_SCALE_FACTOR=2), clicked on the screen's last row;
#     and hiding itself at the left and at the right, the item in the
#     panel's top corner: the popup clear of the panel's columns; and at the
#     bottom across two monitors under a window manager (metacity): the
#     popup against the room the panel reserves;
#   - gtk-sni-tray-standalone with status-notifier-watcher: the menu;
#   - trayer (XEmbed) at 22, 32 and 48 px: the icon takes the whole square;
#     tinted dark and pseudo-transparent, at the top and at the bottom, where
#     it paints its tint only after the icon has docked: the figure's own
#     fill stands out from the tint by at least 4.5:1;
#   - GNOME Flashback's stock panel, a watcher with no host beside an XEmbed
#     notification area: the icon there, the popup opened from it, and the
#     item moved to the status notifier applet once one is added;
#   - Xfce's panel started 3 s after the application: the main window opened
#     meanwhile closes; with no tray at all it stays open;
#   - MATE's stock panels under marco, Menta and BlackMATE (chosen before the
#     start and while it runs), the tray on the top panel and on the bottom
#     one: the figure's contrast, the icon the glyph beside the panel's
#     label, the popup against the panel over the icon for a click on its
#     middle, its top row and its bottom rows (the panel's point is 0,26 for
#     every click), no tooltip over the panel's menu;
#   - Cinnamon's own panel with xapp-sn-watcher: the icon drawn, legible on
#     the dark panel, the popup above it.
# With HALVORIN_SHOTS set to a folder, the screenshots are kept there.
set -eu
APP="$1"
HERE="$(cd "$(dirname "$0")" && pwd)"
. "$HERE/../private-namespaces.sh"
enter_private_namespaces "$0" "$@"
. "$HERE/../private-bus.sh"
. "$HERE/../reap.sh"
HOST="/usr/bin/python3 $HERE/host.py"
TMP="$(mktemp -d)"
SHOTS="${HALVORIN_SHOTS:-$TMP/shots}"
mkdir -p "$SHOTS"
PEERS=""
APP_PID=""
X_PID=""
BUS_PID=""

stop_peers() {
    for pid in $APP_PID $PEERS; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in $APP_PID $PEERS; do
        reap "$pid"
    done
    APP_PID=""
    PEERS=""
}
stop_all() {
    stop_peers
    for pid in $X_PID $BUS_PID; do
        kill "$pid" 2>/dev/null || true
    done
    # The next session's X server may take the same display number: this
    # one has ended, its sockets with it, before that one starts.
    reap "$X_PID" Xvfb
    X_PID=""
    BUS_PID=""
}
cleanup() {
    stop_all
    rm -rf "$TMP"
}
trap cleanup EXIT INT TERM

fail() {
    echo "FAIL: $*" >&2
    if [ -n "$X_PID" ] && ! kill -0 "$X_PID" 2>/dev/null; then echo "  the X server of $DISPLAY has ended" >&2; fi
    [ -f "$RUN/app.log" ] && sed 's/^/  app: /' "$RUN/app.log" >&2
    # What the panel and its helpers said, for a failure seen once in many runs.
    for log in "$RUN"/*.log; do
        case "$log" in */app.log | */menu-calls.log) continue ;; esac
        [ -s "$log" ] && tail -n 20 "$log" | sed "s|^|  $(basename "$log" .log): |" >&2
    done
    exit 1
}

# Polls a command until it holds, for up to a minute: on a busy machine a
# program may take many seconds to start or a window to map. A test waits
# on what it needs this way, never for a fixed time.
wait_for() {
    deadline=$(($(date +%s) + 60))
    until eval "$1" >/dev/null 2>&1; do
        [ "$(date +%s)" -ge "$deadline" ] && return 1
        sleep 0.1
    done
}

SCREEN_W=1280
SCREEN_H=1024

for tool in Xvfb xfce4-panel lxqt-panel gtk-sni-tray-standalone status-notifier-watcher trayer gnome-flashback gnome-panel \
    metacity xdotool import dbus-monitor xrandr mate-panel marco mate-settings-daemon cinnamon gsettings xsetroot \
    /usr/libexec/xapps/sn-watcher/xapp-sn-watcher /usr/lib/mate-panel/notification-area-applet; do
    command -v "$tool" >/dev/null 2>&1 || fail "$tool is missing (scripts/packages-test.txt lists it)"
done
XFCONFD="$(ls /usr/lib/*/xfce4/xfconf/xfconfd 2>/dev/null | head -1)"
[ -x "$XFCONFD" ] || fail "xfconfd is missing"

# A fresh X server, session bus and user folders for each panel.
start_session() {
    RUN="$TMP/$1"
    PANEL_X=0
    PANEL_W=$SCREEN_W
    mkdir -p "$RUN/config" "$RUN/data" "$RUN/cache" "$RUN/runtime"
    chmod 700 "$RUN/runtime"
    export HOME="$RUN" XDG_CONFIG_HOME="$RUN/config" XDG_DATA_HOME="$RUN/data" XDG_CACHE_HOME="$RUN/cache" \
        XDG_RUNTIME_DIR="$RUN/runtime"
    unset WAYLAND_DISPLAY || true
    export QT_QPA_PLATFORM=xcb
    # -noreset: no new keymap to compile each time the last client leaves.
    Xvfb -displayfd 3 -screen 0 ${SCREEN_W}x${SCREEN_H}x24 -nolisten tcp -noreset 3>"$RUN/display" >"$RUN/xvfb.log" 2>&1 &
    X_PID=$!
    wait_for '[ -s "$RUN/display" ]' || fail "Xvfb did not start"
    DISPLAY=":$(cat "$RUN/display")"
    export DISPLAY
    wait_for 'xdpyinfo' || fail "the X server does not answer"
    # MONITORS=2: the X screen shown by two monitors side by side.
    if [ "${MONITORS:-1}" = 2 ]; then
        half=$((SCREEN_W / 2))
        xrandr --setmonitor left "$half/339x$SCREEN_H/271+0+0" screen >/dev/null \
            && xrandr --setmonitor right "$half/339x$SCREEN_H/271+$half+0" none >/dev/null \
            || fail "$1: the X server took no second monitor"
    fi
    start_private_bus "$RUN" || fail "dbus-daemon could not start a session bus"
    # WITH_WM: a window manager, which makes the work area of the room
    # panels reserve.
    if [ -n "${WITH_WM:-}" ]; then
        metacity >"$RUN/metacity.log" 2>&1 &
        PEERS="$PEERS $!"
        wait_for 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' || fail "$1: metacity did not start"
    fi
    # Every menu call any host makes, to see that the host itself read the menu.
    dbus-monitor --session "type='method_call',interface='com.canonical.dbusmenu'" >"$RUN/menu-calls.log" 2>&1 &
    PEERS="$PEERS $!"
}

host_up() {
    dbus-send --session --print-reply --dest=org.kde.StatusNotifierWatcher /StatusNotifierWatcher \
        org.freedesktop.DBus.Properties.Get string:org.kde.StatusNotifierWatcher \
        string:IsStatusNotifierHostRegistered | grep -q "boolean true"
}

watcher_up() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.kde.StatusNotifierWatcher | grep -q "boolean true"
}

# Starts the application once the panel is drawn; waits for its item to
# register and to be drawn. PANEL_Y and PANEL_H: the panel's row.
# The picture without the item is taken once the panel has stopped drawing
# (a panel maps its window before it paints it): what differs later is the
# item alone.
panel_still() {
    import -window root "$RUN/no-item.png" || return 1
    sleep 0.5
    import -window root "$RUN/no-item-again.png" || return 1
    [ "$(compare -metric AE "$RUN/no-item.png" "$RUN/no-item-again.png" null: 2>&1)" = 0 ]
}
start_app() {
    wait_for panel_still || fail "$1: the panel never stopped drawing"
    # APP_ENV: the application's own environment (QT_SCALE_FACTOR), not the panel's.
    env ${APP_ENV:-} "$APP" >"$RUN/app.log" 2>&1 &
    APP_PID=$!
    ITEM="$($HOST item)" || fail "$1: the item did not register with the watcher"
    wait_for item_drawn || fail "$1: the panel drew no item"
}

# The item's box: what the application added to the panel's row (or a
# side panel's column, PANEL_X and PANEL_W). Sets IX, IY (its middle) and
# IW, IH.
item_drawn() {
    import -window root "$RUN/now.png" || return 1
    box="$($HOST changed "$RUN/no-item.png" "$RUN/now.png" "${PANEL_X:-0}" "$PANEL_Y" "${PANEL_W:-$SCREEN_W}" "$PANEL_H")" \
        || return 1
    set -- $box
    IW=$3
    IH=$4
    IX=$(($1 + $3 / 2))
    IY=$(($2 + $4 / 2))
}

# A press and a release, as a hand gives them: menus ignore a release that
# comes with the press.
press() {
    xdotool mousemove "$1" "$2"
    sleep 0.2
    xdotool mousedown "$3"
    sleep 0.1
    xdotool mouseup "$3"
}

# The panel's own menu, opened with a right click on the item: the box of
# what appeared off the panel and the middle of each of its rows of text.
menu_shown() {
    import -window root "$RUN/menu-open.png" || return 1
    box="$($HOST changed "$RUN/menu-closed.png" "$RUN/menu-open.png" 0 "$AWAY_Y" "$SCREEN_W" "$AWAY_H")" || return 1
    set -- $box
    [ "$3" -lt 600 ] && [ "$4" -lt 400 ] || return 1 # a menu, not a window
    $HOST rows "$RUN/menu-open.png" $box >"$RUN/menu-rows" || return 1
    [ "$(wc -l <"$RUN/menu-rows")" -eq 3 ]
}

open_menu() {
    xdotool mousemove 1 "$((SCREEN_H / 2))" # no tooltip over the menu
    import -window root "$RUN/menu-closed.png"
    press "$IX" "$IY" 3
    # Off the item, so that no tooltip of its covers the menu, and along the
    # panel, off the menu.
    xdotool mousemove "$((SCREEN_W - 4))" "$IY"
    if ! wait_for menu_shown; then
        cp "$RUN/menu-open.png" "$SHOTS/$1-no-menu.png" 2>/dev/null || true
        fail "$1: a right click on the item at $IX,$IY opened no menu of three rows ($(tr '\n' ' ' <"$RUN/menu-rows" 2>/dev/null))"
    fi
    cp "$RUN/menu-open.png" "$SHOTS/$1-menu.png"
}

# Chooses a row of the item's menu in the panel's own menu: "first" (Open
# main window) or "last" (Quit Halvorin); the rows of text are "Open main
# window", "Settings…" and "Quit Halvorin", in the exported order.
choose() {
    name="$1"
    which="$2"
    open_menu "$name"
    if [ "$which" = first ]; then row="$(sed -n 1p "$RUN/menu-rows")"; else row="$(sed -n 3p "$RUN/menu-rows")"; fi
    set -- $row
    press "$1" "$2" 1
}

main_window() { xdotool search --onlyvisible --name '^Overview — Halvorin$'; }

# Open main window and Quit Halvorin from the panel's own menu.
menu_acts() {
    name="$1"
    choose "$name" first
    wait_for main_window || fail "$name: Open main window in the panel's menu opened no window"
    # No window manager: the window would cover the panel. Out of its way.
    w="$(main_window | head -1)"
    xdotool windowmove "$w" 60 "$((PANEL_Y == 0 ? PANEL_H + 20 : 20))"
    sleep 0.5
    import -window root "$SHOTS/$name-opened.png"
    # Off the screen, so that its live figures do not count as the menu.
    xdotool windowmove "$w" "$SCREEN_W" 0
    choose "$name" last
    wait_for '! kill -0 "$APP_PID"' || fail "$name: Quit Halvorin in the panel's menu did not quit"
    wait "$APP_PID" || fail "$name: the application exited with $? after Quit"
    APP_PID=""
}

# The figure against the panel around it, from a screenshot: 4.5:1 at least
# once the panel has drawn the figure the item offers now. The first picture
# a panel draws may be from before the item learnt the desktop's tone, which
# a busy machine may take seconds to tell it.
contrast_shown() {
    # The item with as much panel again on each side; ICON_ONLY: its icon
    # alone, the square at its left end, where the panel draws its own label
    # beside it (MATE's, whose tray grows leftwards as the label widens:
    # "fresh" finds the item anew first).
    [ "${ICON_ONLY:-}" = fresh ] && { item_drawn || return 1; }
    left=$((IX - IW / 2 - IW))
    width=$((IW * 3))
    if [ -n "${ICON_ONLY:-}" ]; then
        left=$((IX - IW / 2 - 2))
        width=$((IH + 4))
    fi
    [ "$left" -lt 0 ] && left=0
    import -window root -crop "${width}x${PANEL_H}+$left+$PANEL_Y" +repage "$SHOTS/$1.png" || return 1
    CONTRAST="$($HOST contrast "$SHOTS/$1.png")" || return 1
    /usr/bin/python3 -c 'import sys; sys.exit(float(sys.argv[1]) < 4.5)' "${CONTRAST%% *}" || return 1
    # PANEL_TONE: the panel drawn in the theme chosen, not the one before.
    [ -z "${PANEL_TONE:-}" ] || /usr/bin/python3 -c '
import sys
panel = sys.argv[1].split("panel=#")[1][:6]
r, g, b = (int(panel[i:i + 2], 16) / 255 for i in (0, 2, 4))
sys.exit((0.2126 * r + 0.7152 * g + 0.0722 * b < 0.5) != (sys.argv[2] == "dark"))' "$CONTRAST" "$PANEL_TONE"
}
contrast_at_least() {
    name="$1"
    CONTRAST=""
    wait_for 'contrast_shown "$name"' \
        || fail "$name: the figure stands out only $CONTRAST from the panel${PANEL_TONE:+ (expected $PANEL_TONE)}"
    echo "$name: figure against the panel $CONTRAST"
    PANEL_TONE="" ICON_ONLY=""
}

# The host's own GetLayout on our menu, and the rows it got.
# The host may read it a while after drawing the item, and dbus-monitor log
# it a while after that, on a busy machine.
check_menu_read() {
    wait_for 'grep -q "path=/MenuBar; interface=com.canonical.dbusmenu; member=GetLayout" "$RUN/menu-calls.log"' \
        || fail "$1: the host never read the menu (GetLayout)"
    $HOST layout "$ITEM" "$2" >"$RUN/rows.txt" || fail "$1: GetLayout failed"
    cut -f2 "$RUN/rows.txt" | tr '\n' '|' >"$RUN/rows.line"
    [ "$(cat "$RUN/rows.line")" = "Open main window|Settings…|-|Quit Halvorin|" ] \
        || fail "$1: the menu's rows are $(cat "$RUN/rows.line")"
}

# The figure's first measured value, in place of the glyph.
first_figure() { $HOST props "$ITEM" | grep -Eq '^XAyatanaLabel=[0-9]+%$'; }

# Xfce's panel at the top, 32 px, with its status tray alone; $1: its dark
# mode (true or false).
xfce_config() {
    mkdir -p "$XDG_CONFIG_HOME/xfce4/xfconf/xfce-perchannel-xml"
    cat >"$XDG_CONFIG_HOME/xfce4/xfconf/xfce-perchannel-xml/xfce4-panel.xml" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-panel" version="1.0">
  <property name="configver" type="int" value="2"/>
  <property name="panels" type="array">
    <value type="int" value="1"/>
    <property name="dark-mode" type="bool" value="$1"/>
    <property name="panel-1" type="empty">
      <property name="position" type="string" value="p=6;x=0;y=0"/>
      <property name="length" type="uint" value="100"/>
      <property name="position-locked" type="bool" value="true"/>
      <property name="size" type="uint" value="32"/>
      <property name="plugin-ids" type="array"><value type="int" value="1"/></property>
    </property>
  </property>
  <property name="plugins" type="empty">
    <property name="plugin-1" type="string" value="systray"/>
  </property>
</channel>
XML
}

xfce_panel() {
    mode="$1"
    dark="$2"
    start_session "xfce-$mode"
    PANEL_Y=0
    PANEL_H=32
    AWAY_Y=$PANEL_H
    AWAY_H=$((SCREEN_H - PANEL_H))
    xfce_config "$dark"
    "$XFCONFD" >"$RUN/xfconfd.log" 2>&1 &
    PEERS="$PEERS $!"
    xfce4-panel --disable-wm-check >"$RUN/panel.log" 2>&1 &
    PEERS="$PEERS $!"
    wait_for watcher_up || fail "xfce-$mode: the panel's status tray took no watcher name"
    wait_for 'import -window root -crop 64x32+0+0 +repage "$RUN/p.png" && [ "$(convert "$RUN/p.png" -format "%k" info:)" -gt 0 ]' \
        || fail "xfce-$mode: the panel is not drawn"
    start_app "xfce-$mode"

    $HOST props "$ITEM" >"$RUN/props.txt" || fail "xfce-$mode: the item's properties do not read"
    grep -Eq '^IconName=halvorin-cpu(-[0-9]+)?-(light|dark)-symbolic$' "$RUN/props.txt" \
        || fail "xfce-$mode: no symbolic icon name"
    grep -q '^XAyatanaLabelGuide=100%$' "$RUN/props.txt" || fail "xfce-$mode: no label guide"
    wait_for first_figure || fail "xfce-$mode: no percent label"
    check_menu_read "xfce-$mode" xfce
    wait_for item_drawn || fail "xfce-$mode: the figure is not drawn"
    contrast_at_least "xfce-$mode"
    popup_hides_tooltip "xfce-$mode"
    menu_acts "xfce-$mode"
    wait_for 'grep -q "member=EventGroup" "$RUN/menu-calls.log"' || fail "xfce-$mode: the panel's menu sent no EventGroup"
    stop_all
}

# LXQt's panel, with the palette its settings give (lxqt-config-appearance
# writes [Palette] beside the theme).
lxqt_session() {
    name="$1"
    theme="$2"
    position="$3"
    hidable="${4:-false}"
    start_session "$name"
    THICK=32
    PANEL_X=0
    PANEL_W=$SCREEN_W
    PANEL_H=$THICK
    case "$position" in
        Top) PANEL_Y=0; AWAY_Y=$PANEL_H ;;
        Bottom) PANEL_Y=$((SCREEN_H - PANEL_H)); AWAY_Y=0 ;;
        *) PANEL_Y=0; PANEL_H=$SCREEN_H; PANEL_W=$THICK; AWAY_Y=0 ;;
    esac
    [ "$position" = Right ] && PANEL_X=$((SCREEN_W - THICK))
    AWAY_H=$((SCREEN_H - THICK))
    mkdir -p "$XDG_CONFIG_HOME/lxqt"
    if [ "$theme" = dark ]; then
        printf '[General]\ntheme=dark\n\n[Palette]\nbase_color=#282828\ntext_color=#b8b8b8\nwindow_color=#232323\nwindow_text_color=#e1e6e6\n' \
            >"$XDG_CONFIG_HOME/lxqt/lxqt.conf"
    else
        printf '[General]\ntheme=light\n' >"$XDG_CONFIG_HOME/lxqt/lxqt.conf"
    fi
    cat >"$XDG_CONFIG_HOME/lxqt/panel.conf" <<CONF
[General]
__userfile__=true

[panel1]
plugins=statusnotifier
position=$position
panelSize=$THICK
iconSize=22
desktop=0
hidable=$hidable

[statusnotifier]
alignment=${LXQT_ALIGN:-Left}
type=statusnotifier
CONF
    [ -n "${LXQT_PORTAL:-}" ] && start_portal "$name"
    # Without /usr/share among the folders it loads no plugin at all.
    XDG_CONFIG_DIRS=/etc/xdg:/usr/share lxqt-panel >"$RUN/panel.log" 2>&1 &
    PEERS="$PEERS $!"
    wait_for watcher_up || fail "$name: the panel's status notifier took no watcher name"
    wait_for 'xdotool search --onlyvisible --name "^LXQt Panel\$"' || fail "$name: the panel is not drawn"
    # A panel that hides itself shows while the pointer rests on it: on its
    # far end, away from the item.
    if [ "$hidable" = true ]; then
        if [ "$PANEL_W" -eq "$SCREEN_W" ]; then
            reveal_panel "$((SCREEN_W - 2))" "$((PANEL_Y + PANEL_H / 2))"
        else
            reveal_panel "$((PANEL_X + PANEL_W / 2))" "$((SCREEN_H - 2))"
        fi
    fi
    start_app "$name"
    wait_for first_figure || fail "$name: no percent label"
    wait_for item_drawn || fail "$name: the figure is not drawn"
}

lxqt_panel() {
    theme="$1"
    lxqt_session "lxqt-$theme" "$theme" Top
    check_menu_read "lxqt-$theme" kde
    contrast_at_least "lxqt-$theme"
    [ "$theme" = light ] && menu_acts "lxqt-$theme"
    stop_all
}

# The settings portal with KDE's back end alone, as a desktop may have it
# installed: started on the session bus, the back end first (the portal
# looks for it when it starts).
PORTAL=/usr/libexec/xdg-desktop-portal
PORTAL_KDE="$(ls /usr/lib/*/libexec/xdg-desktop-portal-kde /usr/libexec/xdg-desktop-portal-kde 2>/dev/null | head -1)"
portal_named() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:"$1" | grep -q "boolean true"
}
start_portal() {
    [ -x "$PORTAL" ] && [ -x "$PORTAL_KDE" ] || fail "$1: xdg-desktop-portal or its KDE back end is missing (scripts/packages-test.txt lists them)"
    QT_QPA_PLATFORM=offscreen "$PORTAL_KDE" >"$RUN/portal-kde.log" 2>&1 &
    PEERS="$PEERS $!"
    wait_for 'portal_named org.freedesktop.impl.portal.desktop.kde' || fail "$1: the portal's KDE back end took no name"
    "$PORTAL" >"$RUN/portal.log" 2>&1 &
    PEERS="$PEERS $!"
    wait_for 'portal_named org.freedesktop.portal.Desktop' || fail "$1: the settings portal took no name"
    dbus-send --session --print-reply --dest=org.freedesktop.portal.Desktop /org/freedesktop/portal/desktop \
        org.freedesktop.portal.Settings.Read string:org.freedesktop.appearance string:color-scheme \
        | grep -q "uint32 2" || fail "$1: the portal does not answer light from KDE's default scheme"
}

# LXQt's own session, dark, with that portal: LXQt's palette is the
# desktop's word, not the portal's.
lxqt_dark_portal() {
    export XDG_CURRENT_DESKTOP=LXQt
    LXQT_PORTAL=1
    lxqt_session lxqt-dark-portal dark Top
    contrast_at_least lxqt-dark-portal
    LXQT_PORTAL=""
    unset XDG_CURRENT_DESKTOP
    stop_all
}

# A panel that hides itself shows when the pointer reaches the screen's
# edge, where the rows it leaves visible are: there first, then at X,Y on
# its row, with the panel standing there whole.
panel_shown() {
    eval "$(xdotool search --onlyvisible --name '^LXQt Panel$' getwindowgeometry --shell | tail -n 5)"
    if [ "$PANEL_W" -eq "$SCREEN_W" ]; then
        [ "$Y" -eq "$PANEL_Y" ] && [ "$HEIGHT" -eq "$PANEL_H" ]
    else
        [ "$X" -eq "$PANEL_X" ] && [ "$WIDTH" -eq "$PANEL_W" ]
    fi
}
reveal_panel() {
    if [ "$PANEL_W" -ne "$SCREEN_W" ]; then
        if [ "$PANEL_X" -eq 0 ]; then xdotool mousemove 0 "$2"; else xdotool mousemove "$((SCREEN_W - 1))" "$2"; fi
    elif [ "$PANEL_Y" -eq 0 ]; then xdotool mousemove "$1" 0; else xdotool mousemove "$1" "$((SCREEN_H - 1))"; fi
    wait_for panel_shown || fail "$name: the panel did not show with the pointer on the screen's edge"
    xdotool mousemove "$1" "$2"
    panel_shown || fail "$name: the panel hid with the pointer at $1,$2"
}

# The popup: Halvorin's window 320 px wide (times Qt's own scale,
# POPUP_SCALE). Sets X, Y, WIDTH, HEIGHT.
# Under MATE Qt takes the desktop's GTK style, whose frame makes it 330 px.
popup_open() {
    for w in $(xdotool search --onlyvisible --classname halvorin); do
        eval "$(xdotool getwindowgeometry --shell "$w")"
        [ "$WIDTH" -ge $((320 * ${POPUP_SCALE:-1})) ] && [ "$WIDTH" -le $((340 * ${POPUP_SCALE:-1})) ] && return 0
    done
    return 1
}

# What the item offers a host to show as its tooltip: the tooltip, and the
# title and description that Xfce's and LXQt's panels show in its place
# when it is empty. "quiet": none of them; "back": all three.
item_tooltip() {
    $HOST props "$ITEM" >"$RUN/tooltip-props" || return 1
    if [ "$1" = quiet ]; then
        grep -qx 'ToolTip=|' "$RUN/tooltip-props" && grep -qx 'Title=' "$RUN/tooltip-props" \
            && grep -qx 'IconAccessibleDesc=' "$RUN/tooltip-props"
    else
        grep -qx 'ToolTip=Halvorin|CPU [0-9]*%' "$RUN/tooltip-props" && grep -qx 'Title=Halvorin' "$RUN/tooltip-props" \
            && grep -qx 'IconAccessibleDesc=CPU [0-9]*%' "$RUN/tooltip-props"
    fi
}

# A left click on the item opens the popup, and the pointer stays on the
# item: meanwhile the item offers the panel no tooltip to draw over the
# popup; once a second click has closed it, the tooltip is back.
popup_hides_tooltip() {
    press "$IX" "$IY" 1
    wait_for popup_open || fail "$1: a left click on the item opened no popup"
    wait_for 'item_tooltip quiet' || fail "$1: the item offers a tooltip over the open popup: $(tr '\n' ' ' <"$RUN/tooltip-props")"
    # For the record: the panel shows a tooltip within a few seconds of
    # the pointer resting on an item.
    sleep 3
    import -window root "$SHOTS/$1-popup-open.png"
    press "$IX" "$IY" 1
    wait_for '! popup_open' || fail "$1: a second click on the item left the popup open"
    wait_for 'item_tooltip back' || fail "$1: the tooltip did not come back: $(tr '\n' ' ' <"$RUN/tooltip-props")"
    sleep 0.5 # that click reaches the item too: the closing click for 0.3 s
}

# A left click at $2,$3 on the item of a panel that hides itself (brought up
# first with the pointer on the screen's edge) opens the popup clear of the
# panel (its rows, or a side panel's columns) and inside the screen, with no
# tooltip offered meanwhile; a second click on the item's middle closes it,
# the application still running.
popup_clear_of_panel() {
    name="$1"
    reveal_panel "$2" "$3"
    import -window root "$SHOTS/$name-$2-$3-before.png"
    press "$2" "$3" 1
    wait_for popup_open || fail "$name: a left click at $2,$3 opened no popup"
    echo "$name: clicked $2,$3; popup at $X,$Y, $WIDTH x $HEIGHT; the panel at $PANEL_X,$PANEL_Y, $PANEL_W x $PANEL_H"
    if [ "$X" -lt $((PANEL_X + PANEL_W)) ] && [ $((X + WIDTH)) -gt "$PANEL_X" ] \
        && [ "$Y" -lt $((PANEL_Y + PANEL_H)) ] && [ $((Y + HEIGHT)) -gt "$PANEL_Y" ]; then
        import -window root "$SHOTS/$name-$2-$3-over-panel.png"
        fail "$name: the popup opened for a click at $2,$3 covers the panel"
    fi
    if [ "$X" -lt 0 ] || [ $((X + WIDTH)) -gt "$SCREEN_W" ] || [ "$Y" -lt 0 ] || [ $((Y + HEIGHT)) -gt "$SCREEN_H" ]; then
        fail "$name: the popup leaves the screen"
    fi
    wait_for 'item_tooltip quiet' || fail "$name: the item offers a tooltip over the open popup: $(tr '\n' ' ' <"$RUN/tooltip-props")"
    import -window root "$SHOTS/$name-$2-$3-open.png"
    # The second click, on the item's middle, as a user closes it.
    press "$IX" "$IY" 1
    wait_for '! popup_open' || fail "$name: a second click on the item left the popup open"
    kill -0 "$APP_PID" 2>/dev/null || fail "$name: the second click on the item ended the application"
    import -window root "$SHOTS/$name-$2-$3-closed.png"
    wait_for 'item_tooltip back' || fail "$name: the tooltip did not come back: $(tr '\n' ' ' <"$RUN/tooltip-props")"
    # The press that closed the popup reaches the item too, just after:
    # the application takes it for the closing click it is for 0.3 s.
    sleep 0.5
    if popup_open; then fail "$name: the second click opened the popup again"; fi
}

# The popup on a panel that reserves no room and hides itself: a left click
# anywhere on the item (its middle, its edge row, the screen's edge row)
# opens it clear of the panel's rows.
popup_no_strut() {
    position="$1"
    name="popup-no-strut-$(echo "$position" | tr 'A-Z' 'a-z')"
    lxqt_session "$name" light "$position" true
    if [ "$position" = Top ]; then
        edge_row=$((IY - IH / 2))
        screen_row=0
    else
        edge_row=$((IY + (IH - 1) / 2))
        screen_row=$((SCREEN_H - 1))
    fi
    for row in "$IY" "$edge_row" "$screen_row"; do
        popup_clear_of_panel "$name" "$IX" "$row"
    done
    stop_all
}

# The same under Qt's own scale doubled (QT_SCALE_FACTOR=2, the panel
# unscaled), clicked on the screen's last row, which halves to a row past
# the screen Qt counts, and on the item's middle.
popup_no_strut_scaled() {
    name=popup-no-strut-qt2
    APP_ENV=QT_SCALE_FACTOR=2
    POPUP_SCALE=2
    lxqt_session "$name" light Bottom true
    popup_clear_of_panel "$name" "$IX" "$((SCREEN_H - 1))"
    popup_clear_of_panel "$name" "$IX" "$IY"
    APP_ENV=""
    POPUP_SCALE=1
    stop_all
}

# The item in the corner of a side panel that hides itself (LXQt's, left
# and right, the item at its top end): the popup keeps clear of that panel's
# columns, not only of a top panel's rows, clicked on the item's middle and
# on the screen's edge column.
popup_side_corner() {
    position="$1"
    name="popup-corner-$(echo "$position" | tr 'A-Z' 'a-z')"
    lxqt_session "$name" light "$position" true
    if [ "$position" = Left ]; then edge_column=0; else edge_column=$((SCREEN_W - 1)); fi
    popup_clear_of_panel "$name" "$IX" "$IY"
    popup_clear_of_panel "$name" "$edge_column" "$IY"
    stop_all
}

# LXQt's bottom panel across two monitors of one X screen, under a window
# manager: Qt gives each monitor whole as its available area, yet the panel
# reserves its room. Clicked at the right monitor's end, the popup stands on
# that monitor right against the panel's room, not the thickest panel's
# reach above the screen's edge.
lxqt_two_monitors() {
    name=lxqt-two-monitors
    SCREEN_W=2560 MONITORS=2 WITH_WM=1 LXQT_ALIGN=Right
    lxqt_session "$name" light Bottom
    wait_for 'xprop -root _NET_WORKAREA | grep -q "= 0, 0, $SCREEN_W, $PANEL_Y"' \
        || fail "$name: the window manager reserved no room for the panel ($(xprop -root _NET_WORKAREA))"
    press "$IX" "$IY" 1
    wait_for popup_open || fail "$name: a left click on the item opened no popup"
    echo "$name: clicked $IX,$IY; popup at $X,$Y, $WIDTH x $HEIGHT; the panel from row $PANEL_Y"
    # Rows that fill in while it is open place it again: read until it stands.
    wait_for 'popup_open && [ $((Y + HEIGHT)) -eq "$PANEL_Y" ]' \
        || fail "$name: the popup ($X,$Y $WIDTH x $HEIGHT) does not stand against the panel's room at row $PANEL_Y"
    import -window root "$SHOTS/$name-popup.png"
    [ "$X" -ge $((SCREEN_W / 2)) ] && [ $((X + WIDTH)) -le "$SCREEN_W" ] \
        || fail "$name: the popup ($X,$Y $WIDTH x $HEIGHT) is not on the right monitor"
    press "$IX" "$IY" 1
    wait_for '! popup_open' || fail "$name: a second click on the item left the popup open"
    SCREEN_W=1280 MONITORS=1 WITH_WM="" LXQT_ALIGN=Left
    stop_all
}

gtk_sni_tray() {
    start_session gtk-sni-tray
    status-notifier-watcher >"$RUN/watcher.log" 2>&1 &
    PEERS="$PEERS $!"
    wait_for watcher_up || fail "gtk-sni-tray: status-notifier-watcher took no name"
    gtk-sni-tray-standalone --top --size 32 >"$RUN/tray.log" 2>&1 &
    PEERS="$PEERS $!"
    PANEL_Y=0
    PANEL_H=32
    AWAY_Y=$PANEL_H
    AWAY_H=$((SCREEN_H - PANEL_H))
    wait_for host_up || fail "gtk-sni-tray: the tray registered no host"
    start_app gtk-sni-tray
    wait_for first_figure || fail "gtk-sni-tray: no percent label"
    check_menu_read gtk-sni-tray xfce
    import -window root -crop 200x32+0+0 +repage "$SHOTS/gtk-sni-tray.png"
    open_menu gtk-sni-tray
    xdotool key Escape
    stop_all
}

# The icon window inside trayer: Qt's tray window, of our class.
trayer_icon() {
    for w in $(xdotool search --onlyvisible --classname halvorin); do
        eval "$(xdotool getwindowgeometry --shell "$w")"
        if [ "$WIDTH" -le 64 ] && [ "$HEIGHT" -le 64 ]; then
            echo "$WIDTH $HEIGHT"
            return 0
        fi
    done
    return 1
}

trayer_panel() {
    height="$1"
    edge="${2:-top}"
    name="trayer-$height-$edge"
    start_session "$name"
    trayer --edge "$edge" --align left --widthtype request --height "$height" --tint 0x303030 \
        --transparent true --alpha 0 --SetDockType true >"$RUN/trayer.log" 2>&1 &
    TRAYER=$!
    PEERS="$PEERS $TRAYER"
    if ! wait_for 'xwininfo -root -tree | grep -q "\"panel\": (\"panel\" \"trayer\")"'; then
        kill -0 "$TRAYER" 2>/dev/null || fail "$name: trayer ended before it mapped its panel"
        fail "$name: trayer did not map its panel"
    fi
    "$APP" >"$RUN/app.log" 2>&1 &
    APP_PID=$!
    wait_for trayer_icon || fail "$name: the icon did not dock"
    # trayer keeps a pixel of border on each side: the square inside is h - 2.
    side=$((height - 2))
    wait_for '[ "$(trayer_icon)" = "$side $side" ]' \
        || fail "$name: the icon is $(trayer_icon), not the whole $side-px square"
    eval "$(xdotool search --onlyvisible --classname halvorin getwindowgeometry --shell | tail -n 5)"
    # The figure's own fill against the tint around it, once the figure
    # stands as it stays (the first measured value takes the glyph's place).
    fill_stands_out() {
        import -window root -crop "$((WIDTH + 2))x$height+$((X - 1))+$((Y - 1))" +repage "$SHOTS/$name.png" || return 1
        CONTRAST="$($HOST contrast "$SHOTS/$name.png" fill)" || return 1
        /usr/bin/python3 -c 'import sys; sys.exit(float(sys.argv[1]) < 4.5)' "${CONTRAST%% *}"
    }
    CONTRAST=""
    wait_for fill_stands_out || fail "$name: the figure stands out only $CONTRAST from the panel"
    echo "$name: icon $(trayer_icon), figure against the tint $CONTRAST"
    stop_all
}

# Login order: the application first, the panel a few seconds later. The
# main window, opened at once for want of a tray, closes once the panel
# (Xfce's, started 3 s after the application) takes the item; with no tray
# at all it stays open, past the 10 s a late panel has.
late_panel() {
    start_session late-panel
    PANEL_Y=0
    PANEL_H=32
    xfce_config false
    "$XFCONFD" >"$RUN/xfconfd.log" 2>&1 &
    PEERS="$PEERS $!"
    started=$(date +%s)
    "$APP" >"$RUN/app.log" 2>&1 &
    APP_PID=$!
    wait_for main_window || fail "late-panel: with no tray yet, the main window did not open"
    # The login order under test, not a wait for something.
    while [ $(($(date +%s) - started)) -lt 3 ]; do sleep 0.1; done
    xfce4-panel --disable-wm-check >"$RUN/panel.log" 2>&1 &
    PEERS="$PEERS $!"
    ITEM="$($HOST item)" || fail "late-panel: the item did not register with the late panel's watcher"
    wait_for host_up || fail "late-panel: the panel's status tray registered no host"
    docked=$(date +%s)
    if ! wait_for '! main_window'; then
        # A machine so busy that the panel came more than 10 s after the
        # start: there the window rightly stays.
        [ $((docked - started)) -ge 10 ] || fail "late-panel: the window opened for want of a tray stayed open once the panel took the item, $((docked - started)) s after the start"
        echo "late-panel: the panel took the item only $((docked - started)) s after the start; the window stays, as it should then"
    fi
    kill -0 "$APP_PID" 2>/dev/null || fail "late-panel: the application ended with its window"
    import -window root "$SHOTS/late-panel.png"
    echo "late-panel: the panel took the item $((docked - started)) s after the start; the window closed"
    stop_all

    start_session no-tray
    started=$(date +%s)
    "$APP" >"$RUN/app.log" 2>&1 &
    APP_PID=$!
    wait_for main_window || fail "no-tray: with no tray, the main window did not open"
    # A check that nothing happens: past the time a late panel has.
    while [ $(($(date +%s) - started)) -le 11 ]; do sleep 0.2; done
    main_window >/dev/null || fail "no-tray: with no tray at all, the main window closed"
    kill -0 "$APP_PID" 2>/dev/null || fail "no-tray: the application ended"
    stop_all
}

# GNOME Flashback as Debian ships it, under metacity: gnome-flashback runs
# the StatusNotifierItem watcher, but gnome-panel's stock layout has only
# the XEmbed notification area, and no host registers. The item docks in
# the notification area, its figure legible there, and a click on it opens
# the popup, a second one closes it. Once the user adds the panel's status
# notifier applet (a host registers), the item moves there, out of the
# notification area. No main window opens meanwhile.
flashback_panel() {
    start_session flashback
    PANEL_Y=0
    PANEL_H=24
    export XDG_CURRENT_DESKTOP=GNOME-Flashback:GNOME XDG_SESSION_DESKTOP=gnome-flashback-metacity
    # Settings in a file the test writes: a plain background of its own,
    # no desktop icons, and the panel's layout added to while it runs.
    export GSETTINGS_BACKEND=keyfile
    settings="$XDG_CONFIG_HOME/glib-2.0/settings/keyfile"
    mkdir -p "$(dirname "$settings")"
    printf "[org/gnome/desktop/background]\npicture-options='none'\ncolor-shading-type='solid'\nprimary-color='#2e4a62'\n\n[org/gnome/gnome-flashback/desktop]\nshow-icons=false\n" >"$settings"
    metacity >"$RUN/metacity.log" 2>&1 &
    PEERS="$PEERS $!"
    gnome-flashback >"$RUN/flashback.log" 2>&1 &
    PEERS="$PEERS $!"
    wait_for watcher_up || fail "flashback: gnome-flashback took no watcher name"
    gnome-panel >"$RUN/panel.log" 2>&1 &
    PEERS="$PEERS $!"
    # The stock layout written back, notification area and all.
    wait_for 'grep -q "notification-area::notification-area" "$settings"' || fail "flashback: gnome-panel laid out no panel"
    wait_for panel_still || fail "flashback: the panel never stopped drawing"
    host_up && fail "flashback: a status notifier host registered with the stock layout"
    # No alerts: gnome-flashback shows notifications, and on a busy machine
    # the CPU alert's would open over the icon and the popup.
    mkdir -p "$XDG_CONFIG_HOME/Halvorin"
    printf '[General]\nalerts.master.enabled=false\n' >"$XDG_CONFIG_HOME/Halvorin/Halvorin.conf"
    "$APP" >"$RUN/app.log" 2>&1 &
    APP_PID=$!
    wait_for trayer_icon || fail "flashback: the icon did not dock in the notification area"
    trayer_icon >/dev/null # its X, Y, WIDTH and HEIGHT
    IX=$((X + WIDTH / 2))
    IY=$((Y + HEIGHT / 2))
    IW=$WIDTH
    IH=$HEIGHT
    [ "$Y" -ge 0 ] && [ $((Y + HEIGHT)) -le "$PANEL_H" ] || fail "flashback: the icon is at $X,$Y, not in the top panel"
    sleep 3 # the first measured figure in place of the glyph
    contrast_at_least flashback-notification-area
    import -window root -crop "480x${PANEL_H}+$((SCREEN_W - 480))+0" +repage "$SHOTS/flashback-panel.png"

    press "$IX" "$IY" 1
    wait_for popup_open || fail "flashback: a left click on the icon opened no popup"
    echo "flashback: icon at $IX,$IY; popup at $X,$Y, $WIDTH x $HEIGHT"
    xdotool mousemove "$((SCREEN_W / 2))" "$((SCREEN_H / 2))"
    sleep 0.5
    import -window root "$SHOTS/flashback-popup.png"
    press "$IX" "$IY" 1
    wait_for '! popup_open' || fail "flashback: a second click on the icon left the popup open"

    # The user adds the status notifier applet beside the notification area.
    python3 - "$settings" <<'PY'
import sys
path = sys.argv[1]
text = open(path).read().replace("'workspace-switcher']", "'workspace-switcher', 'status-notifier']")
text += "\n[org/gnome/gnome-panel/layout/objects/status-notifier]\n" \
        "object-iid='org.gnome.gnome-panel.status-notifier::status-notifier'\n" \
        "toplevel-id='top-panel'\npack-type='end'\npack-index=3\n"
open(path + ".new", "w").write(text)
PY
    mv "$settings.new" "$settings"
    wait_for host_up || fail "flashback: the status notifier applet registered no host"
    wait_for '! trayer_icon' || fail "flashback: the icon stayed in the notification area beside the status notifier applet"
    ITEM="$($HOST item)" || fail "flashback: the item is not registered with the watcher"
    wait_for first_figure || fail "flashback: the item offers the status notifier applet no figure"
    sleep 1 # for the record: the applet draws what it has read
    import -window root -crop "480x${PANEL_H}+$((SCREEN_W - 480))+0" +repage "$SHOTS/flashback-status-notifier.png"
    main_window >/dev/null && fail "flashback: the main window opened although the notification area showed the icon"
    stop_all
    unset XDG_CURRENT_DESKTOP XDG_SESSION_DESKTOP GSETTINGS_BACKEND
}

# MATE as Debian ships it, on a 1600 x 900 screen: mate-settings-daemon
# (which hands GTK the theme), marco, and mate-panel's stock top and bottom
# panels, the notification area on the top one (or moved to the bottom
# one), in a settings file the test writes. mate-panel's applets are
# processes of their own, which the bus would start: the test starts them.
# The clock is left out, so that nothing else on the panel changes as the
# item is found. $2: the GTK theme (and marco's); $3: the tray's panel.
mate_session() {
    name="$1"
    theme="$2"
    tray_panel="$3"
    SCREEN_W=1600 SCREEN_H=900
    export GSETTINGS_BACKEND=keyfile XDG_CURRENT_DESKTOP=MATE
    start_session "$name"
    settings="$XDG_CONFIG_HOME/glib-2.0/settings/keyfile"
    mkdir -p "$(dirname "$settings")"
    cat >"$settings" <<KEYS
[org/mate/desktop/interface]
gtk-theme='$theme'

[org/mate/marco/general]
theme='$theme'

[org/mate/settings-daemon/plugins/background]
active=false

[org/mate/panel/general]
toplevel-id-list=['top', 'bottom']
object-id-list=['menu-bar', 'notification-area', 'show-desktop', 'window-list', 'workspace-switcher']

[org/mate/panel/toplevels/top]
expand=true
orientation='top'
size=24

[org/mate/panel/toplevels/bottom]
expand=true
orientation='bottom'
size=24

[org/mate/panel/objects/menu-bar]
object-type='menu-bar'
toplevel-id='top'
position=0
locked=true

[org/mate/panel/objects/notification-area]
object-type='applet'
applet-iid='NotificationAreaAppletFactory::NotificationArea'
toplevel-id='$tray_panel'
position=$([ "$tray_panel" = top ] && echo 10 || echo 40)
relative-to-edge='end'
locked=true

[org/mate/panel/objects/show-desktop]
object-type='applet'
applet-iid='WnckletFactory::ShowDesktopApplet'
toplevel-id='bottom'
position=0
locked=true

[org/mate/panel/objects/window-list]
object-type='applet'
applet-iid='WnckletFactory::WindowListApplet'
toplevel-id='bottom'
position=20
locked=true

[org/mate/panel/objects/workspace-switcher]
object-type='applet'
applet-iid='WnckletFactory::WorkspaceSwitcherApplet'
toplevel-id='bottom'
position=0
relative-to-edge='end'
locked=true
KEYS
    xsetroot -solid '#2e4a62'
    mate-settings-daemon >"$RUN/msd.log" 2>&1 &
    PEERS="$PEERS $!"
    marco >"$RUN/marco.log" 2>&1 &
    PEERS="$PEERS $!"
    wait_for 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' || fail "$name: marco did not start"
    for applet in notification-area-applet wnck-applet; do
        /usr/lib/mate-panel/$applet >"$RUN/$applet.log" 2>&1 &
        PEERS="$PEERS $!"
    done
    wait_for 'dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus org.freedesktop.DBus.NameHasOwner string:org.mate.panel.applet.NotificationAreaAppletFactory | grep -q true' \
        || fail "$name: the notification area's applet process took no name"
    mate-panel >"$RUN/panel.log" 2>&1 &
    PEERS="$PEERS $!"
    dbus-monitor --session "type='method_call',interface='org.kde.StatusNotifierItem',member='Activate'" \
        >"$RUN/activate.log" 2>&1 &
    PEERS="$PEERS $!"
    wait_for watcher_up || fail "$name: the notification area took no watcher name"
    wait_for host_up || fail "$name: the notification area registered no host"
    # Both panels reserve their room: the tray's panel's rows.
    wait_for 'xprop -root _NET_WORKAREA | grep -Eq "= 0, [1-9][0-9]*, $SCREEN_W, [0-9]+, "' \
        || fail "$name: marco reserved no room for the panels ($(xprop -root _NET_WORKAREA))"
    set -- $(xprop -root _NET_WORKAREA | sed 's/.*= //; s/,//g')
    if [ "$tray_panel" = top ]; then
        PANEL_Y=0 PANEL_H=$2 AWAY_Y=$2
    else
        PANEL_Y=$(($2 + $4)) PANEL_H=$((SCREEN_H - $2 - $4)) AWAY_Y=0
    fi
    AWAY_H=$((SCREEN_H - PANEL_H))
    start_app "$name"
    wait_for first_figure || fail "$name: no percent label"
    wait_for item_drawn || fail "$name: the figure is not drawn"
}

# A left click at $2,$3 on the item opens the popup against the tray's
# panel, under a top one and above a bottom one, along the panel over the
# icon, whatever point mate-panel sends (0,26 for every click).
activations() { grep -c 'member=Activate' "$RUN/activate.log" || true; }
popup_at_icon() {
    name="$1"
    clicks=$(activations)
    xdotool mousemove "$2" "$3"
    press "$2" "$3" 1
    if ! wait_for '[ "$(activations)" -gt "$clicks" ]'; then
        import -window root "$SHOTS/$name-$2-$3-no-activate.png"
        fail "$name: the panel sent no Activate for a click at $2,$3"
    fi
    wait_for popup_open || fail "$name: a left click at $2,$3 opened no popup"
    # Against the panel's room: its frame's row beside it, or one row off.
    wait_for 'popup_open && if [ "$PANEL_Y" -eq 0 ]; then [ "$Y" -ge "$PANEL_H" ] && [ "$Y" -le $((PANEL_H + 1)) ]; else [ $((Y + HEIGHT)) -le "$PANEL_Y" ] && [ $((Y + HEIGHT)) -ge $((PANEL_Y - 1)) ]; fi' \
        || fail "$name: for a click at $2,$3 the popup opened at $X,$Y ($WIDTH x $HEIGHT), not against the panel's rows $PANEL_Y..$((PANEL_Y + PANEL_H - 1))"
    echo "$name: clicked $2,$3; popup at $X,$Y, $WIDTH x $HEIGHT; the icon at $((IX - IW / 2))..$((IX + IW / 2))"
    [ "$X" -le $((IX - IW / 2)) ] && [ $((X + WIDTH)) -ge $((IX + IW / 2)) ] \
        || fail "$name: the popup ($X..$((X + WIDTH))) does not stand over the icon ($((IX - IW / 2))..$((IX + IW / 2)))"
    xdotool mousemove "$((SCREEN_W / 2))" "$((SCREEN_H / 2))"
    sleep 0.3
    import -window root "$SHOTS/$name-$2-$3-popup.png"
    press "$IX" "$IY" 1
    wait_for '! popup_open' || fail "$name: a second click on the item left the popup open"
    # The next click a while later, as a user's: the panel tells of the
    # closing click through its own processes, and one at once would make
    # a double click.
    sleep 1
    if popup_open; then fail "$name: the second click opened the popup again"; fi
}

# The item offers MATE no tooltip while the panel's menu of it is open,
# though the pointer rested on the item before the right click (the panel
# had shown its tooltip then); once the menu closes it offers it again.
menu_hides_tooltip() {
    name="$1"
    xdotool mousemove "$IX" "$IY"
    wait_for 'item_tooltip back' || fail "$name: the item offers no tooltip"
    sleep 2 # the pointer resting on the item, as before a right click
    import -window root "$RUN/menu-closed.png"
    xdotool mousedown 3
    sleep 0.1
    xdotool mouseup 3
    wait_for '$HOST props "$ITEM" | grep -qx "ToolTip=|"' \
        || fail "$name: the item offers a tooltip over the panel's open menu: $($HOST props "$ITEM" | grep ToolTip)"
    sleep 1
    import -window root "$SHOTS/$name-menu.png"
    xdotool key Escape
    wait_for 'item_tooltip back' || fail "$name: the tooltip did not come back once the menu closed"
}

# The figure once: MATE draws the label beside the icon, so the icon is the
# glyph and the label the percent.
figure_once() {
    $HOST props "$ITEM" >"$RUN/props.txt" || fail "$1: the item's properties do not read"
    grep -Eq '^IconName=halvorin-cpu-(light|dark)-symbolic$' "$RUN/props.txt" \
        || fail "$1: the icon repeats the label's figure: $(grep -E '^(IconName|XAyatanaLabel)=' "$RUN/props.txt" | tr '\n' ' ')"
}

mate_panels() {
    mate_session mate-top Menta top
    figure_once mate-top
    ICON_ONLY=fresh PANEL_TONE=light contrast_at_least mate-top-figure
    # Its middle, its top row and a row inside its bottom edge.
    for row in "$IY" "$((IY - IH / 2))" "$((IY + IH / 2 - 1))"; do
        popup_at_icon mate-top "$IX" "$row"
    done
    menu_hides_tooltip mate-top
    # BlackMATE, chosen while it runs: the figure turns light.
    gsettings set org.mate.interface gtk-theme BlackMATE
    gsettings set org.mate.Marco.general theme BlackMATE
    wait_for '$HOST props "$ITEM" | grep -q "^IconName=halvorin-cpu-light-symbolic$"' \
        || fail "mate-top: the figure's ink did not follow BlackMATE chosen while it runs"
    ICON_ONLY=1 PANEL_TONE=dark contrast_at_least mate-blackmate-switched
    stop_all

    # BlackMATE from the start, the tray on the bottom panel.
    mate_session mate-bottom BlackMATE bottom
    ICON_ONLY=fresh PANEL_TONE=dark contrast_at_least mate-blackmate
    popup_at_icon mate-bottom "$IX" "$IY"
    popup_at_icon mate-bottom "$IX" "$((SCREEN_H - 1))"
    stop_all
    SCREEN_W=1280 SCREEN_H=1024
    unset XDG_CURRENT_DESKTOP GSETTINGS_BACKEND
}

# Cinnamon as Debian ships it, on a 1600 x 900 screen: cinnamon --replace
# as window manager and panel (software GL under Xvfb), xapp-sn-watcher as
# the watcher, the stock bottom panel with its status applet. The icon is
# drawn, legible on the panel, and a click on it opens the popup above it.
cinnamon_panel() {
    name=cinnamon
    SCREEN_W=1600 SCREEN_H=900
    export GSETTINGS_BACKEND=keyfile XDG_CURRENT_DESKTOP=X-Cinnamon LIBGL_ALWAYS_SOFTWARE=1
    start_session "$name"
    # No alerts: Cinnamon shows notifications, which would open over the icon.
    mkdir -p "$XDG_CONFIG_HOME/Halvorin" "$HOME/.config/autostart"
    printf '[General]\nalerts.master.enabled=false\n' >"$XDG_CONFIG_HOME/Halvorin/Halvorin.conf"
    # The stock applets, but for the clock and the notifications' count
    # (Cinnamon tells of applets that found no service under Xvfb): nothing
    # else on the panel changes as the item is found.
    mkdir -p "$XDG_CONFIG_HOME/glib-2.0/settings"
    cat >"$XDG_CONFIG_HOME/glib-2.0/settings/keyfile" <<KEYS
[org/cinnamon]
enabled-applets=['panel1:left:0:menu@cinnamon.org', 'panel1:left:1:separator@cinnamon.org', 'panel1:left:2:grouped-window-list@cinnamon.org', 'panel1:right:0:systray@cinnamon.org', 'panel1:right:1:xapp-status@cinnamon.org', 'panel1:right:3:printers@cinnamon.org', 'panel1:right:4:removable-drives@cinnamon.org', 'panel1:right:5:keyboard@cinnamon.org', 'panel1:right:6:favorites@cinnamon.org', 'panel1:right:7:network@cinnamon.org', 'panel1:right:8:sound@cinnamon.org', 'panel1:right:9:power@cinnamon.org', 'panel1:right:11:cornerbar@cinnamon.org']
KEYS
    xsetroot -solid '#2e4a62'
    # The watcher takes its name once a status applet watches for icons.
    /usr/libexec/xapps/sn-watcher/xapp-sn-watcher >"$RUN/watcher.log" 2>&1 &
    PEERS="$PEERS $!"
    cinnamon --replace >"$RUN/cinnamon.log" 2>&1 &
    PEERS="$PEERS $!"
    dbus-monitor --session "type='method_call',interface='org.kde.StatusNotifierItem',member='Activate'" \
        >"$RUN/activate.log" 2>&1 &
    PEERS="$PEERS $!"
    wait_for 'grep -q "Cinnamon took .* to start" "$RUN/cinnamon.log"' || fail "$name: Cinnamon did not start"
    wait_for watcher_up || fail "$name: xapp-sn-watcher took no watcher name"
    wait_for 'xprop -root _NET_WORKAREA | grep -Eq "= 0, 0, $SCREEN_W, [0-9]+, "' || fail "$name: the panel reserved no room"
    set -- $(xprop -root _NET_WORKAREA | sed 's/.*= //; s/,//g')
    PANEL_Y=$4 PANEL_H=$((SCREEN_H - $4)) AWAY_Y=0 AWAY_H=$4
    start_app "$name"
    grep -q "Adding XAppStatusIcon" "$RUN/cinnamon.log" || fail "$name: the status applet took no icon"
    PANEL_TONE=dark contrast_at_least cinnamon-figure
    import -window root -crop "480x${PANEL_H}+$((SCREEN_W - 480))+$PANEL_Y" +repage "$SHOTS/cinnamon-panel.png"
    for row in "$IY" "$((IY - IH / 2))"; do
        popup_at_icon cinnamon "$IX" "$row"
    done
    main_window >/dev/null && fail "cinnamon: the main window opened although the panel shows the icon"
    stop_all
    SCREEN_W=1280 SCREEN_H=1024
    unset XDG_CURRENT_DESKTOP GSETTINGS_BACKEND LIBGL_ALWAYS_SOFTWARE
}

ONLY="${HALVORIN_TRAY_HOSTS:-xfce lxqt popup corner monitors gtk trayer flashback late mate cinnamon}"
case " $ONLY " in *" xfce "*) xfce_panel dark true; xfce_panel light false ;; esac
case " $ONLY " in *" lxqt "*) lxqt_panel light; lxqt_panel dark ;; esac
case " $ONLY " in *" lxqt "* | *" lxqt-portal "*) lxqt_dark_portal ;; esac
case " $ONLY " in *" popup "*) popup_no_strut Top; popup_no_strut Bottom; popup_no_strut_scaled ;; esac
case " $ONLY " in *" corner "*) popup_side_corner Left; popup_side_corner Right ;; esac
case " $ONLY " in *" monitors "*) lxqt_two_monitors ;; esac
case " $ONLY " in *" gtk "*) gtk_sni_tray ;; esac
case " $ONLY " in *" trayer "*) for h in 22 32 48; do trayer_panel "$h"; done; trayer_panel 32 bottom ;; esac
case " $ONLY " in *" flashback "*) flashback_panel ;; esac
case " $ONLY " in *" late "*) late_panel ;; esac
case " $ONLY " in *" mate "*) mate_panels ;; esac
case " $ONLY " in *" cinnamon "*) cinnamon_panel ;; esac
echo "tray hosts ($ONLY): Xfce dark and light and LXQt light and dark (menu read by the host, its rows chosen with the pointer, contrast), LXQt dark beside a portal with KDE's back end, the popup on panels with no strut (also under QT_SCALE_FACTOR=2, and in a side panel's corner), the popup across two monitors, gtk-sni-tray's menu, trayer's whole square at 22, 32 and 48 px and its figure on the dark tint at the top and bottom, GNOME Flashback's notification area and status notifier applet, a panel started after the application, MATE's panels light and dark with the tray at the top and the bottom (the popup by the icon, the figure once, no tooltip over the menu), Cinnamon's status applet (the icon drawn and legible, the popup by it)"
