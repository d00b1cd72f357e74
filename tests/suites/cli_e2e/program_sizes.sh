# cli_e2e (sourced by ../cli_e2e.sh): the shipped programs are stripped and small.
# ---- The shipped programs are stripped and small ----------------------------------------------
# lyrobe.exe with its HTTP server and page at most 1 MiB, the stand-in at most 600 KiB.
for exe in lyrobe.exe:1024 lyrobe-standin.exe:600; do
  limit=${exe#*:}
  exe=${exe%:*}
  size=$(stat -c %s "$bin/$exe")
  symbols="$(python3 -c '
import struct, sys
d = open(sys.argv[1], "rb").read()
pe = struct.unpack_from("<I", d, 0x3C)[0]
print(struct.unpack_from("<II", d, pe + 12))' "$bin/$exe")"
  [ "$size" -le $((limit * 1024)) ] && [ "$symbols" = "(0, 0)" ]
  check "$exe: stripped, $size bytes (at most $limit KiB)" $? "symbol table (pointer, count) $symbols"
done
