// The set-up of the benchmarks that measure the real home screen: a temporary install whose
// template is built from the designer data, a first start from it, and the boot run on the
// headless platform until the home scene shows. `body` then measures with that world and platform;
// the install is removed afterwards.
#pragma once

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <thread>

#include "authoring/TemplateBuilder.h"
#include "engine/Analytics.h"
#include "engine/AppPaths.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/World.h"
#include "scenes/QuilloScenes.h"

template <typename Body> void OnBootedHome(benchmark::State& state, const std::string& tag, Body body) {
    namespace fs = std::filesystem;
    Log::SetQuiet(true);
    fs::path root = fs::temp_directory_path() / ("quillo-bench-" + tag + "-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "install");
    fs::create_directories(root / "data");
    AppPaths::SetPersistentDataPath((root / "data").string());
    AppPaths::SetInstallDataPath((root / "install").string());
    {
        World scratch;
        if (TemplateBuilder::Build(QUILLO_SOURCE_ASSETS, (root / "install").string()) != 0) {
            state.SkipWithError("the template database couldn't be built");
            return;
        }
    }
    {
        HeadlessPlatform platform(540, 960);
        World world;
        QuilloScenes::Register(world);
        world.screenSize = platform.WindowSize();
        world.LoadScene(QuilloScenes::BOOT_SCENE);
        for (int i = 0; i < 900 && world.activeSceneName() != "Quillo"; ++i) {
            RunGameLoop(world, platform, 1);
            std::this_thread::yield();
        }
        if (world.activeSceneName() != "Quillo") state.SkipWithError("the home scene was never reached");
        else body(world, platform);
    }
    Analytics::WaitForChecks();
    std::error_code ec;
    fs::remove_all(root, ec);
}
