#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole suite:
#   build/native  the code that needs no Win32, under ASan and UBSan
#   build         PasswordBook.exe and its tests, run under Wine
# Prints CTest's summary of each, then every program the Windows run had to
# run twice (after its wineserver ended, see scripts/wine-exec.sh), and
# fails when any test fails.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/bootstrap.sh

jobs=$(nproc)
werror=OFF
[ -n "${CI:-}" ] && werror=ON

cmake -S . -B build/native -DCMAKE_BUILD_TYPE=Debug -DPB_WERROR=$werror >/dev/null
cmake --build build/native -j"$jobs" >/dev/null

# The toolchain is read on the first configuration only (scripts/run.sh may
# have made this one); on later ones CMake would warn that it went unused.
cmake --no-warn-unused-cli -S . -B build -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake \
  -DPB_WERROR=$werror >/dev/null
cmake --build build -j"$jobs" >/dev/null

status=0
echo "== native tests (AddressSanitizer, UndefinedBehaviorSanitizer)"
ctest --test-dir build/native -j"$jobs" --output-on-failure || status=1
echo "== Windows tests (Wine)"
rm -f build/wine*/reruns
# Wine 8's wineserver has been seen to crash while a dozen or more programs
# start in it at once (at 15 jobs: 3 of 7 full runs; at 6: none without an
# extra load); the end-to-end suite, run alone, sets the length either way.
wine_jobs=$((jobs < 6 ? jobs : 6))
ctest --test-dir build -j"$wine_jobs" --output-on-failure || status=1
reruns=$(cat build/wine*/reruns 2>/dev/null || true)
if [ -n "$reruns" ]; then
  echo "== Run twice, their wineserver having ended during the first run:"
  echo "$reruns"
else
  echo "== No program was run twice."
fi
exit $status
