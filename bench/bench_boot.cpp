// Start-up costs: the first-start provisioning (the template copied out as the player's save) and
// a whole headless boot, from an empty world to the home scene's first frame.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "boot/GameStart.h"
#include "authoring/TemplateBuilder.h"
#include "engine/Analytics.h"
#include "engine/AppPaths.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/World.h"
#include "engine/WorldRenderer.h"
#include "scenes/QuilloScenes.h"

namespace fs = std::filesystem;

namespace {

// A temporary install with the template built from the designer data, and an empty save folder.
struct BenchInstall {
    fs::path root = fs::temp_directory_path() / ("quillo-bench-boot-" + std::to_string(::getpid()));
    fs::path install = root / "install";
    fs::path data = root / "data";
    BenchInstall() {
        Log::SetQuiet(true);
        fs::remove_all(root);
        fs::create_directories(install);
        fs::create_directories(data);
        AppPaths::SetPersistentDataPath(data.string());
        AppPaths::SetInstallDataPath(install.string());
        World world;
        if (TemplateBuilder::Build(QUILLO_SOURCE_ASSETS, install.string()) != 0) std::abort();
    }
    ~BenchInstall() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    void ForgetSave() {
        for (const auto& entry : fs::directory_iterator(data)) fs::remove_all(entry.path());
    }
};

BenchInstall& Install() {
    static BenchInstall install;
    return install;
}

void BM_FirstStartProvisioning(benchmark::State& state) {
    BenchInstall& install = Install();
    World world;
    GameStart start;
    for (auto _ : state) {
        state.PauseTiming();
        install.ForgetSave();
        state.ResumeTiming();
        start.userInfo = UserInfo{0, "", "", 0};
        start.CheckUpdateDB();
        start.UpdateLoginTime();
    }
}
BENCHMARK(BM_FirstStartProvisioning)->Unit(benchmark::kMillisecond);

// Wall time from a new world to the first frame drawn in the home scene, on a first start, with
// a painter attached so every frame is drawn as in the game (the offscreen one of --headless).
// The frames are stepped as fast as they come (a headless run does not wait for a display).
void BM_BootToHomeFirstFrame(benchmark::State& state) {
    BenchInstall& install = Install();
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        install.ForgetSave();
        state.ResumeTiming();
        {
            HeadlessPlatform platform(540, 960);
            World world;
            world.screenSize = platform.WindowSize();
            QuilloScenes::Register(world);
            world.Service<WorldRenderer>().Attach(&platform.painter());
            world.LoadScene(QuilloScenes::BOOT_SCENE);
            while (world.activeSceneName() != "Quillo") {
                world.Step(1 / 60.f);
                ++frames;
                std::this_thread::yield();
            }
            world.Step(1 / 60.f);  // the home scene's first frame
            ++frames;
            state.PauseTiming();
        }
        Analytics::WaitForChecks();
        state.ResumeTiming();
    }
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["goal_ms"] = 150;
}
BENCHMARK(BM_BootToHomeFirstFrame)->Unit(benchmark::kMillisecond);

// The whole program, from process start: a headless first start run for six frames, by which
// the home scene has drawn its first frame (the in-process boot above reaches it in four or five).
void BM_ProcessStartToHome(benchmark::State& state) {
    BenchInstall& install = Install();
    const fs::path game = fs::read_symlink("/proc/self/exe").parent_path() / "quillo";
    if (!fs::exists(game)) {
        state.SkipWithError("the quillo program is not built");
        return;
    }
    const std::string dataDir = install.data.string();
    for (auto _ : state) {
        state.PauseTiming();
        install.ForgetSave();
        state.ResumeTiming();
        const char* argv[] = {game.c_str(), "--headless", "--frames", "6", "--data-dir", dataDir.c_str(), nullptr};
        pid_t pid = 0;
        if (::posix_spawn(&pid, game.c_str(), nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
            state.SkipWithError("cannot start quillo");
            return;
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("quillo failed");
            return;
        }
    }
    state.counters["goal_ms"] = 150;
}
BENCHMARK(BM_ProcessStartToHome)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
