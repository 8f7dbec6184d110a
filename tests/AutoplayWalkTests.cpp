// The real program, headless, from a fresh save: `quillo --autoplay` starts on the home screen
// and plays as a player would: between games it claims the calendar, takes the free spin and
// spins the wheel, buys and equips what it can afford in the shop; it walks the levels (the
// fragment popups, the mode-unlocked popup after level 5, the result screens, the next level
// after a win and a replay after a loss), and the save keeps exactly what was earned and spent,
// each credit once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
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
        if (e.name == "Play_game_mode") e.name += ":" + j["params"].value("Game_mode", std::string());
        if (e.name == "screen_view") e.name += ":" + j["params"].value("screen_name", std::string());
        events.push_back(e);
    }
    return events;
}

// A change of progress as the game logs it ("Change: what: fact; fact", then "Saved: what").
struct Change {
    std::string what;
    std::vector<std::string> facts;
    bool saved = false;
};

std::vector<Change> ReadChanges(const std::vector<fs::path>& files) {
    std::vector<Change> changes;
    static const std::regex line(R"(\b(Change|Saved): (.*)$)");
    for (const fs::path& file : files) {
        std::ifstream in(file);
        for (std::string text; std::getline(in, text);) {
            std::smatch m;
            if (!std::regex_search(text, m, line)) continue;
            if (m[1] == "Saved") {
                if (!changes.empty() && changes.back().what == m[2]) changes.back().saved = true;
                continue;
            }
            const std::string body = m[2];
            const size_t colon = body.find(": ");
            Change c{body.substr(0, colon), {}};
            std::stringstream facts(body.substr(colon + 2));
            for (std::string fact; std::getline(facts, fact, ';');) c.facts.push_back(fact.substr(fact[0] == ' ' ? 1 : 0));
            changes.push_back(std::move(c));
        }
    }
    return changes;
}

// The balances a change moved: "Gold +60 = 160" adds 60 gold.
Money Moved(const Change& c) {
    Money moved;
    static const std::regex fact(R"((Gold|Diamond) ([+-]\d+) = \d+)");
    for (const std::string& f : c.facts) {
        std::smatch m;
        if (!std::regex_match(f, m, fact)) continue;
        (m[1] == "Gold" ? moved.Gold : moved.Diamond) += std::stoi(m[2]);
    }
    return moved;
}

Money Paid(const std::vector<ItemReward>& rewards) {
    Money paid;
    for (const ItemReward& r : rewards) {
        if (r.Type == ItemType::Gold) paid.Gold += std::stoi(r.Value);
        if (r.Type == ItemType::Diamond) paid.Diamond += std::stoi(r.Value);
    }
    return paid;
}

Money operator+(Money a, Money b) { return Money(a.Gold + b.Gold, a.Diamond + b.Diamond); }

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
        std::vector<Skin> skins;
        std::vector<RewardDay> days;
        std::vector<ItemReward> wheel;
        int spins = 0;
    };
    Save Read(const fs::path& folder) {
        AppPaths::SetPersistentDataPath(folder.string());
        World world;
        SaveData& save = *SaveData::Instance();
        int fragments = 0;
        for (SkinName s : {SkinName::Frog, SkinName::Crab, SkinName::Astronaut, SkinName::Dino, SkinName::Duck})
            fragments += save.GetSkinByName(s).CurFragment;
        return {save.GetLevel(), save.GetGameModes(), save.GetMoney(), fragments, save.GetSkin(),
                save.GetAllItemRewardDay(), save.GetGachaData(), save.GetGachaCount()};
    }
};

