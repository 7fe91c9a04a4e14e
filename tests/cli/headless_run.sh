#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Whole headless runs of the program: screen text, state, screenshot, bad scripts.
set -u
game="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cat > "$dir/keys.txt" <<'SCRIPT'
# four colours by keys, no mouse: one shipowner, level 1, no computer shipowners, the quarter and founding notices,
# then the first main screen
key Enter
wait 10000
type Anna
key Enter
type Reederei
key Enter
key Enter
key Enter
key Enter
key Enter
key Enter
key Enter
key Enter
key Enter
key 1
key x
key 0
key Enter
key Enter
SCRIPT

"$game" --headless --input "$dir/keys.txt" --seed 7 --no-mouse --state --screenshot "$dir/shot.png" \
  >"$dir/out1" 2>"$dir/err1"
[ $? -eq 0 ] || fail "a good script exits 0 ($(cat "$dir/err1"))"
[ -s "$dir/err1" ] && fail "a good run prints nothing on standard error: $(cat "$dir/err1")"
[ "$(head -n 25 "$dir/out1" | wc -l)" -eq 25 ] || fail "the screen is 25 lines"
(export LC_ALL=C.UTF-8; head -n 25 "$dir/out1" | while IFS= read -r line; do [ "${#line}" -eq 40 ] || exit 1; done) \
  || fail "every screen line has 40 characters"
sed -n 2p "$dir/out1" | grep -q "Reeder Anna .*Vermögen   1.00 Mio" || fail "the main screen shows the status line: $(sed -n 2p "$dir/out1")"
tail -n 1 "$dir/out1" | grep -q '"players":\[null,{' || fail "the state is JSON with players[0] null"
tail -n 1 "$dir/out1" | grep -q '"playerCount":1' || fail "the state has one shipowner"
grep -q '"name":"Erdöl"' "$dir/out1" || fail "texts in the state are UTF-8"
[ "$(head -c 8 "$dir/shot.png" | od -An -tx1 | tr -d ' ')" = "89504e470d0a1a0a" ] || fail "the screenshot is a PNG"

"$game" --headless --input "$dir/keys.txt" --seed 7 --no-mouse --state >"$dir/out2" 2>&1
cmp -s "$dir/out1" "$dir/out2" || fail "the same seed and script give the same run"

cat > "$dir/mouse.txt" <<'SCRIPT'
# sixteen colours by mouse: EGA, the mouse position is fine
click 100 100
click 110 100
wait 10000
type Bert
key Enter
type Linie
key Enter
SCRIPT
"$game" --headless --input "$dir/mouse.txt" --seed 7 --state >"$dir/out3" 2>&1 || fail "a mouse run exits 0"
sed -n 12p "$dir/out3" | grep -q "Bert----   Linie-------" || fail "the entry screen shows the typed names: $(sed -n 12p "$dir/out3")"
tail -n 1 "$dir/out3" | grep -q '"ownerName":"Bert"' || fail "the typed name is in the state"

printf 'key Enter\n\nkey Enterr\n' > "$dir/bad.txt"
"$game" --headless --input "$dir/bad.txt" >"$dir/out4" 2>"$dir/err4"
[ $? -ne 0 ] || fail "a bad script line gives a non-zero exit"
grep -q "line 3" "$dir/err4" || fail "a bad script line is named by its number: $(cat "$dir/err4")"

