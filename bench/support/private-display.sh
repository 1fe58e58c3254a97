# Sourced by the bench scripts. start_display GEOMETRY [tray] starts a
# private X server of that size (WIDTHxHEIGHT), exports DISPLAY once it
# answers, and with "tray" adds trayer at the top right; each process goes
# into PIDS for the script's own cleanup.
start_display() {
    Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$TMP/display" >/dev/null 2>&1 &
    PIDS="$PIDS $!"
    while [ ! -s "$TMP/display" ]; do sleep 0.1; done
    DISPLAY=":$(cat "$TMP/display")"
    export DISPLAY
    until xdpyinfo >/dev/null 2>&1; do sleep 0.1; done
    if [ "${2:-}" = tray ]; then
        trayer --edge top --align right --widthtype request --height 32 >/dev/null 2>&1 &
        PIDS="$PIDS $!"
        sleep 1
    fi
}
