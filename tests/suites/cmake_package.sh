#!/usr/bin/env bash
# cmake_package.sh BIN: the dist zip as a host developer gets it.
#
# Builds the zip with scripts/dist.sh (into BIN/../cmake_package/), checks its versioned name
# and its exact file list, checks that its README names no file it does not hold, unpacks it
# into a folder outside the tree, and there configures and builds tests/cmake_consumer with
# find_package(lyrobe CONFIG REQUIRED) and a MinGW toolchain file of its own; then runs the
# consumer against the unpacked stand-in and lyrobe.exe --version.
#
# Meant to run inside a Wine session (scripts/run-tests.sh); run on its own, it starts one.
set -u
. "$(dirname "$0")/lib/suite_start.sh" cmake_package "$@"
. "$(dirname "$0")/lib/checks.sh"

version="$(cat "$bin/../generated/lyrobe_version.txt")"
name="lyrobe-$version"
# The zip's package of the tested build's bitness: x86/ (i686) for the 32-bit build, x64/
# (x86_64) for the 64-bit one; a configuration of the other bitness is refused.
. "$root/tests/suites/lib/bitness.sh"
if [ "$(lyrobe_machine "$bin/lyrobeDLL.dll")" = x86-64 ]; then
  arch=x64 triple=x86_64 processor=AMD64 bits=64bit other=i686 other_bits=32-bit
else
  arch=x86 triple=i686 processor=X86 bits=32bit other=x86_64 other_bits=64-bit
fi
if ! zip="$("$root/scripts/dist.sh" "$bin/.." "$out/dist" 2>"$out/dist.log")"; then
  cat "$out/dist.log"; fail "cmake_package: scripts/dist.sh failed"; exit 1
fi
[ "$zip" = "$out/dist/$name.zip" ] && [ -f "$zip" ] &&
  pass "cmake_package: the zip is named after the project's version: $name.zip" || fail "cmake_package: the zip is $zip"

# Every file of the zip, exactly.
LC_ALL=C sort >"$out/expected-files.txt" <<LIST
$name/$arch/README.md
$name/$arch/bin/lyrobe-standin.exe
$name/$arch/bin/lyrobe.exe
$name/$arch/bin/lyrobeDLL.dll
$name/$arch/bin/lyrobeHost.dll
$name/$arch/docs/cli.md
$name/$arch/docs/host.md
$name/$arch/docs/reference.md
$name/$arch/docs/serve-page.md
$name/$arch/docs/serve.md
$name/$arch/docs/standin.md
$name/$arch/include/lyrobe.h
$name/$arch/include/lyrobe.hpp
$name/$arch/include/lyrobe.pas
$name/$arch/include/lyrobe_host.h
$name/$arch/include/lyrobe_host_table.h
$name/$arch/include/lyrobe_table.h
$name/$arch/lib/cmake/lyrobe/lyrobeConfig.cmake
$name/$arch/lib/cmake/lyrobe/lyrobeConfigVersion.cmake
$name/$arch/lib/liblyrobeDLL.a
$name/$arch/lib/liblyrobeHost.a
$name/$arch/lib/lyrobeDLL.def
$name/$arch/lib/lyrobeDLL.lib
$name/$arch/lib/lyrobeHost.def
$name/$arch/lib/lyrobeHost.lib
LIST
python3 -c 'import sys, zipfile; print("\n".join(zipfile.ZipFile(sys.argv[1]).namelist()))' "$zip" |
  grep -v '/$' | LC_ALL=C sort >"$out/files.txt"
if diff -u "$out/expected-files.txt" "$out/files.txt" >"$out/files.diff"; then
  pass "cmake_package: the zip holds exactly the $(wc -l <"$out/files.txt") files listed"
else
  cat "$out/files.diff"; fail "cmake_package: the zip's files differ"
fi

# Outside the tree: the unpacked zip, the consumer's sources and a toolchain file, nothing else.
away="$(mktemp -d)"
at_exit 'rm -rf "$away"'
python3 -m zipfile -e "$zip" "$away"
pkg="$away/$name/$arch"

