#!/usr/bin/env bash
# Whole headless runs of the program: screen text, state, screenshot, bad scripts.
set -u
game="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cat > "$dir/keys.txt" <<'SCRIPT'
# no mouse: pick a point with the keys
key 6
key 6
key Down
key 2
key Enter
SCRIPT

"$game" --headless --input "$dir/keys.txt" --seed 7 --no-mouse --state --screenshot "$dir/shot.png" \
  >"$dir/out1" 2>"$dir/err1"
[ $? -eq 0 ] || fail "a good script exits 0 ($(cat "$dir/err1"))"
[ -s "$dir/err1" ] && fail "a good run prints nothing on standard error: $(cat "$dir/err1")"
[ "$(head -n 25 "$dir/out1" | wc -l)" -eq 25 ] || fail "the screen is 25 lines"
(export LC_ALL=C.UTF-8; head -n 25 "$dir/out1" | while IFS= read -r line; do [ "${#line}" -eq 40 ] || exit 1; done) \
  || fail "every screen line has 40 characters"
grep -q "Punkt: 180  110" "$dir/out1" || fail "the picked point is shown: $(grep Punkt "$dir/out1")"
tail -n 1 "$dir/out1" | grep -q '"players":\[null,{' || fail "the state is JSON with players[0] null"
grep -q '"name":"Erdöl"' "$dir/out1" || fail "texts in the state are UTF-8"
[ "$(head -c 8 "$dir/shot.png" | od -An -tx1 | tr -d ' ')" = "89504e470d0a1a0a" ] || fail "the screenshot is a PNG"

"$game" --headless --input "$dir/keys.txt" --seed 7 --no-mouse --state >"$dir/out2" 2>&1
cmp -s "$dir/out1" "$dir/out2" || fail "the same seed and script give the same run"

printf 'click 170 110\n' > "$dir/mouse.txt"
"$game" --headless --input "$dir/mouse.txt" --seed 7 >"$dir/out3" 2>&1 || fail "a mouse run exits 0"
grep -q "Punkt: 170  110" "$dir/out3" || fail "a click picks its point"

printf 'key Enter\n\nkey Enterr\n' > "$dir/bad.txt"
"$game" --headless --input "$dir/bad.txt" >"$dir/out4" 2>"$dir/err4"
[ $? -ne 0 ] || fail "a bad script line gives a non-zero exit"
grep -q "line 3" "$dir/err4" || fail "a bad script line is named by its number: $(cat "$dir/err4")"

"$game" --headless --input "$dir/none.txt" >/dev/null 2>"$dir/err5" && fail "a missing script gives a non-zero exit"
"$game" --headless --input "$dir/keys.txt" --seed x >/dev/null 2>&1 && fail "a bad seed gives a non-zero exit"
"$game" --bogus >/dev/null 2>&1 && fail "an unknown argument gives a non-zero exit"

[ "$failures" -eq 0 ] && echo "headless runs: all passed"
exit "$failures"