TEST_F(AutoplayWalk, FreshSaveShopsSpinsClaimsAndWalksLevelAfterLevelKeepingWhatWasEarned) {
    const fs::path program = fs::path(QUILLO_TEST_BIN) / "quillo";
    const std::string command = program.string() + " --headless --autoplay --seed 5 --frames 13000 --data-dir " +
                                (root / "data").string() + " 2> " + (root / "stderr.txt").string() + " > " +
                                (root / "stdout.txt").string();
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream err(root / "stderr.txt");
    std::string errors((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
    EXPECT_EQ(errors.find("error"), std::string::npos) << errors;

    fs::copy_file(QUILLO_BUILD_DATA "/GameData", root / "fresh" / "GameData_User");
    const Save fresh = Read(root / "fresh");
    const Save after = Read(root / "data");

    // Every game ended is logged, and every game scene left was left from a finished game.
    std::vector<int> ends;
    int gamesLeft = 0, levelStarts = 0;
    for (const Ended& e : ReadEvents(root / "data" / "analytics.jsonl")) {
        if (e.name == "Level_Completed") ends.push_back(e.level);
        if (e.name == "screen_view:GameScene") ++gamesLeft;
        if (e.name == "Play_game_mode:Level") ++levelStarts;
    }
    ASSERT_FALSE(ends.empty());
    EXPECT_GE(levelStarts, 1) << "the carousel started Level mode and said so";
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
    for (const Level& l : after.levels) {
        SCOPED_TRACE(l.ID);
        EXPECT_EQ(l.Stars > 0, l.ID <= lastWon);
        EXPECT_EQ(l.IsClear, l.ID <= lastWon + 1);
    }
    // One fragment per win, from the popup that follows it.
    EXPECT_EQ(after.fragments - fresh.fragments, lastWon);

    // The changes the game reported, every one saved (the run ended as a run ends).
    const std::vector<Change> changes = ReadChanges({root / "stdout.txt", root / "stderr.txt", root / "data" / "quillo.log"});
    std::map<std::string, int> made;
    for (const Change& c : changes) {
        EXPECT_TRUE(c.saved) << c.what;
        ++made[c.what];
    }
    // Each won level's rewards, claimed once on its result screen.
    Money expected = fresh.money;
    for (const Level& l : after.levels) {
        if (l.ID > lastWon) continue;
        EXPECT_EQ(made["claim of level " + std::to_string(l.ID)], 1) << "level " << l.ID;
        expected = expected + Paid(l.RewardItems);
    }
    // Today's calendar reward, claimed once.
    ASSERT_FALSE(fresh.days.empty());
    EXPECT_EQ(made["claim of day 1"], 1);
    EXPECT_TRUE(after.days[0].IsEarned);
    expected = expected + Paid(after.days[0].ItemRewards);
    // The free spin taken and spent on one turn of the wheel, whose prize is one segment, paid once.
    EXPECT_EQ(made["spin"], 1);
    EXPECT_EQ(after.spins, 0);
    for (const Change& c : changes) {
        if (c.what != "spin") continue;
        EXPECT_NE(std::find(c.facts.begin(), c.facts.end(), "spins -1 = 0"), c.facts.end());
        const Money prize = Moved(c);
        bool isSegment = false;
        for (const ItemReward& segment : fresh.wheel) isSegment = isSegment || Paid({segment}) == prize;
        EXPECT_TRUE(isSegment) << "the spin paid " << prize.Gold << " gold, " << prize.Diamond << " diamonds";
        expected = expected + prize;
    }
    // What the shop sold: unlocked, equipped (the last bought of each kind), paid at its price once.
    std::map<SkinType, std::string> lastBought;
    for (const Skin& skin : fresh.skins) {
        const std::string name = ToString(skin.SkinName);
        const int bought = made["purchase of " + name];
        EXPECT_LE(bought, 1) << name;
        if (!bought) continue;
        lastBought[skin.SkinType] = name;
        expected = expected + Money(skin.Price_Type == MoneyType::Gold ? -skin.Price : 0,
                                    skin.Price_Type == MoneyType::Diamond ? -skin.Price : 0);
    }
    ASSERT_FALSE(lastBought.empty()) << "the walk should buy something in the shop";
    for (const Skin& skin : after.skins) {
        const auto bought = lastBought.find(skin.SkinType);
        if (bought == lastBought.end() || bought->second != ToString(skin.SkinName)) continue;
        EXPECT_TRUE(skin.IsUnLock) << bought->second;
        EXPECT_TRUE(skin.IsEquipped) << bought->second;
    }
    EXPECT_EQ(after.money, expected);
    ASSERT_GE(fresh.modes.size(), 3u);
    EXPECT_TRUE(fresh.modes[2].IsLocked);
    EXPECT_FALSE(after.modes[2].IsLocked) << "Challenge opens with level 5";
}

}  // namespace
