#!/usr/bin/env bash
# Start to first frame and quit, and peak memory, of the game beside a bare SDL2 + GL ES 3
# window under the same (offscreen) driver. Each figure is the median of RUNS runs; CPU is
# user + system time, which the load of other jobs on the machine moves less than wall time.
#   bash bench/startup.sh [RUNS]      (after a build; needs GNU time: apt-get install time)
# STARDASH=path/to/stardash measures another build of the game against the same floor;
# BARE_WINDOW=path/to/bare_window takes that floor from another build. The same window drawing
# one triangle with the simplest shader is measured beside it: the floor of any program that
# draws (the driver's shader compiler starts at the first draw). BEFORE=path/to/stardash
# measures another build of the game in the same turns, for a before / after pair.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-11}
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

# One run of a command: wall seconds, CPU seconds (user + system) and peak KB.
once() {
  local t0 t1
  t0=$EPOCHREALTIME
  /usr/bin/time -o "$data/time.txt" -f "%U %S %M" "$@" >/dev/null 2>&1
  t1=$EPOCHREALTIME
  read -r u s m <"$data/time.txt"
  awk -v a="$t0" -v b="$t1" -v u="$u" -v s="$s" -v m="$m" 'BEGIN {print b - a, u + s, m}'
}

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

game=${STARDASH:-build/app/stardash}
# A fresh data folder for each run of the game: every start then stores its login time and
# writes the settings at quit, as a player's does (two runs in one second would find
# nothing changed and write nothing).
fresh() { mktemp -d -p "$data"; }
# They take turns, so that a change in the machine's load between them falls on all.
: >"$data/bare" && : >"$data/tri" && : >"$data/first" && : >"$data/play" && : >"$data/bfirst" && : >"$data/bplay"
for _ in $(seq "$runs"); do
  once "${BARE_WINDOW:-build/bench/bare_window}" --headless >>"$data/bare"
  once "${BARE_WINDOW:-build/bench/bare_window}" --headless --draw >>"$data/tri"
  if [ -n "${BEFORE:-}" ]; then
    once "$BEFORE" --headless --data-dir "$(fresh)" --frames 1 >>"$data/bfirst"
    once "$BEFORE" --headless --data-dir "$(fresh)" --frames 200 >>"$data/bplay"
  fi
  once "$game" --headless --data-dir "$(fresh)" --frames 1 >>"$data/first"
  once "$game" --headless --data-dir "$(fresh)" --frames 200 >>"$data/play"
done
col() { awk -v c="$2" '{print $c}' "$data/$1" | median; }
awk -v bs="$(col bare 1)" -v bc="$(col bare 2)" -v bk="$(col bare 3)" \
  -v ts="$(col tri 1)" -v tc="$(col tri 2)" -v tk="$(col tri 3)" \
  -v gs="$(col first 1)" -v gc="$(col first 2)" -v gk="$(col first 3)" \
  -v ps="$(col play 1)" -v pk="$(col play 3)" 'BEGIN {
  printf "bare window, first frame and quit   %6.3f s  %6.1f MB   CPU %5.3f s\n", bs, bk / 1024, bc
  printf "bare window drawing one triangle    %6.3f s  %6.1f MB   CPU %5.3f s   %.2f x bare time, %.2f x bare memory\n", ts, tk / 1024, tc, ts / bs, tk / bk
  printf "game, first frame and quit          %6.3f s  %6.1f MB   CPU %5.3f s   %.2f x bare time, %.2f x bare CPU; %.2f x the triangle\n", gs, gk / 1024, gc, gs / bs, gc / bc, gs / ts
  printf "game, 200 paced frames of a level   %6.3f s  %6.1f MB   %.2f x bare memory, %.2f x the triangle\n", ps, pk / 1024, pk / bk, pk / tk
}'
if [ -n "${BEFORE:-}" ]; then
  awk -v bs="$(col bare 1)" -v bc="$(col bare 2)" -v bk="$(col bare 3)" \
    -v gs="$(col bfirst 1)" -v gc="$(col bfirst 2)" -v gk="$(col bfirst 3)" -v ps="$(col bplay 1)" -v pk="$(col bplay 3)" 'BEGIN {
    printf "before, first frame and quit        %6.3f s  %6.1f MB   CPU %5.3f s   %.2f x bare time, %.2f x bare CPU\n", gs, gk / 1024, gc, gs / bs, gc / bc
    printf "before, 200 paced frames of a level %6.3f s  %6.1f MB   %.2f x bare memory\n", ps, pk / 1024, pk / bk
  }'
fi
# Each run against the bare window of its own turn: min / median / max of the ratios.
ratios() {  # file, column, label
  paste "$data/$1" "$data/bare" | awk -v c="$2" '{print $c / $(c + 3)}' | sort -g |
    awk -v l="$3" '{a[NR]=$1} END {printf "%-44s %.2f / %.2f / %.2f\n", l, a[1], a[int((NR+1)/2)], a[NR]}'
}
for who in "" b; do
  [ -z "$who" ] || [ -n "${BEFORE:-}" ] || continue
  name=$([ -z "$who" ] && echo game || echo before)
  ratios "${who}first" 1 "$name first frame / bare, wall, run by run"
  ratios "${who}first" 2 "$name first frame / bare, CPU"
  ratios "${who}first" 3 "$name first frame / bare, peak memory"
  ratios "${who}play" 3 "$name 200 paced frames / bare, peak memory"
done
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
