#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The translation catalogs: msgfmt's own checks of every po/*.po, the
# template as xgettext makes it from the sources today, and every
# translation in code page 437 and within the field the game gives it, as
# the build's make_catalogs checks them before it makes the table.
# Usage: bash tests/catalogs.sh SOURCE_DIR MAKE_CATALOGS
set -u
cd "$1"
maker="$2"
check() { "$maker" --template po/sevantik.pot "$@"; }
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
for tool in xgettext msgfmt; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (Debian package gettext)"; exit 1; }
done
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT

for catalog in po/*.po; do
    msgfmt --check --output-file=/dev/null "$catalog" 2>"$dir/msgfmt" || fail "msgfmt --check $catalog: $(cat "$dir/msgfmt")"
done

# The header's date aside, the template must be what the sources make.
MAKE_CATALOGS="$maker" bash tools/update_catalogs.sh --template "$dir/sevantik.pot" 2>"$dir/xgettext" ||
    fail "xgettext: $(cat "$dir/xgettext")"
undated() { sed '/^"POT-Creation-Date: /d' "$1"; }
if ! diff <(undated po/sevantik.pot) <(undated "$dir/sevantik.pot") >"$dir/diff"; then
    fail "po/sevantik.pot is not the sources' template: bash tools/update_catalogs.sh (or the build target update-catalogs) makes it anew
$(head -n 20 "$dir/diff")"
fi

check po/*.po 2>"$dir/check" || fail "the catalogs' texts:
$(cat "$dir/check")"

# The check itself: each of these slips in po/en.po is caught and named.
english=$(cat po/en.po)
slip() {  # what, what instead, what the check says
    local slipped="${english/"$1"/"$2"}"
    [ "$slipped" != "$english" ] || { fail "po/en.po holds no \"$1\" to slip"; return; }
    mkdir -p "$dir/slip"
    printf '%s\n' "$slipped" >"$dir/slip/en.po"
    check "$dir/slip/en.po" 2>"$dir/says" && fail "the check lets \"$2\" pass"
    grep -qF -- "$3" "$dir/says" || fail "the check says \"$3\" of \"$2\": $(cat "$dir/says")"
}
slip 'msgstr "Press any key to start"' 'msgstr "Press any key to start, please do"' "where the game gives it 22 (the German text's width)"
slip 'msgstr "Name        Company"' 'msgstr "Name        Shipping company"' "where the game gives it 21 (TRANSLATORS: width 21)"
slip 'msgstr "Press any key to start"' 'msgstr "Press any key to start …"' '"…" (U+2026) is no character of code page 437'
slip 'msgstr "Mouse position okay?| Yes * No *1"' 'msgstr "Mouse position okay?| Yes * No *2"' "number of the option chosen at first, 1"
slip 'msgstr "Mouse position okay?| Yes * No *1"' 'msgstr "Mouse position okay?| Yes * No * Maybe *1"' "has 3 options where the German has 2"
slip 'msgstr "Mouse position okay?| Yes * No *1"' 'msgstr "Mouse position okay?| Never * No *1"' "two options under the key N"
slip 'msgstr "Mouse position okay?| Yes * No *1"' 'msgstr "Is the mouse pointer where it ought to be?| Yes * No *1"' "wider than the screen"
# The page may show any character, but not in a text the window's screen shows too.
slip 'msgstr "the last game is open in another window."' 'msgstr "the last game is open in another window …"' \
    '"…" (U+2026) is no character of code page 437'
slip '"Language: en\n"' '"Language: de\n"' "Language must be en"
slip $'msgid "Drücken Sie eine Taste"\nmsgstr "Press any key to start"\n' '' 'lacks "Drücken Sie eine Taste"'
slip 'msgid "Drücken Sie eine Taste"' 'msgid "Drücken Sie keine Taste"' "a text the template does not have"

slip $'msgstr[1] "%s months"' $'msgstr[1] "%s months, all told"' '(msgstr[1])'
slip 'msgctxt "bidder'"'"'s box"
msgid "Spieler"
msgstr "Bidder"' 'msgctxt "bidder'"'"'s box"
msgid "Spieler"
msgstr "Successful bidder"' 'where the game gives it 8 (TRANSLATORS: width 8)'

# Every problem at once, each with its line; and the build makes no table from them.
slipped="${english/'msgstr "Press any key to start"'/'msgstr "Press any key to start, please do"'}"
slipped="${slipped/'msgstr "Mouse position okay?| Yes * No *1"'/'msgstr "Mouse position okay?| Yes * No *2"'}"
printf '%s\n' "$slipped" >"$dir/slip/en.po"
"$maker" --template po/sevantik.pot --table "$dir/table.cpp" "$dir/slip/en.po" 2>"$dir/says" &&
    fail "the build takes a catalog with two slips"
[ -e "$dir/table.cpp" ] && fail "the build wrote a table from a catalog with two slips"
[ "$(grep -c "^$dir/slip/en.po:[0-9]*: " "$dir/says")" -eq 2 ] || fail "two slips, not two problems with their lines: $(cat "$dir/says")"

# A text whose places give it different widths needs a context for each.
sed '0,/^#\. TRANSLATORS: width 22; the level/s//#. TRANSLATORS: width 18\n&/' po/sevantik.pot >"$dir/two.pot"
"$maker" --template "$dir/two.pot" 2>"$dir/says" && fail "the check lets a text of two widths pass"
grep -qF "has rules that differ (TRANSLATORS: width 18, TRANSLATORS: width 22)" "$dir/says" ||
    fail "the check says of a text of two widths: $(cat "$dir/says")"

[ "$failures" -eq 0 ] && echo "catalogs: all passed"
exit "$failures"
