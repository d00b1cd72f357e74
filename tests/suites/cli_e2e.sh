#!/usr/bin/env bash
# End-to-end: lyrobe.exe and the standalone stand-in player in separate Wine processes. Each
# command's exit status, stdout and stderr are compared exactly, and so are the messages that
# the stand-in journalled while the command ran (time stripped). Also: the CLI's unit tests,
# no player running (exit 1), usage errors (exit 2, nothing sent), text the ANSI code page
# cannot hold (exit 2, nothing sent), batches, waiting for the player, follow ending when the
# player goes away. One PASS or FAIL line per check; a command that is meant to fail passes
# with "(exit N, as expected)".
#
# Every command and option of `lyrobe --help` runs at least once, except `about`, whose modal box
# nothing here can close, and a plain launch that fails (its error box would block too). For
# launch the stand-in is registered as the player in the session prefix's registry, and the
# registration is removed again at the end.
#
# Usage: cli_e2e.sh BIN_DIR. Meant to run inside a Wine session (scripts/run-tests.sh);
# run on its own, it starts one. Outputs and the journal stay in BIN/../cli_e2e/.
set -u
. "$(dirname "$0")/lib/suite_start.sh" cli_e2e "$@"
. "$(dirname "$0")/lib/checks.sh"
journal="$out/journal.txt"
follower=""
registered=""
launch_key='HKCR\Winamp.file\shell\Open\command'
extra_prefixes=()
cleanup() {
  if [ -n "$follower" ] && kill -0 "$follower" 2>/dev/null; then kill "$follower" 2>/dev/null; fi
  wait 2>/dev/null
  # The code pages' prefixes are stopped and removed (the journals stay).
  for d in ${extra_prefixes[@]+"${extra_prefixes[@]}"}; do
    WINEPREFIX="$d" wineserver -k >/dev/null 2>&1; WINEPREFIX="$d" wineserver -w >/dev/null 2>&1; rm -rf "$d"
  done
  # Players started by the shell are no children of this script: ask whatever is left to close.
  if [ -n "$registered" ]; then
    for _ in 1 2 3; do player_up || break; wine "$bin/lyrobe.exe" close </dev/null >/dev/null 2>&1; sleep 0.5; done
    wine reg delete 'HKCR\Winamp.file' /f </dev/null >/dev/null 2>&1
  fi
}
at_exit cleanup

# run, expect, expect_journal, text_messages and the stand-in: tests/suites/lib/checks.sh.
V="WM_USER 0 0 sent"  # the version query of the discovery every player command begins with

status_messages=("$V" "WM_USER 0 104 sent" "WM_USER 0 105 sent" "WM_USER 1 105 sent"
  "WM_USER 1 126 sent" "WM_USER 0 126 sent" "WM_USER 2 126 sent" "WM_USER 0 125 sent"
  "WM_USER 0 124 sent" "WM_USER 11 127 sent" "WM_USER 12 127 sent")

no_player_text="no player window found (class \"Winamp v1.x\"): start the player, or \`lyrobe launch --wait\`, or the stand-in (lyrobe-standin.exe), then try again"
no_player="lyrobe: $no_player_text"

# ---- The pure core's unit tests --------------------------------------------------------------
wine "$bin/cli_core_tests.exe" </dev/null >"$out/core_tests.txt" 2>&1
check "cli_core_tests.exe" $? "$(tr -d '\r' <"$out/core_tests.txt" | tail -30)"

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
run wait --timeout 300
expect 1 "" "lyrobe: no player window appeared within 300 ms: start the player, or \`lyrobe launch\`, or the stand-in (lyrobe-standin.exe), before \`lyrobe wait\`"
run batch --json </dev/null
expect 0 ""
# wait --timeout 0 looks once: no window, so exit 1 at once.
run wait --timeout 0
expect 1 "" "lyrobe: no player window found (class \"Winamp v1.x\"): start the player, or \`lyrobe launch\`, or the stand-in (lyrobe-standin.exe), before \`lyrobe wait\`"
[ "$MS" -lt 3000 ]
check "$STEP: at once ($MS ms)" $?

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
[ "$RC" = 0 ] && [ "$(head -n 1 <<<"$OUT")" = "usage: lyrobe [--timeout MS] COMMAND [ARGS...]" ]
check "$STEP" $? "exit $RC, first line: $(head -n 1 <<<"$OUT")"
overall_help="$OUT"
if [ "$(tail -n 4 <<<"$OUT")" = "exit status: 0 done, 1 no player answers, 2 usage error,
             3 the request was refused (by the player, the shell or the platform),
             4 the player did not answer within --timeout,
             5 stdout could not be written (its reader went away)" ]; then pass "$STEP: the exit status lines"
else fail "$STEP: the exit status lines" "$(tail -n 4 <<<"$OUT")"; fi
run --timeout 20 version 8201
expect 0 "2.09 (8201)"
run --timeout soon status
expect 2 "" "lyrobe: --timeout takes milliseconds from 0 (0 waits for ever), not \"soon\""
run help
expect 0 "$overall_help"
run seek --help
[ "$RC" = 0 ] && [ "$(head -n 1 <<<"$OUT")" = "usage: lyrobe seek TIME|+TIME|-TIME|forward|back" ]
check "$STEP" $? "exit $RC, first line: $(head -n 1 <<<"$OUT")"
# version NUMBER needs no player, and its help says so.
version_help="usage: lyrobe version [NUMBER]

The player's version number and name.

Without NUMBER asks the player (GetVersion, then ConvVersion of its answer). With NUMBER
converts that version number to its name without asking any player (ConvVersion).

Without arguments needs a running player: exit 1 when none answers."
run help version
expect 0 "$version_help"
run version --help
expect 0 "$version_help"

# ---- A session against the stand-in ----------------------------------------------------------
standin_start --journal "$(winpath "$journal")" --title "e2e player" --pos 100 100
player_wait

run find
[ "$RC" = 0 ] && [[ "$OUT" =~ ^found\ player\ window\ 0x[0-9A-F]{8}\ \(version\ 8201\)$ ]]
check "$STEP" $? "exit $RC, stdout: $OUT, stderr: $ERR"
expect_journal "$V" "$V"

# The number, and its name from the number (the host library's version): one question.
run version
expect 0 "2.09 (8201)"
expect_journal "$V" "$V"

# wait --timeout 0 looks once, and a healthy player answers that look: found, exit 0.
run wait --timeout 0
[ "$RC" = 0 ] && [[ "$OUT" =~ ^found\ player\ window\ 0x[0-9A-F]{8}\ \(version\ 8201\)$ ]] && [ -z "$ERR" ]
check "$STEP: found at the one look" $? "exit $RC, stdout: $OUT, stderr: $ERR"
expect_journal "$V" "$V"

# Nothing in the playlist: play stays stopped, and the status says the playlist is empty.
run play
expect 0 "stopped"
expect_journal "$V" "WM_COMMAND 40045 0 sent" "WM_USER 0 104 sent"
run status
playlist_line="$(sed -n 4p <<<"$OUT")"
[ "$RC" = 0 ] && [ "$playlist_line" = "playlist:    empty" ]
check "$STEP: playlist: empty" $? "exit $RC, the playlist line: $playlist_line"
expect_journal "${status_messages[@]}"
# The playlist commands say the same, not "entry 1 of 0".
run pos
expect 0 "playlist: empty"
expect_journal "$V" "WM_USER 0 125 sent" "WM_USER 0 124 sent"
run next
expect 0 "playlist: empty"
expect_journal "$V" "WM_COMMAND 40048 0 sent" "WM_USER 0 125 sent" "WM_USER 0 124 sent"
run follow --count 1
expect 0 'stopped 0:00/3:35 playlist empty eq off autoload off window normal 100,100 caption "e2e player"'
expect_journal "${status_messages[@]}"

# Text that the ANSI code page (1252 in this prefix) cannot hold is refused before anything is
# sent, for every command that hands text to the player; é, which it holds, goes as 233.
# The arguments are given in UTF-8 (LC_ALL=C.UTF-8), whatever the session's locale.
refused() {  # refused COMMAND POSITION SHOWN
  echo "lyrobe: $1: argument $2, \"$3\", has characters that the ANSI code page (1252) cannot hold, so the player could not receive it; nothing was sent"
}
# A file name that neither its own form nor an 8.3 short name gets through.
no_short=" (and it has no 8.3 short name that it can hold)"
for cmd in add caption chdir open key; do
  LC_ALL=C.UTF-8 run "$cmd" 'C:\Music\日本.mp3'
  case "$cmd" in add|chdir|open) tail="$no_short" ;; *) tail="" ;; esac
  expect 2 "" "$(refused "$cmd" 2 'C:\Music\<U+65E5><U+672C>.mp3')$tail"
  expect_journal
