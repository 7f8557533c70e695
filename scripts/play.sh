#!/usr/bin/env bash
# Sets up, builds and starts the game in a window. Without a display it says so and
# plays offscreen instead, writing screenshots to a folder it names.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/app/stardash "$@"
fi
shots="${TMPDIR:-/tmp}/stardash-screenshots"
mkdir -p "$shots"
# Offscreen, a scripted finger plays the first level, so that the pictures show a run.
demo_data=$(mktemp -d)
echo "No display found: playing art level 1 offscreen with a scripted finger; screenshots go to $shots"
SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} exec build/app/stardash --headless --fixed-dt 0.025 --frames 520 \
  --data-dir "$demo_data" --input tests/scenario/art_level_1_run.jsonl \
  --screenshot-every 40 --screenshot-dir "$shots" "$@"
