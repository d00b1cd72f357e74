#!/usr/bin/env bash
# msvc_host.sh BIN: a C host built the MSVC way, against the standalone stand-in player.
#
# tests/hosts/msvc_host.c is compiled by clang for i686-pc-windows-msvc (x86_64 for the 64-bit
# build) and linked by lld-link
# with BIN/lyrobeDLL.lib and import libraries of the few system functions it calls (made here
# with llvm-dlltool): no MinGW library, no start-up code, no C runtime. The only Windows
# headers on this machine are MinGW-w64's, which clang reads in this mode with
# -fno-ms-compatibility and _X86_ (_AMD64_) defined. The program goes to BIN, next to the DLL.
#
# Then the host library the same way: tests/hosts/msvc_host_lib.c, linked with BIN/lyrobeHost.lib.
#
# Meant to run inside a Wine session (scripts/run-tests.sh); run on its own, it starts one.
# The build files and the host's output stay in BIN/../msvc_host/.
set -u
. "$(dirname "$0")/lib/suite_start.sh" msvc_host "$@"
. "$(dirname "$0")/lib/checks.sh"

for f in lyrobeDLL.dll lyrobeDLL.lib lyrobe-standin.exe; do
  [ -f "$bin/$f" ] || { fail "msvc_host: $bin/$f is missing: build it first (make win)"; exit 1; }
done

# The host's bitness is the tested DLL's: i686 for the 32-bit build, x86_64 for the 64-bit one
# (where symbols carry no @N).
. "$root/tests/suites/lib/bitness.sh"
if [ "$(lyrobe_machine "$bin/lyrobeDLL.dll")" = x86-64 ]; then
  triple=x86_64 machine=x64 dlltool_machine=i386:x86-64 cpu=_AMD64_ undecorate='s/@[0-9]*$//'
else
  triple=i686 machine=x86 dlltool_machine=i386 cpu=_X86_ undecorate=''
fi

# Import libraries of the system functions the host calls, in the MSVC format.
printf 'LIBRARY kernel32.dll\nEXPORTS\n%s\n' ExitProcess@4 FreeLibrary@4 GetModuleHandleA@4 \
  GetLastError@0 GetProcAddress@8 GetStdHandle@4 LoadLibraryA@4 SetLastError@4 Sleep@4 \
  WriteFile@20 >"$out/kernel32.def"
printf 'LIBRARY user32.dll\nEXPORTS\n%s\n' FindWindowA@8 IsWindow@4 wsprintfA >"$out/user32.def"
for lib in kernel32 user32; do
  [ -z "$undecorate" ] || sed -i "$undecorate" "$out/$lib.def"
  llvm-dlltool -m "$dlltool_machine" -k -d "$out/$lib.def" -l "$out/$lib.lib" || fail "msvc_host: llvm-dlltool $lib.lib"
done

# msvc_build NAME IMPORT_LIB: compiles tests/hosts/NAME.c the MSVC way and links BIN/NAME.exe
# with lld-link only (the import library and the two system ones); its log in $out/NAME.log.
msvc_build() {
  clang --target=$triple-pc-windows-msvc -std=c99 -O1 -Wall -Wextra -Werror \
    -fno-ms-compatibility -D$cpu -isystem /usr/$triple-w64-mingw32/include \
    -I"$root/include" -c "$root/tests/hosts/$1.c" -o "$out/$1.obj" >"$out/$1.log" 2>&1 &&
  lld-link /nologo /nodefaultlib /subsystem:console /machine:$machine /entry:HostMain \
    "$out/$1.obj" "$2" "$out/kernel32.lib" "$out/user32.lib" /out:"$bin/$1.exe" >>"$out/$1.log" 2>&1
}
# imported_dlls EXE: the DLLs of its import table, lower case, sorted, on one line.
imported_dlls() {
  "$triple-w64-mingw32-objdump" -p "$1" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z' |
    sort | tr '\n' ' '
}

if msvc_build msvc_host "$bin/lyrobeDLL.lib"; then
  pass "msvc_host: compiled by clang for $triple-pc-windows-msvc, linked by lld-link with lyrobeDLL.lib"
else
  fail "msvc_host: the MSVC-style host does not build" "$(cat "$out/msvc_host.log")"
  exit 1
fi

# Nothing but the DLL and the two system DLLs in its import table: no runtime DLL.
imports="$(imported_dlls "$bin/msvc_host.exe")"
[ "$imports" = "kernel32.dll lyrobedll.dll user32.dll " ]
check "msvc_host: the host imports lyrobeDLL.dll, kernel32.dll and user32.dll only" $? \
  "the host imports: $imports"

STANDIN_LOG="$out/standin.log" standin_start --version 8198

# The host prints its own PASS/FAIL line per check, and a last line when all passed.
run_cmd timeout 120 wine "$bin/msvc_host.exe"
printf '%s\n' "$OUT" >"$out/host.log"
[ -z "$ERR" ] || printf '%s\n' "$ERR" >>"$out/host.log"
cat "$out/host.log"
[ $RC -eq 0 ] && grep -q '^msvc_host: all checks passed$' "$out/host.log"
check "msvc_host: the host ran to its end with every check passed" $? "msvc_host.exe exited $RC"

if ! standin_ended; then
  fail "msvc_host: the stand-in is still running after CloseWinAmp"
else
  check "msvc_host: the stand-in closed with status 0" "$STANDIN_STATUS" "the stand-in exited $STANDIN_STATUS"
fi

# The host library the same way: tests/hosts/msvc_host_lib.c linked with lyrobeHost.lib, which
# imports nothing but lyrobeHost.dll and kernel32.dll (and user32.dll for FindWindowA).
if [ -f "$bin/lyrobeHost.lib" ] && [ -f "$bin/lyrobeHost.dll" ]; then
  if msvc_build msvc_host_lib "$bin/lyrobeHost.lib"; then
    pass "msvc_host: the host library's host, compiled by clang for $triple-pc-windows-msvc, linked by lld-link with lyrobeHost.lib"
  else
    fail "msvc_host: the MSVC-style host of the host library does not build" "$(cat "$out/msvc_host_lib.log")"
  fi
  imports="$(imported_dlls "$bin/msvc_host_lib.exe")"
  [ "$imports" = "kernel32.dll lyrobehost.dll user32.dll " ]
  check "msvc_host: the host library's host imports lyrobeHost.dll, kernel32.dll and user32.dll only" $? \
    "it imports: $imports"
  STANDIN_LOG="$out/standin-lib.log" standin_start --version 8198
  run_cmd timeout 120 wine "$bin/msvc_host_lib.exe"
  printf '%s\n' "$OUT" | tee "$out/host-lib.log"
  [ -z "$ERR" ] || printf '%s\n' "$ERR" | tee -a "$out/host-lib.log"
  [ $RC -eq 0 ] && grep -q '^msvc_host_lib: all checks passed$' <<<"$OUT"
  check "msvc_host: the host library's host ran to its end with every check passed" $? "msvc_host_lib.exe exited $RC"
  if standin_ended; then
    check "msvc_host: the stand-in closed on lyrobe_host_close, status 0" "$STANDIN_STATUS" "the stand-in exited $STANDIN_STATUS"
  else
    fail "msvc_host: the stand-in is still running after lyrobe_host_close"
  fi
else
  fail "msvc_host: $bin/lyrobeHost.lib or lyrobeHost.dll is missing: build it first (make win)"
fi
suite_end
