#!/usr/bin/env bash
# From starting the program to its first present, for the game and the bare
# SDL2 program in turn, on a private X server; and the peak resident memory
# of each once it has shown its first screen. One line a program and sound:
# "startup SOUND PROGRAM RUNS MEDIAN_MS MIN_MS MAX_MS PEAK_KB_MEDIAN".
#
# Usage: bash bench/startup.sh BUILD_DIR [RUNS] [SOUND...]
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

# once PROGRAM: prints "MS PEAK_KB" for one start.
once() {
    local trace="$work/trace.$RANDOM" t0 t1
    t0=$(date +%s%N)
    SEVANTIK_TRACE_TIMES="$trace" "$1" >/dev/null 2>&1 &
    pid=$!
    bench_pids+=("$pid")
    wait_for 10 grep -q '^present' "$trace" 2>/dev/null || {
        echo "bench: $1 presented nothing" >&2
        exit 1
    }
    t1=$(awk '$1 == "present" { print $2; exit }' "$trace")
    # The game's first screen, the choice box, stands a moment later.
    sleep 0.7
    echo "$(((t1 - t0) / 1000)) $(peak_kb "$pid")"
    finish
    rm -f "$trace"
}

for sound in "${sounds[@]}"; do
    if [[ $sound == none ]]; then unset SDL_AUDIODRIVER; else export SDL_AUDIODRIVER=$sound; fi
    # In turns, so that whatever else the machine does weighs on both alike.
    for ((i = 0; i < runs; ++i)); do
        for program in bare_sdl sevantik; do echo "$program $(once "$build/$program")"; done
    done >"$work/times"
    for program in bare_sdl sevantik; do
        grep "^$program " "$work/times" | cut -d' ' -f2- >"$work/one"
        read -r n median low high < <(sort -n "$work/one" | awk '
            { us[++n] = $1 }
            END { printf "%d %.1f %.1f %.1f\n", n, us[int((n + 1) / 2)] / 1000, us[1] / 1000, us[n] / 1000 }')
        kb=$(sort -n -k2 "$work/one" | awk '{ kb[++n] = $2 } END { print kb[int((n + 1) / 2)] }')
        echo "startup $sound $program $n $median $low $high $kb"
    done
done
