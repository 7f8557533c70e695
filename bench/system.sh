#!/usr/bin/env bash
# The system benchmarks in one go: builds the benchmark targets and the game in Release, runs
# each beside its baseline and prints one table. The same figures go to
#   <build>/system-figures.txt   one "name value unit" line each, for scripts.
#   bash bench/system.sh                 (BUILD=build-release MIN_TIME=1 STARTUP_RUNS=5)
#   NO_BUILD=1 BUILD=build bash bench/system.sh   measures an existing build as it is
#   JOBS=N caps the build's parallel jobs (default: every core)
# Start-up and peak memory need GNU time (bash scripts/setup.sh installs it).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build-release}
min_time=${MIN_TIME:-1}
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

if [ -z "${NO_BUILD:-}" ]; then
  jobs=${JOBS:-$(nproc)}
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" >/dev/null
  cmake --build "$build" -j "$jobs" --target system_bench render_bench player_bench bare_window stardash navmeshes >/dev/null
fi

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# Google Benchmark's console lines, one "BM_name real_ms key=value..." line each (counters
# with their k / m suffixes written out).
run() {
  "$build/bench/$1" --benchmark_min_time="$min_time" --benchmark_filter="$2" 2>/dev/null | awk '
    function num(v,  s) {
      s = substr(v, length(v)); v0 = v + 0
      if (s == "k") return v0 * 1e3; if (s == "M") return v0 * 1e6; if (s == "G") return v0 * 1e9
      if (s == "m") return v0 * 1e-3; if (s == "u") return v0 * 1e-6; if (s == "n") return v0 * 1e-9
      return v0
    }
    /^BM_/ {
      scale = ($3 == "ns") ? 1e-6 : ($3 == "us") ? 1e-3 : ($3 == "ms") ? 1 : ($3 == "s") ? 1e3 : 0
      line = $1 " " $2 * scale
      for (i = 7; i <= NF; i++) if (split($i, kv, "=") == 2) line = line " " kv[1] "=" num(kv[2])
      print line
    }'
}

echo "running the benchmarks (each at least ${min_time} s) ..." >&2
{
  run system_bench 'BM_PlayFrame|BM_LevelLoad'
  run render_bench 'BM_Frame_Render300|BM_Frame_RawGl'
  run player_bench 'BM_RunnerFrame_Ours'
} >"$out/bench.txt"

startup=""
if [ -x /usr/bin/time ]; then
  echo "start-up and peak memory ..." >&2
  startup=$(STARDASH="$build/app/stardash" BARE_WINDOW="$build/bench/bare_window" bash bench/startup.sh "${STARTUP_RUNS:-5}")
fi

