/*
 * Builds the game's template database from copies of the shipped designer files and queries what
 * came out, then spoils those copies one fault at a time. A refused build must return 1, log a
 * line naming the fault and leave the existing template byte for byte as it was. The fixture
 * supplies the copies and the helpers that edit them as JSON, TemplateBuilder turns the folder
 * into a database, and Query reads it back. The rules behind the refusals are also tried directly,
 * on single rewards and offers, and the level loader is tested as a running game uses it.
 */
#include <nlohmann/json.hpp>

#include <cstdio>
#include <functional>

#include "BootFixture.h"
#include "persistence/UserDatabase.h"
#include "authoring/RewardAuthoring.h"
#include "economy/ShopController.h"
#include "persistence/SaveData.h"
#include "progression/LevelDesignData.h"
#include "authoring/RewardCheck.h"

using nlohmann::json;

namespace {

// Cases edit a private copy of the designer files under the temporary root, so they can spoil it
// freely. The installed template sits in a separate folder, which lets a case compare it before
// and after a failed build.
class Author : public TempInstall {
public:
    fs::path assets;

    void SetUp() override {
        // The base goes first because it sets up the root folder that the copies are placed in.
        TempInstall::SetUp();
        assets = root / "assets";
        fs::create_directories(assets);
        for (const char* f : {"items.json", "skins.json", "levels.json", "daily.json", "wheel.json", "offers.json"})
            fs::copy_file(fs::path(AssetsDir()) / f, assets / f);
        // Without the recursive option only the files directly inside the schemas folder are
        // copied, so a schema put in a subfolder would not reach the tests.
        fs::copy(fs::path(AssetsDir()) / "schemas", assets / "schemas");
    }
    // The shipped designer files again, over whatever a case spoiled.
    void RestoreShippedData() {
        // The copies already exist, so overwriting has to be asked for, or copy_file would report
        // an error. The schemas folder is left alone, so a case that edits a schema would have to
        // restore it itself.
        for (const auto& entry : fs::directory_iterator(AssetsDir()))
            if (entry.path().extension() == ".json")
                fs::copy_file(entry.path(), assets / entry.path().filename(), fs::copy_options::overwrite_existing);
    }
    json Read(const char* file) { return json::parse(*Files::ReadAll(assets / file)); }
    // A failed ASSERT leaves only this function, not the calling case, which would carry on with
    // the old file.
    void Write(const char* file, const json& doc) { ASSERT_TRUE(Files::WriteAll(assets / file, doc.dump(1))); }
    // Compares the whole line, so expected texts must be complete, down to a trailing space. Cases
    // that know only part of a message search the captured lines themselves.
    static bool LoggedError(const std::string& text) {
        for (const auto& line : Log::Captured())
            if (line.isError && line.text == text) return true;
        return false;
    }
};

TEST_F(Author, ShippedDesignerDataBuildsTheTemplate) {
    const std::string db = TemplateDb();
    EXPECT_EQ(Query(db, "SELECT DBVersion FROM UserInfo"), AppInfo::Version());
    EXPECT_EQ(Query(db, "SELECT group_concat(Type || ':' || Value, ',') FROM Item"),
              "Gold:None,Diamond:None,Skin:Rabit,Skin:Frog,Skin:Crab,Skin:Astronaut,Skin:Dino,Skin:Duck,"
              "Skin:Background_1,Skin:Background_2,Skin:Background_3,Skin:Background_4");
    // Models first, then themes; one of each owned and equipped from the start.
    EXPECT_EQ(Query(db, "SELECT group_concat(ID, ',') FROM (SELECT ID FROM Skin ORDER BY rowid)"),
              "Rabit,Frog,Crab,Astronaut,Dino,Duck,Background_1,Background_2,Background_3,Background_4");
    // Each entry is the SkinType followed at once by the ID: "0Rabit" is type 0 with ID Rabit, and
    // "1Background_1" is type 1. Exactly one skin of each type may show up here.
    EXPECT_EQ(Query(db, "SELECT group_concat(SkinType || ID, ',') FROM Skin WHERE IsUnLock = 1 AND IsEquipped = 1"),
              "0Rabit,1Background_1");
    // A skin that is still locked needs both a price and a fragment count above zero, so the
    // number of offenders must be 0.
    EXPECT_EQ(Query(db, "SELECT count(*) FROM Skin WHERE IsUnLock = 0 AND (Price <= 0 OR FragmentNeed <= 0)"), "0");
    EXPECT_EQ(Query(db, "SELECT count(*) FROM Level"), "30");
    // Reads as ID>UnlockMode, so level 5 carries mode 3 and level 8 carries mode 4. No other level
    // may have a nonzero mode.
    EXPECT_EQ(Query(db, "SELECT group_concat(ID || '>' || UnlockMode, ',') FROM Level WHERE UnlockMode != 0"),
              "5>3,8>4");
    EXPECT_EQ(Query(db, "SELECT count(*) FROM Level WHERE Rewards = '' OR Rewards IS NULL"), "0");
    EXPECT_EQ(Query(db, "SELECT group_concat(ID, ',') FROM Level WHERE IsLock = 0"), "1");
    // Seven distinct days with a lowest of 1 and a highest of 7 leave no room for a gap, and a day
    // with several rewards still counts once.
    EXPECT_EQ(Query(db, "SELECT count(DISTINCT Day) || '/' || min(Day) || '-' || max(Day) FROM DailyReward"), "7/1-7");
    EXPECT_EQ(Query(db, "SELECT count(*) FROM Gacha"), "8");
    EXPECT_EQ(Query(db, "SELECT count(*) FROM IAP WHERE ID LIKE 'Android_%'"),
              Query(db, "SELECT count(*) FROM IAP WHERE ID LIKE 'IOS_%'"));
    // Equal counts would also hold with no offers at all, so an empty table is ruled out
    // separately.
    EXPECT_NE(Query(db, "SELECT count(*) FROM IAP"), "0");
    // The scratch player database stays inside the work folder, which is cleaned away.
    EXPECT_FALSE(fs::exists(UserDb()));
    for (const auto& entry : fs::directory_iterator(install))
        EXPECT_EQ(entry.path().filename(), "GameData");
}

// The designer tool runs no game: no world, no game singletons, only its own store.
TEST_F(Author, BuildsWithoutAWorld) {
    // The fixture's world is destroyed first, and the next check proves that no other one is
    // current, so a build step that reached for a game singleton would show here.
    world.reset();
    ASSERT_EQ(World::CurrentOrNull(), nullptr);
    // A fresh output folder makes sure the counts come from this build and not from the template
    // already installed. Nothing here creates it, so the builder has to.
    const fs::path out = root / "without-world";
    ASSERT_EQ(TemplateBuilder::Build(assets.string(), out.string()), 0);
    EXPECT_EQ(Query((out / "GameData").string(), "SELECT count(*) FROM Level"), "30");
    EXPECT_EQ(Query((out / "GameData").string(), "SELECT count(*) FROM Gacha"), "8");
}

// The levels a quick player (a cleared stage every 1.5 to 2.5 s) can win, with rising demands.
TEST_F(Author, ShippedLevelsAreFairAndRiseInDifficulty) {
    auto levels = LevelDesignData::Load((fs::path(AssetsDir()) / "levels.json").string());
    ASSERT_TRUE(levels);
    ASSERT_GE(levels->size(), 30u);
    // Start values that the first level cannot fail: a huge pace and no stars. From then on each
    // level is measured against the one before it.
    float previousPace = 1e9f;
    int previousThird = 0;
    for (size_t i = 0; i < levels->size(); ++i) {
        const Level& lv = (*levels)[i];
        SCOPED_TRACE("level " + std::to_string(lv.ID));
        // IDs run from 1 without gaps in file order, so the level at index 0 is level 1.
        EXPECT_EQ(lv.ID, static_cast<int>(i) + 1);
        const auto& stars = lv.LevelRequire.StarBubbleRequire;
        EXPECT_GT(stars[0], 0);
        EXPECT_LT(stars[0], stars[1]);
        EXPECT_LT(stars[1], stars[2]);
        // A level with 60 seconds and a third star at 24 stages, for example, has a pace of 60 /
        // 24 = 2.5, inside the allowed 1.5 to 3.0. The next level may be as fast or faster, never
        // slower.
        const float pace = lv.LevelRequire.TimeCountdown / stars[2];  // seconds per stage for three stars
        EXPECT_GE(pace, 1.5f);
        EXPECT_LE(pace, 3.0f);
        EXPECT_LE(pace, previousPace);
        EXPECT_GE(stars[2], previousThird);
        previousPace = pace;
        previousThird = stars[2];
        EXPECT_FALSE(lv.RewardItems.empty());
    }
    // The loop accepts equal paces, so a list that never got harder would pass it. This demands
    // that level 30 is strictly faster than level 1.
    EXPECT_LT((*levels)[29].LevelRequire.TimeCountdown / (*levels)[29].LevelRequire.StarBubbleRequire[2],
              (*levels)[0].LevelRequire.TimeCountdown / (*levels)[0].LevelRequire.StarBubbleRequire[2]);
}

TEST_F(Author, BadDesignerDataFailsWithItsLineAndLeavesTheTemplate) {
    // One fault per case: spoil edits a single designer file, and line is the complete error line
    // the build must log for it.
    struct Case {
        const char* name;
        std::function<void(Author&)> spoil;
        std::string line;
    };
    // Element numbers count from 0, so spoiling d[2] is reported as "Element 2". The catalogue
    // runs Gold, Diamond, Rabit, Frog, Crab, Astronaut, Dino, so erasing entry 6 takes out Dino
    // and erasing entry 0 takes out Gold. A misspelt skin such as "Frgo" is reported as None, not
    // by the name that was written.
    const std::vector<Case> cases = {
        {"level reward None", [](Author& a) { auto d = a.Read("levels.json"); d[2]["rewards"][0]["type"] = "None"; a.Write("levels.json", d); },
         "Element 2 can not be None: "},
        {"level skin unknown", [](Author& a) { auto d = a.Read("levels.json"); d[0]["rewards"] = json::parse(R"([{"type":"Skin","value":"Frgo"}])"); a.Write("levels.json", d); },
         "This skin not exist: None"},
        {"catalogue lacks gold", [](Author& a) { auto d = a.Read("items.json"); d.erase(0); a.Write("items.json", d); },
         "This item not exist: Gold"},
        {"shop skin not in catalogue", [](Author& a) { auto d = a.Read("items.json"); d.erase(6); a.Write("items.json", d); },
         "This skin not exist: Dino"},
        {"daily reward None", [](Author& a) { auto d = a.Read("daily.json"); d[3]["rewards"][0]["type"] = "None"; a.Write("daily.json", d); },
         "Element 3 can not be None: "},
        {"wheel segment None", [](Author& a) { auto d = a.Read("wheel.json"); d[5]["type"] = "None"; a.Write("wheel.json", d); },
         "Element 5 can not be None: "},
        {"offer without platform", [](Author& a) { auto d = a.Read("offers.json"); d[1].erase("os"); a.Write("offers.json", d); },
         "Validation FAIL!"},
        {"skin offer naming no skin", [](Author& a) { auto d = a.Read("offers.json"); d[3]["value"] = "Nobody"; a.Write("offers.json", d); },
         "Validation FAIL!"},
    };
    const auto shipped = Files::ReadAll(TemplateDb());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts back what the previous case spoiled; otherwise the faults would pile up and an
        // earlier one could be reported in place of this case's own.
        RestoreShippedData();
        c.spoil(*this);
        Log::StartCapture();
        EXPECT_EQ(TemplateBuilder::Build(assets.string(), install.string()), 1);
        EXPECT_TRUE(LoggedError(c.line));
        EXPECT_EQ(Files::ReadAll(TemplateDb()), shipped);
        // The template must be the only entry in the folder, so a failed build may not leave a
        // half-built database or work folder beside it.
        EXPECT_EQ(std::distance(fs::directory_iterator(install), fs::directory_iterator()), 1);
    }
}

