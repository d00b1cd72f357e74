#!/usr/bin/env bash
# The host library (lyrobeHost.dll) through a C host linked with its import library
# (tests/hosts/host_lib_host.c), against the stand-in: each act's printed results and the
# stand-in's journal compared exactly. The status read; a name the code page cannot hold (its
# 8.3 name arrives; refused where there is none); a position beyond the list; a player that
# ends during a status; a hung player (the time-out within its bound, the thread back, the
# next call asking first); a slow player and a long name (never cut); captions in code pages
# 1252, 1251 and 932 (a double-byte character cut by the caption's limit is dropped); eight
# threads on one handle with the player hanging among them; two players and two handles (the
# first handle never reaches the second window); the player lock held by another process
# (the host library's wait bounded by its time-out, lyrobeDLL.dll's by 10000 ms); a process
# that ends or unloads the library with a call still blocked.
#
# Usage: host_library.sh BIN_DIR (either build: the host is built per image). Meant to run
# inside a Wine session (scripts/run-tests.sh); run on its own, it starts one. Outputs and
# journals stay in BIN/../host_library/.
set -uo pipefail
. "$(dirname "$0")/lib/suite_start.sh" host_library "$@"
. "$(dirname "$0")/lib/checks.sh"

extra_prefixes=()
# The code pages' prefixes are stopped and removed at the end (the journals stay).
at_exit 'for d in ${extra_prefixes[@]+"${extra_prefixes[@]}"}; do WINEPREFIX="$d" wineserver -k >/dev/null 2>&1; WINEPREFIX="$d" wineserver -w >/dev/null 2>&1; rm -rf "$d"; done'

V="WM_USER 0 0 sent"  # the version question: the discovery's (lyrobe_host_open)

# start NAME OPTIONS...: a stand-in with a journal of its own, waited for with `lyrobe wait`
# (whose two version questions come before every act's MARK).
start() {
  local name="$1"
  shift
  journal="$out/$name.journal"
  STANDIN_LOG="$out/$name.standin.out" standin_start --journal "$(winpath "$journal")" "$@"
  wine "$bin/lyrobe.exe" wait </dev/null >/dev/null 2>&1
  check "$name: the stand-in is up" $?
}

# host ARGS...: the C host; OUT with every window handle shown as 0xWINDOW.
host() {
  STEP="host_lib_host $*${RUN_DIR:+ (in ${RUN_DIR##*/})}"
  MARK=$(journal_lines)
  run_cmd wine "$bin/host_lib_host.exe" "$@"
  OUT="$(sed -E 's/0x[0-9A-F]{8}/0xWINDOW/g' <<<"$OUT")"
}

# ---- The status: 14 exports in the header's order, in one call -------------------------------
start status --pos 0 0
host status
expect 0 "status: 0
state 2, position 0 ms, length 215000 ms, 128 kbit/s, 44 kHz, stereo 1, entry 1 of 0, eq on 0, autoload 0, window 0 at 0,0, on top 0, caption \"lyrobe stand-in player\"
stopped, window normal"
expect_journal "$V" "WM_USER 0 104 sent" "WM_USER 0 105 sent" "WM_USER 1 105 sent" \
  "WM_USER 1 126 sent" "WM_USER 0 126 sent" "WM_USER 2 126 sent" "WM_USER 0 125 sent" \
  "WM_USER 0 124 sent" "WM_USER 11 127 sent" "WM_USER 12 127 sent"

# ---- Checked values: refused before anything is sent -----------------------------------------
host bad-input
expect 0 "status (NULL handle): 2 (the handle is NULL; nothing was sent)
status (NULL status): 2 (status is NULL; nothing was sent)
set_volume 256: 2 (the volume 256 is outside 0 to 255; nothing was sent)
set_volume -1: 2 (the volume -1 is outside 0 to 255; nothing was sent)
set_panning 300: 2 (the panning 300 is outside 0 to 255; nothing was sent)
set_eq 0 256: 2 (the equaliser value 256 is outside 0 to 255; nothing was sent)
get_eq 256: 2 (the equaliser position 256 is outside 0 to 255; nothing was sent)
set_eq_on 2: 2 (on 2 is outside 0 to 1; nothing was sent)
button 6: 2 (the button 6 is outside 1 to 5; nothing was sent)
button 2 key type 3: 2 (the key type 3 is outside 0 to 2; nothing was sent)
seek -1: 2 (the time -1 is outside 0 to 2147483647; nothing was sent)
set_position 0: 2 (the playlist position 0 is below 1; nothing was sent)
set_window_state 3: 2 (the window state 3 is outside 0 to 2; nothing was sent)
dialog 5: 2 (the dialog 5 is outside 0 to 4; nothing was sent)
open timeout 0: 2 (the time-out is 0 ms: give 1 or more)
add \"\": 2 (the name is empty; nothing was sent)
add (not UTF-8): 2 (the name is not well-formed UTF-8; nothing was sent)
set_caption (not UTF-8): 2 (the caption is not well-formed UTF-8; nothing was sent)
next_change interval 5: 2 (the interval 5 is outside 10 to 60000; nothing was sent)
detail (size 0): 2 (the interval 5 is outside 10 to 60000; nothing was sent)
message 9: unknown result code
set_caption: 0
caption (4 bytes): 0
cut \"a\" (1 bytes)"
expect_journal "$V" 'WM_SETTEXT 0 PTR sent "a\xE9"'