done
LC_ALL=C.UTF-8 run add --later 'C:\Music\ok.mp3' 'C:\Music\Ελλάδα.mp3'
expect 2 "" "$(refused add 4 'C:\Music\<U+0395><U+03BB><U+03BB><U+03AC><U+03B4><U+03B1>.mp3')$no_short"
expect_journal
# call's texts too, named by their place: the export's name is argument 2.
LC_ALL=C.UTF-8 run call SetAmpCaption '日本'
expect 2 "" "$(refused call 3 '<U+65E5><U+672C>')"
expect_journal
LC_ALL=C.UTF-8 run caption "$(printf 'caf\xc3\xa9 \xf0\x9f\x8e\xb5')"
expect 2 "" "$(refused caption 2 'café <U+1F3B5>')"
expect_journal

# A name with é, sent and waited for (the default): one message per byte, then 0.
LC_ALL=C.UTF-8 run add 'C:\m\one.mp3' 'C:\m\café.mp3' 'C:\m\three.mp3'
expect 0 "added 3 files; the playlist has 3 entries"
mapfile -t added < <(text_messages 'C:\m\one.mp3' sent; text_messages "$(printf 'C:\\m\\caf\xe9.mp3')" sent;
  text_messages 'C:\m\three.mp3' sent)
list_read=("WM_USER 0 125 sent" "WM_USER 0 124 sent")  # the host library's read of the list
expect_journal "$V" "${added[@]}" "${list_read[@]}"

# A relative name is made absolute against lyrobe's working folder; --later posts.
RUN_DIR="$out" run add --later four.mp3
expect 0 "queued 1 file for the playlist"
mapfile -t added < <(text_messages "$(winpath "$out/four.mp3")" posted)
expect_journal "$V" "${added[@]}"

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

# Paused shortly after the jump: the position is 1:30 and a few milliseconds. The caption names
# the current entry since the first one was added.
run status
position_line="$(sed -n 2p <<<"$OUT")"
[[ "$position_line" =~ ^position:\ +1:3[0-4]\.[0-9]{3}\ of\ 3:35\.000\ \((9[0-4][0-9]{3})\ of\ 215000\ ms\)$ ]]
check "$STEP" $? "position line: $position_line"
expect 0 "state:       paused
$position_line
stream:      128 kbit/s, 44 kHz, stereo
playlist:    entry 1 of 4
equaliser:   off, auto-load off
caption:     \"one.mp3\"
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

# The length first: an entry beyond it is refused before anything is set.
run pos 3
expect 0 "entry 3 of 4"
expect_journal "$V" "WM_USER 0 124 sent" "WM_USER 2 121 sent" "WM_USER 0 125 sent" "WM_USER 0 124 sent"

run key ab
expect 0 "typed 2 keys"
expect_journal "$V" "WM_KEYDOWN 65 30 posted" "WM_KEYUP 65 30 posted" \
  "WM_KEYDOWN 66 48 posted" "WM_KEYUP 66 48 posted"

run dialog eq
expect 0 "asked the player for its equaliser window"
expect_journal "$V" "WM_COMMAND 40036 0 sent"

# The entry changed, so the position is 0 again, and the stand-in's caption names the entry now
# (its file's name), in place of the one set above.
run status --json
expect 0 '{"state":"paused","position_ms":0,"length_ms":215000,"bit_rate_kbps":128,"sample_rate_khz":44,"stereo":true,"list_position":3,"list_length":4,"eq_on":true,"eq_autoload":true,"caption":"three.mp3","artist":"","title":"three","window_state":"normal","x":120,"y":80,"on_top":true}'
expect_journal "${status_messages[@]}"

