#!/usr/bin/env bash
# Builds the editor and starts it with the shipped default data.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/tools/build.sh"
exec "$top/build/pavimo/pavimo"
