#!/bin/sh
# Runs a command on a virtual X server of its own. The server picks a free
# display by itself (-displayfd), so that tests run side by side never race
# for one, as xvfb-run -a can. No reset when the last client leaves: the next
# window would find no server for a moment. XVFB_SCREEN sets the screen,
# by default 1280x800x24 (where the game's window opens at 1.25x).
set -u
dir=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1280x800x24}" -nolisten tcp -noreset 3>"$dir/display" 2>"$dir/log" &
server=$!
trap 'kill $server 2>/dev/null; wait $server 2>/dev/null; rm -rf "$dir"' EXIT

tries=0
while [ ! -s "$dir/display" ]; do
  if ! kill -0 $server 2>/dev/null || [ $tries -ge 100 ]; then
    echo "xvfb.sh: no X server came up" >&2
    cat "$dir/log" >&2
    exit 1
  fi
  tries=$((tries + 1))
  sleep 0.1
done

status=0
DISPLAY=:$(head -n 1 "$dir/display") "$@" || status=$?
exit $status
