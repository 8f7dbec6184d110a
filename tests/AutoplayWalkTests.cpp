// The real program, headless, from a fresh save: `quillo --autoplay --level 1` walks the levels
// as a player would (the fragment popups, the mode-unlocked popup after level 5, the result
// screens, the next level after a win and a replay after a loss), and the save keeps exactly
// what was earned.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/Records.h"
#include "engine/AppPaths.h"
#include "engine/World.h"
#include "persistence/SaveData.h"

namespace {

namespace fs = std::filesystem;

struct Ended {
    std::string name;
    int level = 0;
};

std::vector<Ended> ReadEvents(const fs::path& file) {
    std::vector<Ended> events;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded()) continue;
        Ended e;
        e.name = j.value("event", "");
        if (e.name == "Level_Completed") e.level = j["params"].value("Level", 0);
        if (e.name == "screen_view") e.name += ":" + j["params"].value("screen_name", std::string());
        events.push_back(e);
    }
    return events;
}

class AutoplayWalk : public ::testing::Test {
protected:
    fs::path root = fs::temp_directory_path() / ("quillo-walk-" + std::to_string(::getpid()));
    void SetUp() override {
        fs::remove_all(root);
        fs::create_directories(root / "data");
        fs::create_directories(root / "fresh");
    }
    void TearDown() override {
        AppPaths::Reset();
        fs::remove_all(root);
    }
    // The save of the run (or, for "fresh", the template it started from) through the save facade.
    struct Save {
        std::vector<Level> levels;
        std::vector<GameModeEntity> modes;
        Money money;
        int fragments = 0;  // of the skins the wins hand out, in their order
    };
    Save Read(const fs::path& folder) {
        AppPaths::SetPersistentDataPath(folder.string());
        World world;
        SaveData& save = *SaveData::Instance();
        int fragments = 0;
        for (SkinName s : {SkinName::Frog, SkinName::Crab, SkinName::Astronaut, SkinName::Dino, SkinName::Duck})
            fragments += save.GetSkinByName(s).CurFragment;
        return {save.GetLevel(), save.GetGameModes(), save.GetMoney(), fragments};
    }
};

TEST_F(AutoplayWalk, FreshSaveWalksLevelAfterLevelAndKeepsWhatWasEarned) {
    const fs::path program = fs::path(QUILLO_TEST_BIN) / "quillo";
    const std::string command = program.string() + " --headless --autoplay --level 1 --seed 5 --frames 11000 --data-dir " +
                                (root / "data").string() + " 2> " + (root / "stderr.txt").string() + " > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream err(root / "stderr.txt");
    std::string errors((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
    EXPECT_EQ(errors.find("error"), std::string::npos) << errors;

    fs::copy_file(QUILLO_BUILD_DATA "/GameData", root / "fresh" / "GameData_User");
    const Save fresh = Read(root / "fresh");
    const Save after = Read(root / "data");

    // Every game ended is logged, and every game scene left was left from a finished game.
    std::vector<int> ends;
    int gamesLeft = 0;
    for (const Ended& e : ReadEvents(root / "data" / "analytics.jsonl")) {
        if (e.name == "Level_Completed") ends.push_back(e.level);
        if (e.name == "screen_view:GameScene") ++gamesLeft;
    }
    ASSERT_FALSE(ends.empty());
    EXPECT_EQ(static_cast<int>(ends.size()), gamesLeft);
    EXPECT_EQ(ends.front(), 1);
    // A win goes on to the next level, a loss plays the same one again.
    std::map<int, int> starsOf;
    for (const Level& l : after.levels) starsOf[l.ID] = l.Stars;
    for (size_t i = 1; i < ends.size(); ++i) {
        const int previous = ends[i - 1];
        EXPECT_EQ(ends[i], starsOf[previous] > 0 ? previous + 1 : previous) << "after the end of level " << previous;
    }

    // The won levels keep stars, the one after the last win is open, the rest stay as they were.
    const int lastWon = starsOf[ends.back()] > 0 ? ends.back() : ends.back() - 1;
    ASSERT_GE(lastWon, 5) << "the walk should get past level 5";
    int expectedGold = fresh.money.Gold, expectedDiamond = fresh.money.Diamond;
    for (const Level& l : after.levels) {
        SCOPED_TRACE(l.ID);
        EXPECT_EQ(l.Stars > 0, l.ID <= lastWon);
        EXPECT_EQ(l.IsClear, l.ID <= lastWon + 1);
        if (l.ID > lastWon) continue;
        for (const ItemReward& r : l.RewardItems) {
            if (r.Type == ItemType::Gold) expectedGold += std::stoi(r.Value);
            if (r.Type == ItemType::Diamond) expectedDiamond += std::stoi(r.Value);
        }
    }
    // One fragment per win, from the popup that follows it.
    EXPECT_EQ(after.fragments - fresh.fragments, lastWon);
    // Each won level's rewards, claimed once on its result screen.
    EXPECT_EQ(after.money, Money(expectedGold, expectedDiamond));
    ASSERT_GE(fresh.modes.size(), 3u);
    EXPECT_TRUE(fresh.modes[2].IsLocked);
    EXPECT_FALSE(after.modes[2].IsLocked) << "Challenge opens with level 5";
}

}  // namespace
