#!/usr/bin/env bash
# From a real key to the picture that shows it, in the game's entry screen
# and in the bare SDL2 program, on a private X server. Each key is sent by
# xdotool after the wall clock is read; the program records when the key
# arrived and when it presented (SEVANTIK_TRACE_TIMES), and the key's
# latency is the first present after its arrival less the time it was sent.
# One line a program: "latency PROGRAM KEYS MEDIAN_MS P99_MS MAX_MS ARRIVAL_TO_PRESENT_MEDIAN_MS".
#
# Usage: bash bench/latency.sh BUILD_DIR [KEYS]
#   BENCH_KEEP=PREFIX keeps each program's latencies, trace and send times
#   as PREFIX.PROGRAM, PREFIX.PROGRAM.trace and PREFIX.PROGRAM.sent.
set -euo pipefail
build=${1:?usage: latency.sh BUILD_DIR [KEYS]}
count=${2:-100}

here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
. "$here/lib.sh"
trap 'bench_cleanup; rm -rf "$work"' EXIT
start_xvfb
unset SDL_AUDIODRIVER
cd "$build/pictures"

# Sends $count keys, a letter and Backspace in turn, so that the name field
# of the entry screen shows each one and never fills; writes the send times.
send_keys() {
    : >"$work/sent"
    local i
    for ((i = 0; i < count; ++i)); do
        local name=a
        ((i % 2)) && name=BackSpace
        date +%s%N >>"$work/sent"
        xdotool key "$name"
        sleep 0.1
    done
    sleep 0.3
}

# The key presses in the trace from the $1-th on are the keys sent.
evaluate() {
    awk -v skip="$1" '
        FNR == NR { sent[++n] = $1; next }
        $1 == "input" { if (++seen > skip) arrived[++k] = $2; next }
        $1 == "present" && k > 0 && !(k in shown) && $2 >= arrived[k] { shown[k] = $2 }
        END {
            for (i = 1; i <= n && i <= k; ++i)
                if (i in shown) printf "%.3f %.3f\n", (shown[i] - sent[i]) / 1e6, (shown[i] - arrived[i]) / 1e6
        }' "$work/sent" "$work/trace" >"$work/latencies"
    if [[ -n ${BENCH_KEEP:-} ]]; then
        cp "$work/latencies" "$BENCH_KEEP.$2"
        cp "$work/trace" "$BENCH_KEEP.$2.trace"
        cp "$work/sent" "$BENCH_KEEP.$2.sent"
    fi
    sort -n -k2 "$work/latencies" | awk '{ print $2 }' >"$work/inner"
    sort -n "$work/latencies" | awk -v label="$2" -v inner="$work/inner" '
        { lat[++m] = $1 }
        END {
            if (m == 0) { print "latency " label " 0 - - - -"; exit }
            while ((getline v < inner) > 0) in_[++j] = v
            printf "latency %s %d %.2f %.2f %.2f %.2f\n", label, m, lat[int((m + 1) / 2)],
                lat[int(0.99 * (m - 1)) + 1], lat[m], in_[int((j + 1) / 2)]
        }'
}

export SEVANTIK_TRACE_TIMES="$work/trace"
start bare-sdl "$build/bare_sdl"
sleep 1
send_keys
evaluate 0 bare
finish

start Sevantik "$build/sevantik"
sleep 1
click_at 100 100
sleep 0.6
click_at 110 100
sleep 11 # the title
skip=$(grep -c '^input' "$work/trace" || true)
send_keys
evaluate "$skip" sevantik
finish
