#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds what the benchmarks need and runs them all, the game beside the
# bare SDL2 program, on private X servers, and a key typed in a room beside
# the same key in a window alone; writes the results table to
# build-bench/results.md and prints it.
#
#   bash bench/run.sh [SECONDS]      SECONDS of each idle reading (default 10)
#
# Sound: "none" is a machine without a sound device; "dummy" is SDL's driver
# that plays into nothing in real time; "pulse" a PulseAudio server with a
# null sink, started privately when pulseaudio is installed.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-10}
build=$PWD/build-bench
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSEVANTIK_BENCHMARKS=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target bench >/dev/null

raw=$build/results.txt
: >"$raw"
sounds=(none dummy)
pulse_dir=
if command -v pulseaudio >/dev/null; then
    pulse_dir=$(mktemp -d)
    chmod 700 "$pulse_dir"
    XDG_RUNTIME_DIR=$pulse_dir pulseaudio --daemonize=no --exit-idle-time=-1 -n \
        --load="module-null-sink" --load="module-native-protocol-unix" >/dev/null 2>&1 &
    pulse_pid=$!
    trap 'kill "$pulse_pid" 2>/dev/null; wait "$pulse_pid" 2>/dev/null; rm -rf "$pulse_dir"' EXIT
    for _ in $(seq 50); do [[ -S $pulse_dir/pulse/native ]] && break; sleep 0.1; done
fi

for sound in "${sounds[@]}"; do
    bash bench/idle.sh "$build" "$seconds" "$sound" | tee -a "$raw"
    bash bench/startup.sh "$build" 15 "$sound" | tee -a "$raw"
done
if [[ -n $pulse_dir ]]; then
    # The desktop's case: no driver named, a sound server to find.
    XDG_RUNTIME_DIR=$pulse_dir bash bench/idle.sh "$build" "$seconds" none | sed 's/^\(idle\|peak_kb\) none/\1 pulse/' |
        tee -a "$raw"
    XDG_RUNTIME_DIR=$pulse_dir bash bench/startup.sh "$build" 15 none | sed 's/^startup none/startup pulse/' | tee -a "$raw"
fi
bash bench/latency.sh "$build" 100 | tee -a "$raw"
# A build without the server has no rooms to time.
if [[ -x $build/sevantik-server ]]; then bash bench/room_latency.sh "$build" 400 | tee -a "$raw"; fi
"$build/headless_turns" 100 | sed 's/^/turns /' | tee -a "$raw"

bash bench/table.sh "$raw" >"$build/results.md"
echo
cat "$build/results.md"
