#!/usr/bin/env bash
# Several hosts at once against one stand-in: the exports whose one change is several messages
# hold the player's lock, shared by every process of the session, so that eight lyrobe.exe
# adding names at once give eight whole names, eight setting equaliser bands at once give each
# band its value, and eight asking for always-on-top leave the window on top. A host killed
# inside a sequence does not block the next; a hung player blocks the others no longer than it
# did without the lock. In the 64-bit run the hosts are 32-bit and 64-bit lyrobe.exe mixed
# (build/win/bin beside build/win64/bin), against the same 32-bit stand-in. One PASS or FAIL
# line per check.
#
# Usage: concurrency.sh BIN_DIR. Meant to run inside a Wine session (scripts/run-tests.sh);
# run on its own, it starts one. Outputs and journals stay in BIN/../concurrency/.
set -u
. "$(dirname "$0")/lib/suite_start.sh" concurrency "$@"
. "$(dirname "$0")/lib/checks.sh"
. "$(dirname "$0")/lib/bitness.sh"

# The hosts: this build's lyrobe.exe, and in the 64-bit run the 32-bit one as well, taking turns.
hosts=("$bin/lyrobe.exe")
mixed=""
if [ "$(lyrobe_machine "$bin/lyrobeDLL.dll")" = x86-64 ]; then
  bin32="$(cd "$bin/../.." && pwd)/win/bin"
  [ "$(lyrobe_machine "$bin32/lyrobeDLL.dll")" = i386 ] && [ -f "$bin32/lyrobe.exe" ]
  check "64-bit run: the 32-bit lyrobe.exe is there to mix in ($bin32)" $?
  hosts=("$bin/lyrobe.exe" "$bin32/lyrobe.exe")
  mixed=" (32-bit and 64-bit hosts mixed)"
fi
host() { echo "${hosts[$(($1 % ${#hosts[@]}))]}"; }

journal=""
pids=()
kill_hosts() {
  local p
  for p in "${pids[@]}"; do kill -0 "$p" 2>/dev/null && kill -9 "$p" 2>/dev/null; done
  pids=()
}
at_exit kill_hosts

# start NAME OPTIONS...: a stand-in with a journal of its own, waited for with `lyrobe wait`.
start() {
  local name="$1"
  shift
  journal="$out/$name.journal"
  STANDIN_LOG="$out/$name.standin.out" standin_start --journal "$(winpath "$journal")" "$@"
  run wait
  check "$name: the stand-in is up (lyrobe wait)" "$RC" "exit $RC: $ERR"
}

# at_once NAME ARGS-OF: runs eight lyrobe.exe at the same moment, host k (0..7) with the
# arguments that the function ARGS-OF prints for k; checks that all ended with exit 0.
at_once() {
  local name="$1" argsof="$2" k bad=""
  pids=()
  for k in 0 1 2 3 4 5 6 7; do
    # shellcheck disable=SC2046
    wine "$(host "$k")" $("$argsof" "$k") </dev/null >"$out/$name.$k.out" 2>"$out/$name.$k.err" &
    pids+=($!)
  done
  for k in 0 1 2 3 4 5 6 7; do
    wait "${pids[$k]}" || bad+=" host $k exit $?: $(tr -d '\r' <"$out/$name.$k.err")"
  done
  pids=()
  [ -z "$bad" ]
  check "$name: the eight hosts$mixed all ended with exit 0" $? "$bad"
}

# The texts the journal's messages on the add selector spell, one per line: each message's
# argument is a character code, and 0 ends a text.
texts() {
  awk '$2 == "WM_USER" && $4 == 100 {
         if ($3 == 0) { print t; t = "" } else t = t sprintf("%c", $3 + 0)
       }' "$journal"
}

# ---- eight hosts adding distinct names at once -------------------------------------------------
# Long names, each character answered a millisecond late, so that the eight transfers overlap.
letters=(a b c d e f g h)
name_of() { printf 'C:\\music\\host-%s-%s.mp3' "$1" "$(printf '%*s' 120 '' | tr ' ' "${letters[$1]}")"; }
# A host waits for the lock at most its time-out, and here the last one waits for the seven
# transfers before it (about 1,100 messages, 3 s on a busy 15-core machine, over 5 s on one
# core, where the default 5000 ms ran out while the player answered every message): the hosts'
# time-out is a ceiling that covers them all, since what is proven is that the names arrive
# whole, not how fast.
add_args() { echo "--timeout 60000 add $(name_of "$1")"; }
start add8 --delay 1
at_once "add, 8 at once" add_args
want="$(for k in 0 1 2 3 4 5 6 7; do name_of "$k"; echo; done | sort)"
got="$(texts | sort)"
[ "$got" = "$want" ]
check "add, 8 at once: the journal holds eight whole names, each once$mixed" $? \
  "$(diff <(echo "$want") <(echo "$got") | head -n 12 | tr '\n' '|')"
standin_stop

# ---- eight hosts setting distinct equaliser bands at once ---------------------------------------
value_of() { echo $((17 + 29 * $1)); }
eq_args() { echo "eq $1 $(value_of "$1")"; }
start eq8 --delay 5
at_once "eq, 8 at once" eq_args
for k in 0 1 2 3 4 5 6 7; do
  said="$(tr -d '\r' <"$out/eq, 8 at once.$k.out")"
  [ "$said" = "eq $k: $(value_of "$k")" ]
  check "eq, 8 at once: host $k read back its own band's value$mixed" $? "said: $said"
