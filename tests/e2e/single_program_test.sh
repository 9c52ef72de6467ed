#!/usr/bin/env bash
# Two starts of the program on one data folder, as two real processes: the
# second hands over to the first and ends, so that no two programs rewrite
# one list; a lock left by a program that was killed is taken over.
set -euo pipefail

program=$1
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

export QT_QPA_PLATFORM=offscreen XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
lock="$XDG_DATA_HOME/Vemlo/vemlo.lock"
# The program keeps its settings beside itself: give it a folder of its own.
cp "$program" "$work/vemlo"

start() { # log name: starts the program in the background, its pid in $started
    "$work/vemlo" >"$work/$1.log" 2>&1 &
    started=$!
    pids+=("$started")
}

holds_lock() { # pid
    for _ in $(seq 100); do
        [ -s "$lock" ] && [ "$(head -n 1 "$lock")" = "$1" ] && return 0
        kill -0 "$1" 2>/dev/null || fail "the program ended: $(cat "$work"/*.log)"
        sleep 0.1
    done
    fail "the program $1 did not take the data folder: $(cat "$lock" 2>/dev/null)"
}

start first
first=$started
holds_lock "$first"

# The second start ends at once, successfully, and leaves the first running.
status=0
timeout 20 "$work/vemlo" >"$work/second.log" 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "the second start ended with status $status: $(cat "$work/second.log")"
kill -0 "$first" 2>/dev/null || fail "the first program ended: $(cat "$work/first.log")"
holds_lock "$first"

# A program killed without a chance to give the folder back does not keep
# the next start out.
kill -KILL "$first"
wait "$first" 2>/dev/null || true
start third
holds_lock "$started"
sleep 1
kill -0 "$started" 2>/dev/null || fail "the start after a killed program ended: $(cat "$work/third.log")"
echo "PASSED"
