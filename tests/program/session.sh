# shellcheck shell=bash
# A whole session as a user works, driven only through the program's user
# interface (keys, menus, the mouse on the stage and the panes), sourced by
# run_program.sh, which provides the program, the display and the helpers
# (fail, note, wait_for, keys, find_window, process_ended).
#   1  start, New from the start-up dialog with the VGA preset (640 x 480),
#      the material pane showing its clip art;
#   2  a rectangle (red fill from the property pane), an oval, a text "Hello"
#      (size 40, blue) from the text tool;
#   3  the rectangle dragged 100 pixels to the right, turned 90 degrees by
#      its rotation handle;
#   4  Add Animation: a fade-in on the oval, a move on the text, an effect of
#      the effect plug-ins on the rectangle;
#   5  a page from the page list's add cell, a star on it, the pages
#      reordered by a drag in the page list, the reorder undone;
#   6  saved, quit, started again with the file: the stage shows what it
#      showed before (99 % of its pixels equal);
#   7  published; the movie played in the browser player: the red rectangle
#      at its moved, turned place, the oval's alpha rising, the text at the
#      start and the end of its move, the star on page 2;
#   8  the HTML page beside the movie opened in the browser plays the movie.
# Each step checks what it did through the saved file (read_document), the
# stage's pixels and the player's; the first step that fails ends the
# session and names the piece of the program it needs. Screenshots of steps
# 2, 4, 5 and 7 stay in OUT/session.
#
# The window's area is placed at the display's origin at 1280 x 1000 (under
# a window manager its frame goes above and left of the display), so the
# panes and the tool palette sit where the layout puts them; the page's place
# on the stage is found in a screenshot. Dialogs are found by the program's
# process and clicked inside at their own places.

S_DIR=
S_DOC=
S_MOVIE=
S_HTML=
S_WINDOW=
S_STEP=0
S_PASSED=()
# The page on the stage: its top-left corner on the screen and the screen
# pixels per page pixel, times 1000.
S_PAGE_X=0
S_PAGE_Y=0
S_SCALE=1000

# ---- places in the window (pixels from its top-left corner) -----------------
S_WINDOW_SIZE="1280 1000"
# The tool palette beside the stage.
S_TOOL_SELECT="238 378"
S_TOOL_TEXT="267 378"
S_TOOL_RECTANGLE="238 404"
S_TOOL_OVAL="267 404"
S_TOOL_STAR="267 430"
# The toolbar's Add Animation button.
S_ANIMATION_BUTTON="608 44"
# The property pane's Fill button while a shape is selected.
S_FILL_BUTTON="1113 415"
# The page list: the first page's thumbnail, the place of the second, and
# a place left of the first (where a dragged page becomes the first).
S_PAGE1_CELL="261 130"
S_PAGE2_CELL="351 130"
S_BEFORE_PAGE1="222 130"
S_PAGE1_THUMBNAIL="64x40+229+108"
# Grey stage outside the page: a click there selects nothing.
S_STAGE_EMPTY="990 700"
# The stage's part of the window that the screenshots compare: inside the
# stage, clear of the tool column's option fields on its left and of the
# scroll bar on its right.
S_STAGE_AREA="660x430+360+340"
# The material pane's list of clip art, left of the stage, and the colour
# of its orange oval (no other part of that list is orange).
S_MATERIAL_AREA="140x400+0+280"
S_MATERIAL_ORANGE="#FA961E"
# Inside popups and dialogs, from their own top-left corner.
S_STARTUP_NEW="240 219"
S_POPUP_EX_RED="26 126"
S_POPUP_EX_OK="281 351"
S_TEXT_SIZE="452 23"
S_TEXT_COLOUR="86 56"
S_TEXT_OK="514 194"
S_TEXT_CONTENTS="300 100"
S_POPUP_BLUE="124 120"
S_CHOOSER_APPEAR="110 78"
S_CHOOSER_MOVE="110 234"
S_CHOOSER_EFFECT="330 234"
S_LIST_FIRST="50 49"
S_LIST_THIRD="240 49"
S_LIST_SECOND="140 49"
# The list of animations opens at its stored window size, which under a
# window manager holds the title bar and the borders too: its OK is found
# from the window's bottom-right corner.
S_LIST_OK_FROM_END="62 25"

# The places above that are in the document window, kept as they are for a
# window at the display's origin.
S_WINDOW_PLACES="S_TOOL_SELECT S_TOOL_TEXT S_TOOL_RECTANGLE S_TOOL_OVAL S_TOOL_STAR S_ANIMATION_BUTTON
  S_FILL_BUTTON S_PAGE1_CELL S_PAGE2_CELL S_BEFORE_PAGE1 S_PAGE1_THUMBNAIL S_STAGE_EMPTY S_STAGE_AREA S_MATERIAL_AREA"
declare -A S_BASE
for _place in $S_WINDOW_PLACES; do
  S_BASE[$_place]=${!_place}
done
S_ORIGIN_X=0
S_ORIGIN_Y=0

# ---- input -------------------------------------------------------------------
# click X Y: a left click at screen pixel (X, Y).
click() {
  xdotool mousemove --sync "$1" "$2" click 1
  sleep 0.4
}

