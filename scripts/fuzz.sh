#!/usr/bin/env bash
# Builds the libFuzzer programs (Clang, AddressSanitizer and UndefinedBehaviorSanitizer,
# build-fuzz/) and runs each for SECONDS, a few at a time.
#   scripts/fuzz.sh SECONDS [TARGET...]     every target when none is named
# FUZZ_PARALLEL (default 4) targets run at once, one process each. The corpus grows in
# build-fuzz/corpus/<target>/ from run to run; inputs that crash, hang or run out of memory
# are written to build-fuzz/findings/<target>/ and named at the end. Exit 1 when there are any.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 1 ] || ! [[ "$1" =~ ^[0-9]+$ ]] || [ "$1" -lt 1 ]; then
  echo "usage: scripts/fuzz.sh SECONDS [TARGET...]" >&2
  exit 2
fi
seconds=$1
shift
bash scripts/setup.sh fuzz
source scripts/jobs.sh
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake --preset fuzz "${launcher[@]}" >/dev/null
cmake --build --preset fuzz -j "$(parallel_jobs 1000)"

out=build-fuzz
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for p in "$out"/fuzz/fuzz_*; do targets+=("${p##*/fuzz_}"); done
fi
rm -rf "$out/seeds"
"$out/fuzz/sd_fuzz_replay" --seeds "$out/seeds" >/dev/null

export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
run_one() {
  local t=$1 seconds=$2 out=$3
  rm -rf "$out/findings/$t"
  mkdir -p "$out/corpus/$t" "$out/findings/$t" "$out/logs"
  # -rss_limit_mb and -malloc_limit_mb turn unbounded memory into a finding; -timeout a
  # hang or a quadratic input into one. Level templates are large: -max_len keeps mutation
  # fast, seeds longer than it are cut.
  local execs time start=$SECONDS
  "$out/fuzz/fuzz_$t" "$out/corpus/$t" "$out/seeds/$t" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -malloc_limit_mb=1024 -max_len=65536 -dict=fuzz/json.dict \
    -artifact_prefix="$out/findings/$t/" -print_final_stats=1 >"$out/logs/$t.log" 2>&1 || true
  local took=$((SECONDS - start))
  execs=$(awk '/stat::number_of_executed_units/ {print $2}' "$out/logs/$t.log" | tail -1)
  time=$(awk '/stat::slowest_unit_time_sec/ {print $2}' "$out/logs/$t.log" | tail -1)
  local found
  found=$(find "$out/findings/$t" -type f | wc -l)
  printf '%-16s %10s runs in %ss, slowest input %ss, corpus %s files, findings %s\n' "$t" "${execs:-?}" "$took" \
    "${time:-?}" "$(find "$out/corpus/$t" -type f | wc -l)" "$found"
}
export -f run_one
printf '%s\n' "${targets[@]}" | xargs -P "${FUZZ_PARALLEL:-4}" -I{} bash -c 'run_one "$@"' _ {} "$seconds" "$out"

findings=$(for t in "${targets[@]}"; do find "$out/findings/$t" -type f; done | sort)
if [ -n "$findings" ]; then
  echo "findings (reproduce with $out/fuzz/fuzz_TARGET FILE; logs in $out/logs/):"
  echo "$findings"
  exit 1
fi
