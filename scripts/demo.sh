#!/usr/bin/env bash
# Installs what is missing, builds the command line, and cleans the bundled
# sample photos in a scratch folder, listing what each carried before and
# what is left after. On a fresh machine the set-up and the build take
# minutes, so each step says what it does and the build tells how far it is.
set -euo pipefail
cd "$(dirname "$0")/.."

# Ninja's status lines ("[12/140] Building CXX object ...") thinned to the
# first and one each tenth of the way; every other line (a warning, an
# error) passes as it is.
build_progress() {
  awk '
    match($0, /^\[[0-9]+\/[0-9]+\] /) {
      split(substr($0, 2, RLENGTH - 3), step, "/")
      tenth = int(step[1] * 10 / step[2])
      if (step[1] == 1 || tenth > shown) {
        print "  " $0
        shown = tenth
        fflush()
      }
      next
    }
    { print; fflush() }'
}

echo "=== Checking the Debian packages the build needs (scripts/setup.sh)"
bash scripts/setup.sh
echo
echo "=== Configuring the build in build/"
cmake -S . -B build -G Ninja >/dev/null
echo
echo "=== Building the command line (the first build takes a few minutes)"
cmake --build build --target vorlanth | build_progress
vorlanth=build/app/cli/vorlanth
scratch=$(mktemp -d "${TMPDIR:-/tmp}/vorlanth-demo-XXXXXX")
cp samples/*.jpg "$scratch"/
echo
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
