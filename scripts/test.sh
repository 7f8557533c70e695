#!/usr/bin/env bash
# Sets up, builds and runs every test, without a display or a sound card.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
source scripts/jobs.sh
# A test process takes up to about 300 MB (a headless window with a level loaded).
jobs=$(parallel_jobs 300)
ctest --preset default -j "$jobs"
build/app/stardash --check-content
# Every planted fault still finds the one line it changes (a merge of the list can break a block).
python3 tools/plant_faults.py --check
