#!/usr/bin/env bash
# run-bench64.sh [BUILD64_DIR] [--quick]: the benchmark of the 64-bit DLL, beside the 32-bit
# one. Runs the 64-bit build's lyrobe_bench.exe (the same pairs, targets and size figure, against
# its in-process 64-bit stand-in fixture) in the 64-bit Wine prefix, and appends its table to
# bench/results.txt under a "64-bit" heading, after the 32-bit run that make bench writes first.
# make bench runs it inside wine-session.sh with LYROBE_WINEARCH=win64.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/.." && pwd)"
win64="${1:-$root/build/win64}"
shift || true
export LYROBE_WINEARCH=win64
. "$here/wine-env.sh"
lyrobe_wine_prefix

out="$root/bench/results.txt"
tmp="$(mktemp)"
trap 'rm -f "$tmp"' EXIT
{
  echo
  echo "# 64-bit: the x86-64 lyrobeDLL.dll, its 64-bit host and fixture, in a win64 prefix"
  echo "date: $(date -u '+%Y-%m-%d %H:%M:%S UTC')"
  echo "wine: $(wine --version 2>/dev/null || echo unknown) (WINEARCH=win64)"
} >"$tmp"
cat "$tmp"
wine "$win64/bin/lyrobe_bench.exe" "$@" >"$tmp.run" 2>&1 || { cat "$tmp.run"; rm -f "$tmp.run"; exit 1; }
tr -d '\r' <"$tmp.run" | tee -a "$tmp"
echo "# lyrobeHost.dll (64-bit): the bounded status read against its 14 exports" | tee -a "$tmp"
wine "$win64/bin/host_bench.exe" "$@" >"$tmp.run" 2>&1 || { cat "$tmp.run"; rm -f "$tmp.run"; exit 1; }
tr -d '\r' <"$tmp.run" | tee -a "$tmp"
rm -f "$tmp.run"
echo "# lyrobe serve (64-bit)" | tee -a "$tmp"
python3 "$root/bench/serve_bench.py" "$win64/bin" "$@" | tee -a "$tmp"
# The shipped 64-bit lyrobe.exe (with its HTTP server and page), stripped: at most 1 MiB.
size=$(stat -c %s "$win64/bin/lyrobe.exe")
echo "size of lyrobe.exe (64-bit): $size bytes ($(( (size + 1023) / 1024 )) KiB; at most 1024 KiB)" | tee -a "$tmp"
cat "$tmp" >>"$out"
echo "appended to ${out#$root/}"
