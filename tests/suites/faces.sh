#!/usr/bin/env bash
# faces.sh BIN: one table of acts, run through every face of the host library against the
# stand-in player and its journal; each act gives the same journal lines and the same code in
# every face.
#
# An act is a row of ACTS below: its name, the stand-in's options, the ANSI code page of the
# Wine prefix it runs in, the folder the face runs in (relative names are made absolute against
# it), the result code every face must give, and (act_output, act_journal) the output and the
# journal lines between the face's two marks (GetEQ 201 before the act, GetEQ 202 after it
# while the player is still there).
# A face is a driver that takes an act's name, does it, and
# prints "code N", the act's output lines and "elapsed MS" (the act's own call):
#   c       tests/hosts/face_c.c      the C API, lyrobe_host.h
#   cpp     tests/hosts/face_cpp.cpp  lyrobe.hpp, its throwing forms
#   pascal  tests/pascal/face_pascal.pas, built here (Free Pascal, Delphi mode): lyrobe.pas
#   cli     lyrobe.exe: the act as a batch (cli_lines: wait, setup, "call GetEQ 201", the act's
#           command, "call GetEQ 202") under --timeout, its --json record read back into the
#           form above (cli_face); only when lyrobe.exe runs on the host library
#   node    tests/hosts/face_node.js, the npm package's Player under Windows Node.js of the
#           build's bitness, the package packed and installed as a user does
#           (scripts/node-install.sh); only when the package runs on the host library
# A new face is a name in FACES and a line in face_run (a command that does the act named by
# its argument and prints as above).
#
# Per act and face, one check: the code, the output and the journal lines, exactly (the time
# bounds of the hung and the slow player too). Per act, one check that every face sent the same
# journal lines and gave the same code (for the 8.3 name, whose letters Wine chooses, this is
# the only exact comparison). At the end, the table of codes.
#
# Meant to run inside a Wine session (scripts/run-tests.sh); run on its own, it starts one.
# Journals and outputs stay in BIN/../faces/FACE/.
set -u
. "$(dirname "$0")/lib/suite_start.sh" faces "$@"
. "$(dirname "$0")/lib/checks.sh"
. "$root/tests/suites/lib/bitness.sh"
suite_out="$out"

for f in lyrobeHost.dll lyrobeDLL.dll lyrobe-standin.exe face_c.exe face_cpp.exe; do
  [ -f "$bin/$f" ] || { fail "faces: $bin/$f is missing: build it first (make win)"; exit 1; }
done

# ---- The table ------------------------------------------------------------------------------
#   act             stand-in options   code page  folder  code
ACTS="
probe               -                  1252       plain   0
add_short           -                  1252       song    0
add_unheld          -                  1252       plain   2
pos_beyond          -                  1252       plain   3
pos_zero            -                  1252       plain   2
ends_mid_status     --exit-after=AT    1252       plain   1
hung                --hang-on=104      1252       plain   4
slow_long_name      --delay=100        1252       plain   0
caption_1252        -                  1252       plain   0
caption_unheld      -                  1252       plain   2
caption_1251        -                  1251       plain   0
"
# The time-out per answer of every act is 2000 ms but for hung (1000) and slow_long_name (300)
# (act_timeout; the drivers hold the same). An add that succeeds is followed by a read of the
# list ("entries N"), as lyrobe add reports it.
# The acts' texts (each face holds the same bytes):
#   add_short, add_unheld  "Песня – Ёлка.mp3" (relative): code page 1252 holds none of its
#                          letters; in "song" the file exists and goes by its 8.3 name, in
#                          "plain" it does not and has none: refused, nothing sent
#   pos_beyond, pos_zero   a list of two (a.mp3, b.mp3) set up before the first mark; position
#                          5: the length asked, nothing set; position 0: nothing sent
#   ends_mid_status        the player ends (--exit-after) after the third message of a status
#   hung                   the play state asked of a player that hangs on it; time-out 1000 ms:
#                          LYROBE_TIMEOUT within 1000 + 1500 ms
#   slow_long_name         a 49-character name to a player that answers each message 100 ms
#                          late, time-out 300 ms: the whole name arrives (4.9 s, never cut)
#   caption_*              "Café – 5 €" (1252), "Ёлка" (not in 1252), "Привет – мир" (1251),
#                          set and read back
FACES=(c cpp pascal)
# lyrobe.exe is a face once it runs on the host library (it names the host library's functions).
if grep -aq lyrobe_host_status "$bin/lyrobe.exe" 2>/dev/null; then FACES+=(cli); else
  echo "faces: lyrobe.exe does not run on the host library: its row is left out"; fi

