#!/usr/bin/env bash
# The system ending the program, in a real X server: a pipe is added with
# Ctrl+D to a list long enough that its save takes a while, and SIGTERM (as
# logging out and a shutdown send), then SIGHUP, then the loss of the X
# display come while it is written. The program ends by itself, and the kept
# list has the row it acknowledged.
# Exits 77 (skipped) only where no X server can be started at all.
set -euo pipefail

program=$1
x11_tool=$2

source "$(dirname "$0")/x_session.sh"

export XDG_CONFIG_HOME="$work/config"
kept="$XDG_DATA_HOME/Vemlo/smeta.json"
program_log="$work/vemlo.log"

rows() { # the number of rows in the kept list
    python3 -c 'import json, sys; print(len(json.load(open(sys.argv[1]))["positions"]))' "$kept"
}

# One row, saved as the program ends, then copied into a long list.
start_program
type_round_pipe
"$XDOTOOL" key ctrl+d
sleep 0.5
close_program
[ "$(rows)" -eq 1 ] || fail "the first row was not kept"
python3 - "$kept" <<'PYTHON'
import json, sys
with open(sys.argv[1], encoding="utf-8") as file:
    document = json.load(file)
document["positions"] *= 200000
with open(sys.argv[1], "w", encoding="utf-8") as file:
    json.dump(document, file, ensure_ascii=False)
PYTHON

expected=200000
for ending in TERM HUP display; do
    start_program
    calculator=$window
    # The list window is made, and its list read, before the addition.
    "$XDOTOOL" key ctrl+shift+e
    for _ in $(seq 600); do
        shown_window ".*— Смета" >/dev/null && break
        kill -0 "$app_pid" 2>/dev/null || fail "the program ended: $(cat "$program_log")"
    done
    shown_window ".*— Смета" >/dev/null || fail "Ctrl+Shift+E opened no list window"
    "$XDOTOOL" windowfocus --sync "$calculator"
    sleep 0.3
    "$XDOTOOL" key ctrl+d
    sleep 0.7
    if [ "$ending" = display ]; then
        stop "$xvfb_pid" # Qt's X11 platform then ends the program with exit()
        xvfb_pid=
    else
        kill -"$ending" "$app_pid"
    fi
    for _ in $(seq 600); do
        kill -0 "$app_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$app_pid" 2>/dev/null && fail "$ending did not end the program"
    status=0
    wait "$app_pid" || status=$?
    app_pid=
    # A lost display is a failure for Qt; a signal is asked to end.
    [ "$ending" = display ] || [ "$status" -eq 0 ] ||
        fail "SIG$ending ended the program with status $status: $(cat "$program_log")"
    expected=$((expected + 1))
    [ "$(rows)" -eq "$expected" ] ||
        fail "after $ending the kept list has $(rows) rows, not $expected"
done
echo "passed: SIGTERM, SIGHUP and a lost display ended the program with the row it acknowledged saved"
