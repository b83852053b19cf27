#!/usr/bin/env bash
# Times cleaning folders of photographs against copying them: cp -r, and our
# floor program (bench/floor_copy.cpp: the first 64 KiB of each file through
# user space, the rest copied in the kernel, a rename), which no cleaning
# can beat. Each figure is the median of RUNS paired runs, the tools taking
# turns within each round, with the page cache warm; the ratios are of those
# medians. Cleaning writes NAME_Ex.jpg beside each photo; the outputs go
# between runs, untimed.
#
#   bench/clean_vs_copy.sh [BUILD_DIR] [RUNS] [SMALL_FILES]
#
# Three sets, built in a scratch folder that is removed at the end:
#   photos    the photographs of the shared corpus (all but the damaged
#             ones), copied over and over to 250 files;
#   small     1,800 small photographs: the bundled samples with their picture
#             data cut short (a few KiB each);
#   many      SMALL_FILES (default 100,000) of the same, in folders of 1,000,
#             to show that the cost per file stays flat;
#   png webp heic avif
#             100 photos of that format each: the corpus's GPS photos made
#             2,000 pixels wide by ImageMagick (WebP by cwebp, HEIC and AVIF
#             by heif-enc), with their Exif (GPS included) and XMP written in
#             by exiftool, copied over and over.
# SETS (default "photos small many") chooses among them. The corpus is
# ../shared/corpus, or VORLANTH_CORPUS.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-5}
many=${3:-100000}
sets=${SETS:-photos small many}
vorlanth="$build/app/cli/vorlanth"
floor="$build/bench/vorlanth_floor_copy"
corpus=${VORLANTH_CORPUS:-../shared/corpus}
for program in "$vorlanth" "$floor"; do
  [[ -x $program ]] || { echo "build it first: $program is missing" >&2; exit 2; }
