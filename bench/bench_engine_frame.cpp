// One frame of a busy scene: 1,000 components with a trivial Update, 100 routines waiting and
// 100 tweens running. Reported per frame and as a share of the 16.7 ms a 60 Hz frame may take.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "engine/Log.h"
#include "engine/Tweens.h"
#include "engine/World.h"

namespace {

constexpr double FRAME_BUDGET_MS = 1000.0 / 60.0;

struct Ticker : Component {
    int ticks = 0;
    void Update() override { ++ticks; }
};

Routine Waiting() {
    for (;;) co_await WaitSeconds{3600};
}

void BuildBusyScene(World& world, std::vector<float>& values) {
    world.BuildScene("Bench", [](Scene& scene) {
        for (int o = 0; o < 200; ++o) {
            GameObject* obj = scene.CreateObject("obj");
            for (int c = 0; c < 5; ++c) obj->AddComponent<Ticker>();
        }
    });
    world.Step(1 / 60.f);  // Start calls happen here, not in the measured frames
    auto tickers = world.FindAll<Ticker>();
    for (int i = 0; i < 100; ++i) tickers[static_cast<size_t>(i)]->StartRoutine(Waiting());
    values.assign(100, 0.f);
    for (auto& v : values)
        Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 1, 2)->SetLoops(-1, LoopType::Yoyo);
}

void BM_EngineFrame(benchmark::State& state) {
    Log::SetQuiet(true);
    World world;
    std::vector<float> values;
    BuildBusyScene(world, values);
    double totalMs = 0;
    for (auto _ : state) {
        auto begin = std::chrono::steady_clock::now();
        world.Step(1 / 60.f);
        totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    }
    benchmark::DoNotOptimize(values.data());
    // The frame measured must really carry the load it claims.
    auto tickers = world.FindAll<Ticker>();
    bool allTicked = tickers.size() == 1000 &&
                     std::all_of(tickers.begin(), tickers.end(), [&](Ticker* t) { return t->ticks >= static_cast<int>(state.iterations()); });
    if (!allTicked || world.Routines().Count() != 100 || Tweens::Manager().RunningCount() != 100)
        state.SkipWithError("the scene lost components, routines or tweens while measured");
    state.counters["ms_per_frame"] = benchmark::Counter(totalMs, benchmark::Counter::kAvgIterations);
    state.counters["share_of_60Hz_frame"] = benchmark::Counter(totalMs / FRAME_BUDGET_MS, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_EngineFrame);

// The same frame with nothing in it: what the loop costs on its own.
void BM_EmptyFrame(benchmark::State& state) {
    World world;
    world.BuildScene("Empty", [](Scene&) {});
    for (auto _ : state) world.Step(1 / 60.f);
}
BENCHMARK(BM_EmptyFrame);

}  // namespace
