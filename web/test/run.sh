#!/usr/bin/env bash
# The browser test (scripts/web.sh test): installs puppeteer-core from the lock file into
# web/test/node_modules (the npm cache beside the web libraries' keeps a second run offline)
# and drives build-web/app/stardash.html in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")"
cache="${SD_WEB_CACHE:-/var/cache/stardash-web}/npm"
npm ci --cache "$cache" --prefer-offline --no-audit --no-fund --ignore-scripts --loglevel=error >/dev/null
node browser_test.mjs ../../build-web/app ../../build-web/browser-test
