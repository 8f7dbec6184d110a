#!/usr/bin/env bash
# Idle CPU of the home screen in a real window: the game is started in a fresh save folder under
# Xvfb (Mesa's software GL where there is no GPU), left for the boot to reach home, then its CPU
# time is read from /proc/PID/stat over a quiet stretch and given as a share of one core.
#
#     bench/idle_cpu.sh [QUILLO_BINARY] [SECONDS]      (defaults: build/quillo, 20)
set -euo pipefail
QUILLO=${1:-build/quillo}
IDLE=${2:-20}
SETTLE=${SETTLE:-6}
DATA=$(mktemp -d)
trap 'rm -rf "$DATA"' EXIT

xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
    SDL_AUDIODRIVER=dummy "$0" --data-dir "$1" --window 540x960 & echo $! > "$1/pid"; wait' \
    "$QUILLO" "$DATA" >/dev/null 2>&1 &
RUNNER=$!
for _ in $(seq 50); do [ -s "$DATA/pid" ] && break; sleep 0.1; done
PID=$(cat "$DATA/pid")
ticks() { awk '{print $14 + $15}' "/proc/$PID/stat"; }
sleep "$SETTLE"
T0=$(ticks)
sleep "$IDLE"
T1=$(ticks)
kill "$PID" 2>/dev/null || true
wait "$RUNNER" 2>/dev/null || true
awk -v a="$T0" -v b="$T1" -v hz="$(getconf CLK_TCK)" -v s="$IDLE" \
    'BEGIN { printf "idle CPU of the home screen over %d s: %.2f %% of a core\n", s, 100 * (b - a) / hz / s }'
