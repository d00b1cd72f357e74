# cli_e2e (sourced by ../cli_e2e.sh): the session goes on: the read forms, switches, buttons.
# ---- The read forms, the other switches and buttons ------------------------------------------
# Stopped at 0 on entry 3 of 4; equaliser and auto-load on, value 40 at 3; on top.
run caption
expect 0 "three.mp3"
expect_journal "$V"

run pos
expect 0 "entry 3 of 4"
expect_journal "$V" "WM_USER 0 125 sent" "WM_USER 0 124 sent"

run eq
expect 0 "eq 0-10: 32 32 32 40 32 32 32 32 32 32 32; on 1, autoload 1"
mapfile -t queries < <(for p in 0 1 2 3 4 5 6 7 8 9 10 11 12; do echo "WM_USER $p 127 sent"; done)
expect_journal "$V" "${queries[@]}"

run eq 3
expect 0 "eq 3: 40"
expect_journal "$V" "WM_USER 3 127 sent"

run eq off
expect 0 "equaliser off"
expect_journal "$V" "WM_USER 11 127 sent" "WM_USER 0 128 sent" "WM_USER 11 127 sent"

run eq autoload off
expect 0 "equaliser auto-load off"
expect_journal "$V" "WM_USER 12 127 sent" "WM_USER 0 128 sent" "WM_USER 12 127 sent"

run ontop
expect 0 "on top: yes"
expect_journal "$V"

run ontop off
expect 0 "on top: no"
expect_journal "$V" "WM_COMMAND 40019 0 sent"

run ontop toggle
expect 0 "on top: yes"
expect_journal "$V" "WM_COMMAND 40019 0 sent"

run ontop toggle
expect 0 "on top: no"
expect_journal "$V" "WM_COMMAND 40019 0 sent"

# The show state is the window's own: no message reaches the player. Minimised and maximised
# each go back to normal before the other (maximised, minimised, normal would end maximised).
for step in "min minimized" "restore normal" "max maximized" "restore normal"; do
  run ${step% *}
  expect 0 "window ${step#* }"
  expect_journal "$V"
done

# Stopped, the position stands still: the steps give exact times.
run seek forward
expect 0 "position 0:05.000"
expect_journal "$V" "WM_COMMAND 40060 0 sent" "WM_USER 0 105 sent"

run seek back
expect 0 "position 0:00.000"
expect_journal "$V" "WM_COMMAND 40061 0 sent" "WM_USER 0 105 sent"

# Relative seeks: from the position the player gives, not below 0.
run seek +1:00.5
expect 0 "position 1:00.500"
expect_journal "$V" "WM_USER 0 105 sent" "WM_USER 60500 106 sent"
run seek -0:30
expect 0 "position 0:30.500"
expect_journal "$V" "WM_USER 0 105 sent" "WM_USER 30500 106 sent"
run seek -5:00
expect 0 "position 0:00.000"
expect_journal "$V" "WM_USER 0 105 sent" "WM_USER 0 106 sent"
run seek +9:00
expect 3 "" "lyrobe: the player refused the time 9:00.000"
expect_journal "$V" "WM_USER 0 105 sent" "WM_USER 540000 106 sent"

run start
expect 0 "playing"
expect_journal "$V" "WM_USER 0 102 sent" "WM_USER 0 104 sent"

run stop
expect 0 "stopped"
expect_journal "$V" "WM_COMMAND 40047 0 sent" "WM_USER 0 104 sent"

run play --later
expect 0 "play posted"
expect_journal "$V" "WM_COMMAND 40045 0 posted"

# The variants: Ctrl takes the run from 40154, Shift the run from 40144. Pause on a stopped
# player leaves it stopped.
for step in "pause --shift 40146 paused" "play --ctrl 40155 playing" "pause --ctrl 40156 paused" \
  "play --shift 40145 playing" "stop --shift 40147 stopped" "pause --ctrl 40156 stopped"; do
  read -r cmd opt id state <<<"$step"
  run "$cmd" "$opt"
  expect 0 "$state"
  expect_journal "$V" "WM_COMMAND $id 0 sent" "WM_USER 0 104 sent"
