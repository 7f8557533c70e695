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
echo "No display found: running the game offscreen for 600 frames; screenshots go to $shots"
SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} exec build/app/stardash --headless --fixed-dt 0.025 --frames 600 \
  --screenshot-every 100 --screenshot-dir "$shots" "$@"
