#!/usr/bin/env bash
# prefix-copy.sh TEMPLATE DEST: a Wine prefix of its own for a run, made from the project's
# template. The system folders (system32, syswow64: the built-in modules, over 1 GB in the
# 64-bit prefix) are hard-linked, not copied: Wine only reads them, and no test writes there (a
# run that rewrote a file in them in place would change the template). The registry and
# everything else are copied, since Wine rewrites them. With a dozen runs side by side this is
# the difference between a few and a few dozen gigabytes, and seconds of copying.
set -euo pipefail
template="$1" dest="$2"
[ -f "$template/system.reg" ] || { echo "prefix-copy.sh: $template is no Wine prefix" >&2; exit 1; }
mkdir -p "$dest"
linked=()
for d in system32 syswow64; do
  [ -d "$template/drive_c/windows/$d" ] && linked+=("--exclude=./drive_c/windows/$d")
done
# Everything but the linked folders, as it is (links, owners, times).
tar -C "$template" "${linked[@]}" -cf - . | tar -C "$dest" -xf -
for d in system32 syswow64; do
  [ -d "$template/drive_c/windows/$d" ] && cp -al "$template/drive_c/windows/$d" "$dest/drive_c/windows/$d"
done
rm -f "$dest/.update-timestamp.lock"
