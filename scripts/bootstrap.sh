#!/usr/bin/env bash
# Installs, from Debian's packages, whatever the build and the test suite
# need and this machine lacks.  Idempotent, non-interactive, quiet when
# everything is already there.  Works as root or through sudo.
set -euo pipefail

packages=(
  cmake make g++                       # host build (sanitizer run of the lists and codec)
  g++-mingw-w64-i686-posix mingw-w64-i686-dev binutils-mingw-w64-i686
  wine wine32:i386                     # runs the 32-bit program and its tests
  xvfb x11-utils xdotool xclip imagemagick
  googletest                           # GoogleTest sources, built for both targets
  libgcrypt20-dev                      # the locked book's cryptography, host build
  libgcrypt-mingw-w64-dev libgpg-error-mingw-w64-dev  # the same for the program (DLLs)
  python3 python3-pil fonts-dejavu-core  # regenerating the pictures (scripts/make_skin.py)
  python3-argon2 python3-cryptography  # the independent reader of the locked file (tests)
)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "bootstrap: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  as_root dpkg --add-architecture i386
fi
as_root apt-get update -qq
as_root apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