// Tries two kinds of bad file: text that breaks off in the middle of the JSON, then well-formed
// JSON with a type the schema does not list. Both must fail without touching the template.
TEST_F(Author, UnreadableDesignerDataFailsBeforeAnythingIsBuilt) {
    const auto shipped = Files::ReadAll(TemplateDb());
    ASSERT_TRUE(Files::WriteAll(assets / "wheel.json", "[{\"type\": \"Gold\", "));
    EXPECT_EQ(TemplateBuilder::Build(assets.string(), install.string()), 1);
    ASSERT_TRUE(Files::WriteAll(assets / "wheel.json", R"([{"type": "Gems", "value": "7"}])"));
    EXPECT_EQ(TemplateBuilder::Build(assets.string(), install.string()), 1);
    bool named = false;
    // File, place and refused value have to stand in the same error line. The place is a path into
    // the JSON with indexes from 0, so /0/type is the type of the first segment.
    for (const auto& line : Log::Captured())
        named |= line.isError && line.text.find("wheel.json: /0/type: must be one of") != std::string::npos &&
                 line.text.find("Gems") != std::string::npos;
    EXPECT_TRUE(named);
    EXPECT_EQ(Files::ReadAll(TemplateDb()), shipped);
}

// The real program: its exit status and the error line on its output.
TEST_F(Author, ToolExitsNonZeroAndPrintsTheLine) {
    const std::string tool = std::string(QUILLO_TEST_BIN) + "/quillo-author";
    ASSERT_TRUE(fs::exists(tool));
    auto d = Read("wheel.json");
    d[2]["type"] = "None";
    Write("wheel.json", d);
    const auto shipped = Files::ReadAll(TemplateDb());
    // The pipe carries standard output only, so the error stream is merged into it and the line is
    // found whichever stream the tool prints it to.
    const std::string command = tool + " --assets " + assets.string() + " --out " + install.string() + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[512];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    // pclose waits for the command and returns a wait status, not the exit code itself.
    // WEXITSTATUS has a meaning only when WIFEXITED holds, so that is checked first.
    const int status = ::pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 0);
    EXPECT_NE(output.find("Element 2 can not be None: "), std::string::npos) << output;
    EXPECT_EQ(Files::ReadAll(TemplateDb()), shipped);
}

