#!/usr/bin/env bash
# Runs the program built with the address sanitizer (the clang tree, target
# qz_asan_program) as a person would, on a display (under xvfb-run):
#   quorvex a.zof, a new page (Alt+P, N), Ctrl+S, a look at the open File menu,
#   File > Publish (Alt+F, B) with the movie's path typed into the file dialog,
#   Ctrl+W.
# Then, as a step of its own (session_step, in session.sh), a whole session
# as a user works: a new document drawn, animated, given a second page,
# saved, opened again, published and played in the browser player and in its
# HTML page.
# Then, as a step of its own (bad_files_step), the program started with
# each of three files that are no document (a picture renamed .zof, an empty
# file, a cut document): the refusal, then the start-up dialog, and exit 0
# once that is closed.
# Each step checks what it did: the document's bytes changed on disk, the
# movie exists and starts with an SWF signature, the process exits 0, and the
# sanitizer logs hold no error and no leak but the suppressed ones of the
# system libraries (lsan.supp).
# Usage: run_program.sh CLANG_TREE OUT_DIR
#   OUT_DIR receives the logs, the menu screenshot (file-menu.png) and the
#   files the run made; the session's screenshots and files are in
#   OUT_DIR/session.
# Switches (environment, 1 = on):
#   QZ_PROGRAM_FIRST_STEPS=1  a.zof, the new page, Ctrl+S, the File menu,
#                         the publish step and Ctrl+W (on by default).
#   QZ_PROGRAM_PUBLISH=1  the publish step (on by default).
#   QZ_PROGRAM_SESSION=1  the session step (on by default).
#   QZ_PROGRAM_BAD_FILES=1  the bad files step (on by default).
# Before them all, the first start with an empty home: its windows are
# exactly the start-up dialog and the update question.
#   QZ_PROGRAM_TIMEOUT=90 seconds the program may take to show its window
#                         and to end; the other waits are shorter.
set -uo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 CLANG_TREE OUT_DIR" >&2
  exit 2
fi
TREE=$(cd "$1" && pwd) || exit 2
OUT=$2
HERE=$(cd "$(dirname "$0")" && pwd)
FIRST_STEPS=${QZ_PROGRAM_FIRST_STEPS:-1}
PUBLISH=${QZ_PROGRAM_PUBLISH:-1}
SESSION=${QZ_PROGRAM_SESSION:-1}
BAD_FILES=${QZ_PROGRAM_BAD_FILES:-1}
ROOT=$(cd "$HERE/../.." && pwd)
TIMEOUT=${QZ_PROGRAM_TIMEOUT:-90}
# A step's own wait: a save, a dialog, a menu.
STEP_SECONDS=30
PROGRAM=$TREE/bin/quorvex
WRITE_DOCUMENT=$TREE/tools/qz_write_document
CLOSE_WINDOW=$TREE/tools/qz_close_window
READ_DOCUMENT=$TREE/tools/qz_read_document
# The browser player's npm packages, as the tree was configured with them.
NPM_DIR=${QZ_NPM_DIR:-$(sed -n 's/^QZ_NPM_DIR:[A-Z]*=//p' "$TREE/CMakeCache.txt" 2>/dev/null)}
CHROMIUM=${QZ_CHROMIUM:-$(command -v chromium || command -v chromium-browser)}
# The document window's title: the file's display name, then the program's.
DOC_TITLE='^a - Quorvex3'
PUBLISH_TITLE='^Create SWF File$'
# Exit codes the sanitizers use, apart from the program's own.
SANITIZER_EXIT=66

for tool in xdotool import convert compare sha256sum node; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "run_program: $tool is not in PATH" >&2
    exit 1
  fi
done
if [ -z "${DISPLAY:-}" ]; then
  echo "run_program: no display (run it under xvfb-run)" >&2
  exit 1
fi
for f in "$PROGRAM" "$WRITE_DOCUMENT" "$READ_DOCUMENT" "$CLOSE_WINDOW"; do
  [ -x "$f" ] || { echo "run_program: $f is not built (target qz_asan_program)" >&2; exit 1; }
done

