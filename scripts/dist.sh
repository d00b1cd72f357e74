#!/usr/bin/env bash
# dist.sh BUILD_DIR: a zip for host developers with the DLL, its export table, the import
# library, the C header and the Pascal unit, the two tools and the README.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bin="$(cd "${1:-build/win}/bin" && pwd)"
out="$root/dist"
stage="$(mktemp -d)"
trap 'rm -rf "$stage"' EXIT
mkdir -p "$stage/lyrobe/include" "$stage/lyrobe/lib" "$out"
cp "$bin/lyrobeDLL.dll" "$bin/lyrobe.exe" "$bin/lyrobe-standin.exe" "$stage/lyrobe/"
cp "$root/src/abi/lyrobeDLL.def" "$bin/liblyrobeDLL.a" "$stage/lyrobe/lib/"
cp "$root/include/lyrobe.h" "$root/include/lyrobe.pas" "$stage/lyrobe/include/"
cp "$root/README.md" "$stage/lyrobe/"
rm -f "$out/lyrobe.zip"
(cd "$stage" && zip -qr "$out/lyrobe.zip" lyrobe)
echo "$out/lyrobe.zip"
