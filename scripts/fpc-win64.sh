#!/usr/bin/env bash
# fpc-win64.sh: makes sure the win64 RTL units of Free Pascal exist in the cache, building them
# from Debian's fpc-source when they do not, and prints the compiler's path on its last line of
# standard output (nothing else goes to standard output):
#
#   ppc="$(scripts/fpc-win64.sh)"
#   "$ppc" -n -Twin64 -Fu"$(dirname "$ppc")/units" -Fl"$(dirname "$ppc")/units" -O2 prog.pas
#
# No cross compiler is needed: Debian's own ppcx64 targets win64 once it has these units. The
# cache holds a link to it, so that the compiler and its units sit side by side as in
# fpc-win32.sh. Layout: $LYROBE_CACHE/fpc-win64/{ppcx64,units/,stamp,build.log}, LYROBE_CACHE
# defaulting to ~/.cache/lyrobe; FPC_WIN64_DIR overrides the whole folder. The stamp, written
# last, holds the compiler version and this script's recipe version: when it matches, nothing
# is built. Needs the Debian packages fpc and fpc-source-3.2.2 (scripts/deps.sh installs them).
#
# Options: --force rebuilds even when the stamp matches; --units prints the units folder
# instead of the compiler.
set -euo pipefail

FPC_VERSION=3.2.2
RECIPE=1  # raise when the build steps below change, so that old caches are rebuilt
SRC="${FPC_SRC:-/usr/share/fpcsrc/$FPC_VERSION}"
PPC="${FPC_BOOT:-ppcx64}"
OUT="${FPC_WIN64_DIR:-${LYROBE_CACHE:-$HOME/.cache/lyrobe}/fpc-win64}"
STAMP_TEXT="fpc $FPC_VERSION x86_64-win64 recipe $RECIPE"

force=0
print=compiler
for a in "$@"; do
  case "$a" in
    --force) force=1 ;;
    --units) print=units ;;
    -h|--help) sed -n '2,17p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "fpc-win64.sh: unknown option $a" >&2; exit 2 ;;
  esac
done

say() { echo "fpc-win64: $*" >&2; }

complete() {
  [ -f "$OUT/stamp" ] && [ "$(cat "$OUT/stamp")" = "$STAMP_TEXT" ] &&
    [ -x "$OUT/ppcx64" ] && [ -f "$OUT/units/system.ppu" ] &&
    [ -f "$OUT/units/sysutils.ppu" ] && [ -f "$OUT/units/sysinit.ppu" ]
}

finish() {
  if [ "$print" = units ]; then echo "$OUT/units"; else echo "$OUT/ppcx64"; fi
}

if [ "$force" = 0 ] && complete; then finish; exit 0; fi

# Check the ingredients before taking any time.
ppc_path="$(command -v "$PPC")" || { say "no $PPC: install the Debian package fpc"; exit 1; }
[ -d "$SRC/rtl/win64" ] || { say "no Free Pascal source at $SRC: install fpc-source-$FPC_VERSION"; exit 1; }
ppc_version="$("$PPC" -iV)"
[ "$ppc_version" = "$FPC_VERSION" ] ||
  { say "$PPC is version $ppc_version, the source is $FPC_VERSION"; exit 1; }

# One build at a time per cache folder; a second caller waits and then finds the cache complete.
mkdir -p "$(dirname "$OUT")"
exec 8>"$OUT.lock"
flock 8
if [ "$force" = 0 ] && complete; then finish; exit 0; fi

# The build writes into its source tree, so it works on a copy in a scratch folder next to the
# cache and moves the result into place only when everything has been built.
work="$(mktemp -d "$OUT.build.XXXXXX")"
trap 'rm -rf "$work"' EXIT
log="$work/build.log"
: >"$log"

run() {  # run DIR COMMAND...: logged; on failure the log's tail goes to standard error
  local dir="$1"; shift
  echo "+ (cd $dir && $*)" >>"$log"
  if ! (cd "$dir" && "$@") >>"$log" 2>&1; then
    say "failed: $*  (in $dir)"
    tail -n 40 "$log" >&2
    mkdir -p "$OUT" && cp "$log" "$OUT/build.log" 2>/dev/null || true
    exit 1
  fi
}

say "building the x86_64-win64 RTL in $OUT (under a minute)"
started=$(date +%s)
cp -a "$SRC/rtl" "$work/"
chmod -R u+w "$work"
rtl="$work/rtl/win64"
dest="$work/out"
mkdir -p "$dest/units"
ln -s "$ppc_path" "$dest/ppcx64"

# The win64 RTL, in dependency order (the order of rtl/win64/Makefile.fpc).
u="$dest/units"
rtlc() { run "$rtl" "$PPC" -n -Twin64 -O2 -Fi../inc -Fi../x86_64 -Fi../win -FE"$u" -FU"$u" "$@"; }
rtlc -Us -Sg system.pp
rtlc ../inc/uuchar.pp
rtlc -I../objpas ../objpas/objpas.pp
rtlc -Fi../objpas/sysutils -Fi../objpas/classes -Fu../x86_64 -I../win -I../objpas -I../win/wininc \
  -Fu../win/wininc -Fu../win -I../inc -Fu../inc -Fu../objpas buildrtl.pp
rtlc ../inc/macpas.pp
rtlc ../inc/iso7185.pp
rtlc -Fu../inc -Fi../charmaps ../charmaps/cpall.pas
rtlc ../inc/lineinfo.pp
rtlc ../inc/lnfodwrf.pp

# A smoke test: the result must compile and link a program.
mkdir -p "$work/smoke"
printf 'program smoke;\nuses sysutils, windows;\nbegin\n  writeln(IntToStr(GetCurrentProcessId));\nend.\n' \
  >"$work/smoke/smoke.pas"
run "$work/smoke" "$PPC" -n -Twin64 -Fu"$u" -Fl"$u" -O2 smoke.pas
[ -f "$work/smoke/smoke.exe" ] || { say "smoke test produced no smoke.exe"; exit 1; }

echo "$STAMP_TEXT" >"$dest/stamp"
cp "$log" "$dest/build.log"
rm -rf "$OUT"
mv "$dest" "$OUT"
say "done in $(( $(date +%s) - started ))s"
finish
