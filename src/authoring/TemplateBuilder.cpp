#include "authoring/TemplateBuilder.h"

#include <unistd.h>

#include <exception>
#include <filesystem>

#include "authoring/DesignerData.h"
// Before the store: its statement helpers declare a free function named Text.
#include "progression/LevelController.h"
#include "core/GlobalVariable.h"
#include "economy/DailyRewardController.h"
#include "economy/GachaRewardController.h"
#include "economy/ShopController.h"
#include "engine/AppInfo.h"
#include "engine/AppPaths.h"
#include "engine/Log.h"
#include "persistence/SqlController.h"
#include "progression/ItemsResources.h"

namespace fs = std::filesystem;

namespace TemplateBuilder {
namespace {

// Points the game's folders (and the store's template) at the scratch folder while it lives.
struct ScratchFolders {
    std::string persistent = AppPaths::PersistentDataPath();
    std::string install = AppPaths::InstallDataPath();
    std::string templateTarget;
    SqlController& store;
    ScratchFolders(SqlController& s, const fs::path& work) : templateTarget(s.TemplateTarget()), store(s) {
        AppPaths::SetPersistentDataPath((work / "user").string());
        AppPaths::SetInstallDataPath(work.string());
        store.SetTemplateTarget("");
    }
    ~ScratchFolders() {
        AppPaths::SetPersistentDataPath(persistent);
        AppPaths::SetInstallDataPath(install);
        store.SetTemplateTarget(templateTarget);
    }
};

struct Designs {
    std::vector<Item> items;
    DesignerData::SkinLists skins;
    std::vector<Level> levels;
    std::vector<RewardDay> daily;
    std::vector<RewardDay> wheel;
    std::vector<IAP> offers;
};

bool RunSteps(SqlController& store, const Designs& d) {
    try {
        store.CreateDB();
    } catch (const std::exception& ex) {
        Log::Error(std::string("Can not create the template database: ") + ex.what());
        return false;
    }
    ItemsResources items;
    items.items = d.items;
    if (!items.InsertItems()) return false;

    ShopController shop;
    shop.IsManualConfig = d.skins.manualConfig;
    shop.initSkins = d.skins.models;
    shop.initThemes = d.skins.themes;
    if (!shop.InitDBForSkin()) return false;

    LevelController levels;
    levels.initLevels = d.levels;
    if (!levels.GenLevelData()) return false;

    DailyRewardController daily;
    daily.listReward = d.daily;
    if (!daily.InitDBForDailyReward()) return false;

    GachaRewardController wheel;
    wheel.listReward = d.wheel;
    if (!wheel.InitDBForGachaReward()) return false;

    shop.initIAP = d.offers;
    return shop.InitDBForIAP();
}

}  // namespace

int Build(const std::string& assetsDir, const std::string& outDir) {
    const fs::path assets(assetsDir);
    Designs designs;
    try {
        designs.items = DesignerData::ReadItems((assets / "items.json").string());
        designs.skins = DesignerData::ReadSkins((assets / "skins.json").string());
        designs.levels = DesignerData::ReadLevels((assets / "levels.json").string());
        designs.daily = DesignerData::ReadDaily((assets / "daily.json").string());
        designs.wheel = DesignerData::ReadWheel((assets / "wheel.json").string());
        designs.offers = DesignerData::ReadOffers((assets / "offers.json").string());
    } catch (const std::exception& ex) {
        Log::Error(ex.what());
        return 1;
    }

    std::error_code ec;
    const fs::path out(outDir);
    fs::create_directories(out, ec);
    const fs::path work = out / (".quillo-author-" + std::to_string(::getpid()));
    fs::remove_all(work, ec);
    fs::create_directories(work / "user", ec);
    if (ec) {
        Log::Error("Can not make the work folder " + work.string() + ": " + ec.message());
        return 1;
    }

    SqlController& store = *SqlController::Instance();
    bool built = false;
    {
        ScratchFolders scratch(store, work);
        built = RunSteps(store, designs);
    }
    if (built) {
        fs::rename(work / GlobalVariable::g_DB_System, out / GlobalVariable::g_DB_System, ec);
        if (ec) {
            Log::Error("Can not move the template into " + out.string() + ": " + ec.message());
            built = false;
        }
    }
    fs::remove_all(work, ec);
    if (!built) return 1;
    Log::Info("Template database " + (out / GlobalVariable::g_DB_System).string() + " built for version " +
              AppInfo::Version());
    return 0;
}

}  // namespace TemplateBuilder
