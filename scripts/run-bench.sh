#!/usr/bin/env bash
# run-bench.sh [BUILD_DIR] [--quick]: runs the benchmark under Wine (make bench runs it inside
# wine-session.sh) and writes its table, with the date and the machine, to bench/results.txt.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/.." && pwd)"
# Options (--quick) go to the benchmark; the one other argument is the build folder.
win="$root/build/win"
bench_args=()
for arg in "$@"; do
  case "$arg" in
    -*) bench_args+=("$arg") ;;
    *) win="$arg" ;;
  esac
done
. "$here/wine-env.sh"
lyrobe_wine_prefix

cpu="$(grep -m1 'model name' /proc/cpuinfo 2>/dev/null | cut -d: -f2- | sed 's/^ *//')"
out="$root/bench/results.txt"
tmp="$(mktemp)"
trap 'rm -f "$tmp"' EXIT
{
  echo "# make bench: library against raw platform calls, median ns per call"
  echo "date: $(date -u '+%Y-%m-%d %H:%M:%S UTC')"
  echo "machine: $(uname -srm); cpu: ${cpu:-unknown}; cores: $(nproc)"
  echo "wine: $(wine --version 2>/dev/null || echo unknown)"
} >"$tmp"
cat "$tmp"
# The program's output goes to a file, never a pipe: a Wine helper may keep a pipe open.
raw="$(mktemp)"
trap 'rm -f "$tmp" "$raw"' EXIT
wine "$win/bin/lyrobe_bench.exe" ${bench_args[@]+"${bench_args[@]}"} </dev/null >"$raw" 2>&1
tr -d '\r' <"$raw" | tee -a "$tmp"
# The host library: lyrobe_host_status against its 14 exports called directly.
echo "# lyrobeHost.dll: the bounded status read against its 14 exports, median ns per call" | tee -a "$tmp"
wine "$win/bin/host_bench.exe" ${bench_args[@]+"${bench_args[@]}"} </dev/null >"$raw" 2>&1
tr -d '\r' <"$raw" | tee -a "$tmp"
bash "$root/bench/cli_batch.sh" "$win" | tee -a "$tmp"
# lyrobe serve: a status over HTTP against a process, and a change's event.
python3 "$root/bench/serve_bench.py" "$win/bin" ${bench_args[@]+"${bench_args[@]}"} | tee -a "$tmp"
# The shipped programs, stripped: lyrobe.exe (with its HTTP server and page) at most 1 MiB,
# the stand-in at most 600 KiB.
for exe in lyrobe.exe:1024 lyrobe-standin.exe:600; do
  size=$(stat -c %s "$win/bin/${exe%:*}")
  echo "size of ${exe%:*}: $size bytes ($(( (size + 1023) / 1024 )) KiB; at most ${exe#*:} KiB)"
done | tee -a "$tmp"
cp "$tmp" "$out"
echo "written to ${out#$root/}"
