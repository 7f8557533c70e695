#!/usr/bin/env bash
# Start to first frame and quit, and peak memory, of the game beside a bare SDL2 + GL ES 3
# window under the same (offscreen) driver. Each figure is the median of RUNS runs.
#   bash bench/startup.sh [RUNS]      (after a build; needs GNU time: apt-get install time)
# STARDASH=path/to/stardash measures another build of the game against the same floor.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-11}
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

# median wall seconds and median peak KB of a command, over $runs runs
measure() {
  local walls=() rss=()
  for _ in $(seq "$runs"); do
    local t0 t1
    t0=$EPOCHREALTIME
    /usr/bin/time -o "$data/time.txt" -f "%M" "$@" >/dev/null 2>&1
    t1=$EPOCHREALTIME
    walls+=("$(awk -v a="$t0" -v b="$t1" 'BEGIN {print b - a}')")
    rss+=("$(tail -1 "$data/time.txt")")
  done
  local mw mr
  mw=$(printf '%s\n' "${walls[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')
  mr=$(printf '%s\n' "${rss[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')
  echo "$mw $mr"
}

game=${STARDASH:-build/app/stardash}
read -r bare_s bare_kb < <(measure build/bench/bare_window --headless)
read -r game_s game_kb < <(measure "$game" --headless --data-dir "$data" --frames 1)
read -r play_s play_kb < <(measure "$game" --headless --data-dir "$data" --frames 200)
awk -v bs="$bare_s" -v bk="$bare_kb" -v gs="$game_s" -v gk="$game_kb" -v ps="$play_s" -v pk="$play_kb" 'BEGIN {
  printf "bare window, first frame and quit   %6.3f s  %6.1f MB\n", bs, bk / 1024
  printf "game, first frame and quit          %6.3f s  %6.1f MB   %.2f x bare time\n", gs, gk / 1024, gs / bs
  printf "game, 200 paced frames of a level   %6.3f s  %6.1f MB   %.2f x bare memory\n", ps, pk / 1024, pk / bk
}'
