#!/usr/bin/env bash
# vemlo-calc where its results cannot go out, and on inputs too long to hold:
# each answer is status 2 with the reason on standard error, never a silent 0.
# Standard output is a full device, closed, or a pipe whose reader has gone.
set -euo pipefail

calc=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
faults=0
fail() {
    echo "FAILED: $*" >&2
    faults=$((faults + 1))
}

expect() { # what, expected status, message on standard error; reads $work/status, $work/err
    local status
    status=$(cat "$work/status")
    [ "$status" -eq "$2" ] || fail "$1: status $status, not $2: $(cat "$work/err")"
    grep -qF -- "$3" "$work/err" || fail "$1: standard error lacks \"$3\": $(cat "$work/err")"
}

one_pipe=(--diameter 20 --wall 2 --length 1000 --count 1 --alloy 1010)
invocations=("${one_pipe[*]}" "${one_pipe[*]} --json" "--alloys" "--help" "--version")
for arguments in "${invocations[@]}"; do
    read -ra words <<<"$arguments"
    status=0
    "$calc" "${words[@]}" >/dev/full 2>"$work/err" || status=$?
    echo "$status" >"$work/status"
    expect "$arguments into a full device" 2 "не удаётся записать результат"

    status=0
    "$calc" "${words[@]}" >&- 2>"$work/err" || status=$?
    echo "$status" >"$work/status"
    expect "$arguments into a closed output" 2 "не удаётся записать результат"

    # The reader ends at once; the program writes a moment later.
    {
        sleep 0.3
        status=0
        "$calc" "${words[@]}" 2>"$work/err" || status=$?
        echo "$status" >"$work/status"
    } | true
    expect "$arguments into a pipe with no reader" 2 "не удаётся записать результат"
done

# A line or a quoted field longer than the limit: refused before anything of
# the file is written.
long=$(head -c 1100000 /dev/zero | tr '\0' 'a')
printf 'Позиция;Размер\r\n%s;20\r\n' "$long" >"$work/line.csv"
{
    printf 'Позиция;Размер\r\n"'
    for _ in $(seq 1100); do printf '%01000d\n' 0; done
    printf '";20\r\n'
} >"$work/field.csv"
# Each is named with its file and line.
for input in "line:2: строка" "field:1102: Поле"; do
    name=${input%%:*}
    status=0
    "$calc" "$work/$name.csv" >"$work/out" 2>"$work/err" || status=$?
    echo "$status" >"$work/status"
    expect "a long $name" 2 "vemlo-calc: $work/$name.csv:${input#*:} длиннее 1048576 байт"
    [ ! -s "$work/out" ] || fail "a long $name: something was written"
done

[ "$faults" -eq 0 ] || exit 1
echo "PASSED"
