#!/usr/bin/env bash
# Runs one Windows program in the project's prefix: wine-run.sh prog.exe [args...]
# Exit status is the program's. A persistent wineserver, when one runs, is reused.
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh"
lyrobe_wine_prefix
exec wine "$@"
