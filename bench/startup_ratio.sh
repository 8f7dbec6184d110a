#!/usr/bin/env bash
# Start-up against a yardstick, in pairs: `quillo --headless --frames 3` (process start to the
# home screen's first frame, then quit) beside bare_text_frame (a trivial SDL program that opens
# the same subsystems and draws one frame of text). Runs alternate, so machine noise falls on
# both; the medians and their ratio are printed, for a returning player's start (the save exists)
# and a first start (the save is made from the template).
#
#     bench/startup_ratio.sh [BUILD_DIR] [PAIRS]      (defaults: build, 21)
set -euo pipefail
BUILD=${1:-build}
PAIRS=${2:-21}
QUILLO=${QUILLO:-$BUILD/quillo}
BARE=$BUILD/bare_text_frame
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

ms() { local t0 t1; t0=$(date +%s%N); "$@" >/dev/null 2>&1; t1=$(date +%s%N); echo $(((t1 - t0) / 1000)); }
median() { sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }

"$QUILLO" --headless --frames 3 --data-dir "$WORK/returning" >/dev/null 2>&1  # the save a returning player has
: > "$WORK/bare"; : > "$WORK/game"; : > "$WORK/first"
for i in $(seq "$PAIRS"); do
    if ((i % 2)); then
        ms "$BARE" >> "$WORK/bare"
        ms "$QUILLO" --headless --frames 3 --data-dir "$WORK/returning" >> "$WORK/game"
    else
        ms "$QUILLO" --headless --frames 3 --data-dir "$WORK/returning" >> "$WORK/game"
        ms "$BARE" >> "$WORK/bare"
    fi
    ms "$QUILLO" --headless --frames 3 --data-dir "$WORK/first-$i" >> "$WORK/first"
done
B=$(median < "$WORK/bare"); G=$(median < "$WORK/game"); F=$(median < "$WORK/first")
awk -v b="$B" -v g="$G" -v f="$F" -v n="$PAIRS" 'BEGIN {
    printf "%d pairs, medians: bare SDL text frame %.1f ms, quillo to home %.1f ms (ratio %.2f), first start %.1f ms (ratio %.2f)\n",
        n, b / 1000, g / 1000, g / b, f / 1000, f / b }'
