#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# One version number, the project's in CMakeLists.txt, and what carries it:
# the newest release of NEWS (which the metainfo's releases are made from),
# the Debian changelog's newest upstream version, the manual pages' .TH
# lines (with the release's date from NEWS) and every program's --version.
#
# Usage: bash tests/version.sh SOURCE_DIR VERSION MAN_DIR PROGRAM...
set -uo pipefail
source_dir=$1 version=$2 man_dir=$3
shift 3
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

newest=$(sed -n 's/^Sevantik \([0-9.]*\) (\([0-9-]*\))$/\1 \2/p' "$source_dir/NEWS" | head -n 1)
[[ ${newest% *} == "$version" ]] || fail "NEWS begins with the release $version, not \"$newest\""
date=${newest#* }

if [[ -f $source_dir/debian/changelog ]]; then
    debian=$(sed -n '1s/^sevantik (\([^)]*\)) .*/\1/p' "$source_dir/debian/changelog")
    upstream=${debian%-*}
    [[ ${upstream#*:} == "$version" ]] || fail "debian/changelog's newest entry is of version $version, not \"$debian\""
fi

for page in "$man_dir"/*.6; do
    th=$(head -n 1 "$page")
    name=$(basename "$page" .6)
    [[ $th == ".TH ${name^^} 6 \"$date\" \"sevantik $version\" \"Games\"" ]] ||
        fail "$page begins with the .TH of $name, section 6, $date and version $version: $th"
done

for program in "$@"; do
    said=$("$program" --version 2>&1)
    [[ $said == "$(basename "$program") $version" ]] || fail "$program --version says \"$said\""
    "$program" --help >/dev/null 2>&1 || fail "$program --help ends with status $?"
done

[[ $failures -eq 0 ]] && echo "version: all passed"
exit "$failures"
