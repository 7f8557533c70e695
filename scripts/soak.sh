#!/usr/bin/env bash
# The bot plays level after level headless (--no-render: the simulation, the screens and the
# ads, no drawing) in the AddressSanitizer + UndefinedBehaviorSanitizer build with
# LeakSanitizer on, and the resident memory is read every few seconds. Fails on a crash, a
# sanitizer report, a leak at exit, or a peak that keeps growing after the warm-up.
#   bash scripts/soak.sh [LEVELS] [--skill good|weak] [--no-build]
# LEVELS defaults to 1000. SD_SOAK_EVERY sets the seconds between memory readings (10).
set -euo pipefail
cd "$(dirname "$0")/.."
levels=1000 skill=weak build=1
while [ $# -gt 0 ]; do
  case "$1" in
    --skill) skill="$2"; shift 2 ;;
    --no-build) build=0; shift ;;
    *) levels="$1"; shift ;;
  esac
done
if [ "$build" = 1 ]; then
  source scripts/jobs.sh
  jobs=$(parallel_jobs 900)  # sanitized units take more memory to compile
  [ -f build-sanitize/CMakeCache.txt ] || cmake --preset sanitize >/dev/null
  cmake --build --preset sanitize -j "$jobs" --target stardash navmeshes >/dev/null
fi
app=build-sanitize/app/stardash
[ -x "$app" ] || { echo "soak: $app is missing (build the sanitize preset)" >&2; exit 2; }

out=$(mktemp -d "${TMPDIR:-/tmp}/stardash-soak.XXXXXX")
trap 'rm -rf "$out"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# Leaks are reported when the program exits; a small quarantine lets the memory settle early.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:quarantine_size_mb=32:log_path=$out/asan"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:log_path=$out/ubsan"
every=${SD_SOAK_EVERY:-10}
start=$(date +%s)
"$app" --no-render --mute --fixed-dt 0.025 --seed 7 --autoplay --levels "$levels" --bot-skill "$skill" \
  --data-dir "$out/data" >"$out/log" 2>&1 &
pid=$!
echo "soak: $levels levels, bot $skill, sanitized build, pid $pid"
: >"$out/rss"
while kill -0 "$pid" 2>/dev/null; do
  sleep "$every"
  rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
  hwm=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
  [ -n "$rss" ] || break
  done_levels=$(grep -c '^autoplay: level ' "$out/log" || true)
  echo "$done_levels $rss $hwm" >>"$out/rss"
  printf 'soak: %5d levels  %4d s  rss %6d KB  peak %6d KB\n' "$done_levels" $(( $(date +%s) - start )) "$rss" "$hwm"
done
code=0
wait "$pid" || code=$?
seconds=$(( $(date +%s) - start ))
grep '^autoplay: [0-9]* levels' "$out/log" | tail -1 || true
fail=0
if [ "$code" != 0 ]; then
  echo "soak: the game exited with $code"
  tail -20 "$out/log"
  fail=1
fi
for f in "$out"/asan* "$out"/ubsan*; do
  [ -e "$f" ] || continue
  echo "soak: sanitizer report $f:"
  head -40 "$f"
  fail=1
done
played=$(grep -c '^autoplay: level ' "$out/log" || true)
if [ "$played" -lt "$levels" ]; then
  echo "soak: only $played of $levels levels were played"
  fail=1
fi
# Flat after the warm-up: the peak over the last quarter of the readings may exceed the peak
# of the second quarter by 5% at most (the first quarter is the warm-up).
n=$(wc -l <"$out/rss")
if [ "$n" -ge 8 ]; then
  read -r warm last < <(awk -v n="$n" '
    NR > n/4 && NR <= n/2 && $2 > w { w = $2 }
    NR > 3*n/4 && $2 > l { l = $2 }
    END { print w, l }' "$out/rss")
  growth=$(awk -v w="$warm" -v l="$last" 'BEGIN { printf "%.1f", (l - w) * 100 / w }')
  echo "soak: rss peak $warm KB after the warm-up, $last KB at the end ($growth%), $seconds s in all"
  if awk -v w="$warm" -v l="$last" 'BEGIN { exit !(l > w * 1.05) }'; then
    echo "soak: the memory keeps growing"
    fail=1
  fi
else
  echo "soak: too short a run to judge the memory ($n readings), $seconds s in all"
fi
[ "$fail" = 0 ] && echo "soak: passed: no crash, no sanitizer report, no leak"
exit "$fail"
