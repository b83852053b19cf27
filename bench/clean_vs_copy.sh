#!/usr/bin/env bash
# Times cleaning a folder of real photographs against copying it with cp, and
# against the peers (exiftool, exiv2, jhead) where they are installed. Prints
# each time and its ratio to the copy. One run each, page cache warm.
#
#   bench/clean_vs_copy.sh [BUILD_DIR] [COPIES]
#
# The photographs of the shared corpus (all but the damaged ones) are copied
# COPIES times (default 40) into a scratch folder, so the run handles some
# thousands of files. The corpus is ../shared/corpus, or VORLANTH_CORPUS.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
copies=${2:-40}
vorlanth="$build/app/cli/vorlanth"
corpus=${VORLANTH_CORPUS:-../shared/corpus}
[[ -x $vorlanth ]] || { echo "build the program first: $vorlanth is missing" >&2; exit 2; }
[[ -d $corpus ]] || { echo "the photograph corpus is absent: $corpus is no folder (VORLANTH_CORPUS names another)" >&2; exit 2; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
photos="$scratch/photos"
mkdir -p "$photos"
for ((i = 0; i < copies; i++)); do
  for f in "$corpus"/{cameras,exif-org,gps,edge,xmp}/*.jp*g; do
    name=$(basename "$f")
    cp "$f" "$photos/${i}_${name// /_}"
  done
done
count=$(find "$photos" -type f | wc -l)
bytes=$(du -sb "$photos" | cut -f1)
echo "photos: $count files, $((bytes / 1024)) KiB"

now() { date +%s.%N; }
# Runs a command and prints its wall time in seconds.
timed() {
  local start end
  start=$(now)
  "$@" >/dev/null 2>&1
  end=$(now)
  awk -v a="$end" -v b="$start" 'BEGIN { printf "%.6f", a - b }'
}
fresh() {  # a fresh copy of the photos for a tool that works in place
  rm -rf "$scratch/work"
  cp -r "$photos" "$scratch/work"
  sync
}

cat "$photos"/* >/dev/null  # warm the cache the same way for every run

rm -rf "$scratch/copy"
copy=$(timed cp -r "$photos" "$scratch/copy")
rm -rf "$scratch/copy"
printf '%-28s %8.3f s\n' "cp -r" "$copy"

report() {
  printf '%-28s %8.3f s  %5.2f x copy\n' "$1" "$2" "$(awk -v a="$2" -v b="$copy" 'BEGIN { printf "%.6f", a / b }')"
}

fresh
report "vorlanth --jobs 1" "$(timed "$vorlanth" --jobs 1 -r "$scratch/work")"
fresh
report "vorlanth (default jobs)" "$(timed "$vorlanth" -r "$scratch/work")"

if command -v exiftool >/dev/null; then
  fresh
  report "exiftool -EXIF:all=" "$(timed exiftool -q -q -overwrite_original -EXIF:all= -r "$scratch/work")"
fi
if command -v exiv2 >/dev/null; then
  fresh
  report "exiv2 -d e rm" "$(timed sh -c 'exiv2 -d e rm "$0"/*' "$scratch/work")"
fi
if command -v jhead >/dev/null; then
  fresh
  report "jhead -de" "$(timed sh -c 'jhead -q -de "$0"/*' "$scratch/work")"
fi
