#!/usr/bin/env bash
# The desktop program's start-up against a bare Qt window (bare_qt_window):
# the time from the start of the process to its first window mapped on the
# screen, for each in turn, alternating, RUNS times (20). Prints the medians
# and their ratio, and fails when the ratio is above 1.1.
#
#   bash bench/startup_bench.sh [BUILD_DIR]      (build/default by default)
#
# Runs on the display in DISPLAY, else on a virtual one (Xvfb) of its own.
# The window is found with xdotool as soon as it is viewable.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/default}
runs=${RUNS:-20}
program=$build/app/fotovuelo
bare=$build/bench/bare_qt_window
for tool in "$program" "$bare"; do
  [ -x "$tool" ] || { echo "startup_bench: $tool is not built" >&2; exit 2; }
done
command -v xdotool >/dev/null || { echo "startup_bench: xdotool is missing" >&2; exit 2; }

scratch=$(mktemp -d)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  # The server picks a free display number and says which.
  Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 200); do [ -s "$scratch/display" ] && break; sleep 0.05; done
  [ -s "$scratch/display" ] || { echo "startup_bench: Xvfb did not start" >&2; exit 2; }
  export DISPLAY=:$(head -n1 "$scratch/display")
fi
# The program's state (recent files, recovery copies) in a folder of the run's own.
export XDG_STATE_HOME=$scratch/state XDG_CONFIG_HOME=$scratch/config
unset QT_QPA_PLATFORM

# Microseconds from the start to the first viewable window named $1.
first_window() {
  local name=$1
  shift
  local start end pid
  start=$(date +%s%N)
  "$@" >/dev/null 2>>"$scratch/errors" &
  pid=$!
  until xdotool search --onlyvisible --name "$name" >/dev/null 2>&1; do
    if ! kill -0 "$pid" 2>/dev/null || [ $(($(date +%s%N) - start)) -gt 30000000000 ]; then
      echo "startup_bench: $1 showed no window named \"$name\"" >&2
      tail -n 5 "$scratch/errors" >&2
      kill "$pid" 2>/dev/null
      exit 1
    fi
  done
  end=$(date +%s%N)
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null || true
  echo $(((end - start) / 1000))
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

: >"$scratch/program" && : >"$scratch/bare"
first_window "bare Qt window" "$bare" >/dev/null  # the libraries into the page cache
first_window "Vuelo Fotogram" "$program" >/dev/null
for _ in $(seq "$runs"); do
  first_window "Vuelo Fotogram" "$program" >>"$scratch/program"
  first_window "bare Qt window" "$bare" >>"$scratch/bare"
done
program_ms=$(median <"$scratch/program" | awk '{ printf "%.1f", $1 / 1000 }')
bare_ms=$(median <"$scratch/bare" | awk '{ printf "%.1f", $1 / 1000 }')
ratio=$(awk -v a="$program_ms" -v b="$bare_ms" 'BEGIN { printf "%.3f", a / b }')
echo "first window, median of $runs: fotovuelo $program_ms ms, bare Qt window $bare_ms ms, ratio $ratio"
awk -v r="$ratio" 'BEGIN { exit !(r <= 1.1) }' || { echo "startup_bench: the ratio is above 1.1" >&2; exit 1; }
