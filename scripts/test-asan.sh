#!/bin/sh
# Builds every unit test, orvex, orvex-toolkit and the end-to-end tests' helper programs with
# AddressSanitizer and UBSan in one build directory of their own, and runs the unit tests
# (offscreen) and then the end-to-end suite against that orvex. Only those targets are built,
# so it stays within a small machine's time. Extra arguments go to ctest. With
# ORVEX_TEST_TIMES set, the wall time of each stage is added to that file.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ORVEX_ASAN_BUILD_DIR:-$root/build-asan}
jobs=$(nproc 2>/dev/null || echo 2)
times=${ORVEX_TEST_TIMES:-}
status=0

stage() {
    name=$1
    shift
    started=$(date +%s)
    if ! "$@"; then
        status=1
        name="$name (failed)"
    fi
    [ -n "$times" ] && printf '%-28s %4ds\n' "$name" $(($(date +%s) - started)) >>"$times"
    return 0
}

# -O1 keeps the instrumented tests quick, and -g1 (lines, no variables) the build; the fuzz
# targets are built by the main build.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g1 -O1" \
    -DORVEX_SANITIZE=ON -DORVEX_BUILD_BENCH=OFF >/dev/null
units=$(cd "$build" && ctest -N -L unit | sed -n 's/^ *Test *#[0-9]*: *\([^ ]*\).*/\1/p')
# What the end-to-end tests run: the programs their environment names in this build.
programs=$(cd "$build" && ctest --show-only=json-v1 -L e2e | python3 -c '
import json, os, sys
build = os.path.realpath(sys.argv[1])
names = set()
for test in json.load(sys.stdin)["tests"]:
    for prop in test.get("properties", []):
        if prop["name"] == "ENVIRONMENT":
            for item in prop["value"]:
                path = item.partition("=")[2]
                if path.startswith(build + "/") and not path.endswith("/work"):
                    names.add(os.path.basename(path))
print(" ".join(sorted(names)))' "$build")

buildTargets() {
    # shellcheck disable=SC2086
    cmake --build "$build" --parallel "$jobs" --target $units $programs
}
stage "sanitizer build" buildTargets
[ "$status" -eq 0 ] || exit "$status"

cd "$build"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0}"
unitTests() {
    # Leaks are checked too (freed cells and popovers on reload are part of what is tested);
    # the suppressions cover what system libraries keep for the life of the process. The
    # settings window's help clip brings in Qt Multimedia, whose PulseAudio context is never
    # freed and holds on to window buffers: that test runs without the leak check.
    ok=0
    ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1} \
        ctest --output-on-failure --timeout 600 -j "$jobs" -L unit -E '^tst_settingswindow$' "$@" \
        || ok=1
    ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1} \
        ctest --output-on-failure --timeout 600 -R '^tst_settingswindow$' "$@" || ok=1
    return $ok
}
e2eTests() {
    # Without the leak check: orvex ends with the libraries Qt loads for X, fonts, the
    # platform theme and accessibility still holding what they allocated, which is noise
    # here; the unit tests check leaks of our own code. Memory errors and undefined behaviour
    # still end orvex, and the test that drove it fails. Left out: the package test, which
    # builds the Debian package of this tree (the main run covers it), and the headless sway
    # session, whose "Quit Application" step named another process than the one it closed
    # when rerun here after the main run (passes alone under the sanitizers; not yet known why).
    # Reports go to files, so that one from a program the tests do not watch (the toolkit, a
    # helper) fails the run too.
    reports=$build/tests/e2e/work/sanitizer-reports
    rm -rf "$reports"
    mkdir -p "$reports"
    # Tests that run orvex as the unprivileged test user write here too.
    chmod 1777 "$reports"
    ok=0
    ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}:log_path=$reports/asan" \
        UBSAN_OPTIONS="$UBSAN_OPTIONS:log_path=$reports/ubsan" \
        ctest --output-on-failure --timeout 900 -j "$jobs" -L e2e -E '^(e2e_package|e2e_wayland_sway)$' "$@" || ok=1
    for report in "$reports"/*; do
        [ -f "$report" ] || continue
        echo "--- $report ---"
        cat "$report"
        ok=1
    done
    return $ok
}
stage "sanitizer unit tests" unitTests "$@"
stage "sanitizer end-to-end tests" e2eTests "$@"
exit $status
