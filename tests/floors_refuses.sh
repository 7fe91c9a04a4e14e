#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The floors check itself: on a small tree it must let the arrows that point
# down pass and refuse each that points up or sideways between screens.
# Usage: bash tests/floors_refuses.sh SOURCE_DIR
set -u
check="${1:?usage: floors_refuses.sh SOURCE_DIR}/tests/floors.sh"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
failures=0
put() { mkdir -p "$tree/$(dirname "$1")"; printf '#include "%s"\n' "${@:2}" >"$tree/$1"; }

put texts/catalog.h texts/cp437.h
put rules/money.h rules/game_state.h texts/catalog.h
put computer/policy.h rules/money.h
put game/game.h ui/console.h rules/game_state.h computer/policy.h
put fleet/shipyard.h game/game.h rules/orders.h
put game/quarter_processor_forecast.cpp game/quarter_processor.h
put app/screens.cpp fleet/shipyard.h game/game.h
bash "$check" "$tree" >/dev/null 2>&1 || { echo "FAIL: a tree whose arrows all point down is refused"; failures=$((failures + 1)); }

refused() {  # FILE INCLUDED SAYS: that one include must be refused, saying so
    put "$1" "$2"
    local err
    err=$(bash "$check" "$tree" 2>&1 >/dev/null) && { echo "FAIL: $1 including $2 passes"; failures=$((failures + 1)); }
    [[ $err == *"$3"* ]] || { echo "FAIL: $1 including $2 says \"$3\": $err"; failures=$((failures + 1)); }
    rm "$tree/$1"
}
refused texts/cp437.cpp platform/machine.h "texts/ may include only texts"
refused rules/quarter.cpp game/game.h "rules/ may include only rules, texts"
refused rules/trades.cpp computer/policy.h "rules/ may include only rules, texts"
refused computer/view.cpp fleet/shipyard.h "computer/ may include only computer, rules, texts"
refused platform/script.cpp screen/screen.h "platform/ may include only platform, texts"
refused fleet/route_screen.cpp markets/goods_market.h "a screen includes no other screen"
refused game/main_screen.cpp game/award.h "a screen includes no other screen"
refused accounts/notice.cpp app/screens.h "a screen includes nothing above the screens"
mkdir -p "$tree/screen" && printf '#include <SDL.h>\n' >"$tree/screen/block.cpp"
bash "$check" "$tree" 2>&1 | grep -q "the game includes SDL" || { echo "FAIL: SDL in the game passes"; failures=$((failures + 1)); }

[ "$failures" -eq 0 ] && echo "floors check: refuses every arrow that runs up"
exit "$failures"
