#!/usr/bin/env bash
# The npm package under Windows Node.js 22 in Wine, of the build's bitness (32-bit node in the
# win32 prefix, 64-bit node in the WoW64 one), against the 32-bit stand-in: the package is
# packed (npm pack) with the build's DLLs, installed from the tarball into a fresh folder as a
# user installs it (offline, from the npm cache that scripts/node-deps.sh filled), and its tests
# (bindings/node/test, node --test) run there. Every TAP test point becomes one PASS or FAIL
# line. Windows Node.js and koffi come from the cache (scripts/node-deps.sh fetches them once).
#
# Usage: node_package.sh BIN_DIR. Outputs stay in BIN/../node_package/.
set -u
. "$(dirname "$0")/lib/suite_start.sh" node_package "$@"
. "$(dirname "$0")/lib/checks.sh"
. "$root/tests/suites/lib/bitness.sh"

if [ "$(lyrobe_machine "$bin/lyrobeDLL.dll")" = x86-64 ]; then arch=x64; else arch=x86; fi

# A fresh host folder with the packed package installed, as a user makes one.
app="$out/app"
if ! node_exe="$("$root/scripts/node-install.sh" "$app" "$bin" 2>"$out/npm-install.log" | tail -n 1)" ||
   [ ! -f "$node_exe" ]; then
  fail "node_package: packing or installing the package" "$(cat "$out/npm-install.log")"
  suite_end
fi
mkdir -p "$app/test" "$app/types"
cp "$root"/bindings/node/test/*.js "$app/test/"
cp "$root"/bindings/node/test/types/* "$app/types/"

# The declarations as a TypeScript host meets them: tsc --strict on a file that uses the whole
# API, against the installed package, with no @types/node (the pinned TypeScript, Linux node).
tsc="$("$root/scripts/node-deps.sh" npm-only | tail -n 1)/bin/tsc"
if "$tsc" -p "$app/types" >"$out/tsc.txt" 2>&1; then
  pass "node $arch: lib/index.d.ts type-checks under tsc --strict without @types/node"
else
  fail "node $arch: lib/index.d.ts type-checks under tsc --strict without @types/node" "$(cat "$out/tsc.txt")"
fi

# Node refuses the Windows version a fresh prefix may report.
wine winecfg -v win10 </dev/null >/dev/null 2>&1

version="$(cat "$bin/../generated/lyrobe_version.txt")"  # the project's, from the build
tests=()
for t in "$app"/test/*.test.js; do tests+=("test/$(basename "$t")"); done
run_node_tests() {
  (cd "$app" && LYROBE_STANDIN="$(winpath "$bin/lyrobe-standin.exe")" LYROBE_CLI="$(winpath "$bin/lyrobe.exe")" \
     LYROBE_VERSION="$version" \
     LYROBE_NODE_ARCH="$arch" LYROBE_TEST_OUT="$(winpath "$out/work")" \
     wine "$node_exe" --test --test-concurrency=1 --test-reporter=tap "${tests[@]}" \
     </dev/null >"$out/tap.txt" 2>&1)
}
run_node_tests
status=$?
# node --test starts a process per test file; on a busy machine Wine now and then cannot start
# one at all ("spawn UNKNOWN": nothing of that file ran). The run is made again, once, with a
# note that no check counts.
if [ "$status" -ne 0 ] && grep -q "error: 'spawn UNKNOWN'" "$out/tap.txt"; then
  echo "note: Wine could not start a test file's process (spawn UNKNOWN): node --test run again"
  cp "$out/tap.txt" "$out/tap.first.txt"
  run_node_tests
  status=$?
fi
tr -d '\r' <"$out/tap.txt" | sed 's/^/  /'
# Each test point: "ok N - name" or "not ok N - name", subtests indented.
passed='^ *ok [0-9]+ - (.*)$'
failed='^ *not ok [0-9]+ - (.*)$'
while IFS= read -r line; do
  if [[ "$line" =~ $passed ]]; then pass "node $arch: ${BASH_REMATCH[1]}"
  elif [[ "$line" =~ $failed ]]; then fail "node $arch: ${BASH_REMATCH[1]}"; fi
done < <(tr -d '\r' <"$out/tap.txt")
points="$(tr -d '\r' <"$out/tap.txt" | grep -cE '^ *(not )?ok [0-9]+ ')"
[ "$points" -gt 0 ] || fail "node_package: node --test reported no test"
[ "$status" -eq 0 ] || fail "node_package: node --test ended with status $status"
suite_end
