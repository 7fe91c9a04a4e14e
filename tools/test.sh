#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds and runs every test: once as shipped, once
# with the address and undefined-behaviour sanitizers, warnings as errors in
# both. Then builds the Debian packages twice as a packager would, so such a
# build cannot start to fail, and tests them. The real-window tests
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

# Laid out otherwise than the first build, as Debian's games were before
# /usr/libexec, so that the install test plays an install with such folders too.
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DSEVANTIK_SANITIZE=ON -DSEVANTIK_WERROR=ON -DBUILD_TESTING=ON \
  -DSEVANTIK_BENCHMARKS=ON -DCMAKE_INSTALL_BINDIR=games -DCMAKE_INSTALL_DATADIR=share/games \
  -DCMAKE_INSTALL_LIBEXECDIR=lib/sevantik >/dev/null
cmake --build build-sanitize -j"$jobs"
(cd build-sanitize && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --output-on-failure -j"$jobs" -LE window)

# The Debian packages, built from debian/ with Debian's build flags and the
# tests that need no display: the build must print no warning. Made again in
# another folder with another umask and without the tests (so without
# GoogleTest), they must be the same byte for byte. They must pass lintian
# and, as root, install, play from the menu entry and go again without a trace.
bash tools/package.sh build-release
if grep -E "warning:" build-release/build.log | grep -v "^[0-9]*: "; then
  echo "tools/test.sh: the packager's build prints warnings (build-release/build.log)" >&2
  exit 1
fi
(umask 0002 && DEB_BUILD_OPTIONS=nocheck DEB_BUILD_PROFILES=nocheck bash tools/package.sh build-release-again)
bash tests/package/same.sh build-release build-release-again
bash tests/package/debian.sh build-release build/x_tool

# The browser build, played in headless Chromium and compared with the headless run;
# the site installable, offline and updated whole.
bash tools/web.sh -DSEVANTIK_WERROR=ON
sevantik_install_browser_test_packages
(cd tests/browser && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
node tests/browser/end_to_end.mjs build-web/site build/sevantik
node tests/browser/kept_game.mjs build-web/site build/sevantik
node tests/browser/site.mjs build-web/site build/sevantik
node tests/browser/room_seats.mjs build-web/site build/sevantik
# Rooms with two windows and a page in one room: the window test again, the page as the auction's third seat.
bash tests/window/rooms.sh build/sevantik build/x_tool build/sevantik-server build/room_stage "$PWD/build-web/site"
