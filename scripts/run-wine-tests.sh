#!/usr/bin/env bash
# run-wine-tests.sh [WIN_BUILD_DIR]: every Wine test program of the build under one persistent
# wineserver: the GoogleTest programs (the library's, wine_tests.exe, and the stand-in's own,
# standin_selfcheck.exe), then each suite script in tests/suites (given the build's bin folder).
# Each is counted into the run's tally (tests/suites/lib/tally.sh); exits non-zero when one of
# them failed.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/.." && pwd)"
win="${1:-build/win}"
. "$root/tests/suites/lib/tally.sh"
export LYROBE_TALLY
# The tally names carry the build folder's name (win.wine_tests, win64.c_host, ...), so that
# the runs of two builds count side by side.
tag="$(basename "$(cd "$win" && pwd)")"
exec "$here/wine-session.sh" bash -c '
  set -euo pipefail
  bin="$1"; root="$2"; tag="$3"
  . "$root/tests/suites/lib/tally.sh"
  logs="$LYROBE_TALLY.logs"
  status=0
  for t in wine_tests standin_selfcheck; do
    echo "== $bin/$t.exe"
    tally_run gtest "$tag.$t" "$logs/$tag.$t.log" wine "$bin/$t.exe" || status=1
  done
  for t in "$root"/tests/suites/*.sh; do
    [ -e "$t" ] || continue
    name="$tag.$(basename "$t" .sh)"
    echo "== $t"
    tally_run suite "$name" "$logs/$name.log" bash "$t" "$bin" || status=1
  done
  exit $status
' _ "$(cd "$win/bin" && pwd)" "$root" "$tag"
