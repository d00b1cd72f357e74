# cli_e2e (sourced by ../cli_e2e.sh): launching and opening through the registration.
# ---- Launching and opening (no player running) -----------------------------------------------
# `lyrobe about` is not run: DllAbout's box is modal and nothing here can press its OK. A plain
# launch with nothing registered is not run either: the shell's refusal shows a modal box too.
wine reg delete 'HKCR\Winamp.file' /f </dev/null >/dev/null 2>&1
# Fault 12: the true cause, not "no window appeared".
run launch --wait
expect 1 "" "lyrobe: the player could not be started: no launch command is registered (HKEY_CLASSES_ROOT\\Winamp.file\\shell\\Open\\command)"
expect_journal

# An installer's registration: quoted program, blank, quoted "%1".
standin_win="$(winpath "$bin/lyrobe-standin.exe")"
registered=1
wine reg add "$launch_key" /ve /d "\"$standin_win\" \"%1\"" /f </dev/null >/dev/null 2>&1
check "the stand-in registered as the player" $? "wine reg add $launch_key failed"

# Each start gives the registered stand-in with its defaults; it is closed again before the next.
launched() {  # launched EXPECTED_STDOUT_REGEX: the start's output, then the player, then its close
  local what="$STEP"
  [ "$RC" = 0 ] && [[ "$OUT" =~ $1 ]] && [ -z "$ERR" ]
  check "$what" $? "exit $RC" "stdout: $OUT" "stderr: $ERR"
  expect_journal
  player_wait
  check "$what: the started player answers" $? "no player window appeared"
  run caption
  expect 0 "lyrobe stand-in player"
  run close
  expect 0 "asked the player to close"
  player_gone
  check "$what: the started player has gone" $? "the started player is still running"
}

run launch --wait
launched '^found player window 0x[0-9A-F]{8} \(version 8201\)$'

run launch
launched '^the shell started the player$'

run open "$standin_win"
launched "^the shell opened $(sed 's/[][\.*^$(){}?+|]/\\&/g' <<<"$standin_win")\$"

# A registered program in a folder that is not there: the platform's reason ("Path not
# found"), not "no window appeared".
wine reg add "$launch_key" /ve /d "\"C:\\no\\such\\player.exe\" \"%1\"" /f </dev/null >/dev/null 2>&1
run --timeout 1000 launch --wait
expect 1 "" "lyrobe: the player could not be started from its launch command (error 3: Path not found)"
expect_journal

if wine reg delete 'HKCR\Winamp.file' /f </dev/null >/dev/null 2>&1; then
  pass "the registration removed"; registered=""
else fail "the registration removed" "wine reg delete HKCR\\Winamp.file failed"; fi

run status
expect 1 "" "$no_player"
