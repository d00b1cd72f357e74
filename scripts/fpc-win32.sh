#!/usr/bin/env bash
# fpc-win32.sh: makes sure a Free Pascal cross compiler for i386-win32 and its win32 RTL units
# exist in the cache, building them from Debian's fpc-source when they do not, and prints the
# compiler's path on its last line of standard output (nothing else goes to standard output):
#
#   ppc="$(scripts/fpc-win32.sh)"
#   "$ppc" -n -Twin32 -Fu"$(dirname "$ppc")/units" -Fl"$(dirname "$ppc")/units" -O2 prog.pas
#
# Layout: $LYROBE_CACHE/fpc-win32/{ppcross386,units/,stamp,build.log}, LYROBE_CACHE defaulting
# to ~/.cache/lyrobe; FPC_WIN32_DIR overrides the whole folder. The stamp, written last, holds
# the compiler version and this script's recipe version: when it matches, nothing is built.
# Needs the Debian packages fpc and fpc-source-3.2.2 (scripts/deps.sh installs them). The build
# takes well under a minute; its log is kept in build.log and shown on failure.
#
# Options: --force rebuilds even when the stamp matches; --units prints the units folder
# instead of the compiler.
set -euo pipefail

FPC_VERSION=3.2.2
RECIPE=1  # raise when the build steps below change, so that old caches are rebuilt
SRC="${FPC_SRC:-/usr/share/fpcsrc/$FPC_VERSION}"
MSG="${FPC_MSG:-/usr/lib/x86_64-linux-gnu/fpc/$FPC_VERSION/msg/errore.msg}"
BOOT="${FPC_BOOT:-ppcx64}"
OUT="${FPC_WIN32_DIR:-${LYROBE_CACHE:-$HOME/.cache/lyrobe}/fpc-win32}"
STAMP_TEXT="fpc $FPC_VERSION i386-win32 recipe $RECIPE"

force=0
print=compiler
for a in "$@"; do
  case "$a" in
    --force) force=1 ;;
    --units) print=units ;;
    -h|--help) sed -n '2,16p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "fpc-win32.sh: unknown option $a" >&2; exit 2 ;;
  esac
done

say() { echo "fpc-win32: $*" >&2; }

complete() {
  [ -f "$OUT/stamp" ] && [ "$(cat "$OUT/stamp")" = "$STAMP_TEXT" ] &&
    [ -x "$OUT/ppcross386" ] && [ -f "$OUT/units/system.ppu" ] &&
    [ -f "$OUT/units/sysutils.ppu" ] && [ -f "$OUT/units/sysinitpas.ppu" ]
}

finish() {
  if [ "$print" = units ]; then echo "$OUT/units"; else echo "$OUT/ppcross386"; fi
}

if [ "$force" = 0 ] && complete; then finish; exit 0; fi

# Check the ingredients before taking any time.
command -v "$BOOT" >/dev/null || { say "no $BOOT: install the Debian package fpc"; exit 1; }
[ -d "$SRC/compiler" ] && [ -d "$SRC/rtl" ] ||
  { say "no Free Pascal source at $SRC: install fpc-source-$FPC_VERSION"; exit 1; }
[ -f "$MSG" ] || { say "no message file $MSG: install fp-compiler-$FPC_VERSION"; exit 1; }
boot_version="$("$BOOT" -iV)"
[ "$boot_version" = "$FPC_VERSION" ] ||
  { say "$BOOT is version $boot_version, the source is $FPC_VERSION"; exit 1; }

# One build at a time per cache folder; a second caller waits and then finds the cache complete.
mkdir -p "$(dirname "$OUT")"
exec 8>"$OUT.lock"
flock 8
if [ "$force" = 0 ] && complete; then finish; exit 0; fi

# The build writes into its source trees, so it works on copies in a scratch folder next to
# the cache and moves the result into place only when everything has been built.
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

say "building the i386-win32 cross compiler and RTL in $OUT (under a minute)"
started=$(date +%s)
cp -a "$SRC/compiler" "$SRC/rtl" "$work/"
chmod -R u+w "$work"
comp="$work/compiler"
rtl="$work/rtl/win32"
dest="$work/out"
mkdir -p "$dest/units" "$comp/i386/units/x86_64-linux" "$work/msg2inc"

# 1. The message include that Debian's tree lacks, made by the compiler's own tool.
run "$work/msg2inc" "$BOOT" -O2 -FE. "$comp/utils/msg2inc.pp"
run "$comp" "$work/msg2inc/msg2inc" "$MSG" msg msg

# 2. The cross compiler, built by the bootstrap compiler.
run "$comp" "$BOOT" -O2 -Xs -Cg -Sew -di386 -dGDB -dBROWSERLOG -Fui386 -Fusystems -Fux86 \
  -Fii386 -FE. -FUi386/units/x86_64-linux pp.pas
mv "$comp/pp" "$dest/ppcross386"
ppc="$dest/ppcross386"

# 3. The win32 RTL, in dependency order.
u="$dest/units"
rtlc() { run "$rtl" "$ppc" -n -Twin32 -O2 -di386 -Fi../inc -Fi../i386 -Fi../win -FE"$u" -FU"$u" "$@"; }
rtlc -Us -Sg system.pp
rtlc ../inc/heaptrc.pp
rtlc ../inc/uuchar.pp
rtlc -I../objpas ../objpas/objpas.pp
rtlc -Fi../objpas/sysutils -Fi../objpas/classes -Fu../i386 -I../objpas -I../win/wininc \
  -Fu../win/wininc -Fu../win -I../inc -Fu../inc -Fu../objpas buildrtl.pp
rtlc ../inc/macpas.pp
rtlc ../inc/iso7185.pp
rtlc -Fu../inc -Fi../charmaps ../charmaps/cpall.pas
rtlc ../inc/lineinfo.pp
rtlc ../inc/lnfodwrf.pp

# 4. A smoke test: the result must compile and link a program.
mkdir -p "$work/smoke"
printf 'program smoke;\nuses sysutils, windows;\nbegin\n  writeln(IntToStr(GetCurrentProcessId));\nend.\n' \
  >"$work/smoke/smoke.pas"
run "$work/smoke" "$ppc" -n -Twin32 -Fu"$u" -Fl"$u" -O2 smoke.pas
[ -f "$work/smoke/smoke.exe" ] || { say "smoke test produced no smoke.exe"; exit 1; }

echo "$STAMP_TEXT" >"$dest/stamp"
cp "$log" "$dest/build.log"
rm -rf "$OUT"
mv "$dest" "$OUT"
say "done in $(( $(date +%s) - started ))s"
finish
