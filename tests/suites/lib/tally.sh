# Sourced: the run's tally. Every test program and suite of `make test` leaves one file in the
# tally folder ($LYROBE_TALLY, default build/test-counts) holding "PASSED FAILED [MS]" for it
# (MS its wall time, when the runner measured it); the closing step prints a line per program
# and adds them up into the one line "N passed, M failed".
#
# Counting rules:
#   - a GoogleTest program counts its tests, from its summary lines "[  PASSED  ] N tests." and
#     "[  FAILED  ] M tests, listed below:";
#   - a suite script counts its lines that begin with "PASS " or "FAIL " (stdout and stderr);
#     a suite that prints no such line and exits 0 counts as one passed check;
#   - a program or suite that exits non-zero while its output shows no failure (it crashed, or
#     could not start) counts one failure more.
LYROBE_TALLY="${LYROBE_TALLY:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)/build/test-counts}"

# tally_write NAME PASSED FAILED STATUS: one file per program or suite.
tally_write() {
  local name="$1" passed="$2" failed="$3" status="$4"
  if [ "$status" -ne 0 ] && [ "$failed" -eq 0 ]; then failed=1; fi
  mkdir -p "$LYROBE_TALLY"
  echo "$passed $failed" >"$LYROBE_TALLY/$name"
}

# tally_time NAME MS: the program's wall time, beside its counts.
tally_time() {
  local p f
  read -r p f _ <"$LYROBE_TALLY/$1"
  echo "$p $f $2" >"$LYROBE_TALLY/$1"
}

# tally_line NAME: the program's line, "NAME: P passed, F failed (S.s s)".
tally_line() {
  local p f ms
  read -r p f ms <"$LYROBE_TALLY/$1"
  if [ -n "$ms" ]; then
    printf '%s: %d passed, %d failed (%d.%d s)\n' "$1" "$p" "$f" $((ms / 1000)) $((ms % 1000 / 100))
  else
    printf '%s: %d passed, %d failed\n' "$1" "$p" "$f"
  fi
}

# tally_gtest NAME LOG STATUS
tally_gtest() {
  local passed failed
  passed="$(tr -d '\r' <"$2" | sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\{0,1\}\..*/\1/p' | tail -n 1)"
  failed="$(tr -d '\r' <"$2" | sed -n 's/^\[  FAILED  \] \([0-9]*\) tests\{0,1\}, listed below:.*/\1/p' | tail -n 1)"
  tally_write "$1" "${passed:-0}" "${failed:-0}" "$3"
}

# tally_suite NAME LOG STATUS
tally_suite() {
  local passed failed
  passed="$(tr -d '\r' <"$2" | grep -c '^PASS ' || true)"
  failed="$(tr -d '\r' <"$2" | grep -c '^FAIL ' || true)"
  if [ "$passed" -eq 0 ] && [ "$failed" -eq 0 ] && [ "$3" -eq 0 ]; then passed=1; fi
  tally_write "$1" "$passed" "$failed" "$3"
}

# tally_run KIND NAME LOG COMMAND...: runs COMMAND with its output in LOG (a file, never a pipe:
# Wine programs may hang on one), shows the output, and records the counts (KIND gtest|suite).
tally_run() {
  local kind="$1" name="$2" log="$3" status=0
  shift 3
  mkdir -p "$(dirname "$log")"
  "$@" </dev/null >"$log" 2>&1 || status=$?
  tr -d '\r' <"$log"
  "tally_$kind" "$name" "$log" "$status"
  return "$status"
}

# tally_total: a line per program (slowest first, where the times are known), then the closing
# line; status 1 when anything failed or nothing was counted.
tally_total() {
  local passed=0 failed=0 p f ms file
  for file in "$LYROBE_TALLY"/*; do
    [ -f "$file" ] || continue
    read -r p f ms <"$file"
    echo "${ms:-0} $(tally_line "$(basename "$file")")"
  done | sort -s -k1,1nr | cut -d' ' -f2-
  for file in "$LYROBE_TALLY"/*; do
    [ -f "$file" ] || continue
    read -r p f _ <"$file"
    passed=$((passed + p))
    failed=$((failed + f))
    if [ "$f" -ne 0 ]; then echo "failed in $(basename "$file"): $f" >&2; fi
  done
  if [ $((passed + failed)) -eq 0 ]; then failed=1; echo "no test results in $LYROBE_TALLY" >&2; fi
  echo "$passed passed, $failed failed"
  [ "$failed" -eq 0 ]
}
