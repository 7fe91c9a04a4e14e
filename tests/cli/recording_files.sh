#!/usr/bin/env bash
# Recording files are checked before any window opens: nothing is overwritten,
# a file another program records into, a FIFO or a device is refused at once,
# and what is read is bounded. Runs without a display.
set -u
game="$1"
dir="$(mktemp -d)"
holder=
trap '[ -n "$holder" ] && kill "$holder" 2>/dev/null; rm -rf "$dir"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER
# The program speaks the user's language on the terminal; these checks read German.
export LANGUAGE=de
export XDG_STATE_HOME="$dir/state"

# Runs the game with a time limit; sets status and err.
run() {
    timeout 20 "$game" "$@" >"$dir/out" 2>"$dir/err"
    status=$?
    err=$(cat "$dir/err")
}
refused() {
    local says=$1
    shift
    run "$@"
    [ "$status" -eq 1 ] || fail "$* ends with status 1, not $status ($err)"
    [[ $err == *"$says"* ]] || fail "$* says \"$says\": $err"
}

printf 'recording 1\nseed 7\nstart 0 0\nkey a\nstep 27' >"$dir/game.txt"
before=$(md5sum <"$dir/game.txt")
refused "--resume" --record "$dir/game.txt"
[ "$(md5sum <"$dir/game.txt")" = "$before" ] || fail "--record left an existing recording as it was"

mkfifo "$dir/fifo"
refused "not a regular file" --record "$dir/fifo"
refused "not a regular file" --resume "$dir/fifo"
refused "not a regular file" --resume /dev/full
refused "Is a directory" --resume "$dir"

# A second program may not record into a file that one records into.
flock "$dir/game.txt" sleep 2 &
holder=$!
sleep 0.5
refused "another Sevantik is recording into it" --resume "$dir/game.txt"
wait "$holder"
holder=

# Without a display the window cannot open, but the recording was found good
# and got its missing line end before that.
run --resume "$dir/game.txt"
[[ $err == *"Fenster"* ]] || fail "a good recording gets as far as the window: $err"
[ "$(tail -c 1 "$dir/game.txt" | od -An -c | tr -d ' ')" = '\n' ] || fail "--resume ends the last line first"

# Bounded reading.
refused "larger than 64 MiB" --headless --input /dev/zero
head -c 10000000 /dev/zero | tr '\0' 'a' | sed 's/^/type /' >"$dir/long.txt"
refused "line 1: longer than 4096 bytes" --headless --input "$dir/long.txt"
printf '# Sevantik: the input of one game; sevantik --headless --input FILE plays it again\nseed 7\nwait 5\nkey Enter\n' \
    >"$dir/old.txt"
refused "earlier Sevantik" --headless --input "$dir/old.txt"
refused "earlier Sevantik" --resume "$dir/old.txt"
refused "mit dem Startwert, der Maus und der Sprache, mit denen sie aufgezeichnet wurde" --headless --input "$dir/game.txt" --seed 3
# --language speaks on the terminal too.
refused "the language it was recorded with" --headless --input "$dir/game.txt" --language en

# A recording plays headless, waits of any length included.
printf 'recording 1\nseed 7\nstart 0 43200000\nstep 999999999999999\nkey Enter\nstep 5\n' >"$dir/long-wait.txt"
run --headless --input "$dir/long-wait.txt"
[ "$status" -eq 0 ] || fail "a recording with a wait of 31,000 years plays ($err)"

[ "$failures" -eq 0 ] && echo "recording files: all checks passed"
exit "$failures"
