#!/bin/sh
# Runs one QtTest executable. A run that passed but skipped cases exits 77, which ctest
# reports as skipped: a skip is never counted as a pass, and a failure is never hidden.
#
# With ORVEX_TEST_UNPRIVILEGED set (tests with cases that mean nothing to root, which reads
# every file), a run as root goes through the unprivileged user ${ORVEX_TEST_USER:-orvex-test}
# when it exists, with a throw-away home of its own. scripts/test.sh creates that user.
out=$(mktemp) || exit 1
home=""
if [ -n "${ORVEX_TEST_UNPRIVILEGED:-}" ] && [ "$(id -u)" -eq 0 ]; then
    user=${ORVEX_TEST_USER:-orvex-test}
    if id -u "$user" >/dev/null 2>&1; then
        home=$(mktemp -d) || exit 1
        mkdir -p "$home/config" "$home/data" "$home/cache" "$home/run"
        chown -R "$user:$(id -g "$user")" "$home"
        chmod 700 "$home/run"
        set -- setpriv --reuid="$(id -u "$user")" --regid="$(id -g "$user")" --init-groups \
            env HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
            XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home/run" TMPDIR="$home" "$@"
        echo "run-qtest: running as $user"
    fi
fi
"$@" >"$out" 2>&1
status=$?
cat "$out"
if [ "$status" -eq 0 ] && grep -q '^SKIP   :' "$out"; then
    status=77
fi
rm -f "$out"
[ -n "$home" ] && rm -rf "$home"
exit "$status"
