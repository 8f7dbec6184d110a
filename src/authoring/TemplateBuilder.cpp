/*
 * Turns the designer files into a finished template database. All lists are read into memory
 * first, then the steps run against a private store while the global paths point at a scratch
 * folder. The paths are restored before the result is renamed into the output folder, and the
 * scratch folder is removed whether or not the steps succeeded.
 */
#include "authoring/TemplateBuilder.h"

#include <unistd.h>

#include <exception>
#include <filesystem>

#include "authoring/DesignerData.h"
#include "authoring/ItemAuthoring.h"
#include "authoring/LevelAuthoring.h"
#include "authoring/RewardAuthoring.h"
#include "authoring/ShopAuthoring.h"
#include "core/GlobalVariable.h"
#include "engine/AppInfo.h"
#include "engine/AppPaths.h"
#include "engine/Log.h"
#include "persistence/SaveData.h"
#include "persistence/SqlController.h"

namespace fs = std::filesystem;

namespace TemplateBuilder {
namespace {

// Points the game's folders (and the store's template) at the scratch folder while it lives.
struct ScratchFolders {
    // These initialisers run before the constructor body, so they capture the old paths before it
    // changes them.
    std::string persistent = AppPaths::PersistentDataSetting();
    std::string install = AppPaths::InstallDataPath();
    std::string templateTarget;
    SqlController& store;
    ScratchFolders(SqlController& s, const fs::path& work) : templateTarget(s.TemplateTarget()), store(s) {
        AppPaths::SetPersistentDataPath((work / "user").string());
        AppPaths::SetInstallDataPath(work.string());
        store.SetTemplateTarget("");
    }
    // Runs on every way out of the scope, an exception included, so the process-wide paths do not
    // stay on the scratch folder.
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
        // Caught here because the later steps catch their own database errors, while this call
        // comes before any of them.
        store.CreateDB();
    } catch (const std::exception& ex) {
        Log::Error(std::string("Can not create the template database: ") + ex.what());
        return false;
    }
    SaveData save(&store);
    // The && chain stops at the first step that returns false. Items come first because skins,
    // levels, daily rewards and the wheel are all checked against the catalogue.
    return ItemAuthoring::InsertItems(save, d.items) &&
           ShopAuthoring::InitDBForSkin(save, d.skins.models, d.skins.themes, d.skins.manualConfig) &&
           LevelAuthoring::GenLevelData(save, d.levels, false) &&
           RewardAuthoring::InitDBForDailyReward(save, d.daily) &&
           RewardAuthoring::InitDBForGachaReward(save, d.wheel) && ShopAuthoring::InitDBForIAP(save, d.offers);
}

}  // namespace

int Build(const std::string& assetsDir, const std::string& outDir) {
    const fs::path assets(assetsDir);
    Designs designs;
    // A list that cannot be read ends the run before any folder is created.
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
    // The process id keeps two simultaneous runs into one output folder apart.
    const fs::path work = out / (".quillo-author-" + std::to_string(::getpid()));
    // Ids get reused, so a folder left by a killed run could bear this name; its old files must
    // not mix with the new build.
    fs::remove_all(work, ec);
    fs::create_directories(work / "user", ec);
    // Each call overwrites ec, so this tests only the last one. That is enough: it needs the
    // output folder too, and fails if that could not be made.
    if (ec) {
        Log::Error("Can not make the work folder " + work.string() + ": " + ec.message());
        return 1;
    }

    // A store of the tool's own: building the template needs no running game.
    SqlController store;
    bool built = false;
    {
        // The inner block ends the redirection before the rename; the store is declared outside
        // because the destructor still uses it.
        ScratchFolders scratch(store, work);
        built = RunSteps(store, designs);
    }
    if (built) {
        // Source and target lie under the same output folder, so the rename normally stays on one
        // file system and replaces an older template in one step.
        fs::rename(work / GlobalVariable::g_DB_System, out / GlobalVariable::g_DB_System, ec);
        if (ec) {
            Log::Error("Can not move the template into " + out.string() + ": " + ec.message());
            // Cleared instead of returning, so the scratch folder is still removed below.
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
