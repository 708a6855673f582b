#!/usr/bin/env bash
# Sets up everything, builds, and runs every test: unit, GL (offscreen driver), whole-program
# (offscreen driver or an Xvfb the test starts itself). No display or sound card needed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-debian.sh test
scripts/build.sh
# Every fuzz target builds too (clang, build-fuzz/); none is run here.
scripts/build-fuzz.sh
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
# The long soak (label soak) is run on its own: ctest -L soak.
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure -j"$(nproc)" --timeout 600 -LE soak