# The zip's README names only files the zip holds, and nothing of the repository.
grep -oE '(bin|include|lib|docs)/[A-Za-z0-9_.-]+(/[A-Za-z0-9_.-]+)*' "$pkg/README.md" | LC_ALL=C sort -u \
  >"$out/readme-paths.txt"
missing=""
while read -r p; do [ -e "$pkg/$p" ] || missing="$missing $p"; done <"$out/readme-paths.txt"
[ -z "$missing" ] && pass "cmake_package: every path the zip's README names is in the zip ($(wc -l <"$out/readme-paths.txt") paths)" ||
  fail "cmake_package: the zip's README names paths the zip does not hold:$missing"
if grep -nE '(scripts|build|tools|tests|src)/|\bmake\b' "$pkg/README.md" >"$out/readme-repo.txt"; then
  cat "$out/readme-repo.txt"; fail "cmake_package: the zip's README points into the repository"
else
  pass "cmake_package: the zip's README points nowhere into the repository"
fi

# Every path that a program's --help names (lyrobe --help, each command's --help, the
# stand-in's --help) is in the zip: run from the unpacked folder, as a user would.
# The commands' helps are asked eight at a time (each is a Wine process start).
mkdir -p "$out/help"
wine "$pkg/bin/lyrobe.exe" --help </dev/null >"$out/help/_lyrobe.txt" 2>&1
wine "$pkg/bin/lyrobe-standin.exe" --help </dev/null >"$out/help/_standin.txt" 2>&1
tr -d '\r' <"$out/help/_lyrobe.txt" | sed -nE 's/^  ([a-z]+)  .*/\1/p' |
  PKG="$pkg" HELP="$out/help" xargs -P 8 -I{} sh -c \
    'wine "$PKG/bin/lyrobe.exe" {} --help </dev/null >"$HELP/{}.txt" 2>&1'