// For money only the type has to be in the catalogue: 100 Gold passes against the entry Gold/None.
// A skin must match by name as well. The index plays a part only in the message for a None reward,
// as in "Element 4".
TEST(RewardCheck, AgainstTheCatalogue) {
    const std::vector<ItemReward> catalogue = {{ItemType::Gold, "None"}, {ItemType::Skin, "Frog"}};
    struct Case {
        ItemReward reward;
        int index;
        const char* error;  // nullptr: passes
    } cases[] = {
        {{ItemType::Gold, "100"}, 0, nullptr},
        {{ItemType::Diamond, "5"}, 0, "This item not exist: Diamond"},
        {{ItemType::Skin, "Frog"}, 0, nullptr},
        {{ItemType::Skin, "Crab"}, 0, "This skin not exist: Crab"},
        // A name that is no skin must not pass on the money items' empty skin.
        {{ItemType::Skin, "Frgo"}, 0, "This skin not exist: None"},
        {{ItemType::None, "1"}, 4, "Element 4 can not be None: "},
    };
    for (const Case& c : cases) {
        auto error = RewardCheck::Check(catalogue, c.reward, c.index);
        // A check that passes where an error was expected shows up as "<passed>" in the failure
        // text, since there is no message to compare.
        if (c.error)
            EXPECT_EQ(error.value_or("<passed>"), c.error) << c.reward.Value;
        else
            EXPECT_FALSE(error) << c.reward.Value << ": " << *error;
    }
}

