#!/usr/bin/env bash
# Builds the game and its tests with the address and undefined-behaviour sanitizers and runs the
# suite and a short headless game of each mode under them. Any report stops the program that made
# it, so a test or a game with one fails.
#   scripts/check-sanitized.sh [BUILD_DIR]   (default: build-sanitize)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-sanitize}"
jobs="$(nproc)"
# Without -Werror: GCC 12 warns falsely (-Wmaybe-uninitialized inside the standard library) when the
# sanitizers are on; CI's plain build holds the warnings at zero. -O1 -g1 builds in half the time
# of -O2 -g and still gives every report its file and line.
export CXXFLAGS="$(echo "${CXXFLAGS:-}" | sed 's/-Werror//g')"
export ASAN_OPTIONS="check_initialization_order=1:strict_init_order=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"  # UBSan only prints unless told to stop
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
  -DQUILLO_SANITIZE=ON >/dev/null
cmake --build "$build" -j"$jobs" --target quillo quillo_tests fuzz_designer_data game_data game_music
# The browser test is left out: it builds and plays the browser version, which has no sanitizers.
ctest --test-dir "$build" --output-on-failure -j"$jobs" -E '^WebGame\.'
games="$(mktemp -d)"
trap 'rm -rf "$games"' EXIT
for mode in Freeplay Challenge Memory Level; do
  "$build/quillo" --headless --autoplay --mode "$mode" --frames 1800 --seed 7 --data-dir "$games/$mode" \
    > "$games/$mode.out" 2>&1 || { echo "the sanitized $mode game failed"; cat "$games/$mode.out"; exit 1; }
done
echo "sanitized: suite and a game of each mode passed ($build)"
