#!/usr/bin/env bash
# cpp_host.sh BIN: the C++ host of the host library through include/lyrobe.hpp, against the
# standalone stand-in player, built twice from tests/hosts/cpp_host.cpp: with exceptions
# (cpp_host.exe) and with -fno-exceptions (cpp_host_noexcept.exe, which can only use the
# std::error_code forms: the header declares no other there). Each runs against a fresh
# stand-in with a journal and prints its own PASS/FAIL lines (codes, values, texts); then the
# journal lines of each act between the host's marks are compared exactly (lib/host_acts.sh),
# and the stand-in must have closed on the host's close().
#
# Meant to run inside a Wine session (scripts/run-tests.sh); run on its own, it starts one.
# Journals and outputs stay in BIN/../cpp_host/.
set -u
. "$(dirname "$0")/lib/suite_start.sh" cpp_host "$@"
. "$(dirname "$0")/lib/checks.sh"
. "$(dirname "$0")/lib/host_acts.sh"

for f in lyrobeHost.dll lyrobeDLL.dll lyrobe-standin.exe cpp_host.exe cpp_host_noexcept.exe; do
  [ -f "$bin/$f" ] || { fail "cpp_host: $bin/$f is missing: build it first (make win)"; exit 1; }
done

for host in cpp_host cpp_host_noexcept; do
  run_library_host "$host.exe" "cpp_host: all checks passed, 0 failure(s)" "$host"
done
suite_end
