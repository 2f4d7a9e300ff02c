#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
#   ./run.sh [arguments]        start qvkwn; the arguments are passed to it
#   ./run.sh --sim [arguments]  also start the QB710 simulator on a pseudo-terminal,
#                               point serial port 1 at it and log every command it
#                               executes to qb710sim.log in the program folder
#                               (--sim may stand anywhere among the arguments);
#                               QB710SIM_PART="pocket=0,0,4,2" puts a part on its
#                               table for the touch probe (qb710sim --help)
set -euo pipefail
cd "$(dirname "$0")"
with_sim=0
args=()
for arg in "$@"; do
  if [ "$arg" = "--sim" ]; then with_sim=1; else args+=("$arg"); fi
done
# Without a display the program runs on Xvfb, and the terminal is told how
# to look at it: with ImageMagick's import or with x11vnc.
extra=()
[ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && extra+=(xvfb xauth imagemagick x11vnc)
./scripts/install_packages.sh "${extra[@]}"
cmake --preset default
cmake --build --preset default -j "$(nproc)"

home="${QVKWN_HOME:-$PWD/build/default/home}"
mkdir -p "$home"
# The setup, the spindle drive's default parameters and the terms are the
# operator's once copied; the program's own helper and pictures follow every
# build.
for f in examples/*.qvs examples/quarv.def examples/*.CV7 examples/TermCond.TXT; do
  [ -e "$f" ] && [ ! -e "$home/$(basename "$f")" ] && cp "$f" "$home/"
done
cp build/default/tools/osprobe build/default/tools/hpgl2dxf build/default/pictures/*.ico pictures/*.gif "$home/"
# The folders the program writes into and opens its dialogs in: part
# programs ("cnc", where a G25 call looks first for the engraving glyphs) and
# drawings ("DXF"). The program finds each whatever its letter case, so one
# is made only where no spelling of it is there yet.
folder_in_home() {
  local found
  found=$(find "$home" -mindepth 1 -maxdepth 1 -iname "$1" -print -quit)
  [ -n "$found" ] || { found="$home/$1"; mkdir "$found"; }
  printf '%s\n' "$found"
}
cnc=$(folder_in_home cnc)
folder_in_home DXF > /dev/null
cp examples/CHRSET.CNC "$cnc/"
# The manual follows every build too; the material database only until the
# operator has one of their own.
cp build/default/qvkwn_manual.pdf "$home/"
[ -e "$home/SPEEDSFEEDS.db" ] || cp build/default/SPEEDSFEEDS.db "$home/"
export QVKWN_HOME="$home"

sim_pid=""
if [ $with_sim -eq 1 ]; then
  if [ ! -x build/default/sim/qb710sim ]; then echo "qb710sim is not built" >&2; exit 1; fi
  sim_log="$home/qb710sim.log"
  coproc SIM { exec build/default/sim/qb710sim --log "$sim_log"; }
  sim_pid=$SIM_PID
  read -r pty <&"${SIM[0]}"
  export QVKWN_COM1="$pty"
  echo "QB710 simulator on $pty, its commands logged to $sim_log"
  trap 'kill $sim_pid 2>/dev/null || true' EXIT
fi

if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  # No screen shows this display: the terminal is told so, and how to look.
  # The screen is large enough for the window (xvfb-run's own is 640x480).
  xvfb-run -a -s "-screen 0 1280x1024x24" scripts/on_virtual_display.sh build/default/qvkwn ${args[@]+"${args[@]}"}
else
  build/default/qvkwn ${args[@]+"${args[@]}"}
fi
