#!/usr/bin/env bash
# fpc.sh TARGET: makes sure a Free Pascal compiler for TARGET and its RTL units exist in the
# cache, building them from Debian's fpc-source when they do not, and prints the compiler's path
# on its last line of standard output (nothing else goes to standard output):
#
#   ppc="$(scripts/fpc.sh win32)"
#   "$ppc" -n -Twin32 -Fu"$(dirname "$ppc")/units" -Fl"$(dirname "$ppc")/units" -O2 prog.pas
#
# Two recipes:
#   win32  an i386-win32 cross compiler (ppcross386), built by Debian's ppcx64, and its RTL;
#   win64  the x86_64-win64 RTL only: Debian's own ppcx64 targets win64 once it has these units,
#          so the cache holds a link to it (ppcx64), beside its units as for win32.
# Layout: $LYROBE_CACHE/fpc-TARGET/{COMPILER,units/,stamp,build.log}, LYROBE_CACHE defaulting
# to ~/.cache/lyrobe; FPC_WIN32_DIR or FPC_WIN64_DIR overrides the whole folder. The stamp,
# written last, holds the compiler version and the recipe's version: when it matches, nothing
# is built. Needs the Debian packages fpc and fpc-source-3.2.2 (scripts/deps.sh installs them).
# A build takes well under a minute; its log is kept in build.log and shown on failure.
#
# Options: --force rebuilds even when the stamp matches; --units prints the units folder
# instead of the compiler.
set -euo pipefail

FPC_VERSION=3.2.2
SRC="${FPC_SRC:-/usr/share/fpcsrc/$FPC_VERSION}"
BOOT="${FPC_BOOT:-ppcx64}"
CACHE="${LYROBE_CACHE:-$HOME/.cache/lyrobe}"

target=""
force=0
print=compiler
for a in "$@"; do
  case "$a" in
    win32 | win64) target="$a" ;;
    --force) force=1 ;;
    --units) print=units ;;
    -h | --help) sed -n '2,20p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "fpc.sh: unknown option $a" >&2; exit 2 ;;
  esac
done
[ -n "$target" ] || { echo "usage: fpc.sh win32|win64 [--force] [--units]" >&2; exit 2; }

# Each recipe: its folder, compiler name, stamp, and the units that show a finished build.
# RECIPE: raise it when a recipe's build steps below change, so that old caches are rebuilt.
RECIPE=1
case "$target" in
  win32)
    OUT="${FPC_WIN32_DIR:-$CACHE/fpc-win32}"
    COMPILER=ppcross386
    STAMP_TEXT="fpc $FPC_VERSION i386-win32 recipe $RECIPE"
    LAST_UNIT=sysinitpas.ppu
    ;;
  win64)
    OUT="${FPC_WIN64_DIR:-$CACHE/fpc-win64}"
    COMPILER=ppcx64
    STAMP_TEXT="fpc $FPC_VERSION x86_64-win64 recipe $RECIPE"
    LAST_UNIT=sysinit.ppu
    ;;
esac

say() { echo "fpc-$target: $*" >&2; }

complete() {
  [ -f "$OUT/stamp" ] && [ "$(cat "$OUT/stamp")" = "$STAMP_TEXT" ] &&
    [ -x "$OUT/$COMPILER" ] && [ -f "$OUT/units/system.ppu" ] &&
    [ -f "$OUT/units/sysutils.ppu" ] && [ -f "$OUT/units/$LAST_UNIT" ]
}

finish() {
  if [ "$print" = units ]; then echo "$OUT/units"; else echo "$OUT/$COMPILER"; fi
}

if [ "$force" = 0 ] && complete; then finish; exit 0; fi

# Check the ingredients before taking any time.
boot_path="$(command -v "$BOOT")" || { say "no $BOOT: install the Debian package fpc"; exit 1; }
[ -d "$SRC/rtl/$target" ] || { say "no Free Pascal source at $SRC: install fpc-source-$FPC_VERSION"; exit 1; }
boot_version="$("$BOOT" -iV)"
[ "$boot_version" = "$FPC_VERSION" ] ||
  { say "$BOOT is version $boot_version, the source is $FPC_VERSION"; exit 1; }
