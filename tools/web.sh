#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what the browser build needs and is missing, and builds the game
# for the browser: a folder, build-web/site/, that any static web server can
# serve. The font and the pictures, and the page's texts from the catalogs,
# come from native tools, built here first in build-web-native/ without the
# window, the server and the tests, so that none of their packages is needed.
# Arguments go to the browser build's cmake (tools/test.sh passes -DSEVANTIK_WERROR=ON).
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/packages.sh
sevantik_install_web_packages
jobs="$(nproc)"

native=build-web-native
cmake -S . -B "$native" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DSEVANTIK_SDL=OFF -DSEVANTIK_SERVER=OFF >/dev/null
cmake --build "$native" -j"$jobs" --target sevantik_core pictures page_texts

# Debian's Emscripten finds its JavaScript helpers there.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DSEVANTIK_NATIVE_BUILD="$PWD/$native" "$@" >/dev/null
cmake --build build-web -j"$jobs"

site=build-web/site
build="$(find "$site" -mindepth 1 -maxdepth 1 -type d -printf '%f\n')"
size() { stat -c %s "$@" | awk '{ s += $1 } END { printf "%d KiB", (s + 512) / 1024 }'; }
echo "Built $site, this build's files in $site/$build/: program $(size "$site/$build"/sevantik.{js,wasm})," \
     "pictures $(size "$site/$build"/*.[eEcC][gG][aA])"
echo "Serve it with any static web server, e.g.: python3 -m http.server -d $site 8000"
