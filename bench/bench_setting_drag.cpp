// A drag of the music slider on the settings screen: every movement stores the volume (read back at
// once, on disk within a tenth of a second from the preferences' writer thread) and re-applies
// the settings, as the screen does.
// Measured per frame against the 60 Hz budget of 16.7 ms, beside a frame with the screen still.
#include <benchmark/benchmark.h>

#include "FrameBudget.h"

#include <filesystem>
#include <unistd.h>

#include "engine/AppPaths.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/RectLayout.h"
#include "engine/Scene.h"
#include "engine/Slider.h"
#include "engine/World.h"
#include "persistence/SqlController.h"
#include "scenes/SettingScreen.h"
#include "services/SoundController.h"
#include "ui/SettingController.h"
#include "ui/UIIdentify.h"
#include "ui/UIManager.h"

namespace {

struct SettingsOpen {
    std::filesystem::path root;
    World world;
    SettingController* settings = nullptr;

    SettingsOpen() {
        namespace fs = std::filesystem;
        root = fs::temp_directory_path() / ("quillo-drag-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "install");
        fs::create_directories(root / "user");
        AppPaths::SetInstallDataPath((root / "install").string());
        AppPaths::SetPersistentDataPath((root / "user").string());
        Preferences::Open((root / "user" / "prefs.json").string());
        SqlController::Instance()->CreateDB();
        fs::copy_file(root / "install" / "GameData", root / "user" / "GameData_User");
        GameObject* panel = nullptr;
        world.BuildScene("Quillo", [&](Scene& scene) {
            scene.CreateObject("UIManager")->AddComponent<UIManager>();
            scene.CreateObject("SoundController")->AddComponent<SoundController>();
            GameObject* canvas = scene.CreateObject("Canvas");
            canvas->transform.isRect = true;
            canvas->transform.sizeDelta = {1080, 1920};
            GameObject* home = RectLayout::CreateChild(canvas, "Home", {0, 0}, {1080, 1920});
            auto* screen = home->AddComponent<UIIdentify>();
            screen->id = UIID::Home;
            screen->panel = home;
            panel = SettingScreen::Build(canvas);
        });
        world.Step(1 / 60.f);
        UIManager::Instance()->ShowUI(UIID::Setting);
        world.Step(1 / 60.f);
        settings = panel->GetComponent<SettingController>();
    }
    ~SettingsOpen() {
        AppPaths::Reset();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

void Report(benchmark::State& state) {
    ReportFrameBudget(state);
}

void BM_SettingsFrameDraggingMusic(benchmark::State& state) {
    Log::SetQuiet(true);
    SettingsOpen s;
    float v = 0;
    for (auto _ : state) {
        v = v >= 1 ? 0 : v + 0.01f;  // the knob moves a little every frame
        s.settings->slide_Music->SetValue(v);
        s.world.Step(1 / 60.f);
    }
    Report(state);
}

void BM_SettingsFrameStill(benchmark::State& state) {
    Log::SetQuiet(true);
    SettingsOpen s;
    for (auto _ : state) s.world.Step(1 / 60.f);
    Report(state);
}

}  // namespace

BENCHMARK(BM_SettingsFrameDraggingMusic)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->UseRealTime();  // the writes wait on the disk
BENCHMARK(BM_SettingsFrameStill)->Unit(benchmark::kMicrosecond)->MinTime(1.0)->UseRealTime();
