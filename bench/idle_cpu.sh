#!/usr/bin/env bash
# Idle CPU of the home screen in a real window: the game is started in a fresh save folder under
# Xvfb and given no input at all. It is first left to
# sit for SETTLE seconds (default 12: the boot, the 5 s the home's gentle motions keep playing
# after the last input, the 1.5 s they take to come to rest, and a margin for a busy machine);
# then its CPU time is read from /proc/PID/stat over SECONDS and given as a share of one core,
# for the whole process and for the game's own thread (the rest is the sound mixer playing the
# home's music).
#
#     bench/idle_cpu.sh [QUILLO_BINARY] [SECONDS]      (defaults: build/quillo, 20; SETTLE=12)
set -euo pipefail
QUILLO=${1:-build/quillo}
IDLE=${2:-20}
SETTLE=${SETTLE:-12}
DATA=$(mktemp -d)
trap 'rm -rf "$DATA"' EXIT

xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
    SDL_AUDIODRIVER=dummy "$0" --data-dir "$1" --window 540x960 & echo $! > "$1/pid"; wait' \
    "$QUILLO" "$DATA" >/dev/null 2>&1 &
RUNNER=$!
for _ in $(seq 50); do [ -s "$DATA/pid" ] && break; sleep 0.1; done
PID=$(cat "$DATA/pid")
ticks() { awk '{print $14 + $15}' "$1"; }
sleep "$SETTLE"
P0=$(ticks "/proc/$PID/stat"); M0=$(ticks "/proc/$PID/task/$PID/stat")
sleep "$IDLE"
P1=$(ticks "/proc/$PID/stat"); M1=$(ticks "/proc/$PID/task/$PID/stat")
kill "$PID" 2>/dev/null || true
wait "$RUNNER" 2>/dev/null || true
awk -v p0="$P0" -v p1="$P1" -v m0="$M0" -v m1="$M1" -v hz="$(getconf CLK_TCK)" -v s="$IDLE" -v w="$SETTLE" 'BEGIN {
    printf "idle CPU of the home screen over %d s, after %d s without input: %.2f %% of a core (game thread %.2f %%)\n",
        s, w, 100 * (p1 - p0) / hz / s, 100 * (m1 - m0) / hz / s }'
