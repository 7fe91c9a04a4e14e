# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages the build and the tests need, when any is missing.
# Sourced by play.sh and test.sh.
# What the game needs to build and run, and what the tests need besides.
sevantik_game_packages="build-essential cmake pkg-config libsdl2-dev libpng-dev zlib1g-dev
  nlohmann-json3-dev console-setup-linux libboost-dev libssl-dev libgettextpo-dev"
sevantik_test_packages="libgtest-dev xvfb xdotool x11-xserver-utils libx11-dev libxtst-dev desktop-file-utils appstream man-db lintian
  gettext debhelper nginx haproxy openssl curl"

# The browser build: Emscripten, and what its native tools need (they draw
# the pictures and make the font and the texts; no window, server or tests).
sevantik_web_packages="build-essential cmake pkg-config libpng-dev zlib1g-dev nlohmann-json3-dev console-setup-linux
  libgettextpo-dev emscripten"

# Installs those of the packages named that are missing.
sevantik_install_missing() {
  local missing=""
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
  done
  [ -z "$missing" ] && return 0
  echo "Installing Debian packages:$missing"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq && $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing >/dev/null
}

# With "game", only what the game needs; otherwise the tests' packages too.
sevantik_install_packages() {
  local wanted="$sevantik_game_packages"
  [ "${1:-all}" = game ] || wanted="$wanted $sevantik_test_packages"
  sevantik_install_missing $wanted
}

# Only what the browser build needs (tools/web.sh).
sevantik_install_web_packages() {
  sevantik_install_missing $sevantik_web_packages
}

# What debian/control says the Debian package needs to build (with the
# tests' packages unless DEB_BUILD_PROFILES says nocheck), when any is
# missing, and dpkg-buildpackage's own. Run from the source folder.
sevantik_install_build_dependencies() {
  local sudo="" profiles=()
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  if ! command -v dpkg-checkbuilddeps >/dev/null || ! command -v dh >/dev/null; then
    echo "Installing Debian packages: dpkg-dev debhelper"
    $sudo apt-get update -qq && $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq dpkg-dev debhelper >/dev/null
  fi
  dpkg-checkbuilddeps >/dev/null 2>&1 && return 0
  [ -n "${DEB_BUILD_PROFILES:-}" ] && profiles=(-P "${DEB_BUILD_PROFILES// /,}")
  echo "Installing the Debian package's build dependencies"
  $sudo apt-get update -qq &&
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get build-dep -y -qq "${profiles[@]}" "$PWD" >/dev/null
}

# One package a test needs, for a run of the tests without tools/test.sh:
# installed when apt-get may be run without asking for a password, waiting
# for another install's lock; fails otherwise.
sevantik_install_package() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed" && return 0
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    sudo -n true 2>/dev/null || { echo "apt-get needs root, and sudo asks for a password"; return 1; }
    sudo="sudo -n"
  fi
  local apt="apt-get -o DPkg::Lock::Timeout=300 -qq"
  $sudo env DEBIAN_FRONTEND=noninteractive $apt install -y "$1" >/dev/null ||
    { $sudo $apt update && $sudo env DEBIAN_FRONTEND=noninteractive $apt install -y "$1" >/dev/null; }
}

# The browser tests: Chromium, and Node.js with npm for their Playwright.
# Node.js and npm count as there when their commands are, wherever they came
# from (a newer Node.js may bring its own npm).
sevantik_install_browser_test_packages() {
  local wanted="chromium"
  command -v node >/dev/null || wanted="$wanted nodejs"
  command -v npm >/dev/null || wanted="$wanted npm"
  sevantik_install_missing $wanted
}
