#!/usr/bin/env bash
# Peak resident memory (VmHWM, as getrusage's maxrss) of the game as players run it:
#  - headless: an autoplayed game of each mode for 3000 frames;
#  - in a window under Xvfb: the same games, beside bare_window measured in the same X server,
#    showing one full-window picture on the window's own surface (the way the game draws) and
#    as a texture on Mesa's software GL (the renderer the game used to draw through).
#
#     bench/memory_peak.sh [BUILD_DIR] [FRAMES]      (defaults: build, 3000)
set -euo pipefail
BUILD=${1:-build}
FRAMES=${2:-3000}
QUILLO=${QUILLO:-$BUILD/quillo}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export SDL_AUDIODRIVER=dummy

peak() { /usr/bin/time -f "%M" -o "$WORK/kb" "$@" >/dev/null 2>&1 || true; echo $(( $(tail -1 "$WORK/kb") / 1024 )); }

line="headless, $FRAMES frames of autoplay, VmHWM MB:"
for mode in Freeplay Challenge Memory Level; do
    line+=" $mode $(SDL_VIDEODRIVER=dummy peak "$QUILLO" --headless --autoplay --mode $mode --frames "$FRAMES" --seed 7 --data-dir "$WORK/h-$mode")"
done
echo "$line"

# xvfb-run hands on no shell functions: the window half runs as a script of its own.
cat > "$WORK/window.sh" <<'INNER'
WORK=$1 BUILD=$2 QUILLO=$3 FRAMES=$4
peak() { /usr/bin/time -f "%M" -o "$WORK/kb" "$@" >/dev/null 2>&1 || true; echo $(( $(tail -1 "$WORK/kb") / 1024 )); }
line="window under Xvfb, VmHWM MB: bare_window surface $(peak "$BUILD/bare_window" 600 540x960 surface)"
line+=" bare_window GL $(peak "$BUILD/bare_window" 600 540x960 renderer)"
for mode in Freeplay Challenge Memory Level; do
    line+=" $mode $(peak "$QUILLO" --window 540x960 --autoplay --mode $mode --frames "$FRAMES" --seed 7 --data-dir "$WORK/w-$mode")"
done
line+=" home-idle $(peak "$QUILLO" --window 540x960 --frames 120 --data-dir "$WORK/w-home")"
echo "$line"
INNER
xvfb-run -a -s "-screen 0 1280x1024x24" bash "$WORK/window.sh" "$WORK" "$BUILD" "$QUILLO" "$FRAMES"
