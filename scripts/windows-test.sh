#!/usr/bin/env bash
# Cross-builds for Windows (scripts/windows-build.sh) and runs the tests
# under Wine. Extra arguments go to CMake's configure step; BUILD_DIR picks
# the build folder (build-windows).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/windows-build.sh "$@"
ctest --test-dir "${BUILD_DIR:-build-windows}" --output-on-failure --timeout 600 -j 2
