#!/bin/sh
# An earlier build and this one, run side by side in the same seconds.
#
#   bench/side-by-side.sh EARLIER [APP]
#
# EARLIER is any commit git knows (a hash, main~3, a tag). It is built once,
# from `git archive`, into $HALVORIN_BENCH_CACHE/<hash> (default
# ~/.cache/halvorin-bench) with a build folder of its own, and kept for the
# next run. APP is this tree's build (default build/src/halvorin); the bare
# sampler beside it (build/bench/BareSamplerBench: every reading, nothing
# drawn) runs too when it is built. Both applications start tray-only on one
# private X server with one real tray (trayer), each with its own XDG
# folders, beside btop (update 1000 ms) in a detached tmux.
#
# After 10 s to settle it measures WINDOWS windows (default 3) of
# WINDOW_SECONDS seconds (default 60) with both main windows closed, then
# opens both main windows side by side and measures as many windows on each
# tab in TABS (default "1 2 4": the Overview, live, the CPU tab and the Disk
# tab, by their Ctrl+N keys; TABS="" for the tray alone). For every window
# it prints each process's share of one core and its wakeups a second
# (context switches of all its threads), each application's share as a
# multiple of btop's and of the sampler's, and now / earlier; at the end the
# median of each. Both builds live through the same load, so their ratio
# holds on a busy machine where the absolute figures do not; a difference
# shows best over several windows. WINDOWS=0 TABS="" only builds.
#
# With SHOTS set to a folder, a screenshot of both windows is kept there for
# each tab, to see that both show it.
#
# The earlier build uses CMAKE_CXX_COMPILER_LAUNCHER when set, else ccache
# when installed. For ccache to reuse this tree's objects, CCACHE_BASEDIR
# must lie above both trees: HALVORIN_BENCH_CACHE=build-bench (ignored by
# git) with CCACHE_BASEDIR at this tree or above takes a minute or two.
. "$(dirname "$0")/support/private-display.sh"
. "$(dirname "$0")/../tests/integration/private-bus.sh"
. "$(dirname "$0")/../tests/integration/private-namespaces.sh"
set -eu
[ $# -ge 1 ] || { sed -n '2,33s/^# \{0,1\}//p' "$0"; exit 2; }
EARLIER="$1"
APP="$(realpath "${2:-build/src/halvorin}")"
SECONDS_WINDOW="${WINDOW_SECONDS:-60}"
WINDOWS="${WINDOWS:-3}"
TABS="${TABS-1 2 4}"
SAMPLER="$(dirname "$APP")/../bench/BareSamplerBench"

missing=""
for tool in btop tmux Xvfb trayer xdotool xdpyinfo; do
    command -v "$tool" >/dev/null 2>&1 || missing="$missing $tool"
done
if [ -n "$missing" ]; then
    SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
    $SUDO apt-get install -y btop tmux xvfb trayer xdotool x11-utils >/dev/null
fi
# The X server and the peers' files in a /tmp of their own (the tools are
# installed first: the run starts again from the top there).
enter_private_tmp "$0" "$@"

# The earlier build.
SHA="$(git rev-parse --verify "$EARLIER^{commit}")"
CACHE="$(realpath -m "${HALVORIN_BENCH_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/halvorin-bench}")"
TREE="$CACHE/$SHA"
BEFORE="$TREE/build/src/halvorin"
if [ ! -x "$BEFORE" ]; then
    echo "building $(git log -1 --format='%h %s' "$SHA") in $TREE" >&2
    if [ ! -f "$TREE/CMakeLists.txt" ]; then
        mkdir -p "$TREE"
        git archive "$SHA" | tar -x -C "$TREE"
    fi
    if [ -z "${CMAKE_CXX_COMPILER_LAUNCHER:-}" ] && command -v ccache >/dev/null 2>&1; then
        export CMAKE_CXX_COMPILER_LAUNCHER=ccache
    fi
    # The same sources compiled in another folder are the same objects (the
    # debug information may then name this tree's folder: no matter here).
    export CCACHE_NOHASHDIR=1
    cmake -S "$TREE" -B "$TREE/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DHALVORIN_BUILD_TESTS=OFF -DHALVORIN_BUILD_BENCH=OFF >/dev/null
    cmake --build "$TREE/build" --target halvorin >&2
fi

[ "$WINDOWS" -gt 0 ] || exit 0

TMP="$(mktemp -d)"
PIDS=""
TMUX_SERVER="halvorin-side-by-side-$$"
cleanup() {
    tmux -L "$TMUX_SERVER" kill-server 2>/dev/null || true
    for pid in $PIDS; do kill "$pid" 2>/dev/null || true; done
    # An application saves its day on the way out, into TMP.
    for pid in $PIDS; do
        n=0
        while kill -0 "$pid" 2>/dev/null && [ "$n" -lt 50 ]; do sleep 0.1; n=$((n + 1)); done
    done
    if [ -n "${BUS_PID:-}" ]; then kill "$BUS_PID" 2>/dev/null || true; fi
    rm -rf "$TMP"
}
trap cleanup EXIT INT TERM

export QT_QPA_PLATFORM=xcb
# Wide enough for both main windows beside each other and, right of them,
# the notifications a notification server may show at the top right (over
# one window only, they would repaint that one alone).
# A bus of its own: no bus started for the display on the applications'
# first call, left running after the run.
start_private_bus "$TMP" || { echo "dbus-daemon could not start a session bus" >&2; exit 1; }
start_display 3200x1000 tray

# Each process its own folders: its own settings, day files and single
# instance. Started through env, so $! is the process itself.
folders_of() {
    dir="$TMP/$1"
    mkdir -p "$dir/data" "$dir/config" "$dir/runtime"
    chmod 700 "$dir/runtime"
    # English titles: the tab is found by its name.
    echo "XDG_DATA_HOME=$dir/data XDG_CONFIG_HOME=$dir/config XDG_RUNTIME_DIR=$dir/runtime LANGUAGE=en LANG=C.UTF-8"
}
env $(folders_of earlier) "$BEFORE" >"$TMP/earlier.log" 2>&1 &
EARLIER_PID=$!
env $(folders_of now) "$APP" >"$TMP/now.log" 2>&1 &
NOW_PID=$!
PIDS="$PIDS $EARLIER_PID $NOW_PID"
SAMPLER_PID=""
if [ -x "$SAMPLER" ]; then
    env $(folders_of sampler) "$SAMPLER" >"$TMP/sampler.log" 2>&1 &
    SAMPLER_PID=$!
    PIDS="$PIDS $SAMPLER_PID"
fi
mkdir -p "$TMP/btop/config/btop"
echo "update_ms = 1000" >"$TMP/btop/config/btop/btop.conf"
tmux -L "$TMUX_SERVER" new-session -d -s btop -x 200 -y 50 \
    "env XDG_CONFIG_HOME=$TMP/btop/config LANG=C.UTF-8 LC_ALL=C.UTF-8 TERM=xterm-256color btop"
sleep 2
BTOP_PID="$(tmux -L "$TMUX_SERVER" list-panes -t btop -F '#{pane_pid}')"

# "tid on-cpu-ns switches" for every thread: its CPU time to the
# nanosecond (the scheduler's own count, where a tick of 10 ms would be a
# tenth of a window's whole figure) and its context switches, each wakeup of
# a sleeping thread being one.
threads() {
    for t in /proc/"$1"/task/*; do
        { read -r ns _ <"$t/schedstat" && awk -v tid="${t##*/}" -v ns="$ns" \
            '/ctxt_switches:/ { n += $2 } END { if (NR) print tid, ns, n + 0 }' "$t/status"; } 2>/dev/null || true
    done
}
# Between two listings: the change of threads seen in both, and all of a
# thread that started meanwhile; a thread that ended takes its own with it
# (Qt's pool threads end after 30 s without work, so seldom within a window).
# Prints "cpu-ns wakeups".
change() { printf '%s\n--\n%s\n' "$1" "$2" | awk '$1 == "--" { end = 1; next } !end { t[$1] = $2; w[$1] = $3; next }
    { c += $2 - t[$1]; n += $3 - w[$1] } END { print c + 0, n + 0 }'; }

NAMES="earlier now btop"
[ -n "$SAMPLER_PID" ] && NAMES="$NAMES sampler"
pid_of() {
    case "$1" in
    earlier) echo "$EARLIER_PID" ;; now) echo "$NOW_PID" ;; btop) echo "$BTOP_PID" ;; sampler) echo "$SAMPLER_PID" ;;
    esac
}

