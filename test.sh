#!/usr/bin/env bash
# Installs what is missing, builds the sanitizer (ci) preset and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install_packages.sh
# A build folder configured before the preset chose clang loses the preset's
# settings when CMake changes compilers (the sanitizers among them): start it
# afresh then.
cache=build/ci/CMakeCache.txt
fresh=()
if [ -f "$cache" ] && ! { grep -q '^QV_SANITIZE:BOOL=ON' "$cache" && grep -q '^CMAKE_CXX_COMPILER:.*clang++$' "$cache"; }; then
  fresh=(--fresh)
fi
cmake --preset ci "${fresh[@]}"
cmake --build --preset ci -j "$(nproc)"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --preset ci -j "$(nproc)" "$@"
