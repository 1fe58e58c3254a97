#!/bin/sh
# Runs the pulled-cable test in a network namespace of its own, where it makes
# an uplink (a veth pair: the test pulls the cable by taking the far end
# down) with an address and the default route. Nothing here may touch the
# machine's own links: without a private namespace the test fails.
set -eu
HERE="$(cd "$(dirname "$0")" && pwd)"
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
# The machine's own network, to make sure below that the script has left it.
: "${HALVORIN_HOST_NETNS:=$(readlink /proc/self/ns/net)}"
export HALVORIN_HOST_NETNS
# Without root, a user namespace of its own gives the right to make links there.
if [ "$(id -u)" -ne 0 ] && [ -z "${HALVORIN_USER_NAMESPACE:-}" ]; then
    unshare --user --map-root-user true 2>/dev/null || fail "neither root nor user namespaces: no private network"
    HALVORIN_USER_NAMESPACE=1
    export HALVORIN_USER_NAMESPACE
    exec unshare --user --map-root-user "$0" "$@"
fi
. "$HERE/../private-namespaces.sh"
enter_private_namespaces "$0" "$@"
BIN="$1"

# A namespace of our own holds nothing but its loopback until we add to it.
[ "$(readlink /proc/self/ns/net)" != "$HALVORIN_HOST_NETNS" ] || fail "no private network namespace"
[ "$(ip -o link show | grep -vc ': lo:')" -eq 0 ] || fail "the network namespace is not a fresh one"

# sysfs shows the links of the namespace that mounts it.
mount -t sysfs sysfs /sys || fail "cannot mount a sysfs for the private namespace"
ip link set lo up
ip link add uplink0 type veth peer name farend0
ip addr add 192.168.77.10/24 dev uplink0
ip addr add 192.168.77.1/24 dev farend0
ip link set farend0 up
ip link set uplink0 up
ip route add default via 192.168.77.1 dev uplink0
# One datagram, so the link has traffic and a row of its own.
/usr/bin/python3 -c 'import socket; socket.socket(socket.AF_INET, socket.SOCK_DGRAM).sendto(b"x", ("192.168.77.1", 9))'

export HALVORIN_TEST_UPLINK=uplink0 HALVORIN_TEST_FAR_END=farend0 HALVORIN_TEST_ADDRESS=192.168.77.10
FILTER='InPrivateNetwork.*'
count="$("$BIN" --gtest_list_tests --gtest_filter="$FILTER" | grep -c '^  ')" || true
[ "$count" -gt 0 ] || fail "no test matches $FILTER"
exec "$BIN" --gtest_filter="$FILTER"
