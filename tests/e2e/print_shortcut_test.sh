#!/usr/bin/env bash
# Ctrl+P in the real X server: from a text box, where X11 lets a text box
# take some Ctrl keys before the window's actions see them, and from the
# alloy list, it opens the print preview of the calculation sheet; the
# preview closes and the program ends normally.
# Exits 77 (skipped) only where no X server can be started at all.
set -euo pipefail

program=$1
x11_tool=$2
shots_dir=$3
mkdir -p "$shots_dir"

source "$(dirname "$0")/x_session.sh"

preview=
wait_for_preview() {
    preview=
    for _ in $(seq 100); do
        preview=$("$XDOTOOL" search --onlyvisible --name 'Расчётный лист' 2>/dev/null | head -n 1 || true)
        [ -n "$preview" ] && return 0
        sleep 0.1
    done
    fail "Ctrl+P from $1 opened no print preview: $(cat "$work/vemlo.log")"
}

close_preview() {
    "$x11_tool" close "$preview"
    for _ in $(seq 100); do
        "$XDOTOOL" search --onlyvisible --name 'Расчётный лист' >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    fail "the print preview did not close"
}

start_program
click 35 38 # the round picture: focus goes to the diameter box
type_text 20
"$XDOTOOL" key Tab && type_text 2
"$XDOTOOL" key Tab && type_text 1000
click 220 140 && type_text 1 # the number of pipes

"$XDOTOOL" key ctrl+p
wait_for_preview "the number box"
sleep 1 # let the preview paint its pages
"$x11_tool" grab "$preview" "$shots_dir/real_print_preview.png" || true
close_preview

click 300 200 # an alloy in the list
"$XDOTOOL" key ctrl+p
wait_for_preview "the alloy list"
close_preview

close_program
echo "passed: Ctrl+P opened the print preview from a text box and from the list"