# A screenshot that cannot be written: exit 1 with the reason, and whatever
# stood under the name stays, with no temporary file left beside it.
mkfifo "$dir/pipe"
mkdir "$dir/folder"
printf 'old shot' > "$dir/old.png"
shot_fails() {  # target, file size limit in KB or "", message
  (trap '' XFSZ; [ -z "$2" ] || ulimit -f "$2"
   exec "$game" --headless --input "$dir/keys.txt" --seed 7 --no-mouse --screenshot "$1") >/dev/null 2>"$dir/err6"
  [ $? -eq 1 ] || fail "a screenshot to $1 that cannot be written exits 1"
  grep -q "cannot write $1: $3" "$dir/err6" || fail "a screenshot to $1 says why: $(cat "$dir/err6")"
}
shot_fails "$dir/pipe" "" "not a regular file"
shot_fails "$dir/folder" "" "not a regular file"
shot_fails "$dir/old.png" 1 "File too large"  # as on a full disk
shot_fails "$dir/no folder/shot.png" "" "No such file or directory"
[ -p "$dir/pipe" ] || fail "a pipe named as the screenshot stays a pipe"
[ -d "$dir/folder" ] && [ -z "$(ls -A "$dir/folder")" ] || fail "a folder named as the screenshot stays as it was"
[ "$(cat "$dir/old.png")" = "old shot" ] || fail "a screenshot that fails leaves the old file"
[ -z "$(ls -A "$dir" | grep '^\.')" ] || fail "a screenshot that fails leaves no temporary: $(ls -A "$dir")"

"$game" --headless --input "$dir/none.txt" >/dev/null 2>"$dir/err5" && fail "a missing script gives a non-zero exit"

printf 'key Enter\nwait 100 # a comment after an event\n' > "$dir/comment.txt"
"$game" --headless --input "$dir/comment.txt" >/dev/null 2>"$dir/err7" || fail "a comment after an event is fine: $(cat "$dir/err7")"

# Scripts that cannot be played: exit 1 and a message naming the reason.
printf 'key Enter\nkey \xC1\x81\n' > "$dir/overlong.txt"
printf 'key %0300d\n' 0 > "$dir/long.txt"
while IFS='|' read -r script message; do
  "$game" --headless --input "$script" >/dev/null 2>"$dir/err8"
  [ $? -eq 1 ] || fail "the script $script exits 1"
  grep -qF -- "$message" "$dir/err8" || fail "the script $script says: $message, not: $(cat "$dir/err8")"
  [ "$(wc -c < "$dir/err8")" -lt 200 ] || fail "the message for $script is short"
done <<CASES
$dir|cannot read the input script $dir: Is a directory
$dir/none.txt|cannot read the input script $dir/none.txt: No such file or directory
$dir/overlong.txt|line 2: unknown key "\xC1\x81"
$dir/long.txt|line 1: unknown key "00000000
CASES

"$game" --headless --input "$dir/keys.txt" --seed x >/dev/null 2>&1 && fail "a bad seed gives a non-zero exit"
"$game" --bogus >/dev/null 2>&1 && fail "an unknown argument gives a non-zero exit"

# Closing the window ends the run with status 0 and the screen it showed.
printf 'key Enter\nwait 3000\nclose\nkey Enter\n' >"$dir/close.txt"
"$game" --headless --input "$dir/close.txt" --no-mouse >"$dir/out6" 2>"$dir/err6" || fail "a closed run exits 0 ($(cat "$dir/err6"))"
[ "$(wc -l <"$dir/out6")" -eq 25 ] || fail "a closed run prints the screen it showed"

# English: by the script's line or the command line, never by the user's
# settings; a recording plays in the language it names. The start-up's
# questions and the entry screen show no German.
{
    printf 'no-mouse\nkey Enter\nwait 10000\ntype Anna\nkey Enter\ntype Linie\nkey Enter\n'
    for _ in 1 2 3 4 5 6; do printf 'key Enter\n'; done
    printf 'key 2\n'
} >"$dir/entry.txt"
{ printf 'language en\n'; cat "$dir/entry.txt"; } >"$dir/entry-en.txt"
LANGUAGE=en LANG=en_GB.UTF-8 "$game" --headless --input "$dir/entry.txt" --seed 7 >"$dir/entry-de" 2>&1 || fail "a German run exits 0"
grep -qF "Drücken Sie eine Taste" "$dir/entry-de" || fail "a headless run is German, whatever the settings: $(cat "$dir/entry-de")"
"$game" --headless --input "$dir/entry-en.txt" --seed 7 >"$dir/entry-en" 2>&1 || fail "an English run exits 0"
"$game" --headless --input "$dir/entry.txt" --seed 7 --language en >"$dir/entry-en2" 2>&1
cmp -s "$dir/entry-en" "$dir/entry-en2" || fail "--language en plays as the script's language line"
for line in "Sevantik - a program by" "The Sevantik team" "This PC version is the" "new edition of 2026" "Name        Company" \
    "Level of play \[1-3\]: 2" "Press any key to start" "or SPACE to re-enter"; do
    grep -q "$line" "$dir/entry-en" || fail "the English entry screen shows \"$line\": $(cat "$dir/entry-en")"
