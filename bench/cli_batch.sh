#!/usr/bin/env bash
# cli_batch.sh [BUILD_DIR]: the same 100 commands against the stand-in player, once as one
# `lyrobe batch` (one process, one discovery) and once as 100 lyrobe.exe processes. Prints
#   CliBatch100 library=<ns> raw=<ns> ratio=<batch/processes>
# library: the batch's wall time (median of 5 runs); raw: the 100 processes' wall time in all.
# Run by scripts/run-bench.sh (make bench), inside a Wine session; on its own it uses the
# project's prefix.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/.." && pwd)"
win="${1:-$root/build/win}"
bin="$(cd "$win/bin" && pwd)"
. "$root/scripts/wine-env.sh"
lyrobe_wine_prefix

tmp="$(mktemp -d)"
standin=""
cleanup() {
  if [ -n "$standin" ] && kill -0 "$standin" 2>/dev/null; then kill "$standin" 2>/dev/null || true; fi
  wait 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT

wine "$bin/lyrobe-standin.exe" </dev/null >/dev/null 2>&1 &
standin=$!
wine "$bin/lyrobe.exe" wait </dev/null >/dev/null 2>&1

# Four kinds of command in turn, two to four messages each.
for i in $(seq 1 25); do
  echo "volume $((i * 7 % 256))"
  echo "pos"
  echo "eq 3 $((i % 64))"
  echo "version"
done >"$tmp/commands.txt"

now() { date +%s%N; }
runs=()
for _ in 1 2 3 4 5; do
  t0=$(now)
  wine "$bin/lyrobe.exe" batch <"$tmp/commands.txt" >"$tmp/batch.out" 2>"$tmp/batch.err" ||
    { echo "cli_batch: the batch failed: $(cat "$tmp/batch.err")" >&2; exit 1; }
  runs+=($(($(now) - t0)))
done
[ "$(grep -c . "$tmp/batch.out")" = 100 ] || { echo "cli_batch: the batch printed no 100 lines" >&2; exit 1; }
batch=$(printf '%s\n' "${runs[@]}" | sort -n | sed -n 3p)

t0=$(now)
while read -r -a words; do
  wine "$bin/lyrobe.exe" "${words[@]}" </dev/null >"$tmp/one.out" 2>"$tmp/one.err" ||
    { echo "cli_batch: lyrobe ${words[*]} failed: $(cat "$tmp/one.err")" >&2; exit 1; }
done <"$tmp/commands.txt"
processes=$(($(now) - t0))

wine "$bin/lyrobe.exe" close </dev/null >/dev/null 2>&1 || true
echo "# lyrobe.exe: the same 100 commands as one batch (library) and as 100 processes (raw), wall ns"
awk -v b="$batch" -v p="$processes" \
  'BEGIN { printf "CliBatch100 library=%.0f raw=%.0f ratio=%.4f\n", b, p, b / p }'
