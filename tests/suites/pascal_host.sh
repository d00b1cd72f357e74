#!/usr/bin/env bash
# pascal_host.sh BIN: a Free Pascal host against the standalone stand-in player.
#
# Builds (once, cached) the Free Pascal compiler of the DLL's bitness (the i386-win32 cross
# compiler, or the win64 units of ppcx64) and compiles
# tests/pascal/pascal_host.pas with include/lyrobe.pas into BIN (next to lyrobeDLL.dll) twice:
# in Free Pascal's default language mode (pascal_host.exe) and in its Delphi mode, -Mdelphi
# (pascal_host_delphi.exe), each with units of its own. For each: starts BIN/lyrobe-standin.exe
# with a journal, runs the host (its own PASS/FAIL checks), closes the stand-in and compares the
# character runs that the stand-in received on selector 100 with the texts the host passed:
# every character code, the ending 0, and sent or posted, exactly. (The unit sets Delphi mode
# for itself under Free Pascal; the host program takes the mode of the command line.)
#
# Then the host library through the unit: tests/pascal/host_library.pas in both modes (below).
#
# Meant to run inside a Wine session (scripts/run-tests.sh); run on its own, it starts one.
# The journal and the host's output stay in BIN/../pascal_host/ for a look after a failure.
set -uo pipefail
. "$(dirname "$0")/lib/suite_start.sh" pascal_host "$@"
. "$(dirname "$0")/lib/checks.sh"
suite_out="$out"

for f in lyrobeDLL.dll lyrobe-standin.exe; do
  [ -f "$bin/$f" ] || { fail "pascal_host: $bin/$f is missing: build it first (make win)"; exit 1; }
done

# The compiler and the host, once per language mode.
. "$root/tests/suites/lib/bitness.sh"
lyrobe_fpc "$bin" || { fail "pascal_host: no Free Pascal compiler (scripts/fpc.sh)"; exit 1; }
# $ppc, $rtl, $fpc_target: hosts of the DLL's bitness
build_host() {  # build_host MODE_OPTION EXE_NAME
  local units="$out/units-$2"
  mkdir -p "$units"
  if "$ppc" -n $fpc_target -O2 $1 -Fu"$rtl" -Fl"$rtl" -Fu"$root/include" -FU"$units" -FE"$bin" \
      -o"$2.exe" "$root/tests/pascal/pascal_host.pas" >"$out/compile-$2.log" 2>&1; then
    pass "compile: unit and host in ${1:-the default mode} ($2.exe)"
  else
    fail "pascal_host: the Pascal host does not compile in ${1:-the default mode}" "$(cat "$out/compile-$2.log")"
    exit 1
  fi
}
build_host "" pascal_host
build_host -Mdelphi pascal_host_delphi

