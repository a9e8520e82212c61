#!/usr/bin/env bash
# Quorvex set-up: installs what the build needs (Debian 12), builds, and starts
# the program. Usage: ./setup.sh [--no-run]
set -euo pipefail
cd "$(dirname "$0")"
ROOT=$(pwd)
BUILD=${QZ_BUILD_DIR:-$ROOT/build}
RUN=1
for arg in "$@"; do
  case "$arg" in
    --no-run) RUN=0 ;;
    *) echo "usage: $0 [--no-run]" >&2; exit 2 ;;
  esac
done

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config git ca-certificates
  libwxgtk3.2-dev libwxgtk-webview3.2-dev libwxgtk-media3.2-dev
  libboost-dev zlib1g-dev libpng-dev libjpeg-dev
  libfreetype-dev libfontconfig-dev libcurl4-openssl-dev libsecret-1-dev
  libgl-dev libglu1-mesa-dev libegl-dev libegl-mesa0 libgl1-mesa-dri
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth dbus-x11
  fonts-dejavu-core fonts-liberation fonts-ipafont-gothic fonts-ipafont-mincho fonts-urw-base35 python3-fonttools
  ffmpeg clang libclang-rt-14-dev locales chromium
  python3
)
command -v node >/dev/null 2>&1 || PACKAGES+=(nodejs npm)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  echo "setup: installing ${missing[*]}"
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -q
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}" </dev/null
fi

# A comma-decimal locale for the tests that prove numbers stay in the C locale.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/; s/^# *\(en_US.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  $SUDO locale-gen >/dev/null
fi

# npm helpers (SWF player for preview, independent SWF and action readers for
# tests), kept inside the build tree.
NPM_DIR=$BUILD/npm
NPM_PACKAGES=(@ruffle-rs/ruffle swf-parser avm1-parser playwright-core)
need_npm=0
for p in "${NPM_PACKAGES[@]}"; do
  [ -d "$NPM_DIR/node_modules/$p" ] || need_npm=1
done
if [ $need_npm -eq 1 ]; then
  mkdir -p "$NPM_DIR"
  [ -f "$NPM_DIR/package.json" ] || echo '{ "name": "quorvex-npm-helpers", "private": true }' > "$NPM_DIR/package.json"
  if ! (cd "$NPM_DIR" && npm install --no-audit --no-fund --loglevel=error "${NPM_PACKAGES[@]}" </dev/null); then
    echo "setup: npm install failed; tests that need the npm helpers will be skipped" >&2
  fi
fi

cmake -S "$ROOT" -B "$BUILD" -G Ninja -DQZ_NPM_DIR="$NPM_DIR/node_modules"
cmake --build "$BUILD"

if [ $RUN -eq 1 ]; then
  if [ -x "$BUILD/bin/quorvex" ]; then
    exec "$BUILD/bin/quorvex"
  else
    echo "setup: built; the program itself is not there yet"
  fi
fi
