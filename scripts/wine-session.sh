#!/usr/bin/env bash
# A private Wine session for one test run or one program run:
#   wine-session.sh start DIR [DPI]
#                               fresh prefix in DIR/prefix, a private Xvfb
#                               (unless PB_DISPLAY names one to use), a
#                               persistent wineserver; writes DIR/env.  With
#                               a DPI other than 96 the display scale is set
#                               (HKCU\Control Panel\Desktop\LogPixels) and
#                               the screen grows with it, 1024 x 768 at 96
#   wine-session.sh stop DIR    ends the wineserver and the Xvfb it started,
#                               each by its own id
#   wine-session.sh revive DIR PID
#                               starts a new wineserver in place of PID, the
#                               session's own, when a run was lost with it
#                               (see revive below)
# Programs run in the session through scripts/wine-exec.sh, which lists the
# programs it had to run twice in DIR/reruns (emptied by start).
set -euo pipefail

action=${1:?usage: wine-session.sh start|stop|revive DIR [DPI|PID]}
dir=${2:?usage: wine-session.sh start|stop|revive DIR [DPI|PID]}
dpi=${3:-96}
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)

prefix_env() {
  export WINEPREFIX="$dir/prefix" WINEARCH=win32 WINEDEBUG=-all
  # No Mono or Gecko prompts, no menu entries: a fresh prefix then takes
  # about 5 s to make instead of 15.
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
}

# The process id of the prefix's running server, once it takes clients;
# nothing while there is none.  The server works in a folder named after
# the prefix's device and inode, where it makes its socket.
server_of_prefix() {
  local id proc
  id=server-$(stat -c '%d %i' "$WINEPREFIX" | awk '{printf "%x-%x", $1, $2}')
  for proc in /proc/[0-9]*; do
    case "$(readlink "$proc/exe" 2>/dev/null)" in
      */wineserver*) ;;
      *) continue ;;
    esac
    local cwd
    cwd=$(readlink "$proc/cwd" 2>/dev/null) || continue
    if [ "${cwd##*/}" = "$id" ] && [ -S "$cwd/socket" ]; then
      echo "${proc#/proc/}"
      return
    fi
  done
}

# A persistent server keeps each program start near 30 ms; one program run
# then starts Wine's own services before the first test needs them.  The
# server takes clients before that run, so that the run does not start a
# server of its own; its process id goes to DIR/server.pid, which
# wine-exec.sh watches.
start_server() {
  # Neither the server nor the services inherit revive's lock (fd 9).  A
  # server that crashes dumps its core (see keep_server_core).
  (ulimit -c unlimited && exec setsid wineserver -p) </dev/null >>"$dir/wineboot.log" 2>&1 9>&- &
  local server="" deadline=$((SECONDS + 20))
  until [ -n "$server" ] || [ $SECONDS -ge $deadline ]; do
    sleep 0.05
    server=$(server_of_prefix)
  done
  echo "$server" >"$dir/server.pid"
  # Its folder, where a crash leaves the core.
  readlink "/proc/$server/cwd" >"$dir/server.dir" 2>/dev/null
  wine cmd /c exit </dev/null >>"$dir/wineboot.log" 2>&1 9>&-
}

# Wine 8's server has been seen to end by itself (its clients then say
# "wineserver crashed" and end with status 0) while many programs start at
# once; every program connected to it then waits for ever.  A caller that
# lost a run names the server it began with: unless another caller has
# replaced that server already, it is ended with all its programs (it may
# still be failing) and a new one is started in the same prefix and
# display.
revive() {
  local lost=${1:-}
  prefix_env
  # shellcheck source=/dev/null
  source "$dir/env"
  exec 9>"$dir/revive.lock"
  flock 9
  if [ "$(cat "$dir/server.pid" 2>/dev/null)" != "$lost" ]; then return; fi
  echo "wine-session: the wineserver of $dir failed; starting a new one" >&2
  wineserver -k 2>/dev/null || true
  keep_server_core
  start_server
}

# Moves the core a crashed server left in its folder into DIR, and says
# where (gdb /usr/lib/wine/wineserver32 CORE shows where it crashed).
keep_server_core() {
  local core kept folder
  folder=$(cat "$dir/server.dir" 2>/dev/null) || return 0
  for core in "$folder"/core*; do
    [ -f "$core" ] || continue
    kept="$dir/wineserver.core.$(date +%s).$$"
    mv "$core" "$kept" && echo "wine-session: the failed wineserver left its core in $kept" >&2
  done
  return 0
}

start() {
  "$0" stop "$dir" 2>/dev/null || true
  rm -rf "$dir/prefix" "$dir/reruns" "$dir"/output.*
  local display
  if [ -n "${PB_DISPLAY:-}" ]; then
    display=$PB_DISPLAY
  else
    # Xvfb picks a free display itself and writes its number to fd 3: it
    # takes the display's lock file atomically, so two sessions started at
    # once never share a display.
    rm -f "$dir/display"
    local screen="$((1024 * dpi / 96))x$((768 * dpi / 96))x24"
    setsid Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp \
      3>"$dir/display" </dev/null >"$dir/xvfb.log" 2>&1 &
    echo $! >"$dir/xvfb.pid"
  fi
  local deadline=$((SECONDS + 20))
  until [ -n "${display:-}" ] && xdpyinfo -display "$display" >/dev/null 2>&1; do
    if [ -f "$dir/xvfb.pid" ] && ! kill -0 "$(cat "$dir/xvfb.pid")" 2>/dev/null; then
      echo "wine-session: Xvfb ended at start-up (see $dir/xvfb.log)" >&2
      exit 1
    fi
    if [ $SECONDS -ge $deadline ]; then
      echo "wine-session: the X display did not come up" >&2
      exit 1
    fi
    if [ -z "${display:-}" ] && [ -s "$dir/display" ]; then
      display=":$(head -n 1 "$dir/display")"
    fi
    sleep 0.1
  done
  export DISPLAY=$display
  prefix_env
  {
    wineboot -i
    # Without a window manager Wine must not treat windows as managed, or
    # every hide stalls 2 s and typed keys depend on the pointer.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f
    # A crash must end the process (status 5), not wait in a dialog.
    wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f
    if [ "$dpi" != 96 ]; then
      wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f
    fi
    wineserver -w
  } </dev/null >"$dir/wineboot.log" 2>&1
  start_server
  cat >"$dir/env" <<ENV
export DISPLAY='$display'
export WINEPREFIX='$WINEPREFIX'
export WINEARCH=win32
export WINEDEBUG=-all
export WINEDLLOVERRIDES='$WINEDLLOVERRIDES'
ENV
}

stop() {
  prefix_env
  if [ -d "$WINEPREFIX" ]; then
    wineserver -k 2>/dev/null || true
  fi
  if [ -f "$dir/xvfb.pid" ]; then
    kill "$(cat "$dir/xvfb.pid")" 2>/dev/null || true
    rm -f "$dir/xvfb.pid"
  fi
  keep_server_core
  rm -f "$dir/env" "$dir/server.pid" "$dir/server.dir"
}

case "$action" in
  start) start ;;
  stop) stop ;;
  revive) revive "${3:-}" ;;
  *) echo "usage: wine-session.sh start|stop|revive DIR [DPI|PID]" >&2; exit 2 ;;
esac