# A template: fields named as the JSON keys, {{ and }} for braces.
run status --format '{state} {position}/{length} #{list_position}/{list_length} {caption} {{ok}}'
expect 0 "paused 0:00/3:35 #3/4 three.mp3 {ok}"
expect_journal "${status_messages[@]}"
run status --format '{volume}'
expect 2 "" "lyrobe: status: --format: unknown field {volume} (fields: {state} {position_ms} {length_ms} {bit_rate_kbps} {sample_rate_khz} {stereo} {list_position} {list_length} {eq_on} {eq_autoload} {caption} {artist} {title} {window_state} {x} {y} {on_top} {position} {length}) (usage: lyrobe status [--json|--format TEMPLATE])"
expect_journal

run toggle
expect 0 "playing"
expect_journal "$V" "WM_USER 0 104 sent" "WM_COMMAND 40046 0 sent" "WM_USER 0 104 sent"

# Playing: the position moves on, one line per second of it.
run follow --count 2 --interval 100
[ "$RC" = 0 ] && [ "$(grep -c '^playing 0:0[0-9]/3:35 entry 3/4 eq on autoload on window normal 120,80 ontop caption "three.mp3"$' <<<"$OUT")" = 2 ]
check "$STEP" $? "exit $RC" "$OUT" "$ERR"

# A reader that goes away ends the command: the next line that cannot be written ends follow
# (playing: a line each second) and batch (an endless input) with exit 5, and nothing on
# stderr for a pipe whose reader has gone.
pipe_ends() {  # pipe_ends NAME FIRST_LINE_REGEX COMMAND...: COMMAND | head -n 1 ends by itself
  local name="$1" first_re="$2" t0 statuses ms first perr
  shift 2
  t0=$(date +%s%N)
  "$@" 2>"$out/pipe.err" | head -n 1 >"$out/pipe.out"
  statuses=("${PIPESTATUS[@]}")
  ms=$((($(date +%s%N) - t0) / 1000000))
  first="$(tr -d '\r' <"$out/pipe.out")"
  perr="$(tr -d '\r' <"$out/pipe.err")"
  [ "${statuses[0]}" = 5 ] && [[ "$first" =~ $first_re ]] && [ -z "$perr" ] && [ "$ms" -lt 15000 ]
  check "$name | head -n 1: ends with exit 5 once its reader has gone ($ms ms)" $? \
    "exit ${statuses[0]} (124: still running after 20 s)" "first line: $first" "stderr: $perr"
}
pipe_ends "lyrobe follow --interval 100" '^playing 0:[0-9]{2}/3:35 entry 3/4 ' \
  timeout 20 wine "$bin/lyrobe.exe" follow --interval 100 </dev/null
pipe_ends "yes version | lyrobe batch" '^2\.09 \(8201\)$' \
  bash -c 'yes version | timeout 20 wine "$1/lyrobe.exe" batch' _ "$bin"
pipe_ends "yes version | lyrobe batch --json" '^\{"line":1,"command":"version","status":0,' \
  bash -c 'yes version | timeout 20 wine "$1/lyrobe.exe" batch --json' _ "$bin"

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

# ---- The read forms, the other switches and buttons ------------------------------------------
# Stopped at 0 on entry 3 of 4; equaliser and auto-load on, value 40 at 3; on top.
run caption
expect 0 "three.mp3"
expect_journal "$V"

run pos
expect 0 "entry 3 of 4"
expect_journal "$V" "WM_USER 0 125 sent" "WM_USER 0 124 sent"

run eq
expect 0 "eq 0-10: 32 32 32 40 32 32 32 32 32 32 32; on 1, autoload 1"
mapfile -t queries < <(for p in 0 1 2 3 4 5 6 7 8 9 10 11 12; do echo "WM_USER $p 127 sent"; done)
expect_journal "$V" "${queries[@]}"

run eq 3
expect 0 "eq 3: 40"
expect_journal "$V" "WM_USER 3 127 sent"

run eq off
expect 0 "equaliser off"
expect_journal "$V" "WM_USER 11 127 sent" "WM_USER 0 128 sent" "WM_USER 11 127 sent"

run eq autoload off
expect 0 "equaliser auto-load off"
expect_journal "$V" "WM_USER 12 127 sent" "WM_USER 0 128 sent" "WM_USER 12 127 sent"

run ontop
expect 0 "on top: yes"
expect_journal "$V"

run ontop off
expect 0 "on top: no"
expect_journal "$V" "WM_COMMAND 40019 0 sent"

run ontop toggle
expect 0 "on top: yes"
expect_journal "$V" "WM_COMMAND 40019 0 sent"

run ontop toggle
expect 0 "on top: no"
expect_journal "$V" "WM_COMMAND 40019 0 sent"

# The show state is the window's own: no message reaches the player. Minimised and maximised
# each go back to normal before the other (maximised, minimised, normal would end maximised).
for step in "min minimized" "restore normal" "max maximized" "restore normal"; do
  run ${step% *}
  expect 0 "window ${step#* }"
  expect_journal "$V"
done

# Stopped, the position stands still: the steps give exact times.
run seek forward
expect 0 "position 0:05.000"
expect_journal "$V" "WM_COMMAND 40060 0 sent" "WM_USER 0 105 sent"

run seek back
expect 0 "position 0:00.000"
expect_journal "$V" "WM_COMMAND 40061 0 sent" "WM_USER 0 105 sent"

# Relative seeks: from the position the player gives, not below 0.
run seek +1:00.5
expect 0 "position 1:00.500"
expect_journal "$V" "WM_USER 0 105 sent" "WM_USER 60500 106 sent"
run seek -0:30
expect 0 "position 0:30.500"
expect_journal "$V" "WM_USER 0 105 sent" "WM_USER 30500 106 sent"
run seek -5:00
expect 0 "position 0:00.000"
expect_journal "$V" "WM_USER 0 105 sent" "WM_USER 0 106 sent"
run seek +9:00
expect 3 "" "lyrobe: the player refused the time 9:00.000"
expect_journal "$V" "WM_USER 0 105 sent" "WM_USER 540000 106 sent"

