# Shared by the real X server tests: sourced, not run. Starts an Xvfb server
# on a free display, copies the program into a fresh folder of its own and
# drives it with xdotool. The caller sets `program` and `x11_tool` first and
# has `set -euo pipefail`; everything is cleaned up when the caller exits. The
# window is found by its class, `wm_class` (the desktop entry's StartupWMClass),
# Vemlo unless the caller sets another.
# Exits 77 (skipped) only where no X server can be started at all.

wm_class=${wm_class:-Vemlo}

XVFB=${XVFB:-$(command -v Xvfb || true)}
XDOTOOL=${XDOTOOL:-$(command -v xdotool || true)}
if [ -z "$XVFB" ] || [ -z "$XDOTOOL" ]; then
    echo "SKIPPED: Xvfb or xdotool is not installed, so no X server can be started"
    exit 77
fi

work=$(mktemp -d)
# The data folder of the test's own: one program at a time holds a data
# folder, and the user's, or another build's test, may be running on theirs.
export XDG_DATA_HOME="$work/data"
xvfb_pid=
wm_pid=
app_pid=
stop() { # pid: ends the process and waits until it is gone
    kill "$1" 2>/dev/null || return 0
    # The program asks before it drops rows it could not save, and ends
    # without asking at a second signal.
    for _ in $(seq 50); do
        kill -0 "$1" 2>/dev/null || break
        sleep 0.1
    done
    kill "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}
cleanup() {
    [ -n "$app_pid" ] && stop "$app_pid"
    [ -n "$wm_pid" ] && stop "$wm_pid"
    [ -n "$xvfb_pid" ] && stop "$xvfb_pid"
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

# Waits up to five seconds for the command to succeed; a failure shows
# $program_log, where a test sets it to the program's output.
wait_for() { # description, command...
    local what=$1
    shift
    for _ in $(seq 50); do
        "$@" && return 0
        sleep 0.1
    done
    fail "$what${program_log:+; the program said: $(cat "$program_log")}"
}

shown_window() { # title: prints the visible window of that title, waited for up to five seconds
    local found=
    for _ in $(seq 50); do
        found=$("$XDOTOOL" search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
        [ -n "$found" ] && echo "$found" && return 0
        sleep 0.1
    done
    return 1
}

# Xvfb picks a free display number itself and writes it to the descriptor
# once it listens: tests that start servers at the same moment, in this
# build or another, never meet on one display. -noreset: a server resets when
# its last client leaves, and refuses whoever connects meanwhile, so the
# probe's own disconnect would turn the program away.
start_x_server() {
    "$XVFB" -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp \
        3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
        kill -0 "$xvfb_pid" 2>/dev/null || break
        if [ -s "$work/display" ] &&
            DISPLAY=":$(head -n 1 "$work/display")" "$XDOTOOL" getdisplaygeometry >/dev/null 2>&1; then
            export DISPLAY=":$(head -n 1 "$work/display")"
            return 0
        fi
        sleep 0.1
    done
    stop "$xvfb_pid"
    xvfb_pid=
    return 1
}

if ! start_x_server; then
    echo "SKIPPED: no X server could be started"
    cat "$work/xvfb.log" 2>/dev/null || true
    exit 77
fi
unset QT_QPA_PLATFORM # the real xcb platform, not offscreen

# A real window manager, for tests of what it does to windows: openbox frames
# them with a title bar and gives the focus to a window that opens.
start_window_manager() {
    command -v openbox >/dev/null || fail "openbox is not installed (tools/prepare.sh installs it)"
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    wm_pid=$!
    for _ in $(seq 50); do
        "$XDOTOOL" get_desktop >/dev/null 2>&1 && return 0 # it announces its desktops
        kill -0 "$wm_pid" 2>/dev/null || fail "openbox ended: $(cat "$work/openbox.log")"
        sleep 0.1
    done
    fail "openbox did not start"
}

# The program keeps its settings beside itself: give it a folder of its own.
cp "$program" "$work/vemlo"
settings="$work/Vemlo.abc"

window=
shown_at=
start_program() { # [address-space limit in KiB] [file-size limit in blocks]
    (
        [ -z "${1:-}" ] || ulimit -v "$1"
        [ -z "${2:-}" ] || ulimit -f "$2"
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

# A round pipe 20 × 2, 1000 mm, one piece, the first alloy, no decimals,
# typed into the calculator window as it opens.
type_round_pipe() {
    click 35 38
    type_text 20
    "$XDOTOOL" key Tab && type_text 2
    "$XDOTOOL" key Tab && type_text 1000
    click 220 140 && type_text 1
}

