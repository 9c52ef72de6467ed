#!/usr/bin/env bash
# Makes every output of one varied list (the list window's files and
# clipboard, the calculator's copy, the sheet's text, vemlo-calc's answers)
# and compares them byte for byte with the recorded ones.
#   golden_test.sh GOLDEN_OUTPUTS VEMLO_CALC [--record]
set -uo pipefail

readonly generator="$(realpath "$1")" vemlo_calc="$(realpath "$2")" mode="${3:-}"
readonly here="$(cd "$(dirname "$0")" && pwd)"
readonly expected="${here}/expected"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

# From the fixture's folder, so that the messages name it as list.csv wherever
# the checkout is.
cd "$here"
QT_QPA_PLATFORM=offscreen "$generator" list.csv "$out" || { echo "golden_outputs failed"; exit 1; }
pdftotext -layout "${out}/sheet.pdf" "${out}/sheet.txt" && rm "${out}/sheet.pdf"

# Each answer with its exit status, the way a script sees it.
answer() {
    "$vemlo_calc" "$@" 2>&1
    echo "exit $?"
}
export LC_ALL=ru_RU.UTF-8
answer list.csv > "${out}/vemlo-calc-list.csv"
answer --markup 5 --vat-by-lines list.csv > "${out}/vemlo-calc-offer.csv"
answer --json --prices-include-vat list.csv > "${out}/vemlo-calc-totals.json"
answer --alloys > "${out}/vemlo-calc-alloys.txt"
answer --cut list.csv > "${out}/vemlo-calc-cut.csv"
answer --cut --json --stock 6000:3 --stock 3000 --kerf 2,5 --trim 10 list.csv \
    > "${out}/vemlo-calc-cut.json"
while IFS= read -r line; do
    read -r -a options <<< "$line"
    { echo "\$ vemlo-calc ${line}"; answer "${options[@]}"; answer --json "${options[@]}"; } \
        >> "${out}/vemlo-calc-options.txt"
done < options.txt

if [ "$mode" = --record ]; then
    rm -rf "$expected" && cp -r "$out" "$expected"
    echo "recorded in ${expected}"
    exit 0
fi
diff -r "$expected" "$out" && echo "every output as recorded"
