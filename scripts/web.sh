#!/usr/bin/env bash
# Builds the game as a web page into build-web/app/ (stardash.html and its files), after a
# native build (its baked navigation meshes ship with the page) and the web libraries
# (scripts/web_deps.sh, cached outside the clone).
#   scripts/web.sh          build the page
#   scripts/web.sh serve    build it and serve it on http://localhost:8080/stardash.html
#   scripts/web.sh test     build it and the engine's suites, run those under node, then the
#                           browser test (web/test)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh web
bash scripts/build.sh >/dev/null
export SD_WEB_PREFIX
SD_WEB_PREFIX=$(bash scripts/web_deps.sh)
export NODE_PATH=/usr/share/nodejs  # emcc's own node modules
source scripts/jobs.sh
jobs=$(parallel_jobs 600)

stage=build-web/stage
mkdir -p build-web
python3 web/stage.py --content content --baked build/content --out "$stage" >/dev/null
cmake --preset web -DSD_WEB_STAGE="$PWD/$stage" >/dev/null
cmake --build --preset web -j "$jobs"

case "${1:-}" in
  serve)
    echo "serving http://localhost:8080/stardash.html (Ctrl-C ends)"
    exec python3 -m http.server 8080 --bind 127.0.0.1 --directory build-web/app ;;
  test)
    # The engine's suites that need no window, under node; then the page in Chromium.
    ctest --preset web -j "$(parallel_jobs 300)"
    bash web/test/run.sh ;;
  "") ;;
  *) echo "web.sh: unknown command \"$1\" (serve or test)" >&2; exit 2 ;;
esac
