#!/usr/bin/env bash
# own-display.sh COMMAND...: runs COMMAND under an Xvfb of its own. Xvfb picks a free display number
# itself (-displayfd), so any number of these start side by side without racing for one, and the
# window tests in one never move the pointer or take the keyboard of another.
# PELMAR_DISPLAY_SIZE (e.g. 1600x1200) gives the screen another size than 1280x1024.
set -u
fifo=$(mktemp -u /tmp/pelmar-display-XXXXXX)
mkfifo "$fifo" || exit 2
Xvfb -displayfd 3 -screen 0 "${PELMAR_DISPLAY_SIZE:-1280x1024}x24" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
server=$!
number=""
read -r -t 30 number <"$fifo"
rm -f "$fifo"
if [ -z "$number" ]; then
  echo "own-display.sh: Xvfb did not start" >&2
  kill "$server" 2>/dev/null
  exit 2
fi
# Run the command in the background so that a time limit's signal reaches this script at once
# and takes the display down with the command.
DISPLAY=":$number" "$@" &
child=$!
trap 'kill -TERM "$child" 2>/dev/null' TERM INT HUP
wait "$child"
rc=$?
# A signal ends the first wait early; wait again for the command's own end.
kill -0 "$child" 2>/dev/null && wait "$child"
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
exit "$rc"
