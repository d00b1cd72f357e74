#!/usr/bin/env bash
# wine-session.sh COMMAND...: runs COMMAND with a persistent wineserver for the private prefix,
# and stops the server afterwards whatever happened. The command's exit status is returned.
set -u
. "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh"
lyrobe_wine_prefix
wineserver -p
trap 'wineserver -k >/dev/null 2>&1 || true' EXIT
"$@"
