#!/usr/bin/env bash
# Makes the Debian package BUILD/sevantik_VERSION_ARCH.deb (BUILD is build-deb
# unless given): installs what the game needs to build, makes a Release build
# without the tests, with Debian's build flags and all their hardening, laid
# out as Debian's games are (the programs in /usr/games), and packs it with
# CPack. Further arguments go to CMake. The build's output is kept in
# BUILD/build.log.
#   bash tools/package.sh [BUILD [CMAKE_OPTIONS...]]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build-deb}"
shift || true
. tools/packages.sh
sevantik_install_packages game
export DEB_BUILD_MAINT_OPTIONS=hardening=+all DEB_CXXFLAGS_MAINT_STRIP=-g
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" "$@" >/dev/null
cmake --build "$build" -j"$(nproc)" 2>&1 | tee "$build/build.log"
rm -f "$build"/sevantik_*.deb
(cd "$build" && cpack -G DEB >cpack.log 2>&1) || { cat "$build/cpack.log" >&2; exit 1; }
echo "tools/package.sh: made $(ls "$build"/sevantik_*.deb)"
