#!/usr/bin/env bash
# Builds the Windows build and the stripped release the benchmark starts,
# and runs the performance benchmark under Wine in a session of its own;
# prints the machine, the date and the tables (timings, ratios, long
# session, mapped DLLs, targets) and the start-up rows once more at 200 %
# (192 DPI), and keeps a copy in build/bench-results.md.
#   scripts/bench.sh [--sizes=100,1000,10000,100000] [--launches=9] [--session=1000]
#                    [--unlocks=9]
# The locked book's key derivation stands beside the fastest Argon2id on
# the machine, Debian's argon2 command (installed here when missing, for
# the benchmark only), the two timed in turn just before the benchmark.
# PB_BUILD_DIR names another build folder than `build` (each folder gets a
# Wine session of its own, so two runs in two folders do not meet);
# PB_DISPLAY names a running X display for the session instead of a new one.
# Never part of the test suite: a full run takes several minutes.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/bootstrap.sh
if ! command -v argon2 >/dev/null; then
  apt-get install -y -qq argon2 >/dev/null
fi

jobs=$(nproc)
build=${PB_BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake >/dev/null
cmake --build "$build" -j"$jobs" --target pb_bench >/dev/null

session=$build/bench-wine
export PB_WINE_SESSION=$PWD/$session
scripts/wine-session.sh start "$session"
trap 'scripts/wine-session.sh stop "$session"' EXIT

results=$build/bench-results.md
{
  echo "Machine: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//'), $(nproc) CPUs, $(awk '/MemTotal/ {printf "%.0f GB", $2 / 1048576}' /proc/meminfo) RAM; $(. /etc/os-release && echo "$PRETTY_NAME"); $(wine --version); Xvfb, no window manager"
  echo "Date: $(date -u '+%Y-%m-%d %H:%M UTC')"
} | tee "$results"
# Argon2id at the locked book's default cost (64 MiB, 3 passes, 4 lanes),
# 15 times in turn: Debian's argon2 command and the program's derivation
# (pb_bench.exe --derive-once), each run a process of its own, so that both
# see the same machine.  Each gives "MIN,MEDIAN,RUNS", the times in ms.
summary_ms() {
  sort -n | awk '{ t[NR] = $1 } END { printf "%.2f,%.2f,%d", t[1], t[int((NR + 1) / 2)], NR }'
}
argon2_runs=()
derivation_runs=()
for _ in $(seq 15); do
  start=$(date +%s%N)
  printf 'bench unlock password' | argon2 ssssssssssssssss -id -t 3 -k 65536 -p 4 -l 32 -r >/dev/null
  end=$(date +%s%N)
  argon2_runs+=("$(awk -v ns=$((end - start)) 'BEGIN { printf "%.3f", ns / 1e6 }')")
  derivation_runs+=("$(scripts/wine-exec.sh "$build/bench/pb_bench.exe" --derive-once | tr -d '\r' | grep -E '^[0-9.]+$')")
done
argon2=$(printf '%s\n' "${argon2_runs[@]}" | summary_ms)
derivation=$(printf '%s\n' "${derivation_runs[@]}" | summary_ms)
status=0
scripts/wine-exec.sh "$build/bench/pb_bench.exe" --argon2="$argon2" --derivation="$derivation" "$@" |
  tr -d '\r' |
  tee -a "$results" || status=$?

# The start-up at 200 %: the program and the floor once more with 1,000
# entries, in a session whose display scale is 192 DPI (and whose screen is
# twice as wide and high); its rows stand beside the 1,000-entry column above.
session200=$build/bench-wine-192
export PB_WINE_SESSION=$PWD/$session200
scripts/wine-session.sh start "$session200" 192
trap 'scripts/wine-session.sh stop "$session"; scripts/wine-session.sh stop "$session200"' EXIT
{
  echo
  echo "At 200 % (192 DPI), 1,000 entries:"
  echo
  echo "| Operation (ms, min / median) | 1,000 |"
  echo "|---|---:|"
} | tee -a "$results"
scripts/wine-exec.sh "$build/bench/pb_bench.exe" --sizes=1000 --session=0 --unlocks=0 | tr -d '\r' |
  grep -E '^\| (Start-up of|Working set after|Floor: caption-less list window, (start-up|working))' |
  tee -a "$results" || status=$?
exit $status
