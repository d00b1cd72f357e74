#!/usr/bin/env bash
# wine-session.sh COMMAND...: runs COMMAND with a persistent wineserver in a fresh copy of the
# project's prefix, so that every run starts from the same clean registry and sees no windows
# of another run, and so that two runs at the same time cannot disturb each other. The server
# is stopped and the copy removed afterwards, whatever happened. Returns COMMAND's status; stops
# before COMMAND when the copy cannot be made.
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh"
lyrobe_wine_prefix
template="$WINEPREFIX"
mkdir -p "$LYROBE_ROOT/build/wine-sessions"
session="$(mktemp -d "$LYROBE_ROOT/build/wine-sessions/run.XXXXXX")"
export WINEPREFIX="$session"
export WINEPREFIX_OVERRIDE="$session"  # scripts run inside keep this prefix
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
  rm -rf "$session"
}
trap cleanup EXIT
if ! "$LYROBE_ROOT/scripts/prefix-copy.sh" "$template" "$session"; then
  echo "wine-session.sh: cannot copy the prefix $template to $session" >&2
  exit 1
fi
wineserver -p
status=0
"$@" || status=$?
exit "$status"
