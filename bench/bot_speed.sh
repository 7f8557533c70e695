#!/usr/bin/env bash
# How much faster than real time the bot plays whole levels headless (`--no-render`): game
# time over wall time, and over CPU time (user + system, which other jobs on the machine move
# less). The levels are those of the content folder, each played LAPS times in a row.
#   bash bench/bot_speed.sh [RUNS] [LAPS]        (after a build; needs GNU time)
# BEFORE=path/to/stardash takes another build in the same turns, for a before / after pair.
# Prints min / median / max of each over RUNS runs, and the load average before and after.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
laps=${2:-4}
game=${STARDASH:-build/app/stardash}
art_levels=$(find content/resources/GameLv -name 'NewGameLv_*.json' | wc -l)
levels=$((art_levels * laps))
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export SDL_AUDIODRIVER=dummy

# One run: game seconds, wall seconds, CPU seconds. A fresh data folder each time, so every
# run plays the same levels from the first.
once() {
  local data t0 t1 game_s
  data=$(mktemp -d -p "$tmp")
  t0=$EPOCHREALTIME
  /usr/bin/time -o "$tmp/time.txt" -f "%U %S" "$1" --no-render --mute --fixed-dt 0.025 --seed 7 --autoplay \
    --levels "$levels" --data-dir "$data" >"$tmp/out.txt" 2>&1
  t1=$EPOCHREALTIME
  game_s=$(sed -n 's/.* after \([0-9.]*\) s of game time.*/\1/p' "$tmp/out.txt" | tail -1)
  [ -n "$game_s" ] || { echo "no run summary from $1" >&2; cat "$tmp/out.txt" >&2; exit 1; }
  read -r u s <"$tmp/time.txt"
  awk -v g="$game_s" -v a="$t0" -v b="$t1" -v u="$u" -v s="$s" 'BEGIN {print g, b - a, u + s}'
}

stats() {  # min / median / max of column $2 of file $1
  awk -v c="$2" '{print $c}' "$1" | sort -g | awk '{a[NR]=$1} END {printf "%.0f / %.0f / %.0f", a[1], a[int((NR+1)/2)], a[NR]}'
}

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "$levels levels ($art_levels art levels x $laps), $runs runs"
names=("$game")
[ -n "${BEFORE:-}" ] && names=("$BEFORE" "$game")
for _ in $(seq "$runs"); do
  for i in "${!names[@]}"; do
    once "${names[$i]}" | awk '{print $1 / $2, $1 / $3, $1, $2, $3}' >>"$tmp/speed$i"
  done
done
for i in "${!names[@]}"; do
  echo "${names[$i]}: $(awk '{print $3}' "$tmp/speed$i" | head -1) s of game time;" \
    "x real time by wall $(stats "$tmp/speed$i" 1), by CPU $(stats "$tmp/speed$i" 2) (min / median / max)"
done
if [ -n "${BEFORE:-}" ]; then
  paste "$tmp/speed0" "$tmp/speed1" | awk '{print $6 / $1, $7 / $2}' >"$tmp/ratio"
  echo "after / before, pair by pair: by wall $(awk '{print $1}' "$tmp/ratio" | sort -g | tr '\n' ' '), by CPU $(awk '{print $2}' "$tmp/ratio" | sort -g | tr '\n' ' ')"
fi
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