awk -v startup="$startup" -v figures="$build/system-figures.txt" '
  { ms[$1] = $2; for (i = 3; i <= NF; i++) { split($i, kv, "="); c[$1, kv[1]] = kv[2] } }
  function row(what, ours, unit, base, how) {
    if (base != "" && base > 0) printf "%-44s %12.3f %-3s %12.3f %-3s %6.2f x  %s\n", what, ours, unit, base, unit, ours / base, how
    else printf "%-44s %12.3f %-3s %16s %8s  %s\n", what, ours, unit, "-", "", how
  }
  function fig(name, value, unit) { print name, value, unit > figures }
  END {
    printf "%-44s %16s %16s %8s  %s\n", "what", "ours", "baseline", "ratio", "baseline is"
    split("10 30 60 120 240", counts, " ")
    for (k = 1; k <= 5; k++) {
      o = "BM_PlayFrame_Ours/" counts[k]; r = "BM_PlayFrame_RawCrowdAndBullet/" counts[k]
      row("play frame, no drawing, " c[o, "guards"] " guards", ms[o] * 1000, "us", ms[r] * 1000,
          "raw DetourCrowd + Bullet, same agents, rules and bodies")
      fig("play_frame_" counts[k] "_us", ms[o] * 1000, "us")
      fig("play_frame_" counts[k] "_raw_us", ms[r] * 1000, "us")
    }
    row("play frame drawn at 720 x 1280", ms["BM_PlayFrame_Rendered720x1280"], "ms", "", "(no raw form of the whole level)")
    row("synthetic frame drawn at 720 x 1280", ms["BM_Frame_Render300Lit200Particles"], "ms",
        ms["BM_Frame_RawGlSameDrawing"], "raw GL, same draws and shaders")
    row("level load, cold: read, parse, create", ms["BM_LevelLoadCold_Ours"], "ms", ms["BM_LevelLoadCold_RawLibraries"],
        "raw JSON parse + plain objects + Detour + Bullet")
    row("level load, cached template", ms["BM_LevelLoadCached_Ours"], "ms", ms["BM_LevelLoadCached_RawLibraries"],
        "plain objects from parsed JSON + Detour + Bullet")
    row("heap allocations a frame, play, 240 guards", c["BM_PlayFrame_Ours/240", "allocs_per_frame"], "", "", "(must be 0)")
    row("heap allocations a frame, runner (engine)", c["BM_RunnerFrame_Ours", "allocs_per_frame"], "", "", "(must be 0)")
    fig("rendered_play_frame_ms", ms["BM_PlayFrame_Rendered720x1280"], "ms")
    fig("rendered_synthetic_frame_ms", ms["BM_Frame_Render300Lit200Particles"], "ms")
    fig("rendered_synthetic_frame_raw_gl_ms", ms["BM_Frame_RawGlSameDrawing"], "ms")
    fig("level_load_cold_ms", ms["BM_LevelLoadCold_Ours"], "ms")
    fig("level_load_cold_raw_ms", ms["BM_LevelLoadCold_RawLibraries"], "ms")
    fig("level_load_cached_ms", ms["BM_LevelLoadCached_Ours"], "ms")
    fig("level_load_cached_raw_ms", ms["BM_LevelLoadCached_RawLibraries"], "ms")
    fig("allocs_per_play_frame", c["BM_PlayFrame_Ours/240", "allocs_per_frame"], "allocations")
    fig("allocs_per_rendered_play_frame", c["BM_PlayFrame_Rendered720x1280", "allocs_per_frame"], "allocations")
    fig("allocs_per_runner_frame", c["BM_RunnerFrame_Ours", "allocs_per_frame"], "allocations")
    # bench/startup.sh: bare window, game first frame, game 200 paced frames (seconds, MB)
    if (startup != "") {
      k = split(startup, lines, "\n")
      # By their labels: bench/startup.sh prints the window drawing a triangle between them.
      for (i = 1; i <= k; i++) {
        n = (lines[i] ~ /^bare window, first frame/) ? 1 : (lines[i] ~ /^game, first frame/) ? 2 : (lines[i] ~ /^game, 200 paced/) ? 3 : 0
        if (n == 0) continue
        m = split(lines[i], w, " +")
        for (j = 1; j <= m; j++) if (w[j] == "s" && !(n in sec)) { sec[n] = w[j - 1]; mb[n] = w[j + 1] }
      }
      row("start to first frame and quit", sec[2], "s", sec[1], "bare SDL2 + GL ES 3 window")
      row("peak memory, first frame and quit", mb[2], "MB", mb[1], "bare SDL2 + GL ES 3 window")
      row("peak memory, 200 paced frames of play", mb[3], "MB", mb[1], "bare SDL2 + GL ES 3 window")
      fig("start_first_frame_s", sec[2], "s"); fig("start_first_frame_bare_s", sec[1], "s")
      fig("peak_rss_first_frame_mb", mb[2], "MB"); fig("peak_rss_play_mb", mb[3], "MB"); fig("peak_rss_bare_mb", mb[1], "MB")
    } else {
      print "(start-up and peak memory skipped: GNU time missing, bash scripts/setup.sh installs it)"
    }
  }' "$out/bench.txt"
echo "figures: $build/system-figures.txt" >&2
