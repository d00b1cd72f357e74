# Sourced by every suite, after suite_start.sh ($root, $bin, $out):
#   . "$(dirname "$0")/lib/checks.sh"
# The one way a suite checks, counts (one line "PASS ..." or "FAIL ..." per check, see tally.sh),
# runs programs and compares what the stand-in journalled.
#
# Checks
#   pass [NAME]                    prints "PASS NAME" (default: STEP)
#   fail NAME [DETAIL...]          prints "FAIL NAME", each DETAIL indented below it, and counts it
#   check NAME STATUS [DETAIL...]  pass when STATUS is 0, fail with the details otherwise
#   suite_end                      prints "SUITE: N failed" and exits 0 when no check failed
#
# Programs (stdin from $IN, default /dev/null; in the folder $RUN_DIR when it is set; output
# through files, never a pipe: Wine's first process hands its output to the services it starts)
#   run_cmd COMMAND...             runs COMMAND; sets RC, OUT and ERR (carriage returns removed)
#                                  and MS, the wall time in ms
#   run ARGS...                    run_cmd of BIN/lyrobe.exe ARGS; also sets STEP ("lyrobe ARGS",
#                                  with " < FILE" for $IN and " (in DIR)" for $RUN_DIR: the name
#                                  of the checks that follow) and MARK (the journal's lines
#                                  before it)
#   expect [--as NAME] RC STDOUT [STDERR]
#                                  one check of the last run: exit status, stdout and stderr
#                                  (default empty), each exactly. Named NAME, or STEP with
#                                  " (exit N, as expected)" when N is not 0
#
# The stand-in and its journal ($journal: the file the stand-in of the moment writes)
#   winpath PATH                   the Windows form of a Unix path (Z:\...)
#   standin_start ARGS...          starts $STANDIN (default BIN/lyrobe-standin.exe) with ARGS in
#                                  the background; its pid in $standin, its output in
#                                  $STANDIN_LOG (default /dev/null)
#   standin_ended [SECONDS]        waits up to SECONDS (default 5) for it to end by itself;
#                                  status 0 when it did, with its exit status in STANDIN_STATUS
#   standin_stop                   ends it if it still runs (also on the suite's exit)
#   player_up                      status 0 when a player answers (lyrobe find)
#   player_wait                    waits for a player to answer (lyrobe wait); its status
#   player_gone                    waits up to 10 s for no player to answer; status 0 when none
#   journal_since                  the journal's lines since MARK: time stripped, WM_SETTEXT's
#                                  pointer shown as PTR
#   expect_journal [--as NAME] LINE...
#                                  one check: exactly these lines since MARK, once as many have
#                                  been written (posted messages arrive after the command
#                                  returns). Named NAME, or "STEP: the player's journal"
#   text_messages TEXT sent|posted the journal lines of TEXT sent on selector 100: one message
#                                  per byte, then 0
#   journal_between FILE FROM [TO] the lines of the journal FILE (time stripped, WM_SETTEXT's
#                                  pointer as PTR) after the first line FROM, up to the first
#                                  line TO after it or the end: the messages of one act between
#                                  two marks a host sent (tests/hosts: GetEQ 201, 202, ...)
#   cp_quoted TEXT CP              the journal's quoted form of TEXT (UTF-8) in code page CP
#                                  (a WM_SETTEXT line's text: \xNN beyond ASCII, \" and \\)
#   short_path_pattern WINPATH     a regular expression (bash =~) of WINPATH in which every
#                                  folder after the drive is its own name or an 8.3 short name
#                                  (a name sent by its short form: which folders have one
#                                  depends on where the tree is)
#   at_exit COMMAND                runs COMMAND (a string) when the suite exits

suite_failures=0
STEP=""
MARK=0
RC=0 OUT="" ERR="" MS=0
standin=""
STANDIN_STATUS=""

pass() { echo "PASS ${1:-$STEP}"; }

fail() {
  echo "FAIL $1"
  shift
  local line
  for line in "$@"; do printf '%s\n' "$line" | sed 's/^/  /'; done
  suite_failures=$((suite_failures + 1))
}

check() {
  local name="$1" status="$2"
  shift 2
  if [ "$status" = 0 ]; then pass "$name"; else fail "$name" "$@"; fi
}

suite_end() {
  echo "${suite_name:-suite}: $suite_failures failed"
  [ "$suite_failures" -eq 0 ]
  exit
}

# Wine's own launcher, on a busy machine, now and then fails to start a program at all (in the
# 64-bit prefix: "Application could not be started, ..." and "ShellExecuteEx failed: Internal
# error." on stdout, exit 1): nothing of the program ran, so it is started again, up to three
# times, with a note that no check counts.
wine_could_not_start() {
  [ "$1" = wine ] && [ "$RC" = 1 ] && grep -q '^ShellExecuteEx failed' "$out/stdout" 2>/dev/null &&
    grep -q '^Application could not be started' "$out/stdout"
}
run_cmd() {
  local t0 t1 attempt
  for attempt in 1 2 3; do
    t0=$(date +%s%N)
    RC=0
    if [ -n "${RUN_DIR:-}" ]; then
      (cd "$RUN_DIR" && exec "$@") <"${IN:-/dev/null}" >"$out/stdout" 2>"$out/stderr" || RC=$?
    else
      "$@" <"${IN:-/dev/null}" >"$out/stdout" 2>"$out/stderr" || RC=$?
    fi
    t1=$(date +%s%N)
    wine_could_not_start "$@" && [ "$attempt" -lt 3 ] || break
    echo "note: Wine could not start ${2:-$1} (ShellExecuteEx failed): started again"
  done
  MS=$(((t1 - t0) / 1000000))
  OUT="$(tr -d '\r' <"$out/stdout")"
  ERR="$(tr -d '\r' <"$out/stderr")"
  # Wine's own line, not the program's, when a thread of the program is still asking the
  # wineserver as the process ends (seen once in a few hundred runs on a busy machine): the
  # program's output, status and journal are checked as they are, without that line.
  if [[ "$ERR" == *"wine client error:"*": sendmsg: Socket operation on non-socket"* ]]; then
    echo "note: Wine's line on a thread cut at the process's end left out of ${2:-$1}'s stderr"
    ERR="$(grep -v '^wine client error:[0-9a-f]*: sendmsg: Socket operation on non-socket$' <<<"$ERR" || true)"
  fi
}

