#!/usr/bin/env bash
# Configures and builds the editor, its program folder, the tests and the benchmarks in build/.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/tools/setup.sh"
cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$top/build" -j"$(( $(nproc) > 8 ? 8 : $(nproc) ))"