run start
expect 0 "playing"
expect_journal "$V" "WM_USER 0 102 sent" "WM_USER 0 104 sent"

run stop
expect 0 "stopped"
expect_journal "$V" "WM_COMMAND 40047 0 sent" "WM_USER 0 104 sent"

run play --later
expect 0 "play posted"
expect_journal "$V" "WM_COMMAND 40045 0 posted"

# The variants: Ctrl takes the run from 40154, Shift the run from 40144. Pause on a stopped
# player leaves it stopped.
for step in "pause --shift 40146 paused" "play --ctrl 40155 playing" "pause --ctrl 40156 paused" \
  "play --shift 40145 playing" "stop --shift 40147 stopped" "pause --ctrl 40156 stopped"; do
  read -r cmd opt id state <<<"$step"
  run "$cmd" "$opt"
  expect 0 "$state"
  expect_journal "$V" "WM_COMMAND $id 0 sent" "WM_USER 0 104 sent"
done

for step in "prev - 40044 2" "prev --shift 40144 1" "next - 40048 2" "next --ctrl 40158 3" \
  "prev --force 40198 2"; do
  read -r cmd opt id entry <<<"$step"
  if [ "$opt" = - ]; then run "$cmd"; else run "$cmd" "$opt"; fi
  expect 0 "entry $entry of 4"
  expect_journal "$V" "WM_COMMAND $id 0 sent" "WM_USER 0 125 sent" "WM_USER 0 124 sent"
done

# The stand-in answers the write with its current entry, from 0.
run write
expect 0 "the player wrote its playlist (reply 1)"
expect_journal "$V" "WM_USER 0 120 sent"

run volume down
expect 0 "volume stepped down"
expect_journal "$V" "WM_COMMAND 40059 0 sent"

for step in "load 40029 its load-file box" "prefs 40012 its preferences" \
  "playlist 40040 its playlist window" "about 40041 its about box"; do
  read -r name id what <<<"$step"
  run dialog "$name"
  expect 0 "asked the player for $what"
  expect_journal "$V" "WM_COMMAND $id 0 sent"
done

# Stopped: nothing moves, so one JSON line is known in full.
run follow --json --count 1
expect 0 '{"state":"stopped","position_ms":0,"length_ms":215000,"bit_rate_kbps":128,"sample_rate_khz":44,"stereo":true,"list_position":2,"list_length":4,"eq_on":false,"eq_autoload":false,"caption":"café.mp3","artist":"","title":"café","window_state":"normal","x":120,"y":80,"on_top":false}'
expect_journal "${status_messages[@]}"
run follow --format '{state} entry {list_position}' --count 1
expect 0 "stopped entry 2"
expect_journal "${status_messages[@]}"

# The directory goes as a queued text on selector 100, like a queued file name.
run chdir 'C:\music'
expect 0 'queued directory "C:\\music"'
mapfile -t added < <(text_messages 'C:\music' posted)
expect_journal "$V" "${added[@]}"
# A relative one is made absolute first.
RUN_DIR="$out" run chdir music
expect 0 "queued directory \"$(winpath "$out/music" | sed 's/\\/\\\\/g')\""
mapfile -t added < <(text_messages "$(winpath "$out/music")" posted)
expect_journal "$V" "${added[@]}"

# No key is down for a program started from here; nothing is asked of the player.
run modifiers
expect 0 "shift up, ctrl up, alt up; key type 0 (plain)"
expect_journal

# The list: every export of the .def, by ordinal and name, with 4 bytes per argument.
run call --list
want="$(grep -E '^  [A-Za-z_]+@[0-9]+ @[0-9]+' "$root/src/abi/defs/lyrobeDLL-x86.def" |
  sed -E 's/^  ([A-Za-z_]+)@([0-9]+) @([0-9]+)( == ([A-Za-z_]+))?.*/\3 \1 \5 \2/' |
  awk '{ if (NF == 4) print $1, $3, $4; else print $1, $2, $3 }' | sort -n)"
got="$(sed -E 's/^ *([0-9]+) +([A-Za-z_]+) +\(([^)]*)\) -> [A-Za-z_0-9]+$/\1 \2 \3/' <<<"$OUT" |
  awk '{ args = $0; sub(/^[0-9]+ [A-Za-z_]+ ?/, "", args);
         n = (args == "void") ? 0 : split(args, parts, ","); print $1, $2, 4 * n }' | sort -n)"
[ "$RC" = 0 ] && [ -z "$ERR" ] && [ "$(wc -l <<<"$want")" = 67 ] && [ "$got" = "$want" ]
check "$STEP" $? "exit $RC, stderr $ERR" "$(diff <(echo "$want") <(echo "$got"))"
expect_journal "$V"

run clear
expect 0 "playlist cleared (0 entries)"
expect_journal "$V" "WM_USER 0 101 sent" "${list_read[@]}"
run add 'C:\music\one.mp3'
expect 0 "added 1 file; the playlist has 1 entry"
run clear
expect 0 "playlist cleared (0 entries)"

# ---- Batches: one process, one discovery -------------------------------------------------
printf '%s\n' '# comments and blank lines are skipped' '' \
  'add "C:\music\a b.mp3" C:\music\c.mp3' '  pos 2' \
  'status --format "{list_position}/{list_length} {state}"' >"$out/batch1.txt"
IN="$out/batch1.txt" run batch
expect 0 "added 2 files; the playlist has 2 entries
entry 2 of 2
2/2 stopped"
mapfile -t added < <(text_messages 'C:\music\a b.mp3' sent; text_messages 'C:\music\c.mp3' sent)
expect_journal "$V" "${added[@]}" "${list_read[@]}" "WM_USER 0 124 sent" "WM_USER 1 121 sent" "WM_USER 0 125 sent" \
  "WM_USER 0 124 sent" "${status_messages[@]:1}"

