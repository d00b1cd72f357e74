# cli_e2e (sourced by ../cli_e2e.sh): a player that goes away in the middle of a command.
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
