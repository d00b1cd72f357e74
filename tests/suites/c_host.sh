#!/usr/bin/env bash
# The C host linked against the import library, against a standalone stand-in player.
# Usage: c_host.sh BIN_DIR. Meant to run inside a Wine session (scripts/run-wine-tests.sh); run
# on its own, it starts one. The journal and the host's output stay in BIN/../c_host/.
set -uo pipefail
. "$(dirname "$0")/lib/suite_start.sh" c_host "$@"
tmp="$out"
journal="$tmp/journal.txt"
standin=""
cleanup() {
  if [ -n "$standin" ] && kill -0 "$standin" 2>/dev/null; then kill "$standin" 2>/dev/null; fi
  wait 2>/dev/null
}
trap cleanup EXIT

fail=0
winpath() { printf 'Z:%s' "${1//\//\\}"; }

# Output of Wine's first process is inherited by the services it starts: no pipes here.
wine "$bin/lyrobe-standin.exe" --version 8198 --journal "$(winpath "$journal")" \
  </dev/null >/dev/null 2>&1 &
standin=$!

wine "$bin/c_host.exe" </dev/null >"$tmp/out.txt" 2>&1
rc=$?
tr -d '\r' <"$tmp/out.txt"
if [ $rc -ne 0 ]; then echo "FAIL c_host.exe exited $rc"; fail=1; fi

# The host closed the stand-in: it ends by itself, with status 0.
for _ in $(seq 1 100); do kill -0 "$standin" 2>/dev/null || break; sleep 0.05; done
if kill -0 "$standin" 2>/dev/null; then
  echo "FAIL the stand-in is still running after CloseWinAmp"; fail=1
else
  wait "$standin"; src=$?; standin=""
  if [ $src -ne 0 ]; then echo "FAIL the stand-in exited $src"; fail=1; fi
fi

# The first counted string went out as one sent message per character, zero-extended, then 0;
# and the last message was the close request.
expected="$tmp/expected.txt"
{
  printf 'C:\\music\\one.mp3' | od -An -tu1 -v | tr -s ' ' '\n' | sed '/^$/d' |
    sed 's/.*/WM_USER & 100 sent/'
  echo "WM_USER 0 100 sent"
} >"$expected"
cut -d' ' -f2- "$journal" | grep ' 100 sent$' | head -n "$(wc -l <"$expected")" >"$tmp/got.txt"
if cmp -s "$expected" "$tmp/got.txt"; then
  echo "PASS the journal shows AddFileToListNow's characters, sent, then 0"
else
  echo "FAIL the journal's selector 100 messages differ:"; diff "$expected" "$tmp/got.txt"; fail=1
fi
last="$(tail -n 1 "$journal" | cut -d' ' -f2-)"
if [ "$last" = "WM_CLOSE 0 0 sent" ]; then
  echo "PASS the journal ends with the close request"
else
  echo "FAIL the journal ends with: $last"; fail=1
fi

[ $fail -eq 0 ] && echo "c_host suite: passed" || echo "c_host suite: FAILED"
exit $fail
