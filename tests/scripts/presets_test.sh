#!/usr/bin/env bash
# The presets build with the compiler each names, also where that is not
# clang. A fuzzing campaign starts from the fuzz preset: `cmake --preset fuzz`
# configures the libFuzzer targets with clang and without the windows or the
# tests, and `cmake --build --preset fuzz` builds that folder. The bench
# preset builds with the system's compiler and builds the tests, the fuzz
# harnesses' replays among them: the compiler finds every header each harness
# includes (the harness is preprocessed by its own compile command; building
# it whole is the slow bench build's). Everything is asked of cmake itself,
# never read out of CMakePresets.json, so that the file may be laid out any
# way. Both run in a tree of their own whose entries link to the sources, so
# that the presets' build folders lie there.
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
fail=0
check() { if ! eval "$2"; then echo "FAILED: $1" >&2; fail=1; fi; }
if ! command -v clang++ >/dev/null; then
  echo "clang++ is not installed: the fuzz preset cannot be configured here" >&2
  exit 1
fi
dir=$(mktemp -d /tmp/qv_presets_XXXXXX)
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
# Every variable the preset sets is one the project reads: cmake warns of the others.
check "cmake --preset fuzz configures without a warning: $(grep -A3 -i warning "$dir/configure.log")" \
  '! grep -qi "warning" "$dir/configure.log"'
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

(cd "$src" && cmake --preset bench >"$dir/bench.log" 2>&1); rc=$?
check "cmake --preset bench configures (rc $rc, see below)" '[ $rc -eq 0 ]'
[ $rc -eq 0 ] || cat "$dir/bench.log" >&2
check "cmake --preset bench configures without a warning: $(grep -A3 -i warning "$dir/bench.log")" \
  '! grep -qi "warning" "$dir/bench.log"'
bench="$src/build/bench"
check "the bench preset uses the system's compiler, which is not clang" \
  '! grep -q "CMAKE_CXX_COMPILER_ID \"Clang\"" "$bench"/CMakeFiles/*/CMakeCXXCompiler.cmake'
# Each harness's replay, preprocessed by its own compile command.
out=$(python3 - "$bench/compile_commands.json" "$root/fuzz" <<'PY' 2>&1
import json, os, shlex, subprocess, sys
entries = json.load(open(sys.argv[1]))
harnesses = sorted(f for f in os.listdir(sys.argv[2]) if f.endswith("_fuzz.cpp"))
seen = set()
failed = 0
for e in entries:
    name = os.path.basename(e["file"])
    if name not in harnesses or name in seen:
        continue
    seen.add(name)
    args = shlex.split(e["command"])
    kept, skip = [], False
    for a in args:
        if skip:
            skip = False
        elif a in ("-o", "-MT", "-MF"):
            skip = True
        elif a not in ("-MD", "-c"):
            kept.append(a)
    r = subprocess.run(kept + ["-E", "-o", os.devnull], cwd=e["directory"], capture_output=True, text=True)
    if r.returncode != 0:
        failed = 1
        print(name + ": " + r.stderr.strip()[:600])
for name in harnesses:
    if name not in seen:
        failed = 1
        print(name + ": not built by the bench preset")
sys.exit(failed)
PY
); rc=$?
check "every harness's replay finds its headers with the bench preset's compiler: $out" '[ $rc -eq 0 ]'
exit $fail
