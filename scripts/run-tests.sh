#!/usr/bin/env bash
# run-tests.sh [native DIR] [win DIR] [win64 DIR]: every test program and suite of the builds
# given, run side by side. Each Wine program and suite gets a Wine session of its own (a fresh
# copy of the prefix and its own wineserver, scripts/wine-session.sh), so that none sees
# another's windows, lock or registry; the suites take free ports. At most $LYROBE_TEST_JOBS
# run at once (default: three times the processors, at least 6: most of a suite's time is spent
# waiting on the player, on a time-out or on Wine, not computing).
#
# Each program and suite is counted into the run's tally (tests/suites/lib/tally.sh) with its
# wall time; its line ("== NAME: P passed, F failed (S s)") is shown as it ends, its output goes
# to $LYROBE_TALLY.logs/NAME.log and is shown whole when it failed.
# scripts/test-total.sh prints the line per program and the closing line. Exits non-zero when
# one of them failed.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/.." && pwd)"
. "$here/wine-env.sh"  # the locale and Wine settings every run has
. "$root/tests/suites/lib/tally.sh"
export LYROBE_TALLY
logs="$LYROBE_TALLY.logs"
mkdir -p "$logs"

cores="$(nproc)"
jobs="${LYROBE_TEST_JOBS:-$((cores * 3))}"
[ "$jobs" -ge 6 ] || jobs=6

# A program's or suite's usual time, in seconds on a 2-core machine (measured); unknown ones
# count as 30.
weight() {
  case "$1" in
    faces) echo 80 ;; wine_tests) echo 70 ;; node_package) echo 55 ;; cli_e2e) echo 50 ;;
    host_library) echo 45 ;; standin_scenarios) echo 42 ;; serve_http) echo 50 ;; serve_limits) echo 60 ;;
    serve_page) echo 24 ;; concurrency) echo 21 ;; fuzz) echo 20 ;; cmake_package) echo 12 ;;
    native_tests | standin_selfcheck | pascal_host) echo 5 ;; *) echo 3 ;;
  esac
}

# The jobs, each "WEIGHT KIND NAME ARCH TAG COMMAND..." on one line (words without spaces),
# run longest first, so that the slowest ones start at once and the short ones fill in beside.
declare -a planned=()
plan() { planned+=("$(weight "$2") $*"); }

while [ $# -gt 0 ]; do
  kind="$1" dir="${2:-}"
  shift 2 || { echo "run-tests.sh: '$kind' needs a build folder" >&2; exit 2; }
  [ -d "$dir" ] || { echo "run-tests.sh: no build folder $dir" >&2; exit 2; }
  dir="$(cd "$dir" && pwd)"
  case "$kind" in
    native)
      for t in tests/native_tests tools/cli/cli_core_tests tools/serve/serve_core_tests; do
        plan gtest "$(basename "$t")" none native "$dir/$t"
      done
      # Every fuzz target of `make fuzz` for a few seconds: the pure cores of the library and of
      # lyrobe serve still hold their invariants on the seeds and what a short run finds. One
      # PASS or FAIL line per target.
      plan suite fuzz none native env FUZZ_SECONDS="${LYROBE_TEST_FUZZ_SECONDS:-3}" "$here/fuzz.sh"
      ;;
    win | win64)
      arch=win32
      [ "$kind" = win64 ] && arch=win64
      tag="$(basename "$dir")"
      for t in wine_tests standin_selfcheck; do
        plan gtest "$t" "$arch" "$tag" wine "$dir/bin/$t.exe"
      done
      for t in "$root"/tests/suites/*.sh; do
        plan suite "$(basename "$t" .sh)" "$arch" "$tag" bash "$t" "$dir/bin"
      done
      ;;
    *) echo "run-tests.sh: unknown build kind '$kind' (native, win, win64)" >&2; exit 2 ;;
  esac
done

# Both prefixes are made at once, in the background (each once, under a lock that every
# session takes before copying it), while the native programs, first in the queue, run.
for arch in win32 win64; do
  if printf '%s\n' "${planned[@]}" | awk '{print $4}' | grep -qx "$arch"; then
    (LYROBE_WINEARCH="$arch" bash -c '. "$1/wine-env.sh"; lyrobe_wine_prefix' _ "$here" >/dev/null 2>&1 &)
  fi
done

# The native ones first (they need no prefix), then the longest first.
mapfile -t queue < <(printf '%s\n' "${planned[@]}" |
  awk '{print ($4 == "none" ? 0 : 1), $0}' | sort -s -k1,1n -k2,2nr | cut -d' ' -f3-)

# run_job KIND NAME ARCH TAG COMMAND...: one program or suite, in its own Wine session unless
# it is native; counted with its wall time.
run_job() {
  local kind="$1" name="$2" arch="$3" tag="$4" start status=0
  shift 4
  local id="$tag.$name" log="$logs/$tag.$name.log"
  start="$(date +%s%N)"
  if [ "$arch" = none ]; then
    "$@" </dev/null >"$log" 2>&1 || status=$?
  else
    LYROBE_WINEARCH="$arch" "$here/wine-session.sh" "$@" </dev/null >"$log" 2>&1 || status=$?
  fi
  "tally_$kind" "$id" "$log" "$status"
  tally_time "$id" "$(( ($(date +%s%N) - start) / 1000000 ))"
  echo "== $(tally_line "$id")"
  if [ "$status" -ne 0 ]; then
    echo "---- $id: its output ($log)"
    tr -d '\r' <"$log"
    echo "---- end of $id"
  fi
  return "$status"
}

echo "run-tests.sh: ${#queue[@]} programs and suites, $jobs at once ($cores processors)"
status=0
running=0
for job in "${queue[@]}"; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n || status=1
    running=$((running - 1))
  fi
  # shellcheck disable=SC2086
  run_job $job &
  running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
  wait -n || status=1
  running=$((running - 1))
done
exit $status
