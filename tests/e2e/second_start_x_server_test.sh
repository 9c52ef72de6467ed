#!/usr/bin/env bash
# A second start of the program in a real X server, while the first runs
# minimised: the second ends at once, and the first's calculator window comes
# back to the screen, where the user looked for the program.
# Exits 77 (skipped) only where no X server can be started at all.
set -euo pipefail

program=$1
x11_tool=$2

source "$(dirname "$0")/x_session.sh"
export XDG_CONFIG_HOME="$work/config"
start_window_manager

start_program
"$XDOTOOL" windowminimize --sync "$window"
! "$XDOTOOL" search --onlyvisible --class "^${wm_class}\$" >/dev/null 2>&1 ||
    fail "the window could not be minimised"

status=0
timeout 20 "$work/vemlo" >"$work/second.log" 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "the second start ended with status $status: $(cat "$work/second.log")"
shown=
for _ in $(seq 50); do
    shown=$("$XDOTOOL" search --onlyvisible --class "^${wm_class}\$" 2>/dev/null | head -n 1 || true)
    [ -n "$shown" ] && break
    sleep 0.1
done
[ -n "$shown" ] || fail "the first program's window did not come back"
close_program
echo "passed: a second start brought the running program forward"