// The refused offers each spoil one thing in an otherwise complete offer: its ID, type, value,
// platform, or the skin it names. Only a skin offer has its value looked up as a skin.
TEST(OfferValidation, EveryOfferNeedsWhatItGives) {
    struct Case {
        IAP offer;
        bool valid;
    } cases[] = {
        {IAP("gold", ItemType::Gold, "500", IAP_OS::BothAndroidIOS), true},  // a gold pack names no skin
        {IAP("frog", ItemType::Skin, "Frog", IAP_OS::Android), true},
        {IAP("", ItemType::Gold, "500", IAP_OS::IOS), false},
        {IAP("gold", ItemType::None, "500", IAP_OS::IOS), false},
        {IAP("gold", ItemType::Gold, "", IAP_OS::IOS), false},
        {IAP("gold", ItemType::Gold, "500", IAP_OS::None), false},
        {IAP("skin", ItemType::Skin, "Nobody", IAP_OS::IOS), false},
    };
    for (const Case& c : cases) EXPECT_EQ(ShopController::IsValidOffer(c.offer), c.valid) << c.offer.ID << c.offer.Value;
}

// Each authoring step resets the player's database to the template; a failed check writes nothing.
TEST_F(Author, AuthoringStepResetsTheUserDatabaseAndAFailedCheckWritesNothing) {
    UserDatabase::ReplaceWithTemplate();
    SaveData& save = *SaveData::Instance();
    // The 300 gold marks the player's database: it survives as long as nothing resets it and is
    // gone once the template is copied over it.
    ASSERT_TRUE(save.SetMoney(300, MoneyType::Gold));

    // The second day is the bad one and sits at index 1, so the error says "Element 1" although
    // its Day is 2.
    std::vector<RewardDay> days = {RewardDay{1, {ItemReward(ItemType::Gold, "10")}, false},
                                   RewardDay{2, {ItemReward(ItemType::None, "1")}, false}};
    const auto before = Files::ReadAll(TemplateDb());
    EXPECT_FALSE(RewardAuthoring::InitDBForDailyReward(save, days));
    EXPECT_TRUE(LoggedError("Element 1 can not be None: "));
    EXPECT_EQ(Files::ReadAll(TemplateDb()), before);
    EXPECT_EQ(save.GetMoney().Gold, 300);

    // Dropping the bad entry leaves day 1 alone, so the same call now succeeds, and the query
    // reads "1Gold10": day 1, type Gold, value 10.
    days.pop_back();
    EXPECT_TRUE(RewardAuthoring::InitDBForDailyReward(save, days));
    EXPECT_EQ(Query(TemplateDb(), "SELECT group_concat(Day || TypeReward || ValueReward, ',') FROM DailyReward"),
              "1Gold10");
    // The gold falls from 300 to 0 through the same SaveData object, so the reset reaches a store
    // that is already open.
    EXPECT_EQ(save.GetMoney().Gold, 0);
    EXPECT_EQ(save.GetAllItemRewardDay().size(), 1u);
}

}  // namespace

