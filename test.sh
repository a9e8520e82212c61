#!/usr/bin/env bash
# Builds if needed and runs the tests: headless tests directly, GUI tests under
# xvfb-run, and, when asked, the fuzz targets in a clang tree of their own for
# a total budget, and, when asked, the whole program built in that clang tree
# (address sanitizer) driven through a session on a display. Ends with a
# summary that lists every skipped test.
# Usage: ./test.sh [--fuzz] [--asan] [ctest arguments...]
#   --fuzz, or QZ_FUZZ_SECONDS set: also run the fuzz targets (QZ_FUZZ_SECONDS
#   for all of them together, 240 by default).
#   --asan, or CI set: also run the program under the address sanitizer
#   (tests/program/run_program.sh), then its first start and session again
#   under the openbox window manager.
# With CI set, a missing tool (node, the npm helpers, chromium, ffmpeg,
# ffprobe, xvfb-run, clang for the fuzz targets and the sanitized program,
# xdotool and import for its driver) is a failure, not a skip.
set -uo pipefail
cd "$(dirname "$0")"
ROOT=$(pwd)
BUILD=${QZ_BUILD_DIR:-$ROOT/build}
JOBS=${CTEST_PARALLEL_LEVEL:-$(nproc 2>/dev/null || echo 2)}

case "${CI:-}" in
  ""|0|false|no) IN_CI=0 ;;
  *) IN_CI=1 ;;
esac
WERROR=${QZ_WERROR:-$([ $IN_CI -eq 1 ] && echo ON || echo OFF)}

FUZZ=0
[ -n "${QZ_FUZZ_SECONDS:-}" ] && FUZZ=1
ASAN=$IN_CI
CTEST_ARGS=()
for arg in "$@"; do
  case "$arg" in
    --fuzz) FUZZ=1 ;;
    --asan) ASAN=1 ;;
    *) CTEST_ARGS+=("$arg") ;;
  esac
done
FUZZ_SECONDS=${QZ_FUZZ_SECONDS:-240}

rc=0
SUMMARY=()
LOGS=$BUILD/Testing/qz
mkdir -p "$LOGS"
# The test support notes here every test that lacked an outside tool.
export QZ_SKIP_LOG=$LOGS/missing-tools.txt
: >"$QZ_SKIP_LOG"

# stage NAME COMMAND...: runs a stage, notes its time and result.
stage() {
  local name=$1
  shift
  local start=$SECONDS
  echo "== $name"
  local result=passed
  "$@" || { result=FAILED; rc=1; }
  local took=$((SECONDS - start))
  SUMMARY+=("$(printf '%-18s %-8s %4d s' "$name" "$result" "$took")")
  [ -n "${QZ_STAGE_LOG:-}" ] && printf '%s\t%s\t%s\n' "$name" "$took" "$result" >>"$QZ_STAGE_LOG"
  return 0
}

# not_run NAME WHY: a stage that cannot run; a failure under CI.
not_run() {
  if [ $IN_CI -eq 1 ]; then
    echo "test.sh: $1: $2 (CI is set: a missing tool fails)" >&2
    SUMMARY+=("$(printf '%-18s %-8s %s' "$1" FAILED "$2")")
    rc=1
  else
    SUMMARY+=("$(printf '%-18s %-8s %s' "$1" skipped "$2")")
  fi
}

build() {
  # Configure every time: new subsystem folders are found at configure time.
  cmake -S "$ROOT" -B "$BUILD" -G Ninja -DQZ_NPM_DIR="$BUILD/npm/node_modules" -DQZ_WERROR="$WERROR" >/dev/null &&
    cmake --build "$BUILD"
}

headless() {
  (cd "$BUILD" && env -u DISPLAY -u WAYLAND_DISPLAY ctest --output-on-failure -j "$JOBS" -LE 'gui|fuzz' "${CTEST_ARGS[@]}") 2>&1 |
    tee "$LOGS/headless.log"
}

# GUI tests share one display and fuzz targets one time budget: one at a time.
gui() {
  (cd "$BUILD" && xvfb-run -a -s '-screen 0 1280x1024x24' ctest --output-on-failure -j 1 -L gui "${CTEST_ARGS[@]}") 2>&1 |
    tee "$LOGS/gui.log"
}

# The GUI tests labelled wm once more, under the openbox window manager, as a
# user's desktop places, focuses and decorates windows. A toolkit complaint
# fails a test here as in the plain pass (tests/support/gui_main.cpp).
gui_wm() {
  (cd "$BUILD" && xvfb-run -a -s '-screen 0 1280x1024x24' "$ROOT/tests/support/with_openbox.sh" \
    ctest --output-on-failure -j 1 -L wm "${CTEST_ARGS[@]}") 2>&1 |
    tee "$LOGS/gui-wm.log"
}

