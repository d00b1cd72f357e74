#!/usr/bin/env bash
# Builds the libFuzzer targets of the pure core (clang, ASan + UBSan) and runs each for
# FUZZ_SECONDS (default 60), all at once. Exits nonzero when a target crashes or one of its
# invariants fails; the input that did it is left under build/fuzz/artifacts/<target>/.
# The committed seeds (fuzz/corpus/<target>) are only read; what a run finds goes to
# build/fuzz/corpus/<target>, out of git.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
OUT="${FUZZ_OUT:-$ROOT/build/fuzz}"
SECONDS_EACH="${FUZZ_SECONDS:-60}"
CXX="${FUZZ_CXX:-clang++}"
TARGETS=(time_text version_names text_buffer launch_command
         request_gate json_body serve_options ip_address)

if ! [[ "$SECONDS_EACH" =~ ^[1-9][0-9]*$ ]]; then
  echo "fuzz: FUZZ_SECONDS must be a positive whole number of seconds, not '$SECONDS_EACH'" >&2
  exit 2
fi

# Inputs longer than needed only slow a target down; the launch command gets room to grow.
declare -A MAX_LEN=([time_text]=16 [version_names]=16 [text_buffer]=1024 [launch_command]=4096
                    [request_gate]=2048 [json_body]=4096 [serve_options]=1024 [ip_address]=64)

# The pure core's sources, found by name wherever their subsystem folder is.
CORE=()
for f in text_buffer.cpp time_text.cpp version_names.cpp launch_command.cpp; do
  found=("$ROOT"/src/*/"$f")
  if [ "${#found[@]}" -ne 1 ] || [ ! -f "${found[0]}" ]; then
    echo "fuzz: expected exactly one src/*/$f" >&2
    exit 2
  fi
  CORE+=("${found[0]}")
done
# lyrobe serve's pure core (tools/serve/core): the request gate, the JSON bodies (RapidJSON's
# reader), the options and the address text, with what they use: the table of acts (tools/acts, every file) and the
# host library's pure rules (src/host/pure, every file).
SERVE_CORE=()
for f in request_gate.cpp api_actions.cpp json_body.cpp serve_options.cpp add_rule.cpp; do
  SERVE_CORE+=("$ROOT/tools/serve/core/$f")
done
# The address text goes through Boost.Asio (the platform's parser), beside the core.
SERVE_CORE+=("$ROOT/tools/serve/ip_address.cpp" "$ROOT"/tools/acts/*.cpp "$ROOT"/src/host/pure/*.cpp)
FLAGS=(-std=c++20 -g -O1 -fno-omit-frame-pointer
       -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all
       -Wall -Wextra -Werror -I"$ROOT/src" -I"$ROOT/include" -I"$ROOT/fuzz"
       -I"$ROOT/tools/serve/core" -I"$ROOT/tools/acts" -I"$ROOT/tools/binding")

mkdir -p "$OUT/bin" "$OUT/obj"
cd "$ROOT"
# The shared sources are compiled once, then each target's own file with them, on every
# processor: the targets share all but their one file.
compile() {  # compile SOURCE: its object in $OUT/obj
  "$CXX" "${FLAGS[@]}" -c "$1" -o "$OUT/obj/$(basename "$1" .cpp).o"
}
build_target() {  # build_target NAME: $OUT/bin/NAME_fuzz
  echo "fuzz: building $1"
  "$CXX" "${FLAGS[@]}" "fuzz/$1_fuzz.cpp" "${objects[@]}" -o "$OUT/bin/$1_fuzz"
}
in_parallel() {  # in_parallel FUNCTION ARG...: FUNCTION ARG for each, nproc at a time
  local f="$1" a running=0 bad=0
  shift
  for a in "$@"; do
    if [ "$running" -ge "$(nproc)" ]; then wait -n || bad=1; running=$((running - 1)); fi
    "$f" "$a" &
    running=$((running + 1))
  done
  while [ "$running" -gt 0 ]; do wait -n || bad=1; running=$((running - 1)); done
  return "$bad"
}
in_parallel compile "${CORE[@]}" "${SERVE_CORE[@]}"
objects=()
for f in "${CORE[@]}" "${SERVE_CORE[@]}"; do objects+=("$OUT/obj/$(basename "$f" .cpp).o"); done
in_parallel build_target "${TARGETS[@]}"

# Report sanitizer findings as failures, and keep their stacks readable.
export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"

declare -A PIDS=()
for t in "${TARGETS[@]}"; do
  mkdir -p "$OUT/corpus/$t" "$OUT/artifacts/$t" "$OUT/logs"
  echo "fuzz: running $t for ${SECONDS_EACH}s"
  "$OUT/bin/${t}_fuzz" -max_total_time="$SECONDS_EACH" -max_len="${MAX_LEN[$t]}" -timeout=10 \
    -print_final_stats=1 -artifact_prefix="$OUT/artifacts/$t/" \
    "$OUT/corpus/$t" "fuzz/corpus/$t" >"$OUT/logs/$t.log" 2>&1 &
  PIDS[$t]=$!
done

failed=0
for t in "${TARGETS[@]}"; do
  if wait "${PIDS[$t]}"; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$OUT/logs/$t.log" | tail -n1)
    cov=$(grep -Eo 'cov: [0-9]+' "$OUT/logs/$t.log" | tail -n1 || true)
    echo "fuzz: $t ok (${runs:-?} runs, ${cov:-cov: ?}, corpus $(ls "$OUT/corpus/$t" | wc -l))"
    echo "PASS fuzz $t for ${SECONDS_EACH}s"
  else
    failed=1
    echo "FAIL fuzz $t for ${SECONDS_EACH}s"
    echo "fuzz: $t FAILED, log $OUT/logs/$t.log, inputs in $OUT/artifacts/$t/" >&2
    tail -n 40 "$OUT/logs/$t.log" >&2
  fi
done
exit "$failed"
