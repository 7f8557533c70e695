#!/usr/bin/env bash
# Sets up, builds and starts the game in a window. Without a display it says so and
# plays offscreen instead, writing screenshots to a folder it names: the bot's finger plays
# the first level through the finish, the photo and the win screen. That run fails (exit 1)
# unless the level was won, so CI can play it too.
set -euo pipefail
cd "$(dirname "$0")/.."
# Only what a run needs: the game and its baked levels, not the tests and benchmarks.
bash scripts/build.sh --target stardash navmeshes
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/app/stardash "$@"
fi
shots="${TMPDIR:-/tmp}/stardash-screenshots"
mkdir -p "$shots"
demo_data=$(mktemp -d)
log="$demo_data/play.log"
echo "No display found: playing art level 1 offscreen, the bot's finger on the screen; screenshots go to $shots"
# The bot leaves once the win screen has closed; the frame cap only stops a run that hangs.
SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} build/app/stardash --headless --fixed-dt 0.025 --frames 6000 \
  --data-dir "$demo_data" --autoplay --levels 1 \
  --screenshot-every 40 --screenshot-dir "$shots" "$@" 2>&1 | tee "$log"
grep -q "^level 1 (art level 1): won after" "$log"
