#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# From starting the program to its first present, for the game and the bare
# SDL2 program in turn, on a private X server; and the peak resident memory
# of each once it has shown its first screen. One line a program and sound:
# "startup SOUND PROGRAM RUNS MEDIAN_MS MIN_MS MAX_MS PEAK_KB_MEDIAN".
# With RESUME=RECORDING the game also goes on with a copy of that kept game
# (sevantik --resume), in turn with the fresh start ("sevantik-resume"). A
# second line a program, "picture SOUND PROGRAM RUNS MEDIAN_MS MIN_MS MAX_MS",
# times the last present within 0.7 s of the start: the first picture the game
# stands still at (the choice box, or the kept game's screen after its replay,
# which shows nothing while it runs).
#
# Usage: [RESUME=RECORDING] bash bench/startup.sh BUILD_DIR [RUNS] [SOUND...]
set -euo pipefail
build=${1:?usage: startup.sh BUILD_DIR [RUNS] [SOUND...]}
runs=${2:-15}
shift $(($# >= 2 ? 2 : 1))
sounds=("$@")
((${#sounds[@]})) || sounds=(none dummy)

here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
. "$here/lib.sh"
trap 'bench_cleanup; rm -rf "$work"' EXIT
start_xvfb
cd "$build/pictures"

programs=(bare_sdl sevantik)
[[ -n ${RESUME:-} ]] && programs+=(sevantik-resume)

# once PROGRAM: prints "MS PEAK_KB PICTURE_MS" for one start.
once() {
    local trace="$work/trace.$RANDOM" t0 t1 command=("$build/$1")
    if [[ $1 == sevantik-resume ]]; then
        # Going on appends to the recording, so each start gets a fresh copy.
        cp "$RESUME" "$work/kept.txt"
        command=("$build/sevantik" --resume "$work/kept.txt")
    fi
    t0=$(date +%s%N)
    SEVANTIK_TRACE_TIMES="$trace" "${command[@]}" >/dev/null 2>&1 &
    pid=$!
    bench_pids+=("$pid")
    wait_for 10 grep -q '^present' "$trace" 2>/dev/null || {
        echo "bench: $1 presented nothing" >&2
        exit 1
    }
    t1=$(awk '$1 == "present" { print $2; exit }' "$trace")
    # The game's first screen, the choice box, stands a moment later.
    sleep 0.7
    kb=$(peak_kb "$pid")
    t2=$(awk '$1 == "present" { last = $2 } END { print last }' "$trace")
    echo "$(((t1 - t0) / 1000)) $kb $(((t2 - t0) / 1000))"
    finish
    rm -f "$trace"
}

for sound in "${sounds[@]}"; do
    if [[ $sound == none ]]; then unset SDL_AUDIODRIVER; else export SDL_AUDIODRIVER=$sound; fi
    # In turns, so that whatever else the machine does weighs on both alike.
    for ((i = 0; i < runs; ++i)); do
        for program in "${programs[@]}"; do echo "$program $(once "$program")"; done
    done >"$work/times"
    for program in "${programs[@]}"; do
        grep "^$program " "$work/times" | cut -d' ' -f2- >"$work/one"
        read -r n median low high < <(sort -n "$work/one" | awk '
            { us[++n] = $1 }
            END { printf "%d %.1f %.1f %.1f\n", n, us[int((n + 1) / 2)] / 1000, us[1] / 1000, us[n] / 1000 }')
        kb=$(sort -n -k2 "$work/one" | awk '{ kb[++n] = $2 } END { print kb[int((n + 1) / 2)] }')
        echo "startup $sound $program $n $median $low $high $kb"
        sort -n -k3 "$work/one" | awk -v p="picture $sound $program" '
            { us[++n] = $3 }
            END { printf "%s %d %.1f %.1f %.1f\n", p, n, us[int((n + 1) / 2)] / 1000, us[1] / 1000, us[n] / 1000 }'
    done
done
