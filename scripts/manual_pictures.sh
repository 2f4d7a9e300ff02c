#!/usr/bin/env bash
# Takes the manual's pictures of the program's windows from the program itself:
# starts the built program on a private virtual display (Xvfb) against the QB710
# board simulator and a Brisano drive simulator, works it as an operator would
# (xdotool) and saves each window (ImageMagick import) as a small PNG.
#   scripts/manual_pictures.sh [OUT_DIR]      (default tools/manual/pictures)
# Needs the default preset built (./run.sh builds it) and xvfb, xdotool and
# imagemagick. The pictures are committed: building the manual needs no display.
# QV_PICTURES_KEEP=1 keeps the work folder (program folder, logs) for a look.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$(mkdir -p "${1:-tools/manual/pictures}" && cd "${1:-tools/manual/pictures}" && pwd)
for c in Xvfb xdotool import convert; do
  command -v $c >/dev/null || { echo "needs xvfb, xdotool and imagemagick" >&2; exit 2; }
done
bin=build/default
for f in qvkwn sim/qb710sim sim/drivesim tools/osprobe tools/hpgl2dxf qvkwn_manual.pdf SPEEDSFEEDS.db; do
  [ -e $bin/$f ] || { echo "build the default preset first: $bin/$f is missing" >&2; exit 2; }
done

work=$(mktemp -d /tmp/qvpictures.XXXXXX)
# The program folder has a short fixed name, since the pictures show it (the
# recent programs, a tool's picture file, the file dialogs).
home=${QV_PICTURES_HOME:-/tmp/qvkwn}
if [ -e "$home" ]; then echo "$home is in the way: remove it or name another folder in QV_PICTURES_HOME" >&2; rmdir "$work"; exit 2; fi
xp="" sp="" dp="" qp=""
cleanup() {
  [ -n "$qp" ] && kill "$qp" 2>/dev/null
  sleep 0.5
  for p in $dp $sp $xp; do kill "$p" 2>/dev/null; done
  if [ "${QV_PICTURES_KEEP:-0}" = 1 ]; then echo "work folders kept: $work $home"; else rm -rf "$work" "$home"; fi
}
trap cleanup EXIT

# The program folder, as run.sh prepares it (the terms not yet agreed to).
mkdir -p "$home" "$work/cfg" "$work/run"
chmod 700 "$work/run"
cp examples/*.qvs examples/quarv.def examples/TermCond.TXT "$home/"
cp $bin/tools/osprobe $bin/tools/hpgl2dxf $bin/pictures/*.ico pictures/*.gif "$home/"
mkdir -p "$home/cnc"
cp examples/CHRSET.CNC "$home/cnc/"
cp $bin/qvkwn_manual.pdf $bin/SPEEDSFEEDS.db "$home/"
# The Brisano drive on spindle port 2, so that its dialog can be shown.
sed -i -e 's/^serial spindle control = .*/serial spindle control = 1/' "$home/QB710-COM1.qvs"

