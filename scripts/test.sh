#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite.
#
#   bash scripts/test.sh              build/ and every test under CTest
#   bash scripts/test.sh --sanitize   build-asan/ with AddressSanitizer and UndefinedBehaviorSanitizer:
#                                     the first report ends the test that made it, as a failure
#   bash scripts/test.sh --shuffle    build/ and the test binary itself, in shuffled order, three times,
#                                     in one shard per core
#   bash scripts/test.sh --window     build/ and the window tests on a virtual X server (xvfb) with SDL's
#                                     X11 driver instead of its dummy one
#
# Each mode prints how many tests were skipped and why. With CI=true warnings are errors and a
# skipped test fails the run unless its reason is "no <device>" for a device CI lacks
# (CI_LACKS in this script).
set -euo pipefail
cd "$(dirname "$0")/.."

mode=plain
case "${1:-}" in
  "") ;;
  --sanitize) mode=sanitize ;;
  --shuffle) mode=shuffle ;;
  --window) mode=window ;;
  -h | --help) sed -n '4,14p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
  *) echo "scripts/test.sh: unknown option '$1' (--sanitize, --shuffle, --window or none)" >&2; exit 2 ;;
esac

# Devices the CI machine does not have. It does have SDL's dummy video and sound drivers (and
# xvfb), so "no video driver" is not among them: such a skip there means something broke.
CI_LACKS=(GPU "game controller" "touch screen")

jobs=$(nproc 2>/dev/null || echo 2)
bash scripts/deps.sh test
WERROR=OFF
skip_policy=()
if [ "${CI:-}" = "true" ]; then
  WERROR=ON
  skip_policy=(--strict)
  for device in "${CI_LACKS[@]}"; do skip_policy+=(--lacks "$device"); done
fi
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

build=build
if [ "$mode" = sanitize ]; then
  build=build-asan
  sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGATECRAWL_WERROR=$WERROR -DBUILD_TESTING=ON -DGATECRAWL_BENCH=OFF \
    "-DCMAKE_CXX_FLAGS=$sanitizers" "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined" >/dev/null
  cmake --build "$build" -j "$jobs"
  # Stop at the first report; the game binary started by tests inherits these too.
  export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1"
  export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
else
  bash scripts/build.sh -DBUILD_TESTING=ON -DGATECRAWL_BENCH=ON -DGATECRAWL_WERROR=$WERROR
fi

if [ "$mode" = shuffle ]; then
  # The test binary itself rather than CTest, so that state one test leaves behind reaches the
  # next: the suite is cut into one shard per core, and each shard runs in one process, in
  # shuffled order, three times. Every test runs in exactly one shard. The seed is printed at
  # the top of each shard's output; --gtest_random_seed=N with the same shard repeats an order.
  outputs=()
  pids=()
  for ((shard = 0; shard < jobs; shard++)); do
    output="$build/shuffled-run-$shard.txt"
    outputs+=("$output")
    GTEST_TOTAL_SHARDS=$jobs GTEST_SHARD_INDEX=$shard "$build/gatecrawl_tests" --gtest_shuffle --gtest_repeat=3 \
      >"$output" 2>&1 &
    pids+=($!)
  done
  status=0
  for ((shard = 0; shard < jobs; shard++)); do
    shard_status=0
    wait "${pids[$shard]}" || shard_status=$?
    echo "-- shard $shard of $jobs:"
    grep -E "^(Note: Randomizing|\[  PASSED  \]|\[  FAILED  \])" "${outputs[$shard]}" || true
    if [ "$shard_status" -ne 0 ]; then
      echo "shuffled shard $shard failed (exit $shard_status); its whole output is in ${outputs[$shard]}" >&2
      status=$shard_status
    fi
  done
  [ "$status" -eq 0 ] || exit "$status"
  cat "${outputs[@]}" >"$build/shuffled-run.txt"
  python3 scripts/skipped_tests.py "$build/shuffled-run.txt" "${skip_policy[@]}"
  exit 0
fi

if [ "$mode" = window ]; then
  output="$build/window-run.txt"
  status=0
  # -noreset: Xvfb otherwise resets when its last client leaves, and a window opened during
  # the reset finds no display.
  xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" env SDL_VIDEODRIVER=x11 "$build/gatecrawl_tests" --gtest_filter='WindowEventsTest.*:LetterboxTest.*' \
    >"$output" 2>&1 || status=$?
  grep -E "^\[  (PASSED|FAILED) " "$output" || true
  if [ "$status" -ne 0 ]; then
    echo "window tests failed on the virtual X server (exit $status); the output is in $output" >&2
    exit "$status"
  fi
  # A window test that skips here found no window even with an X server: that is a failure.
  python3 scripts/skipped_tests.py "$output" "${skip_policy[@]}"
  exit 0
fi

results="$PWD/$build/test-results.xml"
rm -f "$results"
status=0
ctest --test-dir "$build" --output-on-failure --output-junit "$results" -j "$jobs" || status=$?
python3 scripts/skipped_tests.py "$results" "${skip_policy[@]}" || status=1
exit "$status"