# window_origin WINDOW: "X Y", the screen pixel of the window's top-left
# corner. The pointer is put there: xdotool's own geometry counts a window
# manager's frame twice.
window_origin() {
  local X Y SCREEN WINDOW
  xdotool mousemove --sync --window "$1" 0 0 2>/dev/null
  eval "$(xdotool getmouselocation --shell)"
  echo "$X $Y"
}

# click_in WINDOW "X Y": a click at (X, Y) of that window.
click_in() {
  local w=$1 x y wx wy
  read -r x y <<<"$2"
  read -r wx wy <<<"$(window_origin "$w")"
  click $((wx + x)) $((wy + y))
}

# click_in_from_end WINDOW "X Y": a click X pixels left of the window's right
# edge and Y above its bottom edge.
click_in_from_end() {
  local w=$1 x y wx wy WIDTH HEIGHT
  read -r x y <<<"$2"
  read -r wx wy <<<"$(window_origin "$w")"
  eval "$(xdotool getwindowgeometry --shell "$w" | grep -E '^(WIDTH|HEIGHT)=[0-9]+$')"
  click $((wx + WIDTH - x)) $((wy + HEIGHT - y))
}

# drag X1 Y1 X2 Y2: the left button pressed at the first point, moved in
# steps (as a hand would) and released at the second.
drag() {
  local i x y
  xdotool mousemove --sync "$1" "$2" sleep 0.2 mousedown 1
  for i in 1 2 3 4 5 6; do
    x=$(($1 + ($3 - $1) * i / 6))
    y=$(($2 + ($4 - $2) * i / 6))
    xdotool mousemove --sync "$x" "$y" sleep 0.1
  done
  sleep 0.3
  xdotool mouseup 1
  sleep 0.6
}

# A shown window of the program other than the document window (a dialog or
# a popup), the newest one.
other_window() {
  xdotool search --all --onlyvisible --pid "$pid" --class . 2>/dev/null | grep -vx "${S_WINDOW:-none}" | tail -n 1
}
other_shown() { [ -n "$(other_window)" ]; }
none_other() { [ -z "$(other_window)" ]; }
titled_shown() { window_shown "$1"; }

# wait_dialog WHAT: the id of the dialog or popup that has just opened.
wait_dialog() {
  if ! wait_for "$STEP_SECONDS" other_shown; then
    s_fail "$1 did not open"
    return 1
  fi
  sleep 0.5
  other_window
}

# s_list_windows: the program's shown windows, for the log of a failure.
s_list_windows() {
  local w
  [ -n "$pid" ] || return 0
  for w in $(xdotool search --all --onlyvisible --pid "$pid" --class . 2>/dev/null); do
    note "session: window $w '$(xdotool getwindowname "$w" 2>/dev/null)' $(xdotool getwindowgeometry "$w" 2>/dev/null | sed -n 's/^ *//; 2,3p' | tr '\n' ' ')"
  done
}

# ---- the page on the stage ---------------------------------------------------
# to_screen PX PY: the screen pixel of a page point.
to_screen() {
  echo $((S_PAGE_X + $1 * S_SCALE / 1000)) $((S_PAGE_Y + $2 * S_SCALE / 1000))
}
# screen_len N: N page pixels in screen pixels.
screen_len() { echo $(($1 * S_SCALE / 1000)); }

