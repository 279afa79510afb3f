#!/bin/sh
# Builds Orvex and its Debian package: build/package/orvex_<version>_<arch>.deb, with the
# library dependencies found by dpkg-shlibdeps. Install it with `sudo apt install ./<file>`.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ORVEX_BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh" test
"$root/scripts/build.sh" "$@"
cd "$build"
cpack -G DEB -B "$build/package" >/dev/null
ls "$build"/package/orvex_*.deb
