#!/bin/sh
# Installs what the tests need (the desktop matrix's window managers included), builds
# everything and runs every test, end-to-end ones included (each on an Xvfb display of its
# own), then, under AddressSanitizer and UBSan (scripts/test-asan.sh), every unit test and the
# end-to-end suite once more. Fails on any skipped test that tests/skips-allowed.txt does not
# name: a skipped test is not a passed one. Ends with the wall time of each stage.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ORVEX_BUILD_DIR:-$root/build}

logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
status=0

# stage NAME COMMAND...: runs the command, notes its wall time, and remembers a failure
# without stopping the stages after it.
stage() {
    name=$1
    shift
    started=$(date +%s)
    if ! "$@"; then
        status=1
        name="$name (failed)"
    fi
    printf '%-28s %4ds\n' "$name" $(($(date +%s) - started)) >>"$logs/times"
}

# The stages whose output is searched for skips keep a copy of it.
logged() {
    log=$1
    shift
    { "$@" || echo $? >"$logs/$log.failed"; } | tee "$logs/$log.log"
    [ ! -f "$logs/$log.failed" ]
}

useTestUser() {
    # Root reads every file, so the cases about unreadable files run as this user instead
    # (tests/run-qtest.sh).
    if [ "$(id -u)" -eq 0 ] && ! id -u orvex-test >/dev/null 2>&1; then
        useradd --system --no-create-home --shell /usr/sbin/nologin orvex-test
    fi
}

jobs=$(nproc 2>/dev/null || echo 2)
stage "packages" "$root/scripts/install-deps.sh" matrix
stage "build" "$root/scripts/build.sh"
useTestUser
runTests() {
    (cd "$build" && ctest --output-on-failure --timeout 600 -j "$jobs" "$@")
}
stage "tests" logged main runTests "$@"
# It notes the times of its own stages.
export ORVEX_TEST_TIMES="$logs/times"
logged asan "$root/scripts/test-asan.sh" || status=1

# Skips: each must be named, with its reason, in tests/skips-allowed.txt.
allowed=$(sed -n 's/^\([^#[:space:]][^[:space:]]*\).*/\1/p' "$root/tests/skips-allowed.txt")
unexpected=""
report=""
for run in main asan; do
    [ -f "$logs/$run.log" ] || continue
    for test in $(sed -n 's/^[[:space:]]*[0-9]* - \([^ ]*\) (Skipped)$/\1/p' "$logs/$run.log"); do
        suffix=""
        [ "$run" = asan ] && suffix=" under the sanitizers"
        report="$report
  $test$suffix"
        if ! printf '%s\n' "$allowed" | grep -qx "$test"; then
            unexpected="$unexpected
  $test$suffix"
        fi
    done
done
echo
if [ -n "$report" ]; then
    echo "Skipped (not run, not passed):$report"
else
    echo "No test was skipped."
fi
if [ -n "$unexpected" ]; then
    echo "Skipped without a reason in tests/skips-allowed.txt, so the run fails:$unexpected"
    status=1
fi

echo
echo "Wall time of each stage:"
cat "$logs/times"
exit $status
