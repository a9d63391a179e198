#!/usr/bin/env bash
# Fuzzes with clang's libFuzzer under AddressSanitizer and
# UndefinedBehaviorSanitizer. The fuzzers are built by CMake (preset fuzz, in
# build/fuzz) from the same library targets as the product.
#
#   bash scripts/fuzz.sh [calculo|calc_cli|flightfile|area|all] [seconds]   (default: all 60)
#
# Each target first replays its committed corpus (tests/fuzz/corpus/TARGET),
# then fuzzes for the given seconds from a working copy of it under
# build/fuzz/TARGET; "all" runs the targets side by side. A crash leaves its
# input as build/fuzz/TARGET/crash-* and the script fails.
set -euo pipefail
cd "$(dirname "$0")/.."
which=${1:-all}
seconds=${2:-60}

# The fuzzers are CMake targets (tests/fuzz/CMakeLists.txt) built on the
# product's own libraries by the preset fuzz: clang, libFuzzer, ASan + UBSan.
build() {
  local targets=()
  for target in "$@"; do
    case "${target}" in
      calculo | calc_cli | flightfile | area) targets+=("${target}_fuzz") ;;
      *) echo "fuzz.sh: unknown target '${target}' (calculo, calc_cli, flightfile, area or all)" >&2; exit 2 ;;
    esac
  done
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz -j "$(nproc)" --target "${targets[@]}"
}

run() {
  local target=$1 out=build/fuzz/$1
  local corpus=tests/fuzz/corpus/${target}
  # Flight files are worth fuzzing past their longest line.
  local max_len=4096
  [ "${target}" = flightfile ] && max_len=9000
  echo "== fuzz ${target}: replay $(ls "${corpus}" | wc -l) committed inputs"
  "${out}/fuzzer" -runs=0 "${corpus}" > "${out}/replay.log" 2>&1 ||
    { cat "${out}/replay.log" >&2; return 1; }
  mkdir -p "${out}/corpus"
  cp -n "${corpus}"/* "${out}/corpus/"
  echo "== fuzz ${target}: ${seconds} s"
  (cd "${out}" && ./fuzzer -max_total_time="${seconds}" -print_final_stats=1 \
     -max_len="${max_len}" -timeout=10 -rss_limit_mb=2048 corpus) > "${out}/fuzz.log" 2>&1 ||
    { tail -n 60 "${out}/fuzz.log" >&2; return 1; }
  grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb)|DONE' "${out}/fuzz.log" |
    sed "s/^/   ${target}: /"
}

case "${which}" in
  all) targets=(calculo calc_cli flightfile area) ;;
  *) targets=("${which}") ;;
esac
build "${targets[@]}"
pids=()
for target in "${targets[@]}"; do
  run "${target}" &
  pids+=($!)
done
status=0
for pid in "${pids[@]}"; do
  wait "${pid}" || status=1
done
exit "${status}"