if [ "$target" = win32 ]; then
  MSG="${FPC_MSG:-/usr/lib/x86_64-linux-gnu/fpc/$FPC_VERSION/msg/errore.msg}"
  [ -d "$SRC/compiler" ] || { say "no Free Pascal source at $SRC: install fpc-source-$FPC_VERSION"; exit 1; }
  [ -f "$MSG" ] || { say "no message file $MSG: install fp-compiler-$FPC_VERSION"; exit 1; }
fi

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

started=$(date +%s)
dest="$work/out"
u="$dest/units"
mkdir -p "$u"
cp -a "$SRC/rtl" "$work/"
rtl="$work/rtl/$target"

if [ "$target" = win32 ]; then
  say "building the i386-win32 cross compiler and RTL in $OUT (under a minute)"
  cp -a "$SRC/compiler" "$work/"
  chmod -R u+w "$work"
  comp="$work/compiler"
  mkdir -p "$comp/i386/units/x86_64-linux" "$work/msg2inc"
  # The message include that Debian's tree lacks, made by the compiler's own tool.
  run "$work/msg2inc" "$BOOT" -O2 -FE. "$comp/utils/msg2inc.pp"
  run "$comp" "$work/msg2inc/msg2inc" "$MSG" msg msg
  # The cross compiler, built by the bootstrap compiler.
  run "$comp" "$BOOT" -O2 -Xs -Cg -Sew -di386 -dGDB -dBROWSERLOG -Fui386 -Fusystems -Fux86 \
    -Fii386 -FE. -FUi386/units/x86_64-linux pp.pas
  mv "$comp/pp" "$dest/ppcross386"
  ppc="$dest/ppcross386"
  cpu=i386 target_options=(-Twin32 -di386)
else
  say "building the x86_64-win64 RTL in $OUT (under a minute)"
  chmod -R u+w "$work"
  ln -s "$boot_path" "$dest/ppcx64"
  ppc="$BOOT"
  cpu=x86_64 target_options=(-Twin64)
fi

# The RTL, in dependency order (the order of rtl/TARGET/Makefile.fpc).
rtlc() { run "$rtl" "$ppc" -n "${target_options[@]}" -O2 -Fi../inc -Fi../$cpu -Fi../win -FE"$u" -FU"$u" "$@"; }
rtlc -Us -Sg system.pp
[ "$target" = win64 ] || rtlc ../inc/heaptrc.pp
rtlc ../inc/uuchar.pp
rtlc -I../objpas ../objpas/objpas.pp
if [ "$target" = win32 ]; then
  rtlc -Fi../objpas/sysutils -Fi../objpas/classes -Fu../i386 -I../objpas -I../win/wininc \
    -Fu../win/wininc -Fu../win -I../inc -Fu../inc -Fu../objpas buildrtl.pp
else
  rtlc -Fi../objpas/sysutils -Fi../objpas/classes -Fu../x86_64 -I../win -I../objpas -I../win/wininc \
    -Fu../win/wininc -Fu../win -I../inc -Fu../inc -Fu../objpas buildrtl.pp
fi
rtlc ../inc/macpas.pp
rtlc ../inc/iso7185.pp
rtlc -Fu../inc -Fi../charmaps ../charmaps/cpall.pas
rtlc ../inc/lineinfo.pp
rtlc ../inc/lnfodwrf.pp

# A smoke test: the result must compile and link a program.
mkdir -p "$work/smoke"
printf 'program smoke;\nuses sysutils, windows;\nbegin\n  writeln(IntToStr(GetCurrentProcessId));\nend.\n' \
  >"$work/smoke/smoke.pas"
run "$work/smoke" "$ppc" -n "${target_options[0]}" -Fu"$u" -Fl"$u" -O2 smoke.pas
[ -f "$work/smoke/smoke.exe" ] || { say "smoke test produced no smoke.exe"; exit 1; }

echo "$STAMP_TEXT" >"$dest/stamp"
cp "$log" "$dest/build.log"
rm -rf "$OUT"
mv "$dest" "$OUT"
say "done in $(( $(date +%s) - started ))s"
finish
