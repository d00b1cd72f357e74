#!/usr/bin/env bash
# End-to-end: lyrobe.exe and the standalone stand-in player in separate Wine processes. Each
# command's exit status, stdout and stderr are compared exactly, and so are the messages that
# the stand-in journalled while the command ran (time stripped). Also: the CLI's unit tests,
# no player running (exit 1), usage errors (exit 2, nothing sent), follow ending when the
# player goes away.
#
# Usage: cli_e2e.sh BIN_DIR. Meant to run inside a Wine session (scripts/run-wine-tests.sh);
# run on its own, it starts one. Outputs and the journal stay in BIN/../cli_e2e/.
set -u
. "$(dirname "$0")/lib/suite_start.sh" cli_e2e "$@"
journal="$out/journal.txt"
standin=""
follower=""
cleanup() {
  for p in $follower $standin; do kill -0 "$p" 2>/dev/null && kill "$p" 2>/dev/null; done
  wait 2>/dev/null
}
trap cleanup EXIT

failures=0
checks=0
ok() { checks=$((checks + 1)); }
bad() { checks=$((checks + 1)); failures=$((failures + 1)); echo "FAIL $*"; }
winpath() { printf 'Z:%s' "${1//\//\\}"; }

# Wine's first process hands its output to the services it starts: no pipes into wine.
journal_lines() { if [ -f "$journal" ]; then wc -l <"$journal"; else echo 0; fi; }

# run ARGS...: runs lyrobe.exe; sets RC, OUT, ERR and MARK (journal lines before it).
STEP=""
run() {
  STEP="lyrobe $*"
  MARK=$(journal_lines)
  wine "$bin/lyrobe.exe" "$@" </dev/null >"$out/stdout" 2>"$out/stderr"
  RC=$?
  OUT="$(tr -d '\r' <"$out/stdout")"
  ERR="$(tr -d '\r' <"$out/stderr")"
  echo "\$ $STEP  -> $RC"
}

# The journal lines since MARK: message, wParam, lParam, sent|posted (and a caption), with
# WM_SETTEXT's pointer replaced by PTR.
segment() {
  tail -n +$((MARK + 1)) "$journal" | cut -d' ' -f2- |
    sed -E 's/^WM_SETTEXT 0 -?[0-9]+ /WM_SETTEXT 0 PTR /'
}

# Posted messages reach the journal after the command returns: wait for N lines.
wait_segment() {
  for _ in $(seq 1 100); do
    [ "$(segment | wc -l)" -ge "$1" ] && return 0
    sleep 0.05
  done
}

expect() {  # expect RC STDOUT [STDERR]
  if [ "$RC" = "$1" ]; then ok; else bad "$STEP: exit $RC, expected $1"; fi
  if [ "$OUT" = "$2" ]; then ok; else bad "$STEP: stdout"$'\n'"  got:      $OUT"$'\n'"  expected: $2"; fi
  local e="${3:-}"
  if [ "$ERR" = "$e" ]; then ok; else bad "$STEP: stderr"$'\n'"  got:      $ERR"$'\n'"  expected: $e"; fi
}

V="WM_USER 0 0 sent"  # the version query of the discovery every player command begins with
expect_journal() {  # expect_journal LINE...: exactly these messages since MARK
  local want got
  want="$(printf '%s\n' "$@")"
  wait_segment "$#"
  got="$(segment)"
  if [ "$got" = "$want" ]; then ok; else
    bad "$STEP: journal"$'\n'"$(diff <(echo "$want") <(echo "$got") | sed 's/^/  /')"
  fi
}

# The messages of a text transfer on selector 100: one per byte, then 0.
text_messages() {  # text_messages TEXT sent|posted
  printf '%s' "$1" | od -An -tu1 -v | tr -s ' ' '\n' | sed '/^$/d' |
    sed "s/.*/WM_USER & 100 $2/"
  echo "WM_USER 0 100 $2"
}

status_messages=("$V" "WM_USER 0 104 sent" "WM_USER 0 105 sent" "WM_USER 1 105 sent"
  "WM_USER 1 126 sent" "WM_USER 0 126 sent" "WM_USER 2 126 sent" "WM_USER 0 125 sent"
  "WM_USER 0 124 sent" "WM_USER 11 127 sent" "WM_USER 12 127 sent")

no_player="lyrobe: no player window found (class \"Winamp v1.x\")"

# ---- The pure core's unit tests --------------------------------------------------------------
wine "$bin/cli_core_tests.exe" </dev/null >"$out/core_tests.txt" 2>&1
if [ $? -eq 0 ]; then ok; else bad "cli_core_tests.exe"; tr -d '\r' <"$out/core_tests.txt" | tail -30; fi

# ---- No player running -----------------------------------------------------------------------
run status
expect 1 "" "$no_player"
run play --shift
expect 1 "" "$no_player"
run follow --json
expect 1 "" "$no_player"
run time 3723456 0
expect 0 "01:02:03.456"
run time -1 2
expect 0 "-0:00"
run version 8201
expect 0 "2.09 (8201)"

