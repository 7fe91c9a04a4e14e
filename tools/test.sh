#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: once as shipped, once
# with the address and undefined-behaviour sanitizers, warnings as errors in
# both. Then builds once as a packager would, so such a build cannot start to
# fail, and tests the Debian package made from it. The real-window tests
# start their own X server. Last, the browser build is played in headless
# Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/packages.sh
sevantik_install_packages
jobs="$(nproc)"

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSEVANTIK_WERROR=ON -DBUILD_TESTING=ON -DSEVANTIK_BENCHMARKS=ON >/dev/null
cmake --build build -j"$jobs"
(cd build && ctest --output-on-failure -j"$jobs")

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DSEVANTIK_SANITIZE=ON -DSEVANTIK_WERROR=ON -DBUILD_TESTING=ON \
  -DSEVANTIK_BENCHMARKS=ON >/dev/null
cmake --build build-sanitize -j"$jobs"
(cd build-sanitize && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --output-on-failure -j"$jobs" -LE window)

# The Debian package, from a packager's release build with Debian's build
# flags and without the tests: it must configure without GoogleTest and
# print no warning. The package must pass lintian and, as root, install,
# play from its menu entry and go again without a trace.
bash tools/package.sh build-release -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
if grep -q "warning:" build-release/build.log; then
  echo "tools/test.sh: the packager's build prints warnings (build-release/build.log)" >&2
  exit 1
fi
bash tests/package/debian.sh build-release/sevantik_*.deb build/x_tool

# The browser build, played in headless Chromium and compared with the headless run.
bash tools/web.sh -DSEVANTIK_WERROR=ON
(cd tests/browser && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
node tests/browser/end_to_end.mjs build-web/site build/sevantik
node tests/browser/kept_game.mjs build-web/site build/sevantik
node tests/browser/room_seats.mjs build-web/site build/sevantik
# Rooms with two windows and a page in one room: the window test again, the page as the auction's third seat.
bash tests/window/rooms.sh build/sevantik build/x_tool build/sevantik-server build/room_stage "$PWD/build-web/site"