rm -rf "$OUT"
mkdir -p "$OUT"/home/.config/HARVELLON "$OUT"/run "$OUT"/docs "$OUT"/movies "$OUT"/sanitizer "$OUT"/first-home
chmod 700 "$OUT"/run "$OUT"/first-home
OUT=$(cd "$OUT" && pwd)
DOC=$OUT/docs/a.zof
MOVIE=$OUT/movies/a.swf
STDERR=$OUT/program.stderr
# No update question and no update check: the run stays off the network.
printf '[Preferences]\nask check updates=0\ncheck updates=0\n' \
  >"$OUT/home/.config/HARVELLON/Quorvex3 Free Edition.conf"

export HOME=$OUT/home XDG_CONFIG_HOME=$OUT/home/.config XDG_RUNTIME_DIR=$OUT/run
export NO_AT_BRIDGE=1
export ASAN_OPTIONS="log_path=$OUT/sanitizer/asan:detect_leaks=1:exitcode=$SANITIZER_EXIT:strict_string_checks=1:detect_stack_use_after_return=1"
export LSAN_OPTIONS="suppressions=$HERE/lsan.supp:print_suppressions=1:exitcode=$SANITIZER_EXIT"
export UBSAN_OPTIONS="log_path=$OUT/sanitizer/ubsan:print_stacktrace=1:halt_on_error=1:exitcode=$SANITIZER_EXIT"

failures=0
pid=
fail() {
  echo "run_program: FAILED: $*" >&2
  failures=$((failures + 1))
}
note() { echo "run_program: $*"; }

# finish: kills a program still running, reports the sanitizer logs, exits.
finish() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
    kill -TERM "$pid" 2>/dev/null
    sleep 2
    kill -KILL "$pid" 2>/dev/null
  fi
  check_sanitizer_logs
  check_toolkit_messages
  if [ $failures -ne 0 ]; then
    echo "run_program: $failures step(s) failed; the program's messages:" >&2
    tail -n 40 "$STDERR" >&2 2>/dev/null
    exit 1
  fi
  note "passed"
  exit 0
}

# The toolkit's criticals and warnings in the program's messages, each a
# refused layout or call.
check_toolkit_messages() {
  local lines
  lines=$(grep -E 'Gtk-(CRITICAL|WARNING)' "$STDERR" 2>/dev/null | sort | uniq -c | sort -rn)
  [ -z "$lines" ] || fail "the toolkit complained during the run:
$lines"
}

