#!/usr/bin/env bash
# Sourced: the private Wine prefix under the build folder, headless (null graphics driver).
LYROBE_ROOT="${LYROBE_ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
# LYROBE_WINEARCH=win64 picks the 64-bit prefix (build/wineprefix64), which runs 64-bit and
# 32-bit programs side by side; the default is the 32-bit one.
export LYROBE_WINEARCH="${LYROBE_WINEARCH:-win32}"
if [ "$LYROBE_WINEARCH" = win64 ]; then
  export WINEPREFIX="${WINEPREFIX_OVERRIDE:-$LYROBE_ROOT/build/wineprefix64}"
else
  export WINEPREFIX="${WINEPREFIX_OVERRIDE:-$LYROBE_ROOT/build/wineprefix}"
fi
export WINEARCH="$LYROBE_WINEARCH"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINE="${WINE:-wine}"
# Wine takes its ANSI and OEM code pages from the locale, and its Unix side the encoding of file
# names: with none set (a root login on a minimal system) a non-ASCII file name is not the one a
# Windows program asks for. Every run is in C.UTF-8 (code page 1252, always present), whatever
# the caller's session has; a test of another code page starts a prefix of its own under the
# locale that gives it.
export LANG=C.UTF-8
unset LC_ALL LC_CTYPE LC_COLLATE LC_MESSAGES LC_NUMERIC LC_TIME LC_MONETARY LANGUAGE

# Creates the prefix once; afterwards only checks that it is there.
lyrobe_wine_prefix() {
  if [ ! -f "$WINEPREFIX/.lyrobe-ready" ]; then
    mkdir -p "$WINEPREFIX"
    # Two runs that start together must not both create the prefix.
    exec 9>"$WINEPREFIX.lock"
    flock 9
    if [ -f "$WINEPREFIX/.lyrobe-ready" ]; then flock -u 9; return 0; fi
    wineboot -i >/dev/null 2>&1 || true
    wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d "${LYROBE_WINE_GRAPHICS:-null}" /f >/dev/null 2>&1
    wineserver -w
    touch "$WINEPREFIX/.lyrobe-ready"
    flock -u 9
  fi
}
