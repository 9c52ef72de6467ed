#!/usr/bin/env bash
# LibreOffice Calc reads the list's CSV export, the cut plan's, and the table
# the clipboard carries, as cells with numbers where the window shows numbers:
# converts them headless, in a profile of its own, with the Russian language a
# user's Calc has, and checks every cell of the conversions; and the list window's paste
# reads the cells that Calc gives back as text.
# Exits 77 (skipped) only where LibreOffice is not installed.
set -euo pipefail

check=$1
soffice=$(command -v soffice || command -v libreoffice || true)
if [ -z "$soffice" ]; then
    echo "SKIPPED: LibreOffice Calc is not installed"
    exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$check" write "$work"

convert() { # input filter, file
    "$soffice" -env:UserInstallation="file://$work/profile" --headless --norestore \
        --infilter="$1" --convert-to fods --outdir "$work" "$2" >"$work/soffice.log" 2>&1 ||
        { cat "$work/soffice.log"; exit 1; }
}
# Separator ';', quote '"', UTF-8, from line 1, Russian, quoted fields as
# they are, numbers recognised.
convert "Text - txt - csv (StarCalc):59,34,76,1,,1049,false,true" "$work/list.csv"
convert "Text - txt - csv (StarCalc):59,34,76,1,,1049,false,true" "$work/cut.csv"
convert "HTML (StarCalc)" "$work/rows.html"
# The sheet's cells as Calc gives them to other programs on the clipboard:
# tab-separated, UTF-8, in English (a decimal point), at full precision.
"$soffice" -env:UserInstallation="file://$work/profile" --headless --norestore \
    --convert-to 'txt:Text - txt - csv (StarCalc):9,34,76,1,,1033,false,false,false' \
    --outdir "$work/pasted" "$work/list.fods" >"$work/soffice.log" 2>&1 ||
    { cat "$work/soffice.log"; exit 1; }
mv "$work/pasted/list.txt" "$work/pasted.txt"
"$check" check "$work"