# A part program to show: a plate's outline with rounded corners, a pocket and
# four holes, on the example setup's 6 x 4 blank.
cat > "$home/cnc/PLATE.CNC" <<'CNC'
/ A plate: outline with rounded corners, a pocket and four drilled holes
G90
G75
G00 X0.5 Y0.25 Z0.1
G01 Z-0.1 F10
G01 X5.0 F20
G03 X5.75 Y1.0 I0 J0.75
G01 Y3.0
G03 X5.0 Y3.75 I-0.75 J0
G01 X1.0
G03 X0.25 Y3.0 I0 J-0.75
G01 Y1.0
G03 X1.0 Y0.25 I0.75 J0
G00 Z0.1
G00 X2.25 Y1.5
G01 Z-0.05 F10
G01 X3.75 F20
Y2.5
X2.25
Y1.5
G00 Z0.1
G81 X1.0 Y1.0 Z0.2 F10
G81 X5.0 Y1.0 Z0.2
G81 X5.0 Y3.0 Z0.2
G81 X1.0 Y3.0 Z0.2
G80
G00 Z0.5
G00 X0 Y0
M02
CNC
# A program that stops for the operator: M00, a tool change and a long cut
# to pause.
cat > "$home/cnc/STOPS.CNC" <<'CNC'
/*  {TESTED}:  YES
/ A program stop, a tool change and a long cut
G90
G00 X1 Y1 Z0.5
M00
M06 T3
G01 Z-0.05 F10
G01 X5 F5
G00 Z0.5
M02
CNC
# A block the syntax check finds fault with.
cat > "$home/cnc/SYNTAX.CNC" <<'CNC'
G90
G01 X1.5.2 F10
M02
CNC
# A drawing to import: a bracket of lines, an arc and a circle.
cat > "$work/BRACKET.DXF" <<'DXF'
0
SECTION
2
ENTITIES
0
LINE
8
0
10
0.0
20
0.0
11
3.0
21
0.0
0
LINE
8
0
10
3.0
20
0.0
11
3.0
21
1.0
0
ARC
8
0
10
2.0
20
1.0
40
1.0
50
0.0
51
90.0
0
LINE
8
0
10
2.0
20
2.0
11
0.0
21
2.0
0
LINE
8
0
10
0.0
20
2.0
11
0.0
21
0.0
0
CIRCLE
8
0
10
1.0
20
1.0
40
0.375
0
ENDSEC
0
EOF
DXF

for try in 1 2 3 4 5; do
  dn=$(( 300 + RANDOM % 500 )); [ -e /tmp/.X11-unix/X$dn ] && continue
  Xvfb :$dn -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 & xp=$!; sleep 1
  kill -0 $xp 2>/dev/null && break
done
export DISPLAY=:$dn
coproc SIM { exec $bin/sim/qb710sim --log "$work/sim.log"; }; sp=$SIM_PID; read -r pty <&"${SIM[0]}"
$bin/sim/drivesim brisano > "$work/drive.out" 2>&1 & dp=$!
for ((i = 0; i < 50; i++)); do dpty=$(head -n 1 "$work/drive.out"); [ -n "$dpty" ] && break; sleep 0.1; done
# Started in the program's CNC folder, where its file dialogs look first.
(cd "$home/cnc" && QVKWN_HOME="$home" QVKWN_COM1="$pty" QVKWN_COM2="$dpty" XDG_CONFIG_HOME="$work/cfg" \
  XDG_RUNTIME_DIR="$work/run" exec "$root/$bin/qvkwn") > "$work/out" 2>&1 & qp=$!

# ---- helpers ---------------------------------------------------------------

# The id of the last visible window whose title matches the regular expression,
# waiting up to the given seconds (default 10); empty when none came.
window() {
  local w n id="" tries=$(( ${2:-10} * 10 + 1 ))
  for ((i = 0; i < tries; i++)); do
    for w in $(xdotool search --onlyvisible --name "" 2>/dev/null); do
      n=$(xdotool getwindowname "$w" 2>/dev/null) || continue
      [[ "$n" =~ $1 ]] && id=$w
    done
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}
must() {
  window "$1" "${2:-10}" && return 0
  echo "no window like \"$1\"; the screen is in $work/failed.png" >&2
  import -window root "$work/failed.png"
  exit 1
}
gone() {
  for ((i = 0; i < 100; i++)); do window "$1" 0 >/dev/null || return 0; sleep 0.1; done
  echo "window \"$1\" did not close" >&2; exit 1
}
main() { must " - Version " 60; }
# Keys to the window of that title (focused first).
keys() {
  local w; w=$(must "$1"); shift
  timeout 3 xdotool windowfocus --sync "$w" 2>/dev/null || true
  for k in "$@"; do xdotool key --clearmodifiers "$k"; sleep 0.5; done
}
typein() { local w; w=$(must "$1"); timeout 3 xdotool windowfocus --sync "$w" 2>/dev/null || true; xdotool type --delay 20 "$2"; }
# A click at a point of a window, in the window's own pixels.
clickin() { local w; w=$(must "$1"); xdotool mousemove --window "$w" "$2" "$3" click 1; sleep 0.4; }
# The window of that title saved as OUT_DIR/NAME.png: palette colours, no
# metadata; CROP (WxH+X+Y, optional) cuts a part of it.
shot() {
  local w; w=$(must "$2" "${4:-10}"); sleep 0.6
  import -window "$w" "$work/shot.png"
  convert "$work/shot.png" ${3:+-crop "$3" +repage} -strip +dither -colors 96 -define png:compression-level=9 \
    "PNG8:$out/$1.png"
  echo "$1: $(identify -format '%wx%h' "$out/$1.png"), $(stat -c %s "$out/$1.png") bytes"
}
# File > Open of a program; the redraw question that follows is answered Yes.
openprog() {
  keys " - Version " ctrl+o
  # An edited program in the editor is not kept.
  if ! window '^Open' 2 >/dev/null; then keys '^Quarvik Pro$' alt+n; fi
  typein '^Open' "$1"
  keys '^Open' Return
  gone '^Open'
  if window '^System Message$' 3 >/dev/null; then keys '^System Message$' Return; gone '^System Message$'; fi
}
# The last menu popup (a window titled as the program).
menushot() { sleep 0.6; shot "$1" '^qvkwn$'; }

# ---- start-up --------------------------------------------------------------

shot terms '^Dialog Caption$'
clickin '^Dialog Caption$' 17 371
keys '^Dialog Caption$' alt+o
main >/dev/null
gone '^qvkwn$'
sleep 2

# ---- files and the editor -------------------------------------------------------

keys " - Version " ctrl+o
shot open_dialog '^Open'
typein '^Open' "$home/cnc/PLATE.CNC"
keys '^Open' Return
gone '^Open'
# A program that brings its own blank asks to redraw the work area.
shot restore_graphics '^System Message$'
keys '^System Message$' Return
gone '^System Message$'
keys " - Version " F5
shot end_of_program '^System Message$'
keys '^System Message$' Return
gone '^System Message$'
shot main " - Version "

for m in f e v r c w o h; do
  keys " - Version " alt+$m
  menushot menu_$m
  xdotool key Escape; sleep 0.3
done

keys " - Version " ctrl+e
sleep 1
shot edit_mode " - Version "
keys " - Version " ctrl+f
shot find_replace 'Find/Replace'
keys 'Find/Replace' Escape
keys " - Version " ctrl+e
sleep 1

# View > Full Screen Counter and back.
keys " - Version " alt+v Down Down Down Down Return
sleep 1
shot full_screen " - Version "
keys " - Version " alt+v Down Down Down Down Return
sleep 1
keys " - Version " alt+v g
shot grid '^Grid$'
keys '^Grid$' Escape
gone '^Grid$'

# A faulty block.
openprog "$home/cnc/SYNTAX.CNC"
keys " - Version " F5
shot syntax_error '^Syntax Error$'
keys '^Syntax Error$' Escape
gone '^Syntax Error$'
for ((i = 0; i < 20; i++)); do w=$(window '^System Message$' 1) || break; keys '^System Message$' Return; sleep 0.5; done
# The tool back at its start for the pictures that follow.
keys " - Version " alt+c i
keys '^System Message$' Return
gone '^System Message$'

# ---- the Run menu's windows --------------------------------------------------

keys " - Version " alt+r i
shot interactive_command '^Interactive Command'
keys '^Interactive Command' Escape
gone '^Interactive Command'
keys " - Version " alt+r e
shot engraver '^Engraver$'
keys '^Engraver$' Escape
gone '^Engraver$'
keys " - Version " alt+h a
shot about '^Application Information$'
keys '^Application Information$' Escape
gone '^Application Information$'

# ---- the Options menu's windows ------------------------------------------------

keys " - Version " alt+o s
shot material_size '^Material Size$'
keys '^Material Size$' Escape
gone '^Material Size$'
keys " - Version " alt+o p
shot tool_start '^Enter Tool Start Values'
keys '^Enter Tool Start Values' Escape
gone '^Enter Tool Start Values'
keys " - Version " alt+o t
shot tool_chest '^Tool Chest$'
keys '^Tool Chest$' Escape
gone '^Tool Chest$'
keys " - Version " alt+o m
shot params_machine '^Machine Parameters$'
# Each further page without the setup-file frames below it.
for page in controller:220 speeds:280 axis:200 limits:200 jogkeys:350 backlash:200 advanced:440 spindle:320 \
            outputs:320 password:190; do
  keys '^Machine Parameters$' ctrl+Tab
  shot params_${page%:*} '^Machine Parameters$' 858x${page#*:}+0+0
  if [ ${page%:*} = jogkeys ]; then
    clickin '^Machine Parameters$' 233 178
    keys '^Jog Key Assignment$' KP_6
    shot assign_jog_key '^Jog Key Assignment$'
    clickin '^Jog Key Assignment$' 140 115
    gone '^Jog Key Assignment$'
  fi
done
# A password, then the access window it brings, then the lock parked again.
clickin '^Machine Parameters$' 40 168
clickin '^Machine Parameters$' 400 80
typein '^Machine Parameters$' lathe
clickin '^Machine Parameters$' 400 113
typein '^Machine Parameters$' lathe
clickin '^Machine Parameters$' 513 141
shot password_set '^System Message$'
keys '^System Message$' Return
gone '^System Message$'
keys '^Machine Parameters$' alt+a
gone '^Machine Parameters$'
keys " - Version " alt+o m
shot access_password '^Enter Access Password$'
typein '^Enter Access Password$' lathe
keys '^Enter Access Password$' Return
must '^Machine Parameters$' >/dev/null
for ((i = 0; i < 10; i++)); do keys '^Machine Parameters$' ctrl+Tab; done
clickin '^Machine Parameters$' 40 168
keys '^Machine Parameters$' Escape
gone '^Machine Parameters$'

# ---- the wizards -----------------------------------------------------------------

keys " - Version " alt+w b
keys '^Bolt Hole Circle$' alt+c
shot bolt_circle '^Bolt Hole Circle$'
keys '^Bolt Hole Circle$' alt+x
gone '^Bolt Hole Circle$'
keys " - Version " alt+w p
keys '^Pocketing' alt+c
shot pocketing '^Pocketing'
keys '^Pocketing' alt+x
gone '^Pocketing'
keys " - Version " alt+w f
clickin '^Cutting Speeds and Feeds$' 305 332
keys '^Cutting Speeds and Feeds$' ctrl+a
typein '^Cutting Speeds and Feeds$' 0.25
clickin '^Cutting Speeds and Feeds$' 273 632
shot speeds_feeds '^Cutting Speeds and Feeds$'
keys '^Cutting Speeds and Feeds$' alt+x
gone '^Cutting Speeds and Feeds$'

# ---- drawings --------------------------------------------------------------

keys " - Version " ctrl+i
typein '^Open DXF File' "$work/BRACKET.DXF"
keys '^Open DXF File' Return
gone '^Open DXF File'
shot dxf_import '^DXF View / Import$'
clickin '^DXF View / Import$' 606 267
keys '^Save CNC File' ctrl+a
typein '^Save CNC File' "$home/cnc/BRACKET.CNC"
keys '^Save CNC File' Return
shot dxf_final '^DXF Auto-Select Features$'
keys '^DXF Auto-Select Features$' Return
gone '^DXF View / Import$'
sleep 1
shot main_bracket " - Version "

# ---- at the machine: the board simulator answers ---------------------------------------

clickin " - Version " 667 37
sleep 1
keys " - Version " ctrl+j
shot jog '^Jog$'
keys '^Jog$' alt+h
shot jog_help '^QB710 Jog Help$'
keys '^QB710 Jog Help$' Return
gone '^QB710 Jog Help$'
keys '^Jog$' t
shot tool_length '^Length of Tool$'
keys '^Length of Tool$' Escape
gone '^Length of Tool$'
keys '^Jog$' alt+x
gone '^Jog$'
keys " - Version " alt+c m
shot move_to_point '^Move To Point$'
keys '^Move To Point$' alt+x
gone '^Move To Point$'
keys " - Version " alt+c s
shot new_position '^Enter New Tool Position Values'
keys '^Enter New Tool Position Values' Escape
gone '^Enter New Tool Position Values'
keys " - Version " alt+c d
shot diagnostics '^Diagnostics$'
keys '^Diagnostics$' Escape
gone '^Diagnostics$'
keys " - Version " alt+w e
shot find_edges '^Find Part Edges$'
keys '^Find Part Edges$' Escape
gone '^Find Part Edges$'
keys " - Version " alt+w c
shot collect_geometry '^Collect Geometry$'
keys '^Collect Geometry$' Escape
gone '^Collect Geometry$'
# The spindle button with the Brisano drive in use asks for speed and direction.
clickin " - Version " 503 437
shot spindle_control '^Spindle Control$'
keys '^Spindle Control$' Escape
gone '^Spindle Control$'
# The communication log: Ctrl+Shift+B held while clicking the main window.
w=$(main)
timeout 3 xdotool windowfocus --sync "$w" || true
xdotool mousemove --window "$w" 600 540
xdotool keydown ctrl shift b
xdotool click 1
xdotool keyup b shift ctrl
keys " - Version " ctrl+j
keys '^Jog$' alt+x
gone '^Jog$'
shot comm_log '^Communications Log$'

# A run at the machine: the caution of the serial spindle, a program stop, a
# tool change and a pause.
openprog "$home/cnc/STOPS.CNC"
keys " - Version " F5
shot spindle_caution '^Caution$'
keys '^Caution$' Return
gone '^Caution$'
shot program_stop '^System Message$' 
keys '^System Message$' alt+c
gone '^System Message$'
shot tool_change 'M06 - Tool Change'
keys 'M06 - Tool Change' alt+y
gone 'M06 - Tool Change'
sleep 3
keys " - Version " space
shot pause '^System Message$'
keys '^System Message$' alt+p
gone '^System Message$'
keys '^System Message$' Return
gone '^System Message$'

keys " - Version " F1
shot pdf_help '^QVKWN PDF Help$'
convert "$out/pdf_help.png" -resize 50% +dither -colors 96 "PNG8:$out/pdf_help.png"

# The board stops answering.
kill "$sp" 2>/dev/null; sp=""
sleep 1
keys " - Version " ctrl+j
shot comm_error_box '^System Message$' '' 20
# No: the program goes on off line; the jog window may still show.
for ((i = 0; i < 10; i++)); do
  if window '^System Message$' 2 >/dev/null; then keys '^System Message$' alt+n; continue; fi
  if window '^Jog$' 0 >/dev/null; then keys '^Jog$' alt+x; continue; fi
  break
done
# A start with no board on the port.
kill "$qp" 2>/dev/null; wait "$qp" 2>/dev/null || true
(cd "$home/cnc" && QVKWN_HOME="$home" QVKWN_COM1="$work/no-such-port" XDG_CONFIG_HOME="$work/cfg" \
  XDG_RUNTIME_DIR="$work/run" exec "$root/$bin/qvkwn") > "$work/out2" 2>&1 & qp=$!
shot comm_window '^QB710 Communication$' '' 60
keys '^QB710 Communication$' alt+c