done
[[ -d $corpus ]] || { echo "the photograph corpus is absent: $corpus is no folder (VORLANTH_CORPUS names another)" >&2; exit 2; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The 250 photos (the peers and the peak memory are measured on them too).
mkdir -p "$scratch/photos"
originals=("$corpus"/{cameras,exif-org,gps,edge,xmp}/*.jp*g)
for ((i = 0; i < 250; i++)); do
  f=${originals[i % ${#originals[@]}]}
  name=$(basename "$f")
  cp "$f" "$scratch/photos/$((i / ${#originals[@]}))_${name// /_}"
done
# Small photos: a sample's head and the first KiB of its picture data, then
# the end-of-image marker.
mkdir -p "$scratch/cut"
for sample in samples/*.jpg; do
  name=$(basename "$sample")
  python3 - "$sample" "$scratch/cut/$name" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
at = 2  # past SOI: walk the segments up to the first scan
while data[at + 1] != 0xDA:
    at += 2 + int.from_bytes(data[at + 2:at + 4], "big")
open(sys.argv[2], "wb").write(data[:at + 1024] + b"\xff\xd9")
PY
done
make_small() {  # FOLDER COUNT: COUNT small photos, in subfolders of 1,000
  local folder=$1 count=$2 cut=("$scratch"/cut/*.jpg) i
  mkdir -p "$folder/0"
  for ((i = 0; i < count && i < 1000; i++)); do
    cp "${cut[i % ${#cut[@]}]}" "$folder/0/s$i.jpg"
  done
  for ((i = 1000; i + 1000 <= count; i += 1000)); do
    cp -r "$folder/0" "$folder/$((i / 1000))"
  done
  local last=$((i / 1000)) j
  for ((j = 0; i + j < count; j++)); do
    mkdir -p "$folder/$last"
    cp "$folder/0/s$j.jpg" "$folder/$last/"
  done
}
[[ " $sets " == *" small "* ]] && make_small "$scratch/small" 1800
[[ " $sets " == *" many "* ]] && make_small "$scratch/many" "$many"

make_format_set() {  # FORMAT: 100 photos of that format
  local format=$1 made=() f name i
  mkdir -p "$scratch/$format-made" "$scratch/$format"
  for f in "$corpus"/gps/*.jpg; do
    name=$(basename "$f" .jpg)
    convert "$f" -resize 2000x "$scratch/$format-made/$name.ppm"
    case $format in
      png) convert "$scratch/$format-made/$name.ppm" "$scratch/$format-made/$name.png" ;;
      webp) cwebp -quiet -q 90 "$scratch/$format-made/$name.ppm" -o "$scratch/$format-made/$name.webp" ;;
      heic) convert "$scratch/$format-made/$name.ppm" "$scratch/$format-made/$name.png"
        heif-enc -q 80 "$scratch/$format-made/$name.png" -o "$scratch/$format-made/$name.heic" >/dev/null ;;
      avif) convert "$scratch/$format-made/$name.ppm" "$scratch/$format-made/$name.png"
        heif-enc -A -q 60 "$scratch/$format-made/$name.png" -o "$scratch/$format-made/$name.avif" >/dev/null ;;
    esac
    exiftool -q -q -overwrite_original -tagsfromfile "$f" -exif:all -xmp:all "$scratch/$format-made/$name.$format"
    made+=("$scratch/$format-made/$name.$format")
  done
  for ((i = 0; i < 100; i++)); do
    cp "${made[i % ${#made[@]}]}" "$scratch/$format/$i.$format"
  done
  rm -rf "$scratch/$format-made"
}
for format in png webp heic avif; do
  [[ " $sets " == *" $format "* ]] && make_format_set "$format"
done

now() { date +%s.%N; }
# Runs a command and prints its wall time in seconds.
timed() {
  local start end
  start=$(now)
  "$@" >/dev/null 2>&1 || { echo "failed: $*" >&2; exit 1; }
  end=$(now)
  awk -v a="$end" -v b="$start" 'BEGIN { printf "%.6f", a - b }'
}
median() { tr ' ' '\n' | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
clean_up() {  # SET: what the last run left, untimed, and on the disk
  rm -rf "$scratch/copy"
  find "$scratch/$1" -name '*_Ex.*' -delete
  sync
}

tools=("cp -r" "floor" "vorlanth -j1" "vorlanth -j2")
run_tool() {  # TOOL SET
  case $1 in
    "cp -r") timed cp -r "$scratch/$2" "$scratch/copy" ;;
    floor) timed "$floor" "$scratch/$2" ;;
    "vorlanth -j1") timed "$vorlanth" -j 1 -r "$scratch/$2" ;;
    "vorlanth -j2") timed "$vorlanth" -j 2 -r "$scratch/$2" ;;
  esac
}

bench_set() {  # SET DESCRIPTION
  local set=$1 count round k tool
  count=$(find "$scratch/$set" -type f | wc -l)
  echo "== $2: $count files, $(($(du -sb "$scratch/$set" | cut -f1) / 1024)) KiB; median of $runs paired runs"
  find "$scratch/$set" -type f -exec cat {} + >/dev/null
  declare -A times=()
  for ((round = 0; round < runs; round++)); do
    for ((k = 0; k < ${#tools[@]}; k++)); do
      tool=${tools[(k + round) % ${#tools[@]}]}
      clean_up "$set"
      times[$tool]+="$(run_tool "$tool" "$set") "
    done
  done
  clean_up "$set"
  declare -A medians=()
  for tool in "${tools[@]}"; do
    medians[$tool]=$(echo ${times[$tool]} | median)
    printf '  %-14s %9.3f s  %8.1f us/file  runs: %s\n' "$tool" "${medians[$tool]}" \
      "$(awk -v t="${medians[$tool]}" -v n="$count" 'BEGIN { printf "%.1f", t / n * 1e6 }')" "${times[$tool]}"
  done
  echo "  vorlanth -j1 / floor: $(ratio "${medians[vorlanth -j1]}" "${medians[floor]}")" \
    "  vorlanth -j1 / cp -r: $(ratio "${medians[vorlanth -j1]}" "${medians[cp -r]}")" \
    "  vorlanth -j2 / cp -r: $(ratio "${medians[vorlanth -j2]}" "${medians[cp -r]}")" \
    "  floor / cp -r: $(ratio "${medians[floor]}" "${medians[cp -r]}")"
}

echo "load before: $(uptime)"
[[ " $sets " == *" photos "* ]] && bench_set photos "real photos"
[[ " $sets " == *" small "* ]] && bench_set small "small photos"
[[ " $sets " == *" many "* ]] && bench_set many "many small photos"
for format in png webp heic avif; do
  [[ " $sets " == *" $format "* ]] && bench_set "$format" "$format photos"
done
echo "load after: $(uptime)"

# Peak memory of one job over the real photos.
if [[ " $sets " == *" photos "* && -x /usr/bin/time ]]; then
  peak=$(/usr/bin/time -f %M "$vorlanth" -j 1 -r "$scratch/photos" 2>&1 >/dev/null | tail -1)
  echo "peak resident size, vorlanth -j1 over the photos: $peak KiB"
  clean_up photos
fi

# The peers, once each over a fresh copy of the photos, where installed.
peer() {  # NAME COMMAND...
  local name=$1
  shift
  rm -rf "$scratch/work"
  cp -r "$scratch/photos" "$scratch/work"
  sync
  printf '  %-22s %8.3f s\n' "$name" "$(timed "$@")"
}
[[ " $sets " == *" photos "* ]] || exit 0
echo "== peers, one run each over a copy of the real photos"
command -v exiftool >/dev/null && peer "exiftool -EXIF:all=" exiftool -q -q -overwrite_original -EXIF:all= -r "$scratch/work"
command -v exiv2 >/dev/null && peer "exiv2 -d e rm" sh -c 'exiv2 -d e rm "$0"/*' "$scratch/work"
command -v jhead >/dev/null && peer "jhead -de" sh -c 'jhead -q -de "$0"/*' "$scratch/work"
true
