#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ and runs each for SECONDS
# (default 30), six at a time, from the seed corpus in fuzz/corpus/. New inputs go to
# build-fuzz/corpus/, a crashing input to build-fuzz/crash-*; the seeds stay as committed.
#   scripts/fuzz.sh [SECONDS] [TARGET...]     targets: music keys random numbers text decimals
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(music keys random numbers text decimals)
out=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$out" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNOVALIK_FUZZ=ON -DNOVALIK_TESTS=OFF >/dev/null
cmake --build "$out" -j"$(nproc)" --target "${targets[@]/#/fuzz_}" >/dev/null

run() {
  local name=$1
  mkdir -p "$out/corpus/$name"
  "$out/fuzz/fuzz_$name" -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 \
    -artifact_prefix="$out/crash-$name-" "$out/corpus/$name" "fuzz/corpus/$name" > "$out/fuzz_$name.log" 2>&1
}

pids=()
status=0
for name in "${targets[@]}"; do
  run "$name" &
  pids+=($!)
  if [ ${#pids[@]} -eq 6 ]; then
    for p in "${pids[@]}"; do wait "$p" || status=1; done
    pids=()
  fi
done
for p in "${pids[@]}"; do wait "$p" || status=1; done
for name in "${targets[@]}"; do
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$out/fuzz_$name.log")
  echo "fuzz $name: ${execs:-?} executions$(grep -q 'ERROR\|==ABORT\|deadly signal' "$out/fuzz_$name.log" && echo ', FAILED, see '"$out/fuzz_$name.log")"
done
exit "$status"
