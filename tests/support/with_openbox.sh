#!/usr/bin/env bash
# Runs a command on the current X display with the openbox window manager
# managing it, so that windows are placed, focused and decorated as on a
# user's desktop. Waits until openbox has taken the display, ends it after.
# Usage: with_openbox.sh COMMAND [ARGS...]
set -uo pipefail
[ -n "${DISPLAY:-}" ] || { echo "with_openbox.sh: no DISPLAY" >&2; exit 2; }
command -v openbox >/dev/null 2>&1 || { echo "with_openbox.sh: openbox is not in PATH (package openbox)" >&2; exit 2; }
ready=$(mktemp -u)
openbox --sm-disable --startup "touch $ready" >/dev/null 2>&1 &
wm=$!
for _ in $(seq 100); do
  [ -e "$ready" ] && break
  kill -0 "$wm" 2>/dev/null || { echo "with_openbox.sh: openbox did not start" >&2; exit 2; }
  sleep 0.1
done
[ -e "$ready" ] || { echo "with_openbox.sh: openbox did not take the display" >&2; kill "$wm"; exit 2; }
rm -f "$ready"
export QZ_WINDOW_MANAGER=openbox
"$@"
rc=$?
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
exit $rc
