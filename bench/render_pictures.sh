#!/usr/bin/env bash
# Takes the same screenshots with two builds of the game and compares them pixel by pixel:
# every art level along its scripted run, a chase that ends caught, the won and lost level
# loops with their end screens, and the UI test screen, all headless at 720 x 1280 with a
# fixed step, so that two builds that draw alike give identical files.
#   bash bench/render_pictures.sh BEFORE_BINARY [AFTER_BINARY] [OUT_DIR]
# AFTER_BINARY defaults to build/app/stardash, OUT_DIR to a temporary folder (kept when
# pictures differ, so they can be looked at). Exit status 1 when any picture differs.
set -euo pipefail
cd "$(dirname "$0")/.."
before=${1:?usage: bash bench/render_pictures.sh BEFORE_BINARY [AFTER_BINARY] [OUT_DIR]}
after=${2:-build/app/stardash}
out=${3:-$(mktemp -d)}
export SDL_AUDIODRIVER=dummy LP_NUM_THREADS=${LP_NUM_THREADS:-2}
# Each build runs from a folder without content of its own, so that it takes the content of
# the tree it was built from with that build's baked files (navigation meshes): a build run
# on another tree's content finds no baked mesh there, and its guards would stand still.
root=$PWD
before=$(realpath "$before") after=$(realpath "$after")
mkdir -p "$out" && out=$(realpath "$out")
neutral=$(mktemp -d)
trap 'rm -rf "$neutral"' EXIT

shots() {  # binary folder
  local bin=$1 dir=$2 n
  run() {  # name frames every args...
    local name=$1 frames=$2 every=$3
    shift 3
    mkdir -p "$dir/$name"
    (cd "$neutral" && "$bin" --headless --mute --seed 7 --fixed-dt 0.025 --frames "$frames" --data-dir "$dir/$name/data" \
      --screenshot-every "$every" --screenshot-dir "$dir/$name" "$@" >"$dir/$name/log.txt" 2>&1) ||
      echo "$name: $bin exited with $?" >&2
    rm -rf "$dir/$name/data"
  }
  for n in 1 2 3 4 5; do
    run "level_$n" 1900 100 --ad-fill 0 --art-level "$n" --input "$root"/tests/scenario/art_level_${n}_run.jsonl
  done
  run caught 330 30 --ad-fill 0 --art-level 1 --input "$root"/tests/scenario/art_level_1_caught.jsonl
  run loop_win 1300 50 --ad-latency 0.2 --ad-fill 1 --ad-length 2 --input "$root"/tests/scenario/level_loop_win.jsonl
  run loop_lose 1000 50 --ad-latency 0.2 --ad-fill 1 --ad-length 2 --input "$root"/tests/scenario/level_loop_lose.jsonl
  run ui_test 20 10 --scene UITest
}

shots "$before" "$out/before" &
shots "$after" "$out/after"
wait
if python3 bench/render_compare.py "$out/before" "$out/after"; then
  [ $# -ge 3 ] || rm -rf "$out"
else
  echo "pictures kept in $out"
  exit 1
fi
