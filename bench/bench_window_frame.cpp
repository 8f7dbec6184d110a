// The window's drawing path beside the offscreen one, for the home screen, a Memory game and a
// Level game at 540x960: the cost of one drawn frame from the painter's first call to the frame
// being handed to the display.
//   Offscreen:  the game's painter writes an offscreen surface (what --headless and screenshots run).
//   Window:     the same painter writes the window's frame, whose written box is uploaded to a
//               texture that is copied and presented (what the game runs in a window).
//   Renderer:   the painter drawing through the window's own renderer (shapes as pixel rows or
//               triangles handed to SDL one batch at a time): the way the window drew before,
//               kept to show why it no longer does.
// Run it headless (the dummy video driver, SDL's software renderer) and under Xvfb (x11, Mesa's
// software GL): `xvfb-run -a ./build/bench_window_frame`. Vsync is off so the present is timed,
// not the display's wait. The world steps between frames outside the timing.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>

#include "../tests/GameSceneFixture.h"
#include "engine/SdlPainter.h"
#include "scenes/HomeScene.h"

namespace {

const bool g_Driver = [] {
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    return true;
}();

enum class Path { Offscreen, Window, Renderer };

std::unique_ptr<GameSceneFixture> Scene(int which) {
    if (which == 0) {
        auto f = std::make_unique<GameSceneFixture>(GameMode::Freeplay, SkinName::Rabit);
        HomeScene::Register(f->world);
        f->world.LoadScene(GlobalVariable::g_Scene_Home);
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
    std::function<void()> draw;
    if (path == Path::Offscreen) {
        draw = [&] {
            renderer.Render(f->platform.painter());
            f->platform.Present();
        };
    } else {
        WindowOptions options;
        options.openAudio = false;
        options.resizable = false;
        window = std::make_unique<SdlPlatform>(options);
        if (!window->IsOpen()) {
            state.SkipWithError("no window could be opened");
            return;
        }
        state.SetLabel(std::string(SDL_GetCurrentVideoDriver()) + (window->IsSoftware() ? ", software renderer" : ", GPU renderer"));
        if (path == Path::Window) {
            draw = [&] {
                renderer.Render(window->painter());
                window->Present();
            };
        } else {
            direct = std::make_unique<SdlPainter>(window->Renderer());
            draw = [&] {
                renderer.Render(*direct);
                SDL_RenderPresent(window->Renderer());
            };
        }
    }
    for (int i = 0; i < 30; ++i) {  // the caches fill outside the timing
        f->world.Step(1.0f / 60);
        draw();
    }
    for (auto _ : state) {
        f->world.Step(1.0f / 60);
        auto start = std::chrono::steady_clock::now();
        draw();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

void BM_Offscreen(benchmark::State& state) { DrawFrames(state, Path::Offscreen); }
void BM_Window(benchmark::State& state) { DrawFrames(state, Path::Window); }
void BM_WindowRenderer(benchmark::State& state) { DrawFrames(state, Path::Renderer); }

// 0: home, 1: a Memory game, 2: a Level game.
BENCHMARK(BM_Offscreen)->ArgName("home0_memory1_level2")->DenseRange(0, 2)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Window)->ArgName("home0_memory1_level2")->DenseRange(0, 2)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowRenderer)->ArgName("home0_memory1_level2")->DenseRange(0, 2)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
