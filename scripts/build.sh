#!/usr/bin/env bash
# Configures and builds into build/ (Release with debug info). Extra args go to cmake --build.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
source scripts/jobs.sh
# The heaviest translation units (JSON, GoogleTest) peak a little under 500 MB to compile.
jobs=$(parallel_jobs 600)
if [ ! -f build/CMakeCache.txt ]; then
  cmake --preset default >/dev/null
fi
cmake --build --preset default -j "$jobs" "$@"
