#!/bin/sh
# Builds the ring and chrome tests with AddressSanitizer and UBSan in their own build
# directory and runs them (offscreen; no display needed). Only those targets are built, so
# it stays quick on a small machine. Extra arguments go to ctest.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ORVEX_ASAN_BUILD_DIR:-$root/build-asan}
tests="tst_ringlayout tst_ringpointer tst_ringdrop tst_ringitem tst_ringwindow tst_closebutton"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORVEX_SANITIZE=ON \
    -DORVEX_BUILD_BENCH=OFF >/dev/null
# shellcheck disable=SC2086
cmake --build "$build" --target $tests
cd "$build"
# Leaks are checked too: freed cells and title popovers are part of what is tested.
ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1} \
UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1} \
    ctest --output-on-failure -R "^($(echo $tests | tr ' ' '|'))\$" "$@"