run_host() {  # run_host EXE_NAME: one run against a fresh stand-in, then its journal
  host="$1"
  out="$suite_out/$host"
  mkdir -p "$out"
  echo "== $host.exe"

  # The stand-in, journalling every message it receives. The wine process is the stand-in itself,
  # so its pid is the one to wait for and, if it will not close, to end.
  journal="$out/journal.txt"
  STANDIN_LOG="$out/standin.log" standin_start --journal "$(winpath "$journal")"

  # The host waits for the stand-in's window itself. Its output goes to a file, not a pipe: a
  # Wine helper process started along with it may keep a pipe open after the host has ended.
  # Every sent message waits without a time-out, so a hang ends here, not in the test runner.
  run_cmd timeout 120 wine "$bin/$host.exe"
  host_rc=$RC
  printf '%s\n' "$OUT" >"$out/host.log"
  [ -z "$ERR" ] || printf '%s\n' "$ERR" >>"$out/host.log"
  cat "$out/host.log"
  if [ "$host_rc" != 0 ] || ! grep -q '^pascal_host: all checks passed$' "$out/host.log"; then
    if [ "$host_rc" = 124 ]; then
      fail "$host: the Pascal host hung (ended after 120 s)"
    else
      fail "$host: the Pascal host reported failures (exit status $host_rc)"
    fi
  fi

  # Close the stand-in through the library, as a host would, and wait for it to go.
  timeout 30 wine "$bin/$host.exe" close >/dev/null 2>&1 || true
  standin_ended 10 || fail "$host: the stand-in did not close on CloseWinAmp"
  standin_stop
  if [ ! -s "$journal" ]; then
    fail "$host: the stand-in wrote no journal at $journal"
    return
  fi

  # What the stand-in must have received on selector 100, in order: one line per message,
  # "CODE sent|posted". The texts are the host's cases, as printf formats: the run-time string
  # (with character 233), the constant, the empty string, and a string with a NUL inside.
  texts=('C:\\music\\caf\351 7.mp3' 'C:\\music\\track01.mp3' '' 'x\000y')
  transfer() {  # transfer MODE: the runs of all four texts, each ended by 0
    local t
    for t in "${texts[@]}"; do
      printf "$t" | od -An -v -tu1 | tr -s ' ' '\n' | sed '/^$/d' | sed "s/\$/ $1/"
      echo "0 $1"
    done
  }
  {
    transfer posted  # AddFileToList
    transfer sent    # AddFileToListNow
    transfer posted  # ChangeDirectory
  } >"$out/expected.txt"

  # The journal's selector-100 messages in the same form. A line holds time, message, wParam,
  # lParam and sent|posted; the message may be named (WM_USER) or numbered (1024, 0x400).
  tr -d '\r' <"$journal" | awk -F'[ \t,;]+' '
    function num(s,   v, i, d) {
      if (s !~ /^0[xX]/) return s + 0
      v = 0
      for (i = 3; i <= length(s); i++) {
        d = index("0123456789abcdef", tolower(substr(s, i, 1))) - 1
        if (d < 0) return -1
        v = v * 16 + d
      }
      return v
    }
    {
      n = 0
      for (i = 1; i <= NF; i++) if ($i != "") f[++n] = $i
      if (n < 5) next
      msg = f[2]
      if (msg != "WM_USER" && num(msg) != 1024) next
      if (num(f[4]) != 100) next
      print num(f[3]) " " f[5]
    }' >"$out/received.txt"

  if ! diff -u "$out/expected.txt" "$out/received.txt" >"$out/journal.diff"; then
    fail "$host: the stand-in's selector-100 messages differ from the texts passed" \
      "(expected vs received, one line per message: code sent|posted; journal: $journal)" \
      "$(head -n 40 "$out/journal.diff")"
  else
    pass "journal ($host): $(wc -l <"$out/expected.txt") selector-100 messages, codes and sent/posted exact"
  fi

  # The captions that SetAmpCaption gave the stand-in (sent WM_SETTEXT), in the journal's quoted
  # form: each case follows a placeholder, and the text stops at its first NUL.
  captions=('"C:\\music\\caf\xE9 7.mp3"' '"C:\\music\\track01.mp3"' '""' '"x"')
  for c in "${captions[@]}"; do printf '"placeholder"\n%s\n' "$c"; done >"$out/expected-captions.txt"
  tr -d '\r' <"$journal" | sed -n 's/^[0-9]* WM_SETTEXT -\{0,1\}[0-9]* -\{0,1\}[0-9]* sent //p' \
    >"$out/received-captions.txt"
  if ! diff -u "$out/expected-captions.txt" "$out/received-captions.txt" >"$out/captions.diff"; then
    fail "$host: the captions the stand-in received differ from the texts passed" \
      "$(head -n 40 "$out/captions.diff")"
  else
    pass "journal ($host): $(wc -l <"$out/expected-captions.txt") captions set, exact"
  fi
}

run_host pascal_host
run_host pascal_host_delphi

# ---- The host library (lyrobeHost.dll) through the unit ---------------------------------------
# tests/pascal/host_library.pas in both modes, each against a fresh stand-in with a journal: its
# own PASS/FAIL lines (codes, values, UTF-8 texts), then the journal lines of its acts between
# its marks, as the C++ host's (lib/host_acts.sh). A host that calls none of the host library's
# functions does not import lyrobeHost.dll.
. "$root/tests/suites/lib/host_acts.sh"
out="$suite_out"
for host in pascal_host pascal_host_delphi; do
  x86_64-w64-mingw32-objdump -p "$bin/$host.exe" | sed -n 's/^[[:space:]]*DLL Name: //p' >"$out/$host.imports"
  ! grep -qi '^lyrobeHost.dll$' "$out/$host.imports"
  check "$host: a host that calls no lyrobe_host_* function does not import lyrobeHost.dll" $? \
    "it imports: $(tr '\n' ' ' <"$out/$host.imports")"
done
if [ -f "$bin/lyrobeHost.dll" ]; then
  for mode in "" -Mdelphi; do
    host=host_library${mode:+_delphi}
    out="$suite_out/$host"
    mkdir -p "$out/units"
    if "$ppc" -n $fpc_target -O2 $mode -Fu"$rtl" -Fl"$rtl" -Fu"$root/include" -FU"$out/units" -FE"$bin" \
        -o"$host.exe" "$root/tests/pascal/host_library.pas" >"$out/compile.log" 2>&1; then
      pass "compile: the host library's Pascal host in ${mode:-the default mode} ($host.exe)"
    else
      fail "pascal_host: the host library's Pascal host does not compile in ${mode:-the default mode}" "$(cat "$out/compile.log")"
      continue
    fi
    run_library_host "$host.exe" "host_library: all checks passed" "$host"
  done
else
  fail "pascal_host: $bin/lyrobeHost.dll is missing: build it first (make win)"
fi

suite_end
