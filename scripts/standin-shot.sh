#!/usr/bin/env bash
# standin-shot.sh OUT.png [BIN [COMMAND...]]
# Starts the stand-in player on a virtual X screen, runs COMMAND if given (a host that drives the
# player; it finds the bin folder in $STANDIN_BIN and runs Windows programs with `wine`), then
# saves the player's window as OUT.png and closes the player. BIN defaults to build/win/bin;
# $STANDIN_OPTIONS, if set, adds options of lyrobe-standin.exe (--version N, --journal FILE).
# Uses a Wine prefix of its own with the x11 driver: the test prefix is headless (null driver),
# which draws nothing that could be shot.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$(realpath -m "${1:?usage: standin-shot.sh OUT.png [BIN [COMMAND...]]}")"
bin="$(realpath "${2:-$root/build/win/bin}")"
shift $(( $# >= 2 ? 2 : 1 ))
export STANDIN_BIN="$bin" STANDIN_SHOT="$out" LYROBE_ROOT="$root"
export WINEPREFIX_OVERRIDE="${WINEPREFIX_OVERRIDE:-$root/build/wineprefix-x}"
export LYROBE_WINE_GRAPHICS=x11

exec xvfb-run -a -s '-screen 0 800x600x24' bash -c '
  set -euo pipefail
  . "$LYROBE_ROOT/scripts/wine-env.sh"
  lyrobe_wine_prefix
  wineserver -p
  trap "wineserver -k >/dev/null 2>&1 || true" EXIT
  # shellcheck disable=SC2086
  wine "$STANDIN_BIN/lyrobe-standin.exe" --pos 0 0 --title "lyrobe stand-in player" ${STANDIN_OPTIONS:-} &
  player=$!
  # The window is there once the shell can find it; give it a few seconds at most.
  for _ in $(seq 50); do
    xwininfo -root -tree 2>/dev/null | grep -q "lyrobe stand-in player" && break
    sleep 0.2
  done
  if [ $# -gt 0 ]; then "$@"; fi
  sleep 1
  id=$(xwininfo -root -tree 2>/dev/null | awk "/lyrobe stand-in player/ {print \$1; exit}") || id=""
  # Without xwininfo: the whole screen, trimmed of its black background (the player is not black).
  if [ -n "$id" ]; then import -window "$id" "$STANDIN_SHOT"
  else import -window root png:- | convert - -trim +repage "$STANDIN_SHOT"; fi
  kill "$player" 2>/dev/null || true
  wait "$player" 2>/dev/null || true
' _ "$@"
