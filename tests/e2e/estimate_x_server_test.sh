#!/usr/bin/env bash
# The list (Смета) in a real X server, through real input events: a pipe is
# added with Ctrl+D typed in a text box and with the window's context menu,
# copied with Ctrl+Shift+C, the list window is opened with Ctrl+Shift+E and
# shows and copies the rows, "В калькулятор" (Ctrl+Return) brings a row
# back into the calculator, and Ctrl+R opens "Раскрой". On X11 a text box takes some Ctrl keys for its
# editing before a window's shortcut sees them, which offscreen tests miss.
# Exits 77 (skipped) only where no X server can be started at all.
set -euo pipefail

program=$1
x11_tool=$2
shots_dir=$3
mkdir -p "$shots_dir"

source "$(dirname "$0")/x_session.sh"

# The list and the list window's layout go into the test's own folder.
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
kept="$XDG_DATA_HOME/Vemlo/smeta.json"

positions() { # how many positions the kept list holds
    [ -f "$kept" ] || { echo 0; return; }
    grep -c '^    {"name"' "$kept" || true
}

has_positions() { [ "$(positions)" -eq "$1" ]; }

clipboard_has() { # format, text
    "$x11_tool" paste "$1" 2>/dev/null | grep -qF -- "$2"
}

start_program
calculator=$window

type_round_pipe

# Ctrl+D with the cursor at the start of the diameter box: the box must not
# delete a character, the list must get the pipe.
click 150 175
"$XDOTOOL" key Home ctrl+d
wait_for "Ctrl+D in a text box added nothing to the list" has_positions 1
grep -q '"size": "20", .*"wall": "2", .*"length": "1000", "count": "1"' "$kept" ||
    fail "the list did not get the window's texts: $(cat "$kept")"

# The context menu of the alloy caption: its first item adds the pipe again.
"$XDOTOOL" mousemove --window "$calculator" 100 90 click 3
sleep 0.5
"$XDOTOOL" key Down Return
wait_for "the context menu's \"Добавить в смету\" added nothing" has_positions 2

# Ctrl+Shift+C from the wall box: a short text and a table with numbers.
click 150 199
"$XDOTOOL" key ctrl+shift+c
wait_for "Ctrl+Shift+C put no calculation on the clipboard" clipboard_has text/plain $'Диаметр, мм\t20'
clipboard_has text/html 'sdnum="1049;"' || fail "the copied table has no number cells"
mass=$("$x11_tool" paste text/plain | sed -n 's/^Масса, кг\t//p')
[ -n "$mass" ] || fail "the copied calculation has no mass"

# Ctrl+Shift+E from the length box opens the list window.
click 150 247
"$XDOTOOL" key ctrl+shift+e
estimate=$(shown_window ".*— Смета") || fail "Ctrl+Shift+E opened no window \"Смета\""
"$XDOTOOL" windowfocus --sync "$estimate"
sleep 0.5
"$x11_tool" grab "$estimate" "$shots_dir/estimate_window.png" || true

# The list window shows the rows: its copy of the selected last row has the
# calculator's mass.
"$XDOTOOL" key ctrl+c
wait_for "the list window copied no row" clipboard_has text/plain 'Ø20×2'
"$x11_tool" paste text/plain | sed -n 2p | grep -qP "\t\Q$mass\E\t" ||
    fail "the list window's row does not show the mass $mass: $("$x11_tool" paste text/plain)"

# Another pipe in the calculator, then the first row back with Ctrl+Return.
"$XDOTOOL" windowfocus --sync "$calculator"
click 88 38 # the square picture
"$XDOTOOL" windowfocus --sync "$estimate"
"$XDOTOOL" key ctrl+Home ctrl+Return
sleep 0.5
"$XDOTOOL" windowfocus --sync "$calculator"
"$XDOTOOL" key ctrl+shift+c
wait_for "\"В калькулятор\" did not bring the round pipe back" clipboard_has text/plain $'Сечение\tØ20×2'
"$x11_tool" grab "$calculator" "$shots_dir/calculator_after_estimate.png" || true

# Ctrl+R from the list's table opens "Раскрой", over a box that keeps keys.
"$XDOTOOL" windowfocus --sync "$estimate"
"$XDOTOOL" key ctrl+r
cut=$(shown_window "Раскрой") || fail "Ctrl+R opened no window \"Раскрой\""
sleep 0.5
"$x11_tool" grab "$cut" "$shots_dir/cut_window_x11.png" || true
"$x11_tool" close "$cut"

"$x11_tool" close "$estimate"
sleep 0.3
close_program
[ "$(positions)" -eq 2 ] || fail "the kept list lost its rows at the end"
echo "passed: the list took, showed and gave back pipes through real keys and menus"
