#!/usr/bin/env bash
# node-install.sh APP_DIR BIN: packs the npm package with the DLLs of the build of BIN (and of
# the other bitness when it is built; scripts/node-pack.sh) into APP_DIR/../pack, and installs
# the tarball into the fresh folder APP_DIR as a user does (npm install, offline, from the npm
# cache that scripts/node-deps.sh filled, for Windows and BIN's bitness). Prints the Windows
# node.exe to run there.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
[ $# -eq 2 ] || { echo "usage: $0 APP_DIR BIN" >&2; exit 2; }
app="$1" bin="$(cd "$2" && pwd)"
. "$root/tests/suites/lib/bitness.sh"
if [ "$(lyrobe_machine "$bin/lyrobeDLL.dll")" = x86-64 ]; then arch=x64 cpu=x64; else arch=x86 cpu=ia32; fi
cache="$("$root/scripts/node-deps.sh" "$arch" | tail -n 1)"
build="$(cd "$bin/../.." && pwd)"
x86_bin="$build/win/bin" x64_bin="$build/win64/bin"
[ -f "$x64_bin/lyrobeDLL.dll" ] || x64_bin=""
[ "$arch" = x86 ] || [ -n "$x64_bin" ] || { echo "node-install.sh: no 64-bit DLL" >&2; exit 1; }
rm -rf "$app"
mkdir -p "$app"
tarball="$("$root/scripts/node-pack.sh" "$app/../pack" "$x86_bin" $x64_bin)"
printf '{ "name": "lyrobe-host-app", "version": "0.0.0", "private": true }\n' >"$app/package.json"
(cd "$app" && "$cache/bin/npm" install --offline --cache "$cache/npm-cache" --os=win32 --cpu="$cpu" --force \
   --no-audit --no-fund --loglevel=error "$tarball" >&2)
echo "$cache/$arch/node_modules/node-win-$arch/bin/node.exe"
