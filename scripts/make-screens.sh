#!/usr/bin/env bash
# Pictures of the game's screens, made by the real program running headless, into docs/screens/.
# Every picture starts from a fresh save of its own (crafted by the run itself where a screen needs
# one), with a fixed seed, so the pictures follow the code and never a stale save.
#
#   scripts/make-screens.sh                 all pictures, 540x960
#   SIZE=1080x1920 scripts/make-screens.sh  the same at full phone size
#   QUILLO=path/to/quillo scripts/...       another build of the game
#
# Frame numbers: the boot reaches home after about 20 frames and its fade is over by frame 60;
# a card flip takes 22 frames (0.36 s); the start countdown of a game takes about 4 s.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
game=${QUILLO:-$root/build/quillo}
size=${SIZE:-540x960}
out=$root/docs/screens
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [[ ! -x $game ]]; then
    echo "No game at $game: build it first (cmake --build build)" >&2
    exit 1
fi
mkdir -p "$out"

made=0
skipped=0
# shot NAME FRAMES [quillo options...]: one picture, docs/screens/NAME.png.
shot() {
    local name=$1 frames=$2
    shift 2
    local data=$work/$name
    mkdir -p "$data"
    if "$game" --headless --seed 7 --window "$size" --data-dir "$data" --frames "$frames" \
        --screenshot "$out/$name.png" "$@" >"$data/run.log" 2>&1; then
        echo "  $name.png"
        made=$((made + 1))
    else
        # A screen this version does not have yet is refused by the program: say so, leave no
        # picture of something else under its name, and go on.
        rm -f "$out/$name.png"
        echo "  $name.png skipped: $(tail -n 1 "$data/run.log")"
        skipped=$((skipped + 1))
    fi
}

echo "Pictures into $out ($size):"

# The home screen: the mode carousel, the toy on show, the season bar and the menu buttons.
shot home 90
# Two cards on (Right, Right): Challenge, still locked on a fresh save; Enter presses play and
# the warning comes up with the failure cue.
shot home-locked-warning 135 --press 60:Right --press 90:Right --press 120:Return
# The card halfway through its flip, from Freeplay to Level.
shot carousel-flip 68 --press 60:Right
# The level grid over the home screen.
shot level-grid 90 --screen Level

# Playing.
shot game-freeplay 420 --mode Freeplay --autoplay
shot game-level 600 --level 1 --autoplay
shot pause 420 --mode Freeplay --press 400:Escape

# The economy's screens, opened on the home screen.
shot shop 90 --screen Shop
shot daily 90 --screen Daily
shot wheel 90 --screen Gacha
shot settings 90 --screen Setting
# The money screens in the states a player meets (a bought and equipped model, the warning, the
# wheel mid-spin and its prize, the calendar on day 3), drawn by their picture tests.
tests=${QUILLO_TESTS:-$root/build/quillo_tests}
if [[ -x $tests ]] && QUILLO_SCREEN_DIR=$out "$tests" --gtest_filter='EconomyPictures.*' >"$work/economy.log" 2>&1; then
    echo "  shop-bought-and-equipped.png shop-not-enough-money.png wheel-mid-spin.png wheel-prize.png daily-day-3.png"
    made=$((made + 5))
else
    echo "  the money screens' pictures skipped: $(tail -n 1 "$work/economy.log" 2>/dev/null)"
    skipped=$((skipped + 1))
fi

# The end of a Level game, played by the autoplayer from a fresh save: level 1's 20 s run out
# about frame 1480; the fragment popup's cover stands still 1.25 s, then fills for 0.5 s; the
# autoplayer looks at each screen for 1.2 s before it presses on.
shot fragment-popup 1560 --level 1 --autoplay
shot result-won 1700 --level 1 --autoplay
# The screens no key reaches from a fresh save (a level lost, level 5 won, give up and the settings
# from the pause screen), drawn by their picture tests on the real scenes.
if [[ -x $tests ]] && QUILLO_SCREEN_DIR=$work/flow "$tests" \
    --gtest_filter='PlayFlowPictures.*:PauseScreenPictures.*' >"$work/flow.log" 2>&1; then
    cp "$work/flow/flow_result_lost.png" "$out/result-lost.png"
    cp "$work/flow/flow_mode_unlocked.png" "$out/mode-unlocked.png"
    cp "$work/flow/give_up.png" "$out/give-up.png"
    cp "$work/flow/settings_in_game.png" "$out/settings-in-game.png"
    echo "  result-lost.png mode-unlocked.png give-up.png settings-in-game.png"
    made=$((made + 4))
else
    echo "  the lost result, mode-unlocked and give-up pictures skipped: $(tail -n 1 "$work/flow.log" 2>/dev/null)"
    skipped=$((skipped + 1))
fi

echo "$made made, $skipped skipped."
