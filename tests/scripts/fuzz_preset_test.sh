#!/usr/bin/env bash
# A fuzzing campaign starts from the presets: `cmake --preset fuzz` configures
# the libFuzzer targets with clang and without the windows or the tests, and
# `cmake --build --preset fuzz` builds that folder. Everything is asked of
# cmake itself, never read out of CMakePresets.json, so that the file may be
# laid out any way. Both run in a tree of its own whose entries link to the
# sources, so that the presets' build folder lies there (nothing is built:
# that the harnesses link is the test build's check, see tests/CMakeLists.txt).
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
src="$dir/src"
mkdir "$src"
for entry in "$root"/*; do
  [ -e "$entry" ] && [ "$(basename "$entry")" != build ] && ln -s "$entry" "$src/"
done

# Listed into a variable first: grep -q leaves at its first match, and under
# pipefail cmake's broken pipe would fail the check.
for kind in configure build; do
  presets=$(cd "$src" && cmake --list-presets="$kind" 2>&1)
  check "cmake lists the fuzz $kind preset: $presets" 'grep -Eq "^ +\"fuzz\"( |$)" <<<"$presets"'
done
(cd "$src" && cmake --preset fuzz >"$dir/configure.log" 2>&1); rc=$?
check "cmake --preset fuzz configures (rc $rc, see below)" '[ $rc -eq 0 ]'
[ $rc -eq 0 ] || cat "$dir/configure.log" >&2
# A dry run: the build preset finds the folder the configure preset made.
(cd "$src" && cmake --build --preset fuzz -- -n >"$dir/build.log" 2>&1); rc=$?
check "cmake --build --preset fuzz builds that folder (rc $rc, see below)" '[ $rc -eq 0 ]'
[ $rc -eq 0 ] || cat "$dir/build.log" >&2
build="$src/build/fuzz"
cache="$build/CMakeCache.txt"
check "clang compiles" 'grep -Eq "^CMAKE_CXX_COMPILER:[A-Z]+=.*clang\+\+" "$cache"'
check "the fuzz targets are on" 'grep -q "^QV_FUZZ:BOOL=ON" "$cache"'
check "no windows" 'grep -q "^QV_BUILD_UI:BOOL=OFF" "$cache"'
check "no tests" 'grep -q "^QV_BUILD_TESTS:BOOL=OFF" "$cache"'
targets=$(ninja -C "$build" -t targets all 2>/dev/null)
# Every harness in fuzz/ is a fuzzer (the test build links the same list
# without the fuzzer and runs it over the seeds).
for f in "$root"/fuzz/*_fuzz.cpp; do
  t=qv_$(basename "$f" .cpp)
  check "$t is a target" 'grep -q "^$t:" <<<"$targets"'
done
exit $fail
