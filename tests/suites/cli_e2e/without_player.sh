# cli_e2e (sourced by ../cli_e2e.sh): the CLI's unit tests, no player, usage errors.
# ---- The pure core's unit tests --------------------------------------------------------------
wine "$bin/cli_core_tests.exe" </dev/null >"$out/core_tests.txt" 2>&1
check "cli_core_tests.exe" $? "$(tr -d '\r' <"$out/core_tests.txt" | tail -30)"

# ---- No player running -----------------------------------------------------------------------
run status
expect 1 "" "$no_player"
run play --shift
expect 1 "" "$no_player"
run follow --json
expect 1 "" "$no_player"
run time 3723456 0
expect 0 "01:02:03.456"
run time -1 2
expect 0 "-0:00"
run version 8201
expect 0 "2.09 (8201)"
run wait --timeout 300
expect 1 "" "lyrobe: no player window appeared within 300 ms: start the player, or \`lyrobe launch\`, or the stand-in (lyrobe-standin.exe), before \`lyrobe wait\`"
run batch --json </dev/null
expect 0 ""
# wait --timeout 0 looks once: no window, so exit 1 at once.
run wait --timeout 0
expect 1 "" "lyrobe: no player window found (class \"Winamp v1.x\"): start the player, or \`lyrobe launch\`, or the stand-in (lyrobe-standin.exe), before \`lyrobe wait\`"
[ "$MS" -lt 3000 ]
check "$STEP: at once ($MS ms)" $?

# ---- Usage errors: exit 2, before any player is looked for -----------------------------------
run
expect 2 "" "lyrobe: no command given (try: lyrobe --help)"
run frobnicate
expect 2 "" "lyrobe: unknown command \"frobnicate\" (try: lyrobe --help)"
run volume 256
expect 2 "" "lyrobe: volume: the volume is 0 to 255, up or down (usage: lyrobe volume 0-255|up|down)"
run status --xml
expect 2 "" "lyrobe: status: unknown option \"--xml\""
run --help
[ "$RC" = 0 ] && [ "$(head -n 1 <<<"$OUT")" = "usage: lyrobe [--timeout MS] COMMAND [ARGS...]" ]
check "$STEP" $? "exit $RC, first line: $(head -n 1 <<<"$OUT")"
overall_help="$OUT"
if [ "$(tail -n 4 <<<"$OUT")" = "exit status: 0 done, 1 no player answers, 2 usage error,
             3 the request was refused (by the player, the shell or the platform),
             4 the player did not answer within --timeout,
             5 stdout could not be written (its reader went away)" ]; then pass "$STEP: the exit status lines"
else fail "$STEP: the exit status lines" "$(tail -n 4 <<<"$OUT")"; fi
run --timeout 20 version 8201
expect 0 "2.09 (8201)"
run --timeout soon status
expect 2 "" "lyrobe: --timeout takes milliseconds from 0 (0 waits for ever), not \"soon\""
run help
expect 0 "$overall_help"
run seek --help
[ "$RC" = 0 ] && [ "$(head -n 1 <<<"$OUT")" = "usage: lyrobe seek TIME|+TIME|-TIME|forward|back" ]
check "$STEP" $? "exit $RC, first line: $(head -n 1 <<<"$OUT")"
# version NUMBER needs no player, and its help says so.
version_help="usage: lyrobe version [NUMBER]

The player's version number and name.

Without NUMBER asks the player (GetVersion, then ConvVersion of its answer). With NUMBER
converts that version number to its name without asking any player (ConvVersion).

Without arguments needs a running player: exit 1 when none answers."
run help version
expect 0 "$version_help"
run version --help
expect 0 "$version_help"
