// One frame of an autoplayed Memory game in the real game scene, against the 60 Hz budget of
// 16.7 ms: the game's logic alone, and logic plus drawing the frame offscreen at 540x960.
// Goals: logic under 0.1 ms, logic and drawing under 4 ms.
#include <benchmark/benchmark.h>

#include "FrameBudget.h"

#include "../tests/GameSceneFixture.h"

namespace {

void RunGameFrames(benchmark::State& state, bool draw) {
    Log::SetQuiet(true);
    GameSceneFixture f(GameMode::Memory, SkinName::Rabit);
    f.Autoplay(0.03f);
    f.Run(6.0f);  // past the start countdown, into the sequences
    if (draw) f.DrawEveryFrame();
    for (auto _ : state) f.world.Step(1.0f / 60);
    ReportFrameBudget(state);
    state.counters["score"] = f.grid ? f.grid->score : -1;
}

void BM_GameFrameLogic(benchmark::State& state) { RunGameFrames(state, false); }
void BM_GameFrameLogicAndDraw(benchmark::State& state) { RunGameFrames(state, true); }

}  // namespace

BENCHMARK(BM_GameFrameLogic)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_GameFrameLogicAndDraw)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
