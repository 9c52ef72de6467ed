#!/usr/bin/env bash
# Two starts of the program on one data folder, as two real processes: the
# second hands over to the first and ends, so that no two programs rewrite
# one list, through a socket in the data folder that only its user reaches; a
# program that cannot be reached is named and its lock left alone; a lock left
# by a program that was killed is taken over. As root, in a mount namespace of
# its own, a data folder on a full disk is locked once it has room.
set -euo pipefail

program=$1
if [ "${2:-}" != own-mounts ] && [ "$(id -u)" -eq 0 ] && unshare -m true 2>/dev/null; then
    exec unshare -m --propagation private bash "$0" "$program" own-mounts
fi
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    umount "$work/full" 2>/dev/null || true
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

holds_lock() { # pid [lock file]
    local file=${2:-$lock}
    for _ in $(seq 100); do
        [ -s "$file" ] && [ "$(head -n 1 "$file")" = "$1" ] && return 0
        kill -0 "$1" 2>/dev/null || fail "the program ended: $(cat "$work"/*.log)"
        sleep 0.1
    done
    fail "the program $1 did not take the data folder: $(cat "$file" 2>/dev/null)"
}

start first
first=$started
holds_lock "$first"

# The socket is the data folder's, not the shared temporary folder's.
[ -S "$XDG_DATA_HOME/Vemlo/vemlo.socket" ] || fail "no socket in the data folder: $(ls -a "$XDG_DATA_HOME/Vemlo")"

# The second start ends at once, successfully, and leaves the first running.
status=0
timeout 20 "$work/vemlo" >"$work/second.log" 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "the second start ended with status $status: $(cat "$work/second.log")"
kill -0 "$first" 2>/dev/null || fail "the first program ended: $(cat "$work/first.log")"
holds_lock "$first"

# A first program that cannot be reached (its socket gone) is named, and the
# next start never tells the user to delete the lock of a live program.
rm "$XDG_DATA_HOME/Vemlo/vemlo.socket"
start unreached
refused=
for _ in $(seq 200); do
    grep -q "не отвечает" "$work/unreached.log" && refused=yes && break
    sleep 0.1
done
kill "$started" && wait "$started" 2>/dev/null || true
[ -n "$refused" ] || fail "a start beside a program it cannot reach said: $(cat "$work/unreached.log")"
grep -q "процесс $first" "$work/unreached.log" || fail "the refusal named no process: $(cat "$work/unreached.log")"
! grep -q "удалите" "$work/unreached.log" ||
    fail "the user was told to delete a live program's lock: $(cat "$work/unreached.log")"
holds_lock "$first"

# A program killed without a chance to give the folder back does not keep
# the next start out.
kill -KILL "$first"
wait "$first" 2>/dev/null || true
start third
holds_lock "$started"
sleep 1
kill -0 "$started" 2>/dev/null || fail "the start after a killed program ended: $(cat "$work/third.log")"

# A data folder on a full disk at the start takes no lock: the program runs,
# takes the lock once the disk has room, and a later start hands over to it.
if [ "${2:-}" = own-mounts ]; then
    full="$work/full"
    mkdir -p "$full"
    mount -t tmpfs -o size=64k tmpfs "$full"
    mkdir -p "$full/Vemlo"
    head -c 1M /dev/zero >"$full/filler" 2>/dev/null || true
    XDG_DATA_HOME="$full" "$work/vemlo" >"$work/full.log" 2>&1 &
    crowded=$!
    pids+=("$crowded")
    sleep 1
    kill -0 "$crowded" 2>/dev/null || fail "the program on a full disk ended: $(cat "$work/full.log")"
    [ ! -s "$full/Vemlo/vemlo.lock" ] || fail "a lock was written on a full disk"
    rm "$full/filler"
    holds_lock "$crowded" "$full/Vemlo/vemlo.lock"
    status=0
    XDG_DATA_HOME="$full" timeout 20 "$work/vemlo" >"$work/after-full.log" 2>&1 || status=$?
    [ "$status" -eq 0 ] || fail "a start after the disk had room ended with status $status: $(cat "$work/after-full.log")"
    kill -0 "$crowded" 2>/dev/null || fail "the program on the full disk ended: $(cat "$work/full.log")"
fi
echo "PASSED"
