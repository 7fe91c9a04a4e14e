#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The translation catalogs brought up to date with the texts of the sources:
# xgettext makes the template po/sevantik.pot anew, and msgmerge merges every
# po/CODE.po with it (a changed German text comes back fuzzy, a new one empty,
# until a translator has seen to it). Also the build target update-catalogs.
#   bash tools/update_catalogs.sh                     # the template and every catalog
#   bash tools/update_catalogs.sh --template OUT.pot  # only a template, into OUT.pot
# The template gives each text its English from po/en.po as a comment, which
# the build's make_catalogs writes in: MAKE_CATALOGS names it, else it is
# looked for in build/ (cmake --build build --target make_catalogs makes it).
set -euo pipefail
cd "$(dirname "$0")/.."
for tool in xgettext msgmerge; do
    command -v "$tool" >/dev/null || { echo "update_catalogs.sh: $tool is missing (Debian package gettext)" >&2; exit 1; }
done
make_catalogs=${MAKE_CATALOGS:-build/make_catalogs}
[ -x "$make_catalogs" ] || {
    echo "update_catalogs.sh: $make_catalogs is missing: cmake --build build --target make_catalogs, or MAKE_CATALOGS=..." >&2
    exit 1
}

# tr, trf and trTerminal translate where they are called; N_ marks a text
# that is data, translated where it is shown. trc, trcf and NC_ take a
# context first (msgctxt), trn a plural after its singular. Only trf, trcf,
# trn and trTerminal fill in values, so only theirs are checked as C formats
# ("20 %" is no format). trTerminal's texts go to the terminal or the page,
# where no field limits them. The page's own texts come from web/*.js; they
# are the page's, not the game's.
template() {
    local version
    version=$(sed -n 's/^project(sevantik VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
    local common=(--from-code=UTF-8 --output="$1" --add-comments=TRANSLATORS
        --package-name=sevantik --package-version="$version" --msgid-bugs-address=sevantik@developers.invalid
        --copyright-holder="the Sevantik developers")
    find app platform screen ui rules game fleet markets accounts computer texts \( -name '*.cpp' -o -name '*.h' \) -print |
        LC_ALL=C sort |
        xgettext --files-from=- --language=C++ "${common[@]}" \
            --keyword=tr --keyword=trf --keyword=N_ --keyword=trc:1c,2 --keyword=trcf:1c,2 --keyword=NC_:1c,2 \
            --keyword=trn:1,2 \
            --keyword='trTerminal:1,"TRANSLATORS: any width; for the terminal or the page, not the screen of the game"' \
            --flag=tr:1:no-c-format --flag=N_:1:no-c-format --flag=trc:2:no-c-format --flag=NC_:2:no-c-format \
            --flag=trf:1:c-format --flag=trcf:2:c-format --flag=trn:1:c-format --flag=trn:2:c-format \
            --flag=trTerminal:1:c-format
    # The page's own texts (its buttons and what its status line says) go
    # through the page's tr; they are never on the game's screen.
    find web -name '*.js' -print | LC_ALL=C sort |
        xgettext --files-from=- --language=JavaScript "${common[@]}" --join-existing \
            --keyword='tr:1,"TRANSLATORS: any width; a text of the page around the game, in any characters"'
    "$make_catalogs" --english-comments "$1" po/en.po
    lengths "$1"
}

# A translation platform enforces a width by a flag (max-length:N) rather
# than by reading a comment: each text of one line whose comment names its
# width gets it. gettext's own tools keep no flag they do not know, so it is
# written in again after every merge.
lengths() {
    local out
    out=$(mktemp)
    awk '
        function flush(   i, flagged) {
            flagged = (width != "" && !multiline)
            for (i = 1; i <= n; ++i) {
                if (flagged && !done && (block[i] ~ /^(#\||msgctxt |msgid )/)) {
                    print "#, max-length:" width
                    done = 1
                }
                if (flagged && block[i] ~ /^#, / && block[i] !~ /max-length:/) {
                    block[i] = block[i] ", max-length:" width
                    done = 1
                }
                print block[i]
            }
            n = 0; width = ""; multiline = 0; done = 0; inid = 0
        }
        /^$/ { flush(); print; next }
        {
            block[++n] = $0
            if ($0 ~ /^#\. TRANSLATORS: width [0-9]+/ && width == "") {
                width = $0; sub(/^#\. TRANSLATORS: width /, "", width); sub(/[^0-9].*$/, "", width)
            }
            if ($0 ~ /^#, .*max-length:/) done = 1
            if ($0 ~ /^msgid /) inid = 1
            else if ($0 ~ /^(msgstr|msgid_plural)/) inid = 0
            if (inid && $0 ~ /\\n/) multiline = 1
        }
        END { flush() }
    ' "$1" >"$out"
    cat "$out" >"$1"
    rm -f "$out"
}

if [ "${1:-}" = --template ]; then
    template "$2"
    exit 0
fi
# A template whose texts did not change keeps its date, and so its bytes.
new=$(mktemp)
trap 'rm -f "$new"' EXIT
template "$new"
undated() { sed '/^"POT-Creation-Date: /d' "$1"; }
if [ ! -e po/sevantik.pot ] || ! cmp -s <(undated "$new") <(undated po/sevantik.pot); then
    cat "$new" >po/sevantik.pot
fi
for catalog in po/*.po; do
    [ -e "$catalog" ] || continue
    msgmerge --quiet --update --backup=none "$catalog" po/sevantik.pot
    lengths "$catalog"
done