printf '%s\n' 'volume 100' 'volume 300' 'pos' >"$out/batch2.txt"
volume_error='lyrobe: volume: the volume is 0 to 255, up or down (usage: lyrobe volume 0-255|up|down)'
IN="$out/batch2.txt" run batch --json
expect 2 '{"line":1,"command":"volume 100","status":0,"result":"volume 100","error":""}
{"line":2,"command":"volume 300","status":2,"result":"","error":"'"$volume_error"'"}'
expect_journal "$V" "WM_USER 100 122 sent"
IN="$out/batch2.txt" run batch --json --keep-going
expect 2 '{"line":1,"command":"volume 100","status":0,"result":"volume 100","error":""}
{"line":2,"command":"volume 300","status":2,"result":"","error":"'"$volume_error"'"}
{"line":3,"command":"pos","status":0,"result":"entry 2 of 2","error":""}'
expect_journal "$V" "WM_USER 100 122 sent" "WM_USER 0 125 sent" "WM_USER 0 124 sent"
IN="$out/batch2.txt" run batch
expect 2 "volume 100" "$volume_error"
expect_journal "$V" "WM_USER 100 122 sent"

# Lines in UTF-8: é reaches the player as 233 and comes back as UTF-8; what the code page
# cannot hold is refused.
printf '%s\n' 'caption "Ελλάδα"' 'pos' >"$out/batch3.txt"
IN="$out/batch3.txt" run batch
expect 2 "" "$(refused caption 2 '<U+0395><U+03BB><U+03BB><U+03AC><U+03B4><U+03B1>')"
expect_journal
printf '%s\n' 'caption "café au lait"' >"$out/batch4.txt"
IN="$out/batch4.txt" run batch
expect 0 "café au lait"
expect_journal "$V" 'WM_SETTEXT 0 PTR sent "caf\xE9 au lait"'
# A file saved with a UTF-8 byte order mark: the mark is no part of the first command.
printf '\xef\xbb\xbfcaption "caf\xc3\xa9"\nversion\n' >"$out/batch_bom.txt"
IN="$out/batch_bom.txt" run batch
expect 0 "café
2.09 (8201)"
expect_journal "$V" 'WM_SETTEXT 0 PTR sent "caf\xE9"' "$V"
printf '%s\n' 'batch' >"$out/batch5.txt"
IN="$out/batch5.txt" run batch
expect 2 "" "lyrobe: batch: a batch line cannot start another batch"
expect_journal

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
[ "$last" = "WM_CLOSE 0 0 sent" ]
check "$STEP: the journal ends with WM_CLOSE" $? "the journal ends with: $last"
for _ in $(seq 1 100); do kill -0 "$follower" 2>/dev/null || break; sleep 0.05; done
if kill -0 "$follower" 2>/dev/null; then fail "follow ends with exit 1 after the close" "follow is still running"
else
  wait "$follower"; frc=$?; follower=""
  ferr="$(tr -d '\r' <"$out/follow.err")"
  [ $frc = 1 ] && [ "$ferr" = "lyrobe: the player went away" ]
  check "follow ends with exit 1 after the close" $? "exit $frc, stderr: $ferr"
fi
if standin_ended 5; then
  [ "$STANDIN_STATUS" = 0 ]
  check "the stand-in exited 0 after the close" $? "it exited $STANDIN_STATUS"
else fail "the stand-in exited 0 after the close" "it is still running"; fi

run status
expect 1 "" "$no_player"

# ---- Launching and opening (no player running) -----------------------------------------------
# `lyrobe about` is not run: DllAbout's box is modal and nothing here can press its OK. A plain
# launch with nothing registered is not run either: the shell's refusal shows a modal box too.
wine reg delete 'HKCR\Winamp.file' /f </dev/null >/dev/null 2>&1
# Fault 12: the true cause, not "no window appeared".
run launch --wait
expect 1 "" "lyrobe: the player could not be started: no launch command is registered (HKEY_CLASSES_ROOT\\Winamp.file\\shell\\Open\\command)"
expect_journal

# An installer's registration: quoted program, blank, quoted "%1".
standin_win="$(winpath "$bin/lyrobe-standin.exe")"
registered=1
wine reg add "$launch_key" /ve /d "\"$standin_win\" \"%1\"" /f </dev/null >/dev/null 2>&1
check "the stand-in registered as the player" $? "wine reg add $launch_key failed"

# Each start gives the registered stand-in with its defaults; it is closed again before the next.
launched() {  # launched EXPECTED_STDOUT_REGEX: the start's output, then the player, then its close
  local what="$STEP"
  [ "$RC" = 0 ] && [[ "$OUT" =~ $1 ]] && [ -z "$ERR" ]
  check "$what" $? "exit $RC" "stdout: $OUT" "stderr: $ERR"
  expect_journal
  player_wait
  check "$what: the started player answers" $? "no player window appeared"
  run caption
  expect 0 "lyrobe stand-in player"
  run close
  expect 0 "asked the player to close"
  player_gone
  check "$what: the started player has gone" $? "the started player is still running"
}

run launch --wait
launched '^found player window 0x[0-9A-F]{8} \(version 8201\)$'

run launch
launched '^the shell started the player$'

run open "$standin_win"
launched "^the shell opened $(sed 's/[][\.*^$(){}?+|]/\\&/g' <<<"$standin_win")\$"

# A registered program in a folder that is not there: the platform's reason ("Path not
# found"), not "no window appeared".
wine reg add "$launch_key" /ve /d "\"C:\\no\\such\\player.exe\" \"%1\"" /f </dev/null >/dev/null 2>&1
run --timeout 1000 launch --wait
expect 1 "" "lyrobe: the player could not be started from its launch command (error 3: Path not found)"
expect_journal

if wine reg delete 'HKCR\Winamp.file' /f </dev/null >/dev/null 2>&1; then
  pass "the registration removed"; registered=""
else fail "the registration removed" "wine reg delete HKCR\\Winamp.file failed"; fi

run status
expect 1 "" "$no_player"

