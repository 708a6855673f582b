#!/usr/bin/env bash
# Sets up everything, builds, and runs the benchmarks: the whole game (start-up, frame cost of
# the heaviest scenes against a minimal program, idle CPU, memory, particles) and the field's
# updates, and each render path's frame. Software GL through the offscreen driver, no sound device. Extra arguments go to the
# game's benchmark program, e.g. --benchmark_filter=Startup.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-debian.sh test
scripts/build.sh
build=${BUILD_DIR:-build}
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
"$build/bin/vortiq_perf" "$@"
"$build/bin/bench_field"
# Each render path's frame (the desktop's fixed-function one, the browser's shaders) under an
# Xvfb of its own, against a bare frame.
"$build/bin/bench_render_paths"
