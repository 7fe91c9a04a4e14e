#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The translation catalogs brought up to date with the texts of the sources:
# xgettext makes the template po/sevantik.pot anew, and msgmerge merges every
# po/CODE.po with it (a changed German text comes back fuzzy, a new one empty,
# until a translator has seen to it). Also the build target update-catalogs.
#   bash tools/update_catalogs.sh                     # the template and every catalog
#   bash tools/update_catalogs.sh --template OUT.pot  # only a template, into OUT.pot
set -euo pipefail
cd "$(dirname "$0")/.."
for tool in xgettext msgmerge; do
    command -v "$tool" >/dev/null || { echo "update_catalogs.sh: $tool is missing (Debian package gettext)" >&2; exit 1; }
done

# tr, trf and trTerminal translate where they are called; N_ marks a text
# that is data, translated where it is shown. Only trf and trTerminal fill
# in values, so only theirs are checked as C formats ("20 %" is no format).
# trTerminal's texts go to the terminal or the page, where no field limits them.
# The page's own texts come from web/*.js; they are the page's, not the game's.
template() {
    local version
    version=$(sed -n 's/^project(sevantik VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
    local common=(--from-code=UTF-8 --output="$1" --add-comments=TRANSLATORS --add-location=file
        --package-name=sevantik --package-version="$version" --msgid-bugs-address=sevantik@developers.invalid
        --copyright-holder="the Sevantik developers")
    find app platform screen ui rules game fleet markets accounts computer texts \( -name '*.cpp' -o -name '*.h' \) -print |
        LC_ALL=C sort |
        xgettext --files-from=- --language=C++ "${common[@]}" \
            --keyword=tr --keyword=trf --keyword=N_ \
            --keyword='trTerminal:1,"TRANSLATORS: any width; for the terminal or the page, not the screen of the game"' \
            --flag=tr:1:no-c-format --flag=N_:1:no-c-format --flag=trf:1:c-format --flag=trTerminal:1:c-format
    # The page's own texts (its buttons and what its status line says) go
    # through the page's tr; they are never on the game's screen.
    find web -name '*.js' -print | LC_ALL=C sort |
        xgettext --files-from=- --language=JavaScript "${common[@]}" --join-existing \
            --keyword='tr:1,"TRANSLATORS: any width; a text of the page around the game, in any characters"'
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
    msgmerge --quiet --update --backup=none --add-location=file "$catalog" po/sevantik.pot
done
