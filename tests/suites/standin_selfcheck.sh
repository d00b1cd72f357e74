#!/usr/bin/env bash
# The stand-in player's own checks: model, fixture and exe (the ground the other tests stand on).
set -euo pipefail
wine "$1/standin_selfcheck.exe"
