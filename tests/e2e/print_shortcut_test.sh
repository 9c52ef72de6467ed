#!/usr/bin/env bash
# The calculation sheet's keys in the real X server, where a text box takes
# some Ctrl keys before the window's actions see them: Ctrl+P opens the print
# preview from a text box and from the alloy list, and Ctrl+Shift+P saves
# the sheet as PDF into the file typed in its dialog. In the list window
# (Смета) the same keys print and export the whole list. The program then
# ends normally.
# Exits 77 (skipped) only where no X server can be started at all.
set -euo pipefail

program=$1
x11_tool=$2
shots_dir=$3
desktop_entry=$4
mkdir -p "$shots_dir"
wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop_entry")

source "$(dirname "$0")/x_session.sh"
# The list and its window's layout stay in this test's folder.
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"

dialog=
wait_for_dialog() { # title, what opened it
    dialog=
    for _ in $(seq 100); do
        dialog=$("$XDOTOOL" search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
        [ -n "$dialog" ] && return 0
        sleep 0.1
    done
    fail "$2 opened no window \"$1\": $(cat "$work/vemlo.log")"
}

wait_until_closed() { # title
    for _ in $(seq 100); do
        "$XDOTOOL" search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    fail "the window \"$1\" did not close"
}

preview_title='Расчётный лист'
file_title='Сохранить расчёт в PDF'

close_preview() {
    "$x11_tool" close "$dialog"
    wait_until_closed "$preview_title"
}

save_pdf() { # file, what pressed the key
    wait_for_dialog "$file_title" "$2"
    sleep 0.5
    "$XDOTOOL" key ctrl+a
    "$XDOTOOL" type --delay 20 "$1"
    "$XDOTOOL" key Return
    wait_until_closed "$file_title"
    for _ in $(seq 100); do # written once the dialog has closed
        [ "$(head -c 5 "$1" 2>/dev/null)" = "%PDF-" ] && return 0
        sleep 0.1
    done
    fail "$2 saved no PDF in $1"
}

start_program
click 35 38 # the round picture: focus goes to the diameter box
type_text 20
"$XDOTOOL" key Tab && type_text 2
"$XDOTOOL" key Tab && type_text 1000
click 220 140 && type_text 1 # the number of pipes

"$XDOTOOL" key ctrl+p
wait_for_dialog "$preview_title" "Ctrl+P in the number box"
sleep 1 # let the preview paint its pages
"$x11_tool" grab "$dialog" "$shots_dir/real_print_preview.png" || true
close_preview

click 300 200 # an alloy in the list
"$XDOTOOL" key ctrl+p
wait_for_dialog "$preview_title" "Ctrl+P in the alloy list"
close_preview

click 35 38 # back in the diameter box
"$XDOTOOL" key ctrl+shift+p
# Latin names: xdotool types them reliably.
save_pdf "$work/pipe.pdf" "Ctrl+Shift+P in the diameter box"

# The list window: the pipe added, then its sheet printed and exported. No
# window manager gives the calculator the focus back after the dialog.
"$XDOTOOL" windowfocus --sync "$window"
click 150 247 # the length box
"$XDOTOOL" key ctrl+d ctrl+shift+e
wait_for_dialog '— Смета$' "Ctrl+Shift+E"
estimate=$dialog
"$XDOTOOL" windowfocus --sync "$estimate"
sleep 0.5
"$XDOTOOL" key ctrl+p
wait_for_dialog "$preview_title" "Ctrl+P in the list window"
close_preview
"$XDOTOOL" windowfocus --sync "$estimate"
"$XDOTOOL" key ctrl+shift+p
save_pdf "$work/list.pdf" "Ctrl+Shift+P in the list window"
"$x11_tool" close "$estimate"
wait_until_closed '— Смета$'

close_program
echo "passed: Ctrl+P and Ctrl+Shift+P printed and saved the sheet from the calculator and the list"