journal_lines() { if [ -n "${journal:-}" ] && [ -f "$journal" ]; then wc -l <"$journal"; else echo 0; fi; }

run() {
  STEP="lyrobe $*${IN:+ < ${IN##*/}}${RUN_DIR:+ (in $RUN_DIR)}"
  MARK=$(journal_lines)
  run_cmd wine "$bin/lyrobe.exe" "$@"
}

expect() {
  local name=""
  if [ "${1:-}" = --as ]; then name="$2"; shift 2; fi
  local e="${3:-}" problems=()
  [ "$RC" = "$1" ] || problems+=("exit $RC, expected $1")
  [ "$OUT" = "$2" ] || problems+=("stdout got:      $OUT" "stdout expected: $2")
  [ "$ERR" = "$e" ] || problems+=("stderr got:      $ERR" "stderr expected: $e")
  if [ -z "$name" ]; then
    name="$STEP"
    [ "$1" = 0 ] || name="$STEP (exit $1, as expected)"
  fi
  if [ ${#problems[@]} -eq 0 ]; then pass "$name"; else fail "$name" "${problems[@]}"; fi
}

winpath() { printf 'Z:%s' "${1//\//\\}"; }

standin_start() {
  wine "${STANDIN:-$bin/lyrobe-standin.exe}" "$@" </dev/null >"${STANDIN_LOG:-/dev/null}" 2>&1 &
  standin=$!
}

standin_ended() {
  local _ ticks=$((${1:-5} * 20))
  STANDIN_STATUS=""
  [ -n "$standin" ] || return 1
  for _ in $(seq 1 "$ticks"); do kill -0 "$standin" 2>/dev/null || break; sleep 0.05; done
  if kill -0 "$standin" 2>/dev/null; then return 1; fi
  STANDIN_STATUS=0
  wait "$standin" || STANDIN_STATUS=$?
  standin=""
  return 0
}

standin_stop() {
  if [ -n "$standin" ] && kill -0 "$standin" 2>/dev/null; then kill "$standin" 2>/dev/null; fi
  if [ -n "$standin" ]; then wait "$standin" 2>/dev/null || true; fi
  standin=""
}

player_up() { wine "$bin/lyrobe.exe" find </dev/null >/dev/null 2>&1; }
player_wait() { wine "$bin/lyrobe.exe" wait </dev/null >/dev/null 2>&1; }
player_gone() {
  local _
  for _ in $(seq 1 100); do player_up || return 0; sleep 0.1; done
  return 1
}

journal_since() {
  tail -n +$((MARK + 1)) "$journal" | cut -d' ' -f2- |
    sed -E 's/^WM_SETTEXT 0 -?[0-9]+ /WM_SETTEXT 0 PTR /'
}

expect_journal() {
  local name="" want got _
  if [ "${1:-}" = --as ]; then name="$2"; shift 2; fi
  [ -n "$name" ] || name="$STEP: the player's journal"
  want="$(printf '%s\n' "$@")"
  [ $# -gt 0 ] || want=""
  for _ in $(seq 1 100); do
    if [ "$(journal_since | wc -l)" -ge "$#" ]; then break; fi
    sleep 0.05
  done
  got="$(journal_since)"
  if [ "$got" = "$want" ]; then pass "$name"; else
    fail "$name" "$(diff <(echo "$want") <(echo "$got"))"
  fi
}

text_messages() {
  printf '%s' "$1" | od -An -tu1 -v | tr -s ' ' '\n' | sed '/^$/d' |
    sed "s/.*/WM_USER & 100 $2/"
  echo "WM_USER 0 100 $2"
}

journal_between() {
  [ -f "$1" ] || return 0
  cut -d' ' -f2- "$1" | tr -d '\r' | sed -E 's/^WM_SETTEXT 0 -?[0-9]+ /WM_SETTEXT 0 PTR /' |
    awk -v from="$2" -v to="${3:-}" 'on && to != "" && $0 == to { exit } on { print } $0 == from { on = 1 }'
}

cp_quoted() {  # the stand-in journal's form of TEXT in code page CP
  python3 -c '
import sys
out = ""
for c in sys.argv[1].encode(sys.argv[2]):
    if c in (34, 92): out += "\\" + chr(c)
    elif c < 32 or c >= 127: out += "\\x%02X" % c
    else: out += chr(c)
print("\"" + out + "\"")' "$1" "cp$2"
}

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

suite_exit_commands=()
at_exit() { suite_exit_commands+=("$1"); }
suite_on_exit() {
  local c
  standin_stop
  for c in "${suite_exit_commands[@]}"; do eval "$c"; done
  wait 2>/dev/null || true
}
trap suite_on_exit EXIT
