#!/bin/sh
# Installs what the tests need, builds everything and runs every test, end-to-end ones
# included (they start their own Xvfb and openbox), then every unit test once more under
# AddressSanitizer and UBSan (scripts/test-asan.sh).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ORVEX_BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh" test
"$root/scripts/build.sh"
(cd "$build" && ctest --output-on-failure --timeout 600 -j "$(nproc 2>/dev/null || echo 2)" "$@")
"$root/scripts/test-asan.sh"
