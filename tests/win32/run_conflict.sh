#!/usr/bin/env bash
# The second tab's Win32 tests alone, in the two loopback-only network namespaces they need: one that answers echo
# requests and one that does not. scripts/test runs the same tests among all the others.
#   tests/win32/run_conflict.sh [win_tests.exe]
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
exe="${1:-$ROOT/build/win-test/tests/win32/win_tests.exe}" # where scripts/test builds it

# The reverse look-up of 127.0.0.1 reads the host's /etc/hosts through Wine.
[ "$(awk '$1 == "127.0.0.1" { print $2; exit }' /etc/hosts)" = localhost ] ||
    { echo "the first line for 127.0.0.1 in /etc/hosts must name localhost" >&2; exit 1; }

status=0
"$ROOT/scripts/lib/wine-tests" "$ROOT/build/prefix-conflict" "$exe" --gtest_filter='Conflict*:AnsiCodePage.*' || status=1
"$ROOT/scripts/lib/wine-tests" --no-echo "$ROOT/build/prefix-conflict-no-echo" "$exe" \
    --gtest_filter='NoEchoReplyConflict*' || status=1
exit "$status"