for f in "$out"/help/*.txt; do echo "== $(basename "$f" .txt)"; tr -d '\r' <"$f"; done >"$out/help.txt"
grep -oE '(bin|include|lib|docs)/[A-Za-z0-9_.-]+(/[A-Za-z0-9_.-]+)*' "$out/help.txt" | LC_ALL=C sort -u \
  >"$out/help-paths.txt"
missing=""
while read -r p; do [ -e "$pkg/$p" ] || missing="$missing $p"; done <"$out/help-paths.txt"
commands="$(grep -c '^== [a-z]' "$out/help.txt")"
if [ -z "$missing" ] && grep -qx 'docs/serve.md' "$out/help-paths.txt" && [ "$commands" -gt 20 ]; then
  pass "cmake_package: every path that --help names is in the zip ($(tr '\n' ' ' <"$out/help-paths.txt")in the help of lyrobe, its $commands commands and the stand-in)"
else
  fail "cmake_package: --help names paths the zip does not hold:${missing:- (none found: $commands commands)}"
fi

cp -r "$root/tests/cmake_consumer" "$away/consumer"
cat >"$away/mingw.cmake" <<'TOOLCHAIN'
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER i686-w64-mingw32-gcc)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++)
set(CMAKE_RC_COMPILER i686-w64-mingw32-windres)
TOOLCHAIN
sed -i "s/i686/$triple/g" "$away/mingw.cmake"
if cmake -S "$away/consumer" -B "$away/build" -DCMAKE_TOOLCHAIN_FILE="$away/mingw.cmake" \
     -DCMAKE_PREFIX_PATH="$pkg" -DCMAKE_BUILD_TYPE=Release >"$out/configure.log" 2>&1; then
  pass "cmake_package: find_package(lyrobe CONFIG REQUIRED) finds the unpacked zip"
else
  cat "$out/configure.log"; fail "cmake_package: the consumer does not configure"; exit 1
fi
grep -q "^-- lyrobe package: version $version\$" "$out/configure.log" &&
  pass "cmake_package: the package's version is $version" || fail "cmake_package: the package's version: $(grep 'package: version' "$out/configure.log")"
grep -q "^-- lyrobe package: import library $pkg/lib/liblyrobeDLL.a\$" "$out/configure.log" &&
  pass "cmake_package: MinGW gets the GNU import library" || fail "cmake_package: import library: $(grep 'import library' "$out/configure.log")"
grep -q "^-- lyrobe package: include $pkg/include\$" "$out/configure.log" &&
  pass "cmake_package: the include folder is the zip's" || fail "cmake_package: include: $(grep 'package: include' "$out/configure.log")"
grep -q "^-- lyrobe package: host import library $pkg/lib/liblyrobeHost.a\$" "$out/configure.log" &&
  pass "cmake_package: lyrobe::host gives MinGW the GNU import library of the host library" ||
  fail "cmake_package: host import library: $(grep 'host import library' "$out/configure.log")"
grep -q "^-- lyrobe package: host library $pkg/bin/lyrobeHost.dll, with lyrobe::lyrobe\$" "$out/configure.log" &&
  pass "cmake_package: lyrobe::host is lyrobeHost.dll, and links lyrobe::lyrobe along" ||
  fail "cmake_package: host library: $(grep 'host library' "$out/configure.log")"
if cmake --build "$away/build" >"$out/build.log" 2>&1 && [ -f "$away/build/lyrobeDLL.dll" ] &&
   [ -f "$away/build/lyrobeHost.dll" ] && [ -f "$away/build/consumer_host.exe" ]; then
  pass "cmake_package: the consumers of both targets build, with the DLLs copied next to them"
else
  cat "$out/build.log"; fail "cmake_package: the consumer does not build"; exit 1
fi

# The other toolchains, configured only: an MSVC-ABI one (clang for $triple-pc-windows-msvc; this
# machine has no MSVC C runtime to link a whole program with) gets the MSVC import library,
# and one of the other bitness is refused, since the package holds one image.
cat >"$away/msvc.cmake" <<'TOOLCHAIN'
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR X86)
set(CMAKE_C_COMPILER clang)
set(CMAKE_C_COMPILER_TARGET i686-pc-windows-msvc)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_CXX_COMPILER_TARGET i686-pc-windows-msvc)
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
TOOLCHAIN
sed -i "s/i686/$triple/; s/X86/$processor/" "$away/msvc.cmake"
cmake -S "$away/consumer" -B "$away/build-msvc" -DCMAKE_TOOLCHAIN_FILE="$away/msvc.cmake" \
  -DCMAKE_PREFIX_PATH="$pkg" >"$out/configure-msvc.log" 2>&1
grep -q "^-- lyrobe package: import library $pkg/lib/lyrobeDLL.lib\$" "$out/configure-msvc.log" &&
  grep -q "^-- lyrobe package: host import library $pkg/lib/lyrobeHost.lib\$" "$out/configure-msvc.log" &&
  pass "cmake_package: an MSVC-ABI toolchain gets lyrobeDLL.lib and lyrobeHost.lib" ||
  { tail -n 20 "$out/configure-msvc.log"; fail "cmake_package: the MSVC-ABI configuration did not get lyrobeDLL.lib and lyrobeHost.lib"; }
sed "s/$triple/$other/g" "$away/mingw.cmake" >"$away/mingw-other.cmake"
if cmake -S "$away/consumer" -B "$away/build-other" -DCMAKE_TOOLCHAIN_FILE="$away/mingw-other.cmake" \
     -DCMAKE_PREFIX_PATH="$pkg" >"$out/configure-other.log" 2>&1; then
  fail "cmake_package: a $other_bits configuration accepted the $bits package"
elif grep -q "lyrobeConfig.cmake, version: $version ($bits)" "$out/configure-other.log"; then
  pass "cmake_package: a $other_bits configuration is refused: the package is $bits"
else
  tail -n 20 "$out/configure-other.log"; fail "cmake_package: the $other_bits configuration failed for another reason"
fi

# The consumer against the zip's own stand-in.
STANDIN="$pkg/bin/lyrobe-standin.exe" STANDIN_LOG="$out/standin.log" standin_start --version 8198
run_cmd timeout 60 wine "$away/build/consumer.exe"
printf '%s\n' "$OUT"
[ -z "$ERR" ] || printf '%s\n' "$ERR"
check "cmake_package: the consumer ran under Wine with every check passed" $RC "consumer.exe exited $RC"
standin_ended || fail "cmake_package: the stand-in is still running after CloseWinAmp"
STANDIN="$pkg/bin/lyrobe-standin.exe" STANDIN_LOG="$out/standin-host.log" standin_start --version 8198
run_cmd timeout 60 wine "$away/build/consumer_host.exe"
printf '%s\n' "$OUT"
[ -z "$ERR" ] || printf '%s\n' "$ERR"
check "cmake_package: the consumer of lyrobe::host ran under Wine with every check passed" $RC "consumer_host.exe exited $RC"
standin_ended || fail "cmake_package: the stand-in is still running after the host library's close"

# The README's hosts, each code block compiled with the MinGW command that follows it (which
# names the block's file: loaded.c, linked.c, status.c, status.cpp) in a copy of the zip's
# folder, and run against a fresh stand-in.
examples="$away/examples"
cp -r "$pkg" "$examples"
cp "$pkg/bin/lyrobeDLL.dll" "$pkg/bin/lyrobeHost.dll" "$examples/"
awk -v dir="$examples" -v triple="$triple" '
  /^```(c|cpp)$/ { n++; file = dir "/example" n; next }
  /^```$/ { file = ""; next }
  file != "" { print > file; next }
  n && !cmd[n] && index($0, "MinGW: `" triple "-w64-mingw32-g") == 1 {
    cmd[n] = 1; c = substr($0, 9); sub(/`\.?$/, "", c); print n "\t" c > (dir "/commands.txt")
  }' "$pkg/README.md"
declare -A expected=(
  [loaded.c]="player version 8198"
  [linked.c]="player version 8198 (2.06)"
  [status.c]="0 entries, stopped"
  [status.cpp]="0 entries, stopped"
)
declare -A seen=()
while IFS=$'\t' read -r n cmd; do
  file="$(printf '%s' "$cmd" | grep -oE '[a-z_]+\.(c|cpp)\b' | head -n 1)"
  exe="$(printf '%s' "$cmd" | sed -n 's/.* -o \([^ ]*\).*/\1/p')"
  what="the README's host $file"
  [ -n "$file" ] && [ -n "$exe" ] && [ -n "${expected[$file]:-}" ] ||
    { fail "cmake_package: the README's code block $n: its command names no known host: $cmd"; continue; }
  seen[$file]=1
  cp "$examples/example$n" "$examples/$file"
  if ! (cd "$examples" && eval "$cmd -Wall -Wextra -Werror") >"$out/example$n.log" 2>&1; then
    cat "$out/example$n.log"; fail "cmake_package: $what does not compile with: $cmd"; continue
  fi
  wine "$pkg/bin/lyrobe-standin.exe" --version 8198 </dev/null >/dev/null 2>&1 &
  example_standin=$!
  for _ in $(seq 1 100); do  # until its window answers
    wine "$pkg/bin/lyrobe.exe" find </dev/null >/dev/null 2>&1 && break
    sleep 0.1
  done
  (cd "$examples" && timeout 60 wine "$examples/$exe") </dev/null >"$out/example$n.raw" 2>&1
  rc=$?
  got="$(tr -d '\r' <"$out/example$n.raw")"
  wine "$pkg/bin/lyrobe.exe" close </dev/null >/dev/null 2>&1
  for _ in $(seq 1 100); do kill -0 "$example_standin" 2>/dev/null || break; sleep 0.05; done
  kill "$example_standin" 2>/dev/null
  [ $rc -eq 0 ] && [ "$got" = "${expected[$file]}" ]
  check "cmake_package: $what compiles with its own command and prints '$got'" $? "$what exited $rc and printed '$got'"
