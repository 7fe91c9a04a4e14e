#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: once as shipped, once
# with the address and undefined-behaviour sanitizers, warnings as errors in
# both. Then builds once as a packager would, so such a build cannot start to
# fail. The real-window test starts its own X server. Last, the browser build
# is played in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/packages.sh
sevantik_install_packages
jobs="$(nproc)"

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSEVANTIK_WERROR=ON >/dev/null
cmake --build build -j"$jobs"
(cd build && ctest --output-on-failure -j"$jobs")

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DSEVANTIK_SANITIZE=ON -DSEVANTIK_WERROR=ON >/dev/null
cmake --build build-sanitize -j"$jobs"
(cd build-sanitize && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --output-on-failure -j"$jobs" -LE window)

# A packager's release build with the usual hardening flags.
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS="-O2 -D_FORTIFY_SOURCE=2 -fstack-protector-strong" >/dev/null
cmake --build build-release -j"$jobs"

# The browser build, played in headless Chromium and compared with the headless run.
bash tools/web.sh -DSEVANTIK_WERROR=ON
(cd tests/browser && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
node tests/browser/end_to_end.mjs build-web/site build/sevantik
node tests/browser/kept_game.mjs build-web/site build/sevantik