# ---- A player that goes away in the middle of a command -----------------------------------
# The stand-in's --exit-after N answers N messages and ends; `lyrobe wait`, which brings it up,
# takes three of them. Whatever lyrobe read before the player went, it prints nothing on
# stdout and says so with exit 1.
start_standin() {  # start_standin OPTIONS...: a fresh stand-in with a fresh journal, waited for
  rm -f "$journal"
  standin_start --journal "$(winpath "$journal")" "$@"
  player_wait
}
went="lyrobe: the player went away"
for n in 1 2 3 4 5 6 7 8 9 10; do  # status asks 11 questions: the player goes after n of them
  for form in "" --json; do
    start_standin --exit-after $((3 + n))
    run status $form
    STEP="$STEP (the player gone after $n answers)"
    expect 1 "" "$went"
    standin_stop
  done
done
for step in "1 version" "1 find" "1 seek 0:10" "1 add x.mp3" "1 pos" "1 caption gone" "1 call GetSongLength"; do
  read -r n cmd <<<"$step"
  start_standin --exit-after $((3 + n))
  run $cmd
  STEP="$STEP (the player gone after $n answers)"
  expect 1 "" "$went"
  standin_stop
done
# follow prints whole lines only: one status (11 answers), then the player goes during the next.
start_standin --exit-after $((3 + 11 + 4))
run follow --interval 50
if [ "$RC" = 1 ] && [ "$ERR" = "$went" ] &&
  [ "$OUT" = 'stopped 0:00/3:35 playlist empty eq off autoload off window normal 100,100 caption "lyrobe stand-in player"' ]; then
  pass "$STEP: one whole line, then exit 1"
