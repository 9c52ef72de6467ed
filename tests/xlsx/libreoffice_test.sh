#!/usr/bin/env bash
# LibreOffice Calc reads the list's workbooks with this program's figures:
# the check program writes them under a Russian locale, Calc converts each
# twice, headless, in Russian, once recalculating every formula on load and
# once keeping the values the file carries (as Calc does by default for
# files it did not write, and as viewers that never recalculate show them),
# and the check program compares every cell of both conversions.
# Screenshots: the first workbook as Calc prints it, as PNG pages in
# SCREENSHOTS when that is given.
# Exits 77 (skipped) only where LibreOffice is not installed.
set -euo pipefail

check=$1
screenshots=${2:-}
soffice=$(command -v soffice || command -v libreoffice || true)
if [ -z "$soffice" ]; then
    echo "SKIPPED: LibreOffice Calc is not installed"
    exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
LC_ALL=ru_RU.UTF-8 "$check" write "$work"

# A profile whose Calc recalculates formulas of Excel files on load always
# (0) or never (1).
profile() { # folder, mode
    mkdir -p "$1/user"
    cat >"$1/user/registrymodifications.xcu" <<XCU
<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Office.Calc/Formula/Load"><prop oor:name="OOXMLRecalcMode" oor:op="fuse"><value>$2</value></prop></item>
</oor:items>
XCU
}

convert() { # mode name, recalculation, format, output folder
    profile "$work/profile-$1" "$2"
    LC_ALL=ru_RU.UTF-8 "$soffice" -env:UserInstallation="file://$work/profile-$1" --headless \
        --norestore --convert-to "$3" --outdir "$4" "$work"/book*.xlsx >"$work/soffice.log" 2>&1 ||
        { cat "$work/soffice.log"; exit 1; }
}
convert recalculated 0 fods "$work/recalculated"
convert kept 1 fods "$work/kept"
"$check" check "$work"

if [ -n "$screenshots" ] && command -v pdftoppm >/dev/null; then
    mkdir -p "$screenshots"
    convert kept 1 pdf "$work/pdf"
    pdftoppm -png -r 60 -f 1 -l 2 "$work/pdf/book0.pdf" "$screenshots/workbook"
fi
