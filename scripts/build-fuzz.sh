#!/usr/bin/env bash
# Builds every libFuzzer target (tests/fuzz, fuzz_all) with clang into build-fuzz/ (or
# $FUZZ_BUILD_DIR): the fuzz build instruments the whole game, so the targets link its normal
# libraries. Fails when any target fails to build. Run one as the README says.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-debian.sh test
build=${FUZZ_BUILD_DIR:-build-fuzz}
# In the fuzz build tests/ holds only the fuzz targets; the benchmarks stay out.
CC=clang-14 CXX=clang++-14 cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVORTIQ_FUZZ=ON -DVORTIQ_TESTS=ON -DVORTIQ_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target fuzz_all
