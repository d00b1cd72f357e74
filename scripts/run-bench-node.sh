#!/usr/bin/env bash
# run-bench-node.sh BUILD_DIR [--quick]: the npm package's benchmark (bench/node_bench.js) under
# Windows Node.js of the build's bitness, against the 32-bit stand-in; appends its rows to
# bench/results.txt. make bench runs it inside wine-session.sh, after run-bench.sh.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
win="${1:-$root/build/win}"
shift || true
. "$root/scripts/wine-env.sh"
lyrobe_wine_prefix
bin="$(cd "$win/bin" && pwd)"
work="$(cd "$win" && pwd)/node_bench"
node_exe="$("$root/scripts/node-install.sh" "$work/app" "$bin" | tail -n 1)"
cp "$root/bench/node_bench.js" "$work/app/"
wine winecfg -v win10 </dev/null >/dev/null 2>&1
wine "$bin/lyrobe-standin.exe" </dev/null >/dev/null 2>&1 &
standin=$!
trap 'kill "$standin" 2>/dev/null; wait 2>/dev/null' EXIT
for _ in $(seq 1 100); do wine "$bin/lyrobe.exe" find </dev/null >/dev/null 2>&1 && break; sleep 0.1; done
tmp="$(mktemp)"
{
  echo
  echo "# npm package: $(basename "$(cd "$win" && pwd)") (WINEARCH=${LYROBE_WINEARCH})"
  echo "date: $(date -u '+%Y-%m-%d %H:%M:%S UTC')"
} >"$tmp"
(cd "$work/app" && wine "$node_exe" node_bench.js "$@" </dev/null >"$work/out.txt" 2>&1) || { cat "$work/out.txt"; exit 1; }
tr -d '\r' <"$work/out.txt" >>"$tmp"
cat "$tmp"
cat "$tmp" >>"$root/bench/results.txt"
rm -f "$tmp"
echo "appended to bench/results.txt"
