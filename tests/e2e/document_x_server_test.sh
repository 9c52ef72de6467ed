#!/usr/bin/env bash
# Every key of the README's tables, for the calculator window and the list
# window (Смета), pressed in a real X server under a real window manager
# (openbox), as a user presses them: each one is seen to do its work in the
# kept list, the files, the clipboard or the windows that open. Without
# GNOME's or KDE's theme Qt binds no key to its standard "Save As", which
# offscreen tests cannot see. Screenshots at 1024×768 go to the folder given.
# Exits 77 (skipped) only where no X server can be started at all.
set -euo pipefail

program=$1
x11_tool=$2
shots_dir=$3
mkdir -p "$shots_dir"

source "$(dirname "$0")/x_session.sh"
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
kept="$XDG_DATA_HOME/Vemlo/smeta.json"
start_window_manager

copier_pid=
stop_copier() { [ -z "$copier_pid" ] || stop "$copier_pid"; copier_pid=; }
trap 'stop_copier; cleanup' EXIT

program_log=$work/vemlo.log # what wait_for shows when it fails

# One member of every position of a JSON list, joined by blanks.
members() { # file, member
    [ -f "$1" ] || return 0
    python3 -c 'import json, sys
print(" ".join(p.get(sys.argv[2], "") for p in json.load(open(sys.argv[1]))["positions"]))' "$1" "$2"
}
kept_is() { [ "$(members "$kept" "$1")" = "$2" ]; }
positions() {
    [ -f "$kept" ] || { echo 0; return; }
    python3 -c 'import json, sys; print(len(json.load(open(sys.argv[1]))["positions"]))' "$kept"
}
has_positions() { [ "$(positions)" -eq "$1" ]; }
clipboard_has() { "$x11_tool" paste text/plain 2>/dev/null | grep -qF -- "$1"; }
clipboard_lacks() { ! clipboard_has "$1"; }

shown() { # title pattern: the id of a shown window
    "$XDOTOOL" search --onlyvisible --name "$1" 2>/dev/null | head -n 1
}
found=
wait_for_window() { # title pattern, what opened it
    found=
    for _ in $(seq 100); do
        found=$(shown "$1" || true)
        [ -n "$found" ] && { sleep 0.5; return 0; }
        sleep 0.1
    done
    fail "$2 opened no window \"$1\"; windows: $("$XDOTOOL" search --onlyvisible --name . getwindowname %@ 2>/dev/null | tr '\n' '|')"
}
wait_until_closed() { # title pattern
    for _ in $(seq 100); do
        [ -z "$(shown "$1" || true)" ] && return 0
        sleep 0.1
    done
    fail "the window \"$1\" did not close"
}
press() { # keys...: into the window that has the focus
    "$XDOTOOL" key --delay 50 "$@"
    sleep 0.3
}
choose_file() { # dialog title, file, what opened it: types the file's path into the dialog
    wait_for_window "^$1\$" "$3"
    "$XDOTOOL" key ctrl+a
    "$XDOTOOL" type --delay 20 "$2"
    "$XDOTOOL" key Return
    wait_until_closed "^$1\$"
}
focus() { "$XDOTOOL" windowactivate --sync "$1" 2>/dev/null || "$XDOTOOL" windowfocus --sync "$1"; sleep 0.3; }
title_is() { [ "$("$XDOTOOL" getwindowname "$estimate")" = "$1" ]; }

start_program
calculator=$window
type_round_pipe

# The calculator window's keys, from its text boxes.
press F1
wait_for_window '^О программе$' "F1"
press Escape
wait_until_closed '^О программе$'
focus "$calculator"
"$x11_tool" grab "$calculator" "$work/with_alloys.png"
press F9
"$x11_tool" grab "$calculator" "$work/without_alloys.png"
cmp -s "$work/with_alloys.png" "$work/without_alloys.png" && fail "F9 did not hide the alloy list"
press F9
press ctrl+shift+c
wait_for "Ctrl+Shift+C copied no calculation" clipboard_has $'Диаметр, мм\t20'
press ctrl+d
wait_for "Ctrl+D added nothing to the list" has_positions 1
press ctrl+shift+m
wait_for_window '^Подобрать по массе$' "Ctrl+Shift+M in the calculator"
press Escape
wait_until_closed '^Подобрать по массе$'
focus "$calculator"
press ctrl+p
wait_for_window '^Расчётный лист' "Ctrl+P in the calculator"
"$x11_tool" close "$found"
wait_until_closed '^Расчётный лист'
focus "$calculator"
press ctrl+shift+p
choose_file "Сохранить расчёт в PDF" "$work/pipe.pdf" "Ctrl+Shift+P in the calculator"
wait_for "Ctrl+Shift+P saved no PDF" test -s "$work/pipe.pdf"

