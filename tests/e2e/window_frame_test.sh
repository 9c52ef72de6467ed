#!/usr/bin/env bash
# Starts the calculator under a real window manager (openbox, which draws a
# title bar and a border) and checks that the calculator window and the about
# window that F1 opens stand with their whole frame in the middle of the
# screen, and that Escape closes the about window.
# Exits 77 (skipped) only where no X server can be started at all.
set -euo pipefail

program=$1
x11_tool=$2

source "$(dirname "$0")/x_session.sh"

start_window_manager

read -r screen_width screen_height < <("$XDOTOOL" getdisplaygeometry)

client_height() { # window
    "$XDOTOOL" getwindowgeometry --shell "$1" | sed -n 's/^HEIGHT=//p'
}

check_centred() { # window, what it is
    local left top width height
    read -r left top width height < <("$x11_tool" frame "$1")
    [ "$height" -gt "$(client_height "$1")" ] ||
        fail "$2: the window manager drew no title bar (frame ${width}x${height})"
    # Twice the offsets of the frame's middle from the screen's, in pixels.
    local off_x=$((2 * left + width - screen_width))
    local off_y=$((2 * top + height - screen_height))
    if [ "${off_x#-}" -gt 2 ] || [ "${off_y#-}" -gt 2 ]; then
        fail "$2: the frame ${width}x${height} stands at ${left},${top}, not in the middle of the ${screen_width}x${screen_height} screen"
    fi
}

wait_for_window() { # name; prints the window once it is shown
    local found=
    for _ in $(seq 50); do
        found=$("$XDOTOOL" search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
        [ -n "$found" ] && break
        sleep 0.1
    done
    echo "$found"
}

start_program
check_centred "$window" "the calculator window"

"$XDOTOOL" key F1
about=$(wait_for_window "О программе")
[ -n "$about" ] || fail "F1 did not open the about window"
sleep 0.3 # let the window manager frame it
check_centred "$about" "the about window"

"$XDOTOOL" key Escape
for _ in $(seq 50); do
    "$XDOTOOL" search --onlyvisible --name "^О программе\$" >/dev/null 2>&1 || break
    sleep 0.1
done
"$XDOTOOL" search --onlyvisible --name "^О программе\$" >/dev/null 2>&1 &&
    fail "Escape did not close the about window"

close_program
echo "passed: both windows stood centred with their frames, and F1 and Escape opened and closed the about window"
