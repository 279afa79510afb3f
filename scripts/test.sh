#!/bin/sh
# Installs what the tests need, builds everything and runs every test, end-to-end ones
# included (they start their own Xvfb and openbox), then every unit test once more under
# AddressSanitizer and UBSan (scripts/test-asan.sh). Ends with the list of tests that did
# not run: a skipped test is not a passed one.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ORVEX_BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh" test
"$root/scripts/build.sh"

# Root reads every file, so the cases about unreadable files run as this user instead
# (tests/run-qtest.sh).
if [ "$(id -u)" -eq 0 ] && ! id -u orvex-test >/dev/null 2>&1; then
    useradd --system --no-create-home --shell /usr/sbin/nologin orvex-test
fi

logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
status=0
{ (cd "$build" && ctest --output-on-failure --timeout 600 -j "$(nproc 2>/dev/null || echo 2)" "$@") \
    || echo $? >"$logs/failed"; } | tee "$logs/main.log"
{ "$root/scripts/test-asan.sh" || echo $? >"$logs/failed"; } | tee "$logs/asan.log"
[ -f "$logs/failed" ] && status=1

skipped=$(grep -h ' (Skipped)$' "$logs/main.log" | sed 's/^[[:space:]]*[0-9]* - /  /')
skipped_asan=$(grep -h ' (Skipped)$' "$logs/asan.log" | sed 's/^[[:space:]]*[0-9]* - /  /')
if [ -n "$skipped$skipped_asan" ]; then
    echo
    echo "Skipped (not run, not passed):"
    [ -n "$skipped" ] && echo "$skipped"
    [ -n "$skipped_asan" ] && echo "$skipped_asan" | sed 's/$/ under the sanitizers/'
else
    echo
    echo "No test was skipped."
fi
exit $status
