#!/usr/bin/env bash
# The stand-in player's own checks: model, fixture and exe (the ground the other tests stand on).
# One check for the tally: PASS when the self-check reports no failure and exits 0.
set -uo pipefail
. "$(dirname "$0")/lib/suite_start.sh" standin_selfcheck "$@"
status=0
wine "$bin/standin_selfcheck.exe" </dev/null >"$out/selfcheck.txt" 2>&1 || status=$?
tr -d '\r' <"$out/selfcheck.txt"
if [ "$status" -eq 0 ] && grep -q '^standin selfcheck: 0 failures' "$out/selfcheck.txt"; then
  echo "PASS standin selfcheck"
else
  echo "FAIL standin selfcheck (exit status $status)"
  exit 1
fi
