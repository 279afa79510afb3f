#!/bin/sh
# Builds every unit test with AddressSanitizer and UBSan in its own build directory and runs
# them (offscreen; no display needed). Only the unit tests and what they link are built, so
# it stays within a small machine's time. Extra arguments go to ctest.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ORVEX_ASAN_BUILD_DIR:-$root/build-asan}
jobs=$(nproc 2>/dev/null || echo 2)
# -O1 keeps the instrumented tests quick; the fuzz targets are built by the main build.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
    -DORVEX_SANITIZE=ON -DORVEX_BUILD_BENCH=OFF >/dev/null
tests=$(cd "$build" && ctest -N -L unit | sed -n 's/^ *Test *#[0-9]*: *\([^ ]*\).*/\1/p')
# shellcheck disable=SC2086
cmake --build "$build" --parallel "$jobs" --target $tests
cd "$build"
# Leaks are checked too (freed cells and popovers on reload are part of what is tested); the
# suppressions cover what system libraries keep for the life of the process. The settings
# window's help clip brings in Qt Multimedia, whose PulseAudio context is never freed and
# holds on to window buffers: that test runs without the leak check.
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0}"
status=0
ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1} \
    ctest --output-on-failure --timeout 600 -j "$jobs" -L unit -E '^tst_settingswindow$' "$@" \
    || status=$?
ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1} \
    ctest --output-on-failure --timeout 600 -R '^tst_settingswindow$' "$@" || status=$?
exit $status
