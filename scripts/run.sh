#!/usr/bin/env bash
# Installs what is missing, builds PasswordBook.exe into build/dist (with its
# pictures in build/dist/data) and runs it under Wine.  With an X display
# the program runs there until it is closed.  Without one it runs on a
# private Xvfb: the script takes a screenshot to build/screenshot.png once
# the main window is up, then ends the program.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

bash scripts/bootstrap.sh
cmake -S . -B build -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake >/dev/null
cmake --build build -j"$(nproc)" --target PasswordBook >/dev/null

session=build/run-wine
own_display=${DISPLAY:-}
PB_DISPLAY=$own_display scripts/wine-session.sh start "$session"
trap '"$root/scripts/wine-session.sh" stop "$root/$session"' EXIT
# shellcheck source=/dev/null
source "$session/env"

cd build/dist
if [ -n "$own_display" ]; then
  wine PasswordBook.exe
  exit 0
fi

wine PasswordBook.exe </dev/null >/dev/null 2>&1 &
program=$!
deadline=$((SECONDS + 30))
until xdotool search --onlyvisible --classname passwordbook.exe >/dev/null 2>&1; do
  if ! kill -0 "$program" 2>/dev/null; then
    echo "run: PasswordBook.exe ended before showing a window" >&2
    exit 1
  fi
  if [ $SECONDS -ge $deadline ]; then
    echo "run: no window after 30 s" >&2
    kill "$program" 2>/dev/null || true
    exit 1
  fi
  sleep 0.2
done
# Give the first paint a moment to land before the picture is taken.
xdotool sync >/dev/null 2>&1 || true
import -window root ../screenshot.png
kill "$program" 2>/dev/null || true
wait "$program" 2>/dev/null || true
echo "run: no X display, so the program ran on a private one; screenshot: build/screenshot.png"
