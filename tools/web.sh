#!/usr/bin/env bash
# Installs what is missing and builds the game for the browser: a folder,
# build-web/site/, that any static web server can serve. The font and the
# pictures, and the page's texts from the catalogs, come from the native
# build in build/, made here first.
# Arguments go to the browser build's cmake (tools/test.sh passes -DSEVANTIK_WERROR=ON).
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/packages.sh
sevantik_install_packages
sevantik_install_web_packages
jobs="$(nproc)"

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs" --target sevantik_core pictures page_texts

# Debian's Emscripten finds its JavaScript helpers there.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DSEVANTIK_NATIVE_BUILD="$PWD/build" "$@" >/dev/null
cmake --build build-web -j"$jobs"

site=build-web/site
size() { stat -c %s "$@" | awk '{ s += $1 } END { printf "%d KiB", (s + 512) / 1024 }'; }
echo "Built $site: program $(size $site/sevantik.js $site/sevantik.wasm)," \
     "pictures $(size $site/*.[eEcC][gG][aA])"
echo "Serve it with any static web server, e.g.: python3 -m http.server -d $site 8000"
