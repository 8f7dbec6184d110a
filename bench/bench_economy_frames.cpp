// Frames of the home screen's money screens on the offscreen software renderer at 540x960, logic
// and drawing together, against a 2 ms goal: the shop while its lists scroll and its wallet
// counts, and the spin wheel in the middle of a spin. The game is booted for real first.
#include <benchmark/benchmark.h>

#include "BootedHome.h"

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <thread>

#include "authoring/TemplateBuilder.h"
#include "economy/GachaRewardController.h"
#include "economy/MoneyController.h"
#include "engine/Analytics.h"
#include "engine/AppPaths.h"
#include "engine/Button.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/ScrollView.h"
#include "engine/Tweens.h"
#include "engine/World.h"
#include "persistence/SaveData.h"
#include "scenes/QuilloScenes.h"
#include "ui/UIManager.h"

namespace {
namespace fs = std::filesystem;
constexpr double GOAL_MS = 2.0;

template <typename Step> void Frames(benchmark::State& state, World& world, Platform& platform, Step step) {
    double seconds = 0;
    long frame = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        step(frame++);
        RunGameLoop(world, platform, 1);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double ms = seconds * 1000 / static_cast<double>(state.iterations());
    state.counters["frame_ms"] = ms;
    state.counters["of_2ms_goal"] = ms / GOAL_MS;
}

void BM_ShopFrameScrollingAndCounting(benchmark::State& state) {
    OnBootedHome(state, "shop", [&](World& world, Platform& platform) {
        SaveData::Instance()->SetMoney(123456, MoneyType::Gold);
        UIManager::Instance()->ShowUI(UIID::Shop);
        RunGameLoop(world, platform, 60);
        std::vector<ScrollView*> lists = world.FindAll<ScrollView>(false);
        std::vector<MoneyController*> wallets = world.FindAll<MoneyController>(false);
        Frames(state, world, platform, [&](long frame) {
            // Both skin lists glide back and forth; every half second the balance changes.
            const float along = 0.5f + 0.5f * std::sin(static_cast<float>(frame) * 0.05f);
            for (ScrollView* list : lists) list->SetNormalizedPosition({along, 0.5f});
            if (frame % 30 == 0)
                for (MoneyController* wallet : wallets)
                    wallet->UpdateMoney({wallet->oldMoney.Gold + (frame % 60 == 0 ? 2500 : -2500), wallet->oldMoney.Diamond + 3});
        });
    });
}
BENCHMARK(BM_ShopFrameScrollingAndCounting);

void BM_WheelFrameMidSpin(benchmark::State& state) {
    OnBootedHome(state, "wheel", [&](World& world, Platform& platform) {
        SaveData::Instance()->SetGachaCount(100000);
        UIManager::Instance()->ShowUI(UIID::Gacha);
        RunGameLoop(world, platform, 30);
        auto* wheel = world.FindFirst<GachaRewardController>();
        if (!wheel) return state.SkipWithError("no wheel on the home screen");
        // Every spin is cut short after its first two seconds (the fast, turning part) and
        // started again, so every measured frame is one in the middle of a spin.
        Frames(state, world, platform, [&](long frame) {
            if (frame % 120 != 0) return;
            Tweens::KillAll(wheel->wheel);
            wheel->isSpinning = false;
            wheel->spinButton->onClick.Invoke();
        });
    });
}
BENCHMARK(BM_WheelFrameMidSpin);

}  // namespace