# The npm package is a face once its Player runs on the host library (bindings/node/lib/host.js).
if [ -f "$root/bindings/node/lib/host.js" ] && [ -x "$root/scripts/node-install.sh" ]; then
  node_app="$out/node-app"
  if node_exe="$("$root/scripts/node-install.sh" "$node_app" "$bin" 2>"$out/node-install.log" | tail -n 1)" &&
     [ -f "$node_exe" ]; then
    cp "$root/tests/hosts/face_node.js" "$node_app/"
    wine winecfg -v win10 </dev/null >/dev/null 2>&1  # Node refuses the version a fresh prefix may report
    FACES+=(node)
    pass "faces: the npm package is packed and installed for the Node face"
  else
    fail "faces: the npm package could not be packed and installed for the Node face" "$(cat "$out/node-install.log")"
  fi
else
  echo "faces: the npm package does not run on the host library: its row is left out"
fi

act_timeout() {
  case "$1" in hung) echo 1000 ;; slow_long_name) echo 300 ;; *) echo 2000 ;; esac
}

slow_name='C:\music\a-slow-player-never-cuts-a-long-name.mp3'
list_read="$(printf '%s\n' "WM_USER 0 125 sent" "WM_USER 0 124 sent")"  # the list read after an add

act_output() {  # the act's output lines, between "code N" and "elapsed MS"
  case "$1" in
    add_short | slow_long_name) echo "entries 1" ;;
    caption_1252) echo "caption Café – 5 €" ;;
    caption_1251) echo "caption Привет – мир" ;;
  esac
}

act_journal() {  # the journal lines between the marks (add_short: checked by act_check)
  case "$1" in
    pos_beyond) echo "WM_USER 0 124 sent" ;;
    ends_mid_status) printf "%s\n" "WM_USER 0 104 sent" "WM_USER 0 105 sent" "WM_USER 1 105 sent" ;;
    hung) echo "WM_USER 0 104 sent" ;;
    slow_long_name) text_messages "$slow_name" sent; echo "$list_read" ;;
    caption_1252) echo "WM_SETTEXT 0 PTR sent $(cp_quoted "Café – 5 €" 1252)" ;;
    caption_1251) echo "WM_SETTEXT 0 PTR sent $(cp_quoted "Привет – мир" 1251)" ;;
  esac
}

# act_check ACT FACE: the act's own conditions beyond the table (its time bounds, the short
# name's form); prints the problems, one a line.
act_check() {
  case "$1" in
    hung)
      [ "$elapsed" -ge 900 ] && [ "$elapsed" -le 2500 ] ||
        echo "the time-out came after $elapsed ms, not within 1000 + 1500 ms of the question" ;;
    slow_long_name)
      [ "$elapsed" -ge 3000 ] || echo "the add took $elapsed ms: the slow player cannot have answered every character" ;;
    add_short)
      local sent folder
      sent="$(grep ' 100 sent$' <<<"$segment" | sed '$d' | awk '{ printf "%c", $2 }')"
      folder="$(short_path_pattern "$(winpath "$acts_dir/song")")"
      [[ "$sent" =~ ^$folder\\[A-Z0-9_~]{1,8}\.MP3$ ]] && [[ "${sent##*\\}" == *"~"* ]] &&
        [ "$(text_messages "$sent" sent; echo "$list_read")" = "$segment" ] ||
        echo "the player did not receive the file's full 8.3 name, one message a character, then 0: $sent" ;;
  esac
}

# ---- The faces --------------------------------------------------------------------------------
face_run() {  # face_run FACE ACT: the face's driver, in the folder $RUN_DIR
  case "$1" in
    c) run_cmd timeout 60 wine "$bin/face_c.exe" "$2" ;;
    cpp) run_cmd timeout 60 wine "$bin/face_cpp.exe" "$2" ;;
    pascal) run_cmd timeout 60 wine "$bin/face_pascal.exe" "$2" ;;
    cli) cli_face "$2" ;;
    node) run_cmd timeout 60 wine "$node_exe" "$(winpath "$node_app/face_node.js")" "$2" ;;
  esac
}

