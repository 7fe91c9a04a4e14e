#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A whole game headless through the screens: one shipowner who only ends
# turns (every click lands on the hourglass or confirms) against three
# computer shipowners of strength 3, played to the certificate. Prints the
# processor time of each game and the median.
#
# Usage: bash bench/computer_game.sh BUILD_DIR [GAMES]
set -euo pipefail
build=${1:?usage: computer_game.sh BUILD_DIR [GAMES]}
games=${2:-20}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
{
    printf 'click 100 100\nclick 110 100\nwait 10000\ntype Anna\nkey Enter\ntype Reederei\nkey Enter\n'
    for _ in $(seq 7); do echo "key Enter"; done
    # Level 1; three computer shipowners, strength 3 (the pointer away from the boxes' answers).
    printf 'key 1\nkey x\nmouse 300 190\nkey 3\nkey 3\n'
    for _ in $(seq 800); do echo "click 260 140"; done
} >"$work/game.txt"
for seed in $(seq "$games"); do
    TIMEFORMAT='%3U %3S'
    { time "$build/sevantik" --headless --input "$work/game.txt" --seed "$seed" --state >"$work/out"; } 2>"$work/time"
    state=$(tail -n 1 "$work/out")
    grep -q '"gameOver":100' <<<"$state" || { echo "computer_game: seed $seed did not reach the end" >&2; exit 1; }
    awk -v seed="$seed" '{ printf "game %d %.3f s\n", seed, $1 + $2 }' "$work/time"
done | tee "$work/lines"
sort -k3 -n "$work/lines" | awk '{ t[NR] = $3 } END { printf "median %.3f s of processor time, worst %.3f s, %d games\n", t[int((NR + 1) / 2)], t[NR], NR }'
