#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Turns the lines the benchmark scripts print into the results table (Markdown).
# Usage: bash bench/table.sh RESULTS_TXT
set -euo pipefail
raw=${1:?usage: table.sh RESULTS_TXT}
awk '
function sounds_header(   i, line) {
    line = "| screen |"
    for (i = 1; i <= ns; ++i) line = line " " sound[i] ": % of a core | wake-ups/s |"
    print line
    line = "| --- |"
    for (i = 1; i <= ns; ++i) line = line " ---: | ---: |"
    print line
}
$1 == "idle" {
    if (!($2 in seen_sound)) { seen_sound[$2] = 1; sound[++ns] = $2 }
    if (!($3 in seen_screen)) { seen_screen[$3] = 1; screen[++nscreen] = $3 }
    cpu[$2, $3] = $5; wake[$2, $3] = $6; secs[$3] = $4
}
$1 == "peak_kb" { peak[$2, $3] = $4 }
$1 == "startup" { start[$2, $3] = $5; startkb[$2, $3] = $8; if (!($2 in seen_start)) { seen_start[$2] = 1; ssound[++nss] = $2 } }
$1 == "latency" {
    k = $2 " | " $3
    if (!(k in seen_lat)) { seen_lat[k] = 1; lkind[++nl] = k }
    lat[k, $4] = $6 " / " $7 " / " $8; latn[k] = latn[k] == "" || latn[k] == $5 ? $5 : latn[k] "/" $5
}
$1 == "pair" { pair[$2 " | " $3, $5] = $7 }
$1 == "room_key" { rk[++nrk] = $2; rkrow[$2] = $3 " | " $4 " | " $5 " | " $6 " | " $7 }
$1 == "room_key_difference" { rkd = $2; rkp = $4 }
$1 == "repeat" { rep[++nr] = "| " $2 " | " $4 " | " $5 " / " $6 " / " $7 " |" }
$1 == "turns" { turns[++nt] = "| " $3 " | " $5 " | " $7 " | " $9 " | " $11 " | " $13 " | " $15 " |" }
END {
    print "Idle processor use (all threads, from /proc/PID/task/*/schedstat) and wake-ups"
    print "(voluntary context switches of all threads) while the screen waits:"
    print ""
    sounds_header()
    for (j = 1; j <= nscreen; ++j) {
        s = screen[j]
        line = "| " s " (" secs[s] " s) |"
        for (i = 1; i <= ns; ++i) line = line " " cpu[sound[i], s] " | " wake[sound[i], s] " |"
        print line
    }
    print ""
    print "Start to the first present (median of 15 starts in turns) and peak resident memory (VmHWM):"
    print ""
    print "| sound | bare: ms | game: ms | game - bare: ms | bare: VmHWM kB | game: VmHWM kB | game - bare: kB | game at the main screen: kB |"
    print "| --- | ---: | ---: | ---: | ---: | ---: | ---: | ---: |"
    for (i = 1; i <= nss; ++i) {
        s = ssound[i]
        printf "| %s | %s | %s | %.1f | %s | %s | %d | %s |\n", s, start[s, "bare_sdl"], start[s, "sevantik"],
            start[s, "sevantik"] - start[s, "bare_sdl"], startkb[s, "bare_sdl"], startkb[s, "sevantik"],
            startkb[s, "sevantik"] - startkb[s, "bare_sdl"], peak[s, "sevantik"]
    }
    print ""
    print "From input sent through XTest to the pixels that show it, read back with XGetImage (bench/latency_probe.cpp;"
    print "the programs in turns, input by input), median / 99th percentile / max in ms; the differences are the medians"
    print "of the differences between the game and a reference answering the same input of the same round:"
    print ""
    print "| screen | input | samples each | game | bare, polling | bare, blocking | game - polling | game - blocking |"
    print "| --- | --- | ---: | ---: | ---: | ---: | ---: | ---: |"
    for (i = 1; i <= nl; ++i) {
        k = lkind[i]
        printf "| %s | %s | %s | %s | %s | %+.2f | %+.2f |\n", k, latn[k], lat[k, "sevantik"], lat[k, "bare"],
            lat[k, "block"], pair[k, "bare"], pair[k, "block"]
    }
    if (nr > 0) {
        print ""
        print "The first repeat of a held button (its second step), from the press; the pace asks for 330 ms:"
        print ""
        print "| screen | samples | median / 99th percentile / max ms |"
        print "| --- | ---: | ---: |"
        for (i = 1; i <= nr; ++i) print rep[i]
    }
    if (nrk > 0) {
        name["alone"] = "alone"; name["seat"] = "another seat of a room"; name["host"] = "the host'"'"'s own"
        print ""
        print "A key on the entry screen, typed in a window playing alone and in the host'"'"'s window of a room"
        print "(sevantik-server on loopback), to the picture of that window alone and of another seat'"'"'s window"
        print "(bench/room_latency.sh; in turns, key by key), in ms:"
        print ""
        print "| window | samples | median | 95th percentile | 99th percentile | max |"
        print "| --- | ---: | ---: | ---: | ---: | ---: |"
        for (i = 1; i <= nrk; ++i) print "| " name[rk[i]] " | " rkrow[rk[i]] " |"
        print ""
        printf "Another seat less alone: %+.2f ms between the medians, %+.2f ms the median of the differences key by key.\n", rkd, rkp
    }
    print ""
    print "Headless, 100 quarters by keys (processor time of the game alone):"
    print ""
    print "| shipowners | games | quarters | turns | ms in all | ms a quarter | ms a turn |"
    print "| ---: | ---: | ---: | ---: | ---: | ---: | ---: |"
    for (i = 1; i <= nt; ++i) print turns[i]
}' "$raw"
