#!/bin/sh
# Installs the Debian packages Orvex needs. Usage: install-deps.sh [run|test|matrix]
# (matrix: the test packages and the big window managers of the desktop matrix)
# Idempotent and quiet when everything is already there.
set -eu

here=$(dirname "$0")
kind=${1:-run}

packages=$(grep -v '^#' "$here/packages-run.txt")
if [ "$kind" = test ] || [ "$kind" = matrix ]; then
    packages="$packages $(grep -v '^#' "$here/packages-test.txt")"
fi
if [ "$kind" = matrix ]; then
    packages="$packages $(grep -v '^#' "$here/packages-matrix.txt")"
fi

missing=""
for p in $packages; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    sudo=""
elif command -v sudo >/dev/null 2>&1; then
    sudo="sudo"
else
    echo "install-deps: these packages are missing and neither root nor sudo is available:$missing" >&2
    exit 1
fi

echo "install-deps: installing$missing"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
# shellcheck disable=SC2086
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing >/dev/null
