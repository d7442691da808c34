#!/usr/bin/env bash
# Installs everything the build and the tests need on a fresh Debian machine.
# Safe to run again: it installs only what is missing and rebuilds nothing that exists.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
deps="$root/build/deps"

packages=(
  build-essential cmake ninja-build pkg-config git dpkg-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libpng-dev zlib1g-dev libfreetype-dev fonts-liberation fontconfig
  libcli11-dev nlohmann-json3-dev
  clang-14 libclang-rt-14-dev
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  mingw-w64-x86-64-dev libz-mingw-w64-dev
  wine64 xvfb xauth
  nsis 7zip
  ardour
  python3 python3-pil
  strace time
)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null 2>&1; then
    sudo "$@"
  else
    echo "setup: installing needs root; run scripts/setup.sh as root or install sudo" >&2
    exit 1
  fi
}

missing_packages() {
  local p
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || echo "$p"
  done
}

# deb-src entries mirror the machine's own deb entries, so no host name is written here.
enable_source_packages() {
  local list=/etc/apt/sources.list.d/murik-deb-src.sources
  [ -f "$list" ] && return 0
  grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/ && return 0
  local src
  # Debian's own list, not a third party's that may sort before it
  src=$(grep -l '^URIs:.*debian' /etc/apt/sources.list.d/*.sources 2>/dev/null | grep -v murik | head -n 1 || true)
  if [ -n "$src" ]; then
    sed -e 's/^Types:.*/Types: deb-src/' "$src" | as_root tee "$list" >/dev/null
  elif [ -f /etc/apt/sources.list ]; then
    grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' | as_root tee /etc/apt/sources.list.d/murik-deb-src.list >/dev/null
  fi
  as_root apt-get update -q
}

install_packages() {
  local need
  need=$(missing_packages)
  [ -z "$need" ] && return 0
  export DEBIAN_FRONTEND=noninteractive
  as_root apt-get update -q
  # shellcheck disable=SC2086
  as_root apt-get install -y -q --no-install-recommends $need
}

# A mirror may lack the newest source of a package, so older published versions are tried too.
fetch_source() {
  local package=$1 into=$2 version
  for version in $(apt-cache showsrc "$package" | awk '/^Version:/ {print $2}' | sort -rV); do
    if (cd "$into" && apt-get source -q --download-only "$package=$version" >/dev/null 2>&1); then
      return 0
    fi
    rm -f "$into"/*
  done
  echo "setup: could not download the Debian source of $package" >&2
  return 1
}

# libpng for the Windows cross build, from Debian's own source package, linked statically.
build_mingw_libpng() {
  local prefix="$deps/mingw-libpng"
  [ -f "$prefix/lib/libpng16.a" ] && return 0
  enable_source_packages
  local work="$deps/libpng-src"
  rm -rf "$work" && mkdir -p "$work"
  fetch_source libpng1.6 "$work"
  (cd "$work" && dpkg-source -x ./*.dsc src >/dev/null 2>&1)
  cmake -S "$work/src" -B "$work/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DZLIB_LIBRARY=/usr/x86_64-w64-mingw32/lib/libz.a -DZLIB_INCLUDE_DIR=/usr/x86_64-w64-mingw32/include >/dev/null
  cmake --build "$work/build" >/dev/null
  cmake --install "$work/build" >/dev/null
}

install_packages
build_mingw_libpng
echo "setup: all build and test dependencies are in place"