// Values that once wrapped, leaked into the reward text or slipped through: each is refused with
// the file, the place and the rule, the tool fails, and the template stays as it was.
TEST_F(Author, DesignerDataOutsideItsSchemaIsRefusedWithItsPlace) {
    // Unlike the earlier table, each case names its file and spoil gets the parsed document, so
    // the loop does the reading and writing. Here line is only a fragment of the message, since
    // some messages go on after it.
    struct Case {
        const char* name;
        const char* file;
        std::function<void(json&)> spoil;
        std::string line;
    };
    // Places count from 0: /models/1/price is the second model's price, and /3/stars/2 the third
    // star of the fourth level. A list that must not be empty is reported at the root, "/".
    const std::vector<Case> cases = {
        {"price 1e12", "skins.json", [](json& d) { d["models"][1]["price"] = 1000000000000; }, "skins.json: /models/1/price: must be between 0 and 999999999"},
        {"level id 99999999999", "levels.json", [](json& d) { d[0]["id"] = 99999999999; }, "levels.json: /0/id: must be between 1 and 1000"},
        {"reward text smuggled in", "levels.json", [](json& d) { d[0]["rewards"][0]["value"] = "60|Diamond:999"; }, "levels.json: /0/rewards/0/value: must be an amount in digits"},
        {"money lots", "daily.json", [](json& d) { d[0]["rewards"][0]["value"] = "lots"; }, "daily.json: /0/rewards/0/value: must be an amount"},
        {"money -50", "wheel.json", [](json& d) { d[0]["value"] = "-50"; }, "wheel.json: /0/value: must be an amount"},
        {"money 1e20", "levels.json", [](json& d) { d[1]["rewards"][0]["value"] = "1e20"; }, "levels.json: /1/rewards/0/value: must be an amount"},
        {"fractional day", "daily.json", [](json& d) { d[1]["day"] = 1.5; }, "daily.json: /1/day: must be a whole number"},
        {"duplicate day", "daily.json", [](json& d) { d[1]["day"] = 1; }, "daily.json: /1/day: day 1 is already given"},
        {"no levels", "levels.json", [](json& d) { d = json::array(); }, "levels.json: /: "},
        {"no wheel segments", "wheel.json", [](json& d) { d = json::array(); }, "wheel.json: /: "},
        {"no calendar days", "daily.json", [](json& d) { d = json::array(); }, "daily.json: /: "},
        {"time 1e30", "levels.json", [](json& d) { d[3]["time"] = 1e30; }, "levels.json: /3/time: must be 0 (the timer's default) or between 1 and 3600"},
        {"time -5", "levels.json", [](json& d) { d[3]["time"] = -5; }, "levels.json: /3/time: must be 0"},
        {"stars 0,0,0", "levels.json", [](json& d) { d[3]["stars"] = json::array({0, 0, 0}); }, "levels.json: /3/stars/2: "},
    };
    const auto shipped = Files::ReadAll(TemplateDb());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestoreShippedData();
        json d = Read(c.file);
        c.spoil(d);
        Write(c.file, d);
        Log::StartCapture();
        EXPECT_EQ(TemplateBuilder::Build(assets.string(), install.string()), 1);
        bool named = false;
        // Any error line containing the fragment will do, so further errors logged by the same
        // build do not upset the case.
        for (const auto& line : Log::Captured()) named |= line.isError && line.text.find(c.line) != std::string::npos;
        EXPECT_TRUE(named) << c.line;
        EXPECT_EQ(Files::ReadAll(TemplateDb()), shipped);
    }
}