# ---- Usage errors: exit 2, before any player is looked for -----------------------------------
run
expect 2 "" "lyrobe: no command given (try: lyrobe --help)"
run frobnicate
expect 2 "" "lyrobe: unknown command \"frobnicate\" (try: lyrobe --help)"
run volume 256
expect 2 "" "lyrobe: volume: the volume is 0 to 255, up or down (usage: lyrobe volume 0-255|up|down)"
run status --xml
expect 2 "" "lyrobe: status: unknown option \"--xml\""
run --help
if [ "$RC" = 0 ] && [ "$(head -n 1 <<<"$OUT")" = "usage: lyrobe COMMAND [ARGS...]" ]; then ok; else bad "$STEP"; fi
run seek --help
if [ "$RC" = 0 ] && [ "$(head -n 1 <<<"$OUT")" = "usage: lyrobe seek TIME|forward|back" ]; then ok; else bad "$STEP"; fi

# ---- A session against the stand-in ----------------------------------------------------------
wine "$bin/lyrobe-standin.exe" --journal "$(winpath "$journal")" --title "e2e player" --pos 100 100 \
  </dev/null >/dev/null 2>&1 &
standin=$!
for _ in $(seq 1 100); do
  wine "$bin/lyrobe.exe" find </dev/null >/dev/null 2>&1 && break
  sleep 0.1
done

run find
if [ "$RC" = 0 ] && [[ "$OUT" =~ ^found\ player\ window\ 0x[0-9A-F]{8}\ \(version\ 8201\)$ ]]; then ok
else bad "$STEP: $RC $OUT $ERR"; fi
expect_journal "$V" "$V"

run version
expect 0 "2.09 (8201)"
expect_journal "$V" "$V" "$V"

# A name with é: Wine hands the program its argument in the ANSI code page, where é is 233;
# it must go to the player as 233, not as a negative number.
STEP="lyrobe add one.mp3 café.mp3 three.mp3"
MARK=$(journal_lines)
LC_ALL=C.UTF-8 wine "$bin/lyrobe.exe" add one.mp3 "café.mp3" three.mp3 </dev/null \
  >"$out/stdout" 2>"$out/stderr"
RC=$?; OUT="$(tr -d '\r' <"$out/stdout")"; ERR="$(tr -d '\r' <"$out/stderr")"
echo "\$ $STEP  -> $RC"
expect 0 "queued 3 files for the playlist"
mapfile -t added < <(text_messages one.mp3 posted; text_messages "$(printf 'caf\xe9.mp3')" posted;
  text_messages three.mp3 posted)
expect_journal "$V" "${added[@]}"

run add --now four.mp3
expect 0 "added 1 file; the playlist has 4 entries"
mapfile -t added < <(text_messages four.mp3 sent)
expect_journal "$V" "${added[@]}" "WM_USER 0 124 sent"

run play
expect 0 "playing"
expect_journal "$V" "WM_COMMAND 40045 0 sent" "WM_USER 0 104 sent"

run seek 1:30
expect 0 "position 1:30.000"
expect_journal "$V" "WM_USER 90000 106 sent"

run seek 9:00
expect 3 "" "lyrobe: the player refused the time 9:00.000"
expect_journal "$V" "WM_USER 540000 106 sent"

run pause
expect 0 "paused"
expect_journal "$V" "WM_COMMAND 40046 0 sent" "WM_USER 0 104 sent"

# Paused shortly after the jump: the position is 1:30 and a few milliseconds.
run status
position_line="$(sed -n 2p <<<"$OUT")"
if [[ "$position_line" =~ ^position:\ +1:3[0-4]\.[0-9]{3}\ of\ 3:35\.000\ \((9[0-4][0-9]{3})\ of\ 215000\ ms\)$ ]]; then ok
else bad "$STEP: position line: $position_line"; fi
expect 0 "state:       paused
$position_line
stream:      128 kbit/s, 44 kHz, stereo
playlist:    entry 1 of 4
equaliser:   off, auto-load off
caption:     \"e2e player\"
window:      normal at 100,100
on top:      no"
expect_journal "${status_messages[@]}"

run volume 180
expect 0 "volume 180"
expect_journal "$V" "WM_USER 180 122 sent"

run volume up
expect 0 "volume stepped up"
expect_journal "$V" "WM_COMMAND 40058 0 sent"

run pan 200
expect 0 "panning 200 (right)"
expect_journal "$V" "WM_USER 73 123 sent"

run eq 3 40
expect 0 "eq 3: 40"
expect_journal "$V" "WM_USER 3 127 sent" "WM_USER 40 128 sent" "WM_USER 3 127 sent"

run eq on
expect 0 "equaliser on"
expect_journal "$V" "WM_USER 11 127 sent" "WM_USER 1 128 sent" "WM_USER 11 127 sent"

run eq autoload on
expect 0 "equaliser auto-load on"
expect_journal "$V" "WM_USER 12 127 sent" "WM_USER 1 128 sent" "WM_USER 12 127 sent"

