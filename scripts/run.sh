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
# The toolchain is read on the first configuration only; on later ones
# CMake would warn that the variable went unused.
cmake --no-warn-unused-cli -S . -B build -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake >/dev/null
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
# The window shows before its buttons are painted: the picture is taken
# once the centre of every button on the screen has the colour of its
# picture's centre.  The places are those of app/ui/windows/skin/skin_layout.h.
window=$(xdotool search --onlyvisible --classname passwordbook.exe | head -n 1)
eval "$(xdotool getwindowgeometry --shell "$window")"
checks=()
for pair in AddButton:add.bmp EditButton:Edit.bmp DeleteButton:Delete.bmp \
            MinimiseButton:min.bmp CloseButton:close.bmp; do
  box=$(sed -n "s/.*k${pair%%:*}{\([0-9]*\), \([0-9]*\),.*/\1 \2/p" "$root/app/ui/windows/skin/skin_layout.h")
  read -r left top <<<"$box"
  read -r width height <<<"$(identify -format "%w %h" "data/${pair#*:}")"
  colour=$(convert "data/${pair#*:}" -format "%[pixel:p{$((width / 2)),$((height / 2))}]" info:)
  checks+=("$((X + left + width / 2)) $((Y + top + height / 2)) $colour")
done
shot=$(mktemp --suffix=.png)
painted() {
  import -window root "$shot"
  local check x y colour
  for check in "${checks[@]}"; do
    read -r x y colour <<<"$check"
    [ "$(convert "$shot" -format "%[pixel:p{$x,$y}]" info:)" = "$colour" ] || return 1
  done
}
deadline=$((SECONDS + 30))
until painted; do
  if [ $SECONDS -ge $deadline ]; then
    echo "run: the buttons were not painted within 30 s" >&2
    rm -f "$shot"
    kill "$program" 2>/dev/null || true
    exit 1
  fi
  sleep 0.2
done
mv "$shot" ../screenshot.png
kill "$program" 2>/dev/null || true
wait "$program" 2>/dev/null || true
echo "run: no X display, so the program ran on a private one; screenshot: build/screenshot.png"
