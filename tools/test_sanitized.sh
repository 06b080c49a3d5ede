#!/usr/bin/env bash
# Builds the editor and its tests with AddressSanitizer and UndefinedBehaviorSanitizer in build-sanitize/
# and runs every test there, the end-to-end journey included; any finding fails the run, and so does any
# compiler warning.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/tools/setup.sh"
jobs="$(( $(nproc) > 8 ? 8 : $(nproc) ))"
sanitizers="-fsanitize=address,undefined"
# Benchmarks are left out: their timings mean nothing under the sanitizers.
cmake -S "$top" -B "$top/build-sanitize" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
  -DCMAKE_CXX_FLAGS="$sanitizers -fno-sanitize-recover=all -fno-omit-frame-pointer" \
  -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" >/dev/null
cmake --build "$top/build-sanitize" -j"$jobs"
# The editor reaches for a session bus on its own where one can be found or started, which differs from
# machine to machine and brings the bus library's own allocations into the leak report: no bus here.
export DBUS_SESSION_BUS_ADDRESS="unix:path=/nonexistent/bus"
# Leak detection stops the process with ptrace at its exit; where the machine refuses that (a container
# without it, a run under a debugger) leaks cannot be looked for, which is no finding in the code.
leaks=1
probe="$(ASAN_OPTIONS=detect_leaks=1 "$top/build-sanitize/tests/test_number_file" -functions 2>&1 >/dev/null || true)"
if [[ "$probe" == *"LeakSanitizer has encountered a fatal error"* ]]; then
  echo "test_sanitized: this machine does not let LeakSanitizer run; leaks are not looked for" >&2
  leaks=0
fi
export ASAN_OPTIONS="detect_leaks=$leaks:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$top/tools/lsan_suppressions.txt:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
ctest --test-dir "$top/build-sanitize" --output-on-failure -j"$jobs"