focus "$calculator"
press ctrl+shift+e
wait_for_window '— Смета$' "Ctrl+Shift+E"
estimate=$found
focus "$estimate"
# The whole screen, its frame included.
"$XDOTOOL" windowmove --sync "$estimate" 0 0 2>/dev/null || true
read -r _ _ frame_width frame_height < <("$x11_tool" frame "$estimate")
"$XDOTOOL" windowsize --sync "$estimate" $((1024 - frame_width + $("$XDOTOOL" getwindowgeometry --shell "$estimate" | sed -n 's/^WIDTH=//p'))) \
    $((768 - frame_height + $("$XDOTOOL" getwindowgeometry --shell "$estimate" | sed -n 's/^HEIGHT=//p'))) 2>/dev/null || true

# Rows: add the calculator's pipe, duplicate it, paste a column of lengths
# as a spreadsheet copies it (with a decimal point), type one price into
# three rows, empty them with Delete; undo and both redo keys.
press ctrl+d
wait_for "Ctrl+D in the list window added nothing" has_positions 2
press ctrl+shift+d
wait_for "Ctrl+Shift+D duplicated nothing" has_positions 3
press ctrl+Home Right Right Right Right # the first length
"$x11_tool" copy $'1500\n2500.5\n3500\n' &
copier_pid=$!
wait_for "the spreadsheet's column did not reach the clipboard" clipboard_has 2500.5
press ctrl+v
wait_for "Ctrl+V pasted no column: $(members "$kept" length)" kept_is length "1500 2500,5 3500"
stop_copier
press ctrl+Home Right Right Right Right Right Right Right Right Right Right Right Right shift+Down shift+Down # three prices
"$XDOTOOL" type --delay 50 385
press Return
wait_for "typing with three rows selected did not set all three" kept_is price "385 385 385"
press Delete
wait_for "Delete did not empty the cells" kept_is price "  "
has_positions 3 || fail "Delete removed rows"
press ctrl+z
wait_for "Ctrl+Z did not undo the emptying" kept_is price "385 385 385"
press ctrl+z
wait_for "Ctrl+Z did not undo the typing" kept_is price "  "
press ctrl+y
wait_for "Ctrl+Y did not redo" kept_is price "385 385 385"
press ctrl+shift+z
wait_for "Ctrl+Shift+Z did not redo" kept_is price "  "

press ctrl+Home Down Down # the last row
press ctrl+Up
wait_for "Ctrl+Up did not move the row" kept_is length "1500 3500 2500,5"
press ctrl+Down
wait_for "Ctrl+Down did not move the row" kept_is length "1500 2500,5 3500"
press ctrl+Delete
wait_for "Ctrl+Delete did not remove the row" kept_is length "1500 2500,5"
# Ø20×2, 1500 mm weighs 0,458 kg: 10 kg is 22 pieces, one step of undo.
press ctrl+Home
press ctrl+shift+m
wait_for_window '^Подобрать по массе$' "Ctrl+Shift+M in the list window"
"$XDOTOOL" type --delay 20 10
press Return
wait_until_closed '^Подобрать по массе$'
wait_for "Ctrl+Shift+M applied no count to the row" kept_is count "22 1"
press ctrl+z
wait_for "Ctrl+Z did not take the count back" kept_is count "1 1"
press ctrl+Home Down Up # Ctrl moves without selecting
press ctrl+c
wait_for "Ctrl+C copied no row" clipboard_has $'\t1500\t'
press ctrl+Return
focus "$calculator"
press ctrl+shift+c
wait_for "Ctrl+Return brought no row to the calculator" clipboard_has $'Длина, мм\t1500'