cli_lines() {  # the act as a batch of lyrobe commands (the wait first, as the drivers')
  echo wait
  case "$1" in pos_*) printf '%s\n' clear "add a.mp3" "add b.mp3" ;; esac
  echo "call GetEQ 201"
  case "$1" in
    add_short | add_unheld) echo 'add "Песня – Ёлка.mp3"' ;;
    pos_beyond) echo "pos 5" ;;
    pos_zero) echo "pos 0" ;;
    ends_mid_status | hung) echo status ;;
    slow_long_name) echo "add $slow_name" ;;
    caption_1252) echo 'caption "Café – 5 €"' ;;
    caption_1251) echo 'caption "Привет – мир"' ;;
    caption_unheld) echo 'caption "Ёлка"' ;;
  esac
  echo "call GetEQ 202"
}

cli_face() {  # lyrobe.exe as a face: the batch's record of the act's line, in the drivers' form
  local batch="$out/$1.batch" line
  cli_lines "$1" >"$batch"
  line=$(($(grep -n -m1 -x 'call GetEQ 201' "$batch" | cut -d: -f1) + 1))
  [ "$1" = probe ] && line=$((line - 1))
  IN="$batch" run_cmd timeout 60 wine "$bin/lyrobe.exe" --timeout "$(act_timeout "$1")" batch --json --keep-going
  printf '%s\n' "$OUT" >"$out/$1.records"
  OUT="$(python3 - "$out/$1.records" "$line" "$MS" <<'PY'
import json, re, sys
records = {}
for text in open(sys.argv[1], encoding="utf-8"):
    text = text.strip()
    if text.startswith("{"):
        r = json.loads(text)
        records[r["line"]] = r
r = records.get(int(sys.argv[2]))
if r is None:
    print("code -1\nno record of line " + sys.argv[2])
else:
    print("code %d" % r["status"])
    if r["status"] == 0 and r["command"].startswith("caption "):
        print("caption " + r["result"])
    m = re.search(r"the playlist has (\d+) entr", r["result"])
    if r["status"] == 0 and m:
        print("entries " + m.group(1))
print("elapsed " + sys.argv[3])
PY
)"
  RC="$(sed -n '1s/^code //p' <<<"$OUT")"
}

lyrobe_fpc "$bin" || { fail "faces: no Free Pascal compiler (scripts/fpc.sh)"; exit 1; }
mkdir -p "$out/pascal-units"
if "$ppc" -n $fpc_target -O2 -Fu"$rtl" -Fl"$rtl" -Fu"$root/include" -FU"$out/pascal-units" -FE"$bin" \
    -oface_pascal.exe "$root/tests/pascal/face_pascal.pas" >"$out/pascal-compile.log" 2>&1; then
  pass "faces: the Pascal face compiles ($(lyrobe_machine "$bin/lyrobeDLL.dll"))"
else
  fail "faces: the Pascal face does not compile" "$(cat "$out/pascal-compile.log")"
  exit 1
fi

# ---- The folders and the prefixes -----------------------------------------------------------
acts_dir="$out/acts"
mkdir -p "$acts_dir/song" "$acts_dir/plain"
: >"$acts_dir/song/Песня – Ёлка.mp3"
session_prefix="$WINEPREFIX"
session_lang="${LANG:-}"
template="$root/build/wineprefix"
[ "${LYROBE_WINEARCH:-win32}" = win64 ] && template="$root/build/wineprefix64"
prefix1251="$out/prefix-1251"
use_code_page() {  # the Wine prefix (and locale) of code page 1252 or 1251
  if [ "$1" = 1251 ]; then
    export WINEPREFIX="$prefix1251" LANG=ru_RU.UTF-8
    if [ ! -f "$prefix1251/system.reg" ]; then
      "$root/scripts/prefix-copy.sh" "$template" "$prefix1251"
      at_exit 'WINEPREFIX="$prefix1251" wineserver -k >/dev/null 2>&1; WINEPREFIX="$prefix1251" wineserver -w >/dev/null 2>&1; rm -rf "$prefix1251"'
      wine winecfg -v win10 </dev/null >/dev/null 2>&1  # for Node, as in the session's prefix
    fi
  else
    export WINEPREFIX="$session_prefix" LANG="$session_lang"
  fi
}

