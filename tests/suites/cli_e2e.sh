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

# The topics in tests/suites/cli_e2e/, in this order. The three session files share one
# stand-in and build on each other's state (the playlist, the equaliser, the window); the later
# topics use what the earlier ones define (refused, no_short, list_read, start_standin, went).
for topic in without_player session_acts session_reads session_batches launch player_goes \
  player_lock values code_pages batch_bytes program_sizes; do
  # shellcheck source=/dev/null
  . "$(dirname "$0")/cli_e2e/$topic.sh"
done

suite_end
