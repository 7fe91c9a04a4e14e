#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Processor use and wake-ups of the game while it waits, screen by screen, and
# of the bare SDL2 program beside it (polling every 10 ms, and waiting in
# SDL_WaitEvent), on a private X server. One line a
# screen: "idle SOUND SCREEN SECONDS PERCENT_OF_A_CORE WAKEUPS_PER_S TICK_PERCENT".
#
# Usage: bash bench/idle.sh BUILD_DIR [SECONDS] [SOUND...]
#   SOUND is "none" (no driver named: a machine without a sound device) or
#   an SDL audio driver such as "dummy", which plays into nothing in real time.
set -euo pipefail
build=${1:?usage: idle.sh BUILD_DIR [SECONDS] [SOUND...]}
seconds=${2:-10}
shift $(($# >= 2 ? 2 : 1))
sounds=("$@")
((${#sounds[@]})) || sounds=(none dummy)

here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
. "$here/lib.sh"
trap 'bench_cleanup; rm -rf "$work"' EXIT
start_xvfb
# The game finds its pictures in the current folder first.
cd "$build/pictures"

# With BENCH_SHOTS=FOLDER each screen is also saved there (xwd, of x11-apps), to check the way through.
report() {
    echo "idle $sound $1 $2 $(idle "$pid" "$2")"
    if [[ -n ${BENCH_SHOTS:-} ]] && command -v xwd >/dev/null; then
        xwd -silent -id "$window" -out "$BENCH_SHOTS/$sound-$1.xwd"
    fi
}

for sound in "${sounds[@]}"; do
    if [[ $sound == none ]]; then unset SDL_AUDIODRIVER; else export SDL_AUDIODRIVER=$sound; fi

    start bare-sdl "$build/bare_sdl"
    sleep 1
    report bare "$seconds"
    echo "peak_kb $sound bare $(peak_kb "$pid")"
    finish
    # The same program waiting in SDL_WaitEvent: what waiting for input alone costs.
    start bare-sdl "$build/bare_sdl" --block
    sleep 1
    report bare-block "$seconds"
    finish

    start Sevantik "$build/sevantik"
    sleep 1
    report choice "$seconds"
    through_choice
    # The title stays ten changes of the seconds clock, nine to ten seconds.
    report title 8
    sleep 2
    report entry "$seconds"
    through_entry
    report quarter-notice "$seconds"
    through_notices
    report main "$seconds"
    echo "peak_kb $sound sevantik $(peak_kb "$pid")"
    # The menus whose marker follows the mouse, the pointer at rest.
    to_shares
    report shares "$seconds"
    from_shares
    to_goods
    report goods "$seconds"
    from_goods
    to_shipyard
    report shipyard "$seconds"
    from_shipyard
    to_routes
    report routes "$seconds"
    finish

    # The auction's countdown runs two stages of about two seconds each,
    # with the bid, the amount and each stage's words drawn as it goes: once
    # the whole of it, once the waiting within the first stage alone.
    start sevantik-auction "$build/auction_host"
    key Return
    sleep 0.3
    report auction 3.5
    finish
    start sevantik-auction "$build/auction_host"
    key Return
    sleep 0.4
    report countdown 1.5
    finish
    # With two shipowners the two companies nobody plays may bid in every poll.
    start sevantik-auction "$build/auction_host" 2
    key Return
    sleep 0.4
    report countdown-2 1.5
    finish
done
