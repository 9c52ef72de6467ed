#!/usr/bin/env bash
# The list window's editors in a real X server under openbox, through real
# key events: a price typed with a decimal point or a comma is the same
# number, a section is typed with points, and a text that is no number is
# refused whole, with its reason, while the cell keeps its value. The window
# is shot at 1024×768 with grouped money and the decimals column.
# Exits 77 (skipped) only where no X server can be started at all.
set -euo pipefail

program=$1
x11_tool=$2
shots_dir=$3
mkdir -p "$shots_dir"

source "$(dirname "$0")/x_session.sh"

export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
kept="$XDG_DATA_HOME/Vemlo/smeta.json"

kept_has() { [ -f "$kept" ] && grep -qF -- "$1" "$kept"; }
clipboard_has() { "$x11_tool" paste text/plain 2>/dev/null | grep -qF -- "$1"; }

start_window_manager
start_program
calculator=$window
type_round_pipe
"$XDOTOOL" key ctrl+d
wait_for "Ctrl+D added nothing to the list" kept_has '"size": "20"'
"$XDOTOOL" key ctrl+shift+e
estimate=$(shown_window ".*— Смета") || fail "Ctrl+Shift+E opened no window \"Смета\""
"$XDOTOOL" windowsize --sync "$estimate" 1024 768 windowmove --sync "$estimate" 0 0
"$XDOTOOL" windowfocus --sync "$estimate"
sleep 0.3

# The cell of the first row in the given column (0 = №), with an editor open.
edit_cell() {
    "$XDOTOOL" key ctrl+Home
    for _ in $(seq "$1"); do "$XDOTOOL" key Right; done
    "$XDOTOOL" key F2 ctrl+a
    sleep 0.1
}
type_into() { # column, text: types the text over the cell and presses Enter
    edit_cell "$1"
    type_text "$2"
    "$XDOTOOL" key Return
    sleep 0.3
}

section=2 count=5 price=12 basis=13 coating=14
type_into $price 385.5
wait_for "the price «385.5» was not taken as 385,5" kept_has '"price": "385,5"'
type_into $coating 385,5
wait_for "the coating price «385,5» was not taken as 385,5" kept_has '"coating": "385,5"'
type_into $section 25.4x1.5
wait_for "the section «25.4x1.5» was not taken as Ø25,4×1,5" \
    kept_has '"size": "25,4", "height": "", "wall": "1,5"'
type_into $count 1000

# No number: Enter keeps the editor open with the whole text and the reason
# beside it; Escape then leaves the cell as it was.
type_into $price "12,5 rub"
"$x11_tool" grab 0 "$shots_dir/estimate_refused_edit.png" || true
"$XDOTOOL" key ctrl+a ctrl+c
wait_for "the refused text is not whole in an open editor" clipboard_has '12,5 rub'
"$XDOTOOL" key Escape
sleep 0.3
kept_has '"price": "385,5"' || fail "the refused text changed the price: $(cat "$kept")"
kept_has 'rub' && fail "the refused text reached the list: $(cat "$kept")"

# The row as the list shows it: the cost with grouped thousands and kopecks.
"$XDOTOOL" key ctrl+Home ctrl+c
wait_for "the list window copied no row" clipboard_has 'Ø25,4×1,5'
row=$("$x11_tool" paste text/plain | sed -n 2p)
grep -qP '\t\d{1,3}(\x{202F}\d{3})+,\d\d$' <<<"$row" ||
    fail "the row's cost is not grouped with two decimals: $row"
# The price's basis from its list: one down from руб/кг is руб/т.
edit_cell $basis
"$XDOTOOL" key Down Return
wait_for "the basis chosen in the list was not taken" kept_has '"priceBasis": "т"'

# The money columns in view, on the whole 1024×768 screen.
"$XDOTOOL" key End
sleep 0.3
"$x11_tool" grab 0 "$shots_dir/estimate_window_1024x768.png" || true

"$x11_tool" close "$estimate"
sleep 0.3
"$XDOTOOL" windowfocus --sync "$calculator"
close_program
echo "passed: the list's editors took a point and a comma and refused what is no number"