done

for step in "prev - 40044 2" "prev --shift 40144 1" "next - 40048 2" "next --ctrl 40158 3" \
  "prev --force 40198 2"; do
  read -r cmd opt id entry <<<"$step"
  if [ "$opt" = - ]; then run "$cmd"; else run "$cmd" "$opt"; fi
  expect 0 "entry $entry of 4"
  expect_journal "$V" "WM_COMMAND $id 0 sent" "WM_USER 0 125 sent" "WM_USER 0 124 sent"
done

# The stand-in answers the write with its current entry, from 0.
run write
expect 0 "the player wrote its playlist (reply 1)"
expect_journal "$V" "WM_USER 0 120 sent"

run volume down
expect 0 "volume stepped down"
expect_journal "$V" "WM_COMMAND 40059 0 sent"

for step in "load 40029 its load-file box" "prefs 40012 its preferences" \
  "playlist 40040 its playlist window" "about 40041 its about box"; do
  read -r name id what <<<"$step"
  run dialog "$name"
  expect 0 "asked the player for $what"
  expect_journal "$V" "WM_COMMAND $id 0 sent"
done

# Stopped: nothing moves, so one JSON line is known in full.
run follow --json --count 1
expect 0 '{"state":"stopped","position_ms":0,"length_ms":215000,"bit_rate_kbps":128,"sample_rate_khz":44,"stereo":true,"list_position":2,"list_length":4,"eq_on":false,"eq_autoload":false,"caption":"café.mp3","artist":"","title":"café","window_state":"normal","x":120,"y":80,"on_top":false}'
expect_journal "${status_messages[@]}"
run follow --format '{state} entry {list_position}' --count 1
expect 0 "stopped entry 2"
expect_journal "${status_messages[@]}"

# The directory goes as a queued text on selector 100, like a queued file name.
run chdir 'C:\music'
expect 0 'queued directory "C:\\music"'
mapfile -t added < <(text_messages 'C:\music' posted)
expect_journal "$V" "${added[@]}"
# A relative one is made absolute first.
RUN_DIR="$out" run chdir music
expect 0 "queued directory \"$(winpath "$out/music" | sed 's/\\/\\\\/g')\""
mapfile -t added < <(text_messages "$(winpath "$out/music")" posted)
expect_journal "$V" "${added[@]}"

# No key is down for a program started from here; nothing is asked of the player.
run modifiers
expect 0 "shift up, ctrl up, alt up; key type 0 (plain)"
expect_journal

# The list: every export of the .def, by ordinal and name, with 4 bytes per argument.
run call --list
want="$(grep -E '^  [A-Za-z_]+@[0-9]+ @[0-9]+' "$root/src/abi/defs/lyrobeDLL-x86.def" |
  sed -E 's/^  ([A-Za-z_]+)@([0-9]+) @([0-9]+)( == ([A-Za-z_]+))?.*/\3 \1 \5 \2/' |
  awk '{ if (NF == 4) print $1, $3, $4; else print $1, $2, $3 }' | sort -n)"
got="$(sed -E 's/^ *([0-9]+) +([A-Za-z_]+) +\(([^)]*)\) -> [A-Za-z_0-9]+$/\1 \2 \3/' <<<"$OUT" |
  awk '{ args = $0; sub(/^[0-9]+ [A-Za-z_]+ ?/, "", args);
         n = (args == "void") ? 0 : split(args, parts, ","); print $1, $2, 4 * n }' | sort -n)"
[ "$RC" = 0 ] && [ -z "$ERR" ] && [ "$(wc -l <<<"$want")" = 67 ] && [ "$got" = "$want" ]
check "$STEP" $? "exit $RC, stderr $ERR" "$(diff <(echo "$want") <(echo "$got"))"
expect_journal "$V"

run clear
expect 0 "playlist cleared (0 entries)"
expect_journal "$V" "WM_USER 0 101 sent" "${list_read[@]}"
run add 'C:\music\one.mp3'
expect 0 "added 1 file; the playlist has 1 entry"
run clear
expect 0 "playlist cleared (0 entries)"
