# Sourced by the scripts that run X servers or compositors:
# enter_private_namespaces "$0" "$@" runs the script again, from the top, in
# a mount and a network namespace of its own, where the system allows it
# (root, or a user namespace). Elsewhere the script runs as it is.
#
# X display numbers are shared by everything on the machine: the sockets
# under /tmp/.X11-unix, the lock files /tmp/.X<n>-lock and the abstract
# sockets X clients try first. A compositor choosing a display for its
# Xwayland, or another test clearing what it takes for stale, can take or
# break a display that a test has just started (seen: a panel that could
# not open the display its X server had answered on a moment before). An X
# server run as root also compiles its keymap to
# /var/lib/xkb/server-<display>.xkm and removes it once read: two servers of
# one number in different namespaces (a compositor's Xwayland and a test's
# Xvfb) take each other's file, and the one left without it ends ("Failed
# to activate virtual core keyboard").
#
# So a test's displays are wholly its own: a network namespace (its own
# abstract sockets), a /tmp of its own where the socket folders and the lock
# files are made afresh, and a private /var/lib/xkb. Two tests may then take
# the same display number and never meet, so the lock files need not be
# shared. Everything else in the machine's /tmp (a checkout or a build kept
# there, a folder for screenshots) is bound into the private /tmp as it
# stands, and whatever the test writes through those stays.
#
# Nothing is made or changed in the machine's own folders: the mount points
# are made in the private /tmp, and /var/lib/xkb is covered only where it
# already is (the X servers' common package makes it).
# A script that runs part of itself as another user enters as root and
# drops to the user afterwards, inside the namespaces.
#
# enter_private_tmp "$0" "$@" gives the private /tmp and /var/lib/xkb alone,
# for the benchmarks, which measure the machine's own network: their X
# servers then keep clear of other displays by the abstract sockets, which
# an X server takes before it counts a display number as its own.
enter_private_namespaces() {
    _enter_private --net "$@"
}
enter_private_tmp() {
    _enter_private "" "$@"
}
_enter_private() {
    _network="$1"
    shift
    [ -n "${HALVORIN_PRIVATE_NAMESPACES:-}" ] && return 0
    HALVORIN_PRIVATE_NAMESPACES=1
    export HALVORIN_PRIVATE_NAMESPACES
    unshare --mount $_network true 2>/dev/null || return 0
    # A folder asked for the screenshots outlives the private /tmp: made
    # before, it is bound in with the rest.
    [ -z "${HALVORIN_SHOTS:-}" ] || mkdir -p "$HALVORIN_SHOTS"
    # The working folder is held in the machine's /tmp while the private one
    # covers it: the entries are bound from there (mount -c: the path is not
    # read again through the covered /tmp).
    exec unshare --mount $_network --propagation private sh -c '
        set -e
        back="$(pwd)"
        cd /tmp
        mount -t tmpfs -o mode=1777 tmpfs /tmp
        for entry in * .[!.]* ..?*; do
            case "$entry" in
            .X11-unix | .ICE-unix | .XIM-unix | .font-unix | .X*-lock) continue ;;
            esac
            if [ -L "$entry" ]; then
                ln -s "$(readlink "$entry")" "/tmp/$entry" || true
            elif [ -d "$entry" ]; then
                mkdir "/tmp/$entry" && mount -c --rbind "$entry" "/tmp/$entry" || rmdir "/tmp/$entry" 2>/dev/null || true
            elif [ -e "$entry" ]; then
                : >"/tmp/$entry" && mount -c --bind "$entry" "/tmp/$entry" || rm -f "/tmp/$entry"
            fi
        done
        # As systemd-tmpfiles and the X servers make them.
        (umask 0 && mkdir -m 1777 /tmp/.X11-unix /tmp/.ICE-unix /tmp/.XIM-unix /tmp/.font-unix)
        if [ -d /var/lib/xkb ]; then mount -t tmpfs tmpfs /var/lib/xkb; fi
        cd "$back" 2>/dev/null || cd /
        exec "$0" "$@"' "$@"
}
