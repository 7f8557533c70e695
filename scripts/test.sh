#!/usr/bin/env bash
# Sets up, builds and runs every test, without a display or a sound card.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 4 ] && jobs=4
ctest --preset default -j "$jobs"
build/app/stardash --check-content
