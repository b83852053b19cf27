#!/usr/bin/env bash
# The Windows side of continuous integration, run after the Linux build
# (LINUX_BUILD_DIR, build) has passed its tests:
#  1. cross-builds the Windows programs and tests (scripts/windows-test.sh)
#     and runs the tests under Wine, the window's on a virtual display;
#  2. cleans copies of the bundled samples, of a PNG, WebP, HEIC and AVIF
#     picture and of every photo of the shared corpus (VORLANTH_CORPUS,
#     ../shared/corpus) with vorlanth.exe under Wine
#     and with the Linux build's vorlanth, and requires the same bytes in
#     every file, the same summary and the same exit status;
#  3. cleans photos whose names hold Japanese characters, and characters the
#     Japanese ANSI code page cannot spell, under Wine's Japanese locale;
#  4. starts the window (scripts/windows-window-check.sh);
#  5. makes the zip of the two programs, the README and the licence.
# Extra arguments go to the Windows build's configure step; BUILD_DIR picks
# its folder (build-windows). Wine's prefixes live in that folder, made on
# its first build, and nothing waits for a dialog.
set -euo pipefail
cd "$(dirname "$0")/.."
linux_build=${LINUX_BUILD_DIR:-build}
export BUILD_DIR=${BUILD_DIR:-build-windows}
corpus=${VORLANTH_CORPUS:-../shared/corpus}

fail() {
  echo "windows-ci: $*" >&2
  exit 1
}

linux_program=$linux_build/app/cli/vorlanth
[[ -x $linux_program ]] || fail "the Linux build's $linux_program is missing: build it first"
[[ -d $corpus ]] || fail "the photograph corpus is missing: $corpus is no folder"
linux_program=$(cd "$(dirname "$linux_program")" && pwd)/vorlanth
corpus=$(cd "$corpus" && pwd)

bash scripts/windows-test.sh "$@"

build=$(cd "$BUILD_DIR" && pwd)
program=$build/app/cli/vorlanth.exe
wine64=$(command -v wine64 || echo /usr/lib/wine/wine64)
# Without a display, as a console program runs.
run_windows() {
  env -u DISPLAY WINEPREFIX="$build/wine-prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" \
    "$wine64" "$program" "$@"
}

# Runs a program on a tree in that tree, so both see the same relative
# names; notes its exit status, its output with "\" read as "/" and sorted
# (each path is told as its file is named, in the order files finish), and
# the last line of its standard error (the summary), both with Windows's
# line ends (CR LF) read as Linux's.
clean_tree() {
  local side=$1 status=0
  shift
  (cd "$work/$side" && "$@" -r . >"$work/$side.out" 2>"$work/$side.err") || status=$?
  echo "$status" >"$work/$side.status"
  tr -d '\r' <"$work/$side.out" | tr '\\' / | LC_ALL=C sort >"$work/$side.paths"
  tail -1 "$work/$side.err" | tr -d '\r' >"$work/$side.summary"
}

# A PNG and a WebP picture with Exif (GPS), XMP and text, and a HEIC and an
# AVIF photo that carry the sample's Exif and XMP, made once and given to
# both sides alike: the corpus and the samples are JPEG files.
make_other_formats() {
  local into=$1
  mkdir -p "$into"
  convert -size 48x32 gradient:red-blue "$into/gradient.png"
  cwebp -quiet -lossless "$into/gradient.png" -o "$into/gradient.webp"
  exiftool -q -q -overwrite_original -GPSLatitude=35.6 -GPSLatitudeRef=N -Artist=Vorlanth -XMP-dc:Creator=Vorlanth \
    "$into/gradient.png" "$into/gradient.webp"
  heif-enc -q 30 samples/gps_thumbnail_xmp.jpg -o "$into/phone.heic" >/dev/null
  heif-enc -A -q 30 samples/gps_thumbnail_xmp.jpg -o "$into/phone.avif" >/dev/null
}

work=$build/ci-compare
rm -rf "$work"
make_other_formats "$work/formats"
for side in linux windows; do
  mkdir -p "$work/$side/samples"
  cp samples/*.jpg "$work/formats"/* "$work/$side/samples/"
  cp -R "$corpus" "$work/$side/corpus"
done
rm -rf "$work/formats"
clean_tree linux "$linux_program"
clean_tree windows run_windows
for part in status paths summary; do
  cmp -s "$work/linux.$part" "$work/windows.$part" ||
    { diff "$work/linux.$part" "$work/windows.$part" >&2 || true; fail "Linux and Windows differ in their $part"; }
done
diff -r "$work/linux" "$work/windows" >&2 || fail "Linux and Windows wrote different files"
cleaned=$(find "$work/windows" -name '*_Ex.*' | wc -l)
for picture in gradient_Ex.png gradient_Ex.webp phone_Ex.heic phone_Ex.avif; do
  [[ -f $work/windows/samples/$picture ]] || fail "the ${picture##*.} picture was not cleaned"
done
((cleaned > 0)) || fail "no photo was cleaned"
echo "windows-ci: $cleaned files written alike by both builds ($(cat "$work/windows.summary"))" >&2

# Names of a user of the Japanese window: one the ANSI code page (932)
# spells, one it cannot.
japanese=$work/japanese
mkdir -p "$japanese"
names=("写真 テスト.jpg" "사진 café.jpg")
for name in "${names[@]}"; do cp samples/gps_thumbnail_xmp.jpg "$japanese/$name"; done
(cd "$japanese" && export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 && run_windows "${names[@]}" >"$work/japanese.out" 2>&1) ||
  { cat "$work/japanese.out" >&2; fail "vorlanth.exe failed on Japanese names"; }
for name in "${names[@]}"; do
  cmp "$japanese/${name%.jpg}_Ex.jpg" "$work/linux/samples/gps_thumbnail_xmp_Ex.jpg" ||
    fail "\"${name%.jpg}_Ex.jpg\" is not the Linux build's cleaned photo"
done
echo "windows-ci: names in Japanese and beyond code page 932 cleaned" >&2

bash scripts/windows-window-check.sh

rm -rf "$build/packages"
(cd "$build" && cpack -G ZIP >/dev/null)
zip=$(find "$build/packages" -maxdepth 1 -name 'vorlanth-*-win64.zip')
[[ -n $zip ]] || fail "cpack made no zip"
contents=$(cmake -E tar tf "$zip" | sed 's|^[^/]*/||' | sort | tr '\n' ' ')
[[ $contents == "LICENSE README.md vorlanth-gui.exe vorlanth.exe " ]] || fail "the zip holds: $contents"
echo "windows-ci: $zip holds $contents" >&2
