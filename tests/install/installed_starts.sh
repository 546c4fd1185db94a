#!/bin/sh
# installed_starts.sh CMAKE BUILD_DIR XVFB_SH
set -eu
cmake=$1 build=$2 xvfb=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "installed_starts: $*" >&2; exit 1; }

"$cmake" --install "$build" --prefix "$work/installed" >/dev/null
# Moved after the install: nothing may lead back to where it was put, nor to the build.
mv "$work/installed" "$work/prefix"
prefix=$work/prefix

desktop-file-validate "$prefix/share/applications/org.example.OwlsTable.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/org.example.OwlsTable.metainfo.xml" >/dev/null
[ -f "$prefix/share/icons/hicolor/scalable/apps/org.example.OwlsTable.svg" ] || fail "no icon"
ls "$prefix/share/owls-table/sounds/"*.ogg >/dev/null 2>&1 || fail "no sounds"

"$prefix/bin/owls-table" --print-data-paths > "$work/paths"
while read -r path; do
  case "$path" in
    "$prefix/share/owls-table/"*) [ -e "$path" ] || fail "$path is missing" ;;
    *) fail "the installed program reads $path, outside its prefix" ;;
  esac
done < "$work/paths"

# It starts: a window, and still running after a few seconds (damaged assets end it at once).
sh "$xvfb" sh -c '
  "$1/bin/owls-table" --data-dir "$2/saves" --no-analytics 2>"$2/stderr" &
  program=$!
  sleep 5
  kill -0 $program || { cat "$2/stderr" >&2; exit 1; }
  kill $program
  wait $program || true
' sh "$prefix" "$work" || fail "the installed program did not keep running"
if grep -q "damaged\|cannot" "$work/stderr"; then cat "$work/stderr" >&2; fail "the installed program reported faults"; fi
echo "installed_starts: the program in $prefix started"
