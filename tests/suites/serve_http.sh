#!/usr/bin/env bash
# lyrobe serve over HTTP: the server's own unit tests under Wine, then serve_http.py, which
# drives lyrobe.exe serve under Wine with the stand-in from Linux over 127.0.0.1 only: each
# security rule refused with its status, each API action with the journal's exact messages and
# its exact JSON, the events, the limits, a missing and a hung player, 200 requests at once and
# 2,000 random ones (its checks by topic in serve_http/). One PASS or FAIL line per check.
#
# Usage: serve_http.sh BIN_DIR. Meant to run inside a Wine session (scripts/run-tests.sh);
# run on its own, it starts one. Outputs, journals and the server's output stay in
# BIN/../serve_http/.
set -u
. "$(dirname "$0")/lib/suite_start.sh" serve_http "$@"
. "$(dirname "$0")/lib/checks.sh"

wine "$bin/serve_core_tests.exe" </dev/null >"$out/core_tests.txt" 2>&1
check "serve_core_tests.exe (the server's pure rules, under Wine)" $? "$(tr -d '\r' <"$out/core_tests.txt" | tail -30)"

# Its checks count as the suite's: it ends with "serve_http.py: N failed".
python3 "$(dirname "$0")/serve_http.py" "$bin" "$out" 2>&1 | tee "$out/serve_http.txt"
n="$(sed -n 's/^serve_http.py: \([0-9]*\) failed$/\1/p' "$out/serve_http.txt")"
if [ -z "$n" ]; then fail "serve_http.py: ran to its end"; else suite_failures=$((suite_failures + n)); fi
grep -q '^Traceback' "$out/serve_http.txt" && fail "serve_http.py: no Python error"
suite_end