# The clang tree (ASan and UBSan), shared by the fuzz targets and the
# sanitized program, so that each compiles our libraries once.
CLANG_TREE=$BUILD-fuzz
configure_clang_tree() {
  CC=clang CXX=clang++ cmake -S "$ROOT" -B "$CLANG_TREE" -G Ninja -DQZ_FUZZ=ON -DQZ_BUILD_BENCH=OFF -DQZ_DEBUG_INFO=OFF \
    -DQZ_WERROR="$WERROR" -DQZ_FUZZ_SECONDS="$FUZZ_SECONDS" -DQZ_NPM_DIR="$BUILD/npm/node_modules" >/dev/null
}

fuzz() {
  configure_clang_tree &&
    cmake --build "$CLANG_TREE" --target qz_fuzzers &&
    (cd "$CLANG_TREE" && ctest --output-on-failure -j 1 -L fuzz)
}

# The program under the address sanitizer, on a display of its own.
asan_program() {
  configure_clang_tree &&
    cmake --build "$CLANG_TREE" --target qz_asan_program &&
    xvfb-run -a -s '-screen 0 1280x1024x24' "$ROOT/tests/program/run_program.sh" "$CLANG_TREE" "$LOGS/program"
}

# The first start and the whole session once more under the openbox window
# manager, which places the dialogs, gives them the focus and takes their
# keys as a user's desktop does. QZ_PROGRAM_WM_SESSION=0 leaves the session
# out of this pass.
asan_program_wm() {
  QZ_PROGRAM_FIRST_STEPS=0 QZ_PROGRAM_BAD_FILES=0 QZ_PROGRAM_SESSION=${QZ_PROGRAM_WM_SESSION:-1} \
    xvfb-run -a -s '-screen 0 1280x1024x24' "$ROOT/tests/support/with_openbox.sh" \
    "$ROOT/tests/program/run_program.sh" "$CLANG_TREE" "$LOGS/program-openbox"
}

stage "build (test.sh)" build
if [ $rc -ne 0 ]; then
  printf '  %s\n' "${SUMMARY[@]}"
  exit 1
fi
: >"$LOGS/headless.log"
: >"$LOGS/gui.log"
: >"$LOGS/gui-wm.log"
stage "headless tests" headless
if command -v xvfb-run >/dev/null 2>&1 && command -v Xvfb >/dev/null 2>&1; then
  stage "GUI tests" gui
  if command -v openbox >/dev/null 2>&1; then
    stage "GUI tests (openbox)" gui_wm
  else
    not_run "GUI tests (openbox)" "openbox is not in PATH (package openbox)"
  fi
else
  not_run "GUI tests" "xvfb-run or Xvfb is not in PATH (package xvfb)"
fi
if [ $FUZZ -eq 1 ]; then
  if command -v clang++ >/dev/null 2>&1; then
    stage "fuzz (${FUZZ_SECONDS} s)" fuzz
  else
    not_run fuzz "clang++ is not in PATH (package clang)"
  fi
else
  SUMMARY+=("$(printf '%-18s %-8s %s' fuzz "not run" "(./test.sh --fuzz or QZ_FUZZ_SECONDS)")")
fi
if [ $ASAN -eq 1 ]; then
  missing=
  for tool in clang++ xvfb-run Xvfb xdotool import; do
    command -v "$tool" >/dev/null 2>&1 || missing+=" $tool"
  done
  if [ -z "$missing" ]; then
    stage "program (ASan)" asan_program
    if command -v openbox >/dev/null 2>&1; then
      stage "program (openbox)" asan_program_wm
    else
      not_run "program (openbox)" "openbox is not in PATH (package openbox)"
    fi
  else
    not_run "program (ASan)" "not in PATH:$missing (packages clang, xvfb, xdotool, imagemagick)"
  fi
else
  SUMMARY+=("$(printf '%-18s %-8s %s' "program (ASan)" "not run" "(./test.sh --asan or CI)")")
fi

echo
echo "== summary"
printf '  %s\n' "${SUMMARY[@]}"
# ctest lists the tests that did not run; the test support says why for the
# ones that lacked a tool.
skipped=$(cat "$LOGS/headless.log" "$LOGS/gui.log" "$LOGS/gui-wm.log" | grep -E '^[[:space:]]*[0-9]+ - .*\((Skipped|Not Run)\)' | sed -E 's/^[[:space:]]*[0-9]+ - //' | sort -u)
if [ -n "$skipped" ]; then
  echo "  skipped tests:"
  awk 'FILENAME == ARGV[1] { n = index($0, ": "); if (n) why[substr($0, 1, n - 1)] = substr($0, n + 2); next }
       { t = $0; sub(/ \((Skipped|Not Run)\)$/, "", t); print "    " t (t in why ? ": " why[t] : "") }' \
    "$QZ_SKIP_LOG" - <<<"$skipped"
fi
if [ $IN_CI -eq 1 ] && [ -s "$QZ_SKIP_LOG" ]; then
  echo "  failed for a missing tool (CI is set):"
  sort -u "$QZ_SKIP_LOG" | sed 's/^/    /'
fi
[ $rc -eq 0 ] && echo "  result: passed" || echo "  result: FAILED"
exit $rc
