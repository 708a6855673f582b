#!/usr/bin/env bash
# Sets up everything, builds, and starts the game. Arguments go to the game (the first one
# is a folder of your own pictures).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-debian.sh
scripts/build.sh
exec "${BUILD_DIR:-build}/game/vortiq-arena" "$@"
