#!/bin/sh
# The desktop program, killed outright (SIGKILL) around the moment it saves,
# then started again: each restart must find the save it had or the one it was
# writing, never a damaged one (the game would say so and set it aside), and
# carry on to the start screen and the next save.
#   hard_kill.sh PROGRAM TRIALS        (on an X display of its own, see xvfb.sh)
set -eu
program=$1 trials=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
save="$dir/data/ZorbekSave4.json"

# A click at a stage point (800 by 480), wherever the window shows the stage.
click() {
  eval "$(xdotool getwindowgeometry --shell "$window")"
  x=$(awk -v w="$WIDTH" -v h="$HEIGHT" -v p="$1" 'BEGIN { s = w / 800; if (h / 480 < s) s = h / 480; printf "%d", (w - 800 * s) / 2 + p * s }')
  y=$(awk -v w="$WIDTH" -v h="$HEIGHT" -v p="$2" 'BEGIN { s = w / 800; if (h / 480 < s) s = h / 480; printf "%d", (h - 480 * s) / 2 + p * s }')
  xdotool mousemove --window "$window" "$x" "$y" click 1
}

# Starts the game, continues to the start screen and opens the pause screen,
# which saves 1.5 s later; then waits $1 seconds.
startAndPause() {
  "$program" --data-dir "$dir/data" --no-analytics 2>"$dir/err" &
  pid=$!
  window=$(xdotool search --sync --onlyvisible --name "The Owl's Table" | head -n 1)
  sleep 8      # the loading screen's continue button has faded in
  click 400 422
  sleep 3
  click 42 42
  sleep "$1"
}

# What the game said at its start about the save it found.
checkStart() {
  if grep -q "save" "$dir/err" || ls "$dir/data" | grep -q unreadable; then
    echo "$1: the game found a damaged save:" >&2
    cat "$dir/err" >&2
    exit 1
  fi
}

startAndPause 3
kill -TERM "$pid"; wait "$pid" 2>/dev/null || true
[ -s "$save" ] || { echo "the first game wrote no save" >&2; exit 1; }

previous=0 written=0 trial=1
while [ "$trial" -le "$trials" ]; do
  # Still the same save, in other bytes than the game writes: tells the two apart.
  echo >>"$save"
  cp "$save" "$dir/before"
  startAndPause "$(awk -v seed="$$$trial" 'BEGIN { srand(seed); printf "%.3f", 1.0 + rand() * 1.2 }')"
  kill -KILL "$pid"; wait "$pid" 2>/dev/null || true
  checkStart "trial $trial"
  if cmp -s "$dir/before" "$save"; then previous=$((previous + 1)); else written=$((written + 1)); fi
  trial=$((trial + 1))
done
startAndPause 3
kill -TERM "$pid"; wait "$pid" 2>/dev/null || true
checkStart "the last restart"
echo "$trials kills: $previous restarts found the save before, $written the save being written"
