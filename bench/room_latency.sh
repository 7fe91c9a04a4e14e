#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A key at a distance: a letter and Backspace in turn on the entry screen,
# typed in a window that plays alone, and typed in the host's window of a
# room until another seat's window shows it, in one run of latency_probe,
# input by input in turns. The lone window runs on an X server of its own, as
# in latency.sh; the room's two windows side by side on a second one, their
# server on loopback. The probe also times the host's own window from the
# same key (the host too shows only what came back from the room).
# Lines it prints:
#   room_key WINDOW SAMPLES MEDIAN_MS P95_MS P99_MS MAX_MS
#       WINDOW: alone (the lone window), seat (the other seat's), host (the host's own)
#   room_key_difference MEDIAN_SEAT_LESS_ALONE PAIRS MEDIAN_OF_PAIRED_DIFFERENCES
#   room_key_machine CORES LOAD_BEFORE LOAD_AFTER   (the 1-minute load average)
#
# Usage: bash bench/room_latency.sh BUILD_DIR [SAMPLES]
#   SAMPLES of each (default 400; 20 for a quick look).
#   BENCH_KEEP=PREFIX keeps every sample as PREFIX.room ("ROUND ACTION LABEL KIND MS").
set -euo pipefail
build=${1:?usage: room_latency.sh BUILD_DIR [SAMPLES]}
samples=${2:-400}

here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
. "$here/lib.sh"
trap 'bench_cleanup; rm -rf "$work"' EXIT
unset SDL_AUDIODRIVER
cd "$build/pictures"
load_before=$(cut -d' ' -f1 /proc/loadavg)

# The lone window, on its way to the entry screen while the room gets there.
start_another_xvfb alone
alone_display=$DISPLAY
start Sevantik "$build/sevantik" --seed 7
sleep 1
through_choice
title_began=$SECONDS

# Two seats side by side: XGetImage cannot read what another window covers.
start_another_xvfb room 1960x820
room_display=$DISPLAY
mkdir -p "$work/rooms"
"$build/sevantik-server" --listen 127.0.0.1:0 --state "$work/rooms" >"$work/server.out" 2>"$work/server.err" &
bench_pids+=("$!")
wait_for 10 grep -q "^sevantik-server: listening on " "$work/server.out" ||
    fail "the server did not start: $(cat "$work/server.err")"
address=$(sed -n 's/^sevantik-server: listening on //p' "$work/server.out")

declare -A seat_window
# seat NAME X ARGS...: a window with a state folder of its own (a seat's
# token is kept there), at X across; sets seat_window[NAME].
seat() {
    local name=$1 x=$2 found="" tenths=150 started
    shift 2
    mkdir -p -m 700 "$work/$name"
    XDG_STATE_HOME="$work/$name" "$build/sevantik" "$@" >"$work/$name.out" 2>"$work/$name.err" &
    started=$!
    bench_pids+=("$started")
    while [[ -z $found ]] && ((tenths-- > 0)); do
        found=$(xdotool search --onlyvisible --pid "$started" 2>/dev/null | head -n 1) || true
        [[ -n $found ]] || sleep 0.1
    done
    [[ -n $found ]] || fail "the window of $name did not appear: $(cat "$work/$name.err")"
    xdotool windowmove --sync "$found" "$x" 0 || true
    seat_window[$name]=$found
}
# What the room's recording replays to, as text.
room_screen() {
    cp "$work/rooms/$room.txt" "$work/copy.txt"
    "$build/sevantik" --headless --input "$work/copy.txt" 2>/dev/null
}
until_room() {
    local tenths=$(($2 * 10))
    until room_screen | grep -qF -- "$1"; do
        ((tenths-- > 0)) || fail "the room did not come to \"$1\"; it shows
$(room_screen)"
        sleep 0.1
    done
}
xdotool mousemove 1959 819
seat host 0 --host "$address"
wait_for 10 grep -q "^http" "$work/host.out" || fail "the host printed no address to join by"
join=$(grep -m1 "^http" "$work/host.out")
room=${join##*room=}
seat other 1000 --join "$join"
window=${seat_window[host]}
xdotool windowfocus --sync "$window"
key x # the notice with the address to join by
sleep 0.5
click_at 100 100 # 16 colours
until_room "Mouseposition" 10
click_at 110 100 # the mouse position is fine: the title follows
until_room "Name        Firma" 25
while ((SECONDS < title_began + 11)); do sleep 0.2; done
sleep 1

pairs=$(((samples + 1) / 2))
"$build/latency_probe" --rounds "$pairs" --keep "$work/samples" entry "key a; key BackSpace" \
    "seat=id:${seat_window[host]}>id:${seat_window[other]}@$room_display" "alone=Sevantik@$alone_display" \
    >"$work/probe.out" || fail "latency_probe failed: $(cat "$work/probe.out")"
[[ -n ${BENCH_KEEP:-} ]] && cp "$work/samples" "$BENCH_KEEP.room"
# Every key reached the room's recording, and so came to the windows from there.
typed=$(grep -c '^key a$' "$work/rooms/$room.txt" || true)
((typed >= pairs)) || fail "the room's recording holds $typed keys a, not $pairs or more"

# The percentiles as latency_probe takes them: the sample at (n - 1) * q, rounded down.
awk -v cores="$(nproc)" -v before="$load_before" -v after="$(cut -d' ' -f1 /proc/loadavg)" '
function at(list, n, q) { return list[int(q * (n - 1)) + 1] }
function median(list, n) { return n % 2 ? list[(n + 1) / 2] : (list[n / 2] + list[n / 2 + 1]) / 2 }
function sorted(list, n,   i, j, v) {
    for (i = 2; i <= n; ++i) { v = list[i]; for (j = i - 1; j > 0 && list[j] > v; --j) list[j + 1] = list[j]; list[j + 1] = v }
}
{
    name = $3 == "alone" ? "alone" : $3 == "seat" ? "seat" : "host"
    ms[name, ++n[name]] = $5
    if ($3 != "seat:input") by[$3, $1, $2] = $5
}
END {
    split("alone seat host", names, " ")
    for (k = 1; k <= 3; ++k) {
        w = names[k]; delete one
        for (i = 1; i <= n[w]; ++i) one[i] = ms[w, i]
        sorted(one, n[w])
        med[w] = median(one, n[w])
        printf "room_key %s %d %.2f %.2f %.2f %.2f\n", w, n[w], med[w], at(one, n[w], 0.95), at(one, n[w], 0.99), one[n[w]]
    }
    pairs = 0
    for (key in by) {
        split(key, part, SUBSEP)
        if (part[1] != "seat" || !(("alone", part[2], part[3]) in by)) continue
        d[++pairs] = by[key] - by["alone", part[2], part[3]]
    }
    sorted(d, pairs)
    printf "room_key_difference %.2f %d %.2f\n", med["seat"] - med["alone"], pairs, median(d, pairs)
    printf "room_key_machine %d %s %s\n", cores, before, after
}' "$work/samples"
