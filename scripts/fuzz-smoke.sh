#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each briefly, seeded with the
# shared photographs (../shared/corpus, or VORLANTH_CORPUS) and with every
# input fuzzing found before (tests/regressions). A crash fails the run and
# leaves its input in build-fuzz/; tests/regressions/README.md says where it
# goes then.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-15}
build=build-fuzz
cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVORLANTH_FUZZ=ON -DVORLANTH_BENCH=OFF -DVORLANTH_GUI=OFF -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build"
seeds=$(mktemp -d)
trap 'rm -rf "$seeds"' EXIT
find "${VORLANTH_CORPUS:-../shared/corpus}" -name '*.jp*g' -size -200k -exec cp {} "$seeds"/ \; 2>/dev/null || true
cp tests/regressions/*_fuzz-* "$seeds"/
# The corpus holds JPEG files only: a small PNG and WebP file start the
# walks of those formats, where ImageMagick and cwebp are installed.
if command -v convert >/dev/null && command -v cwebp >/dev/null; then
  convert -size 8x8 gradient:red-blue "$seeds/seed.png"
  cwebp -quiet -exact "$seeds/seed.png" -o "$seeds/seed.webp"
fi
# And a small HEIC and AVIF file, with Exif and XMP, those of HEIF.
if command -v heif-enc >/dev/null; then
  heif-enc -q 10 samples/gps_thumbnail_xmp.jpg -o "$seeds/seed.heic" >/dev/null
  heif-enc -A -q 10 samples/gps_thumbnail_xmp.jpg -o "$seeds/seed.avif" >/dev/null
fi
# The inflater's input: a maximum output in two bytes, then a zlib stream,
# of each kind of block.
if command -v python3 >/dev/null; then
  python3 - "$seeds" <<'PY'
import sys, zlib
text = b'Jane Doe, 12 Rue de Rivoli, Paris. ' * 40 + bytes(range(256))
for level in (0, 1, 9):
    with open(f'{sys.argv[1]}/seed-zlib-{level}', 'wb') as seed:
        seed.write(b'\xff\xff' + zlib.compress(text, level))
PY
fi
for target in "$build"/fuzz/*_fuzz; do
  echo "fuzz: $(basename "$target") for ${seconds}s" >&2
  work=$(mktemp -d)
  "$target" -max_total_time="$seconds" -max_len=262144 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$build/" -print_final_stats=0 "$work" "$seeds" 2>"$build/$(basename "$target").log" ||
    { tail -40 "$build/$(basename "$target").log"; exit 1; }
  rm -rf "$work"
done
