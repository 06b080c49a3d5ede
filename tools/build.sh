#!/usr/bin/env bash
# Configures the build in build/ and builds the targets given after the options (all of them when none
# is given: the editor, its program folder, the tests and the benchmarks).
# With --warnings-as-errors, as the test command asks, any compiler warning fails the build; without it
# the build keeps the setting that it was last configured with (none on a fresh build).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/tools/setup.sh"
policy=()
if [[ "${1:-}" == --warnings-as-errors ]]; then
  policy=(-DCMAKE_COMPILE_WARNING_AS_ERROR=ON)
  shift
fi
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${policy[@]}" >/dev/null
cmake --build "$top/build" -j"$(( $(nproc) > 8 ? 8 : $(nproc) ))" "${targets[@]}"
