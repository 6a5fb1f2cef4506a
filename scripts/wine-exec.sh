#!/usr/bin/env bash
# Runs a Windows program inside the session that PB_WINE_SESSION names
# (see wine-session.sh); the program's exit status is this script's.
#
# The program's output goes through a file, not straight to our caller:
# Wine starts its helper processes (services, the desktop) from whichever
# program needs them first, and they inherit that program's standard output.
# Were it CTest's pipe, CTest would wait for them to exit, which they never do.
set -uo pipefail
session=${PB_WINE_SESSION:?PB_WINE_SESSION must name a started Wine session}
if [ ! -f "$session/env" ]; then
  echo "wine-exec: no Wine session in $session (start it with scripts/wine-session.sh)" >&2
  exit 1
fi
# shellcheck source=/dev/null
source "$session/env"
output=$(mktemp "$session/output.XXXXXX")
wine "$@" </dev/null >"$output" 2>&1
status=$?
cat "$output"
rm -f "$output"
exit $status
