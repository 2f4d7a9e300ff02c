#!/usr/bin/env bash
# Runs each fuzz target for a while over a fresh copy of its seeds and prints
# its executions a second, e.g. from the worktree root:
#   fuzz/measure_speed.sh build/fuzz 25 interp setup vexlin
# (no target names: every target). The machine's other load shows in the
# figures: take the median of a few rounds.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:?build folder}" && pwd)"
seconds="${2:-25}"
shift 2 || shift $#
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in "$build"/fuzz/qv_*_fuzz; do n="${f##*/qv_}"; targets+=("${n%_fuzz}"); done
fi
for t in "${targets[@]}"; do
  work="$(mktemp -d)"
  mkdir "$work/corpus"
  [ -d "$root/fuzz/seeds/$t" ] && cp "$root/fuzz/seeds/$t"/* "$work/corpus/"
  [ "$t" = interp ] && cp "$root/examples"/*.CNC "$work/corpus/"
  (cd "$work" && "$build/fuzz/qv_${t}_fuzz" -max_total_time="$seconds" -print_final_stats=1 corpus >log 2>&1) || true
  rate="$(awk '/stat::average_exec_per_sec/ {print $2}' "$work/log")"
  runs="$(awk '/stat::number_of_executed_units/ {print $2}' "$work/log")"
  if grep -q -E '^==[0-9]+==.*ERROR|^SUMMARY' "$work/log"; then
    echo "$t: stopped on a finding, see $work/log"
  else
    printf '%-16s %8s exec/s %10s runs\n' "$t" "$rate" "$runs"
    rm -rf "$work"
  fi
done
