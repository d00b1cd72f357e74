#!/usr/bin/env bash
# demo.sh [--build] [--shot] BUILD_DIR: a short session with the stand-in player, driven by
# lyrobe.exe.
#
# --build: builds BUILD_DIR first (cmake --build), quietly, under a heading of its own; the
# build's output goes to BUILD_DIR/demo-build.log, and only its end is shown when it fails.
#
# Starts BUILD_DIR/bin/lyrobe-standin.exe under Wine (headless: the project's private prefix,
# null graphics driver, one persistent wineserver, stopped at the end) and runs lyrobe.exe
# against it, printing each command and its answer. Exits 0 when every command answered as a
# player session should.
#
# --shot: the same session on a virtual X screen (Xvfb, Wine's x11 driver, a prefix of its
# own), then a PNG of the stand-in's window in BUILD_DIR/../demo-shot.png (the player is left
# open for the picture and closed afterwards by scripts/standin-shot.sh); with the player still
# open (its caption an "Artist - Title" name), `lyrobe serve` on 127.0.0.1 and pictures of its
# page and overlay by headless chromium: BUILD_DIR/../serve-shot.png (the page, desktop size),
# serve-shot-light.png (the same, light scheme), serve-shot-phone.png (a phone's screen),
# overlay-shot.png (the overlay, on its transparent background) and overlay-busy-shot.png (the
# overlay with a backdrop over a busy scene).
#
# Internal: demo.sh --drive BIN runs the commands against a player that is already running;
# demo.sh --drive-shots BIN OUT_DIR does that, leaves the player open, and takes the pictures of
# the page and the overlay into OUT_DIR.
set -u
here="$(cd "$(dirname "$0")" && pwd)"
TMP="$(mktemp -d)"
player=""
cleanup() {
  if [ -n "$player" ] && kill -0 "$player" 2>/dev/null; then kill "$player" 2>/dev/null; fi
  wait 2>/dev/null
  rm -rf "$TMP"
}
trap cleanup EXIT

usage() { echo "usage: demo.sh [--shot] BUILD_DIR" >&2; exit 2; }