# The logs hold reports (errors, leaks) and, with print_suppressions, the
# table of suppressed leaks; only the table may be there.
check_sanitizer_logs() {
  local f
  for f in "$OUT"/sanitizer/*; do
    [ -e "$f" ] || continue
    if grep -qE 'ERROR: (Address|Leak|Undefined)Sanitizer|runtime error:|^SUMMARY: ' "$f"; then
      fail "sanitizer report in $(basename "$f"):"
      sed -n '1,120p' "$f" >&2
    elif grep -q 'Suppressions used:' "$f"; then
      note "suppressed leaks ($(basename "$f")):"
      sed -n '/Suppressions used:/,$p' "$f"
    fi
  done
}

# wait_for SECONDS COMMAND...: runs the check every 0.2 s until it holds.
wait_for() {
  local end=$((SECONDS + $1))
  shift
  while [ $SECONDS -lt $end ]; do
    "$@" && return 0
    sleep 0.2
  done
  "$@"
}

# The shown window of our process whose title matches, if any.
find_window() {
  xdotool search --all --onlyvisible --pid "$pid" --name "$1" 2>/dev/null | head -n 1
}
window_shown() { [ -n "$(find_window "$1")" ]; }

# focus TITLE: gives the keyboard to the window (no window manager needed).
focus() {
  local w
  w=$(find_window "$1")
  [ -n "$w" ] && xdotool windowfocus --sync "$w" 2>/dev/null
}
# The document window, by the id found when it was first shown: its title
# may change with the document's state.
focus_doc() {
  xdotool windowfocus --sync "$doc_window" 2>/dev/null
}

keys() {
  xdotool key --clearmodifiers --delay 150 "$@"
  sleep 0.5
}

digest() { sha256sum "$1" 2>/dev/null | cut -d' ' -f1; }
doc_changed() { [ "$(digest "$DOC")" != "$before" ]; }
movie_written() {
  local sig
  [ -s "$MOVIE" ] || return 1
  sig=$(head -c 3 "$MOVIE")
  [ "$sig" = FWS ] || [ "$sig" = CWS ]
}
process_ended() { ! kill -0 "$pid" 2>/dev/null; }

# ---- bad files on the command line (bad_files_step) --------------------------
# A file that is not a document, named on the command line, is refused with
# the framework's message; the program then shows its start-up dialog, as
# after any failed start-up load, and ends with 0 when that is closed.
BAD_MESSAGE_TITLE='^Quorvex3 Free Edition$'
STARTUP_TITLE='^Quorvex3$'

# make_bad_files FOLDER: the picture, the empty file and the cut document.
make_bad_files() {
  local folder=$1 size
  mkdir -p "$folder"
  # The start of a PNG file is enough for a picture that no archive reads.
  printf '\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01\0\0\0\x01\x08\x02\0\0\0' >"$folder/picture.zof"
  : >"$folder/empty.zof"
  "$WRITE_DOCUMENT" "$folder/whole.zof" 2>>"$OUT/write-document.stderr" || return 1
  size=$(stat -c %s "$folder/whole.zof")
  head -c $((size / 2)) "$folder/whole.zof" >"$folder/cut.zof"
  rm -f "$folder/whole.zof"
}

# bad_file_run FILE: one start with FILE, its dialogs, its end.
bad_file_run() {
  local file=$1 name status
  name=$(basename "$file")
  (cd "$(dirname "$file")" && exec "$PROGRAM" "$name") >>"$OUT/program.stdout" 2>>"$STDERR" &
  pid=$!
  if wait_for "$TIMEOUT" window_shown "$BAD_MESSAGE_TITLE"; then
    focus "$BAD_MESSAGE_TITLE" && keys Return
  else
    fail "$name: no message titled '$BAD_MESSAGE_TITLE' within $TIMEOUT s"
  fi
  if wait_for "$STEP_SECONDS" window_shown "$STARTUP_TITLE"; then
    note "$name: refused, then the start-up dialog"
    import -window root "$OUT/startup-after-$name.png" 2>/dev/null
    # Its close box is its Cancel choice, which ends a program without documents.
    "$CLOSE_WINDOW" "$(find_window "$STARTUP_TITLE")"
  else
    fail "$name: no start-up dialog after the refusal (the program $(process_ended && echo ended || echo runs))"
  fi
  if wait_for "$TIMEOUT" process_ended; then
    wait "$pid"
    status=$?
    pid=
    [ $status -eq 0 ] && note "$name: the program ended with 0" || fail "$name: the program ended with $status"
  else
    fail "$name: the program did not end within $TIMEOUT s of closing the start-up dialog"
    # The next start must not find this one running and hand its file over.
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    pid=
  fi
}

bad_files_step() {
  local folder=$OUT/bad f
  if ! make_bad_files "$folder"; then
    fail "the bad files were not made"
    return
  fi
  for f in picture.zof empty.zof cut.zof; do
    bad_file_run "$folder/$f"
  done
}

# ---- the first start (first_start_step) --------------------------------------
# With an empty home the program asks whether to look for updates, over its
# start-up dialog; no other window of it is shown (none blank behind them).
QUESTION_TITLE='^Quorvex3 Free Edition$'
# shown_titles: the titles of the program's shown windows, one a line.
shown_titles() {
  local w
  for w in $(xdotool search --all --onlyvisible --pid "$pid" 2>/dev/null); do
    xdotool getwindowname "$w" 2>/dev/null || echo "(window $w)"
  done
}
first_start_step() {
  (cd "$OUT/docs" && HOME=$OUT/first-home XDG_CONFIG_HOME=$OUT/first-home/.config exec "$PROGRAM") \
    >>"$OUT/program.stdout" 2>>"$STDERR" &
  pid=$!
  if wait_for "$TIMEOUT" window_shown "$QUESTION_TITLE" && wait_for "$STEP_SECONDS" window_shown "$STARTUP_TITLE"; then
    # A window mapped with them is mapped by now.
    sleep 1
    local titles
    titles=$(shown_titles)
    import -window root "$OUT/first-start.png" 2>/dev/null
    if [ "$(wc -l <<<"$titles")" -eq 2 ] && grep -qx 'Quorvex3' <<<"$titles" && grep -qx 'Quorvex3 Free Edition' <<<"$titles"; then
      note "first start: the start-up dialog and the update question, nothing else"
    else
      fail "first start: the program shows other windows than the start-up dialog and the update question: $(tr '\n' ',' <<<"$titles") (first-start.png)"
    fi
  else
    fail "first start: no update question over the start-up dialog within $TIMEOUT s"
  fi
  # The answer would be stored and might reach the network: the run ends here.
  kill -TERM "$pid" 2>/dev/null
  wait_for 10 process_ended || kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  pid=
}

# ---- a whole session (session_step) -----------------------------------------
# shellcheck source=session.sh
. "$HERE/session.sh"

# first_steps: a.zof opened, changed, saved, published and closed.
first_steps() {
  # ---- the starting document ---------------------------------------------------
  if ! "$WRITE_DOCUMENT" "$DOC" 2>"$OUT/write-document.stderr"; then
    fail "the starting document was not written"
    cat "$OUT/write-document.stderr" >&2
    finish
  fi
  before=$(digest "$DOC")

  # ---- quorvex a.zof -----------------------------------------------------------
  (cd "$OUT/docs" && exec "$PROGRAM" a.zof) >>"$OUT/program.stdout" 2>>"$STDERR" &
  pid=$!
  start=$SECONDS
  if ! wait_for "$TIMEOUT" window_shown "$DOC_TITLE"; then
    fail "no window titled '$DOC_TITLE' within $TIMEOUT s"
    finish
  fi
  doc_window=$(find_window "$DOC_TITLE")
  note "document window shown after $((SECONDS - start)) s"

  # ---- an edit, then Ctrl+S ----------------------------------------------------
  # Saving an unchanged document writes nothing, so the run first adds a page
  # from the Page menu.
  focus_doc && keys alt+p n
  focus_doc && keys ctrl+s
  if wait_for "$STEP_SECONDS" doc_changed; then
    note "Ctrl+S saved the document ($(stat -c %s "$DOC") bytes)"
  else
    fail "Ctrl+S did not write the document after a new page (Alt+P, N)"
  fi

  # ---- a look at the File menu -------------------------------------------------
  focus_doc && keys alt+f
  sleep 1
  import -window root "$OUT/file-menu.png" || fail "no screenshot of the open File menu"
  keys Escape
  keys Escape

  # ---- File > Publish ----------------------------------------------------------
  if [ "$PUBLISH" = 1 ]; then
    focus_doc && keys alt+f b
    if wait_for "$STEP_SECONDS" window_shown "$PUBLISH_TITLE"; then
      # The name field has the focus and the suggested name selected: the
      # typed path replaces it.
      focus "$PUBLISH_TITLE" && keys ctrl+a
      xdotool type --delay 20 "$MOVIE"
      keys Return
      if wait_for "$TIMEOUT" movie_written; then
        note "File > Publish wrote the movie ($(stat -c %s "$MOVIE") bytes, $(head -c 3 "$MOVIE"))"
      else
        fail "File > Publish wrote no movie at $MOVIE"
      fi
    else
      fail "File > Publish (Alt+F, B) showed no dialog titled '$PUBLISH_TITLE'"
      # The menu may still be open; closing it lets the last step run.
      keys Escape Escape
    fi
  else
    note "publish step switched off (QZ_PROGRAM_PUBLISH=$PUBLISH)"
  fi

  # ---- Ctrl+W ------------------------------------------------------------------
  focus_doc && keys ctrl+w
  if wait_for "$TIMEOUT" process_ended; then
    wait "$pid"
    status=$?
    pid=
    if [ $status -eq 0 ]; then
      note "Ctrl+W closed the document and the program ended with 0"
    else
      fail "the program ended with $status"
    fi
  else
    fail "the program did not end within $TIMEOUT s of Ctrl+W"
    import -window root "$OUT/after-close.png" 2>/dev/null
  fi
}

first_start_step
if [ "$FIRST_STEPS" = 1 ]; then
  first_steps
else
  note "the first steps switched off (QZ_PROGRAM_FIRST_STEPS=$FIRST_STEPS)"
fi

# ---- a whole session -----------------------------------------------------------
if [ "$SESSION" = 1 ] && { [ -z "$pid" ] || process_ended; }; then
  pid=
  session_step
fi

# ---- bad files on the command line -------------------------------------------
if [ "$BAD_FILES" = 1 ] && { [ -z "$pid" ] || process_ended; }; then
  pid=
  bad_files_step
fi
finish
