#!/usr/bin/env bash
# Simulation as the operator gets it on an X11 display: the program itself on
# a virtual X server (Xvfb, Qt's xcb platform), FILE opened from its command
# line, F5 in graphic mode and the time until the end box shows; beside it, in
# the same round, the engine alone on the same file (bench_run_program) and the
# window benchmark on the same display and offscreen (bench_run_window, which
# also gives the longest gap between two event pumps).
#   bench/run_window_x11.sh [-r ROUNDS] [-b BUILD] FILE
# BUILD is the build folder holding qvkwn, sim/qb710sim and bench/ (default
# build/bench: cmake --preset bench && cmake --build --preset bench). The
# machine's load moves every figure; compare the ratios within one round.
# Per round it prints, for the program: lines a second, seconds, resident
# memory after the load and after the run, their ratio, the processor time of
# the program and of the X server during the run (the figures to compare when
# the machine is busy) and how often the program waited; then the engine's
# and the window benchmark's lines.
set -u
rounds=3
build=build/bench
while getopts r:b: opt; do
  case $opt in
    r) rounds=$OPTARG;;
    b) build=$OPTARG;;
    *) sed -n '2,15p' "$0" >&2; exit 2;;
  esac
done
shift $((OPTIND - 1))
[ $# -eq 1 ] || { sed -n '2,15p' "$0" >&2; exit 2; }
file=$(realpath "$1")
cd "$(dirname "$0")/.."
for exe in "$build/qvkwn" "$build/sim/qb710sim" "$build/tools/osprobe" "$build/bench/bench_run_program" "$build/bench/bench_run_window"; do
  [ -x "$exe" ] || { echo "$exe is not built" >&2; exit 2; }
done
for c in Xvfb xdotool; do
  command -v $c >/dev/null || { echo "needs Xvfb and xdotool (apt-get install xvfb xdotool)" >&2; exit 2; }
done
lines=$(grep -c '' "$file")

work=$(mktemp -d /tmp/qv_x11_bench_XXXXXX)
home="$work/home"; mkdir -p "$home" "$work/cfg" "$work/run"; chmod 700 "$work/run"
cp examples/*.qvs examples/quarv.def examples/TermCond.TXT "$home/"
cp "$build"/tools/osprobe "$build"/pictures/*.ico pictures/*.gif "$home/"
: > "$home/qvkwn.tac"

xp=""; sp=""; qp=""
cleanup() {
  [ -n "$qp" ] && kill "$qp" 2>/dev/null
  [ -n "$sp" ] && kill "$sp" 2>/dev/null
  [ -n "$xp" ] && kill "$xp" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
for try in 1 2 3 4 5; do
  dn=$(( 300 + RANDOM % 500 )); [ -e /tmp/.X11-unix/X$dn ] && continue
  Xvfb :$dn -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 & xp=$!; sleep 1
  kill -0 $xp 2>/dev/null && break
  xp=""
done
[ -n "$xp" ] || { echo "no virtual X server started" >&2; exit 1; }
export DISPLAY=:$dn
coproc SIM { exec "$build/sim/qb710sim"; }; sp=$SIM_PID; read -r pty <&"${SIM[0]}"

now() { date +%s.%N; }
rss_mb() { awk '/^VmRSS/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status"; }
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
# Times the main thread blocked (X server round trips, waits for helper threads).
blocked() { awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$1/task/$1/status"; }
# Waits until the process has used no processor time for 0.5 s (its load is done).
wait_quiet() {
  local last=-1 cur
  for _ in $(seq 1 600); do
    cur=$(cpu_ticks "$1") || return 1
    [ "$cur" = "$last" ] && return 0
    last=$cur; sleep 0.5
  done
  return 1
}
# The first visible window whose name matches, polled every 10 ms for at
# most $2 seconds.
wait_window() {
  local w
  for _ in $(seq 1 $(( $2 * 100 ))); do
    w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
    [ -n "$w" ] && { echo "$w"; return 0; }
    kill -0 "$qp" 2>/dev/null || return 1
    sleep 0.01
  done
  return 1
}

program_round() {
  QVKWN_HOME="$home" QVKWN_COM1="$pty" XDG_CONFIG_HOME="$work/cfg" XDG_RUNTIME_DIR="$work/run" \
    QT_QPA_PLATFORM=xcb "$build/qvkwn" "$file" > "$work/out" 2>&1 & qp=$!
  local main
  main=$(wait_window " - Version " 60) || { echo "program: the main window did not appear (see $work/out)"; return; }
  # A program opened from the command line asks whether to restore the work area.
  local ask
  ask=$(wait_window "System Message" 60) || { echo "program: no Restore Graphics question (see $work/out)"; return; }
  xdotool windowfocus --sync "$ask" 2>/dev/null
  xdotool key --clearmodifiers Return
  wait_quiet "$qp"
  local loaded; loaded=$(rss_mb "$qp")
  xdotool windowfocus --sync "$main" 2>/dev/null
  local cpu0 blocked0 xcpu0; cpu0=$(cpu_ticks "$qp"); blocked0=$(blocked "$qp"); xcpu0=$(cpu_ticks "$xp")
  local start; start=$(now)
  xdotool key --clearmodifiers F5
  wait_window "System Message" 600 > /dev/null || { echo "program: no end box (see $work/out)"; return; }
  local end; end=$(now)
  local cpu1 blocked1 xcpu1; cpu1=$(cpu_ticks "$qp"); blocked1=$(blocked "$qp"); xcpu1=$(cpu_ticks "$xp")
  wait_quiet "$qp"
  local ran; ran=$(rss_mb "$qp")
  kill "$qp" 2>/dev/null; wait "$qp" 2>/dev/null; qp=""
  local hz; hz=$(getconf CLK_TCK)
  awk -v n="$lines" -v s="$start" -v e="$end" -v l="$loaded" -v r="$ran" -v c=$(( cpu1 - cpu0 )) \
      -v x=$(( xcpu1 - xcpu0 )) -v b=$(( blocked1 - blocked0 )) -v hz="$hz" 'BEGIN {
    printf "program on X11: %d lines  %.2f s  %.0f lines/s  %.1f MB after load  %.1f MB after run  run/load %.3f", \
           n, e - s, n / (e - s), l, r, r / l
    printf "  (processor: program %.2f s, X server %.2f s; main thread blocked %d times)\n", c / hz, x / hz, b }'
}

for round in $(seq 1 "$rounds"); do
  echo "round $round"
  program_round
  echo -n "engine: "
  QT_QPA_PLATFORM=offscreen "$build/bench/bench_run_program" "$file" 2>/dev/null
  for platform in xcb offscreen; do
    echo -n "window benchmark on $platform: "
    QT_QPA_PLATFORM=$platform "$build/bench/bench_run_window" "$file" 2>/dev/null | grep -E '^(engine|window)' |
      paste -sd ' '
  done
done
