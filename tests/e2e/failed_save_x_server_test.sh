#!/usr/bin/env bash
# A list that cannot be saved, in a real X server: the program runs under
# `ulimit -f 0`, where every write to a file fails (SIGXFSZ would end it). A
# pipe added with Ctrl+D is not saved: the program goes on, a message box in
# front of the calculator says why, and closing the calculator asks what to
# do with the rows that are not saved; Escape keeps the program open, as
# does SIGTERM, until a second one.
# Exits 77 (skipped) only where no X server can be started at all.
set -euo pipefail

program=$1
x11_tool=$2

source "$(dirname "$0")/x_session.sh"

export XDG_CONFIG_HOME="$work/config"
kept="$XDG_DATA_HOME/Vemlo/smeta.json"
mkdir -p "$XDG_DATA_HOME/Vemlo"

find_window() { # title: the id of the shown window with that title, waiting up to five seconds
    local found=
    for _ in $(seq 50); do
        found=$("$XDOTOOL" search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
        [ -n "$found" ] && break
        kill -0 "$app_pid" 2>/dev/null || fail "the program ended: $(cat "$work/vemlo.log")"
        sleep 0.1
    done
    echo "$found"
}

start_program "" 0
calculator=$window

type_round_pipe
"$XDOTOOL" key ctrl+d

warning=$(find_window "Смета не сохранена")
[ -n "$warning" ] || fail "a failed save showed no message box; windows: $(
    "$XDOTOOL" search --onlyvisible --name . getwindowname %@ 2>/dev/null | tr '\n' '|'
); list: $(ls -la "$XDG_DATA_HOME/Vemlo"); log: $(cat "$work/vemlo.log")"
[ ! -s "$kept" ] || fail "the list was written past the limit"
"$XDOTOOL" windowfocus --sync "$warning"
"$XDOTOOL" key Return
sleep 0.3

# Closing the calculator asks; Escape answers "Отмена", and the program stays.
"$x11_tool" close "$calculator"
question=$(find_window "Смета не сохранена")
[ -n "$question" ] || fail "closing with rows not saved asked nothing"
"$XDOTOOL" windowfocus --sync "$question"
"$XDOTOOL" key Escape
sleep 0.5
kill -0 "$app_pid" 2>/dev/null || fail "the program ended although the question was cancelled"

# SIGTERM, as logging out sends, closes the windows as the user would, and so
# asks the same question; a second one ends the program without waiting.
kill -TERM "$app_pid"
question=$(find_window "Смета не сохранена")
[ -n "$question" ] || fail "SIGTERM with rows not saved asked nothing"
kill -TERM "$app_pid"
for _ in $(seq 50); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$app_pid" 2>/dev/null && fail "a second SIGTERM did not end the program"
app_pid=
echo "passed: a failed save was shown and its rows were not dropped without a question"
