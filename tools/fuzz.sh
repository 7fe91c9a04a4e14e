#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fuzzes what the game reads from outside, with clang's libFuzzer:
#   bash tools/fuzz.sh TARGET SECONDS    TARGET: picture, png_import, script, saved_game, snapshot or room
#   bash tools/fuzz.sh all SECONDS       the six side by side
# Builds build-fuzz/ with clang++, makes the seed corpus from the pictures the
# build draws, their PNG exports in both modes and the input scripts of the
# tests, then fuzzes. New inputs collect in build-fuzz/corpus/TARGET, anything
# found in build-fuzz/crashes/, the whole output in build-fuzz/logs/TARGET.log.
set -euo pipefail
cd "$(dirname "$0")/.."
targets="picture png_import script saved_game snapshot room"
target="${1:-}"
seconds="${2:-}"
if [[ ! " $targets all " =~ " $target " ]] || [[ ! "$seconds" =~ ^[0-9]+$ ]]; then
  echo "usage: bash tools/fuzz.sh picture|png_import|script|saved_game|snapshot|room|all SECONDS" >&2
  exit 2
fi
command -v clang++ >/dev/null || { echo "tools/fuzz.sh needs clang++ (Debian package clang)" >&2; exit 1; }

out=build-fuzz
cmake -S . -B "$out" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSEVANTIK_FUZZ=ON -DSEVANTIK_SDL=OFF >/dev/null
cmake --build "$out" -j"$(nproc)" --target picture_fuzz png_import_fuzz script_fuzz saved_game_fuzz snapshot_fuzz room_fuzz pictures sevantik-pictures

# The seeds are made again each time from the real files; the corpus is kept.
seeds="$out/seeds"
rm -rf "$seeds"
mkdir -p "$seeds/picture" "$seeds/png_import" "$seeds/script" "$seeds/saved_game" "$seeds/snapshot" "$seeds/room" "$out/crashes" "$out/logs"
# A snapshot of a game with a computer shipowner, and a recording that holds it.
cp tests/fuzz/snapshot_seed.json "$seeds/snapshot/"
{ printf 'recording 2\nseed 1\nstart 0 0\nsnapshot %s ' "$(wc -c <tests/fuzz/snapshot_seed.json)"
  cat tests/fuzz/snapshot_seed.json; printf '\nstep 5\n'; } >"$seeds/script/snapshot.txt"
for file in "$out"/pictures/*.ega "$out"/pictures/*.cga "$out"/pictures/*.CGA; do  # the pictures, not the icon
  name="$(basename "$file")"
  cp "$file" "$seeds/picture/$name"
  "$out/sevantik-pictures" export "$file" "$seeds/png_import/$name.png"
done
# Every script the headless runs write between <<'SCRIPT' and SCRIPT.
for file in tests/cli/*.sh; do
  awk -v dir="$seeds/script" -v base="$(basename "$file" .sh)" '
    /<<.SCRIPT.$/ { n++; inside = 1; next }
    inside && /^SCRIPT$/ { inside = 0; next }
    inside { print > (dir "/" base "-" n ".txt") }' "$file"
done
# One line for every key name that docs/headless.md lists.
sed -n '/^| `key NAME`/p' docs/headless.md | grep -o '`[^`]*`' | tr -d '`' | sed '1d; s/^key //; s/^/key /' >"$seeds/script/key-names.txt"
# The kept game: a real recording, whole and cut in its last wait.
printf 'recording 1\nseed 7\nstart 0 43200000\nkey Enter\nstep 20\nmouse 10 20\npress left\nstep 35\n' >"$seeds/saved_game/whole.txt"
printf 'recording 1\nseed 7\nstart 0 43200000\nkey Enter\nstep 20\nkey En' >"$seeds/saved_game/cut.txt"
cp "$seeds/script/"* "$seeds/saved_game/"
# The room's messages: a byte that says which reader, then a message of each kind.
n=0
for message in 'hello 0.1 3' 'create de abcdefghijklmn23' 'join abcdefghijklmn23 0123456789abcdef0123456789abcdef 40' \
    'input key Enter' 'input type Ole' 'input click left 100 100' 'digest 17 00ff00ff00ff00ff' 'computer 2 3' 'computer 3 4'; do
  printf '\000%s' "$message" >"$seeds/room/seat-$((n += 1))"
done
printf '\001welcome abcdefghijklmn23 1 0123456789abcdef0123456789abcdef 40' >"$seeds/room/welcome"
printf '\001seats -1\n1 here Ole\n2 away Jan' >"$seeds/room/seats"
printf '\001text 40\nkey Enter\nstep 5\n' >"$seeds/room/text"
printf '\001refused version 0.1' >"$seeds/room/refused"
printf '\001replay' >"$seeds/room/replay"
printf '\002\000\020key Enter\nstep 5\n\003\010step 0\nmo' >"$seeds/room/feed"

run() {
  local name="$1"
  mkdir -p "$out/corpus/$name"
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    "$out/${name}_fuzz" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$out/crashes/$name-" "$out/corpus/$name" "$seeds/$name" >"$out/logs/$name.log" 2>&1
}

summary() {
  local name="$1" log="$out/logs/$1.log"
  echo "== $name: $(grep -E '^#[0-9]+' "$log" | tail -n 1)"
  grep -E '^(Done|stat::number_of_executed_units|stat::average_exec_per_sec)' "$log" || true
  grep -E 'ERROR|SUMMARY|artifact' "$log" || true
  echo "   new inputs kept in $out/corpus/$name: $(ls "$out/corpus/$name" | wc -l)"
}

[ "$target" = all ] && list="$targets" || list="$target"
failed=0
pids=()
for name in $list; do
  run "$name" &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
for name in $list; do summary "$name"; done
exit "$failed"
