// The window's drawing path beside the offscreen one, for the home screen, a Memory game, a Level
// game and the spin wheel mid-spin at 540x960: the cost of one drawn frame from the painter's
// first call to the frame being handed to the display.
//   Offscreen:  the game's painter writes an offscreen surface (what --headless and screenshots run).
//   Window:     the same painter writes the window's frame, whose changed bands are copied into
//               the window's own surface and sent to the display (what the game runs in a window).
//   Texture:    the same frame, its changed bands uploaded to a texture that the window's renderer
//               copies and presents (the browser's way; on a desktop it measured dearer).
//   Renderer:   the painter drawing through the window's own renderer (shapes as pixel rows or
//               triangles handed to SDL one batch at a time): the way the window drew before,
//               kept to show why it no longer does.
// Run it headless (the dummy video driver, SDL's software renderer) and under Xvfb (x11, Mesa's
// software GL): `xvfb-run -a ./build/bench_window_frame`. Vsync is off so the present is timed,
// not the display's wait. A timed frame is the game loop's: the world's step (which draws only a
// frame that looks new, bringing back what it shares with the last one) and the present.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>

#include "../tests/GameSceneFixture.h"
#include "economy/GachaRewardController.h"
#include "engine/Button.h"
#include "engine/SdlPainter.h"
#include "engine/Tweens.h"
#include "persistence/SaveData.h"
#include "scenes/HomeScene.h"
#include "ui/UIManager.h"

namespace {

const bool g_Driver = [] {
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    return true;
}();

enum class Path { Offscreen, Window, Texture, Renderer };

std::unique_ptr<GameSceneFixture> Scene(int which) {
    if (which == 0 || which == 3) {
        auto f = std::make_unique<GameSceneFixture>(GameMode::Freeplay, SkinName::Rabit);
        HomeScene::Register(f->world);
        f->world.LoadScene(GlobalVariable::g_Scene_Home);
        if (which == 3) {
            SaveData::Instance()->SetGachaCount(100000);
            UIManager::Instance()->ShowUI(UIID::Gacha);
        }
        f->Run(2.0f);
        return f;
    }
    auto f = std::make_unique<GameSceneFixture>(which == 1 ? GameMode::Memory : GameMode::Level, SkinName::Rabit);
    f->Autoplay(0.03f);
    f->Run(6.0f);  // past the start countdown, into play
    return f;
}

void DrawFrames(benchmark::State& state, Path path) {
    Log::SetQuiet(true);
    auto f = Scene(static_cast<int>(state.range(0)));
    auto& renderer = f->world.Service<WorldRenderer>();
    std::unique_ptr<SdlPlatform> window;
    std::unique_ptr<SdlPainter> direct;
    Painter* painter = &f->platform.painter();
    std::function<void()> present = [&] { f->platform.Present(); };
    if (path != Path::Offscreen) {
        WindowOptions options;
        options.openAudio = false;
        options.resizable = false;
        options.drawing = path == Path::Window ? WindowDrawing::Surface : WindowDrawing::Renderer;
        window = std::make_unique<SdlPlatform>(options);
        if (!window->IsOpen()) {
            state.SkipWithError("no window could be opened");
            return;
        }
        state.SetLabel(std::string(SDL_GetCurrentVideoDriver()) +
                       (window->DrawsOnSurface() ? ", window surface"
                        : window->IsSoftware()   ? ", software renderer"
                                                 : ", GPU renderer"));
        painter = &window->painter();
        present = [&] { window->Present(); };
        if (path == Path::Renderer) {
            direct = std::make_unique<SdlPainter>(window->Renderer());
            painter = direct.get();
            present = [&] { SDL_RenderPresent(window->Renderer()); };
        }
    }
    // The frame step draws on the painter, as in the game's loop: only a frame that looks new.
    renderer.Attach(painter);
    const bool home = state.range(0) == 0 || state.range(0) == 3;
    auto* wheel = state.range(0) == 3 ? f->world.FindFirst<GachaRewardController>() : nullptr;
    if (state.range(0) == 3 && !wheel) return state.SkipWithError("no wheel on the home screen");
    long frames = 0;
    auto frame = [&] {
        if (home) f->world.FeedActivity();  // a player about: the home's toy floats, its rings breathe
        // The wheel: each spin cut short after its first two seconds (the fast, turning part).
        if (wheel && frames++ % 120 == 0) {
            Tweens::KillAll(wheel->wheel);
            wheel->isSpinning = false;
            wheel->spinButton->onClick.Invoke();
        }
        f->world.Step(1.0f / 60);
        present();
    };
    for (int i = 0; i < 30; ++i) frame();  // the caches fill outside the timing
    long drawn = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        frame();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        drawn += renderer.drewLastFrame();
    }
    state.counters["drawn"] = static_cast<double>(drawn) / static_cast<double>(state.iterations());
    if (window && path != Path::Renderer) {
        // Shares of a whole frame, per frame: looked at for changes, and sent on to the display.
        const double whole = static_cast<double>(window->WindowSize().x) * window->WindowSize().y;
        const double frames = static_cast<double>(state.iterations() + 30);
        state.counters["compared"] = static_cast<double>(window->ComparedPixels()) / whole / frames;
        state.counters["sent"] = static_cast<double>(window->SentPixels()) / whole / frames;
    }
}

void BM_Offscreen(benchmark::State& state) { DrawFrames(state, Path::Offscreen); }
void BM_Window(benchmark::State& state) { DrawFrames(state, Path::Window); }
void BM_WindowTexture(benchmark::State& state) { DrawFrames(state, Path::Texture); }
void BM_WindowRenderer(benchmark::State& state) { DrawFrames(state, Path::Renderer); }

// 0: home, 1: a Memory game, 2: a Level game, 3: the spin wheel mid-spin.
BENCHMARK(BM_Offscreen)->ArgName("home0_memory1_level2_wheel3")->DenseRange(0, 3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Window)->ArgName("home0_memory1_level2_wheel3")->DenseRange(0, 3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowTexture)->ArgName("home0_memory1_level2")->DenseRange(0, 2)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowRenderer)->ArgName("home0_memory1_level2")->DenseRange(0, 2)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
