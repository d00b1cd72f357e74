# Sourced by the suites of the hosts of the host library (cpp_host.sh, pascal_host.sh), after
# checks.sh: the journal lines of the acts that tests/hosts/cpp_host.cpp and
# tests/pascal/host_library.pas both do, between the same marks (GetEQ 200 + N: "WM_USER 20N
# 127 sent"), checked in one place.
#
#   check_host_acts JOURNAL WHO   one check per act: exactly these lines between its marks
#   run_library_host EXE LAST WHO  starts a stand-in (--version 8198, a journal $out/WHO.journal),
#                                  runs BIN/EXE (its own PASS/FAIL lines; one check that it
#                                  exited 0 with its last line LAST), checks that the stand-in
#                                  closed on the host's close, then check_host_acts

# act N: what it is | the lines it sends (printf formats, one a line; "" for none)
host_act_lines() {
  case "$1" in
    1) text_messages 'C:\music\one.mp3' sent ;;                      # add: sent, each character
    2) echo "WM_USER 0 124 sent" ;;                                   # position 5: the length asked
    3 | 5 | 6) ;;                                                     # bad arguments: nothing sent
    4) echo 'WM_SETTEXT 0 PTR sent "Caf\xE9 \x96 5 \x80"' ;;          # the caption in code page 1252
  esac
}
host_act_name() {
  case "$1" in
    1) echo 'add "C:\music\one.mp3"' ;;
    2) echo "set the position 5 on a list of 1 (out of range)" ;;
    3) echo "set the position 0 (bad argument)" ;;
    4) echo 'set the caption "Café – 5 €" and read it back' ;;
    5) echo "set a caption that code page 1252 cannot hold (bad argument)" ;;
    6) echo "set the volume 256 (bad argument)" ;;
  esac
}

check_host_acts() {
  local journal="$1" who="$2" n want got
  for n in 1 2 3 4 5 6; do
    want="$(host_act_lines $n)"
    got="$(journal_between "$journal" "WM_USER 20$n 127 sent" "WM_USER 20$((n + 1)) 127 sent")"
    if ! grep -qx "WM_USER 20$((n + 1)) 127 sent" < <(journal_between "$journal" "WM_USER 20$n 127 sent"); then
      fail "$who: $(host_act_name $n): the journal has not both its marks (20$n, 20$((n + 1)))"
    elif [ "$got" = "$want" ]; then
      pass "$who: $(host_act_name $n): the journal lines between its marks, exactly"
    else
      fail "$who: $(host_act_name $n): the journal lines between its marks" "$(diff <(echo "$want") <(echo "$got"))"
    fi
  done
}

run_library_host() {
  local exe="$1" last="$2" who="$3"
  journal="$out/$who.journal"
  STANDIN_LOG="$out/$who.standin.log" standin_start --version 8198 --journal "$(winpath "$journal")"
  run_cmd timeout 120 wine "$bin/$exe"
  printf '%s\n' "$OUT" | tee "$out/$who.log"
  [ -z "$ERR" ] || printf '%s\n' "$ERR" | tee -a "$out/$who.log"
  [ "$RC" = 0 ] && [ "$(tail -n 1 <<<"$OUT")" = "$last" ]
  check "$who: ran to its end with every check passed" $? "$exe exited $RC"
  if standin_ended 10; then
    check "$who: the stand-in closed on the host's close, status 0" "$STANDIN_STATUS" "the stand-in exited $STANDIN_STATUS"
  else
    fail "$who: the stand-in is still running after the host's close"
    standin_stop
  fi
  check_host_acts "$journal" "$who"
}
