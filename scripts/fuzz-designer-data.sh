#!/usr/bin/env bash
# Fuzzes every designer file and the reward text: a million inputs each by default.
#   scripts/fuzz-designer-data.sh [INPUTS]
# With clang it builds the target for libFuzzer with the address sanitizer (build-fuzz/; clang 14
# cannot build this code with fuzzer coverage and the undefined-behaviour sanitizer together, so
# undefined behaviour is the sanitizer build's: its test suite runs the mutating driver); without
# clang it runs the plain mutating driver of the normal build.
# Prints, per kind, the inputs run and the time taken; exits non-zero on any crash or finding.
set -euo pipefail
cd "$(dirname "$0")/.."
INPUTS="${1:-1000000}"
KINDS=(items skins levels daily wheel offers reward)
if command -v clang++ >/dev/null 2>&1; then
  cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DQUILLO_LIBFUZZER=ON -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address" >/dev/null
  cmake --build build-fuzz -j"$(nproc)" --target fuzz_designer_data_libfuzzer >/dev/null
  for kind in "${KINDS[@]}"; do
    corpus="build-fuzz/corpus-$kind"
    mkdir -p "$corpus"
    if [ "$kind" = reward ]; then printf 'Gold:60|Diamond:5' > "$corpus/seed"; else cp "assets/$kind.json" "$corpus/seed"; fi
    start=$(date +%s)
    QUILLO_ASSETS="$PWD/assets" QUILLO_FUZZ_KIND="$kind" ./build-fuzz/fuzz_designer_data_libfuzzer \
      -runs="$INPUTS" -max_len=65536 -timeout=10 -print_final_stats=1 "$corpus" 2> "build-fuzz/fuzz-$kind.log" \
      || { tail -40 "build-fuzz/fuzz-$kind.log"; exit 1; }
    echo "$kind: $INPUTS inputs in $(( $(date +%s) - start )) s, no crash, no hang, no address-sanitizer finding (libFuzzer)"
  done
else
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build -j"$(nproc)" --target fuzz_designer_data >/dev/null
  for kind in "${KINDS[@]}"; do
    start=$(date +%s)
    ./build/fuzz_designer_data --assets assets --scratch build/fuzz-scratch --inputs "$INPUTS" --kind "$kind"
    echo "$kind: $INPUTS inputs in $(( $(date +%s) - start )) s (mutating driver)"
  done
fi
