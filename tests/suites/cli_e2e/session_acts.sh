# cli_e2e (sourced by ../cli_e2e.sh): the session against one stand-in, its acts.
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
