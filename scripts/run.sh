#!/usr/bin/env bash
# Builds the game and runs its main job headless. Arguments go to the game (see --help).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=${BUILD_DIR:-$top/build}
"$top/scripts/build.sh" >/dev/null
exec "$dir/app/zelmo" "$@"
