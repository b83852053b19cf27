#!/usr/bin/env bash
# Installs every package the build, the tests (exiftool and exiv2 are their outside
# readers of metadata) and the package check need,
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
      libimage-exiftool-perl exiv2
    )
    ;;
  windows)
    # dpkg-dev unpacks the dependencies' source packages; nasm builds
    # libjpeg-turbo's SIMD code; googletest brings the framework's sources.
    # librsvg2-bin and ImageMagick make the program's icon from its SVG
    # picture. The window runs under Wine on a virtual X display (Xvfb),
    # where the X utilities find it and take its picture; Wine's own fonts
    # and a Japanese one draw the window's texts; locales gives the Japanese
    # locale, in which Wine takes the Japanese ANSI code page.
    packages=(
      cmake ninja-build pkg-config dpkg-dev nasm googletest
      g++-mingw-w64-x86-64-posix wine wine64
      librsvg2-bin imagemagick
      xvfb xauth x11-utils xdotool fonts-vlgothic fonts-wine locales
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

sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
if ((${#missing[@]} > 0)); then
  echo "setup: installing ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# Wine takes its ANSI code page from the locale, which must exist for that.
if [[ ${1:-linux} == windows ]] && ! locale -a 2>/dev/null | grep -qix 'ja_JP\.utf-\?8'; then
  echo "setup: generating the locale ja_JP.UTF-8" >&2
  "${sudo_cmd[@]}" localedef -i ja_JP -f UTF-8 ja_JP.UTF-8
fi