// The game reads its level list while it runs: a list that turned bad is refused with its line,
// and the last good one read this run stays in use.
TEST_F(Author, ARunningGameKeepsItsLastGoodLevelList) {
    const std::string file = (assets / "levels.json").string();
    // A good load has to come first, because its result is what the later call falls back on.
    auto good = LevelDesignData::LoadKeepingLastGood(file);
    ASSERT_TRUE(good);
    json d = Read("levels.json");
    // The file stays valid JSON and only breaks the range rule for time, so it is the check of the
    // values that refuses it, not the parser.
    d[3]["time"] = 1e30;
    Write("levels.json", d);
    Log::StartCapture();
    // Plain Load has no fallback and returns nothing for the bad file, while LoadKeepingLastGood
    // returns the earlier list for the very same path.
    EXPECT_FALSE(LevelDesignData::Load(file));
    auto kept = LevelDesignData::LoadKeepingLastGood(file);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->size(), good->size());
    // Index 3 is the level that was spoiled, so an equal time shows that the old value is in use
    // and not the one now in the file.
    EXPECT_EQ((*kept)[3].LevelRequire.TimeCountdown, (*good)[3].LevelRequire.TimeCountdown);
    EXPECT_TRUE(LoggedError("levels.json: /3/time: must be 0 (the timer's default) or between 1 and 3600 (found 1e+30)"));
    // This line gives the full path that was asked for, while the refusal above names the file
    // alone.
    EXPECT_TRUE(LoggedError("Keeping the last good data of " + file));
}
