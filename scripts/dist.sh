#!/usr/bin/env bash
# dist.sh BUILD_DIR [OUT_DIR [BUILD_DIR2]]: the zip for host developers, OUT_DIR/lyrobe-VERSION.zip
# (default OUT_DIR: dist/), holding one folder lyrobe-VERSION/ with a folder per image, x86/ for
# a 32-bit build and x64/ for a 64-bit one (make dist gives both), each a package of its own:
#   README.md                 the zip's own README (scripts/dist-README.md), for that image
#   bin/                      lyrobeDLL.dll, lyrobe.exe and the lyrobeHost.dll it runs on,
#                             lyrobe-standin.exe (the 32-bit player in both: the player stays a
#                             32-bit program)
#   include/                  lyrobe.h, lyrobe_table.h, lyrobe.pas, lyrobe_host.h,
#                             lyrobe_host_table.h, lyrobe.hpp
#                             (the same in both)
#   lib/                      lyrobeDLL.lib and lyrobeHost.lib (MSVC), liblyrobeDLL.a and
#                             liblyrobeHost.a (MinGW), lyrobeDLL.def and lyrobeHost.def
#   lib/cmake/lyrobe/         lyrobeConfig.cmake, lyrobeConfigVersion.cmake
#   docs/                     the manuals: host.md (the host library), cli.md (lyrobe.exe),
#                             serve.md and serve-page.md (lyrobe serve, its page and overlay),
#                             standin.md (the stand-in player), reference.md (the exports)
# VERSION is the project's one version, from the build (the top project() call).
# Prints the zip's path.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-build/win}" && pwd)"
bin="$build/bin"
out="${2:-$root/dist}"
version="$(cat "$build/generated/lyrobe_version.txt")"
[ -n "$version" ] || { echo "dist.sh: no version in $build/generated/lyrobe_version.txt" >&2; exit 1; }
name="lyrobe-$version"
stage="$(mktemp -d)"
trap 'rm -rf "$stage"' EXIT
mkdir -p "$out"

# The manuals every package carries (docs/): the ones a user of the zip reads; the tests' and
# the source tree's own (testing.md, layout.md) stay in the repository.
DOCS="host.md cli.md serve.md serve-page.md standin.md reference.md"

# One image's package, in x86/ or x64/ by the machine of the build's DLL.
package() {
  local build="$1" bin="$1/bin" def="$root/src/abi/defs/lyrobeDLL-x86.def" arch=x86 top
  local host_def="$root/src/host/defs/lyrobeHost-x86.def"
  . "$root/tests/suites/lib/bitness.sh"
  if [ "$(lyrobe_machine "$bin/lyrobeDLL.dll")" = x86-64 ]; then
    arch=x64 def="$root/src/abi/defs/lyrobeDLL-x64-implib.def"  # the 64-bit names: no @N
    host_def="$root/src/host/defs/lyrobeHost-x64.def"
  fi
  top="$stage/$name/$arch"
  mkdir -p "$top/bin" "$top/include" "$top/lib/cmake/lyrobe" "$top/docs"
  cp "$bin/lyrobeDLL.dll" "$bin/lyrobeHost.dll" "$bin/lyrobe.exe" "$bin/lyrobe-standin.exe" "$top/bin/"
  cp "$bin/lyrobeDLL.lib" "$bin/liblyrobeDLL.a" "$bin/lyrobeHost.lib" "$bin/liblyrobeHost.a" "$top/lib/"
  cp "$def" "$top/lib/lyrobeDLL.def"
  cp "$host_def" "$top/lib/lyrobeHost.def"
  cp "$root/cmake/lyrobeConfig.cmake" "$build/package/lyrobeConfigVersion.cmake" \
    "$top/lib/cmake/lyrobe/"
  cp "$root/include/lyrobe.h" "$root/include/lyrobe_table.h" "$root/include/lyrobe.pas" \
    "$root/include/lyrobe_host.h" "$root/include/lyrobe_host_table.h" "$root/include/lyrobe.hpp" \
    "$top/include/"
  local doc
  for doc in $DOCS; do cp "$root/docs/$doc" "$top/docs/"; done
  if [ "$arch" = x86 ]; then
    sed "s/@VERSION@/$version/g" "$root/scripts/dist-README.md" >"$top/README.md"
  else  # the same README for the 64-bit image: its toolchains and its Wine prefix
    sed -e "s/@VERSION@/$version/g" -e 's/a 32-bit Windows DLL/a 64-bit Windows DLL/' \
      -e 's/(32-bit;/(64-bit;/' -e 's/i686-w64-mingw32-/x86_64-w64-mingw32-/g' \
      -e 's/x86 prompt/x64 prompt/g' -e 's/win32 target/win64 target/' -e 's/-Pi386/-Px86_64/g' -e 's/-Twin32/-Twin64/g' \
      -e 's/dcc32/dcc64/g' -e 's/WINEARCH=win32/WINEARCH=win64/' \
      -e 's/for 32-bit builds only/for 64-bit builds only/' \
      "$root/scripts/dist-README.md" >"$top/README.md"
  fi
}
package "$build"
if [ -n "${3:-}" ]; then package "$(cd "$3" && pwd)"; fi
out="$(cd "$out" && pwd)"
rm -f "$out"/lyrobe-*.zip "$out/lyrobe.zip"
(cd "$stage" && TZ=UTC zip -qrX "$out/$name.zip" "$name")
echo "$out/$name.zip"