done
grep -q -E "Sevantik-Mannschaft|Neuausgabe|Firma|Spielstufe|Drücken|Neueingabe" "$dir/entry-en" &&
    fail "the English entry screen shows German: $(cat "$dir/entry-en")"
{ cat "$dir/entry-en.txt"; printf 'key x\nkey 1\n'; } >"$dir/strength-en.txt"
"$game" --headless --input "$dir/strength-en.txt" --seed 7 | grep -q "Playing strength?" ||
    fail "the English start-up asks for the computer shipowners' strength in English"
printf 'recording 1\nseed 7\nlanguage en\nstart 0 43200000\nstep 5\n' >"$dir/recording-en.txt"
"$game" --headless --input "$dir/recording-en.txt" | grep -q "Which resolution?" ||
    fail "an English recording replays in English"

# The command line answers questions about itself and refuses what it cannot do.
"$game" --help >"$dir/help" 2>&1 || fail "--help exits 0"
grep -q -- "--fullscreen" "$dir/help" || fail "--help names the options: $(cat "$dir/help")"
# On the terminal the program speaks the user's language, or the one --language names;
# a language the game has no catalog of asks for English, unless German is asked for after it.
while IFS='|' read -r settings args says; do
    # shellcheck disable=SC2086
    env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG $settings "$game" $args >"$dir/said" 2>&1
    grep -q -- "$says" "$dir/said" || fail "$settings sevantik $args says \"$says\": $(head -c 300 "$dir/said")"
done <<CASES
LANG=C.UTF-8|--help|^Aufruf: sevantik
LANG=en_US.UTF-8|--help|^usage: sevantik .*--language de|en
LANGUAGE=en:de LANG=de_DE.UTF-8|--help|^usage: sevantik
LANG=en_US.UTF-8|--help --language de|^Aufruf: sevantik
LANG=de_DE.UTF-8|--bogus --language en|unknown argument "--bogus"
LANG=de_DE.UTF-8|--bogus|unbekannte Angabe "--bogus"
LANG=C.UTF-8|--language zz|--language ist eine von de|en.*, nicht "zz"
LANG=fr_FR.UTF-8|--help|^usage: sevantik
LANGUAGE=fr:de LANG=fr_FR.UTF-8|--help|^Aufruf: sevantik
LANG=de_DE.UTF-8|--bogus --language en:de|unknown argument "--bogus"
CASES
"$game" --version >"$dir/version" 2>&1 || fail "--version exits 0"
grep -qE "^sevantik [0-9]+\.[0-9]+" "$dir/version" || fail "--version names the version: $(cat "$dir/version")"
for bad in "--scale 0" "--scale 11" "--scale x" "--scale"; do
    # shellcheck disable=SC2086
    "$game" $bad >/dev/null 2>&1 && fail "\"$bad\" gives a non-zero exit"
done
(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 10 "$game" >/dev/null 2>"$dir/nodisplay")
status=$?
[ "$status" -ne 0 ] && [ "$status" -ne 124 ] || fail "without a display the window ends at once with an error (status $status)"
grep -q "Anzeige" "$dir/nodisplay" || fail "without a display the program says why: $(cat "$dir/nodisplay")"

[ "$failures" -eq 0 ] && echo "headless runs: all passed"
exit "$failures"
