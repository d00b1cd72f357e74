#!/usr/bin/env bash
# The stand-in misbehaving on purpose, used as a host developer uses it: a player that hangs
# (--hang-on), answers late (--delay) or vanishes (--exit-after), met by lyrobe.exe's time-out
# and by hosts that ask with lyrobe_player_answers first (C and Pascal); and a stand-in that
# has no display to open its window on. One PASS or FAIL line per check.
#
# Usage: standin_scenarios.sh BIN_DIR. Meant to run inside a Wine session
# (scripts/run-tests.sh); run on its own, it starts one. Outputs and journals stay in
# BIN/../standin_scenarios/.
set -u
. "$(dirname "$0")/lib/suite_start.sh" standin_scenarios "$@"

. "$(dirname "$0")/lib/checks.sh"
at_exit "wine reg add 'HKCU\\Software\\Wine\\Drivers' /v Graphics /d null /f </dev/null >/dev/null 2>&1"

# start NAME OPTIONS...: a stand-in with a journal of its own, waited for with `lyrobe wait`.
start() {
  local name="$1"
  shift
  journal="$out/$name.journal"
  STANDIN_LOG="$out/$name.standin.out" standin_start --journal "$(winpath "$journal")" "$@"
  wine "$bin/lyrobe.exe" wait </dev/null >/dev/null 2>&1
  check "$name: the stand-in is up (lyrobe wait)" $?
}
stop() { standin_stop; }

# run ARGS... (tests/suites/lib/checks.sh) sets RC, OUT, ERR, MS (wall time of the whole
# process) and MARK (journal lines before it).
V="WM_USER 0 0 sent"
no_answer() { echo "lyrobe: the player does not answer (no reply in $1 ms)"; }

# ---- --hang-on SELECTOR: the window stops for good on the play-state question --------------
start hang104 --hang-on 104
run --timeout 1000 status
expect --as "hang-on 104: status ends with exit 4 and the time-out message" 4 "" "$(no_answer 1000)"
[ "$MS" -ge 1000 ] && [ "$MS" -lt 3500 ]
check "hang-on 104: reported after the 1000 ms time-out, not much later ($MS ms for the whole process)" $?
expect_journal --as "hang-on 104: the stand-in got the version question and the hanging question" \
  "$V" "WM_USER 0 104 sent"
