#!/usr/bin/env bash
# A fuzzing campaign starts from the presets: `cmake --preset fuzz` configures
# the libFuzzer targets with clang and without the windows or the tests.
# Configured here into a folder of its own (the preset's sources, another
# build folder); nothing is built.
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
fail=0
check() { if ! eval "$2"; then echo "FAILED: $1" >&2; fail=1; fi; }
if ! command -v clang++ >/dev/null; then
  echo "clang++ is not installed: the fuzz preset cannot be configured here" >&2
  exit 1
fi
dir=$(mktemp -d /tmp/qv_fuzz_preset_XXXXXX)
trap 'rm -rf "$dir"' EXIT

# Listed into a variable first: grep -q leaves at its first match, and under
# pipefail cmake's broken pipe would fail the check.
presets=$(cmake --list-presets=all -S "$root" 2>/dev/null)
check "the fuzz preset is listed" 'grep -q "\"fuzz\"" <<<"$presets"'
(cd "$root" && cmake --preset fuzz -B "$dir" >"$dir.log" 2>&1); rc=$?
check "cmake --preset fuzz configures (rc $rc, see below)" '[ $rc -eq 0 ]'
[ $rc -eq 0 ] || cat "$dir.log" >&2
rm -f "$dir.log"
cache="$dir/CMakeCache.txt"
check "clang compiles" 'grep -Eq "^CMAKE_CXX_COMPILER:[A-Z]+=.*clang\+\+" "$cache"'
check "the fuzz targets are on" 'grep -q "^QV_FUZZ:BOOL=ON" "$cache"'
check "no windows" 'grep -q "^QV_BUILD_UI:BOOL=OFF" "$cache"'
check "no tests" 'grep -q "^QV_BUILD_TESTS:BOOL=OFF" "$cache"'
targets=$(ninja -C "$dir" -t targets all 2>/dev/null)
for t in qv_interp_fuzz qv_setup_fuzz qv_qblink_fuzz qv_vexlin_fuzz qv_hpgl_fuzz; do
  check "$t is a target" 'grep -q "^$t:" <<<"$targets"'
done
check "the build preset builds the same folder" \
  'grep -q "{ \"name\": \"fuzz\", \"configurePreset\": \"fuzz\" }" "$root/CMakePresets.json"'
exit $fail
