#!/usr/bin/env bash
# dist.sh BUILD_DIR [OUT_DIR]: the zip for host developers, OUT_DIR/lyrobe-VERSION.zip
# (default OUT_DIR: dist/), holding one folder lyrobe-VERSION/ with
#   README.md                 the zip's own README (scripts/dist-README.md)
#   bin/                      lyrobeDLL.dll, lyrobe.exe, lyrobe-standin.exe
#   include/                  lyrobe.h, lyrobe.pas
#   lib/                      lyrobeDLL.lib (MSVC), liblyrobeDLL.a (MinGW), lyrobeDLL.def
#   lib/cmake/lyrobe/         lyrobeConfig.cmake, lyrobeConfigVersion.cmake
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
top="$stage/$name"
mkdir -p "$top/bin" "$top/include" "$top/lib/cmake/lyrobe" "$out"
cp "$bin/lyrobeDLL.dll" "$bin/lyrobe.exe" "$bin/lyrobe-standin.exe" "$top/bin/"
cp "$bin/lyrobeDLL.lib" "$bin/liblyrobeDLL.a" "$root/src/abi/lyrobeDLL.def" "$top/lib/"
cp "$root/cmake/lyrobeConfig.cmake" "$build/package/lyrobeConfigVersion.cmake" \
  "$top/lib/cmake/lyrobe/"
cp "$root/include/lyrobe.h" "$root/include/lyrobe.pas" "$top/include/"
sed "s/@VERSION@/$version/g" "$root/scripts/dist-README.md" >"$top/README.md"
out="$(cd "$out" && pwd)"
rm -f "$out"/lyrobe-*.zip "$out/lyrobe.zip"
(cd "$stage" && TZ=UTC zip -qrX "$out/$name.zip" "$name")
echo "$out/$name.zip"
