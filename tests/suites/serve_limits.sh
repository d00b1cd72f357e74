#!/usr/bin/env bash
# lyrobe serve's limits that take their time to prove (serve_limits.py, beside serve_http.sh's
# checks, on a server of its own so that the two run side by side): request sizes and time
# bounds, the 64 connections, clients that never read. One PASS or FAIL line per check.
#
# Usage: serve_limits.sh BIN_DIR. Meant to run inside a Wine session (scripts/run-tests.sh);
# run on its own, it starts one. Outputs, journals and the server's output stay in
# BIN/../serve_limits/.
set -u
. "$(dirname "$0")/lib/suite_start.sh" serve_limits "$@"
. "$(dirname "$0")/lib/checks.sh"

# Its checks count as the suite's: it ends with "serve_limits.py: N failed".
python3 "$(dirname "$0")/serve_limits.py" "$bin" "$out" 2>&1 | tee "$out/serve_limits.txt"
n="$(sed -n 's/^serve_limits.py: \([0-9]*\) failed$/\1/p' "$out/serve_limits.txt")"
if [ -z "$n" ]; then fail "serve_limits.py: ran to its end"; else suite_failures=$((suite_failures + n)); fi
grep -q '^Traceback' "$out/serve_limits.txt" && fail "serve_limits.py: no Python error"
suite_end