# ---- The entry's name: the pure rule through the export, no message to the player -------------
host entry-name 'C:\Music\Daft Punk - One More Time.mp3' 64
expect 0 'entry_name: 0
artist "Daft Punk" title "One More Time"'
host entry-name 'Beyoncé – Déjà Vu.flac' 8
expect --as "entry_name: each line cut to its buffer at a character boundary" 0 'entry_name: 0
artist "Beyonc" title "Déjà "'
host entry-name 'lyrobe stand-in player' 64
expect 0 'entry_name: 0
artist "" title "lyrobe stand-in player"'
host entry-name - 64
expect 0 "entry_name: 2 (utf8_caption is NULL; nothing was sent)"
host entry-name 'a - b' 0
expect 0 "entry_name: 2 (the artist's size is 0)"
expect_journal --as "entry_name: nothing sent to the player"

# ---- A position beyond the list: LYROBE_OUT_OF_RANGE, nothing set ----------------------------
host add 'C:\music\one.mp3'
host add 'C:\music\two.mp3'
expect 0 "add: 0
list: 0
entry 1 of 2"
host set-position 5
expect 0 "set_position: 3 (there is no entry 5: the playlist has 2 entries; nothing was set)"
expect_journal "$V" "WM_USER 0 124 sent"
host set-position 0
expect 0 "set_position: 2 (the playlist position 0 is below 1; nothing was sent)"
expect_journal "$V"
host set-position 2
expect 0 "set_position: 0"
expect_journal "$V" "WM_USER 0 124 sent" "WM_USER 1 121 sent"
standin_stop

# shown_in CP TEXT: TEXT as the library's details show it, <U+XXXX> for what CP cannot hold.
shown_in() {
  python3 -c '
import sys
out = ""
for ch in sys.argv[2]:
    try:
        ch.encode("cp" + sys.argv[1])
        out += ch
    except UnicodeEncodeError:
        out += "<U+%04X>" % ord(ch)
print(out)' "$1" "$2"
}

# ---- Names the ANSI code page (1252) cannot hold ---------------------------------------------
# An existing file goes by its 8.3 short name, and lyrobe_host_check_name gives that name, the
# one sent; a file that is not there has none: refused, by both.
start names
names="$out/Песня dir"
mkdir -p "$names"
: >"$names/Ёлка – песня.mp3"
RUN_DIR="$names" LC_ALL=C.UTF-8 host check-name 'Ёлка – песня.mp3'
checked_step="$STEP" checked_rc="$RC" checked="$OUT"
expect_journal
RUN_DIR="$names" LC_ALL=C.UTF-8 host add 'Ёлка – песня.mp3'
expect 0 "add: 0
list: 0
entry 1 of 1"
sent="$(journal_since | grep ' 100 sent$' | sed '$d' | awk '{ printf "%c", $2 }')"
[[ "$sent" =~ ^Z:\\.*\\[A-Z0-9_~]{1,8}\\[A-Z0-9_~]{1,8}\.MP3$ ]] && [[ "$sent" == *"~"* ]] &&
  [ "$(journal_since | tail -n 3 | head -n 1)" = "WM_USER 0 100 sent" ]
