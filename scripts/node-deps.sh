#!/usr/bin/env bash
# node-deps.sh [x86|x64]...: fetches Windows Node.js 22 and koffi (with its Windows binaries)
# from the npm registry into the cache, once: $LYROBE_NODE_CACHE (default ~/.cache/lyrobe/node),
# one folder per bitness, installed by `npm ci` from the pinned lockfiles in
# bindings/node/toolchain/ (npm checks every tarball against the lockfile's integrity).
# The npm cache beside them then serves the package tests' offline installs of the packed
# package (koffi and its binary).
# Prints nothing when everything is there; the last line is the cache folder.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cache="${LYROBE_NODE_CACHE:-$HOME/.cache/lyrobe/node}"
[ $# -gt 0 ] || set -- x86 x64
command -v npm >/dev/null || { echo "node-deps.sh: npm is missing (make deps installs it)" >&2; exit 1; }
mkdir -p "$cache"
exec 8>"$cache/.lock"
flock 8
for arch in "$@"; do
  case "$arch" in x86) cpu=ia32 ;; x64) cpu=x64 ;; *) echo "node-deps.sh: x86 or x64, not $arch" >&2; exit 2 ;; esac
  src="$root/bindings/node/toolchain/$arch"
  dest="$cache/$arch"
  stamp="$(sha256sum "$src/package-lock.json" | cut -d' ' -f1)"
  if [ -f "$dest/.ready" ] && [ "$(cat "$dest/.ready")" = "$stamp" ] && [ -f "$dest/node_modules/node-win-$arch/bin/node.exe" ]; then
    continue
  fi
  echo "node-deps: fetching Windows Node.js and koffi ($arch) into $dest" >&2
  rm -rf "$dest"
  mkdir -p "$dest"
  cp "$src/package.json" "$src/package-lock.json" "$dest/"
  # --force: node-win-* name their cpu "x86"/"x64", which npm never matches on Linux;
  # --ignore-scripts: nothing fetched is run here.
  (cd "$dest" && npm ci --cache "$cache/npm-cache" --os=win32 --cpu="$cpu" --force \
      --ignore-scripts --no-audit --no-fund --loglevel=error >/dev/null)
  # The registry's documents of koffi and its binary, for the offline install of the packed
  # package (npm ci above cached the tarballs only).
  koffi="$(node -p 'require(process.argv[1]).dependencies.koffi' "$src/package.json")"
  npm cache add --cache "$cache/npm-cache" --loglevel=error "koffi@$koffi" \
    "@koromix/koffi-win32-$cpu@$koffi" >/dev/null
  echo "$stamp" >"$dest/.ready"
done
echo "$cache"
