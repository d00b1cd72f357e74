# Sourced by suites whose programs must match the bitness of the build they test (the 32-bit
# build in build/win, the 64-bit one in build/win64).
#
#   lyrobe_machine FILE  prints i386, x86-64 or unknown: the machine of a PE file
#   lyrobe_fpc BIN       sets $ppc (the Free Pascal compiler), $rtl (its units) and $fpc_target
#                        (-Twin32 or -Twin64) for BIN/lyrobeDLL.dll's bitness, building them
#                        once (cached) by scripts/fpc.sh win32 or win64

lyrobe_machine() {
  local off machine
  off="$(od -An -tu4 -j60 -N4 "$1" 2>/dev/null | tr -d ' ')"
  [ -n "$off" ] || { echo unknown; return; }
  machine="$(od -An -tx2 -j$((off + 4)) -N2 "$1" 2>/dev/null | tr -d ' ')"
  case "$machine" in
    14c|014c) echo i386 ;;
    8664) echo x86-64 ;;
    *) echo unknown ;;
  esac
}

lyrobe_fpc() {
  local top
  top="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)"
  if [ "$(lyrobe_machine "$1/lyrobeDLL.dll")" = x86-64 ]; then
    ppc="$("$top/scripts/fpc.sh" win64 | tail -n 1)" || return 1
    fpc_target=-Twin64
  else
    ppc="$("$top/scripts/fpc.sh" win32 | tail -n 1)" || return 1
    fpc_target=-Twin32
  fi
  rtl="$(dirname "$ppc")/units"
}
