// One frame of the result screen after a won Level game, against the 60 Hz budget of 16.7 ms:
// logic plus drawing the frame offscreen at 540x960. The screen's entrance (the card springing in,
// the fade, the counting score, the confetti) is played again every two seconds, so the measure
// holds its moving frames as well as its still ones. Goal: under 2 ms.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "FrameBudget.h"

#include "../tests/GameSceneFixture.h"
#include "art/BackdropArt.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/WorldRenderer.h"
#include "gameplay/UI_Ingame.h"
#include "progression/GamePlayController.h"
#include "progression/PlayResultManager.h"
#include "progression/UI_UnlockReward.h"

namespace {

void BM_ResultFrameAfterAWin(benchmark::State& state) {
    Log::SetQuiet(true);
    GameSceneFixture f(GameMode::Level, SkinName::Rabit, SkinName::Background_1, 1);
    auto* flow = GamePlayController::Instance();
    auto* result = f.world.FindFirst<PlayResultManager>();
    auto* fragment = f.world.FindFirst<UI_UnlockReward>();
    if (!flow || !result || !fragment || !f.game) {
        state.SkipWithError("the game scene has no play flow");
        return;
    }
    // The theme's picture, as the scene transitions hand it on when the game comes from home.
    flow->backgroundResult->SetSprite(BackdropArt::Theme(0));
    f.Run(6.0f);  // past the start countdown, a stage or two
    // Two stars held when the level's timer runs out: the game ends the way it ends in play, so
    // no timer is left running under the result to end it a second time.
    f.game->curStar = 2;
    // Through the fragment popup to the result, as a player taps on.
    if (!f.RunUntil([&] { return fragment->btn_Claim->gameObject()->activeInHierarchy(); }, 30.0f)) {
        state.SkipWithError("the fragment popup never offered its button");
        return;
    }
    fragment->btn_Claim->OnPointerClick();
    if (!f.RunUntil([&] { return result->gameObject()->activeInHierarchy(); }, 3.0f)) {
        state.SkipWithError("the result screen never opened");
        return;
    }
    UI_Ingame* ui = UI_Ingame::Instance();
    f.DrawEveryFrame();
    const WorldRenderer& renderer = f.world.Service<WorldRenderer>();
    long frames = 0, entrances = 0, drawn = 0;
    for (auto _ : state) {
        if (++frames % 120 == 0) {
            ui->PanelFaceIn();
            ++entrances;
        }
        f.world.Step(1.0f / 60);
        drawn += renderer.drewLastFrame();
    }
    if (!result->gameObject()->activeInHierarchy() || GlobalVariable::g_CurrentUI != UIID::PlayResult)
        state.SkipWithError("the result screen was left or covered while measured");
    ReportFrameBudget(state);
    state.counters["entrances"] = static_cast<double>(entrances);
    // The frames that were drawn (the rest looked exactly like the one before and cost no drawing).
    state.counters["drawn_pct"] = 100.0 * static_cast<double>(drawn) / static_cast<double>(std::max(frames, 1L));
}

}  // namespace

BENCHMARK(BM_ResultFrameAfterAWin)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
