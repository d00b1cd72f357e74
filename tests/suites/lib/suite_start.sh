# Sourced by every suite as  . "$(dirname "$0")/lib/suite_start.sh" NAME "$@"
# Checks the one argument (the build's bin folder), sets $root and $bin, re-runs the suite in a
# Wine session of its own when it is not already inside one, and makes a fresh output folder
# $out = BIN/../NAME that stays for a look after a failure.
#
# Counting: every check a suite makes prints one line beginning "PASS " or "FAIL " (see
# tally.sh); a suite exits non-zero when a check failed. lib/checks.sh, sourced next, gives
# the checks (pass, fail, check, expect, expect_journal), the runs and the stand-in.
suite_name="${1:-}"
shift || true
case "$suite_name" in
  "" | */* | .*) echo "suite_start.sh: a plain suite name comes first, not '$suite_name'" >&2; exit 2 ;;
esac
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)"  # from this file, not from the suite
if [ $# -ne 1 ] || [ ! -d "$1" ]; then
  echo "usage: $0 BIN_DIR" >&2
  exit 2
fi
bin="$(cd "$1" && pwd)"
if [ -z "${WINEPREFIX_OVERRIDE:-}" ]; then
  exec "$root/scripts/wine-session.sh" bash "$0" "$bin"
fi
out="$(cd "$bin/.." && pwd)/$suite_name"
rm -rf "$out"
mkdir -p "$out"
