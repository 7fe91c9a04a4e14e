#!/usr/bin/env bash
# The floors of the code: the state and the rules at the bottom include
# nothing but each other, so that a computer shipowner can play by them
# without any screen; nothing of the game includes SDL. The texts and their
# code page lie at the bottom too, so that the rules can name what they hold.
# Usage: bash tests/floors.sh [SOURCE_DIR]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

rules=(game/game_state game/random game/rule_tables game/money game/turns game/quarter game/companies
    fleet/orders fleet/routes fleet/freight fleet/auction fleet/ship_prices markets/trades)
rules+=(platform/cp437)
for f in computer/*.h computer/*.cpp texts/*.h texts/*.cpp; do rules+=("${f%.*}"); done
is_rule() {
    local r
    for r in "${rules[@]}"; do [[ $1 == "$r.h" ]] && return 0; done
    return 1
}

failed=0
for base in "${rules[@]}"; do
    for file in "$base.h" "$base.cpp"; do
        [[ -f $file ]] || continue
        while read -r included; do
            if ! is_rule "$included"; then
                echo "$file includes $included, which is not a rule" >&2
                failed=1
            fi
        done < <(sed -n 's/^#include "\(.*\)"/\1/p' "$file")
    done
done
if grep -rln '#include <SDL' game fleet markets accounts computer screen ui app/screens.cpp >/dev/null; then
    echo "the game includes SDL:" >&2
    grep -rln '#include <SDL' game fleet markets accounts computer screen ui app/screens.cpp >&2
    failed=1
fi
exit "$failed"
