#!/usr/bin/env bash
# run-wine-tests.sh [WIN_BUILD_DIR]: every Wine test program of the build under one persistent
# wineserver: the GoogleTest program, then each suite script in tests/suites (given the build's
# bin folder). Each is counted into the run's tally (tests/suites/lib/tally.sh); exits non-zero
# when one of them failed.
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
  echo "== $bin/wine_tests.exe"
  tally_run gtest "$tag.wine_tests" "$logs/$tag.wine_tests.log" wine "$bin/wine_tests.exe" || status=1
  for t in "$root"/tests/suites/*.sh; do
    [ -e "$t" ] || continue
    name="$tag.$(basename "$t" .sh)"
    echo "== $t"
    tally_run suite "$name" "$logs/$name.log" bash "$t" "$bin" || status=1
  done
  exit $status
' _ "$(cd "$win/bin" && pwd)" "$root" "$tag"
