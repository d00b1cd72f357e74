# cli_e2e (sourced by ../cli_e2e.sh): values checked before anything is sent.
# ---- Values checked before anything is sent -------------------------------------------------
start_standin --pos 10 20
run add 'C:\m\1.mp3' 'C:\m\2.mp3' 'C:\m\3.mp3'
expect 0 "added 3 files; the playlist has 3 entries"
run pos 7
expect 3 "" "lyrobe: there is no entry 7: the playlist has 3 entries; nothing was set"
expect_journal "$V" "WM_USER 0 124 sent"
for n in 0 -1 -2147483648; do
  run pos -- "$n"
  expect 2 "" "lyrobe: pos: entries count from 1, not $n (usage: lyrobe pos [N])"
  expect_journal
done
run pos 2147483648
expect 2 "" "lyrobe: pos: not a number: 2147483648 (usage: lyrobe pos [N])"
run pos 3
expect 0 "entry 3 of 3"
expect_journal "$V" "WM_USER 0 124 sent" "WM_USER 2 121 sent" "WM_USER 0 125 sent" "WM_USER 0 124 sent"
run add ""
expect 2 "" "lyrobe: add: file 1 is an empty name (usage: lyrobe add [--later] FILE...)"
expect_journal
run add 'C:\m\4.mp3' ""
expect 2 "" "lyrobe: add: file 2 is an empty name (usage: lyrobe add [--later] FILE...)"
expect_journal
# -TIME stops at 0 for every TIME, the lowest included.
run seek +1:00
for t in -2147483648 -2147483647 -596:31:23.648; do
  run seek "$t"
  expect 0 "position 0:00.000"
  expect_journal "$V" "WM_USER 0 105 sent" "WM_USER 0 106 sent"
done
run seek -2147483649
expect 2 "" "lyrobe: seek: not a time: -2147483649 (usage: lyrobe seek TIME|+TIME|-TIME|forward|back)"
expect_journal
# call: the export and its words are checked before the player is looked for.
for step in 'NoSuchExport|no export named "NoSuchExport" (lyrobe call --list)' \
  'Play 1|Play takes 0 argument(s): (void)' 'SetVolume abc|not a number: abc' \
  'IntToTimeStr 1 2|IntToTimeStr takes 3 argument(s): (int32_t, uint32_t, char*, int32_t)' \
  'SetVolume -1|argument 1 of SetVolume is uint32_t, 0 to 4294967295, not -1' \
  'SetEQ 3 -40|argument 2 of SetEQ is uint32_t, 0 to 4294967295, not -40' \
  'SetVolume 4294967296|argument 1 of SetVolume is uint32_t, 0 to 4294967295, not 4294967296' \
  'JumpToTime 2147483648|argument 1 of JumpToTime is int32_t, -2147483648 to 2147483647, not 2147483648'; do
  run call ${step%%|*}
  expect 2 "" "lyrobe: call: ${step#*|} (usage: lyrobe call EXPORT [ARG...])"
  expect_journal
done
# An unsigned parameter takes its whole range: the player gets the low byte it reads.
run call SetVolume 4294967295
expect 0 "SetVolume(4294967295) = 0"
expect_journal "$V" "WM_USER 255 122 sent"
# key: the characters as typed, or a refusal that names the ones it cannot type.
run key 'x1 z'
expect 0 "typed 4 keys"
expect_journal "$V" "WM_KEYDOWN 88 45 posted" "WM_KEYUP 88 45 posted" "WM_KEYDOWN 49 2 posted" \
  "WM_KEYUP 49 2 posted" "WM_KEYDOWN 32 57 posted" "WM_KEYUP 32 57 posted" \
  "WM_KEYDOWN 90 44 posted" "WM_KEYUP 90 44 posted"
key_refused() {
  echo "lyrobe: key: the keyboard layout types $1 only with Shift or another modifier, or not at all, and SendKey sends no modifier; nothing was typed (usage: lyrobe key CHARS...)"
}
run key 'xA1 z'
expect 2 "" "$(key_refused '"A"')"
expect_journal
LC_ALL=C.UTF-8 run key '!?é'
expect 2 "" "$(key_refused '"!", "?", "é"')"
expect_journal
standin_stop
