// One frame of the home screen while its mode carousel keeps turning (a new flip starts as soon as
// the last one ends), against the 60 Hz budget of 16.7 ms: logic plus drawing the frame offscreen
// at 540x960. Goal: under 2 ms.
#include <benchmark/benchmark.h>

#include "../tests/GameSceneFixture.h"
#include "progression/UI_Scroller.h"

namespace {

constexpr double kBudgetMs = 1000.0 / 60.0;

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
    long flips = 0;
    for (auto _ : state) {
        if (carousel->canSwipe) {
            carousel->OnSwipe("LEFT");
            ++flips;
        }
        f.world.Step(1.0f / 60);
    }
    double n = static_cast<double>(state.iterations());
    state.counters["frame_us"] = benchmark::Counter(n * 1e-6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["budget_pct"] =
        benchmark::Counter(n * kBudgetMs * 1e-5, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["flips"] = static_cast<double>(flips);
}

}  // namespace

BENCHMARK(BM_HomeFrameWithCarouselFlipping)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
