#!/bin/sh
# Runs one QtTest executable. A run that passed but skipped cases exits 77, which ctest
# reports as skipped: a skip is never counted as a pass, and a failure is never hidden.
out=$(mktemp) || exit 1
"$@" >"$out" 2>&1
status=$?
cat "$out"
if [ "$status" -eq 0 ] && grep -q '^SKIP   :' "$out"; then
    status=77
fi
rm -f "$out"
exit "$status"
