# Sourced by the build and test scripts: how many jobs this machine can run at once.
# Usage: parallel_jobs MB_PER_JOB  -> the cores, fewer when the free memory would not hold
# that many jobs of MB_PER_JOB each; SD_JOBS overrides.
parallel_jobs() {
  if [ -n "${SD_JOBS:-}" ]; then
    echo "$SD_JOBS"
    return
  fi
  local cores mem_kb by_mem
  cores=$(nproc 2>/dev/null || echo 2)
  mem_kb=$(awk '/^MemAvailable:/ {print $2}' /proc/meminfo 2>/dev/null || echo 0)
  if [ "${mem_kb:-0}" -gt 0 ]; then
    by_mem=$(( mem_kb / 1024 / $1 ))
    [ "$by_mem" -lt 1 ] && by_mem=1
    [ "$by_mem" -lt "$cores" ] && cores=$by_mem
  fi
  echo "$cores"
}
