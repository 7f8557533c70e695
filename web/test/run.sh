#!/usr/bin/env bash
# The browser test (scripts/web.sh test): installs puppeteer-core from the lock file into
# web/test/node_modules (the npm cache beside the web libraries' keeps a second run offline),
# pictures the scripted run with the native game, and drives build-web/app/stardash.html
# in headless Chromium against those pictures.
set -euo pipefail
cd "$(dirname "$0")"
root=$(cd ../.. && pwd)
out="$root/build-web/browser-test"
cache="${SD_WEB_CACHE:-/var/cache/stardash-web}/npm"
npm ci --cache "$cache" --prefer-offline --no-audit --no-fund --ignore-scripts --loglevel=error >/dev/null

# The native frames, with the arguments browser_test.mjs gives the page (kRunArgs there).
script="$root/tests/scenario/art_level_1_run.jsonl"
rm -rf "$out"
mkdir -p "$out/native" "$out/native-data"
"$root/build/app/stardash" --headless --mute --size 360x640 --scene PlayScene --seed 1 --fixed-dt 0.025 \
  --frames 1000 --input "$script" --data-dir "$out/native-data" \
  --screenshot-every 250 --screenshot-dir "$out/native" >"$out/native.log" 2>&1 ||
  { tail -20 "$out/native.log" >&2; exit 1; }
node browser_test.mjs "$root/build-web/app" "$out/native" "$script" "$out"
