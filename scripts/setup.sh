#!/usr/bin/env bash
# Installs every package the build, the tests (exiftool is their outside
# reader of metadata) and the package check need,
# from Debian's archive.
# Safe to run again: when everything is present it only checks and returns.
# `setup.sh windows` installs instead what the Windows cross build and its
# tests under Wine need, so a Linux build never pulls in Wine.
set -euo pipefail

case ${1:-linux} in
  linux)
    packages=(
      build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev clang-format
      googletest libgtest-dev libgmock-dev libbenchmark-dev
      libjpeg62-turbo-dev libxml2-dev
      qt6-base-dev qt6-base-dev-tools
      dpkg-dev file man-db bash-completion desktop-file-utils
      libimage-exiftool-perl
    )
    ;;
  windows)
    # dpkg-dev unpacks the dependencies' source packages; nasm builds
    # libjpeg-turbo's SIMD code; googletest brings the framework's sources.
    packages=(
      cmake ninja-build pkg-config dpkg-dev nasm googletest
      g++-mingw-w64-x86-64-posix wine wine64
    )
    ;;
  *)
    echo "setup: unknown package group '$1' (linux or windows)" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "setup: installing ${missing[*]}" >&2
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