# One "phase name share wakeups" line per process and window, for the medians.
: >"$TMP/figures"
measure() {
    phase="$1"; window="$2"
    for n in $NAMES; do threads "$(pid_of "$n")" >"$TMP/start.$n"; done
    sleep "$SECONDS_WINDOW"
    for n in $NAMES; do
        change "$(cat "$TMP/start.$n")" "$(threads "$(pid_of "$n")")" |
            awk -v ph="$phase" -v n="$n" -v s="$SECONDS_WINDOW" '{ printf "%s\t%s\t%.4f\t%.2f\n", ph, n, $1 / 1e7 / s, $2 / s }' >>"$TMP/figures"
    done
    echo "$phase, window $window (${SECONDS_WINDOW} s; load $(cut -d' ' -f1 /proc/loadavg), $(ps -e --no-headers | wc -l) processes)"
    report "$phase" "$window"
}
# The figures of one window (the last one of the phase's lines) or, with
# window "median", the median of each column over the phase's windows.
report() {
    awk -F '\t' -v ph="$1" -v which="$2" '
        function median(list,   v, k, m) { m = split(list, v, " "); if (m == 0) return 0
            for (i = 1; i <= m; i++) for (k = i + 1; k <= m; k++) if (v[k] < v[i]) { t = v[i]; v[i] = v[k]; v[k] = t }
            return m % 2 ? v[(m + 1) / 2] : (v[m / 2] + v[m / 2 + 1]) / 2 }
        $1 != ph { next }
        { c[$2] = $3; w[$2] = $4; rc[$2] = rc[$2] " " $3; rw[$2] = rw[$2] " " $4 }
        END {
            split("earlier now", apps, " ")
            for (n in c) if (which == "median") { c[n] = median(rc[n]); w[n] = median(rw[n]) }
            for (i = 1; i <= 2; i++) {
                n = apps[i]
                printf "  %-8s %6.2f %% of one core %6.1f wakeups/s %6.2f x btop", n, c[n], w[n], (c["btop"] > 0 ? c[n] / c["btop"] : 0)
                if ("sampler" in c) printf " %6.2f x sampler", (c["sampler"] > 0 ? c[n] / c["sampler"] : 0)
                printf "\n"
            }
            printf "  %-8s %6.2f %% of one core %6.1f wakeups/s\n", "btop", c["btop"], w["btop"]
            if ("sampler" in c) printf "  %-8s %6.2f %% of one core %6.1f wakeups/s\n", "sampler", c["sampler"], w["sampler"]
            printf "  now / earlier: %.2f x the CPU time, %.2f x the wakeups\n",
                (c["earlier"] > 0 ? c["now"] / c["earlier"] : 0), (w["earlier"] > 0 ? w["now"] / w["earlier"] : 0)
        }' "$TMP/figures"
}

