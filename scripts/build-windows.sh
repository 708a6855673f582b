#!/usr/bin/env bash
# Cross-builds the game and its tests for 64-bit Windows on Debian 12, into build-windows/
# (or $WINDOWS_BUILD_DIR), and packs what a Windows player downloads:
#   build-windows/vortiq-arena-<version>-windows-x64.zip   unpack anywhere and play
#   build-windows/vortiq-arena-<version>-setup.exe         the installer
# The libraries come from Debian's own source packages (scripts/windows-deps.sh, built once
# into a cache); the data is the one a native build bakes (build/, made when missing).
#   build-windows.sh            everything
#   build-windows.sh --no-pack  the build only (the tests need no packages)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
scripts/setup-debian.sh windows
. scripts/windows-deps.sh  # VORTIQ_WINDOWS_PREFIX, VORTIQ_WINDOWS_TOOLCHAIN

native=${BUILD_DIR:-build}
if [ ! -f "$native/game/data/texs.cfg" ] || [ ! -f "$native/game/data/fonts/lucida.fnt" ]; then
  scripts/build.sh
fi

out=${WINDOWS_BUILD_DIR:-build-windows}
cmake -S . -B "$out" -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} \
  -DCMAKE_TOOLCHAIN_FILE="$VORTIQ_WINDOWS_TOOLCHAIN" \
  -DVORTIQ_WINDOWS_PREFIX="$VORTIQ_WINDOWS_PREFIX" \
  -DVORTIQ_HOST_DATA="$root/$native/game/data" \
  -DVORTIQ_BENCH=OFF -DVORTIQ_TESTS=${VORTIQ_WINDOWS_TESTS:-OFF} >/dev/null
cmake --build "$out" -j"$(nproc)"

if [ "${1:-}" != --no-pack ]; then
  # The zip and the installer (packaging/windows/): only these two land in $out.
  cmake --build "$out" --target windows_packages >/dev/null
  ls "$out"/vortiq-arena-*-windows-x64.zip "$out"/vortiq-arena-*-setup.exe
fi
