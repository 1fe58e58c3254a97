# Sourced by the scripts that run X servers: enter_private_namespaces "$0" "$@"
# runs the script again, from the top, in a mount and a network namespace of
# its own, where the system allows it (root, or a user namespace).
#
# X display numbers are shared by everything on the machine: the lock files
# in /tmp, the sockets under /tmp/.X11-unix and the abstract sockets X
# clients try first. A compositor choosing a display for its Xwayland, or
# another test clearing what it takes for stale, can take or break a display
# that a test here has just started (seen: a panel that could not open the
# display its X server had answered on a moment before). In namespaces of
# its own, with /tmp a private tmpfs, a test's displays are its alone.
# Elsewhere the script runs as it is.
enter_private_namespaces() {
    [ -n "${HALVORIN_PRIVATE_NAMESPACES:-}" ] && return 0
    HALVORIN_PRIVATE_NAMESPACES=1
    export HALVORIN_PRIVATE_NAMESPACES
    unshare --mount --net true 2>/dev/null || return 0
    exec unshare --mount --net --propagation private \
        sh -c 'mount -t tmpfs -o mode=1777 tmpfs /tmp && exec "$0" "$@"' "$@"
}
