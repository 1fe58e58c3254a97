#!/bin/sh
# The tray on GNOME Shell with its AppIndicator extension, headless, clicked
# through Mutter's remote desktop: the item shows in the top bar; on the
# empty desktop a click beside the popup is seen to leave it open (GNOME
# tells no application of that click); "Open main
# window" in the extension's own menu maps the main window and, with another
# window over it, gives it the focus; a double click (the extension's
# activation) maps the popup with the focus; a click elsewhere, a second
# double click or Escape unmaps it; the popup's own "Open main window"
# brings the covered window forward, and so does "Settings…" in the
# extension's menu, on the Settings tab.
# Usage: gnome.sh APP POINTER COVER (POINTER is unused: the remote desktop
# session is the pointer). HALVORIN_SHOTS keeps the screenshots.
set -eu
APP="$1"
COVER="$3"
NAME=gnome
. "$(cd "$(dirname "$0")" && pwd)/session.sh"
W=1600
H=900
GNOME="/usr/bin/python3 $HERE/gnome.py"
POINTER="/usr/bin/python3 $HERE/gnome.py pointer"
EXTENSION=ubuntu-appindicators@ubuntu.com
command -v gnome-shell >/dev/null 2>&1 || fail "gnome-shell is missing (the test package list installs it)"
[ -d "/usr/share/gnome-shell/extensions/$EXTENSION" ] || fail "the AppIndicator extension is missing"

shot() { $GNOME shot "$1"; }

# The shell's settings from a key file: no dconf service on a private bus.
export GSETTINGS_BACKEND=keyfile
mkdir -p "$XDG_CONFIG_HOME/glib-2.0/settings"
cat >"$XDG_CONFIG_HOME/glib-2.0/settings/keyfile" <<KEYS
[org/gnome/shell]
enabled-extensions=['$EXTENSION']
welcome-dialog-last-shown-version='999'

[org/gnome/desktop/interface]
enable-hot-corners=false
show-battery-percentage=false

[org/gnome/desktop/notifications]
show-banners=false

[org/gnome/desktop/background]
picture-options='none'
picture-uri=''
picture-uri-dark=''
color-shading-type='solid'
primary-color='#$BACKGROUND'
KEYS

# The shell wants logind and upower on a system bus: a private one, mocked.
cat >"$TMP/system.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=$TMP/system_bus</listen>
  <policy context="default">
    <allow user="*"/>
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
system_bus="$(dbus-daemon --config-file="$TMP/system.conf" --fork --print-address=1 --print-pid=1)" \
    || fail "dbus-daemon could not start a system bus"
DBUS_SYSTEM_BUS_ADDRESS="$(echo "$system_bus" | sed -n 1p)"
PIDS="$PIDS $(echo "$system_bus" | sed -n 2p)"
export DBUS_SYSTEM_BUS_ADDRESS
for template in logind upower; do
    /usr/bin/python3 -m dbusmock --system --template "$template" >"$TMP/$template.log" 2>&1 &
    PIDS="$PIDS $!"
done
wait_for 'dbus-send --system --print-reply --dest=org.freedesktop.login1 /org/freedesktop/login1 org.freedesktop.DBus.Peer.Ping && dbus-send --system --print-reply --dest=org.freedesktop.UPower /org/freedesktop/UPower org.freedesktop.DBus.Peer.Ping' \
    || fail "the mocked logind and upower did not start"

session_bus
# What the extension's watcher says, for a failure's report.
dbus-monitor --session "type='signal',interface='org.kde.StatusNotifierWatcher'" \
    "type='method_call',interface='com.canonical.dbusmenu',member='Event'" >"$TMP/watcher.log" 2>&1 &
PIDS="$PIDS $!"
gnome-shell --wayland --headless --no-x11 --virtual-monitor "${W}x$H" --wayland-display wayland-test \
    >"$TMP/shell.log" 2>&1 &
PIDS="$PIDS $!"
export WAYLAND_DISPLAY=wayland-test
host_up() {
    dbus-send --session --print-reply --dest=org.kde.StatusNotifierWatcher /StatusNotifierWatcher \
        org.freedesktop.DBus.Properties.Get string:org.kde.StatusNotifierWatcher \
        string:IsStatusNotifierHostRegistered | grep -q "boolean true"
}
wait_for host_up 120 || fail "the shell's AppIndicator extension registered no host"

start_pointer "$W" "$H"
# The shell starts in the overview: Escape leaves it for the desktop.
pointer key 0xff1b
REST_X=$((W / 2))
REST_Y=$((H / 2))
pointer move "$REST_X" "$REST_Y"
TOP_BAR=32
# The shell says when it has left the overview; the desktop then shows its
# plain colour.
overview_left() {
    [ "$($GNOME overview)" = false ] && shot "$TMP/no-item.png" && background_shown "$TMP/no-item.png"
}
wait_for overview_left || fail "the shell stays in the overview (overview shown: $($GNOME overview))"
PANEL_EDGE=top
PANEL_H=$TOP_BAR
# The right half of the top bar, clear of the clock.
PANEL_BOX="$((W * 5 / 8)) 0 $((W * 3 / 8)) $TOP_BAR"
shot "$TMP/no-item.png"

start_app
# The extension draws the figure as a label beside the glyph: both are the item.
ITEM_GAP=12
wait_for item_drawn || fail "the top bar drew no item"
echo "gnome: the item is drawn at $IX,$IY"
shot "$SHOTS/gnome-item.png"

