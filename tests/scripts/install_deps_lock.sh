#!/usr/bin/env bash
# The install script waits, bounded and saying so, while another package manager holds the
# lock, and fails with its own message when the lock stays held. apt-get and dpkg-query are
# stand-ins here, so nothing is installed.
set -uo pipefail
script="$(cd "$(dirname "$0")/../.." && pwd)/scripts/install-deps.sh"
fake=$(mktemp -d)
trap 'rm -rf "$fake"' EXIT
cat >"$fake/dpkg-query" <<'X'
#!/bin/sh
exit 1
X
cat >"$fake/locale" <<'X'
#!/bin/sh
echo cs_CZ.utf8
X
cat >"$fake/sudo" <<'X'
#!/bin/sh
exec "$@"
X
# Locked for the first $LOCKED calls, then succeeds; FAIL_OTHER gives an unrelated error.
cat >"$fake/apt-get" <<'X'
#!/bin/sh
n=$(cat "$FAKE_DIR/calls" 2>/dev/null || echo 0)
echo $((n + 1)) >"$FAKE_DIR/calls"
if [ -n "${FAIL_OTHER:-}" ]; then
    echo "E: Unable to locate package nothing-like-it" >&2
    exit 100
fi
if [ "$n" -lt "$LOCKED" ]; then
    echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (apt-get)" >&2
    exit 100
fi
exit 0
X
chmod +x "$fake"/*
export PATH="$fake:$PATH" FAKE_DIR="$fake" KIV_APT_POLL=0.1
failed=0
check() { # name, expected exit code, text the output must hold, output, exit code
    if [ "$5" -ne "$2" ] || ! grep -qF "$3" <<<"$4"; then
        echo "FAIL: $1 (exit $5)"
        echo "$4"
        failed=$((failed + 1))
    else
        echo "PASS: $1"
    fi
}

rm -f "$fake/calls"
out=$(LOCKED=3 KIV_APT_WAIT=30 bash "$script" 2>&1); rc=$?
check "waits for the lock, then installs" 0 "Waiting for another package manager" "$out" $rc
if grep -q "Could not get lock" <<<"$out"; then
    echo "FAIL: the raw lock message is shown"
    failed=$((failed + 1))
fi

rm -f "$fake/calls"
out=$(LOCKED=100000 KIV_APT_WAIT=1 bash "$script" 2>&1); rc=$?
check "gives up after the bounded wait" 1 "still holds the package lock after 1 s" "$out" $rc

rm -f "$fake/calls"
out=$(LOCKED=0 FAIL_OTHER=1 KIV_APT_WAIT=30 bash "$script" 2>&1); rc=$?
check "other errors are shown as they are" 1 "Unable to locate package" "$out" $rc

[ $failed -eq 0 ] && echo "3 passed, 0 failed" || echo "$((3 - failed)) passed, $failed failed"
[ $failed -eq 0 ]
