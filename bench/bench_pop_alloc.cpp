// Heap allocations of a pop in play, counted by this program's own operator new: the pop itself
// (the bubble's pop feedback, with its sparkle taken from the effect pool, and the pop cue) and
// the frames that run its effects until the sparkle goes back to its pool. Goal: none.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "../tests/GameSceneFixture.h"
#include "gameplay/AudioManager.h"
#include "gameplay/BubbleController.h"
#include "kit/PoolingManager.h"

namespace {
std::atomic<long> g_Allocations{0};
}

void* operator new(std::size_t size) {
    ++g_Allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    ++g_Allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++g_Allocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    ++g_Allocations;
    return std::malloc(size ? size : 1);
}
// GCC takes these for mismatched pairs; they free what the operators new above took with malloc.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

// A Freeplay game past its countdown; pops cycle over the board's bubbles, one every few frames
// as a quick player would, each frame of the effects stepped in between.
void BM_PopWithPooledEffects(benchmark::State& state) {
    Log::SetQuiet(true);
    GameSceneFixture f(GameMode::Freeplay, SkinName::Rabit);
    f.Run(4.5f);
    AudioManager* audio = AudioManager::Instance();
    auto& bubbles = f.grid->bubbleCollection;
    size_t next = 0;
    auto pop = [&] {
        BubbleController* bubble = bubbles[next++ % bubbles.size()];
        bubble->status = BubbleState::FULL;  // lit again, as the next stage would light it
        bubble->Pop();
        audio->Play(AUDIO_NAME::POP);
    };
    // Warm-up: every pooled copy and every list has been used once, as after a minute of play.
    for (int i = 0; i < 200; ++i) {
        pop();
        for (int k = 0; k < 4; ++k) f.world.Step(1.0f / 60);
    }
    long popAllocations = 0, frameAllocations = 0, pops = 0;
    for (auto _ : state) {
        long before = g_Allocations;
        pop();
        long afterPop = g_Allocations;
        for (int k = 0; k < 4; ++k) f.world.Step(1.0f / 60);
        popAllocations += afterPop - before;
        frameAllocations += g_Allocations - afterPop;
        ++pops;
    }
    state.counters["allocs_per_pop"] = static_cast<double>(popAllocations) / static_cast<double>(pops);
    state.counters["allocs_per_4_frames"] = static_cast<double>(frameAllocations) / static_cast<double>(pops);
    if (popAllocations + frameAllocations > 0) state.SkipWithError("a pop or the frames of its effects allocated on the heap");
}

}  // namespace

BENCHMARK(BM_PopWithPooledEffects)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
