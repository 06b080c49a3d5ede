#!/usr/bin/env bash
# Builds everything, any compiler warning failing the build, and runs every test (the end-to-end test
# starts its own X server), then builds and runs the tests again with AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/tools/build.sh" --warnings-as-errors
ctest --test-dir "$top/build" --output-on-failure -j"$(( $(nproc) > 8 ? 8 : $(nproc) ))"
"$top/tools/test_sanitized.sh"