# The document: Сохранить asks for a file the first time only, Сохранить
# как moves the list to another, and the title follows.
focus "$estimate"
title_is "Без имени* — Смета" || fail "an unsaved list's title: $("$XDOTOOL" getwindowname "$estimate")"
"$x11_tool" grab "$estimate" "$shots_dir/estimate_document.png" || true
press ctrl+s
choose_file "Сохранить смету" "$work/order.json" "Ctrl+S"
wait_for "Ctrl+S wrote no file" test -s "$work/order.json"
wait_for "the title does not name the saved file" title_is "order.json — Смета"
press ctrl+shift+s
wait_for_window '^Сохранить смету как$' "Ctrl+Shift+S"
"$x11_tool" grab "$found" "$shots_dir/estimate_save_dialog.png" || true
choose_file "Сохранить смету как" "$work/copy.json" "Ctrl+Shift+S"
wait_for "Ctrl+Shift+S wrote no file" test -s "$work/copy.json"
wait_for "the title does not name the file saved as" title_is "copy.json — Смета"
press ctrl+e
choose_file "Экспорт в CSV" "$work/list.csv" "Ctrl+E"
wait_for "Ctrl+E exported nothing" test -s "$work/list.csv"

press ctrl+n # saved: no question
wait_for "Ctrl+N did not start a new list" has_positions 0
wait_for "a new list's title" title_is "Без имени — Смета"
press ctrl+i
choose_file "Импорт из CSV" "$work/list.csv" "Ctrl+I"
wait_for "Ctrl+I imported nothing" kept_is length "1500 2500,5"

# Work that no file holds is not replaced without a question: Escape keeps
# it, Return (Сохранить) saves it before the opening.
press ctrl+o
wait_for_window '^Смета изменена$' "Ctrl+O over unsaved rows"
"$x11_tool" grab "$found" "$shots_dir/estimate_replace_question.png" || true
press Escape
wait_until_closed '^Смета изменена$'
has_positions 2 || fail "cancelling the question lost the rows"
focus "$estimate"
press ctrl+o
wait_for_window '^Смета изменена$' "Ctrl+O over unsaved rows"
press Return
choose_file "Сохранить смету" "$work/imported.json" "Сохранить in the question"
choose_file "Открыть смету" "$work/order.json" "Ctrl+O"
wait_for "the title does not name the opened file" title_is "order.json — Смета"
[ "$(members "$work/imported.json" length)" = "1500 2500,5" ] || fail "the question's Сохранить saved nothing"

# A long name and a row that is no pipe, pasted below the list (the opening
# left nothing selected): at 1024×768 the number stands beside the warning,
# the totals' label is whole, and the name's tool-tip shows all of it.
"$x11_tool" copy $'Стойка ограждения лестничного марша, секция 3, левое крыло здания\t40×2×3\nРама\t20×15\n' &
copier_pid=$!
wait_for "the pasted rows did not reach the clipboard" clipboard_has Рама
focus "$estimate"
press ctrl+v
wait_for "Ctrl+V below the list added no rows" has_positions 4
stop_copier
"$XDOTOOL" mousemove --window "$estimate" 100 150 # the long name, the third row
sleep 2
"$x11_tool" grab 0 "$shots_dir/estimate_1024x768_tooltip.png" || true
"$x11_tool" grab "$estimate" "$shots_dir/estimate_1024x768.png" || true

press ctrl+p
wait_for_window '^Расчётный лист' "Ctrl+P in the list window"
"$x11_tool" close "$found"
wait_until_closed '^Расчётный лист'
focus "$estimate"
press ctrl+shift+p
choose_file "Сохранить расчёт в PDF" "$work/list.pdf" "Ctrl+Shift+P in the list window"
wait_for "Ctrl+Shift+P in the list window saved no PDF" test -s "$work/list.pdf"

# Ctrl+Shift+Delete clears the calculator's inputs: then Ctrl+D has no pipe
# to add, where it added one before.
focus "$calculator"
click 150 175
press ctrl+shift+Delete
press ctrl+d
sleep 1
has_positions 4 || fail "Ctrl+Shift+Delete left a pipe in the calculator"

focus "$estimate"
press ctrl+w
wait_until_closed '— Смета$'
close_program
echo "passed: every key of the README worked under openbox"
