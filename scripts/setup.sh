#!/usr/bin/env bash
# Installs every package the build, the tests (exiftool and exiv2 are their
# outside readers of metadata; the window's tests draw Japanese texts in a
# Japanese font) and the package check (lintian judges the packages) need,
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
      qt6-base-dev qt6-base-dev-tools fonts-vlgothic
      dpkg-dev file man-db bash-completion desktop-file-utils lintian
      libimage-exiftool-perl exiv2 imagemagick webp libheif-examples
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

# apt's status lines (APT::Status-Fd) thinned to one each tenth of the
# download and of the installation, so that a fresh machine's long set-up
# tells how far it is without listing every package.
apt_progress() {
  awk -F: '
    $1 == "dlstatus" || $1 == "pmstatus" {
      tenth = int($3 / 10)
      if ($1 != phase || tenth > shown) {
        step = $0
        sub(/^[^:]*:[^:]*:[^:]*:/, "", step)
        printf "setup: %3d%% %s\n", tenth * 10, step
        phase = $1
        shown = tenth
        fflush()
      }
    }'
}

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
if ((${#missing[@]} > 0)); then
  export DEBIAN_FRONTEND=noninteractive
  echo "setup: updating the package lists" >&2
  "${sudo_cmd[@]}" apt-get update -qq
  echo "setup: installing ${missing[*]} and what they need" >&2
  # The status lines share standard output (sudo closes other descriptors);
  # apt_progress keeps only them, as before that output went nowhere.
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends -o APT::Status-Fd=1 "${missing[@]}" |
    apt_progress >&2
else
  echo "setup: the ${#packages[@]} packages needed are installed" >&2
fi

# Wine takes its ANSI code page from the locale, which must exist for that.
if [[ ${1:-linux} == windows ]] && ! locale -a 2>/dev/null | grep -qix 'ja_JP\.utf-\?8'; then
  echo "setup: generating the locale ja_JP.UTF-8" >&2
  "${sudo_cmd[@]}" localedef -i ja_JP -f UTF-8 ja_JP.UTF-8
fi