PHASES=""
phase_windows() {
    PHASES="$PHASES|$1"
    i=1
    while [ "$i" -le "$WINDOWS" ]; do
        measure "$1" "$i/$WINDOWS"
        i=$((i + 1))
    done
}

sleep 10
phase_windows "tray only"

if [ -n "$TABS" ]; then
    # A second launch of each opens its main window on the Overview, live.
    env $(folders_of earlier) "$BEFORE" >/dev/null 2>&1 || true
    env $(folders_of now) "$APP" >/dev/null 2>&1 || true
    window_of() {
        deadline=$(($(date +%s) + 60))
        until w="$(xdotool search --all --onlyvisible --pid "$1" --name ' Halvorin$' 2>/dev/null | head -1)" && [ -n "$w" ]; do
            [ "$(date +%s)" -lt "$deadline" ] || { echo "no main window for pid $1" >&2; exit 1; }
            sleep 0.5
        done
        echo "$w"
    }
    EARLIER_WINDOW="$(window_of "$EARLIER_PID")" && NOW_WINDOW="$(window_of "$NOW_PID")" || exit 1
    ROOT_WINDOW="$(xwininfo -root | awk '/Window id:/ { print $4 }')"
    # Beside each other, neither covering the other.
    xdotool windowmove "$EARLIER_WINDOW" 0 40
    eval "$(xdotool getwindowgeometry --shell "$EARLIER_WINDOW")"
    xdotool windowmove "$NOW_WINDOW" $((WIDTH + 20)) 40
    # Ctrl+N shows tab N; the window's title names the tab it shows.
    tab_name() {
        set -- Settings Overview CPU Memory Disk Network Power Audio Folders Stats
        shift "$key"
        echo "$1"
    }
    # A window takes keys while it has the focus, which may take a moment
    # to come.
    show_tab() {
        deadline=$(($(date +%s) + 60))
        while [ "$(xdotool getwindowname "$1")" != "$(tab_name) — Halvorin" ]; do
            [ "$(date +%s)" -lt "$deadline" ] || { echo "window $1 did not show tab $key" >&2; exit 1; }
            xdotool windowfocus --sync "$1" key "ctrl+$key"
            sleep 0.5
        done
    }
    for key in $TABS; do
        show_tab "$EARLIER_WINDOW"
        show_tab "$NOW_WINDOW"
        # Then neither application runs focused.
        xdotool windowfocus "$ROOT_WINDOW"
        sleep 10
        [ -z "${SHOTS:-}" ] || { mkdir -p "$SHOTS"; import -window root "$SHOTS/ctrl+$key.png"; }
        phase_windows "main window open on the $(tab_name) tab"
    done
fi

echo
echo "medians over $WINDOWS window(s) of ${SECONDS_WINDOW} s:"
echo "$PHASES" | tr '|' '\n' | while IFS= read -r phase; do
    [ -n "$phase" ] || continue
    echo "$phase"
    report "$phase" median
done
