# cli_e2e (sourced by ../cli_e2e.sh): the player lock held by another process.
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
