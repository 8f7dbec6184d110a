// Drawing costs on the offscreen software renderer (the slowest one the game runs on): a whole
// showcase frame and a whole home-scene frame against the 60 Hz budget, and the floor under
// them, a frame that only clears the picture; and painting a theme's backdrop, as the shop does
// when a theme is equipped.
#include <benchmark/benchmark.h>

#include "BootedHome.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "art/BackdropArt.h"
#include "authoring/TemplateBuilder.h"
#include "engine/Analytics.h"
#include "engine/AppPaths.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/World.h"
#include "engine/WorldRenderer.h"
#include "scenes/GameScenes.h"
#include "scenes/QuilloScenes.h"
#include "scenes/ShowcaseScene.h"

namespace {
constexpr double BUDGET_SECONDS = 1.0 / 60;

void Frames(benchmark::State& state, World& world, Platform& platform) {
    double seconds = 0;
    for (auto _ : state) {
        // Drawn every time, as an animated screen is: a frame like the last is otherwise skipped.
        world.Service<WorldRenderer>().Invalidate();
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
    RegisterGameScenes(world);
    world.LoadScene(SHOWCASE_SCENE);
    RunGameLoop(world, platform, 3);  // the looks of the domes are made once, outside the timing
    Frames(state, world, platform);
}
BENCHMARK(BM_ShowcaseFrame);

// The home scene as a player first sees it: booted on a first start (a save copied from a fresh
// template), then its frames drawn with the menu idle.
void BM_HomeFrame(benchmark::State& state) {
    OnBootedHome(state, "render", [&](World& world, Platform& platform) {
        RunGameLoop(world, platform, 90);  // the fade-out and the menu's entrance are over
        Frames(state, world, platform);
    });
}
BENCHMARK(BM_HomeFrame);

// One theme painted whole at the game's size, in bands of the rows given (nothing is kept, so
// each run paints afresh).
void BM_ThemePainted(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    int theme = 0;
    for (auto _ : state) {
        SpritePtr painted = BackdropArt::Theme(theme, BackdropArt::WIDTH, BackdropArt::HEIGHT, rows);
        benchmark::DoNotOptimize(painted->pixels.data());
        theme = (theme + 1) % BackdropArt::THEME_COUNT;
    }
}
BENCHMARK(BM_ThemePainted)->Arg(BackdropArt::BAND_ROWS)->Arg(128)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