windows() { $GNOME windows; }
main_focused() { windows | grep -q '^true Overview — Halvorin$'; }
cover_focused() { windows | grep -q '^true Cover$'; }
popup() { windows | grep -E '^(true|false) Halvorin$'; }
# A double click on the item maps the popup with the focus. On a loaded
# machine the extension now and then drops the item and sets it up anew
# for a few seconds after it first draws it, and a double click in that
# moment reaches nothing: a second one is what a user would do.
open_popup() {
    pointer move "$IX" "$IY"
    sleep 0.2
    pointer double 1
    if ! wait_for 'popup | grep -q ^true' 20 && ! popup >/dev/null; then
        echo "gnome: no popup after a double click on the item; clicking again"
        pointer move "$IX" "$IY"
        sleep 0.2
        pointer double 1
    fi
    wait_for 'popup | grep -q ^true' 30 || fail "a double click on the item mapped no popup with the focus ($(windows | tr '\n' ';'))"
}

# A click on the empty desktop, with no other window open: the focus stays
# with the popup (a click on another window gives that one the focus, and
# the popup closes, as below), and GNOME tells no application of the
# click: mutter lets a client learn of a click outside its windows only
# through a popup opened on a click or key press of its own, never on the
# top bar's. The popup stays open, as the README says; seen closing, the
# README and this step change. Escape closes it.
open_popup
click "$REST_X" "$REST_Y" 1
# One more round with the shell before looking.
shot "$SHOTS/gnome-desktop-click.png"
if popup | grep -q ^true; then
    echo "gnome: a click on the empty desktop left the popup open, as GNOME tells no application of it"
else
    echo "gnome: a click on the empty desktop closed the popup: the README's word on GNOME is out of date"
fi
pointer key 0xff1b
wait_for '! popup' || fail "Escape left the popup mapped ($(windows | tr '\n' ';'))"

# The extension's own menu acts: "Open main window" maps the window, focused.
choose open first
wait_for main_focused || fail "Open main window in the extension's menu did not focus the main window ($(windows | tr '\n' ';'))"

# The same click on the empty desktop with a window open (the main window,
# which leaves the screen's corners free): the click gives no window the
# focus, and the popup stays open there too, as the README says.
open_popup
pointer move "$REST_X" "$REST_Y"
shot "$TMP/desktop-with-window.png"
spot=""
for corner in "40 $((H - 40))" "$((W - 40)) $((H - 40))" "40 $((TOP_BAR + 40))" "$((W - 40)) $((TOP_BAR + 40))"; do
    set -- $corner
    if [ "$(pixel "$TMP/desktop-with-window.png" "$1" "$2" | cut -c1-6 | tr "A-F" "a-f")" = "$BACKGROUND" ]; then
        spot="$corner"
        break
    fi
done
[ -n "$spot" ] || fail "no corner of the desktop left free beside the main window and the popup"
click $spot 1
shot "$SHOTS/gnome-desktop-click-window-open.png"
if popup | grep -q ^true; then
    echo "gnome: with a window open, a click on the empty desktop at $spot left the popup open"
else
    echo "gnome: with a window open, a click on the empty desktop at $spot closed the popup: the README's word on GNOME is out of date"
fi
pointer key 0xff1b
wait_for '! popup' || fail "Escape left the popup mapped ($(windows | tr '\n' ';'))"

# Another window over it.
"$COVER" >"$TMP/cover.log" 2>&1 &
PIDS="$PIDS $!"
wait_for cover_focused || fail "the other window did not take the focus ($(windows | tr '\n' ';'))"
pointer move "$REST_X" "$REST_Y"
shot "$SHOTS/gnome-covered-before.png"
choose bring-forward first
wait_for main_focused || fail "with another window over it, Open main window in the extension's menu did not focus the main window ($(windows | tr '\n' ';'))"
pointer move "$REST_X" "$REST_Y"
shot "$SHOTS/gnome-covered-after.png"
echo "gnome: Open main window in the extension's menu brought the covered main window forward"

# The popup: the extension activates the item on a double click (a single
# one opens its menu); the popup takes the focus, and a click elsewhere
# unmaps it. Mutter places it.
open_popup
pointer move "$REST_X" "$REST_Y"
shot "$SHOTS/gnome-popup.png"
click 40 $((H - 40)) 1
wait_for '! popup' || fail "a click elsewhere left the popup mapped ($(windows | tr '\n' ';'))"
echo "gnome: the popup opened with the focus and closed on a click elsewhere"
second_click_closes 'pointer move "$IX" "$IY"; sleep 0.2; pointer double 1' 'popup | grep -q ^true'
echo "gnome: a second click on the icon closed the popup"
escape_closes 'pointer move "$IX" "$IY"; sleep 0.2; pointer double 1' 'popup | grep -q ^true' 0xff1b
echo "gnome: Escape closed the popup"

WORK_BOX="0 $TOP_BAR $W $((H - TOP_BAR))"
popup_row_brings_forward 'pointer move "$IX" "$IY"; sleep 0.2; pointer double 1' 'popup | grep -q ^true' cover_focused main_focused
echo "gnome: Open main window in the popup brought the covered main window forward"

settings_brings_forward cover_focused "windows | grep -q '^true Settings — Halvorin$'"
echo "gnome: Settings… in the panel's menu brought the covered main window forward on its Settings tab"
