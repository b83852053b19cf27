#!/usr/bin/env bash
# Installs what is missing, builds the command line, and cleans the bundled
# sample photos in a scratch folder, listing what each carried before and
# what is left after.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build --target vorlanth >/dev/null
vorlanth=build/app/cli/vorlanth
scratch=$(mktemp -d "${TMPDIR:-/tmp}/vorlanth-demo-XXXXXX")
cp samples/*.jpg "$scratch"/

echo "=== Before: what the sample photos carry"
"$vorlanth" --show "$scratch"/*.jpg
echo
echo "=== Cleaning"
"$vorlanth" "$scratch"/*.jpg
echo
echo "=== After: what the cleaned copies carry"
"$vorlanth" --show "$scratch"/*_Ex.jpg
echo
echo "The sample photos and their cleaned copies are in $scratch"
