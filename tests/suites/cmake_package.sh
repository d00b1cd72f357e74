#!/usr/bin/env bash
# cmake_package.sh BIN: the dist zip as a host developer gets it.
#
# Builds the zip with scripts/dist.sh (into BIN/../cmake_package/), checks its versioned name
# and its exact file list, checks that its README names no file it does not hold, unpacks it
# into a folder outside the tree, and there configures and builds tests/cmake_consumer with
# find_package(lyrobe CONFIG REQUIRED) and a MinGW toolchain file of its own; then runs the
# consumer against the unpacked stand-in and lyrobe.exe --version.
#
# Meant to run inside a Wine session (scripts/run-wine-tests.sh); run on its own, it starts one.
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
cat >"$out/expected-files.txt" <<LIST
$name/$arch/README.md
$name/$arch/bin/lyrobe-standin.exe
$name/$arch/bin/lyrobe.exe
$name/$arch/bin/lyrobeDLL.dll
$name/$arch/bin/lyrobeHost.dll
$name/$arch/include/lyrobe.h
$name/$arch/include/lyrobe.pas
$name/$arch/include/lyrobe_table.h
$name/$arch/lib/cmake/lyrobe/lyrobeConfig.cmake
$name/$arch/lib/cmake/lyrobe/lyrobeConfigVersion.cmake
$name/$arch/lib/liblyrobeDLL.a
$name/$arch/lib/lyrobeDLL.def
$name/$arch/lib/lyrobeDLL.lib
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
grep -oE '(bin|include|lib)/[A-Za-z0-9_.-]+(/[A-Za-z0-9_.-]+)*' "$pkg/README.md" | LC_ALL=C sort -u \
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

cp -r "$root/tests/cmake_consumer" "$away/consumer"
cat >"$away/mingw.cmake" <<'TOOLCHAIN'
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER i686-w64-mingw32-gcc)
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
if cmake --build "$away/build" >"$out/build.log" 2>&1 && [ -f "$away/build/lyrobeDLL.dll" ]; then
  pass "cmake_package: the consumer builds, with the DLL copied next to it"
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
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
TOOLCHAIN
sed -i "s/i686/$triple/; s/X86/$processor/" "$away/msvc.cmake"
cmake -S "$away/consumer" -B "$away/build-msvc" -DCMAKE_TOOLCHAIN_FILE="$away/msvc.cmake" \
  -DCMAKE_PREFIX_PATH="$pkg" >"$out/configure-msvc.log" 2>&1
grep -q "^-- lyrobe package: import library $pkg/lib/lyrobeDLL.lib\$" "$out/configure-msvc.log" &&
  pass "cmake_package: an MSVC-ABI toolchain gets lyrobeDLL.lib" ||
  { tail -n 20 "$out/configure-msvc.log"; fail "cmake_package: the MSVC-ABI configuration did not get lyrobeDLL.lib"; }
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

# The README's two C hosts, compiled with its own commands (MinGW) in a copy of the zip's
# folder, each run against a fresh stand-in: the loaded one, then the linked one.
examples="$away/examples"
cp -r "$pkg" "$examples"
awk -v dir="$examples" '/^```c$/ { n++; file = dir "/example" n ".c"; next }
  /^```$/ { file = ""; next } file != "" { print > file }' "$pkg/README.md"
cp "$pkg/bin/lyrobeDLL.dll" "$examples/"
commands=("$(sed -n 's/^MinGW: `\('"$triple"'-w64-mingw32-gcc [^`]*loaded[^`]*\)`\.$/\1/p' "$pkg/README.md")"
          "$(sed -n 's/^MinGW: `\('"$triple"'-w64-mingw32-gcc [^`]*linked[^`]*\)`\.$/\1/p' "$pkg/README.md")")
expected=("player version 8198" "player version 8198 (2.06)")
for i in 0 1; do
  what="the README's $([ $i = 0 ] && echo loaded || echo linked) C host"
  src="$examples/example$((i + 1)).c"
  cmd="${commands[$i]}"
  exe="$(printf '%s' "$cmd" | sed -n 's/.* -o \([^ ]*\).*/\1/p')"
  [ -f "$src" ] && [ -n "$cmd" ] && [ -n "$exe" ] || { fail "cmake_package: $what: no code block or command"; continue; }
  # The command names its own source file (loaded.c, linked.c): that is the code block.
  cp "$src" "$examples/$(printf '%s' "$cmd" | grep -oE '[a-z]+\.c' | head -n 1)"
  if ! (cd "$examples" && eval "$cmd -Wall -Wextra -Werror") >"$out/example$i.log" 2>&1; then
    cat "$out/example$i.log"; fail "cmake_package: $what does not compile with: $cmd"; continue
  fi
  wine "$pkg/bin/lyrobe-standin.exe" --version 8198 </dev/null >/dev/null 2>&1 &
  example_standin=$!
  for _ in $(seq 1 100); do  # until its window answers
    wine "$pkg/bin/lyrobe.exe" find </dev/null >/dev/null 2>&1 && break
    sleep 0.1
  done
  timeout 60 wine "$examples/$exe" </dev/null >"$out/example$i.raw" 2>&1
  rc=$?
  got="$(tr -d '\r' <"$out/example$i.raw")"
  wine "$pkg/bin/lyrobe.exe" close </dev/null >/dev/null 2>&1
  for _ in $(seq 1 100); do kill -0 "$example_standin" 2>/dev/null || break; sleep 0.05; done
  kill "$example_standin" 2>/dev/null
  [ $rc -eq 0 ] && [ "$got" = "${expected[$i]}" ]
  check "cmake_package: $what compiles and prints '$got'" $? "$what exited $rc and printed '$got'"
done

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