done
wine "$bin/lyrobe.exe" eq </dev/null >"$out/eq.out" 2>&1
said="$(tr -d '\r' <"$out/eq.out")"
want="eq 0-10: $(for k in 0 1 2 3 4 5 6 7; do value_of "$k"; done | tr '\n' ' ')"
[[ "$said" == "$want"* ]]
check "eq, 8 at once: afterwards each band holds its value$mixed" $? "said: $said" "wanted: $want..."
# Every set (selector 128) follows, with nothing between, the query (127) of its own band.
bad="$(awk '$2 == "WM_USER" && ($4 == 127 || $4 == 128) {
         if ($4 == 128 && !(prev == 127 && $3 == 17 + 29 * band)) print "set " $3 " after query of " band
         prev = $4; band = $3
       }' "$journal")"
[ -z "$bad" ] && [ "$(awk '$4 == 128' "$journal" | wc -l)" = 8 ]
check "eq, 8 at once: the journal has eight sets, each right after its own band's query" $? \
  "$(echo "$bad" | head -n 5 | tr '\n' '|')"
standin_stop

# ---- eight hosts asking for always-on-top at once -------------------------------------------------
# SetOnTop reads the state and then toggles it: eight hosts that all read "not on top" would
# send eight toggles, and leave the window where it was.
ontop_args() { echo "ontop on"; }
start ontop8 --delay 20
at_once "ontop, 8 at once" ontop_args
wine "$bin/lyrobe.exe" ontop </dev/null >"$out/ontop.out" 2>&1
said="$(tr -d '\r' <"$out/ontop.out")"
toggles="$(awk '$2 == "WM_COMMAND" && $3 == 40019' "$journal" | wc -l)"
[ "$said" = "on top: yes" ] && [ "$toggles" = 1 ]
check "ontop, 8 at once: the window ends on top, switched by one toggle$mixed" $? \
  "said: $said" "toggles: $toggles"
standin_stop

# ---- a host killed inside a sequence ------------------------------------------------------------
# Every message answered 300 ms late: the first host is killed while its name is half sent (it
# holds the lock); the next one takes the abandoned lock and sends its whole name.
start killed --delay 300
victim='C:\music\killed-inside-its-name.mp3'
wine "$(host 1)" --timeout 0 add "$victim" </dev/null >"$out/victim.out" 2>&1 &
pids=($!)
for _ in $(seq 1 200); do
  [ "$(awk '$2 == "WM_USER" && $4 == 100' "$journal" 2>/dev/null | wc -l)" -ge 3 ] && break
  sleep 0.05
done
kill -9 "${pids[0]}" 2>/dev/null
wait "${pids[0]}" 2>/dev/null
pids=()
partial="$(awk '$2 == "WM_USER" && $4 == 100' "$journal" | wc -l)"
[ "$partial" -ge 3 ] && [ "$partial" -lt "${#victim}" ]
check "killed host: it was killed with its name half sent ($partial of ${#victim} messages)" $?
next='C:\n.mp3'
t0=$(date +%s%N)
wine "$(host 0)" --timeout 20000 add "$next" </dev/null >"$out/next.out" 2>"$out/next.err"
rc=$?
ms=$((($(date +%s%N) - t0) / 1000000))
[ "$rc" = 0 ]
check "killed host: the next host's add ends with exit 0$mixed ($ms ms)" $? "exit $rc: $(tr -d '\r' <"$out/next.err")"
last="$(awk '$2 == "WM_USER" && $4 == 100' "$journal" | tail -n $((${#next} + 1)) | awk '
         { if ($3 == 0) t = t "<end>"; else t = t sprintf("%c", $3 + 0) } END { print t }')"
[ "$last" = "$next<end>" ]
check "killed host: the next name reached the player whole, after the killed host's part" $? \
  "last: $last"
standin_stop

# ---- a hung player ------------------------------------------------------------------------------
# The first host's add hangs the player for good with the lock held. Another host's add meets
# its time-out as it did without the lock. (A posted add behind it, which waits only until the
# platform deems the player hung, is proven in process by the Wine tests: lyrobe.exe's own
# discovery already waits for the hung player.)
start hung --hang-on 100
wine "$(host 1)" --timeout 0 add 'C:\hangs.mp3' </dev/null >"$out/hangs.out" 2>&1 &
pids=($!)
for _ in $(seq 1 200); do
  grep -q ' WM_USER [0-9]* 100 ' "$journal" 2>/dev/null && break
  sleep 0.05
done
t0=$(date +%s%N)
wine "$(host 0)" --timeout 1000 add 'C:\sent.mp3' </dev/null >"$out/sent.out" 2>"$out/sent.err"
rc=$?
ms=$((($(date +%s%N) - t0) / 1000000))
err="$(tr -d '\r' <"$out/sent.err")"
[ "$rc" = 4 ] && [ "$err" = "lyrobe: the player does not answer (no reply in 1000 ms)" ] &&
  [ "$ms" -ge 1000 ] && [ "$ms" -lt 3500 ]
check "hung player: a sent add behind the hung holder meets its 1000 ms time-out, as without the lock ($ms ms)" $? \
  "exit $rc: $err"
kill -9 "${pids[0]}" 2>/dev/null
wait "${pids[0]}" 2>/dev/null
pids=()
standin_stop

suite_end
