#!/usr/bin/env bash
# Installs clang and its fuzzer runtime if missing, builds the scene-reader fuzz target and
# runs it for a short while (default 60 s).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
bash scripts/deps.sh fuzz
CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGATECRAWL_FUZZ=ON -DGATECRAWL_BENCH=OFF >/dev/null
cmake --build build-fuzz -j "$(nproc 2>/dev/null || echo 2)" --target fuzz_scene_reader
corpus="$(mktemp -d)"
trap 'rm -rf "$corpus"' EXIT
cp assets/scenes/*.json tests/platform/core/fixtures/bad/scenes/*.json "$corpus"/
# Sanitizer reports abort the run, so a finding fails the script.
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 build-fuzz/fuzz_scene_reader \
  -max_total_time="$seconds" -rss_limit_mb=1024 -timeout=10 -dict=fuzz/json.dict "$corpus"
