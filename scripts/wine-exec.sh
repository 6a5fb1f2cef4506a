#!/usr/bin/env bash
# Runs a Windows program inside the session that PB_WINE_SESSION names
# (see wine-session.sh); the program's exit status is this script's, except
# where a run tells more than its status (below).
#
# The program's output goes through a file, not straight to our caller:
# Wine starts its helper processes (services, the desktop) from whichever
# program needs them first, and they inherit that program's standard output.
# Were it CTest's pipe, CTest would wait for them to exit, which they never do.
#
# What a run tells, in this order:
# - A run that printed a GoogleTest failure fails, whatever happens after
#   (an exit with status 0, a lost server): it is never run again.
# - PB_TEST_TIMEOUT gives the test's time limit in seconds.  A program still
#   running near it (see ending_time) is ended here with every Windows
#   process it started, and its output so far is printed with its threads'
#   backtraces, so that a hang shows what ran before it and where it
#   waits; the run fails.
# - Should the session's wineserver end while the program runs (Wine 8's
#   has been seen to end by itself while many programs start at once,
#   leaving every program connected to it waiting for ever), the session's
#   Wine programs are ended, a new server is started and the program runs
#   once more.
# - A GoogleTest program (PB_GTEST_SUMMARY set) that ends with status 0 has
#   printed its summary; one that did not stopped half-way.  So did a
#   program that Wine's loader could not start ("failed to open", status
#   53).  Both have been seen as a server was about to end: the run counts
#   as lost, and the program runs once more, when its server ends within
#   two seconds; otherwise the run fails.
# Every second run is said in the output and added to DIR/reruns, which
# scripts/test.sh prints after the suite's summary.
set -uo pipefail
session=${PB_WINE_SESSION:?PB_WINE_SESSION must name a started Wine session}
if [ ! -f "$session/env" ]; then
  echo "wine-exec: no Wine session in $session (start it with scripts/wine-session.sh)" >&2
  exit 1
fi
# shellcheck source=/dev/null
source "$session/env"
here=$(dirname "$0")

# The moment (in $SECONDS) the program is ended at: a tenth of the time
# limit before it, and at least 15 s before, time for the backtraces (up to
# 5 s less than that: Wine's debugger takes seconds on a loaded machine),
# the output and the processes to go before CTest ends this script.
ending_time=""
if [ -n "${PB_TEST_TIMEOUT:-}" ]; then
  margin=$((PB_TEST_TIMEOUT / 10))
  [ "$margin" -lt 15 ] && margin=15
  ending_time=$((SECONDS + PB_TEST_TIMEOUT - margin))
fi

server_pid() { cat "$session/server.pid" 2>/dev/null; }
# Whether process $1 runs (an ended server may linger as a zombie).
running() { local state; state=$(ps -o stat= -p "$1" 2>/dev/null) && [ "${state:0:1}" != Z ]; }
# Whether the server the run began with still runs (not one started since);
# always so in a session that names no server.
server_kept() {
  [ -z "$began_with" ] || { [ "$(server_pid)" = "$began_with" ] && running "$began_with"; }
}

# The Wine programs of this session's prefix (not the server, not the
# scripts that run them), one process id a line; with a second argument,
# only those whose environment holds it.  Wine's own programs (the desktop,
# the services: C:\windows\system32\...) serve the whole session and are
# left out of that choice, whichever program started them.
session_programs() {
  local mark=${1:-} proc pid
  for proc in /proc/[0-9]*; do
    pid=${proc#/proc/}
    case "$(readlink "$proc/exe" 2>/dev/null)" in
      /usr/lib/wine/wine | /usr/lib/wine/wine-preloader) ;;
      *) continue ;;
    esac
    local environment
    environment=$(tr '\0' '\n' <"$proc/environ" 2>/dev/null) || continue
    grep -qxF "WINEPREFIX=$WINEPREFIX" <<<"$environment" || continue
    if [ -n "$mark" ]; then
      grep -qxF "$mark" <<<"$environment" || continue
      tr '\0' '\n' <"$proc/cmdline" 2>/dev/null | grep -qi '^c:\\windows\\system32\\' && continue
    fi
    echo "$pid"
  done
}

# Ends every Wine program of the session: with their server gone they never
# return.
end_session_programs() {
  local pid
  for pid in $(session_programs); do kill -9 "$pid" 2>/dev/null; done
}

# Ends the program and every Windows program it started (they inherit the
# run's mark), each by its id.
end_run() {
  local pid
  for pid in $(session_programs "$mark"); do kill -9 "$pid" 2>/dev/null; done
  kill -9 "$child" 2>/dev/null
}