# ---- The run ----------------------------------------------------------------------------------
declare -A codes prefix_lines
mark1="WM_USER 201 127 sent"
mark2="WM_USER 202 127 sent"
while read -r act options cp folder code; do
  [ -n "$act" ] || continue
  for face in "${FACES[@]}"; do
    out="$suite_out/$face"
    mkdir -p "$out"
    journal="$out/$act.journal"
    rm -f "$journal"
    use_code_page "$cp"
    args=()
    if [ "$options" != - ]; then
      opt="${options%%=*}" value="${options#*=}"
      # --exit-after: the messages the face's start and first mark take (the probe's), then
      # three of the status.
      [ "$value" = AT ] && value=$((${prefix_lines[$face]:-0} + 3))
      args=("$opt" "$value")
    fi
    STANDIN_LOG="$out/$act.standin.log" standin_start "${args[@]}" --journal "$(winpath "$journal")"
    RUN_DIR="$acts_dir/$folder" face_run "$face" "$act"
    printf '%s\n' "$OUT" >"$out/$act.out"
    [ -z "$ERR" ] || printf '%s\n' "$ERR" >>"$out/$act.out"
    [ "$act" = ends_mid_status ] && standin_ended 5
    standin_stop
    use_code_page 1252
    elapsed="$(sed -n 's/^elapsed //p' <<<"$OUT")"
    [ -n "$elapsed" ] || elapsed=-1
    output="$(grep -v '^elapsed ' <<<"$OUT")"
    segment="$(journal_between "$journal" "$mark1" "$mark2")"
    # The probe: how many messages the face's start and first mark take.
    [ "$act" = probe ] && prefix_lines[$face]="$(cut -d' ' -f2- "$journal" | tr -d '\r' | grep -n -m1 -x "$mark1" | cut -d: -f1)"
    codes[$act.$face]="$RC"
    printf '%s\n' "$segment" >"$out/$act.segment"

    problems=()
    want_output="$(printf 'code %s\n%s' "$code" "$(act_output "$act")" | sed '/^$/d')"
    [ "$RC" = "$code" ] || problems+=("exit status $RC, expected $code")
    [ "$output" = "$want_output" ] || problems+=("output:" "$output" "expected:" "$want_output")
    if [ "$act" != add_short ]; then
      want_journal="$(act_journal "$act")"
      [ "$segment" = "$want_journal" ] ||
        problems+=("journal between the marks:" "$(diff <(echo "$want_journal") <(echo "$segment"))")
    fi
    while read -r p; do [ -z "$p" ] || problems+=("$p"); done < <(act_check "$act" "$face")
    name="faces: $act through $face: code $code, its output and journal lines"
    if [ ${#problems[@]} -eq 0 ]; then pass "$name"; else fail "$name" "${problems[@]}" "(journal: $journal)"; fi
  done

  # Every face: the same journal lines and the same code.
  first="${FACES[0]}" same=0 detail=()
  for face in "${FACES[@]:1}"; do
    if [ "${codes[$act.$face]}" != "${codes[$act.$first]}" ] ||
       ! cmp -s "$suite_out/$first/$act.segment" "$suite_out/$face/$act.segment"; then
      same=1
      detail+=("$face: code ${codes[$act.$face]}, $first: code ${codes[$act.$first]}"
               "$(diff "$suite_out/$first/$act.segment" "$suite_out/$face/$act.segment")")
    fi
  done
  check "faces: $act: every face (${FACES[*]}) sends the same journal lines and gives the same code" $same "${detail[@]}"
done <<<"$ACTS"
out="$suite_out"

# The table of codes, for the reader.
{
  printf '%-18s' act; printf ' %-7s' "${FACES[@]}"; echo
  while read -r act _ _ _ code; do
    [ -n "$act" ] || continue
    printf '%-18s' "$act"
    for face in "${FACES[@]}"; do printf ' %-7s' "${codes[$act.$face]}"; done
    echo
  done <<<"$ACTS"
} | tee "$out/table.txt"
suite_end
