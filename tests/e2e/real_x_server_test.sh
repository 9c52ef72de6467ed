#!/usr/bin/env bash
# Starts the calculator in its own Xvfb server from a fresh folder, types a
# round pipe with real input events, toggles the alloy list, closes the window
# as its close button would, and checks the settings file byte by byte; then
# starts it again and checks that a start and close without input keep the file.
# Then: a failed save ends the program with a failure status, and a huge sparse
# file with a damaged extension block neither stops nor stalls the start under
# a 1 GiB address-space limit. The window is found by the class that the
# desktop entry's StartupWMClass names.
# Exits 77 (skipped) only where no X server can be started at all.
set -euo pipefail

program=$1
x11_tool=$2
shots_dir=$3
desktop_entry=$4
mkdir -p "$shots_dir"
wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop_entry")

XVFB=${XVFB:-$(command -v Xvfb || true)}
XDOTOOL=${XDOTOOL:-$(command -v xdotool || true)}
if [ -z "$XVFB" ] || [ -z "$XDOTOOL" ]; then
    echo "SKIPPED: Xvfb or xdotool is not installed, so no X server can be started"
    exit 77
fi

work=$(mktemp -d)
xvfb_pid=
app_pid=
stop() { # pid: ends the process and waits until it is gone
    kill "$1" 2>/dev/null || return 0
    wait "$1" 2>/dev/null || true
}
cleanup() {
    [ -n "$app_pid" ] && stop "$app_pid"
    [ -n "$xvfb_pid" ] && stop "$xvfb_pid"
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

start_x_server() {
    local n
    for n in $(seq 90 150); do
        [ -e "/tmp/.X${n}-lock" ] || [ -e "/tmp/.X11-unix/X${n}" ] && continue
        "$XVFB" ":$n" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
        xvfb_pid=$!
        # Ready once it answers; a server still shutting down on the same
        # number would leave its socket behind for a moment.
        for _ in $(seq 50); do
            kill -0 "$xvfb_pid" 2>/dev/null || break
            if DISPLAY=":$n" "$XDOTOOL" getdisplaygeometry >/dev/null 2>&1; then
                export DISPLAY=":$n"
                return 0
            fi
            sleep 0.1
        done
        stop "$xvfb_pid"
        xvfb_pid=
    done
    return 1
}

if ! start_x_server; then
    echo "SKIPPED: no X server could be started"
    cat "$work/xvfb.log" 2>/dev/null || true
    exit 77
fi
unset QT_QPA_PLATFORM # the real xcb platform, not offscreen

# The program keeps its settings beside itself: give it a folder of its own.
cp "$program" "$work/vemlo"
settings="$work/Vemlo.abc"

window=
shown_at=
start_program() { # [address-space limit in KiB]
    (
        [ -z "${1:-}" ] || ulimit -v "$1"
        exec "$work/vemlo"
    ) >"$work/vemlo.log" 2>&1 &
    app_pid=$!
    window=
    for _ in $(seq 100); do
        window=$("$XDOTOOL" search --onlyvisible --class "^${wm_class}\$" 2>/dev/null | head -n 1 || true)
        [ -n "$window" ] && break
        kill -0 "$app_pid" 2>/dev/null ||
            fail "the program ended before showing its window: $(cat "$work/vemlo.log")"
        sleep 0.1
    done
    [ -n "$window" ] || fail "the window did not appear"
    shown_at=$(date +%s%N)
    "$XDOTOOL" windowfocus --sync "$window"
    sleep 0.3 # let the first paint happen
}

close_program() { # [expected exit status, 0 by default]
    "$x11_tool" close "$window"
    for _ in $(seq 100); do
        kill -0 "$app_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$app_pid" 2>/dev/null && fail "the program did not end when its window was closed"
    local status=0
    wait "$app_pid" || status=$?
    app_pid=
    [ "$status" -eq "${1:-0}" ] ||
        fail "the program ended with status $status: $(cat "$work/vemlo.log")"
}

click() { # x y, in the window's client pixels
    "$XDOTOOL" mousemove --window "$window" "$1" "$2" click 1
    sleep 0.1
}

type_text() {
    "$XDOTOOL" type --delay 20 "$1"
    sleep 0.1
}

start_program
[ -f "$settings" ] || fail "the first start did not create the settings file"
[ "$(stat -c %s "$settings")" -eq 0 ] || fail "the first start did not leave an empty file"

click 88 38  # the square picture
click 35 38  # the round picture: focus goes to the diameter box
type_text 20
"$XDOTOOL" key Tab && type_text 2       # the wall (height and radius are hidden)
"$XDOTOOL" key Tab && type_text 1000    # the length
click 220 140 && type_text 1            # the number of pipes is no tab stop
click 240 347                           # hide the alloy list
click 240 347                           # and show it again
"$x11_tool" grab "$window" "$shots_dir/real_window.png" || true
close_program

# A round pipe D 20, t 2, L 1000, N 1, alloy 0, decimals 0, the list shown.
expected="$work/expected.abc"
head -c 255 /dev/zero >"$expected"
put() { # position, bytes as \x escapes
    printf "$2" | dd of="$expected" bs=1 seek=$(($1 - 1)) conv=notrunc status=none
}
put 51 '\x02\x00\x00\x00'
put 101 '\x11\x00\x00'
put 111 '\x08\x00\x02\x00\x32\x30'
put 121 '\x08\x00\x00\x00'
put 131 '\x08\x00\x01\x00\x32'
put 141 '\x08\x00\x00\x00'
put 151 '\x08\x00\x04\x00\x31\x30\x30\x30'
put 201 '\x02\x00\x00\x00'
put 251 '\x08\x00\x01\x00\x31'
if ! cmp "$expected" "$settings"; then
    echo "expected:" && od -A d -t x1 "$expected"
    echo "written:" && od -A d -t x1 "$settings"
    fail "the settings file does not hold what was typed"
fi

cp "$settings" "$work/after_first_run.abc"
start_program
"$x11_tool" grab "$window" "$shots_dir/real_window_restored.png" || true
close_program
cmp "$work/after_first_run.abc" "$settings" || fail "a start and close without input changed the file"

# The file's place takes no file any more: the save fails and says so.
start_program
rm "$settings" && mkdir "$settings"
close_program 1
grep -q "saving the settings to .* failed" "$work/vemlo.log" ||
    fail "a failed save was not reported: $(cat "$work/vemlo.log")"
rmdir "$settings"

# The round pipe's file with an extension block right after the text at 251
# whose first text count is damaged, grown to 6 GiB without taking the room.
cp "$work/after_first_run.abc" "$settings"
printf 'VEMLOEXT\x00\x00\x00\x00\xf0\xff\xff\xff' >>"$settings"
truncate -s 6G "$settings"
started=$(date +%s%N)
start_program $((1024 * 1024))
echo "the window over a damaged 6 GiB file appeared after $(((shown_at - started) / 1000000)) ms"
close_program
cmp -n 255 "$work/after_first_run.abc" "$settings" ||
    fail "the records of the damaged file did not come back as they were"
[ "$(stat -c %s "$settings")" -eq $((6 << 30)) ] || fail "the save changed the damaged file's size"
[ "$(od -A n -t x1 -j 255 -N 8 "$settings" | tr -d ' ')" = 0000000000000000 ] ||
    fail "the save left the damaged block's marker"

echo "passed: the real window stored and restored a round pipe"
