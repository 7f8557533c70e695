#!/usr/bin/env bash
# Runs system_bench's ours-and-raw pairs RUNS times in turns and prints, for each pair, our
# time, the raw time and their ratio as min / median / max over the runs (CPU time of the
# benchmark thread; each run takes both sides of a pair one after the other).
#   bash bench/pairs.sh [RUNS] [FILTER]     (5, 'PlayFrame_(Ours|Raw)|LevelLoad')
#   BUILD=build-release MIN_TIME=0.5 bash bench/pairs.sh
# BEFORE=path/to/system_bench runs another build's pairs in the same turns (a table each).
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
filter=${2:-'PlayFrame_(Ours|Raw)|LevelLoad'}
build=${BUILD:-build}
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for i in $(seq "$runs"); do
  echo "run $i of $runs, load average $(cut -d' ' -f1-3 /proc/loadavg)" >&2
  "$build/bench/system_bench" --benchmark_filter="$filter" --benchmark_min_time="${MIN_TIME:-0.5}" \
    --benchmark_format=json 2>/dev/null >"$out/run$i.json"
  if [ -n "${BEFORE:-}" ]; then
    "$BEFORE" --benchmark_filter="$filter" --benchmark_min_time="${MIN_TIME:-0.5}" \
      --benchmark_format=json 2>/dev/null >"$out/before$i.json"
  fi
done
table() {
echo "$1"
shift
python3 - "$@" <<'PY'
import json, re, statistics, sys
side = re.compile(r"_(Ours|Raw[A-Za-z]*)")
runs = []
for f in sys.argv[1:]:
    rows = {}
    with open(f) as fh:
        for r in json.load(fh)["benchmarks"]:
            scale = {"ns": 1e-3, "us": 1, "ms": 1e3, "s": 1e6}[r["time_unit"]]
            rows[r["name"]] = float(r["cpu_time"]) * scale
    runs.append(rows)
names = [n for n in runs[0] if "_Ours" in n]
def mmm(v):
    return "%s / %s / %s" % tuple(fmt(x) for x in (min(v), statistics.median(v), max(v)))
def fmt(x):
    return "%.2f" % x if x < 10 else "%.0f" % x
print("| pair | ours, us | raw, us | ours / raw |")
print("|---|---|---|---|")
for n in names:
    raw = next((m for m in runs[0] if m != n and side.sub("", m) == side.sub("", n)), None)
    if raw is None:
        continue
    o = [r[n] for r in runs if n in r and raw in r]
    w = [r[raw] for r in runs if n in r and raw in r]
    print("| %s | %s | %s | %s |" % (side.sub("", n), mmm(o), mmm(w), mmm([a / b for a, b in zip(o, w)])))
PY
}
[ -z "${BEFORE:-}" ] || table "before: $BEFORE" "$out"/before*.json
table "$build/bench/system_bench" "$out"/run*.json
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
