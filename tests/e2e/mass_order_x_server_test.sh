#!/usr/bin/env bash
# "Подобрать по массе…" in a real X server, through real input events: the
# calculator window's context menu opens the dialog, the mass and the length
# of a piece are typed, the count and the metres show as they are typed, and
# Return adds the pipe with that count to the list. A picture of the dialog
# goes to the screenshots. Exits 77 (skipped) only where no X server can be
# started at all.
set -euo pipefail

program=$1
x11_tool=$2
shots_dir=$3
mkdir -p "$shots_dir"

source "$(dirname "$0")/x_session.sh"

export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
kept="$XDG_DATA_HOME/Vemlo/smeta.json"

start_window_manager
start_program
calculator=$window
type_round_pipe

# The context menu of the alloy caption: its second item.
"$XDOTOOL" mousemove --window "$calculator" 100 90 click 3
sleep 0.5
"$XDOTOOL" key Down Down Return
dialog=$(shown_window "Подобрать по массе") || fail "the context menu opened no dialog"
"$XDOTOOL" windowfocus --sync "$dialog"

# Half a tonne in 6 m pieces of Ø20×2 at 2,7 g/cm³, 1,83216 kg each: 272
# pieces are 498,3 kg, short of it, so 273, 1638 metres.
type_text 500
"$XDOTOOL" key Tab ctrl+a
type_text 6000
sleep 0.5
"$x11_tool" grab "$dialog" "$shots_dir/mass_order_dialog.png" || fail "no picture of the dialog"

"$XDOTOOL" key Return
wait_for "Return in the dialog added nothing to the list" test -f "$kept"
wait_for "the list did not get the count found" \
    grep -q '"length": "6000", "count": "273"' "$kept"
"$XDOTOOL" search --onlyvisible --name "^Подобрать по массе\$" >/dev/null 2>&1 &&
    fail "the dialog stayed open"

close_program
echo "passed: the context menu's dialog found the count of a mass and added it to the list"
