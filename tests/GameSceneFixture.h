#pragma once
// The real game scene (or the home scene) on the headless engine: a temp save made from the designer data (levels,
// the six toys and four themes), one toy equipped, a mode chosen, the scene loaded. Used by the
// screenshot tests and the frame benchmark.
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "art/BoardArt.h"
#include "core/GlobalVariable.h"
#include "engine/AppPaths.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "engine/WorldRenderer.h"
#include "gameplay/Autoplayer.h"
#include "gameplay/GameManager.h"
#include "gameplay/GridManager.h"
#include "progression/LevelDesignData.h"
#include "scenes/GameScene.h"
#include "scenes/HomeScene.h"
#include "persistence/SaveData.h"  // last: it declares a free function named Text

struct GameSceneFixture {
    std::filesystem::path root;
    HeadlessPlatform platform{540, 960};
    World world;
    GridManager* grid = nullptr;
    GameManager* game = nullptr;

    // `scene` may be the home scene instead: the same save, the toy board on show. `levels`, when
    // given, are the saved level rows exactly as set (stars, locks, unlocks, rewards) in place of
    // the designer's levels.
    GameSceneFixture(GameMode mode, SkinName model, SkinName theme = SkinName::Background_1, int level = 1,
                     const std::string& scene = GlobalVariable::g_Game_Scene, const std::vector<Level>* levels = nullptr) {
        namespace fs = std::filesystem;
        root = fs::temp_directory_path() / ("quillo-scene-" + std::to_string(::getpid()) + "-" + std::to_string(s_Count++));
        fs::remove_all(root);
        fs::create_directories(root / "install");
        fs::create_directories(root / "user");
        AppPaths::SetInstallDataPath((root / "install").string());
        AppPaths::SetPersistentDataPath((root / "user").string());
        Preferences::Open((root / "user" / "prefs.json").string());
        Random::Seed(1234);
        SqlController::Instance()->CreateDB();
        SaveData* save = SaveData::Instance();
        if (levels) save->InitLv(*levels, true);
        else if (auto designed = LevelDesignData::Load(GameScene::AssetPath("levels.json"))) save->InitLv(*designed, false);
        save->DeleteSkins();
        for (SkinName m : BoardArt::ModelOrder()) save->InsertSkin(m, MoneyType::Gold, 0, 4, SkinType::Model);
        for (SkinName b : {SkinName::Background_1, SkinName::Background_2, SkinName::Background_3, SkinName::Background_4})
            save->InsertSkin(b, MoneyType::Gold, 0, 4, SkinType::Background);
        fs::copy_file(root / "install" / "GameData", root / "user" / "GameData_User", fs::copy_options::overwrite_existing);
        save->EquipSkin(model, SkinType::Model);
        save->EquipSkin(theme, SkinType::Background);

        world.screenSize = platform.WindowSize();  // touches and the camera measure in the offscreen picture's pixels
        GlobalVariable::Reset();
        GlobalVariable::g_CurMode = mode;
        Preferences::SetInt("CurLevel", level);
        GameScene::Register(world);
        HomeScene::Register(world);
        world.LoadScene(scene);
        grid = world.FindFirst<GridManager>();
        game = GameManager::Instance();
    }
    ~GameSceneFixture() {
        AppPaths::Reset();
        GlobalVariable::Reset();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    Autoplayer* Autoplay(float mistakeChance = 0) {
        auto* player = world.activeScene()->CreateObject("Autoplayer")->AddComponent<Autoplayer>();
        player->m_GridManager = grid;
        player->p_MistakeChance = mistakeChance;
        return player;
    }
    void DrawEveryFrame() { world.Service<WorldRenderer>().Attach(&platform.painter()); }
    // Steps until `done` holds (true) or `seconds` have passed (false).
    template <typename Pred> bool RunUntil(Pred done, float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60); i < n; ++i) {
            if (done()) return true;
            world.Step(1.0f / 60);
        }
        return done();
    }
    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60); i < n; ++i) world.Step(1.0f / 60);
    }

private:
    static inline int s_Count = 0;
};
