# cli_e2e (sourced by ../cli_e2e.sh): batch input is bytes.
# ---- Batch input is bytes --------------------------------------------------------------------
start_standin
# A Ctrl-Z byte is a character like another, not the end of the input.
printf 'caption A\x1aB\nversion\n' >"$out/ctrlz.txt"
IN="$out/ctrlz.txt" run batch --json
expect 0 '{"line":1,"command":"caption A\u001aB","status":0,"result":"A\u001aB","error":""}
{"line":2,"command":"version","status":0,"result":"2.09 (8201)","error":""}'
expect_journal "$V" 'WM_SETTEXT 0 PTR sent "A\x1AB"' "$V"
# A NUL byte refuses its line; with --keep-going the next line runs.
printf 'caption A\0\ncaption B\n' >"$out/nul.txt"
IN="$out/nul.txt" run batch --keep-going
expect 2 "B" "lyrobe: batch: line 1 has a NUL byte, so it was not run"
expect_journal "$V" 'WM_SETTEXT 0 PTR sent "B"'
IN="$out/nul.txt" run batch --json
expect 2 '{"line":1,"command":"caption A","status":2,"result":"","error":"lyrobe: batch: line 1 has a NUL byte, so it was not run"}'
expect_journal
# The encoding is the whole line's: this line is not UTF-8 (the last é), so all of it is
# code page 1252, the two bytes C9 92 (which alone would be UTF-8) included.
printf 'caption CAF\xc9\x92s caf\xe9\n' >"$out/mixed.txt"
IN="$out/mixed.txt" run batch
expect 0 "CAFÉ’s café"
expect_journal "$V" 'WM_SETTEXT 0 PTR sent "CAF\xC9\x92s caf\xE9"'
standin_stop