run caption Lyrobe e2e
expect 0 "Lyrobe e2e"
expect_journal "$V" 'WM_SETTEXT 0 PTR sent "Lyrobe e2e"'

run move 120 80
expect 0 "window at 120,80"
expect_journal "$V"

run ontop on
expect 0 "on top: yes"
expect_journal "$V" "WM_COMMAND 40019 0 sent"

run ontop on
expect 0 "on top: yes"
expect_journal "$V"

run next --shift
expect 0 "entry 2 of 4"
expect_journal "$V" "WM_COMMAND 40148 0 sent" "WM_USER 0 125 sent" "WM_USER 0 124 sent"

run prev --ctrl
expect 0 "entry 1 of 4"
expect_journal "$V" "WM_COMMAND 40154 0 sent" "WM_USER 0 125 sent" "WM_USER 0 124 sent"

run pos 3
expect 0 "entry 3 of 4"
expect_journal "$V" "WM_USER 2 121 sent" "WM_USER 0 125 sent" "WM_USER 0 124 sent"

run key ab
expect 0 "typed 2 keys"
expect_journal "$V" "WM_KEYDOWN 65 30 posted" "WM_KEYUP 65 30 posted" \
  "WM_KEYDOWN 66 48 posted" "WM_KEYUP 66 48 posted"

run dialog eq
expect 0 "asked the player for its equaliser window"
expect_journal "$V" "WM_COMMAND 40036 0 sent"

# The entry changed, so the position is 0 again.
run status --json
expect 0 '{"state":"paused","position_ms":0,"length_ms":215000,"bit_rate":128,"sample_rate":44,"stereo":true,"list_position":3,"list_length":4,"eq_on":true,"eq_autoload":true,"caption":"Lyrobe e2e","window_state":"normal","x":120,"y":80,"on_top":true}'
expect_journal "${status_messages[@]}"

run toggle
expect 0 "playing"
expect_journal "$V" "WM_USER 0 104 sent" "WM_COMMAND 40046 0 sent" "WM_USER 0 104 sent"

# Playing: the position moves on, one line per second of it.
run follow --count 2 --interval 100
if [ "$RC" = 0 ] && [ "$(grep -c '^playing 0:0[0-9]/3:35 entry 3/4 eq on autoload on window normal 120,80 ontop caption "Lyrobe e2e"$' <<<"$OUT")" = 2 ]; then ok
else bad "$STEP: $RC"$'\n'"$OUT"$'\n'"$ERR"; fi

run stop --ctrl
expect 0 "stopped"
expect_journal "$V" "WM_COMMAND 40157 0 sent" "WM_USER 0 104 sent"

run call GetEQ 3
expect 0 "GetEQ(3) = 40"
expect_journal "$V" "WM_USER 3 127 sent"

run call IntToTimeStr 3723456 1 20
expect 0 'IntToTimeStr(3723456, 1, buffer, 20) = 9
buffer: "62:03.456"'
expect_journal "$V"

run clear
expect 0 "playlist cleared (0 entries)"
expect_journal "$V" "WM_USER 0 101 sent" "WM_USER 0 124 sent"

# A usage error sends nothing, also with a player there.
run eq 3 256
expect 2 "" "lyrobe: eq: the value is 0 to 255 (usage: lyrobe eq [POS [VALUE]] | eq on|off | eq autoload on|off)"
expect_journal

# follow ends with exit 1 when the player goes away.
wine "$bin/lyrobe.exe" follow --interval 50 </dev/null >"$out/follow.out" 2>"$out/follow.err" &
follower=$!
for _ in $(seq 1 100); do [ -s "$out/follow.out" ] && break; sleep 0.05; done
run close
expect 0 "asked the player to close"
last="$(tail -n 1 "$journal" | cut -d' ' -f2-)"
if [ "$last" = "WM_CLOSE 0 0 sent" ]; then ok; else bad "$STEP: the journal ends with: $last"; fi
for _ in $(seq 1 100); do kill -0 "$follower" 2>/dev/null || break; sleep 0.05; done
if kill -0 "$follower" 2>/dev/null; then bad "follow is still running after the close"
else
  wait "$follower"; frc=$?; follower=""
  ferr="$(tr -d '\r' <"$out/follow.err")"
  if [ $frc = 1 ] && [ "$ferr" = "lyrobe: the player went away" ]; then ok
  else bad "follow after the close: exit $frc, stderr: $ferr"; fi
fi
for _ in $(seq 1 100); do kill -0 "$standin" 2>/dev/null || break; sleep 0.05; done
if kill -0 "$standin" 2>/dev/null; then bad "the stand-in is still running after close"
else
  wait "$standin"; src=$?; standin=""
  if [ $src = 0 ]; then ok; else bad "the stand-in exited $src"; fi
fi

run status
expect 1 "" "$no_player"

echo "cli_e2e: $checks checks, $failures failed"
[ $failures -eq 0 ]
