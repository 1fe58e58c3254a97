#!/bin/sh
# Runs the NetworkManager tests on a private session bus: with a simulated
# NetworkManager that has joined a Wi-Fi network, then with a VPN over it
# too, then with none.
set -eu
BIN="$1"
HERE="$(cd "$(dirname "$0")" && pwd)"
. "$HERE/../private-bus.sh"
. "$HERE/../reap.sh"
TMP="$(mktemp -d)"
MOCK_PID=""
BUS_PID=""
cleanup() {
    [ -n "$MOCK_PID" ] && kill "$MOCK_PID" 2>/dev/null || true
    [ -n "$BUS_PID" ] && kill "$BUS_PID" 2>/dev/null || true
    reap "$MOCK_PID" "the simulated NetworkManager"
    rm -rf "$TMP" 2>/dev/null || echo "note: could not remove all of $TMP" >&2
}
trap cleanup EXIT INT TERM

# Runs the tests the filter selects and fails when it selects none: a suite
# renamed in the code would otherwise pass here without running.
run_selected() {
    count="$("$BIN" --gtest_list_tests --gtest_filter="$1" | grep -c '^  ')" || true
    if [ "$count" -eq 0 ]; then
        echo "FAIL: no test matches $1" >&2
        exit 1
    fi
    "$BIN" --gtest_filter="$1"
}

if ! start_private_bus "$TMP"; then
    echo "FAIL: dbus-daemon could not start a session bus" >&2
    exit 1
fi

/usr/bin/python3 -m dbusmock --session --template networkmanager >"$TMP/mock.log" 2>&1 &
MOCK_PID=$!
if ! /usr/bin/python3 "$HERE/join_wifi.py"; then
    echo "FAIL: the simulated NetworkManager did not come up" >&2
    cat "$TMP/mock.log" >&2
    exit 1
fi
run_selected 'WithNetworkManager.*'
if ! /usr/bin/python3 "$HERE/add_vpn.py"; then
    echo "FAIL: the simulated NetworkManager took no VPN" >&2
    cat "$TMP/mock.log" >&2
    exit 1
fi
run_selected 'WithNetworkManagerVpn.*'

kill "$MOCK_PID"
reap "$MOCK_PID" "the simulated NetworkManager"
MOCK_PID=""
run_selected 'WithoutNetworkManager.*'
