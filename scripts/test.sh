#!/usr/bin/env bash
# Builds everything and runs every test through CTest.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=${BUILD_DIR:-$top/build}
"$top/scripts/build.sh" "$@"
ctest --test-dir "$dir" --output-on-failure --parallel "$(nproc)"