else fail "$STEP: one whole line, then exit 1" "exit $RC" "stdout: $OUT" "stderr: $ERR"; fi
standin_stop
# A batch records the line that met the vanished player with status 1, not 0.
printf '%s\n' 'version' 'status --json' 'version' >"$out/vanish_batch.txt"
start_standin --exit-after $((3 + 2 + 5))
IN="$out/vanish_batch.txt" run batch --json --keep-going
expect 1 '{"line":1,"command":"version","status":0,"result":"2.09 (8201)","error":""}
{"line":2,"command":"status --json","status":1,"result":"","error":"'"$went"'"}
{"line":3,"command":"version","status":1,"result":"","error":"'"${no_player//\"/\\\"}"'"}'
standin_stop
# The same when the player's process is killed while it answers.
# Killed once the status's first question has reached it (its journal has grown by the
# discovery's question and one more), whatever this machine's speed: each answer takes 300 ms,
# so the status is then still going.
start_standin --delay 300
asked="$(wc -l <"$journal")"
(for _ in $(seq 1 1200); do [ "$(wc -l <"$journal")" -gt $((asked + 1)) ] && break; sleep 0.05; done
 kill -9 "$standin") &
killer=$!
run status
STEP="lyrobe status (the player killed with signal 9 during it)"
wait "$killer"
standin_stop
expect 1 "" "$went"

# ---- The player lock held by a process that sends nothing ------------------------------------
# Every command waits for the lock no longer than --timeout (and a margin), then exit 4 naming
# the lock: `call` of each export that holds it as much as the commands of the host library.
start_standin
wine "$bin/host_lib_host.exe" hold-lock 60000 </dev/null >"$out/lock_holder.out" 2>&1 &
holder=$!
at_exit "kill $holder 2>/dev/null"
for _ in $(seq 1 200); do grep -q '^holding ' "$out/lock_holder.out" && break; sleep 0.05; done
lock="$(tr -d '\r' <"$out/lock_holder.out" | sed -n 's/^holding \(Local\\lyrobe-player-[0-9A-F]\{8\}\)$/\1/p')"
[ -n "$lock" ]
check "another process holds the player lock ($lock)" $? "$(cat "$out/lock_holder.out")"
locked="lyrobe: the player lock $lock was held by another host for 1000 ms; nothing was sent"
for cmd in "call GetEQOn" "call SetEQOn 1" "call AddFileToListNow y.mp3" "call SetOnTop 1" "call GetEQ 3" \
           "status" "eq on" "add y.mp3"; do
  # shellcheck disable=SC2086
  run --timeout 1000 $cmd
  expect 4 "" "$locked"
  [ "$MS" -le 3000 ]
  check "$STEP: within the time-out and 2 s ($MS ms)" $? "$MS ms"
done
run --timeout 1000 call GetVersion
expect 0 "GetVersion() = 8201"
kill "$holder" 2>/dev/null
wait "$holder" 2>/dev/null
standin_stop

# ---- Values checked before anything is sent -------------------------------------------------
start_standin --pos 10 20
run add 'C:\m\1.mp3' 'C:\m\2.mp3' 'C:\m\3.mp3'
expect 0 "added 3 files; the playlist has 3 entries"
run pos 7
expect 3 "" "lyrobe: there is no entry 7: the playlist has 3 entries; nothing was set"
expect_journal "$V" "WM_USER 0 124 sent"
for n in 0 -1 -2147483648; do
  run pos -- "$n"
  expect 2 "" "lyrobe: pos: entries count from 1, not $n (usage: lyrobe pos [N])"
  expect_journal
done
run pos 2147483648
expect 2 "" "lyrobe: pos: not a number: 2147483648 (usage: lyrobe pos [N])"
run pos 3
expect 0 "entry 3 of 3"
expect_journal "$V" "WM_USER 0 124 sent" "WM_USER 2 121 sent" "WM_USER 0 125 sent" "WM_USER 0 124 sent"
run add ""
expect 2 "" "lyrobe: add: file 1 is an empty name (usage: lyrobe add [--later] FILE...)"
expect_journal
run add 'C:\m\4.mp3' ""
expect 2 "" "lyrobe: add: file 2 is an empty name (usage: lyrobe add [--later] FILE...)"
expect_journal
# -TIME stops at 0 for every TIME, the lowest included.
run seek +1:00
for t in -2147483648 -2147483647 -596:31:23.648; do
  run seek "$t"
  expect 0 "position 0:00.000"
  expect_journal "$V" "WM_USER 0 105 sent" "WM_USER 0 106 sent"
done
run seek -2147483649
expect 2 "" "lyrobe: seek: not a time: -2147483649 (usage: lyrobe seek TIME|+TIME|-TIME|forward|back)"
expect_journal
# call: the export and its words are checked before the player is looked for.
for step in 'NoSuchExport|no export named "NoSuchExport" (lyrobe call --list)' \
  'Play 1|Play takes 0 argument(s): (void)' 'SetVolume abc|not a number: abc' \
  'IntToTimeStr 1 2|IntToTimeStr takes 3 argument(s): (int32_t, uint32_t, char*, int32_t)' \
  'SetVolume -1|argument 1 of SetVolume is uint32_t, 0 to 4294967295, not -1' \
  'SetEQ 3 -40|argument 2 of SetEQ is uint32_t, 0 to 4294967295, not -40' \
  'SetVolume 4294967296|argument 1 of SetVolume is uint32_t, 0 to 4294967295, not 4294967296' \
  'JumpToTime 2147483648|argument 1 of JumpToTime is int32_t, -2147483648 to 2147483647, not 2147483648'; do
  run call ${step%%|*}
  expect 2 "" "lyrobe: call: ${step#*|} (usage: lyrobe call EXPORT [ARG...])"
  expect_journal
done
# An unsigned parameter takes its whole range: the player gets the low byte it reads.
run call SetVolume 4294967295
expect 0 "SetVolume(4294967295) = 0"
expect_journal "$V" "WM_USER 255 122 sent"
# key: the characters as typed, or a refusal that names the ones it cannot type.
run key 'x1 z'
expect 0 "typed 4 keys"
expect_journal "$V" "WM_KEYDOWN 88 45 posted" "WM_KEYUP 88 45 posted" "WM_KEYDOWN 49 2 posted" \
  "WM_KEYUP 49 2 posted" "WM_KEYDOWN 32 57 posted" "WM_KEYUP 32 57 posted" \
  "WM_KEYDOWN 90 44 posted" "WM_KEYUP 90 44 posted"
key_refused() {
  echo "lyrobe: key: the keyboard layout types $1 only with Shift or another modifier, or not at all, and SendKey sends no modifier; nothing was typed (usage: lyrobe key CHARS...)"
}
run key 'xA1 z'
expect 2 "" "$(key_refused '"A"')"
expect_journal
LC_ALL=C.UTF-8 run key '!?é'
expect 2 "" "$(key_refused '"!", "?", "é"')"
expect_journal
standin_stop

# ---- Text in the code pages 1252, 1251 and 932 ----------------------------------------------
# Each code page in a Wine prefix of its own, whose wineserver starts under the LANG that gives
# it. JSON and text output are UTF-8 with the real characters; the player receives the code
# page's bytes; batch lines are decoded per line; a working folder the code page cannot hold
# goes by its short name.
template="$root/build/wineprefix"
[ "${LYROBE_WINEARCH:-win32}" = win64 ] && template="$root/build/wineprefix64"
session_prefix="$WINEPREFIX"
session_lang="${LANG:-}"
# short_path_pattern WINPATH: a regular expression of WINPATH in which every folder after the
# drive is either its own name (escaped) or an 8.3 short name.
short_path_pattern() {
  local part re="" first=1
  local IFS='\'
  for part in $1; do
    part="$(sed 's/[][\.*^$(){}?+|]/\\&/g' <<<"$part")"
    if [ $first = 1 ]; then re="$part"; first=0
    else re="$re\\\\($part|[A-Z0-9_~]{1,8}(\\.[A-Z0-9_~]{1,3})?)"; fi
  done
  printf '%s' "$re"
}
# cp_quoted (checks.sh): the stand-in journal's form of a text in a code page.
cp_bytes() { python3 -c 'import sys; sys.stdout.buffer.write(sys.argv[1].encode(sys.argv[2]))' "$1" "cp$2"; }
cp_suite() {  # cp_suite CP LANG TEXT FOLDER ARTIST TITLE: TEXT fits the code page, FOLDER does
  # not; ARTIST and TITLE are the entry's two lines of the caption TEXT
  local cp="$1" lang="$2" text="$3" folder="$4" artist="$5" title="$6" prefix
  if [ "$cp" = 1252 ]; then prefix="$session_prefix"; else
    prefix="$out/prefix-$cp"
    rm -rf "$prefix"; mkdir -p "$prefix"
    if ! "$root/scripts/prefix-copy.sh" "$template" "$prefix"; then fail "code page $cp: copy of the prefix"; return; fi
    extra_prefixes+=("$prefix")
  fi
  export WINEPREFIX="$prefix" LANG="$lang"
  # The arguments reach Wine as UTF-8 under a UTF-8 locale; the code page comes from it too.
  local args_locale="$lang"
  [ "$cp" = 1252 ] && args_locale=C.UTF-8
  start_standin --pos 0 0
  run version
  expect 0 "2.09 (8201)"
  LC_ALL="$args_locale" run caption "$text"
  expect 0 "$text"
  expect_journal "$V" "WM_SETTEXT 0 PTR sent $(cp_quoted "$text" "$cp")"
  run status --json
  expect 0 '{"state":"stopped","position_ms":0,"length_ms":215000,"bit_rate_kbps":128,"sample_rate_khz":44,"stereo":true,"list_position":1,"list_length":0,"eq_on":false,"eq_autoload":false,"caption":"'"$text"'","artist":"'"$artist"'","title":"'"$title"'","window_state":"normal","x":0,"y":0,"on_top":false}'
  run status --format '{caption}|{state}'
  expect 0 "$text|stopped"
  run status
  [ "$(sed -n 6p <<<"$OUT")" = "caption:     \"$text\"" ]
  check "$STEP (code page $cp): the caption line" $? "the caption line: $(sed -n 6p <<<"$OUT")"
  # On a console, text goes through the console's wide API: the characters show whatever its
  # code page (an OEM one, 866 beside 1251, would show other letters for the ANSI bytes).
  local word="x${text%% *}"
  STEP="lyrobe $word (code page $cp, on a console)"
  LC_ALL="$args_locale" script -qec "wine $(printf %q "$bin/lyrobe.exe") $(printf %q "$word")" /dev/null \
    </dev/null >"$out/console.out" 2>&1
  got="$(sed 's/\x1b\[[?0-9;]*[A-Za-z]//g' "$out/console.out" | tr -d '\r')"
  [ "$got" = "lyrobe: unknown command \"$word\" (try: lyrobe --help)" ]
  check "$STEP" $? "the console shows: $got"
  # A batch line in UTF-8, echoed with its real characters.
  printf 'caption %s\n' "$text" >"$out/cp_utf8.txt"
  IN="$out/cp_utf8.txt" run batch --json
  expect 0 '{"line":1,"command":"caption '"$text"'","status":0,"result":"'"$text"'","error":""}'
  # The same line in the code page's own bytes, quoted: decoded as a whole line, the quoting
  # read on its characters (a Shift-JIS trail byte 0x5C before the quote is no escape).
  { printf 'caption "'; cp_bytes "$text" "$cp"; printf '"\n'; } >"$out/cp_ansi.txt"
  IN="$out/cp_ansi.txt" run batch --json
  expect 0 '{"line":1,"command":"caption \"'"$text"'\"","status":0,"result":"'"$text"'","error":""}'
  expect_journal "$V" "WM_SETTEXT 0 PTR sent $(cp_quoted "$text" "$cp")"
  # A working folder the code page cannot hold: the name goes by the folder's short name.
  mkdir -p "$out/$folder"
  RUN_DIR="$out/$folder" LC_ALL="$args_locale" run add x.mp3
  STEP="lyrobe add x.mp3 (code page $cp, in $folder)"
  expect 0 "added 1 file; the playlist has 1 entry"
  sent="$(journal_since | grep ' 100 sent$' | sed '$d' | awk '{ printf "%c", $2 }')"
  # The folders above it keep their names or go by their own short names (a clone's folder
  # such as fresh.l0BQ has one too): each component is its name or an 8.3 name.
  if [[ "$sent" =~ ^$(short_path_pattern "$(winpath "$out")")\\[A-Z0-9_~]{1,8}(\.[A-Z0-9_~]{1,3})?\\x\.mp3$ ]] && [[ "$sent" == *"~"* ]]; then
    pass "$STEP: the player received the short name $sent"
  else fail "$STEP: the player received the short name" "the player received $sent"; fi
  # A file of that name that does not exist has no short name: refused, nothing sent.
  RUN_DIR="$out" LC_ALL="$args_locale" run add "$folder.mp3"
  STEP="lyrobe add $folder.mp3 (code page $cp, no such file)"
  if [ "$RC" = 2 ] && [ -z "$OUT" ] && [[ "$ERR" == "lyrobe: add: the full name of argument 2, \"$(winpath "$out")\\"*"\", has characters that the ANSI code page ($cp) cannot hold, so the player could not receive it; nothing was sent$no_short" ]] && [[ "$ERR" == *"<U+"* ]]; then
    pass "$STEP (exit 2, as expected)"
  else fail "$STEP (exit 2, as expected)" "exit $RC, stderr: $ERR"; fi
  expect_journal
  standin_stop
  export WINEPREFIX="$session_prefix" LANG="$session_lang"
  [ "$cp" = 1252 ] || WINEPREFIX="$prefix" wineserver -k >/dev/null 2>&1
}
cp_suite 1252 "$session_lang" "Café – 5 €" "日本dir" "Café" "5 €"
cp_suite 1251 ru_RU.UTF-8 "Привет, мир" "日本dir" "" "Привет, мир"
cp_suite 932 ja_JP.UTF-8 "表示のテスト" "cafédir" "" "表示のテスト"

# ---- Batch input is bytes --------------------------------------------------------------------
start_standin
# A Ctrl-Z byte is a character like another, not the end of the input.
printf 'caption A\x1aB\nversion\n' >"$out/ctrlz.txt"
IN="$out/ctrlz.txt" run batch --json
expect 0 '{"line":1,"command":"caption A\u001aB","status":0,"result":"A\u001aB","error":""}
{"line":2,"command":"version","status":0,"result":"2.09 (8201)","error":""}'
expect_journal "$V" 'WM_SETTEXT 0 PTR sent "A\x1AB"' "$V"
# A NUL byte refuses its line; with --keep-going the next line runs.
printf 'caption A\0\ncaption B\n' >"$out/nul.txt"
IN="$out/nul.txt" run batch --keep-going
expect 2 "B" "lyrobe: batch: line 1 has a NUL byte, so it was not run"
expect_journal "$V" 'WM_SETTEXT 0 PTR sent "B"'
IN="$out/nul.txt" run batch --json
expect 2 '{"line":1,"command":"caption A","status":2,"result":"","error":"lyrobe: batch: line 1 has a NUL byte, so it was not run"}'
expect_journal
# The encoding is the whole line's: this line is not UTF-8 (the last é), so all of it is
# code page 1252, the two bytes C9 92 (which alone would be UTF-8) included.
printf 'caption CAF\xc9\x92s caf\xe9\n' >"$out/mixed.txt"
IN="$out/mixed.txt" run batch
expect 0 "CAFÉ’s café"
expect_journal "$V" 'WM_SETTEXT 0 PTR sent "CAF\xC9\x92s caf\xE9"'
standin_stop

# ---- The shipped programs are stripped and small ----------------------------------------------
# lyrobe.exe with its HTTP server and page at most 1 MiB, the stand-in at most 600 KiB.
for exe in lyrobe.exe:1024 lyrobe-standin.exe:600; do
  limit=${exe#*:}
  exe=${exe%:*}
  size=$(stat -c %s "$bin/$exe")
  symbols="$(python3 -c '
import struct, sys
d = open(sys.argv[1], "rb").read()
pe = struct.unpack_from("<I", d, 0x3C)[0]
print(struct.unpack_from("<II", d, pe + 12))' "$bin/$exe")"
  [ "$size" -le $((limit * 1024)) ] && [ "$symbols" = "(0, 0)" ]
  check "$exe: stripped, $size bytes (at most $limit KiB)" $? "symbol table (pointer, count) $symbols"
done

suite_end
