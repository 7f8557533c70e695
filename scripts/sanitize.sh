#!/usr/bin/env bash
# Builds the sanitize preset (AddressSanitizer and UndefinedBehaviorSanitizer, LeakSanitizer
# at exit) into build-sanitize/ and runs the whole suite in it (not the soak), without a
# display or a sound card. Each sanitized process writes its report to a file of its own,
# so a report fails the run even where the test passes on a text match or drops the
# program's output.
# --clang builds with Clang instead (preset sanitize-clang, build-sanitize-clang/), whose
# checks differ a little: it has found a use after scope that GCC's build let pass.
#   bash scripts/sanitize.sh [--clang] [CTEST ARGS...]     e.g. -R Audio
set -euo pipefail
cd "$(dirname "$0")/.."
preset=sanitize dir=build-sanitize
if [ "${1:-}" = --clang ]; then
  preset=sanitize-clang dir=build-sanitize-clang
  shift
  bash scripts/setup.sh clang
else
  bash scripts/setup.sh
fi
source scripts/jobs.sh
[ -f "$dir/CMakeCache.txt" ] || cmake --preset "$preset" >/dev/null
# Sanitized units take more memory to compile, and a sanitized test process more to run.
cmake --build --preset "$preset" -j "$(parallel_jobs 900)"
out=$(mktemp -d "${TMPDIR:-/tmp}/stardash-sanitize.XXXXXX")
trap 'rm -rf "$out"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export SD_ASAN_EXTRA="log_path=$out/asan:log_exe_name=1" SD_UBSAN_EXTRA="log_path=$out/ubsan:log_exe_name=1"
start=$(date +%s)
code=0
ctest --preset "$preset" -j "$(parallel_jobs 500)" "$@" || code=$?
fail=$code
for f in "$out"/*; do
  [ -e "$f" ] || continue
  echo "sanitize: report $(basename "$f"):"
  head -60 "$f"
  fail=1
done
echo "sanitize: $(( $(date +%s) - start )) s of tests"
[ "$fail" = 0 ] && echo "sanitize: passed: no test failed, no sanitizer report, no leak"
exit "$fail"
