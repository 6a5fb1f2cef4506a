#!/usr/bin/env bash
# Runs a Windows program inside the session that PB_WINE_SESSION names
# (see wine-session.sh); the program's exit status is this script's.
set -euo pipefail
session=${PB_WINE_SESSION:?PB_WINE_SESSION must name a started Wine session}
if [ ! -f "$session/env" ]; then
  echo "wine-exec: no Wine session in $session (start it with scripts/wine-session.sh)" >&2
  exit 1
fi
# shellcheck source=/dev/null
source "$session/env"
exec wine "$@"