# Prints the backtrace of each thread of the program (named by its file
# name), as Wine's debugger gives it, within the time the margin leaves.
# The debugger does not read the program's own debugging information: its
# frames in the program are named here by addr2line (whose names of C++
# functions lack the leading underscore that c++filt wants).
print_backtraces() {
  local name traces
  name=$(basename "$1")
  echo "wine-exec: the threads of $name, before it is ended:"
  traces=$(timeout $((margin - 5)) winedbg --command "bt all" </dev/null 2>&1 |
    awk -v name="$name" '
      /^Backtracing for thread/ { keep = index(tolower($0), tolower(name)) > 0 }
      keep')
  echo "$traces"
  echo "wine-exec: the frames in $name:"
  grep -oE '0x[0-9a-f]+ in '"${name%.exe}"' ' <<<"$traces" | cut -d' ' -f1 |
    i686-w64-mingw32-addr2line -f -p -e "$1" 2>/dev/null | sed 's/^Z/_Z/' | c++filt
}

# Runs the program once; its status, with `lost` set when the server ended
# during the run and `late` when the program was ended near the time limit.
run_once() {
  lost=0
  late=0
  began_with=$(server_pid)
  mark="PB_WINE_RUN=$$.$RANDOM.$SECONDS"
  env "$mark" wine "$@" </dev/null >"$output" 2>&1 &
  child=$!
  while kill -0 "$child" 2>/dev/null; do
    if ! server_kept; then
      lost=1
      end_session_programs
      break
    fi
    if [ -n "$ending_time" ] && [ $SECONDS -ge "$ending_time" ]; then
      late=1
      print_backtraces "$1" >>"$output"
      end_run
      break
    fi
    sleep 0.2
  done
  # (A program ended here is not reported by the shell a second time.)
  { wait "$child"; } 2>/dev/null
  local status=$?
  server_kept || lost=1
  return $status
}

printed_failure() { grep -qE '^\[  FAILED  \]|: Failure'$'\r''?$' "$output"; }

stopped_half_way() {
  { [ -n "${PB_GTEST_SUMMARY:-}" ] && [ "$status" = 0 ] && ! grep -q '^\[  PASSED  \]' "$output"; } ||
    { [ "$status" = 53 ] && grep -q '^wine: failed to open' "$output"; }
}

# After a run that stopped half-way: whether the server the run began with
# ends within two seconds (it then needs replacing).
server_ending() {
  local deadline=$((SECONDS + 2))
  while [ $SECONDS -lt $deadline ]; do
    server_kept || return 0
    sleep 0.2
  done
  return 1
}

# A lost server is replaced whatever the run's outcome: the session's other
# programs need one.
replace_lost_server() {
  [ "$lost" = 1 ] && "$here/wine-session.sh" revive "$session" "$began_with"
}

# Tells what became of the run (the program's output is printed already)
# and gives the status it ends with, or nothing when the program should run
# once more, with `why` set.
verdict() {
  if [ "$late" = 1 ]; then
    echo "wine-exec: ended the program ${SECONDS} s after the start, near its time limit of" \
      "${PB_TEST_TIMEOUT} s: it had not ended"
    verdict_status=1
  elif printed_failure; then
    [ "$lost" = 1 ] && echo "wine-exec: the session's wineserver ended too; the run fails for its failure"
    [ "$status" = 0 ] && echo "wine-exec: the program printed a failure and ended with status 0"
    verdict_status=$status
    [ "$verdict_status" = 0 ] && verdict_status=1
  elif [ "$lost" = 1 ]; then
    why="the session's wineserver ended during the run"
    verdict_status=""
  elif stopped_half_way; then
    if server_ending; then
      lost=1
      why="the program stopped half-way (status $status) as its wineserver ended"
      verdict_status=""
    else
      echo "wine-exec: the program ended with status $status before its summary," \
        "while its wineserver runs on: it stopped half-way"
      verdict_status=1
    fi
  else
    verdict_status=$status
  fi
}

output=$(mktemp "$session/output.XXXXXX")
run_once "$@"
status=$?
cat "$output"
verdict
replace_lost_server
if [ -z "$verdict_status" ]; then
  echo "wine-exec: $why; running the program once more"
  echo "$(basename "$1") ${*:2}: $why" >>"$session/reruns"
  run_once "$@"
  status=$?
  cat "$output"
  verdict
  replace_lost_server
  if [ -z "$verdict_status" ]; then
    echo "wine-exec: $why in the second run as well"
    verdict_status=1
  fi
  echo "    second run: $([ "$verdict_status" = 0 ] && echo passed || echo failed)" >>"$session/reruns"
fi
rm -f "$output"
exit "$verdict_status"
