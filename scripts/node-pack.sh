#!/usr/bin/env bash
# node-pack.sh DEST X86_BIN [X64_BIN]: packs the npm package (bindings/node) with npm pack into
# DEST/lyrobe-VERSION.tgz, the 32-bit lyrobeDLL.dll and lyrobeHost.dll from X86_BIN as bin/x86
# and the 64-bit ones from X64_BIN as bin/x64 (without X64_BIN, a package for 32-bit hosts
# only: the tests of a 32-bit run). The package's version must be the project's (the build's, from the top project()
# of CMakeLists.txt). Prints the path.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
[ $# -ge 2 ] || { echo "usage: $0 DEST X86_BIN [X64_BIN]" >&2; exit 2; }
dest="$(mkdir -p "$1" && cd "$1" && pwd)"
version="$(cat "$2/../generated/lyrobe_version.txt" 2>/dev/null || true)"  # the build's, from project()
pkg_version="$(node -p 'require(process.argv[1]).version' "$root/bindings/node/package.json")"
if [ -z "$version" ] || [ "$pkg_version" != "$version" ]; then
  echo "node-pack.sh: bindings/node/package.json has version '$pkg_version', the project '$version'" >&2
  exit 1
fi
stage="$(mktemp -d "${TMPDIR:-/tmp}/lyrobe-npm.XXXXXX")"
trap 'rm -rf "$stage"' EXIT
cp -r "$root/bindings/node/lib" "$root/bindings/node/package.json" "$root/bindings/node/README.md" "$stage/"
dlls=(lyrobeDLL.dll lyrobeHost.dll)
mkdir -p "$stage/bin/x86"
for dll in "${dlls[@]}"; do cp "$2/$dll" "$stage/bin/x86/"; done
if [ -n "${3:-}" ]; then
  mkdir -p "$stage/bin/x64"
  for dll in "${dlls[@]}"; do cp "$3/$dll" "$stage/bin/x64/"; done
fi
npm="$("$root/scripts/node-deps.sh" npm-only | tail -n 1)/bin/npm"
tarball="$(cd "$stage" && "$npm" pack --pack-destination "$dest" --loglevel=error | tail -n 1)"
echo "$dest/$tarball"