run --timeout 500 find
expect --as "hang-on 104: afterwards even the version question goes unanswered (exit 4)" 4 "" "$(no_answer 500)"
run wait --timeout 700
[ "$RC" = 1 ] && [ -z "$OUT" ] &&
  [[ "$ERR" =~ ^lyrobe:\ the\ window\ 0x[0-9A-F]{8}\ of\ class\ \"Winamp\ v1\.x\"\ did\ not\ answer\ as\ a\ player\ within\ 700\ ms$ ]]
check "hang-on 104: wait gives up on the hung window with exit 1 after its own time-out" $? "exit $RC: $ERR"
[ "$MS" -ge 700 ] && [ "$MS" -lt 3500 ]
check "hang-on 104: wait took its time-out, not more ($MS ms)" $?
stop

# ---- --hang-on command:ID ------------------------------------------------------------------
start hang40045 --hang-on command:40045
run --timeout 800 call Play
expect --as "hang-on command:40045: call Play ends with exit 4 (call is bounded too)" \
  4 "" "$(no_answer 800)"
expect_journal --as "hang-on command:40045: the play command was the last message" "$V" "WM_COMMAND 40045 0 sent"
run --timeout 800 play
expect --as "hang-on command:40045: the next command finds no answer either" 4 "" "$(no_answer 800)"
expect_journal --as "hang-on command:40045: its question never reaches the hung window procedure"
stop

# ---- follow meets a player that stops answering ---------------------------------------------
start followhang --hang-on command:40047
wine "$bin/lyrobe.exe" --timeout 800 follow --interval 50 </dev/null >"$out/follow.out" 2>"$out/follow.err" &
follower=$!
for _ in $(seq 1 100); do [ -s "$out/follow.out" ] && break; sleep 0.05; done
wine "$bin/standin_poke.exe" post-cmd 40047 </dev/null >/dev/null 2>&1
for _ in $(seq 1 100); do kill -0 "$follower" 2>/dev/null || break; sleep 0.05; done
if kill -0 "$follower" 2>/dev/null; then
  kill "$follower"
  fail "follow: ends once the player hangs"
else
  wait "$follower"
  frc=$?
  ferr="$(tr -d '\r' <"$out/follow.err")"
  first="$(tr -d '\r' <"$out/follow.out" | head -n 1)"
  [ "$frc" = 4 ] && [ "$ferr" = "$(no_answer 800)" ] && [[ "$first" =~ ^stopped\ 0:00/3:35\ playlist\ empty ]]
  check "follow: printed the status, then ended with exit 4 when the player hung" $? \
    "exit $frc" "stderr: $ferr" "first line: $first"
fi
stop

# ---- --delay MS: every message answered late --------------------------------------------------
start delay --delay 250
run --timeout 1000 status
[ "$RC" = 0 ] && [ -z "$ERR" ] && [ "$(head -n 1 <<<"$OUT")" = "state:       stopped" ] &&
  [ "$(wc -l <<<"$OUT")" = 8 ]
check "delay 250: status under a 1000 ms time-out succeeds" $? "exit $RC" "stderr: $ERR" "$OUT"
# The discovery and status ask 11 questions, each 250 ms late.
[ "$MS" -ge 2750 ]
check "delay 250: every one of the 11 answers came late ($MS ms in all)" $?
expect_journal --as "delay 250: the stand-in journalled the status questions" "$V" "WM_USER 0 104 sent" \
  "WM_USER 0 105 sent" "WM_USER 1 105 sent" "WM_USER 1 126 sent" "WM_USER 0 126 sent" \
  "WM_USER 2 126 sent" "WM_USER 0 125 sent" "WM_USER 0 124 sent" "WM_USER 11 127 sent" \
  "WM_USER 12 127 sent"
run --timeout 100 version
expect --as "delay 250: a 100 ms time-out is too short (exit 4)" 4 "" "$(no_answer 100)"
run --timeout 0 version
expect --as "delay 250: --timeout 0 waits as long as it takes" 0 "2.09 (8201)" ""
stop

# ---- --exit-after N: the player vanishes ----------------------------------------------------
# wait asks three times (its own question, the discovery's, and the version it prints); version
# asks two more: the discovery's (the fourth, answered) and the number (the fifth, never
# answered; the name comes from the number without a question). A player that answers no
# version has gone, and lyrobe says so.
start exit4 --exit-after 4
run version
expect --as "exit-after 4: the fourth message is still answered, the fifth is not: exit 1" 1 \
  "" "lyrobe: the player went away"
for _ in $(seq 1 100); do kill -0 "$standin" 2>/dev/null || break; sleep 0.05; done
if ! standin_ended; then fail "exit-after 4: the stand-in ends after four answers"
else
  src=$STANDIN_STATUS
  check "exit-after 4: the stand-in ended by itself with status 3" "$([ $src = 3 ]; echo $?)" "status $src"
fi
[ "$(wc -l <"$journal")" = 4 ]
check "exit-after 4: it journalled exactly four messages" $? "$(wc -l <"$journal") lines"
run find
[ "$RC" = 1 ] && [[ "$ERR" == "lyrobe: no player window found"* ]]
check "exit-after 4: afterwards no player is found (exit 1)" $? "exit $RC: $ERR"

# A batch makes one discovery; a player that vanishes after it is not taken for one that
# answers zeros: the commands after it fail as they would on their own (exit 1). The player
# answers the first line in full (two questions) and goes during the second.
start exitbatch --exit-after 6
printf '%s\n' 'version' 'wait --timeout 500' 'status --json' 'version' >"$out/exitbatch.txt"
IN="$out/exitbatch.txt" run batch --json --keep-going
gone='lyrobe: no player window found (class \"Winamp v1.x\"): start the player, or `lyrobe launch --wait`, or the stand-in (lyrobe-standin.exe), then try again'
expect --as "exit-after 6: batch lines after the player vanished fail with exit 1" 1 \
  '{"line":1,"command":"version","status":0,"result":"2.09 (8201)","error":""}
{"line":2,"command":"wait --timeout 500","status":1,"result":"","error":"lyrobe: no player window appeared within 500 ms: start the player, or `lyrobe launch`, or the stand-in (lyrobe-standin.exe), before `lyrobe wait`"}
{"line":3,"command":"status --json","status":1,"result":"","error":"'"$gone"'"}
{"line":4,"command":"version","status":1,"result":"","error":"'"$gone"'"}' ""
stop

# --exit-after 0: the window comes up, and the first message that reaches it ends the process
# unanswered.
journal="$out/exit0.journal"
STANDIN_LOG="$out/exit0.standin.out" standin_start --journal "$(winpath "$journal")" --exit-after 0
sleep 1.5
kill -0 "$standin" 2>/dev/null
check "exit-after 0: the stand-in waits for its first message" $?
run --timeout 3000 version
[ "$RC" = 1 ]
check "exit-after 0: the version question goes unanswered (exit 1)" $? "exit $RC: $ERR"
standin_ended
src=$STANDIN_STATUS
check "exit-after 0: then the stand-in ended with status 3" "$([ $src = 3 ]; echo $?)" "status $src"
expect_journal --as "exit-after 0: it journalled the one unanswered message" "$V"

start exit40 --exit-after 40
run --timeout 2000 follow --interval 50
[ "$RC" = 1 ] && [ "$ERR" = "lyrobe: the player went away" ] && [ -n "$OUT" ]
check "exit-after 40: follow ends with exit 1 when the player vanishes" $? "exit $RC" "stderr: $ERR"
stop

# ---- The time-out is per answer ----------------------------------------------------------------
# A player that answers every message 300 ms late is slow, not gone: a 20-character name (21
# messages, more than 6 s) under a 2000 ms time-out goes through whole, and so does the next.
start slow --delay 300
run --timeout 2000 add 'C:\music\twenty_ch.mp3'
expect --as "delay 300: a 20-character name under --timeout 2000 is not cut ($MS ms)" 0 \
  "added 1 file; the playlist has 1 entry" ""
mapfile -t name_messages < <(text_messages 'C:\music\twenty_ch.mp3' sent)
expect_journal --as "delay 300: the whole name reached the player" "$V" "${name_messages[@]}" \
  "WM_USER 0 125 sent" "WM_USER 0 124 sent"
run --timeout 2000 add 'C:\y.mp3'
mapfile -t name_messages < <(text_messages 'C:\y.mp3' sent)
expect_journal --as "delay 300: the next name arrives on its own" "$V" "${name_messages[@]}" \
  "WM_USER 0 125 sent" "WM_USER 0 124 sent"
stop
# wait asks one question at a time, each given the per-answer time-out: a player that answers
# 1200 ms late is found, and no question is left behind in its queue.
journal="$out/slow1200.journal"
standin_start --journal "$(winpath "$journal")" --delay 1200
run wait
[ "$RC" = 0 ] && [[ "$OUT" =~ ^found\ player\ window\ 0x[0-9A-F]{8}\ \(version\ 8201\)$ ]] && [ -z "$ERR" ]
check "delay 1200: wait finds the slow player" $? "exit $RC" "stdout: $OUT" "stderr: $ERR"
MARK=0
sleep 1.5
expect_journal --as "delay 1200: wait asked its question, the discovery's and the version, no more" "$V" "$V" "$V"
stop
# A player that stops answering in the middle of a name: the exit-4 message says that a part
# of it stays in the player.
start hang100 --hang-on 100
run --timeout 800 add 'C:\x.mp3'
expect --as "hang-on 100: add cut in the name says the player keeps part of it" 4 "" \
  "$(no_answer 800); part of the name reached the player, which keeps it: the next name it receives begins with it"
[ "$MS" -lt 3500 ]
check "hang-on 100: reported within the time-out and a second ($MS ms)" $?
stop
# call checks its export and arguments before it looks for the player: a hung one is never asked.
# (the window hangs on the version question itself, so it is not waited for with lyrobe wait)
journal="$out/hangcall.journal"
standin_start --journal "$(winpath "$journal")" --hang-on 0
sleep 1.5
for step in 'NoSuchExport|no export named "NoSuchExport" (lyrobe call --list)' \
  'Play 1|Play takes 0 argument(s): (void)' 'SetVolume abc|not a number: abc'; do
  run --timeout 800 call ${step%%|*}
  expect --as "hung player: call ${step%%|*} is a usage error at once (exit 2)" 2 "" \
    "lyrobe: call: ${step#*|} (usage: lyrobe call EXPORT [ARG...])"
  expect_journal --as "hung player: call ${step%%|*} sent nothing"
done
stop
# batch --json writes the record of the line that timed out before it exits.
start hangbatch --hang-on 104
printf '%s\n' 'version' 'status' 'version' >"$out/hangbatch.txt"
IN="$out/hangbatch.txt" run --timeout 800 batch --json --keep-going
expect --as "hang-on 104: batch --json --keep-going records the line that timed out (status 4)" 4 \
  '{"line":1,"command":"version","status":0,"result":"2.09 (8201)","error":""}
{"line":2,"command":"status","status":4,"result":"","error":"'"$(no_answer 800)"'"}' ""
stop

# ---- Hosts that ask before they trust the player ----------------------------------------------
start answers_c --hang-on 104
wine "$bin/player_answers_host.exe" </dev/null >"$out/answers_c.txt" 2>&1
hrc=$?
tr -d '\r' <"$out/answers_c.txt" | grep -E '^(PASS|FAIL) ' | sed 's/^\(PASS\|FAIL\) /\1 C host: /'
check "C host: lyrobe_player_answers against a hung player (exit $hrc)" "$hrc"
stop

. "$root/tests/suites/lib/bitness.sh"
lyrobe_fpc "$bin" 2>/dev/null  # $ppc, $rtl, $fpc_target: a host of the DLL's bitness
mkdir -p "$out/units"
if "$ppc" -n $fpc_target -O2 -Fu"$rtl" -Fl"$rtl" -Fu"$root/include" -FU"$out/units" -FE"$bin" \
  "$root/tests/pascal/player_answers.pas" >"$out/pascal_compile.log" 2>&1; then
  pass "Pascal host: compiles with lyrobe.pas"
  start answers_pascal --hang-on 104
  wine "$bin/player_answers.exe" </dev/null >"$out/answers_pascal.txt" 2>&1
  hrc=$?
  tr -d '\r' <"$out/answers_pascal.txt" | grep -E '^(PASS|FAIL) ' | sed 's/^\(PASS\|FAIL\) /\1 Pascal host: /'
  check "Pascal host: lyrobe_player_answers against a hung player (exit $hrc)" "$hrc"
  stop
else
  fail "Pascal host: compiles with lyrobe.pas" "$(tail -n 5 "$out/pascal_compile.log")"
fi

# ---- No display: the stand-in says why it has no window, and what helps ---------------------
# A desktop of its own with the X11 driver and no DISPLAY: there is no screen to open a window
# on. The driver goes back to null at once (and at the end, whatever happens).
wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d x11 /f </dev/null >/dev/null 2>&1
(unset DISPLAY; timeout 30 wine explorer /desktop=lyrobe-nodisplay,640x480 \
  "$bin/lyrobe-standin.exe" </dev/null >"$out/nodisplay.out" 2>"$out/nodisplay.err")
wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f </dev/null >/dev/null 2>&1
said="$(tr -d '\r' <"$out/nodisplay.err" | grep '^lyrobe-standin:')"
want="lyrobe-standin: cannot create its window: no graphics driver or display is available. Run it on a desktop, under X with DISPLAY set (xvfb-run gives a virtual one), or, under Wine without a display, with the null graphics driver: wine reg add 'HKCU\\Software\\Wine\\Drivers' /v Graphics /d null /f"
[ "$said" = "$want" ]
check "no display: the stand-in says so on stderr, with the fix" $? "said: $said"

# ---- The caption in a double-byte code page -------------------------------------------------
# In code page 932 the second byte of 表 is 0x5C, the byte of '\': the caption is the entry's
# whole file name all the same. A prefix of its own, whose wineserver starts under ja_JP.
template="$root/build/wineprefix"
[ "${LYROBE_WINEARCH:-win32}" = win64 ] && template="$root/build/wineprefix64"
session_prefix="$WINEPREFIX" session_lang="${LANG:-}"
prefix="$out/prefix-932"
rm -rf "$prefix" && mkdir -p "$prefix" && cp -a "$template/." "$prefix/" && rm -f "$prefix/.update-timestamp.lock"
check "code page 932: a prefix of its own" $?
export WINEPREFIX="$prefix" LANG=ja_JP.UTF-8
at_exit "WINEPREFIX='$prefix' wineserver -k >/dev/null 2>&1"
start cp932
for name in 'C:\music\表x.mp3' 'C:\表\乗表.mp3'; do
  LC_ALL=ja_JP.UTF-8 run add "$name"
  expect 0 "added 1 file; the playlist has 1 entry"
  run status --format '{caption}'
  expect --as "code page 932: the caption of $name is its whole file name" 0 "${name##*\\}"
  run clear
done
stop
WINEPREFIX="$prefix" wineserver -k >/dev/null 2>&1
export WINEPREFIX="$session_prefix" LANG="$session_lang"

suite_end
