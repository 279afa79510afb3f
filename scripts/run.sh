#!/bin/sh
# Installs what Orvex needs, builds it and its toolkit and starts it on the current X display;
# orvex registers itself and the toolkit beside it with the desktop as it starts.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
if [ -z "${DISPLAY:-}" ]; then
    echo "orvex: no X display (DISPLAY is not set); start it from an X11 desktop session." >&2
    exit 1
fi
"$root/scripts/install-deps.sh" run
"$root/scripts/build.sh" --target orvex --target orvex-toolkit
exec "${ORVEX_BUILD_DIR:-$root/build}/src/app/orvex" "$@"
