#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# From real input to the pixels that show it: the game beside the bare SDL2
# program (which polls every 10 ms) and beside the same program waiting in
# SDL_WaitEvent, each on a private X server of its own, timed by
# latency_probe (XTest input, the window read back with XGetImage, the
# programs in turns input by input). Keys on the entry screen (a letter and
# Backspace in turn); then the menus that follow the mouse: a move of the
# pointer by one line to the marker's step, and in the shipyard a held
# button. A menu's pass after a quiet one ends with the input (see
# Pointer::pollWait), so a press steps the marked item at once: that first
# step is timed from the press like a key, and the step a pass of 330 ms
# later, the first repeat, is timed from the press too. The references
# present once for each key, press and move.
# Lines as latency_probe prints them:
#   latency SCREEN KIND PROGRAM SAMPLES MEDIAN_MS P99_MS MAX_MS
#   repeat SCREEN PROGRAM SAMPLES MEDIAN_MS P99_MS MAX_MS
#   pair SCREEN KIND sevantik REFERENCE PAIRS MEDIAN_MS   (game less reference, input by input)
#
# Usage: bash bench/latency.sh BUILD_DIR [SAMPLES]
#   SAMPLES of each kind of input on each screen (default 100; 10 for a quick look).
#   BENCH_KEEP=PREFIX keeps every sample as PREFIX.SCREEN.
set -euo pipefail
build=${1:?usage: latency.sh BUILD_DIR [SAMPLES]}
samples=${2:-100}

here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
. "$here/lib.sh"
trap 'bench_cleanup; rm -rf "$work"' EXIT
unset SDL_AUDIODRIVER
cd "$build/pictures"

start_another_xvfb bare
bare_display=$DISPLAY
start bare-sdl "$build/bare_sdl"
start_another_xvfb block
block_display=$DISPLAY
start bare-sdl "$build/bare_sdl" --block
start_another_xvfb game
game_display=$DISPLAY
start Sevantik "$build/sevantik" --seed 7
sleep 1

# probe SCREEN ROUNDS ACTIONS: the game and both references, in turns.
probe() {
    local keep=()
    [[ -n ${BENCH_KEEP:-} ]] && keep=(--keep "$BENCH_KEEP.$1")
    "$build/latency_probe" --rounds "$2" "${keep[@]}" "$1" "$3" \
        "sevantik=Sevantik@$game_display" "bare=bare-sdl@$bare_display" "block=bare-sdl@$block_display"
}
# Rounds of two inputs of a kind: $samples of each.
pairs=$(((samples + 1) / 2))

through_choice
sleep 11 # the title
probe entry "$pairs" "key a; key BackSpace"
through_entry
through_notices

to_shares
probe shares "$pairs" "move 100 76; move 100 68"
from_shares
to_goods
probe goods "$pairs" "move 100 60; move 100 68"
from_goods
# Up and down, "mehr Laderaum" held for two steps, then "Laderaum minus".
to_shipyard
probe shipyard "$pairs" "hold 500; move 100 68; hold 500; move 100 60"
from_shipyard
to_routes
probe routes "$pairs" "move 45 128; move 45 120"
finish