# find_page: the page's white area on the stage, from a screenshot.
find_page() {
  local geometry w h x y
  import -window root "$S_DIR/find-page.png" 2>/dev/null || return 1
  geometry=$(convert "$S_DIR/find-page.png" -crop "$S_STAGE_AREA" +repage -fill black +opaque white \
    -trim -format '%wx%h%O' info: 2>/dev/null)
  [[ $geometry =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || return 1
  w=${BASH_REMATCH[1]}
  h=${BASH_REMATCH[2]}
  x=${BASH_REMATCH[3]}
  y=${BASH_REMATCH[4]}
  local area_x=${S_STAGE_AREA#*+}
  area_x=${area_x%%+*}
  local area_y=${S_STAGE_AREA##*+}
  S_PAGE_X=$((area_x + x))
  S_PAGE_Y=$((area_y + y))
  S_SCALE=$((w * 1000 / 640))
  note "session: the page shows at ($S_PAGE_X, $S_PAGE_Y), ${w}x${h} screen pixels"
  # The page keeps its proportions on the stage.
  [ $((h * 640 / w)) -ge 470 ] && [ $((h * 640 / w)) -le 490 ]
}

# ---- pictures ----------------------------------------------------------------
# stage_shot NAME: the stage's part of the screen as NAME.png.
stage_shot() {
  import -window root "$S_DIR/$1-screen.png" 2>/dev/null &&
    convert "$S_DIR/$1-screen.png" -crop "$S_STAGE_AREA" +repage "$S_DIR/$1.png"
}
# screen_shot NAME: the whole screen as NAME.png (the step's screenshot).
screen_shot() { import -window root "$S_DIR/$1.png" 2>/dev/null; }

# colour_box PNG COLOUR [FUZZ]: "WxH+X+Y" of the pixels near the colour, or
# nothing when there are none.
colour_box() {
  local box
  box=$(convert "$1" -alpha off -fuzz "${3:-12%}" -fill black +opaque "$2" -fill white -opaque "$2" \
    -trim -format '%wx%h%O' info: 2>/dev/null)
  case $box in
    1x1+0+0 | 0x0* | "") ;;
    *) echo "$box" ;;
  esac
}
# colour_count PNG COLOUR [FUZZ]: the number of pixels near the colour.
colour_count() {
  convert "$1" -alpha off -fuzz "${3:-12%}" -fill black +opaque "$2" -fill white -opaque "$2" \
    -format '%[fx:int(mean*w*h+0.5)]' info: 2>/dev/null
}
# box_centre "WxH+X+Y": "CX CY".
box_centre() {
  [[ $1 =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || return 1
  echo $((BASH_REMATCH[3] + BASH_REMATCH[1] / 2)) $((BASH_REMATCH[4] + BASH_REMATCH[2] / 2))
}
box_size() {
  [[ $1 =~ ^([0-9]+)x([0-9]+) ]] || return 1
  echo "${BASH_REMATCH[1]} ${BASH_REMATCH[2]}"
}
# pixel PNG X Y: "R G B" of one pixel.
pixel() {
  convert "$1" -alpha off -format "%[fx:int(255*p{$2,$3}.r+0.5)] %[fx:int(255*p{$2,$3}.g+0.5)] %[fx:int(255*p{$2,$3}.b+0.5)]" info: 2>/dev/null
}
# near A B TOLERANCE: whether two numbers (decimals allowed) differ by at most TOLERANCE.
near() { awk -v a="$1" -v b="$2" -v t="$3" 'BEGIN { d = a - b; if (d < 0) d = -d; exit !(d <= t) }'; }

# ---- the saved document --------------------------------------------------------
# save_doc [WHAT]: Ctrl+S, then the file read back into S_DIR/doc.txt; WHAT
# names the change the save should hold, for the failure message.
save_doc() {
  local before
  before=$(digest "$S_DOC")
  xdotool windowfocus --sync "$S_WINDOW" 2>/dev/null
  keys ctrl+s
  if ! wait_for "$STEP_SECONDS" s_doc_changed "$before"; then
    s_fail "Ctrl+S wrote nothing to $S_DOC${1:+: $1 changed nothing}"
    return 1
  fi
  sleep 0.3
  if ! "$READ_DOCUMENT" "$S_DOC" >"$S_DIR/doc.txt" 2>"$S_DIR/read-document.stderr"; then
    s_fail "the saved document does not read back: $(cat "$S_DIR/read-document.stderr")"
    return 1
  fi
  cp "$S_DIR/doc.txt" "$S_DIR/doc-step$S_STEP.txt"
}
s_doc_changed() { [ -s "$S_DOC" ] && [ "$(digest "$S_DOC")" != "$1" ]; }

# doc_line PATTERN: the first line of the read-back document that matches.
doc_line() { grep -m1 -E "$1" "$S_DIR/doc.txt"; }
# field LINE NAME: the word after NAME in the line.
field() { awk -v n="$2" '{ for (i = 1; i < NF; i++) if ($i == n) { print $(i + 1); exit } }' <<<"$1"; }

# ---- steps -------------------------------------------------------------------
s_fail() { fail "session step $S_STEP: $*"; }

# s_run N PIECE FUNCTION: runs the step; on failure names the piece it needs.
s_run() {
  S_STEP=$1
  local piece=$2 started=$SECONDS
  note "session step $1 ($piece) ..."
  if "$3"; then
    S_PASSED+=("$1")
    note "session step $1 passed ($((SECONDS - started)) s)"
    return 0
  fi
  import -window root "$S_DIR/step$1-failed.png" 2>/dev/null
  s_list_windows
  fail "session step $1 failed: it needs $piece (the screen: session/step$1-failed.png)"
  return 1
}

# s_take_window TITLE WHEN: waits for the document window, then places it
# at the display's origin in the session's size.
s_take_window() {
  if ! wait_for "$TIMEOUT" titled_shown "$1"; then
    s_fail "no document window titled '$1' $2"
    return 1
  fi
  S_WINDOW=$(find_window "$1")
  xdotool windowmove --sync "$S_WINDOW" 0 0 2>/dev/null
  # shellcheck disable=SC2086
  xdotool windowsize --sync "$S_WINDOW" $S_WINDOW_SIZE 2>/dev/null
  s_window_to_origin
  sleep 2
}

# s_window_to_origin: a window manager keeps its frame on the display, so the
# window's own area lies below the title bar: the places in the window are
# then moved by as much.
s_window_to_origin() {
  local x y name value a b
  read -r x y <<<"$(window_origin "$S_WINDOW")"
  [ "$x" = "$S_ORIGIN_X" ] && [ "$y" = "$S_ORIGIN_Y" ] && return 0
  note "session: the window's area is at ($x, $y)"
  for name in $S_WINDOW_PLACES; do
    value=${S_BASE[$name]}
    if [[ $value =~ ^([0-9]+x[0-9]+)\+([0-9]+)\+([0-9]+)$ ]]; then
      printf -v "$name" '%s+%d+%d' "${BASH_REMATCH[1]}" $((BASH_REMATCH[2] + x)) $((BASH_REMATCH[3] + y))
    else
      read -r a b <<<"$value"
      printf -v "$name" '%d %d' $((a + x)) $((b + y))
    fi
  done
  S_ORIGIN_X=$x
  S_ORIGIN_Y=$y
}

s_step1_new_document() {
  (cd "$S_DIR" && exec "$PROGRAM") >>"$OUT/session.stdout" 2>>"$STDERR" &
  pid=$!
  if ! wait_for "$TIMEOUT" titled_shown "$STARTUP_TITLE"; then
    s_fail "no start-up dialog titled '$STARTUP_TITLE' within $TIMEOUT s"
    return 1
  fi
  local startup
  startup=$(find_window "$STARTUP_TITLE")
  sleep 1
  click_in "$startup" "$S_STARTUP_NEW"
  if ! wait_for "$STEP_SECONDS" titled_shown '^New$'; then
    s_fail "New Document showed no dialog titled 'New'"
    return 1
  fi
  local dialog
  dialog=$(find_window '^New$')
  xdotool windowfocus --sync "$dialog" 2>/dev/null
  # The presets in their order: VGA is the sixth.
  keys Down Down Down Down Down
  import -window "$dialog" "$S_DIR/step1-new.png" 2>/dev/null
  keys Return
  s_take_window ' - Quorvex3' "after OK in the New dialog" || return 1
  if ! find_page; then
    s_fail "no 640 x 480 page found on the stage"
    return 1
  fi
  s_check_material || return 1
  # The first Ctrl+S of a new document asks for its name.
  xdotool windowfocus --sync "$S_WINDOW" 2>/dev/null
  keys ctrl+s
  local save
  save=$(wait_dialog "Ctrl+S's file dialog") || return 1
  xdotool windowfocus --sync "$save" 2>/dev/null
  keys ctrl+a
  xdotool type --delay 20 "$S_DOC"
  keys Return
  if ! wait_for "$STEP_SECONDS" test -s "$S_DOC"; then
    s_fail "the save dialog wrote no $S_DOC"
    return 1
  fi
  wait_for "$STEP_SECONDS" none_other
  "$READ_DOCUMENT" "$S_DOC" >"$S_DIR/doc.txt" 2>"$S_DIR/read-document.stderr" || {
    s_fail "the new document does not read back"
    return 1
  }
  local line
  line=$(doc_line '^document ')
  [ "$(field "$line" width)" = 640 ] && [ "$(field "$line" height)" = 480 ] || {
    s_fail "the new document is not 640 x 480: $line"
    return 1
  }
}

# The material pane shows the clip art that the build lays beside the program.
s_check_material() {
  screen_shot step1
  convert "$S_DIR/step1.png" -crop "$S_MATERIAL_AREA" +repage "$S_DIR/step1-material.png" 2>/dev/null
  [ "$(colour_count "$S_DIR/step1-material.png" "$S_MATERIAL_ORANGE" 8%)" -gt 100 ] || {
    s_fail "the material pane shows no clip art: no material folder beside the program"
    return 1
  }
}

# The rectangle from (60, 80) to (210, 180) of the page, filled red from the
# property pane; the oval from (320, 60) to (440, 180); the text "Hello".
s_step2_draw() {
  local a b popup dialog
  click $S_TOOL_RECTANGLE
  a=$(to_screen 60 80)
  b=$(to_screen 210 180)
  # shellcheck disable=SC2086
  drag $a $b
  click $S_FILL_BUTTON
  popup=$(wait_dialog "the Fill button's colour popup") || return 1
  click_in "$popup" "$S_POPUP_EX_RED"
  click_in "$popup" "$S_POPUP_EX_OK"
  wait_for "$STEP_SECONDS" none_other

  click $S_TOOL_OVAL
  a=$(to_screen 320 60)
  b=$(to_screen 440 180)
  # shellcheck disable=SC2086
  drag $a $b

  # The text tool opens its dialog at once; the text starts at the page's corner.
  click $S_TOOL_TEXT
  dialog=$(wait_dialog "the text tool's dialog") || return 1
  xdotool windowfocus --sync "$dialog" 2>/dev/null
  # The letters typed, then all of them selected and given the size and the
  # colour (the field keeps its selection while the other controls are used).
  click_in "$dialog" "$S_TEXT_CONTENTS"
  xdotool type --delay 40 Hello
  keys ctrl+a
  click_in "$dialog" "$S_TEXT_SIZE"
  keys ctrl+a
  xdotool type --delay 40 40
  keys Tab
  click_in "$dialog" "$S_TEXT_COLOUR"
  if wait_for "$STEP_SECONDS" s_two_others; then
    click_in "$(other_window)" "$S_POPUP_BLUE"
  else
    s_fail "the text dialog's colour button opened no popup"
  fi
  sleep 0.5
  import -window "$dialog" "$S_DIR/step2-text-dialog.png" 2>/dev/null
  click_in "$dialog" "$S_TEXT_OK"
  wait_for "$STEP_SECONDS" none_other || {
    s_fail "the text dialog did not close on OK"
    return 1
  }
  click $S_STAGE_EMPTY
  screen_shot step2
  stage_shot step2-stage
  save_doc "drawing the rectangle, the oval and the text" || return 1
  s_check_step2
}
s_two_others() {
  [ "$(xdotool search --all --onlyvisible --pid "$pid" --class . 2>/dev/null | grep -vxc "$S_WINDOW")" -ge 2 ]
}

s_check_step2() {
  local rect oval text ok=0 box
  rect=$(doc_line '^item 1\.[^ ]* kind Rectangle')
  oval=$(doc_line '^item 1\.[^ ]* kind (Circle|Oval|Ellipse)')
  text=$(doc_line '^item 1\.[^ ]* kind Text')
  note "session: $rect"
  note "session: $oval"
  note "session: $text"
  [ -n "$rect" ] || { s_fail "no rectangle on page 1"; ok=1; }
  [ -n "$oval" ] || { s_fail "no oval on page 1"; ok=1; }
  [ -n "$text" ] || { s_fail "no text on page 1"; ok=1; }
  [ $ok -eq 0 ] || return 1
  near "$(field "$rect" w)" 150 3 && near "$(field "$rect" h)" 100 3 &&
    near "$(field "$rect" x)" 135 3 && near "$(field "$rect" y)" 130 3 ||
    { s_fail "the rectangle is not the one drawn from (60, 80) to (210, 180): $rect"; ok=1; }
  [ "$(field "$rect" fill)" = FF0000 ] || { s_fail "the rectangle's fill is not red: $rect"; ok=1; }
  [ "$(field "$text" text)" = Hello ] || { s_fail "the text is not Hello: $text"; ok=1; }
  # 40 points are 53 pixels on the display's 96 pixels per inch.
  [ "$(field "$text" size)" = 53 ] || { s_fail "the text's size is not 40 points (53 pixels): $text"; ok=1; }
  [ "$(field "$text" colour)" = 0000FF ] || { s_fail "the text is not blue: $text"; ok=1; }
  # On the stage: a red area of the rectangle's size, and blue letters.
  box=$(colour_box "$S_DIR/step2-stage.png" '#FF0000')
  # shellcheck disable=SC2046
  if [ -z "$box" ] || ! s_box_near "$box" $(screen_len 150) $(screen_len 100) 4; then
    s_fail "the stage shows no red area of 150 x 100 page pixels (found '$box')"
    ok=1
  fi
  [ "$(colour_count "$S_DIR/step2-stage.png" '#0000FF' 25%)" -gt 20 ] ||
    { s_fail "the stage shows no blue letters"; ok=1; }
  # The page list's thumbnail of Page1 shows the red rectangle too.
  convert "$S_DIR/step2.png" -crop "$S_PAGE1_THUMBNAIL" +repage "$S_DIR/step2-thumbnail.png" 2>/dev/null
  [ "$(colour_count "$S_DIR/step2-thumbnail.png" '#FF0000')" -gt 30 ] ||
    { s_fail "the page list's thumbnail of Page1 does not show the red rectangle"; ok=1; }
  return $ok
}
# s_box_near BOX W H TOLERANCE
s_box_near() {
  local w h
  read -r w h <<<"$(box_size "$1")"
  near "$w" "$2" "$4" && near "$h" "$3" "$4"
}

# The rectangle selected by a click, dragged 100 page pixels to the right,
# then turned by its rotation handle (beside its top-left corner) a quarter
# turn round its centre.
s_step3_move_rotate() {
  local centre dx cx cy
  click $S_TOOL_SELECT
  centre=$(to_screen 135 130)
  # shellcheck disable=SC2086
  click $centre
  dx=$(screen_len 100)
  read -r cx cy <<<"$centre"
  drag "$cx" "$cy" $((cx + dx)) "$cy"
  cx=$((cx + dx))
  # The handle sits just outside the corner (-75, -50) from the centre; a
  # quarter turn clockwise on the screen takes (x, y) to (-y, x).
  local hx hy
  hx=$(($(screen_len 75) + 2))
  hy=$(($(screen_len 50) + 2))
  drag $((cx - hx)) $((cy - hy)) $((cx + hy)) $((cy - hx))
  click $S_STAGE_EMPTY
  stage_shot step3-stage
  save_doc "the move and the turn" || return 1
  local rect angle ok=0
  rect=$(doc_line '^item 1\.[^ ]* kind Rectangle')
  note "session: $rect"
  near "$(field "$rect" x)" 235 3 && near "$(field "$rect" y)" 130 3 ||
    { s_fail "the rectangle did not move 100 pixels right to (235, 130): $rect"; ok=1; }
  angle=$(field "$rect" angle)
  near "$angle" 90 1 || near "$angle" -90 1 || near "$angle" 270 1 ||
    { s_fail "the rectangle is not turned a quarter: $rect"; ok=1; }
  # On the stage the red area now stands upright: 100 wide, 150 high.
  local box
  box=$(colour_box "$S_DIR/step3-stage.png" '#FF0000')
  # shellcheck disable=SC2046
  if [ -z "$box" ] || ! s_box_near "$box" $(screen_len 100) $(screen_len 150) 4; then
    s_fail "the stage shows no upright red area of 100 x 150 page pixels (found '$box')"
    ok=1
  fi
  return $ok
}

# s_add_animation PAGE_X PAGE_Y KIND_PLACE ANIMATION_PLACE NAME: selects the item at
# the page point, opens Add Animation, picks the kind, then the animation.
s_add_animation() {
  local chooser list
  # shellcheck disable=SC2046
  click $(to_screen "$1" "$2")
  click $S_ANIMATION_BUTTON
  chooser=$(wait_dialog "Add Animation's chooser") || return 1
  click_in "$chooser" "$3"
  if ! wait_for "$STEP_SECONDS" s_other_is_not "$chooser"; then
    s_fail "the chooser showed no list of animations"
    return 1
  fi
  list=$(other_window)
  sleep 0.5
  click_in "$list" "$4"
  import -window root "$S_DIR/step4-list-$5.png" 2>/dev/null
  click_in_from_end "$list" "$S_LIST_OK_FROM_END"
  wait_for "$STEP_SECONDS" none_other || {
    s_fail "the list of animations did not close on OK"
    keys Escape
    return 1
  }
}
s_other_is_not() { local w; w=$(other_window); [ -n "$w" ] && [ "$w" != "$1" ]; }

s_step4_animations() {
  # The oval (centre 380, 120), the text (where the saved file has it), the
  # rectangle (centre 235, 130).
  s_add_animation 380 120 "$S_CHOOSER_APPEAR" "$S_LIST_FIRST" fade || return 1
  local text
  text=$(doc_line '^item 1\.[^ ]* kind Text')
  s_add_animation "$(printf '%.0f' "$(field "$text" x)")" "$(printf '%.0f' "$(field "$text" y)")" \
    "$S_CHOOSER_MOVE" "$S_LIST_THIRD" move || return 1
  s_add_animation 235 130 "$S_CHOOSER_EFFECT" "$S_LIST_SECOND" effect || return 1
  click $S_STAGE_EMPTY
  screen_shot step4
  save_doc "Add Animation" || return 1
  local ok=0 fade move effect
  fade=$(doc_line '^unit 1\.[^ ]* .*category 1 kind 1 ')
  move=$(doc_line '^unit 1\.[^ ]* .*category 2 kind 4 ')
  effect=$(grep -E '^unit 1\.' "$S_DIR/doc.txt" | grep -vE 'category (1|2) ' | head -n 1)
  note "session: $fade"
  note "session: $move"
  note "session: $effect"
  [[ $fade == "unit 1.$(s_title '(Circle|Oval|Ellipse)') "* ]] || { s_fail "the oval has no fade-in"; ok=1; }
  [[ $move == "unit 1.$(s_title Text) "* ]] || { s_fail "the text has no move"; ok=1; }
  [[ $effect == "unit 1.$(s_title Rectangle) "* ]] || { s_fail "the rectangle has no effect"; ok=1; }
  return $ok
}
# s_title KIND: the title of the first item of that kind on page 1.
s_title() { doc_line "^item 1\\.[^ ]* kind $1" | awk '{ sub(/^1\./, "", $2); print $2 }'; }

s_step5_pages() {
  local a b ok=0
  click $S_PAGE2_CELL
  sleep 1
  click $S_TOOL_STAR
  a=$(to_screen 420 260)
  b=$(to_screen 560 400)
  # shellcheck disable=SC2086
  drag $a $b
  click $S_STAGE_EMPTY
  save_doc "the add cell and the star tool" || return 1
  grep -q '^item 2\.[^ ]* kind Star' "$S_DIR/doc.txt" || {
    s_fail "no page 2 with a star after the add cell and the star tool: $(grep -c '^page' "$S_DIR/doc.txt") page(s)"
    return 1
  }
  # The second page dragged before the first.
  # shellcheck disable=SC2086
  drag $S_PAGE2_CELL $S_BEFORE_PAGE1
  screen_shot step5-reordered
  save_doc "the drag of page 2 before page 1 in the page list" || return 1
  grep -q '^item 1\.[^ ]* kind Star' "$S_DIR/doc.txt" || { s_fail "the drag in the page list did not put the star's page first"; ok=1; }
  xdotool windowfocus --sync "$S_WINDOW" 2>/dev/null
  keys ctrl+z
  sleep 0.5
  screen_shot step5
  save_doc "Ctrl+Z after the reorder" || return 1
  grep -q '^item 2\.[^ ]* kind Star' "$S_DIR/doc.txt" && grep -q '^item 1\.[^ ]* kind Rectangle' "$S_DIR/doc.txt" ||
    { s_fail "Ctrl+Z did not put the pages back in their order"; ok=1; }
  return $ok
}

s_step6_reopen() {
  click $S_PAGE1_CELL
  sleep 0.5
  click $S_STAGE_EMPTY
  # Saved (step 5 saved already: Exit then asks nothing).
  xdotool windowfocus --sync "$S_WINDOW" 2>/dev/null
  keys ctrl+s
  sleep 1
  stage_shot step6-before
  xdotool windowfocus --sync "$S_WINDOW" 2>/dev/null
  keys alt+f x
  if ! wait_for "$TIMEOUT" process_ended; then
    s_fail "File > Exit did not end the program within $TIMEOUT s"
    return 1
  fi
  wait "$pid"
  local status=$?
  pid=
  [ $status -eq 0 ] || { s_fail "the program ended with $status after File > Exit"; return 1; }
  (cd "$S_DIR" && exec "$PROGRAM" "$(basename "$S_DOC")") >>"$OUT/session.stdout" 2>>"$STDERR" &
  pid=$!
  s_take_window '^session - Quorvex3' "after starting with the file" || return 1
  click $S_STAGE_EMPTY
  sleep 1
  stage_shot step6-after
  local differ total
  differ=$(compare -metric AE "$S_DIR/step6-before.png" "$S_DIR/step6-after.png" null: 2>&1 | awk '{ print int($1) }')
  total=$(convert "$S_DIR/step6-before.png" -format '%[fx:w*h]' info:)
  note "session: $differ of $total stage pixels differ after the restart"
  [ -n "$differ" ] && [ $((differ * 100)) -le "$total" ] || {
    s_fail "the stage after the restart differs from before in $differ of $total pixels (more than 1 %)"
    return 1
  }
}

s_step7_publish() {
  xdotool windowfocus --sync "$S_WINDOW" 2>/dev/null
  keys alt+f b
  if ! wait_for "$STEP_SECONDS" titled_shown "$PUBLISH_TITLE"; then
    s_fail "File > Publish showed no dialog titled '$PUBLISH_TITLE'"
    return 1
  fi
  focus "$PUBLISH_TITLE" && keys ctrl+a
  xdotool type --delay 20 "$S_MOVIE"
  keys Return
  if ! wait_for "$TIMEOUT" s_movie_written; then
    s_fail "File > Publish wrote no movie at $S_MOVIE"
    return 1
  fi
  sleep 1
  s_check_player
}
s_movie_written() {
  local sig
  [ -s "$S_MOVIE" ] || return 1
  sig=$(head -c 3 "$S_MOVIE")
  [ "$sig" = FWS ] || [ "$sig" = CWS ]
}

# The movie runs at the document's speed (12 frames a second): page 1 has
# 60 frames (the fade-in 0-20, the move and the effect 20-40), page 2 follows.
# The shots: frames 2 and 10 (early in the fade, the text not yet moved),
# 31 (the fade over), 50 (the move and the effect over) and page 2.
S_PLAYER_TIMES="200,800,2600,4200,7000"
s_check_player() {
  local out=$S_DIR/player.txt
  if ! node "$ROOT/tests/ascompiler/run_player.mjs" --size 640x480 --shots "$S_PLAYER_TIMES" "$NPM_DIR" "$CHROMIUM" \
    "$(dirname "$S_MOVIE")" "$(basename "$S_MOVIE")" >"$out" 2>&1 || [ "$(grep -c '^shot ' "$out")" -ne "$(tr , '\n' <<<"$S_PLAYER_TIMES" | wc -l)" ]; then
    s_fail "the browser player did not run: $(tail -n 5 "$out")"
    return 1
  fi
  # The player's pictures, named by their times.
  local time
  for time in ${S_PLAYER_TIMES//,/ }; do
    mv "$S_MOVIE-t$time.png" "$S_DIR/step7-t$time.png"
  done
  cat "$out"
  local ok=0
  # The red rectangle, upright at (235, 130) of the page, once its effect is over.
  s_player_rect_at 4200 || ok=1
  # The oval's alpha rises: its centre fades from white to its fill.
  local early late
  early=$(s_whiteness "$S_DIR/step7-t200.png" 380 120)
  late=$(s_whiteness "$S_DIR/step7-t2600.png" 380 120)
  note "session: the oval's centre is $early then $late away from white"
  [ "$late" -gt $((early + 40)) ] || { s_fail "the oval's alpha does not rise in the player ($early, then $late)"; ok=1; }
  # The text before and after its move.
  local before after
  before=$(colour_box "$S_DIR/step7-t800.png" '#0000FF' 8%)
  after=$(colour_box "$S_DIR/step7-t4200.png" '#0000FF' 8%)
  note "session: the text's letters at $before, then at $after"
  if [ -z "$before" ] || [ -z "$after" ]; then
    s_fail "the player does not show the blue text at the start and at the end of its move"
    ok=1
  else
    read -r bx _ <<<"$(box_centre "$before")"
    read -r ax _ <<<"$(box_centre "$after")"
    [ "$ax" -gt $((bx + 20)) ] || { s_fail "the text did not move to the right in the player ($bx, then $ax)"; ok=1; }
  fi
  # Page 2: the star where the saved file has it, and none of page 1's red.
  local star starline
  star=$(convert "$S_DIR/step7-t7000.png" -alpha off -fill black +opaque white -negate -trim -format '%wx%h%O' info: 2>/dev/null)
  starline=$(doc_line '^item 2\.[^ ]* kind Star')
  note "session: page 2 shows something at $star; the file: $starline"
  if [ -z "$star" ] || [ "$(colour_count "$S_DIR/step7-t7000.png" '#FF0000')" -gt 50 ]; then
    s_fail "the player does not show page 2 with its star at 7 s"
    ok=1
  else
    read -r sx sy <<<"$(box_centre "$star")"
    # A star's outline is not centred on its centre: the tolerance allows for it.
    near "$sx" "$(field "$starline" x)" 25 && near "$sy" "$(field "$starline" y)" 25 ||
      { s_fail "the player's star ($star) is not where the file has it: $starline"; ok=1; }
  fi
  convert "$S_DIR/step7-t800.png" "$S_DIR/step7-t2600.png" "$S_DIR/step7-t4200.png" "$S_DIR/step7-t7000.png" \
    -bordercolor grey -border 2 +append "$S_DIR/step7.png" 2>/dev/null
  return $ok
}
s_player_rect_at() {
  local box png=$S_DIR/step7-t$1.png
  box=$(colour_box "$png" '#FF0000')
  note "session: the player's red at $1 ms: $box"
  if [ -z "$box" ]; then
    s_fail "the player shows no red rectangle at $1 ms"
    return 1
  fi
  local cx cy
  read -r cx cy <<<"$(box_centre "$box")"
  s_box_near "$box" 100 150 5 && near "$cx" 235 5 && near "$cy" 130 5 || {
    s_fail "the player's red rectangle at $1 ms is not upright 100 x 150 at (235, 130): $box"
    return 1
  }
}
# s_whiteness PNG X Y: how far the pixel is from white (sum of the channels' distance).
s_whiteness() {
  local r g b
  read -r r g b <<<"$(pixel "$1" "$2" "$3")"
  echo $((765 - ${r:-255} - ${g:-255} - ${b:-255}))
}

s_step8_html_page() {
  S_HTML=${S_MOVIE%.swf}.html
  if [ ! -s "$S_HTML" ]; then
    s_fail "the publish step wrote no HTML page at $S_HTML"
    return 1
  fi
  local out=$S_DIR/page.txt
  if ! timeout 90 node "$ROOT/tests/app/open_page.mjs" "$NPM_DIR" "$CHROMIUM" "$(dirname "$S_HTML")" \
    "$(basename "$S_HTML")" "$S_DIR/step8.png" 640x480 >"$out" 2>&1 || ! grep -qx shot "$out"; then
    s_fail "the published HTML page did not show the movie playing (the page must load the bundled player): $(tail -n 5 "$out")"
    return 1
  fi
  [ "$(colour_count "$S_DIR/step8.png" '#FF0000')" -gt 500 ] || {
    s_fail "the HTML page's movie shows no red rectangle"
    return 1
  }
}

# session_step: the whole session; every step runs only when the one
# before passed, so the first failure names what is missing.
session_step() {
  S_DIR=$OUT/session
  mkdir -p "$S_DIR"
  S_DOC=$S_DIR/session.zof
  S_MOVIE=$S_DIR/movie/session.swf
  mkdir -p "$S_DIR/movie"
  local begun=$SECONDS
  s_run 1 "the start-up dialog, the New dialog's presets and the material folder" s_step1_new_document &&
    s_run 2 "the stage's rectangle, oval and text tools, the property pane's colour popup, the text dialog" s_step2_draw &&
    s_run 3 "the stage's select, move and rotation handle" s_step3_move_rotate &&
    s_run 4 "Add Animation with its chooser and lists" s_step4_animations &&
    s_run 5 "the page list's add cell and page drag, the star tool" s_step5_pages &&
    s_run 6 "saving, File > Exit and opening a file on the command line" s_step6_reopen &&
    s_run 7 "publishing and the browser player" s_step7_publish &&
    s_run 8 "the published HTML page loading the bundled player" s_step8_html_page
  note "session: steps passed: ${S_PASSED[*]:-none}; $((SECONDS - begun)) s"
  if [ ${#S_PASSED[@]} -lt 8 ] && [ -n "$pid" ] && ! process_ended; then
    # A failed step may leave any dialog open: the run ends the program.
    kill -TERM "$pid" 2>/dev/null
    wait_for 10 process_ended || kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    pid=
  fi
  if [ -n "$pid" ] && ! process_ended; then
    xdotool windowfocus --sync "$S_WINDOW" 2>/dev/null
    # Unsaved changes ask whether to save: No.
    keys alt+f x
    wait_for 10 other_shown && keys n
    if wait_for "$TIMEOUT" process_ended; then
      wait "$pid"
      local status=$?
      [ $status -eq 0 ] || fail "session: the program ended with $status"
    else
      fail "session: the program did not end within $TIMEOUT s of File > Exit"
      kill -KILL "$pid" 2>/dev/null
      wait "$pid" 2>/dev/null
    fi
    pid=
  fi
}
