#!/usr/bin/env bash
# Sets up everything, builds, and runs every test: unit, GL (offscreen driver), whole-program
# (offscreen driver or an Xvfb the test starts itself), then the Windows build's under wine, then
# the browser build's in headless Chromium.
# No display or sound card needed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-debian.sh test
scripts/build.sh
# Every fuzz target builds too (clang, build-fuzz/); none is run here.
scripts/build-fuzz.sh
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
# The long soak (label soak) is run on its own: ctest -L soak.
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure -j"$(nproc)" --timeout 600 -LE 'soak|wine|web'
# Then Windows: the game and its unit and GL tests cross-built and run under wine, the zip and
# the installer tried, and the whole Windows program played under wine (label wine).
scripts/test-windows.sh
WINDOWS_BUILD_DIR=${WINDOWS_BUILD_DIR:-build-windows}
cmake --build "$WINDOWS_BUILD_DIR" --target windows_packages >/dev/null
bash tests/windows/packages.sh "$WINDOWS_BUILD_DIR"
VORTIQ_WINDOWS_GAME="$(pwd)/$WINDOWS_BUILD_DIR/game" \
  ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure --timeout 900 -L wine
# Then the browser: the game built with emscripten, its page played in headless Chromium over
# the DevTools protocol (label web; the tests are listed once the build knows the page).
scripts/setup-debian.sh web
scripts/build-web.sh
WEB_BUILD_DIR=${WEB_BUILD_DIR:-build-web}
BUILD_DIR=${BUILD_DIR:-build} scripts/build.sh -DVORTIQ_WEB_DIST="$(pwd)/$WEB_BUILD_DIR/dist"
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure -j"$(nproc)" --timeout 900 -L web
