#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The long soak: whole random games under the address and undefined-behaviour
# sanitizers, the state checked at every screen change.
#   tools/soak.sh [EVENTS] [JOBS] [SEED]
# EVENTS in all (default 1,000,000), shared among JOBS processes (default 6,
# at most the processors), each on its own range of seeds from SEED (default 1).
# Prints each job's figures and their sums; exits 1 when any job failed.
set -euo pipefail
cd "$(dirname "$0")/.."
events="${1:-1000000}"
jobs="${2:-6}"
seed="${3:-1}"
jobs=$(( jobs < $(nproc) ? jobs : $(nproc) ))
(( jobs >= 1 )) || jobs=1

cmake -S . -B build-soak -DCMAKE_BUILD_TYPE=Debug -DSEVANTIK_SANITIZE=ON -DSEVANTIK_WERROR=ON >/dev/null
cmake --build build-soak -j"$(nproc)" --target sevantik_soak

logs="build-soak/soak-logs"
rm -rf "$logs"
mkdir -p "$logs"
each=$(( (events + jobs - 1) / jobs ))
pids=()
for (( j = 0; j < jobs; ++j )); do
  # A million seeds apart: no two jobs play the same game.
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    build-soak/sevantik_soak --events "$each" --seed $(( seed + j * 1000000 )) \
    >"$logs/job$j.txt" 2>"$logs/job$j.err" &
  pids+=($!)
done
status=0
for (( j = 0; j < jobs; ++j )); do
  if ! wait "${pids[$j]}"; then
    status=1
    echo "job $j (seeds from $(( seed + j * 1000000 ))) failed:"
    grep FAILED "$logs/job$j.txt" || true
    tail -n 30 "$logs/job$j.err"
  fi
done
echo "== sums of $jobs jobs (logs in $logs)"
# Sums, except for the figures named *_max, which are the largest of any job.
cat "$logs"/job*.txt | awk '
  $1 == "FAILED" { next }
  NF == 2 { if (!($1 in sum)) order[n++] = $1; sum[$1] = $1 ~ /_max$/ ? ($2 > sum[$1] ? $2 : sum[$1]) : sum[$1] + $2 }
  END { for (i = 0; i < n; ++i) print order[i], sum[order[i]] }'
exit "$status"
