/*
 * Hands a block of raw bytes to one of the game's data readers, picked by kind. Prepare must run
 * first, as it sets the scratch folder RunOne writes to and copies the schemas there. Most kinds
 * go through a file because their readers take a path; reward text is decoded from memory.
 */
#include "DesignerDataFuzz.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "authoring/DesignerData.h"
#include "engine/Log.h"
#include "persistence/SaveData.h"
#include "progression/LevelDesignData.h"

namespace fs = std::filesystem;

namespace DesignerDataFuzz {
namespace {
fs::path g_Scratch;

void WriteScratch(const fs::path& file, const uint8_t* data, size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// Swallows DesignerDataError alone; any other exception leaves RunOne and reaches the fuzzer.
template <typename F> void Quietly(F&& read) {
    try {
        read();
    } catch (const DesignerDataError&) {
        // refused with its line: what bad data must get
    }
}
}  // namespace

const std::vector<std::string>& Kinds() {
    static const std::vector<std::string> kinds{"items", "skins", "levels", "daily", "wheel", "offers", "reward"};
    return kinds;
}

void Prepare(const std::string& assetsDir, const std::string& scratchDir) {
    Log::SetQuiet(true);
    g_Scratch = scratchDir;
    fs::create_directories(g_Scratch);
    // fs::copy without options fails on files that already exist, so an earlier run's copy goes
    // first.
    fs::remove_all(g_Scratch / "schemas");
    fs::copy(fs::path(assetsDir) / "schemas", g_Scratch / "schemas");
}

void RunOne(size_t kind, const uint8_t* data, size_t size) {
    // The modulo turns any number into a valid kind: with seven kinds, 9 gives 2, levels.
    const std::string& name = Kinds()[kind % Kinds().size()];
    if (name == "reward") {
        (void)SaveData::DecodeRewards(std::string(reinterpret_cast<const char*>(data), size));
        return;
    }
    const fs::path file = g_Scratch / (name + ".json");
    WriteScratch(file, data, size);
    const std::string path = file.string();
    if (name == "items") Quietly([&] { DesignerData::ReadItems(path); });
    else if (name == "skins") Quietly([&] { DesignerData::ReadSkins(path); });
    else if (name == "levels") (void)LevelDesignData::Load(path);
    else if (name == "daily") Quietly([&] { DesignerData::ReadDaily(path); });
    else if (name == "wheel") Quietly([&] { DesignerData::ReadWheel(path); });
    else if (name == "offers") Quietly([&] { DesignerData::ReadOffers(path); });
}

}  // namespace DesignerDataFuzz