done <"$examples/commands.txt"
for file in "${!expected[@]}"; do
  [ -n "${seen[$file]:-}" ] || fail "cmake_package: the README has no code block with a MinGW command for $file"
done

# The README's Pascal hosts (the exports' and the host library's), each compiled by Free Pascal
# of this bitness with the zip's unit, in the default mode and in -Mdelphi, and run against a
# fresh stand-in in a copy of the zip's folder.
. "$root/tests/suites/lib/bitness.sh"
declare -A pascal_expected=([host]="player version 8198" [host_status]="0 entries")
awk -v dir="$examples" '/^```pascal$/ { n++; file = dir "/pascal" n ".pas"; next }
  /^```$/ { file = ""; next } file != "" { print > file }' "$pkg/README.md"
if ! lyrobe_fpc "$bin"; then
  fail "cmake_package: no Free Pascal compiler for the README's Pascal hosts"
else
  declare -A pascal_seen=()
  for src in "$examples"/pascal*.pas; do
    [ -f "$src" ] || continue
    program="$(sed -n 's/^program \([a-z_]*\);$/\1/p' "$src")"
    want="${pascal_expected[$program]:-}"
    [ -n "$want" ] || { fail "cmake_package: the README's Pascal block $(basename "$src") is no known host ($program)"; continue; }
    pascal_seen[$program]=1
    cp "$src" "$examples/$program.pas"
    for mode in "" -Mdelphi; do
      what="the README's Pascal host $program.pas${mode:+ ($mode)}"
      units="$examples/units-$program$mode"
      mkdir -p "$units"
      if ! "$ppc" -n $fpc_target $mode -Fu"$rtl" -Fl"$rtl" -Fu"$examples/include" -FU"$units" -FE"$examples" \
           "$examples/$program.pas" >"$out/pascal-$program$mode.log" 2>&1; then
        fail "cmake_package: $what does not compile" "$(cat "$out/pascal-$program$mode.log")"; continue
      fi
      STANDIN="$pkg/bin/lyrobe-standin.exe" STANDIN_LOG="$out/standin-$program.log" standin_start --version 8198
      for _ in $(seq 1 100); do wine "$pkg/bin/lyrobe.exe" find </dev/null >/dev/null 2>&1 && break; sleep 0.1; done
      (cd "$examples" && timeout 60 wine "$examples/$program.exe") </dev/null >"$out/pascal-$program.raw" 2>&1
      rc=$?
      got="$(tr -d '\r' <"$out/pascal-$program.raw")"
      standin_stop
      [ $rc -eq 0 ] && [ "$got" = "$want" ]
      check "cmake_package: $what compiles with the zip's unit and prints '$got'" $? "$what exited $rc and printed '$got'"
    done
  done
  for program in "${!pascal_expected[@]}"; do
    [ -n "${pascal_seen[$program]:-}" ] || fail "cmake_package: the README has no Pascal block of program $program"
  done
fi

# The README's stand-in recipe, run as it stands in the unpacked folder (in this suite's Wine
# prefix): the stand-in starts, the first command waits for it, status answers, close ends it.
awk '/^```sh$/ { n++; next } /^```$/ { if (n) done[n] = 1; next }
  n && !done[n] { block[n] = block[n] $0 "\n" }
  END { for (i = 1; i <= n; i++) if (block[i] ~ /lyrobe-standin/) printf "%s", block[i] }' \
  "$pkg/README.md" >"$out/recipe.sh"
if grep -q 'lyrobe-standin.exe' "$out/recipe.sh" && grep -q 'lyrobe.exe close' "$out/recipe.sh"; then
  (cd "$pkg" && timeout 60 bash "$out/recipe.sh") </dev/null >"$out/recipe.raw" 2>&1
  rc=$?
  wait 2>/dev/null  # the recipe's stand-in, started with &, has ended on close
  tr -d '\r' <"$out/recipe.raw" >"$out/recipe.log"
  if [ $rc -eq 0 ] && grep -q 'stopped' "$out/recipe.log" && [ -s "$pkg/journal.txt" ]; then
    pass "cmake_package: the README's stand-in recipe runs: status answers, the journal is written"
  else
    cat "$out/recipe.log"; fail "cmake_package: the README's stand-in recipe exited $rc"
  fi
else
  fail "cmake_package: the README has no stand-in recipe ending in close"
fi

# The programs carry the same version.
wine "$pkg/bin/lyrobe.exe" --version </dev/null >"$out/version.raw" 2>&1
got="$(tr -d '\r' <"$out/version.raw")"
[ "$got" = "lyrobe $version" ] && pass "cmake_package: lyrobe --version prints 'lyrobe $version'" ||
  fail "cmake_package: lyrobe --version printed '$got'"
suite_end
