#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh test
WERROR=OFF
if [ "${CI:-}" = "true" ]; then WERROR=ON; fi
bash scripts/build.sh -DBUILD_TESTING=ON -DGATECRAWL_BENCH=ON -DGATECRAWL_WERROR=$WERROR
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
ctest --test-dir build --output-on-failure -j "$(nproc 2>/dev/null || echo 2)"
