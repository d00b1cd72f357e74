#!/usr/bin/env bash
# Runs every Wine test program of the build under one persistent wineserver: the GoogleTest
# program, then each suite script in tests/suites (given the build's bin folder).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
win="${1:-build/win}"
exec "$here/wine-session.sh" bash -c '
  set -euo pipefail
  bin="$1"; root="$2"
  status=0
  for t in "$bin"/wine_tests.exe; do
    echo "== $t"
    wine "$t" || status=1
  done
  for t in "$root"/tests/suites/*.sh; do
    [ -e "$t" ] || continue
    echo "== $t"
    bash "$t" "$bin" || status=1
  done
  exit $status
' _ "$(cd "$win/bin" && pwd)" "$(cd "$here/.." && pwd)"
