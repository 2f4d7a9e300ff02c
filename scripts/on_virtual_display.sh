#!/usr/bin/env bash
# Runs a program on the virtual display that xvfb-run made for it, after
# telling the terminal so: nothing shows on any screen, here is how to look
# at it, and Ctrl+C ends it.
#   xvfb-run -a scripts/on_virtual_display.sh PROGRAM [ARGUMENTS]
set -euo pipefail
auth=${XAUTHORITY:+ XAUTHORITY=$XAUTHORITY}
cat >&2 <<NOTE
No display: $(basename "$1") runs on the virtual display $DISPLAY (Xvfb), which no screen shows.
  To see it once:  DISPLAY=$DISPLAY$auth import -window root shot.png   (ImageMagick)
  To watch it:     x11vnc -display $DISPLAY${XAUTHORITY:+ -auth $XAUTHORITY}   and a VNC viewer on the port it names
  Ctrl+C ends it.
NOTE
exec "$@"
