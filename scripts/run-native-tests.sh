#!/usr/bin/env bash
# run-native-tests.sh [NATIVE_BUILD_DIR]: the native GoogleTest programs (the pure core's tests
# and the CLI's) and a short run of every fuzz target, each counted into the run's tally
# (tests/suites/lib/tally.sh). Exits non-zero when one of them failed.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/../tests/suites/lib/tally.sh"
native="${1:-build/native}"
logs="$LYROBE_TALLY.logs"
status=0
for t in "$native/tests/native_tests" "$native/tools/cli/cli_core_tests" \
         "$native/tools/cli/serve/serve_core_tests"; do
  echo "== $t"
  name="native.$(basename "$t")"
  tally_run gtest "$name" "$logs/$name.log" "$t" || status=1
done
# Every fuzz target of `make fuzz` for a few seconds (all at once): the pure cores of the
# library and of lyrobe serve still hold their invariants on the seeds and what a short run
# finds. One PASS or FAIL line per target.
echo "== fuzz (${LYROBE_TEST_FUZZ_SECONDS:-3} s each)"
tally_run suite native.fuzz "$logs/native.fuzz.log" \
  env FUZZ_SECONDS="${LYROBE_TEST_FUZZ_SECONDS:-3}" "$here/fuzz.sh" || status=1
exit $status
