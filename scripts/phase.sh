# Sourced by the scripts: phase <name> <command>... runs the command and, when
# TEGVALD_TIMINGS names a file, appends a line to it: the name, then the wall,
# user and system seconds the command and its children took.

# The processor seconds (user, system) of the finished children so far.
_phase_cpu() {
  times | tail -n 1 | awk '{
    for (i = 1; i <= 2; i++) { split($i, t, /[ms]/); v[i] = t[1] * 60 + t[2] }
    printf "%.1f %.1f\n", v[1], v[2] }'
}

phase() {
  local name=$1 start cpu0 cpu1 status=0
  shift
  start=$(date +%s.%N)
  cpu0=$(_phase_cpu)
  "$@" || status=$?
  cpu1=$(_phase_cpu)
  if [ -n "${TEGVALD_TIMINGS:-}" ]; then
    awk -v name="$name" -v start="$start" -v now="$(date +%s.%N)" -v a="$cpu0" -v b="$cpu1" -v status="$status" 'BEGIN {
      split(a, x, " "); split(b, y, " ")
      printf "%s\t%.0f\t%.0f\t%.0f\t%s\n", name, now - start, y[1] - x[1], y[2] - x[2], status }' >>"$TEGVALD_TIMINGS"
  fi
  return $status
}
