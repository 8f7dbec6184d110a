// Drawing costs on the offscreen software renderer (the slowest one the game runs on): a whole
// showcase frame and a whole home-scene frame against the 60 Hz budget, and the floor under
// them, a frame that only clears the picture.
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/AppOptions.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/World.h"
#include "engine/WorldRenderer.h"
#include "scenes/GameScenes.h"

namespace {
constexpr double BUDGET_SECONDS = 1.0 / 60;

void Frames(benchmark::State& state, World& world, Platform& platform) {
    double seconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        RunGameLoop(world, platform, 1);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    double perFrame = seconds / static_cast<double>(state.iterations());
    state.counters["frame_ms"] = perFrame * 1000;
    state.counters["of_60Hz_budget"] = perFrame / BUDGET_SECONDS;
}

void BM_EmptyFrame(benchmark::State& state) {
    Log::SetQuiet(true);
    HeadlessPlatform platform(540, 960);
    World world;
    world.BuildScene("Empty", [](Scene&) {});
    Frames(state, world, platform);
}
BENCHMARK(BM_EmptyFrame);

void BM_ShowcaseFrame(benchmark::State& state) {
    Log::SetQuiet(true);
    HeadlessPlatform platform(540, 960);
    World world;
    AppOptions options;
    options.showcase = true;
    world.LoadScene(RegisterGameScenes(world, options));
    RunGameLoop(world, platform, 3);  // the looks of the domes are made once, outside the timing
    Frames(state, world, platform);
}
BENCHMARK(BM_ShowcaseFrame);

}  // namespace
