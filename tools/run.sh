#!/usr/bin/env bash
# Builds the editor and its program folder (not the tests and benchmarks) and starts it with the
# shipped default data.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/tools/build.sh" pavimo program_folder
exec "$top/build/pavimo/pavimo"
