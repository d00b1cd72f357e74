# cli_e2e (sourced by ../cli_e2e.sh): the session goes on: batches; its end with the close.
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
