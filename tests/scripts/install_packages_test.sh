#!/usr/bin/env bash
# scripts/install_packages.sh against a stand-in apt-get that finds apt's lock
# held by another package manager: it waits for the lock and installs, and
# once its time-out has passed it stops with a message that says why.
set -uo pipefail
script="$(cd "$(dirname "$0")/../.." && pwd)/scripts/install_packages.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
# Every package is missing; apt-get reports the lock held while $work/held
# holds a number above 0, counting it down, and logs what it was asked.
cat > "$work/bin/dpkg" <<'FAKE'
#!/bin/sh
exit 1
FAKE
cat > "$work/bin/apt-get" <<FAKE
#!/bin/sh
n=\$(cat "$work/held")
if [ "\$n" -gt 0 ]; then
  echo \$((n - 1)) > "$work/held"
  echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (unattended-upgr)" >&2
  exit 100
fi
echo "\$*" >> "$work/asked"
FAKE
printf '#!/bin/sh\nexec "$@"\n' > "$work/bin/sudo"
chmod +x "$work/bin/"*
fail=0
check() { if ! eval "$2"; then echo "FAILED: $1" >&2; fail=1; fi; }

# Held for two tries: it waits, then updates and installs.
echo 2 > "$work/held"
out=$(PATH="$work/bin:$PATH" QVKWN_APT_WAIT=60 "$script" 2>&1); rc=$?
check "waits for the lock and installs (rc $rc: $out)" '[ $rc -eq 0 ]'
check "says that it waits" 'grep -q "Another package manager holds apt.s lock; waiting" <<<"$out"'
check "update then install, each once" '[ "$(cut -d" " -f1-3 "$work/asked")" = "-o DPkg::Lock::Timeout=10 update
-o DPkg::Lock::Timeout=10 install" ]'

# Held for good: it gives up after its time-out and says why.
rm -f "$work/asked"
echo 1000 > "$work/held"
out=$(PATH="$work/bin:$PATH" QVKWN_APT_WAIT=1 "$script" 2>&1); rc=$?
check "gives up (rc $rc)" '[ $rc -ne 0 ]'
check "names the lock and its holder" 'grep -q "still holds apt.s lock after 1 s" <<<"$out" && grep -q "unattended-upgr" <<<"$out"'
check "installs nothing" '[ ! -e "$work/asked" ]'

# Any other failure is no reason to wait.
echo 0 > "$work/held"
printf '#!/bin/sh\necho "E: Unable to locate package x" >&2\nexit 100\n' > "$work/bin/apt-get"
out=$(PATH="$work/bin:$PATH" QVKWN_APT_WAIT=60 "$script" 2>&1); rc=$?
check "fails at once on another error (rc $rc)" '[ $rc -ne 0 ] && grep -q "Unable to locate package x" <<<"$out" && ! grep -q waiting <<<"$out"'
exit $fail
