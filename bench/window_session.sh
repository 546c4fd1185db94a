#!/bin/sh
# The desktop program in its real window on a virtual X server, playing the
# clicks the whole-game test records (from the loading screen through five
# nights, their kitchens and dinners and the owner's room: 27 minutes), with
# --stats; the last line says the peak resident memory.
#   bench/window_session.sh [--first-day] [--screen WxH] [BUILD]
# --first-day stops after the deer's dinner (6 minutes). The screen sets the
# window's scale: 1000x600 gives 1x, 1280x800 (the default) 1.25x, 1920x1080
# 1.75x. The pictures the test takes at each chapter land in
# BUILD/window-session-WxH/data/screenshots, in order.
set -eu
cd "$(dirname "$0")/.."
build=build
screen=1280x800
first_day=no
while [ $# -gt 0 ]; do
  case $1 in
    --first-day) first_day=yes ;;
    --screen) screen=$2; shift ;;
    *) build=$1 ;;
  esac
  shift
done
recorded=$build/tests/whole_game/whole_game.drive
[ -f "$recorded" ] || ctest --test-dir "$build" -R WholeGame >/dev/null
# Absolute: the program takes no relative XDG_CONFIG_HOME, and would use the home folder's.
out=$(cd "$build" && pwd)/window-session-$screen
rm -rf "$out"
mkdir -p "$out"
if [ $first_day = yes ]; then
  sed '/^capture whole-game-05/q' "$recorded" >"$out/session.drive"
else
  cp "$recorded" "$out/session.drive"
fi
XDG_CONFIG_HOME=$out/config SDL_AUDIODRIVER=dummy XVFB_SCREEN=${screen}x24 \
  sh tests/window/xvfb.sh "$build/app/owls-table" --data-dir "$out/data" --stats --replay "$out/session.drive" |
  tee "$out/stats.txt"
echo "$(tail -n 1 "$out/stats.txt" | sed 's/.*peak/peak resident/') over $(wc -l <"$out/stats.txt") seconds"
