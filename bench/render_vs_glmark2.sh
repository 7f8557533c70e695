#!/usr/bin/env bash
# The cost of a drawn 720 x 1280 frame of the game beside glmark2-es2's "build" scene at the
# same size, both on Mesa's llvmpipe with two rasteriser threads, both in a window of one
# Xvfb server (glmark2-es2 needs X), so that both pay the same way to show a frame.
#   bash bench/render_vs_glmark2.sh [RUNS] [LEVEL...]     (after a build; default 3 runs, levels 1 3)
# A game figure is the wall time of frames 100 to 400 of a scripted run of an art level
# (two runs of 100 and 400 frames, the first subtracted: start-up and loading cancel out),
# per frame; glmark2's is its own frame time over a 7 s run. Each figure is the median of
# RUNS runs, taken in turns so that the machine's load falls on both alike. CPU time per
# frame (all threads: the game's and llvmpipe's) is printed beside the wall time: on a
# loaded machine it moves far less. glmark2's is the CPU time of a 7 s run less a 2 s run,
# over the frames between.
# OFFSCREEN=1 draws both offscreen instead (the game --headless, glmark2 --off-screen).
# STARDASH=path measures another build of the game; BEFORE=path measures a second build in
# the same turns, for a before and after taken in one sitting.
# Installs nothing: says how to when glmark2-es2 or Xvfb is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-3}
shift || true
levels=("$@")
[ ${#levels[@]} -gt 0 ] || levels=(1 3)
game=${STARDASH:-build/app/stardash}
for tool in glmark2-es2 Xvfb; do
  if ! command -v "$tool" >/dev/null; then
    echo "render_vs_glmark2: $tool is missing; on Debian 12: apt-get install glmark2-es2-x11 xvfb" >&2
    exit 2
  fi
done
[ -x "$game" ] || { echo "render_vs_glmark2: $game is not built" >&2; exit 2; }

export LP_NUM_THREADS=2 SDL_AUDIODRIVER=dummy
work=$(mktemp -d)
root=$PWD
mkdir -p "$work/neutral"
display=:$((90 + RANDOM % 400))
Xvfb "$display" -screen 0 800x1400x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
export DISPLAY=$display
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done

if [ "${OFFSCREEN:-0}" = 1 ]; then
  game_args=(--headless)
  glmark_args=(--off-screen)
  path="offscreen"
else
  game_args=()
  glmark_args=()
  path="in an Xvfb window"
fi

# "wall cpu" seconds of one run of game $3 for $2 frames of art level $1
game_run() {
  rm -rf "$work/data"
  # From a folder without content: each build takes its own tree's content and baked files.
  (cd "$work/neutral" && /usr/bin/time -o "$work/time" -f "%e %U %S" "$3" "${game_args[@]}" --mute --ad-fill 0 \
    --art-level "$1" --seed 7 --fixed-dt 0.025 --frames "$2" --data-dir "$work/data" \
    --input "$root/tests/scenario/art_level_$1_run.jsonl" >/dev/null 2>&1)
  awk '{print $1, $2 + $3}' "$work/time"
}
# "wall cpu" ms per frame of frames 100..400 of art level $1 in game $2
game_frame() {
  local a b
  a=$(game_run "$1" 100 "$2")
  b=$(game_run "$1" 400 "$2")
  echo "$a $b" | awk '{printf "%.2f/%.2f\n", ($3 - $1) / 300 * 1000, ($4 - $2) / 300 * 1000}'
}
# "frame-ms cpu-seconds frames" of a glmark2 run of $1 seconds
glmark_run() {
  /usr/bin/time -o "$work/gtime" -f "%U %S" glmark2-es2 "${glmark_args[@]}" --size 720x1280 \
    -b "build:duration=$1" >"$work/glmark" 2>&1
  local ms fps
  ms=$(sed -n 's/.*FrameTime: \([0-9.]*\) ms.*/\1/p' "$work/glmark")
  fps=$(sed -n 's/.*FPS: \([0-9.]*\) .*/\1/p' "$work/glmark")
  [ -n "$ms" ] || return 0
  awk -v ms="$ms" -v fps="$fps" -v d="$1" '{print ms, $1 + $2, fps * d}' "$work/gtime"
}
# "wall cpu" ms per frame of glmark2
glmark_frame() {
  local short long
  short=$(glmark_run 2)
  long=$(glmark_run 7)
  [ -n "$short" ] && [ -n "$long" ] || return 0
  echo "$short $long" | awk '{printf "%.2f/%.2f\n", $4, ($5 - $2) / ($6 - $3) * 1000}'
}
median() { sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }
# medians of the wall and cpu halves of "wall/cpu" words
medians() {
  local w c
  w=$(tr ' ' '\n' | grep . | tee "$work/pairs" | cut -d/ -f1 | median)
  c=$(cut -d/ -f2 "$work/pairs" | median)
  echo "$w $c"
}

games=("$(realpath "$game")")
[ -z "${BEFORE:-}" ] || games=("$(realpath "$BEFORE")" "${games[0]}")
declare -A per_level
glmark=()
for _ in $(seq "$runs"); do
  g=$(glmark_frame)
  [ -n "$g" ] || { echo "render_vs_glmark2: glmark2-es2 printed no frame time" >&2; exit 1; }
  glmark+=("$g")
  for n in "${levels[@]}"; do
    for k in "${!games[@]}"; do per_level[$k.$n]+="$(game_frame "$n" "${games[$k]}") "; done
  done
done
read -r gw gc < <(echo "${glmark[*]}" | medians)
echo "720 x 1280, llvmpipe with LP_NUM_THREADS=2, $path; medians of $runs runs; ms a frame, wall / CPU"
printf '%-30s %6.2f / %6.2f\n' 'glmark2-es2 "build"' "$gw" "$gc"
for k in "${!games[@]}"; do
  for n in "${levels[@]}"; do
    read -r w c < <(echo "${per_level[$k.$n]}" | medians)
    awk -v g="${games[$k]}" -v n="$n" -v w="$w" -v c="$c" -v gw="$gw" -v gc="$gc" 'BEGIN {
      printf "%-21s level %-2s %6.2f / %6.2f   %.2f x / %.2f x glmark2\n", substr(g, length(g) - 20), n, w, c, w / gw, c / gc }'
  done
done
