#!/usr/bin/env bash
# Builds the editor and its tests with AddressSanitizer and UndefinedBehaviorSanitizer in build-sanitize/
# and runs every test there, the end-to-end journey included; any finding fails the run.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/tools/setup.sh"
jobs="$(( $(nproc) > 8 ? 8 : $(nproc) ))"
sanitizers="-fsanitize=address,undefined"
# Benchmarks are left out: their timings mean nothing under the sanitizers.
cmake -S "$top" -B "$top/build-sanitize" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
  -DCMAKE_CXX_FLAGS="$sanitizers -fno-sanitize-recover=all -fno-omit-frame-pointer" \
  -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" >/dev/null
cmake --build "$top/build-sanitize" -j"$jobs"
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$top/tools/lsan_suppressions.txt:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
ctest --test-dir "$top/build-sanitize" --output-on-failure -j"$jobs"
