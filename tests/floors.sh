#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The floors of the code, by folder: a file includes only its own floor and
# the floors below it, so that the rules stand without any screen and a
# computer shipowner plays by them alone; nothing of the game includes SDL.
#
#   texts     the game's texts, their catalogs and code page
#   platform  the machine and its backends
#   screen    display, text, blocks, pictures, keyboard and mouse
#   ui        the dialogs on top of them
#   rules     the state, the rule tables and every rule function
#   computer  the computer shipowners, beside the rules
#   screens   game (the flow of a turn), fleet, markets, accounts: the screens
#   app       the transfer table, the programs, kept games
#   server    the server of rooms, a program beside app/ that plays the game
#             by app/'s transfer table and kept games; app/ never includes it
#
# Below the screens, what a floor may include is listed; a screen may include
# anything below it, the game's run context (game/game.h) and its own header
# (a screen in several files names each after it), but no other screen; app/
# is on top. Usage: bash tests/floors.sh [SOURCE_DIR]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

declare -A may=(
    [texts]="texts"
    [platform]="platform texts"
    [screen]="screen platform texts"
    [ui]="ui screen platform texts"
    [rules]="rules texts"
    [computer]="computer rules texts"
)
below_screens="ui screen platform texts rules computer"
screens="game fleet markets accounts"

failed=0
refuse() {
    echo "$1 includes $2: $3" >&2
    failed=1
}
for folder in texts platform screen ui rules computer $screens; do
    for file in "$folder"/*.h "$folder"/*.cpp; do
        [[ -f $file ]] || continue
        base="${file%.*}"
        while read -r included; do
            to="${included%%/*}"
            if [[ -n ${may[$folder]:-} ]]; then
                [[ " ${may[$folder]} " == *" $to "* ]] ||
                    refuse "$file" "$included" "$folder/ may include only ${may[$folder]// /, }"
            elif [[ " $below_screens " == *" $to "* || $included == game/game.h ]]; then
                :
            elif [[ $base == "${included%.h}"* && ${included%/*} == "$folder" ]]; then
                # The screen's own header, which a file of the screen may include
                # (quarter_processor_forecast.cpp is a part of quarter_processor).
                :
            elif [[ " $screens " == *" $to "* ]]; then
                refuse "$file" "$included" "a screen includes no other screen"
            else
                refuse "$file" "$included" "a screen includes nothing above the screens"
            fi
        done < <(sed -n 's/^#include "\(.*\)"/\1/p' "$file")
    done
done
if grep -rqs '#include <SDL' texts rules computer screen ui $screens app/screens.cpp server >/dev/null; then
    echo "the game includes SDL:" >&2
    grep -rlns '#include <SDL' texts rules computer screen ui $screens app/screens.cpp server >&2
    failed=1
fi
if grep -rqs '#include "server/' app >/dev/null; then
    echo "app/ includes the server:" >&2
    grep -rlns '#include "server/' app >&2
    failed=1
fi
exit "$failed"
