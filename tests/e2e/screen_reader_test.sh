#!/usr/bin/env bash
# Starts the calculator in its own Xvfb server, under openbox, on a session
# bus of its own with the accessibility bus, and lets screen_reader_check.py
# meet it as a screen reader does: the windows' roles, the controls' names,
# the pictures' press action, and the keyboard from every kind of control.
# The desktop's link opener is replaced by one that writes down the links.
# Exits 77 (skipped) only where no X server or no accessibility bus can run.
set -euo pipefail

program=$1
x11_tool=$2
here=$(cd "$(dirname "$0")" && pwd)

skip() {
    echo "SKIPPED: $*"
    exit 77
}

# Debian's Python, which has the binding of the accessibility client library.
python=/usr/bin/python3
"$python" -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null ||
    skip "Python's binding of the accessibility client library is not installed"
[ -f /usr/share/dbus-1/services/org.a11y.Bus.service ] || skip "the accessibility bus is not installed"
if [ -z "${VEMLO_OWN_SESSION_BUS:-}" ]; then
    command -v dbus-run-session >/dev/null || skip "no session bus can be started"
    VEMLO_OWN_SESSION_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi

source "$here/x_session.sh"

start_window_manager

mkdir "$work/bin"
opened="$work/opened_links.txt"
touch "$opened"
printf '#!/bin/sh\necho "$@" >>"%s"\n' "$opened" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

start_program
"$python" "$here/screen_reader_check.py" "$XDOTOOL" "$opened" ||
    fail "the check through the accessibility bus failed; the program said: $(cat "$work/vemlo.log")"
close_program
