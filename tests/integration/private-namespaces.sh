# Sourced by the scripts that run X servers: enter_private_namespaces "$0" "$@"
# runs the script again, from the top, in a mount and a network namespace of
# its own, where the system allows it (root, or a user namespace).
#
# X display numbers are shared by everything on the machine: the sockets
# under /tmp/.X11-unix and the abstract sockets X clients try first. A
# compositor choosing a display for its Xwayland, or another test clearing
# what it takes for stale, can take or break a display that a test here has
# just started (seen: a panel that could not open the display its X server
# had answered on a moment before). An X server run as root also compiles
# its keymap to /var/lib/xkb/server-<display>.xkm and removes it once read:
# two servers of one number in different namespaces (a compositor's Xwayland
# and a test's Xvfb) take each other's file, and the one left without it
# ends ("Failed to activate virtual core keyboard"). With a network
# namespace (its own abstract sockets), a private /tmp/.X11-unix and a
# private /var/lib/xkb, a test's displays are its own; the lock files stay
# in the shared /tmp, so the display numbers chosen still keep clear of
# everyone else's.
# Elsewhere the script runs as it is.
enter_private_namespaces() {
    [ -n "${HALVORIN_PRIVATE_NAMESPACES:-}" ] && return 0
    HALVORIN_PRIVATE_NAMESPACES=1
    export HALVORIN_PRIVATE_NAMESPACES
    unshare --mount --net true 2>/dev/null || return 0
    exec unshare --mount --net --propagation private sh -c '
        mkdir -p /tmp/.X11-unix /var/lib/xkb &&
        mount -t tmpfs -o mode=1777 tmpfs /tmp/.X11-unix && mount -t tmpfs tmpfs /var/lib/xkb &&
        exec "$0" "$@"' "$@"
}
