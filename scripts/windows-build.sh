#!/usr/bin/env bash
# Cross-builds the library, the command line (vorlanth.exe), the window
# (vorlanth-gui.exe), the sample tool and the test runners for 64-bit
# Windows on Debian. libjpeg-turbo, libxml2 and GoogleTest are built first
# from Debian's own sources, as static libraries, into BUILD/deps/prefix; each
# is built again only when its note there is missing (remove the note, NAME.version,
# to rebuild one). Extra arguments go to the project's configure step;
# BUILD_DIR picks the build folder (build-windows).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh windows

source_dir=$PWD
build=${BUILD_DIR:-build-windows}
mkdir -p "$build"
build=$(cd "$build" && pwd)
deps=$build/deps
prefix=$deps/prefix
toolchain=$source_dir/cmake/mingw-w64-x86_64.cmake
mkdir -p "$deps/src" "$deps/build" "$prefix"

# APT with a sources list of its own that holds only Debian's source
# archives, so the machine's own APT configuration and lists stay untouched.
apt_dir=$deps/apt
apt_options=(
  -o Dir::Etc::SourceList=/dev/null
  -o Dir::Etc::SourceParts="$apt_dir/sources.list.d"
  -o Dir::State::Lists="$apt_dir/lists"
  -o Dir::Cache="$apt_dir/cache"
  -o APT::Sandbox::User="$(id -un)"
)
apt_lists_fresh=false

refresh_source_lists() {
  $apt_lists_fresh && return
  mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  cat >"$apt_dir/sources.list.d/debian-sources.sources" <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  apt-get "${apt_options[@]}" update -qq
  apt_lists_fresh=true
}

# Downloads and unpacks the newest source of a Debian package, with Debian's
# patches applied, into a fresh folder; sets source_tree and source_version.
unpack_debian_source() {
  local package=$1 into=$deps/src/$1
  refresh_source_lists
  rm -rf "$into"
  mkdir -p "$into"
  (cd "$into" && apt-get "${apt_options[@]}" source -qq "$package" >/dev/null 2>&1) ||
    { echo "windows-build: cannot get the source of $package" >&2; exit 1; }
  source_version=$(sed -n 's/^Version: //p' "$into"/*.dsc)
  source_tree=$(find "$into" -mindepth 1 -maxdepth 1 -type d)
}

# Configures, builds and installs a CMake project into the prefix, then
# notes its version there: that note marks the dependency as built.
build_and_install() {
  local name=$1 version=$2 sources=$3 started=$SECONDS log=$deps/build/$1.log
  shift 3
  echo "windows-build: building $name $version" >&2
  cmake -S "$sources" -B "$deps/build/$name" -G Ninja --fresh -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" "$@" >"$log" 2>&1 &&
    cmake --build "$deps/build/$name" -j 2 >>"$log" 2>&1 &&
    cmake --install "$deps/build/$name" >>"$log" 2>&1 ||
    { tail -30 "$log"; echo "windows-build: building $name failed, see $log" >&2; exit 1; }
  echo "$name $version" >"$prefix/$name.version"
  echo "windows-build: $name built in $((SECONDS - started)) s" >&2
}

built() { [[ -f $prefix/$1.version ]]; }

# The 8-bit libjpeg with its SIMD code (assembled by nasm), v6b interface as
# in Debian's libjpeg62-turbo; no TurboJPEG interface.
if ! built libjpeg-turbo; then
  unpack_debian_source libjpeg-turbo
  build_and_install libjpeg-turbo "$source_version" "$source_tree" \
    -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DREQUIRE_SIMD=ON
fi

# The parser, tree and serializer only: no network, no compression, no iconv
# (UTF-8, UTF-16 and the ISO 8859 tables are built in), no Python, no tools.
if ! built libxml2; then
  unpack_debian_source libxml2
  options=(-DBUILD_SHARED_LIBS=OFF)
  for part in C14N CATALOG DEBUG DOCB FTP HTML HTTP ICONV ICU LEGACY LZMA MODULES PROGRAMS PYTHON \
    SCHEMAS SCHEMATRON TESTS XINCLUDE XPTR ZLIB; do
    options+=("-DLIBXML2_WITH_$part=OFF")
  done
  build_and_install libxml2 "$source_version" "$source_tree" "${options[@]}"
fi

# GoogleTest from the sources that Debian's googletest package installs.
if ! built googletest; then
  build_and_install googletest "$(dpkg-query -W -f='${Version}' googletest)" /usr/src/googletest
fi

# The tests run under Wine (ctest runs them through the emulator), in
# prefixes of their own. The window's tests and programs get a prefix apart
# and a virtual X display: Wine's desktop keeps the display of the first
# program that a prefix's server runs, so programs without one (the other
# tests) must not share it. Mono and Gecko are not wanted.
wine64=$(command -v wine64 || echo /usr/lib/wine/wine64)
wine_prefix=$build/wine-prefix
window_prefix=$build/wine-prefix-window
# Without 32-bit Wine, wineboot reports a missing syswow64 that 64-bit
# programs never need: its words go to a log. A program that crashes ends
# without the debugger's dialog, which no one would close.
make_wine_prefix() {
  env -u DISPLAY WINEPREFIX="$1" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" \
    "$wine64" wineboot -i >"$build/wineboot.log" 2>&1 &&
    env -u DISPLAY WINEPREFIX="$1" WINEDEBUG=-all "$wine64" reg add 'HKEY_CURRENT_USER\Software\Wine\WineDbg' \
      /v ShowCrashDialog /t REG_DWORD /d 0 /f >>"$build/wineboot.log" 2>&1 ||
    { cat "$build/wineboot.log"; echo "windows-build: cannot make the Wine prefix $1" >&2; exit 1; }
}
[[ -f $wine_prefix/system.reg ]] || make_wine_prefix "$wine_prefix"
if [[ ! -f $window_prefix/system.reg ]]; then
  make_wine_prefix "$window_prefix"
  # No window manager runs on the virtual display: Wine draws the windows'
  # frames itself and does not wait for one to take a closed window away.
  env -u DISPLAY WINEPREFIX="$window_prefix" WINEDEBUG=-all "$wine64" reg add \
    'HKEY_CURRENT_USER\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >>"$build/wineboot.log" 2>&1
fi
emulator="env;-u;DISPLAY;WINEPREFIX=$wine_prefix;WINEDEBUG=-all;$wine64"
window_emulator="xvfb-run;-a;env;WINEPREFIX=$window_prefix;WINEDEBUG=-all;$wine64"

cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DVORLANTH_WINDOWS_DEPS="$prefix" \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$emulator" -DVORLANTH_WINDOW_EMULATOR="$window_emulator" \
  -DVORLANTH_BENCH=OFF "$@" >/dev/null
cmake --build "$build" -j 2
