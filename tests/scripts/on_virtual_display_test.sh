#!/usr/bin/env bash
# The terminal is told which virtual display the program runs on, how to see
# it and how to end it; then the program runs with its arguments.
set -uo pipefail
script="$(cd "$(dirname "$0")/../.." && pwd)/scripts/on_virtual_display.sh"
fail=0
check() { if ! eval "$2"; then echo "FAILED: $1" >&2; echo "$out" >&2; fail=1; fi; }

out=$(DISPLAY=:99 XAUTHORITY=/tmp/xvfb-run.abc/Xauthority "$script" /bin/echo "ran with" "two words" 2>&1); rc=$?
check "the program ran with its arguments (rc $rc)" '[ $rc -eq 0 ] && grep -qx "ran with two words" <<<"$out"'
check "names the display" 'grep -q "echo runs on the virtual display :99 (Xvfb)" <<<"$out"'
check "a screenshot with the display and its key" 'grep -q "DISPLAY=:99 XAUTHORITY=/tmp/xvfb-run.abc/Xauthority import -window root" <<<"$out"'
check "a VNC hint with the same" 'grep -q "x11vnc -display :99 -auth /tmp/xvfb-run.abc/Xauthority" <<<"$out"'
check "how to end it" 'grep -q "Ctrl+C ends it." <<<"$out"'

out=$(env -u XAUTHORITY DISPLAY=:5 "$script" /bin/false 2>&1); rc=$?
check "the program's own result (rc $rc)" '[ $rc -eq 1 ]'
check "no key when there is none" 'grep -q "DISPLAY=:5 import" <<<"$out" && ! grep -q "auth" <<<"$out"'
exit $fail
