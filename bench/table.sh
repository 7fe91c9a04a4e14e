#!/usr/bin/env bash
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
$1 == "latency" { lat[$2] = $4 " | " $5 " | " $6 " | " $7; latn[$2] = $3 }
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
    print "From a key sent by xdotool to the present that shows it (the entry screen; the bare program presents once a key):"
    print ""
    print "| program | keys | median ms | 99th percentile ms | max ms | arrival to present, median ms |"
    print "| --- | ---: | ---: | ---: | ---: | ---: |"
    for (p in lat) print "| " p " | " latn[p] " | " lat[p] " |"
    print ""
    print "Headless, 100 quarters by keys (processor time of the game alone):"
    print ""
    print "| shipowners | games | quarters | turns | ms in all | ms a quarter | ms a turn |"
    print "| ---: | ---: | ---: | ---: | ---: | ---: | ---: |"
    for (i = 1; i <= nt; ++i) print turns[i]
}' "$raw"
