#!/usr/bin/env bash
# test-total.sh: the closing line of a test run, "N passed, M failed", summed over the tally
# folder that the runners filled (tests/suites/lib/tally.sh); exits 1 when M > 0.
set -euo pipefail
. "$(cd "$(dirname "$0")" && pwd)/../tests/suites/lib/tally.sh"
tally_total