check "$STEP: the player received the 8.3 name, sent whole ($sent)" $? "the player received: $sent"
[ "$checked_rc" = 0 ] && [ "$checked" = "check_name: 0
name $sent" ]
check "$checked_step: the name the add sent, its 8.3 name" $? "exit $checked_rc, printed:" "$checked" "the player received: $sent"
[ "$(journal_since | head -n 1)" = "$V" ] && [ "$(journal_since | tail -n 2 | tr '\n' '|')" = "WM_USER 0 125 sent|WM_USER 0 124 sent|" ]
check "$STEP: the discovery before it, the list read after it" $? "$(journal_since)"
RUN_DIR="$names" LC_ALL=C.UTF-8 host check-name 'Нет такого.mp3'
expect 0 "check_name: 2 (the full name, \"$(shown_in 1252 "$(winpath "$names")\Нет такого.mp3")\", has characters that the ANSI code page (1252) cannot hold, so the player could not receive it; nothing was sent (and it has no 8.3 short name that it can hold))"
RUN_DIR="$names" LC_ALL=C.UTF-8 host add 'Нет такого.mp3'
expect 0 "add: 2 (the full name, \"$(shown_in 1252 "$(winpath "$names")\Нет такого.mp3")\", has characters that the ANSI code page (1252) cannot hold, so the player could not receive it; nothing was sent (and it has no 8.3 short name that it can hold))
list: 0
entry 1 of 1"
expect_journal "$V" "WM_USER 0 125 sent" "WM_USER 0 124 sent"
standin_stop

# ---- A player that ends in the middle of a status: LYROBE_NO_PLAYER, nothing read ------------
# lyrobe wait's three version questions, the discovery's, then 4 of the status's messages are
# answered; the player ends on the fifth.
start ends --exit-after 8
host status-ends
expect 0 "status: 1 (the player's window 0xWINDOW went away)
status untouched: yes"
standin_ended
check "ends: the stand-in ended by --exit-after (status ${STANDIN_STATUS:-running})" \
  "$([ "${STANDIN_STATUS:-}" = 3 ]; echo $?)"
expect_journal "$V" "WM_USER 0 104 sent" "WM_USER 0 105 sent" "WM_USER 1 105 sent" \
  "WM_USER 1 126 sent"

# ---- A hung player: LYROBE_TIMEOUT within the time-out + 1.5 s, the thread back --------------
start hung --hang-on 126
host hung 1000
expect 0 "status: 4 (the player's window 0xWINDOW does not answer (no reply in 1000 ms))
the status's time-out within 2500 ms: yes
state: 4 (the player's window 0xWINDOW has not answered since an earlier call was cut (no reply in 1000 ms); nothing was sent)
the second call's time-out within 2500 ms: yes"
expect_journal "$V" "WM_USER 0 104 sent" "WM_USER 0 105 sent" "WM_USER 1 105 sent" "WM_USER 1 126 sent"
standin_stop

# A process ends at once with a call still blocked (its time-out 30 s): nothing waits for it.
start blocked --hang-on 104
host exit-blocked
expect 0 "ending with a call blocked: yes"
[ "$MS" -lt 5000 ]
check "$STEP: the process ended at once ($MS ms), not after the call's 30 s" $?
standin_stop
# The library unloaded (FreeLibrary) with a call blocked: the blocked thread keeps it loaded.
start unload --hang-on 104
host unload-blocked
expect 0 "open: 0
status: 4
unloaded: yes
still running: yes"
standin_stop

# ---- A slow player and a long name: answers keep the call alive, never cut -------------------
slow_name='C:\music\a long name that takes a while.mp3'
start slow --delay 300
host slow-add 1000 "$slow_name"
expect 0 "add: 0"
[ "$MS" -ge 10000 ]
check "$STEP: it took the player's time ($MS ms for ${#slow_name} characters at 300 ms), past the 1000 ms time-out" $?
want="$(printf '%s\n' "$V"; text_messages "$slow_name" sent)"
[ "$(journal_since)" = "$want" ]
check "$STEP: the player's journal: the whole name, sent" $? "$(diff <(echo "$want") <(journal_since))"
standin_stop

# ---- Eight threads on one handle; the player hangs among them --------------------------------
start threads --hang-on 127 --pos 0 0
wine "$bin/lyrobe.exe" add 'C:\a.mp3' 'C:\b.mp3' </dev/null >/dev/null 2>&1
host threads 1000
expect 0 "set_caption: 0
the eight threads returned: yes
every thread had right answers before the hang: yes
every answer before the hang right: yes
every thread ended with LYROBE_TIMEOUT: yes
no other result: yes
no call longer than 1000 ms + 1.5 s: yes"
[ "$(tail -n 1 "$journal" | cut -d' ' -f2-)" = "WM_USER 0 127 sent" ]
check "$STEP: the equaliser question was the last message the player took" $? "$(tail -n 3 "$journal")"
standin_stop

# ---- Two players, two handles: the first handle never reaches the second window --------------
start first
second_journal="$out/second.journal"
host two-windows "$(winpath "$bin/lyrobe-standin.exe")" "$(winpath "$second_journal")"
expect 0 "set_caption (first): 0
wait (second): 0
two windows: yes
set_caption (first): 1
the detail names both windows: yes
the handle's last detail is the same: yes
set_caption (second): 0
caption (second): 0
caption (second) \"through the second handle\"
close (second): 0"
expect_journal --as "$STEP: the first window's journal" "$V" 'WM_SETTEXT 0 PTR sent "first"'
want="$(printf '%s\n' "$V" "$V" 'WM_SETTEXT 0 PTR sent "through the second handle"' "WM_CLOSE 0 0 sent")"
got="$(cut -d' ' -f2- "$second_journal" | sed -E 's/^WM_SETTEXT 0 -?[0-9]+ /WM_SETTEXT 0 PTR /')"
[ "$got" = "$want" ]
check "$STEP: the second window's journal (nothing of the first handle's)" $? "$(diff <(echo "$want") <(echo "$got"))"
standin_stop

# ---- The player lock held by another process -------------------------------------------------
start lock
STEP="host_lib_host hold-lock 25000"
wine "$bin/host_lib_host.exe" hold-lock 25000 </dev/null >"$out/holder.out" 2>&1 &
holder=$!
at_exit "kill $holder 2>/dev/null"
for _ in $(seq 1 100); do grep -q '^holding ' "$out/holder.out" && break; sleep 0.05; done
tr -d '\r' <"$out/holder.out" | grep -q '^holding Local\\lyrobe-player-[0-9A-F]\{8\}$'
check "$STEP: another process holds the player's lock" $? "$(cat "$out/holder.out")"
host locked 1000
OUT="$(sed 's/lyrobe-player-[0-9A-F]\{8\}/lyrobe-player-LOCK/' <<<"$(tr -d '\r' <"$out/stdout")")"
expect 0 "status: 4 (the player lock Local\\lyrobe-player-LOCK was held by another host for 1000 ms; nothing was sent)
the status under another's lock within 2500 ms: yes
state: 0"
expect_journal "$V" "WM_USER 0 104 sent"
host raw-eq
expect 0 "GetEQ(0): 32
GetEQ waited for the lock's bound: yes
GetEQ under another's lock within 11500 ms: yes"
expect_journal "$V" "WM_USER 0 127 sent"
kill "$holder" 2>/dev/null
wait "$holder" 2>/dev/null
standin_stop

# ---- Captions, UTF-8 both ways, in code pages 1252, 1251 and 932 -----------------------------
template="$root/build/wineprefix"
[ "${LYROBE_WINEARCH:-win32}" = win64 ] && template="$root/build/wineprefix64"
session_prefix="$WINEPREFIX"
session_lang="${LANG:-}"
in_code_page() {  # in_code_page CP LANG: the acts that follow run in a prefix of that code page
  local cp="$1" lang="$2"
  if [ "$cp" = 1252 ]; then
    export WINEPREFIX="$session_prefix" LANG="$session_lang"
    args_locale=C.UTF-8
    return 0
  fi
  cp_prefix="$out/prefix-$cp"
  rm -rf "$cp_prefix"
  mkdir -p "$cp_prefix"
  if ! "$root/scripts/prefix-copy.sh" "$template" "$cp_prefix"; then fail "code page $cp: copy of the prefix"; return 1; fi
  extra_prefixes+=("$cp_prefix")
  export WINEPREFIX="$cp_prefix" LANG="$lang"
  args_locale="$lang"
}
caption_round_trip() {  # caption_round_trip CP LANG TEXT
  local cp="$1" text="$3"
  in_code_page "$1" "$2" || return
  start "caption$cp"
  LC_ALL="$args_locale" host caption "$text"
  STEP="$STEP (code page $cp)"
  expect 0 "set_caption: 0
caption: 0
caption \"$text\"
round trip: same"
  expect_journal "$V" "WM_SETTEXT 0 PTR sent $(cp_quoted "$text" "$cp")"
  # A text the code page cannot hold is refused, nothing sent.
  LC_ALL="$args_locale" host caption "$text ✓"
  STEP="$STEP (code page $cp)"
  expect 0 "set_caption: 2 (the caption, \"$text <U+2713>\", has characters that the ANSI code page ($cp) cannot hold, so the player could not receive it; nothing was sent)
caption: 0
caption \"$text\"
round trip: differs"
  expect_journal "$V"
  if [ "$cp" = 932 ]; then
    # 'a' and 127 times "表" (95 5C) are 255 bytes; the caption keeps 254, the last a lead
    # byte alone: dropped, never shown as another character.
    local long="a" kept="a" i
    for i in $(seq 1 127); do long="$long表"; done
    for i in $(seq 1 126); do kept="$kept表"; done
    LC_ALL="$args_locale" host caption "$long"
    STEP="host_lib_host caption a+127×表 (code page 932)"
    expect 0 "set_caption: 0
caption: 0
caption \"$kept\"
round trip: differs"
  fi
  standin_stop
  export WINEPREFIX="$session_prefix" LANG="$session_lang"
  [ "$cp" = 1252 ] || WINEPREFIX="$cp_prefix" wineserver -k >/dev/null 2>&1
}
caption_round_trip 1252 "$session_lang" "Café – 5 €"
caption_round_trip 1251 ru_RU.UTF-8 "Привет, мир – Ёлка"
caption_round_trip 932 ja_JP.UTF-8 "表示のテスト"

suite_end
