#!/usr/bin/env bash
# Plays every art level the play scene counts headless with its scripted runs and tiles the
# moments that show a level into docs/levels.png: a column per level, rows for the start,
# the chase, the flight over the first gap (or the first obstacle on a level without one)
# and the photo. The runs go side by side, a few at a time.
#   bash scripts/level_pictures.sh [build folder]   (the game and tools must be built)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
count=$(sed -n 's/.*"m_iSceneLvCount": *\([0-9]*\).*/\1/p' content/scenes/PlayScene.json)
levels=$(seq 1 "$count")
play() {  # level, run
  local n=$1 run=$2 script=tests/scenario/art_level_${1}_run.jsonl
  [ "$run" = caught ] && script=tests/scenario/art_level_1_caught.jsonl
  mkdir -p "$work/$n-$run"
  SDL_AUDIODRIVER=dummy "$build/app/stardash" --headless --mute --ad-fill 0 --art-level "$n" --fixed-dt 0.025 \
    --frames $([ "$run" = win ] && echo 1900 || echo 330) --data-dir "$work/$n-$run/data" --input "$script" \
    --trace "$work/$n-$run/trace.jsonl" --screenshot-every 10 --screenshot-dir "$work/$n-$run" >/dev/null 2>&1
}
for n in $levels; do
  for run in win caught; do
    play "$n" "$run" &
    while [ "$(jobs -rp | wc -l)" -ge "${SD_JOBS:-6}" ]; do wait -n; done
  done
done
wait
pictures=()
for n in $levels; do
  # The frames to show, read from the runs' traces.
  read -r start chase flight photo < <(python3 - "$work/$n-win/trace.jsonl" "$work/$n-caught/trace.jsonl" <<'PY'
import json, sys
def events(path):
    return [json.loads(l) for l in open(path)]
win, caught = events(sys.argv[1]), events(sys.argv[2])
def first(evs, name):
    return next((e["frame"] for e in evs if e["event"] == name), None)
flight = first(win, "runner_jump") or first(win, "runner_ride") or first(win, "runner_obstacle")
leap = first(caught, "enemy_leap") or 300
finish = first(win, "runner_finish") or 1800
tens = lambda f: max(10, min(int(round(f / 10.0)) * 10, 1900))
print(100, tens(leap - 10), tens(flight + 20), tens(finish + 120))
PY
)
  pictures+=("$n:$start:win" "$n:$chase:caught" "$n:$flight:win" "$n:$photo:win")
done
# Row by row: every level's start, then every chase, every flight, every photo.
sheet=()
for row in 0 1 2 3; do
  for n in $levels; do
    IFS=: read -r lv frame run <<<"${pictures[$(( (n - 1) * 4 + row ))]}"
    f=$(printf "%s/%s-%s/frame_%06d.png" "$work" "$lv" "$run" "$frame")
    [ -f "$f" ] || f=$(ls "$work/$lv-$run"/frame_*.png | tail -1)
    sheet+=("$f")
  done
done
"$build/tools/contactsheet" --out docs/levels.png --columns "$count" --cell 216x384 --gap 6 "${sheet[@]}"
