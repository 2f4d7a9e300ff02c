#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
# Another package manager (unattended upgrades, a software centre) may hold
# apt's lock for a while: this waits for it, up to QVKWN_APT_WAIT seconds
# (default 600), then says so and stops.
set -euo pipefail
packages=(build-essential cmake ninja-build pkg-config qt6-base-dev qt6-pdf-dev libqscintilla2-qt6-dev libhidapi-dev
          libsqlite3-dev libsodium-dev libdxflib-dev libgtest-dev libgmock-dev libbenchmark-dev
          libmodbus-dev libxcb1-dev clang libclang-rt-dev lld python3-ezdxf hp2xx xvfb "$@")
# libclang-rt-dev: clang's sanitizer runtimes and its fuzzer's header, which
# clang only recommends (and recommendations are not installed here).
# xvfb: the display-loss test runs a program on an X server of its own and
# ends that server under it.
# hp2xx is the peer of hpgl2dxf's tests, which also read the test plots that
# come with its documentation. Slim systems leave documentation out
# (path-exclude in /etc/dpkg/dpkg.cfg.d): those plots are let in, and hp2xx
# is installed again when it came without them.
hp2xx_plots=/usr/share/doc/hp2xx/hp-tests
keep_plots=(-o "DPkg::Options::=--path-include=${hp2xx_plots%/*}" -o "DPkg::Options::=--path-include=$hp2xx_plots*")
apt_wait=${QVKWN_APT_WAIT:-600}
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

# apt-get with its arguments, tried again while another program holds the lock.
apt_get() {
  local deadline=$((SECONDS + apt_wait)) err rc told=0
  err=$(mktemp)
  while :; do
    rc=0
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=10 "$@" 2>"$err" || rc=$?
    if [ $rc -eq 0 ]; then cat "$err" >&2; rm -f "$err"; return 0; fi
    if ! grep -q "Could not get lock" "$err"; then cat "$err" >&2; rm -f "$err"; return $rc; fi
    if [ $SECONDS -ge $deadline ]; then
      echo "install_packages.sh: another package manager still holds apt's lock after $apt_wait s:" >&2
      grep -m 1 "Could not get lock" "$err" >&2
      echo "Let it finish (or close it), then run this again." >&2
      rm -f "$err"
      return 1
    fi
    if [ $told -eq 0 ]; then
      echo "Another package manager holds apt's lock; waiting for it (up to $apt_wait s)..." >&2
      told=1
    fi
    sleep 2
  done
}

missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
again=()
if dpkg -s hp2xx >/dev/null 2>&1 && [ ! -d "$hp2xx_plots" ]; then
  missing+=(hp2xx)
  again=(--reinstall)
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  apt_get update -qq
  apt_get install -y -qq --no-install-recommends "${again[@]}" "${keep_plots[@]}" "${missing[@]}"
fi
