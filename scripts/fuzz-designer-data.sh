#!/usr/bin/env bash
# Fuzzes every designer file and the reward text: a million inputs each by default.
#   scripts/fuzz-designer-data.sh [INPUTS] [SECONDS]
# SECONDS caps each kind's run (libFuzzer's -max_total_time); the kinds run side by side.
# With clang it builds the target for libFuzzer with the address sanitizer (build-fuzz/; clang 14
# cannot build this code with fuzzer coverage and the undefined-behaviour sanitizer together, so
# undefined behaviour is the sanitizer build's: its test suite runs the mutating driver); without
# clang it runs the plain mutating driver of the normal build.
# Prints, per kind, the inputs run and the time taken; exits non-zero on any crash or finding.
set -euo pipefail
cd "$(dirname "$0")/.."
INPUTS="${1:-1000000}"
SECONDS_CAP="${2:-0}"
KINDS=(items skins levels daily wheel offers reward)
if command -v clang++ >/dev/null 2>&1; then
  cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DQUILLO_LIBFUZZER=ON -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address" >/dev/null
  cmake --build build-fuzz -j"$(nproc)" --target fuzz_designer_data_libfuzzer >/dev/null
  run_kind() {
    local kind="$1" corpus="build-fuzz/corpus-$1" start
    mkdir -p "$corpus"
    if [ "$kind" = reward ]; then printf 'Gold:60|Diamond:5' > "$corpus/seed"; else cp "assets/$kind.json" "$corpus/seed"; fi
    start=$(date +%s)
    if ! QUILLO_ASSETS="$PWD/assets" QUILLO_FUZZ_KIND="$kind" ./build-fuzz/fuzz_designer_data_libfuzzer \
      -runs="$INPUTS" -max_total_time="$SECONDS_CAP" -max_len=65536 -timeout=10 -print_final_stats=1 "$corpus" \
      2> "build-fuzz/fuzz-$kind.log"; then
      echo "$kind: FAILED"; tail -40 "build-fuzz/fuzz-$kind.log"; return 1
    fi
    local ran
    ran=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "build-fuzz/fuzz-$kind.log" | grep -o '[0-9]*$')
    echo "$kind: $ran inputs in $(( $(date +%s) - start )) s, no crash, no hang, no address-sanitizer finding (libFuzzer)"
  }
  pids=()
  for kind in "${KINDS[@]}"; do run_kind "$kind" & pids+=($!); done
  failed=0
  for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
  exit "$failed"
else
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build -j"$(nproc)" --target fuzz_designer_data >/dev/null
  for kind in "${KINDS[@]}"; do
    start=$(date +%s)
    ./build/fuzz_designer_data --assets assets --scratch build/fuzz-scratch --inputs "$INPUTS" --kind "$kind"
    echo "$kind: $INPUTS inputs in $(( $(date +%s) - start )) s (mutating driver)"
  done
fi
