#!/usr/bin/env bash
# Runs a Windows program inside the session that PB_WINE_SESSION names
# (see wine-session.sh); the program's exit status is this script's.
#
# The program's output goes through a file, not straight to our caller:
# Wine starts its helper processes (services, the desktop) from whichever
# program needs them first, and they inherit that program's standard output.
# Were it CTest's pipe, CTest would wait for them to exit, which they never do.
#
# Should the session's wineserver end while the program runs (Wine 8's has
# been seen to end by itself while many programs start at once, leaving
# every program connected to it waiting for ever), the session's Wine
# processes are ended, a new server is started and the program runs once
# more; the output says so.  So does a program that did not run (see
# not_run), after a new server when its own ends within two seconds.
set -uo pipefail
session=${PB_WINE_SESSION:?PB_WINE_SESSION must name a started Wine session}
if [ ! -f "$session/env" ]; then
  echo "wine-exec: no Wine session in $session (start it with scripts/wine-session.sh)" >&2
  exit 1
fi
# shellcheck source=/dev/null
source "$session/env"
here=$(dirname "$0")

server_pid() { cat "$session/server.pid" 2>/dev/null; }
# Whether process $1 runs (an ended server may linger as a zombie).
running() { local state; state=$(ps -o stat= -p "$1" 2>/dev/null) && [ "${state:0:1}" != Z ]; }
# Whether the server the run began with still runs (not one started since);
# always so in a session that names no server.
server_kept() {
  [ -z "$began_with" ] || { [ "$(server_pid)" = "$began_with" ] && running "$began_with"; }
}

# Ends every Wine program of this session's prefix (not the server, not
# the scripts that run them): with their server gone they never return.
end_session_programs() {
  local proc pid
  for proc in /proc/[0-9]*; do
    pid=${proc#/proc/}
    case "$(readlink "$proc/exe" 2>/dev/null)" in
      /usr/lib/wine/wine | /usr/lib/wine/wine-preloader) ;;
      *) continue ;;
    esac
    tr '\0' '\n' <"$proc/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" || continue
    kill -9 "$pid" 2>/dev/null
  done
}

# Runs the program once; its status, with `lost` set when the server ended
# during the run.
run_once() {
  lost=0
  began_with=$(server_pid)
  wine "$@" </dev/null >"$output" 2>&1 &
  local child=$!
  while kill -0 "$child" 2>/dev/null; do
    if ! server_kept; then
      lost=1
      end_session_programs
      break
    fi
    sleep 0.2
  done
  wait "$child"
  local status=$?
  server_kept || lost=1
  return $status
}

# A GoogleTest program (PB_GTEST_SUMMARY set) that ends with status 0 has
# printed its summary; one that did not never ran its cases.  Nor did a
# program that Wine's loader could not start ("failed to open", status
# 53).  Both have been seen as a server was about to end, and count as a
# lost run.
not_run() {
  { [ -n "${PB_GTEST_SUMMARY:-}" ] && [ "$status" = 0 ] && ! grep -q '^\[  PASSED  \]' "$output"; } ||
    { [ "$status" = 53 ] && grep -q '^wine: failed to open' "$output"; }
}

# After a run that did not run: whether the server the run began with
# ends within two seconds (it then needs replacing).
server_ending() {
  local deadline=$((SECONDS + 2))
  while [ $SECONDS -lt $deadline ]; do
    server_kept || return 0
    sleep 0.2
  done
  return 1
}

output=$(mktemp "$session/output.XXXXXX")
run_once "$@"
status=$?
why="the session's wineserver ended during the run"
if [ "$lost" = 0 ] && not_run; then
  why="the program did not run (status $status)"
  server_ending && lost=1 || lost=2
fi
if [ "$lost" != 0 ]; then
  cat "$output"
  echo "wine-exec: $why; running the program once more"
  [ "$lost" = 1 ] && "$here/wine-session.sh" revive "$session" "$began_with"
  run_once "$@"
  status=$?
  not_run && lost=1
  if [ "$lost" != 0 ]; then
    echo "wine-exec: the second run was lost as well" >&2
    status=1
  fi
fi
cat "$output"
rm -f "$output"
exit $status
