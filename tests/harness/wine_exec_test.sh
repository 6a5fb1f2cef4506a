#!/usr/bin/env bash
# The test of scripts/wine-exec.sh, in a Wine session of its own (its
# wineserver is ended on purpose): each case runs the probe program broken
# one way and checks what wine-exec.sh (and, for a message box nobody
# answers, the watch linked into every test program) makes of it.
#   wine_exec_test.sh PROBE.exe DIR
set -uo pipefail
probe=${1:?usage: wine_exec_test.sh PROBE.exe DIR}
dir=${2:?usage: wine_exec_test.sh PROBE.exe DIR}
scripts=$(cd "$(dirname "$0")/../../scripts" && pwd)
session=$dir/session
mkdir -p "$dir"
failures=0

fail() {
  echo "FAILED: $case_name: $*"
  failures=$((failures + 1))
}

# Runs the probe through wine-exec.sh as CTest runs a GoogleTest program;
# sets out (its output) and status.
run_probe() {
  out=$(PB_WINE_SESSION=$session PB_GTEST_SUMMARY=1 "$@" "$scripts/wine-exec.sh" "$probe" 2>&1)
  status=$?
  printf '%s\n' "$out" | sed "s/^/    [$case_name] /"
}

# Waits up to 30 s for file $1, then ends the session's server by its id
# with signal $2 (KILL unless given).
kill_server_once() {
  local deadline=$((SECONDS + 30))
  until [ -e "$1" ] || [ $SECONDS -ge $deadline ]; do sleep 0.1; done
  [ -e "$1" ] && kill "-${2:-KILL}" "$(cat "$session/server.pid")"
}

expect_status() {
  if [ "$1" = 0 ]; then [ "$status" = 0 ] || fail "status $status, expected 0"
  else [ "$status" != 0 ] || fail "status 0, expected a failure"; fi
}
expect_output() { grep -qF -- "$1" <<<"$out" || fail "the output lacks \"$1\""; }
expect_no_output() { grep -qF -- "$1" <<<"$out" && fail "the output holds \"$1\""; }
expect_reruns() {
  local lines
  lines=$(grep -c '^[^ ]' "$session/reruns" 2>/dev/null)
  [ "${lines:-0}" = "$1" ] || fail "$session/reruns lists ${lines:-0} reruns, expected $1"
}
fresh_state() {
  state=$dir/$case_name.state
  rm -f "$state"
  wstate="Z:${state//\//\\}"
}

"$scripts/wine-session.sh" start "$session" || { echo "FAILED: no Wine session"; exit 1; }

case_name=passes
run_probe env
expect_status 0
expect_reruns 0

case_name=stop-once
fresh_state
run_probe env PB_PROBE=stop-once PB_PROBE_STATE="$wstate"
expect_status 1
expect_output "before its summary"
expect_no_output "once more"
expect_reruns 0

case_name=stop-once-server-ended
fresh_state
kill_server_once "$state" &
killer=$!
run_probe env PB_PROBE=stop-once PB_PROBE_STATE="$wstate"
wait "$killer"
expect_status 0
expect_output "once more"
expect_output "[  PASSED  ] 1 test"
expect_reruns 1

# The server crashes this time (SIGSEGV): its core is kept in the session.
case_name=fail-wait
fresh_state
kill_server_once "$state" SEGV &
killer=$!
run_probe env PB_PROBE=fail-wait PB_PROBE_STATE="$wstate"
wait "$killer"
expect_status 1
expect_output "the probe's deliberate failure"
expect_output "wineserver ended too"
expect_no_output "once more"
expect_reruns 1
server=$(cat "$session/server.pid" 2>/dev/null)
[ -n "$server" ] && kill -0 "$server" 2>/dev/null || fail "no new wineserver after the lost one"
expect_output "the failed wineserver left its core in $session/wineserver.core."
compgen -G "$session/wineserver.core.*" >/dev/null || fail "no core of the crashed server in $session"

case_name=hang
started=$SECONDS
# (timeout: a harness that never ends the program fails the case, not the test.)
run_probe timeout 60 env PB_PROBE=hang PB_TEST_TIMEOUT=30
expect_status 1
expect_output "probe: about to hang"
expect_output "near its time limit of 30 s"
expect_output "Backtracing for thread"
[ $((SECONDS - started)) -lt 30 ] || fail "ended after $((SECONDS - started)) s, not before the 30 s limit"
for proc in /proc/[0-9]*; do
  case "$(readlink "$proc/exe" 2>/dev/null)" in
    /usr/lib/wine/wine | /usr/lib/wine/wine-preloader) ;;
    *) continue ;;
  esac
  tr '\0' ' ' <"$proc/cmdline" 2>/dev/null | grep -qF "$(basename "$probe")" &&
    fail "the hung probe still runs (process ${proc#/proc/})"
done

case_name=box
started=$SECONDS
run_probe timeout 60 env PB_PROBE=box
expect_status 1
expect_output "message box open for 20 s with nobody to answer it, the program ends: Probe: Nobody answers this box."
[ $((SECONDS - started)) -lt 40 ] || fail "ended after $((SECONDS - started)) s"

"$scripts/wine-session.sh" stop "$session"
[ "$failures" = 0 ] && echo "wine-exec: every case held" || exit 1
