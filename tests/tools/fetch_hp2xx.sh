#!/bin/sh
# Fetches Debian's hp2xx package and unpacks it into DEST (once): its
# program is the peer of hpgl2dxf's tests and its documentation's hp-tests
# folder holds plot files nobody here wrote. Exit 1 when it cannot be had.
set -u
dest="$1"
mkdir -p "$dest" || exit 1
exec 9>"$dest.lock"
flock 9
[ -x "$dest/usr/bin/hp2xx" ] && exit 0
cd "$dest" || exit 1
rm -f hp2xx_*.deb
apt-get download hp2xx >/dev/null 2>&1 || exit 1
dpkg-deb -x hp2xx_*.deb . >/dev/null 2>&1 || exit 1
[ -x "$dest/usr/bin/hp2xx" ]
