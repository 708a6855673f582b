#!/usr/bin/env bash
# Builds the game for the browser (WebAssembly and WebGL) on Debian 12, into build-web/ (or
# $WEB_BUILD_DIR):
#   build-web/dist/                          index.html, the .js, the .wasm and the packed data
#   build-web/vortiq-arena-<version>-web.zip  the same folder, for any static web server
# The libraries come from Debian's own source packages, compiled with Debian's emscripten
# (scripts/web-deps.sh, built once into a cache); the data is the one a native build bakes
# (build/, made when missing).
#   build-web.sh            everything
#   build-web.sh --no-pack  the build only
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
scripts/setup-debian.sh
. scripts/web-deps.sh  # VORTIQ_WEB_PREFIX, VORTIQ_WEB_TOOLCHAIN
# Debian's emcc needs Debian's node modules for its optimiser.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

native=${BUILD_DIR:-build}
if [ ! -f "$native/game/data/texs.cfg" ] || [ ! -f "$native/game/data/fonts/lucida.fnt" ]; then
  scripts/build.sh
fi

out=${WEB_BUILD_DIR:-build-web}
# Libraries found in another prefix stay in the cache and break the next configure.
if [ "$(cat "$out/.web-prefix" 2>/dev/null)" != "$VORTIQ_WEB_PREFIX" ]; then
  rm -f "$out/CMakeCache.txt"
fi
cmake -S . -B "$out" -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-Release} \
  -DCMAKE_TOOLCHAIN_FILE="$VORTIQ_WEB_TOOLCHAIN" \
  -DVORTIQ_WEB_PREFIX="$VORTIQ_WEB_PREFIX" \
  -DVORTIQ_HOST_DATA="$root/$native/game/data" \
  -DVORTIQ_BENCH=OFF -DVORTIQ_TESTS=OFF >/dev/null
echo "$VORTIQ_WEB_PREFIX" >"$out/.web-prefix"
cmake --build "$out" -j"$(nproc)"

if [ "${1:-}" != --no-pack ]; then
  cmake --build "$out" --target web_package >/dev/null
  ls "$out"/vortiq-arena-*-web.zip
fi
