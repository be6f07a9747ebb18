# Sourced by the scripts: phase <name> <command>... runs the command and, when
# TEGVALD_TIMINGS names a file, appends a line to it: the name, then the wall,
# user and system seconds the command and its children took.

# Sets _phase_cpu_now to the processor seconds (user, system) of the finished
# children so far. `times` must run in this shell itself: in a pipe or in
# $(...) it would count a subshell's children.
_phase_cpu() {
  local file
  file=$(mktemp)
  times >"$file"
  _phase_cpu_now=$(tail -n 1 "$file" | awk '{
    for (i = 1; i <= 2; i++) { split($i, t, /[ms]/); v[i] = t[1] * 60 + t[2] }
    printf "%.1f %.1f\n", v[1], v[2] }')
  rm -f "$file"
}

phase() {
  local name=$1 start cpu0 cpu1 status=0
  shift
  start=$(date +%s.%N)
  _phase_cpu
  cpu0=$_phase_cpu_now
  "$@" || status=$?
  _phase_cpu
  cpu1=$_phase_cpu_now
  if [ -n "${TEGVALD_TIMINGS:-}" ]; then
    awk -v name="$name" -v start="$start" -v now="$(date +%s.%N)" -v a="$cpu0" -v b="$cpu1" -v status="$status" 'BEGIN {
      split(a, x, " "); split(b, y, " ")
      printf "%s\t%.0f\t%.0f\t%.0f\t%s\n", name, now - start, y[1] - x[1], y[2] - x[2], status }' >>"$TEGVALD_TIMINGS"
  fi
  return $status
}
