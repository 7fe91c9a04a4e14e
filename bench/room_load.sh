#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Rooms on a server: bench/room_load.cpp with 100 and with 1,000 rooms of four
# seats on sevantik-server, each run beside the bare broadcast echo server
# with as many connections at the rooms' pace; writes every reading to
# BUILD/room_load.txt and prints the table of docs/speed.md.
#
#   bash bench/room_load.sh [BUILD_DIR] [SECONDS]   (default build-bench, a 60-second window)
#   ROOMS="100 1000 2000" bash bench/room_load.sh    other numbers of rooms
#
# The machine is shared: the load averages before and after each run are in
# the readings; run it when nothing else is busy.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-$PWD/build-bench}
seconds=${2:-60}
# A build folder given keeps its build type; the benchmarks are switched on in it.
if [[ -f $build/CMakeCache.txt ]]; then
    cmake -S . -B "$build" -DSEVANTIK_BENCHMARKS=ON >/dev/null
else
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSEVANTIK_BENCHMARKS=ON >/dev/null
fi
cmake --build "$build" -j"${JOBS:-6}" --target room_load >/dev/null

raw=$build/room_load.txt
: >"$raw"
for rooms in ${ROOMS:-100 1000}; do
    "$build/room_load" --server "$build/sevantik-server" --rooms "$rooms" --seconds "$seconds" | sed "s/^/$rooms /" |
        tee -a "$raw"
done

echo
awk '
{ key = $1 " " $2 " " $3; v[key] = $4; line[key] = $0 }
!($1 in seen) { seen[$1] = 1; order[++n] = $1 }
function f(r, s, k) { return v[r " " s " " k] }
function mb(kb) { return sprintf("%.1f", kb / 1024) }
END {
    print "| rooms | server | held | RSS idle → held MB | KB a room | turns | inputs | ms CPU a turn | ms CPU an input | % of a core (loop) | input → the other seats p50 / p99 / max ms | threads | files |"
    print "| ---: | --- | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: |"
    for (i = 1; i <= n; ++i) {
        r = order[i]
        for (j = 1; j <= 2; ++j) {
            s = j == 1 ? "rooms" : "echo"
            if (f(r, s, "rooms_asked") == "") continue
            turns = s == "rooms" ? f(r, s, "turns") : "(" f(r, "rooms", "inputs_per_turn") " inputs)"
            printf "| %s | %s | %s | %s → %s | %.0f | %s | %s | %s | %s | %s (%s) | %s / %s / %s | %s | %s |\n", r,
                s == "rooms" ? "sevantik-server" : "echo", f(r, s, "rooms_playing"), mb(f(r, s, "rss_idle_kb")),
                mb(f(r, s, "rss_kb")), f(r, s, "kb_per_room"), turns, f(r, s, "inputs"), f(r, s, "ms_cpu_per_turn"),
                f(r, s, "ms_cpu_per_input"), f(r, s, "cpu_percent_of_a_core"), f(r, s, "loop_cpu_percent_of_a_core"),
                f(r, s, "latency_ms_p50"), f(r, s, "latency_ms_p99"), f(r, s, "latency_ms_max"), f(r, s, "threads"),
                f(r, s, "files")
        }
    }
}' "$raw"
