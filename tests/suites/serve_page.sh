#!/usr/bin/env bash
# The page and the overlay of `lyrobe serve` in a real browser: Debian's chromium, headless,
# driven by python3-selenium through chromium-driver (tests/browser/test_page.py and its topics),
# against BIN/lyrobe.exe serve on 127.0.0.1 under Wine and the stand-in, whose journal is compared
# exactly: the buttons, a drag of the seek bar, the volume, the equaliser, the list, a change
# made by another process, no player and a hung one, the phone layout and the keyboard, the two
# colour schemes, axe-core's accessibility checks, the overlay on its transparent background.
# One PASS or FAIL line per check.
#
# Usage: serve_page.sh BIN_DIR. Meant to run inside a Wine session (scripts/run-tests.sh);
# run on its own, it starts one. Its journal, the server's and the stand-in's output stay in
# BIN/../serve_page/.
set -u
. "$(dirname "$0")/lib/suite_start.sh" serve_page "$@"
. "$(dirname "$0")/lib/checks.sh"

# Debian's own Python, which has python3-selenium (a python3 earlier on PATH may not).
python=/usr/bin/python3
missing=()
for f in "$python" /usr/bin/chromium /usr/bin/chromedriver; do [ -x "$f" ] || missing+=("$f"); done
"$python" -c 'import selenium' 2>/dev/null || missing+=("python3-selenium")
if [ ${#missing[@]} -gt 0 ]; then
  fail "the browser and its driver are installed (make deps)" "missing: ${missing[*]}"
  suite_end
fi

# axe-core, pinned, from the npm registry through the cache of scripts/node-deps.sh (fetched
# once; make deps does it).
if cache="$("$root/scripts/node-deps.sh" npm-only 2>"$out/node-deps.log" | tail -n 1)" &&
   [ -f "$cache/axe-core/node_modules/axe-core/axe.min.js" ]; then
  export LYROBE_AXE="$cache/axe-core/node_modules/axe-core/axe.min.js"
else
  fail "axe-core is fetched (scripts/node-deps.sh)" "$(cat "$out/node-deps.log")"
fi

"$python" "$root/tests/browser/test_page.py" "$bin" "$out"
status=$?
[ "$status" -eq 0 ] || suite_failures=$((suite_failures + status))
suite_end
