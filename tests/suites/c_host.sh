#!/usr/bin/env bash
# The C host linked against the import library, against a standalone stand-in player.
# Usage: c_host.sh BIN_DIR. Meant to run inside a Wine session (scripts/run-tests.sh); run
# on its own, it starts one. The journal and the host's output stay in BIN/../c_host/.
set -uo pipefail
. "$(dirname "$0")/lib/suite_start.sh" c_host "$@"
. "$(dirname "$0")/lib/checks.sh"
journal="$out/journal.txt"

standin_start --version 8198 --journal "$(winpath "$journal")"

# The host prints its own PASS/FAIL line per check.
run_cmd wine "$bin/c_host.exe"
printf '%s\n' "$OUT"
[ -z "$ERR" ] || printf '%s\n' "$ERR"
[ $RC -eq 0 ] || fail "c_host.exe exited $RC"

# The host closed the stand-in: it ends by itself, with status 0.
if ! standin_ended; then
  fail "the stand-in is still running after CloseWinAmp"
elif [ "$STANDIN_STATUS" -ne 0 ]; then
  fail "the stand-in exited $STANDIN_STATUS"
fi

# The first counted string went out as one sent message per character, zero-extended, then 0;
# and the last message was the close request.
expected="$out/expected.txt"
text_messages 'C:\music\one.mp3' sent >"$expected"
cut -d' ' -f2- "$journal" | grep ' 100 sent$' | head -n "$(wc -l <"$expected")" >"$out/got.txt"
check "the journal shows AddFileToListNow's characters, sent, then 0" \
  "$(cmp -s "$expected" "$out/got.txt"; echo $?)" \
  "the journal's selector 100 messages differ:" "$(diff "$expected" "$out/got.txt")"
last="$(tail -n 1 "$journal" | cut -d' ' -f2-)"
[ "$last" = "WM_CLOSE 0 0 sent" ]
check "the journal ends with the close request" $? "the journal ends with: $last"

suite_end