# Prints a command as a person would type it: arguments with blanks or backslashes quoted.
show() {
  local line="\$ lyrobe" a
  for a in "$@"; do
    if [[ "$a" =~ [[:space:]\\\"] ]]; then line+=" \"${a//\"/\\\"}\""; else line+=" $a"; fi
  done
  printf '%s\n' "$line"
}

# One command: shown, run, its answer printed (stdout and stderr, as lyrobe wrote them).
LYROBE=""
step() {
  show "$@"
  wine "$LYROBE" "$@" </dev/null >"$TMP/out" 2>"$TMP/err"
  local rc=$?
  tr -d '\r' <"$TMP/out"
  tr -d '\r' <"$TMP/err" | sed 's/^/  (stderr) /'
  echo
  if [ $rc -ne 0 ]; then
    echo "demo: \"lyrobe $1\" exited $rc" >&2
    exit 1
  fi
}

# The session itself. With "leave open" the player is not closed at the end.
drive() {
  local bin="$1" leave_open="${2:-}"
  LYROBE="$bin/lyrobe.exe"
  # The player's window exists a moment after its process starts: wait for it to answer.
  step wait
  step version
  step add 'C:\Music\01 Overture.mp3' 'C:\Music\02 Allegro.mp3' 'C:\Music\03 Finale.mp3'
  step play
  step status
  step seek 1:30
  step seek +0:15
  step volume 180
  step eq 3 40
  step eq on
  step caption Lyrobe demo
  step move 120 80
  step ontop on
  step next
  step status --format '{state} {position}/{length}, entry {list_position} of {list_length}: {caption}'
  step status --json
  if [ -z "$leave_open" ]; then step close; fi
}

# The page and the overlay of `lyrobe serve`, against the player of the moment, by headless
# chromium (it needs no display), driven by scripts/serve-shots.py: each picture once the page
# is live (its event stream stays open, so a page is never "done" loading).
serve_shots() {
  local bin="$1" dir="$2" port server
  port="$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
  wine "$bin/lyrobe.exe" serve --port "$port" </dev/null >"$TMP/serve.out" 2>&1 &
  server=$!
  for _ in $(seq 100); do
    python3 -c 'import sys, urllib.request; urllib.request.urlopen(sys.argv[1], timeout=2)' \
      "http://127.0.0.1:$port/api/status" 2>/dev/null && break
    sleep 0.2
  done
  # The entry's name as a player shows a tagged song: two lines on the page.
  wine "$bin/lyrobe.exe" caption 'The Lyrobe Ensemble - Allegro con brio (second movement).mp3' \
    </dev/null >/dev/null 2>&1
  rm -f "$dir"/serve-shot*.png "$dir"/overlay-shot.png "$dir"/overlay-busy-shot.png
  local ok=0
  /usr/bin/python3 "$here/serve-shots.py" "http://127.0.0.1:$port" "$dir" || ok=1
  kill "$server" 2>/dev/null
  wait "$server" 2>/dev/null
  return $ok
}

if [ "${1:-}" = "--drive-shots" ]; then
  [ $# -ge 3 ] || usage
  drive "$2" leave-open
  serve_shots "$2" "$3" || exit 1
  exit 0
fi

if [ "${1:-}" = "--drive" ]; then
  [ $# -ge 2 ] || usage
  drive "$2" "${3:-}"
  exit 0
fi

if [ "${1:-}" = "--session" ]; then  # inside wine-session.sh: start the player, drive, close
  bin="$2"
  echo "\$ lyrobe-standin --title \"lyrobe stand-in player\" &"
  wine "$bin/lyrobe-standin.exe" --title "lyrobe stand-in player" </dev/null >/dev/null 2>&1 &
  player=$!
  echo "(the stand-in player starts in the background)"
  echo
  drive "$bin"
  # The player closes on the close request; wait for it to end.
  for _ in $(seq 1 100); do kill -0 "$player" 2>/dev/null || break; sleep 0.05; done
  if kill -0 "$player" 2>/dev/null; then echo "demo: the player did not close" >&2; exit 1; fi
  wait "$player" 2>/dev/null
  player=""
  echo "The stand-in player has closed. Done."
  exit 0
fi

shot=""
build_first=""
while [ $# -gt 1 ]; do
  case "$1" in
    --shot) shot=1; shift ;;
    --build) build_first=1; shift ;;
    *) usage ;;
  esac
done
[ $# -eq 1 ] || usage
build="$(cd "$1" 2>/dev/null && pwd)" || { echo "demo: no build folder $1" >&2; exit 2; }
bin="$build/bin"
if [ -n "$build_first" ]; then
  log="$build/demo-build.log"
  echo "== Building lyrobe (output in ${log#"$(pwd)/"})"
  if ! cmake --build "$build" -j "$(nproc)" >"$log" 2>&1; then
    tail -n 40 "$log"
    echo "demo: the build failed; the whole output is in $log" >&2
    exit 1
  fi
  echo "   built: lyrobeDLL.dll, lyrobe.exe, lyrobe-standin.exe in ${bin#"$(pwd)/"}"
  echo
  echo "== The demo session"
fi
for f in lyrobeDLL.dll lyrobe.exe lyrobe-standin.exe; do
  [ -f "$bin/$f" ] || { echo "demo: $bin/$f is missing: build it first (make win)" >&2; exit 2; }
done

echo "lyrobe demo: lyrobe.exe drives the stand-in player (lyrobe-standin.exe) under Wine."
echo "Each line that starts with \$ is a command; what follows is lyrobe's answer."
echo

if [ -n "$shot" ]; then
  png="$(cd "$build/.." && pwd)/demo-shot.png"
  rm -f "$png"
  shots="$(cd "$build/.." && pwd)"
  WINEPREFIX_OVERRIDE="$shots/wineprefix-x" \
    "$here/standin-shot.sh" "$png" "$bin" bash "$here/demo.sh" --drive-shots "$bin" "$shots" || exit 1
  [ -s "$png" ] || { echo "demo: no picture was saved" >&2; exit 1; }
  echo "The stand-in's window is saved in $png."
  echo "lyrobe serve's page is saved in $shots/serve-shot.png (light scheme: serve-shot-light.png,"
  echo "a phone's screen: serve-shot-phone.png), its overlay in $shots/overlay-shot.png (over a busy"
  echo "scene: overlay-busy-shot.png)."
  exit 0
fi

exec "$here/wine-session.sh" bash "$here/demo.sh" --session "$bin"
