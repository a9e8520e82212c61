#!/usr/bin/env bash
# Builds if needed and runs every test: headless tests directly, GUI tests
# under xvfb-run, and (when clang is there) the fuzz targets for a bounded time.
# Usage: ./test.sh [ctest arguments...]
set -uo pipefail
cd "$(dirname "$0")"
ROOT=$(pwd)
BUILD=${QZ_BUILD_DIR:-$ROOT/build}
JOBS=$(nproc 2>/dev/null || echo 2)

# Configure every time: new subsystem folders are found at configure time.
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DQZ_NPM_DIR="$BUILD/npm/node_modules" >/dev/null || exit 1
cmake --build "$BUILD" || exit 1

rc=0
echo "== headless tests"
(cd "$BUILD" && env -u DISPLAY -u WAYLAND_DISPLAY ctest --output-on-failure -j "$JOBS" -LE 'gui|fuzz' "$@") || rc=1
echo "== GUI tests (Xvfb)"
(cd "$BUILD" && xvfb-run -a -s '-screen 0 1280x1024x24' ctest --output-on-failure -L gui "$@") || rc=1

# Fuzz targets build with clang in a build tree of their own.
if [ "${QZ_SKIP_FUZZ:-0}" != 1 ] && command -v clang++ >/dev/null 2>&1 && grep -rqs 'qz_add_fuzzer(' --include=CMakeLists.txt "$ROOT/tests" "$ROOT/platform" "$ROOT/model"; then
  FUZZ=$BUILD-fuzz
  echo "== fuzz targets (${QZ_FUZZ_SECONDS:-60} s each)"
  CC=clang CXX=clang++ cmake -S "$ROOT" -B "$FUZZ" -G Ninja -DQZ_FUZZ=ON -DQZ_BUILD_BENCH=OFF \
    -DQZ_FUZZ_SECONDS="${QZ_FUZZ_SECONDS:-60}" >/dev/null || rc=1
  if cmake --build "$FUZZ"; then
    (cd "$FUZZ" && ctest --output-on-failure -j "$JOBS" -L fuzz) || rc=1
  else
    rc=1
  fi
fi
exit $rc
