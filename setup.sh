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

# Each stage's time goes to QZ_STAGE_LOG when set (.ci/run prints them).
STAGE_START=$SECONDS
note_stage() {
  echo "setup: $1 took $((SECONDS - STAGE_START)) s"
  [ -n "${QZ_STAGE_LOG:-}" ] && printf '%s\t%s\tpassed\n' "$1" "$((SECONDS - STAGE_START))" >>"$QZ_STAGE_LOG"
  STAGE_START=$SECONDS
}

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config git ca-certificates
  libwxgtk3.2-dev libwxgtk-webview3.2-dev libwxgtk-media3.2-dev
  libboost-dev zlib1g-dev libpng-dev libjpeg-dev libdeflate-dev
  libfreetype-dev libfontconfig-dev libcurl4-openssl-dev libsecret-1-dev
  libgl-dev libglu1-mesa-dev libegl-dev libegl-mesa0 libgl1-mesa-dri
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth dbus-x11 openbox
  fonts-dejavu-core fonts-liberation fonts-ipafont-gothic fonts-ipafont-mincho fonts-urw-base35 python3-fonttools
  ffmpeg clang libclang-rt-14-dev locales chromium xdotool imagemagick
  python3
)
{ command -v node && command -v npm; } >/dev/null 2>&1 || PACKAGES+=(nodejs npm)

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

# npm helpers (SWF player for preview, independent SWF and action readers and
# a browser driver for tests), pinned by tools/npm/package-lock.json and kept
# inside the build tree. Installed again only when the lock file changed.
NPM_DIR=$BUILD/npm
if ! cmp -s tools/npm/package-lock.json "$NPM_DIR/package-lock.json" || [ ! -f "$NPM_DIR/node_modules/.package-lock.json" ]; then
  mkdir -p "$NPM_DIR"
  cp tools/npm/package.json tools/npm/package-lock.json "$NPM_DIR/"
  if ! (cd "$NPM_DIR" && npm ci --no-audit --no-fund --loglevel=error </dev/null); then
    rm -f "$NPM_DIR/package-lock.json"
    echo "setup: npm ci of the helpers in tools/npm failed" >&2
    exit 1
  fi
fi
note_stage install

case "${CI:-}" in
  ""|0|false|no) WERROR=${QZ_WERROR:-OFF} DEBUG_INFO=ON ;;
  *) WERROR=${QZ_WERROR:-ON} DEBUG_INFO=OFF ;;
esac
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DQZ_NPM_DIR="$NPM_DIR/node_modules" -DQZ_WERROR="$WERROR" -DQZ_DEBUG_INFO="$DEBUG_INFO"
cmake --build "$BUILD"
note_stage build

if [ $RUN -eq 1 ]; then
  exec "$BUILD/bin/quorvex"
fi
