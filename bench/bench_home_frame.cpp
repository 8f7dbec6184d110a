// One frame of the home screen while its mode carousel keeps turning (a new flip starts as soon as
// the last one ends), against the 60 Hz budget of 16.7 ms: logic plus drawing the frame offscreen
// at 540x960. Goal: under 2 ms.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "FrameBudget.h"

#include "../tests/GameSceneFixture.h"
#include "engine/WorldRenderer.h"
#include "progression/UI_Scroller.h"

namespace {

void BM_HomeFrameWithCarouselFlipping(benchmark::State& state) {
    Log::SetQuiet(true);
    GameSceneFixture f(GameMode::Freeplay, SkinName::Rabit, SkinName::Background_1, 1, GlobalVariable::g_Scene_Home);
    f.Run(1.0f);  // the toy lights its stage, the scene settles
    auto* carousel = f.world.FindFirst<UI_Scroller>();
    if (!carousel) {
        state.SkipWithError("no carousel on the home screen");
        return;
    }
    f.DrawEveryFrame();
    const WorldRenderer& renderer = f.world.Service<WorldRenderer>();
    long frames = 0, flips = 0, drawn = 0;
    for (auto _ : state) {
        if (carousel->canSwipe) {
            carousel->OnSwipe("LEFT");
            ++flips;
        }
        f.world.Step(1.0f / 60);
        ++frames;
        drawn += renderer.drewLastFrame();
    }
    ReportFrameBudget(state);
    state.counters["flips"] = static_cast<double>(flips);
    // The frames that were drawn (the rest looked exactly like the one before and cost no drawing).
    state.counters["drawn_pct"] = 100.0 * static_cast<double>(drawn) / static_cast<double>(std::max(frames, 1L));
}

}  // namespace

BENCHMARK(BM_HomeFrameWithCarouselFlipping)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
