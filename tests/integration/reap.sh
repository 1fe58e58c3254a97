# Sourced by the scripts that start peers. reap PID [NAME] waits for a
# process the script started and has asked to end, for up to 30 s; one that
# is still there then is killed outright, and said so. Stopping the peers
# never hangs a test on one that ignores the request.
reap() {
    [ -n "${1:-}" ] || return 0
    reap_deadline=$(($(date +%s) + 30))
    while kill -0 "$1" 2>/dev/null; do
        if [ "$(date +%s)" -ge "$reap_deadline" ]; then
            echo "note: ${2:-process $1} did not end within 30 s of being asked; killed" >&2
            kill -KILL "$1" 2>/dev/null || true
            break
        fi
        sleep 0.1
    done
    wait "$1" 2>/dev/null || true
}
