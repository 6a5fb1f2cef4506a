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
  dpkg-dev                             # dpkg-source: unpacks Debian's Argon2 source (below)
)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_missing_packages() {
  local missing=() package status
  for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [ "$status" = "install ok installed" ] || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0

  echo "bootstrap: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    as_root dpkg --add-architecture i386
  fi
  as_root apt-get update -qq
  as_root apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# Argon2id's reference library, built by CMake from Debian's source
# package (the CMake variable PB_ARGON2_SOURCE names the same folder).  The
# package is fetched with a source list of its own, leaving the machine's
# apt configuration alone: apt checks the files against the archive's
# signed index (Debian's archive key), dpkg-source checks them against the
# .dsc and applies Debian's patches.  Nothing is done once the folder is
# there.
argon2_version=0~20171227-0.3+deb12u1
argon2_source=/opt/password-book-deps/argon2-$argon2_version

fetch_argon2_source() {
  [ -f "$argon2_source/include/argon2.h" ] && return 0
  echo "bootstrap: fetching Debian's argon2 $argon2_version source package"
  argon2_work=$(mktemp -d)
  trap 'rm -rf "$argon2_work"' EXIT
  local work=$argon2_work
  mkdir -p "$work/apt/lists/partial" "$work/apt/cache" "$work/source"
  # apt downloads as its own user, who reads and writes below these.
  chmod 755 "$work"
  chmod 777 "$work/source"
  cat >"$work/apt/src.sources" <<'SOURCES'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
  local apt_options=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$work/apt"
    -o "Dir::State::Lists=$work/apt/lists" -o "Dir::Cache=$work/apt/cache")
  apt-get "${apt_options[@]}" -qq update
  (cd "$work/source" && apt-get "${apt_options[@]}" -qq source --download-only "argon2=$argon2_version" >/dev/null)
  # The uploader's key is not on the machine (the archive's signature above
  # vouches for the files): dpkg-source's note that it cannot check the
  # .dsc's own signature is kept out of the output unless it fails.
  if ! dpkg-source -x "$work/source/argon2_$argon2_version.dsc" "$work/source/argon2" \
    >"$work/unpack.log" 2>&1; then
    cat "$work/unpack.log" >&2
    return 1
  fi
  as_root mkdir -p "$(dirname "$argon2_source")"
  as_root rm -rf "$argon2_source"
  as_root mv "$work/source/argon2" "$argon2_source"
}

install_missing_packages
fetch_argon2_source
