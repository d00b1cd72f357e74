# cli_e2e (sourced by ../cli_e2e.sh): text in the code pages 1252, 1251 and 932.
# ---- Text in the code pages 1252, 1251 and 932 ----------------------------------------------
# Each code page in a Wine prefix of its own, whose wineserver starts under the LANG that gives
# it. JSON and text output are UTF-8 with the real characters; the player receives the code
# page's bytes; batch lines are decoded per line; a working folder the code page cannot hold
# goes by its short name.
template="$root/build/wineprefix"
[ "${LYROBE_WINEARCH:-win32}" = win64 ] && template="$root/build/wineprefix64"
session_prefix="$WINEPREFIX"
session_lang="${LANG:-}"
# short_path_pattern and cp_quoted (checks.sh): the short-name pattern of a path, the
# stand-in journal's form of a text in a code page.
cp_bytes() { python3 -c 'import sys; sys.stdout.buffer.write(sys.argv[1].encode(sys.argv[2]))' "$1" "cp$2"; }
cp_suite() {  # cp_suite CP LANG TEXT FOLDER ARTIST TITLE: TEXT fits the code page, FOLDER does
  # not; ARTIST and TITLE are the entry's two lines of the caption TEXT
  local cp="$1" lang="$2" text="$3" folder="$4" artist="$5" title="$6" prefix
  if [ "$cp" = 1252 ]; then prefix="$session_prefix"; else
    prefix="$out/prefix-$cp"
    rm -rf "$prefix"; mkdir -p "$prefix"
    if ! "$root/scripts/prefix-copy.sh" "$template" "$prefix"; then fail "code page $cp: copy of the prefix"; return; fi
    extra_prefixes+=("$prefix")
  fi
  export WINEPREFIX="$prefix" LANG="$lang"
  # The arguments reach Wine as UTF-8 under a UTF-8 locale; the code page comes from it too.
  local args_locale="$lang"
  [ "$cp" = 1252 ] && args_locale=C.UTF-8
  start_standin --pos 0 0
  run version
  expect 0 "2.09 (8201)"
  LC_ALL="$args_locale" run caption "$text"
  expect 0 "$text"
  expect_journal "$V" "WM_SETTEXT 0 PTR sent $(cp_quoted "$text" "$cp")"
  run status --json
  expect 0 '{"state":"stopped","position_ms":0,"length_ms":215000,"bit_rate_kbps":128,"sample_rate_khz":44,"stereo":true,"list_position":1,"list_length":0,"eq_on":false,"eq_autoload":false,"caption":"'"$text"'","artist":"'"$artist"'","title":"'"$title"'","window_state":"normal","x":0,"y":0,"on_top":false}'
  run status --format '{caption}|{state}'
  expect 0 "$text|stopped"
  run status
  [ "$(sed -n 6p <<<"$OUT")" = "caption:     \"$text\"" ]
  check "$STEP (code page $cp): the caption line" $? "the caption line: $(sed -n 6p <<<"$OUT")"
  # On a console, text goes through the console's wide API: the characters show whatever its
  # code page (an OEM one, 866 beside 1251, would show other letters for the ANSI bytes).
  local word="x${text%% *}"
  STEP="lyrobe $word (code page $cp, on a console)"
  LC_ALL="$args_locale" script -qec "wine $(printf %q "$bin/lyrobe.exe") $(printf %q "$word")" /dev/null \
    </dev/null >"$out/console.out" 2>&1
  got="$(sed 's/\x1b\[[?0-9;]*[A-Za-z]//g' "$out/console.out" | tr -d '\r')"
  [ "$got" = "lyrobe: unknown command \"$word\" (try: lyrobe --help)" ]
  check "$STEP" $? "the console shows: $got"
  # A batch line in UTF-8, echoed with its real characters.
  printf 'caption %s\n' "$text" >"$out/cp_utf8.txt"
  IN="$out/cp_utf8.txt" run batch --json
  expect 0 '{"line":1,"command":"caption '"$text"'","status":0,"result":"'"$text"'","error":""}'
  # The same line in the code page's own bytes, quoted: decoded as a whole line, the quoting
  # read on its characters (a Shift-JIS trail byte 0x5C before the quote is no escape).
  { printf 'caption "'; cp_bytes "$text" "$cp"; printf '"\n'; } >"$out/cp_ansi.txt"
  IN="$out/cp_ansi.txt" run batch --json
  expect 0 '{"line":1,"command":"caption \"'"$text"'\"","status":0,"result":"'"$text"'","error":""}'
  expect_journal "$V" "WM_SETTEXT 0 PTR sent $(cp_quoted "$text" "$cp")"
  # A working folder the code page cannot hold: the name goes by the folder's short name.
  mkdir -p "$out/$folder"
  RUN_DIR="$out/$folder" LC_ALL="$args_locale" run add x.mp3
  STEP="lyrobe add x.mp3 (code page $cp, in $folder)"
  expect 0 "added 1 file; the playlist has 1 entry"
  sent="$(journal_since | grep ' 100 sent$' | sed '$d' | awk '{ printf "%c", $2 }')"
  # The folders above it keep their names or go by their own short names (a clone's folder
  # such as fresh.l0BQ has one too): each component is its name or an 8.3 name.
  if [[ "$sent" =~ ^$(short_path_pattern "$(winpath "$out")")\\[A-Z0-9_~]{1,8}(\.[A-Z0-9_~]{1,3})?\\x\.mp3$ ]] && [[ "$sent" == *"~"* ]]; then
    pass "$STEP: the player received the short name $sent"
  else fail "$STEP: the player received the short name" "the player received $sent"; fi
  # A file of that name that does not exist has no short name: refused, nothing sent.
  RUN_DIR="$out" LC_ALL="$args_locale" run add "$folder.mp3"
  STEP="lyrobe add $folder.mp3 (code page $cp, no such file)"
  if [ "$RC" = 2 ] && [ -z "$OUT" ] && [[ "$ERR" == "lyrobe: add: the full name of argument 2, \"$(winpath "$out")\\"*"\", has characters that the ANSI code page ($cp) cannot hold, so the player could not receive it; nothing was sent$no_short" ]] && [[ "$ERR" == *"<U+"* ]]; then
    pass "$STEP (exit 2, as expected)"
  else fail "$STEP (exit 2, as expected)" "exit $RC, stderr: $ERR"; fi
  expect_journal
  standin_stop
  export WINEPREFIX="$session_prefix" LANG="$session_lang"
  [ "$cp" = 1252 ] || WINEPREFIX="$prefix" wineserver -k >/dev/null 2>&1
}
cp_suite 1252 "$session_lang" "Café – 5 €" "日本dir" "Café" "5 €"
cp_suite 1251 ru_RU.UTF-8 "Привет, мир" "日本dir" "" "Привет, мир"
cp_suite 932 ja_JP.UTF-8 "表示のテスト" "cafédir" "" "表示のテスト"
