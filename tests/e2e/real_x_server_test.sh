#!/usr/bin/env bash
# Starts the calculator in its own Xvfb server from a fresh folder, types a
# round pipe with real input events, a point typed and one from the keypad
# among them, toggles the alloy list, closes the window as its close button
# would, and checks the settings file byte by byte; then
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

source "$(dirname "$0")/x_session.sh"

start_program
[ -f "$settings" ] || fail "the first start did not create the settings file"
[ "$(stat -c %s "$settings")" -eq 0 ] || fail "the first start did not leave an empty file"

click 88 38  # the square picture
click 35 38  # the round picture: focus goes to the diameter box
type_text 20.5                          # a typed point is the comma
# The wall (height and radius are hidden), with the keypad's decimal key.
"$XDOTOOL" key Tab && type_text 2 && "$XDOTOOL" key KP_Decimal && type_text 5
"$XDOTOOL" key Tab && type_text 10.00   # the length: the point is refused
click 220 140 && type_text 1            # the number of pipes is no tab stop
click 240 347                           # hide the alloy list
click 240 347                           # and show it again
"$x11_tool" grab "$window" "$shots_dir/real_window.png" || true
close_program

# A round pipe D 20,5, t 2,5, L 1000, N 1, alloy 0, decimals 0, the list shown.
expected="$work/expected.abc"
head -c 255 /dev/zero >"$expected"
put() { # position, bytes as \x escapes
    printf "$2" | dd of="$expected" bs=1 seek=$(($1 - 1)) conv=notrunc status=none
}
put 51 '\x02\x00\x00\x00'
put 101 '\x11\x00\x00'
put 111 '\x08\x00\x04\x00\x32\x30\x2c\x35'
put 121 '\x08\x00\x00\x00'
put 131 '\x08\x00\x03\x00\x32\x2c\x35'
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
