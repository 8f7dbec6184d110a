/*
 * Runs the SaveData facade against real SQLite files in temporary folders. A test usually puts
 * rows into the template, provisions the user save from it, changes that save through the facade
 * and reads the result back through the facade or the store underneath. The order matters:
 * template rows become visible only with the next Provision(), which also replaces whatever the
 * user save held. Log capture is used where the reported lines are part of the expected behaviour.
 */
#include <gtest/gtest.h>
#include <SQLiteCpp/SQLiteCpp.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/AppPaths.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/World.h"
#include "TempSaveFolders.h"
#include "persistence/SaveData.h"

namespace fs = std::filesystem;

namespace {

// The save facade over a temp template and save; designer rows go into the template and
// Provision() copies it over the user save, as a first start does.
class SaveFixture : public TempSaveFolders {
protected:
    void SetUp() override {
        TempSaveFolders::SetUp();
        save = SaveData::Instance();
    }
    void Provision() const { ProvisionUser(); }
    // Writes past the facade on a connection of its own, closed on return, so tests can plant
    // values the facade would not write. The user save must already exist, since the open mode
    // does not create it.
    void Exec(const std::string& sql) const {
        SQLite::Database db(UserPath(), SQLite::OPEN_READWRITE);
        db.exec(sql);
    }
    // Levels 1..count, the first `open` of them unlocked.
    void SeedLevels(int count, int open) {
        std::vector<Level> levels(count);
        for (int i = 0; i < count; ++i) {
            levels[i].ID = i + 1;
            // IsClear marks a level as open. With i counted from zero, SeedLevels(10, 3) opens
            // indexes 0 to 2, which are levels 1 to 3.
            levels[i].IsClear = i < open;
        }
        save->InitLv(levels, true);
        Provision();
    }

    SaveData* save = nullptr;
};

}  // namespace

TEST_F(SaveFixture, PaymentBelowZeroIsRefusedAndAnExactOneAccepted) {
    Provision();
    // UpdateMoney sets the balance outright, while SetMoney adds a signed amount: 40 - 50 would be
    // -10, so the payment below must change nothing and announce nothing.
    store->UpdateMoney(1, 40);
    std::vector<Money> announced;
    save->evt_UpdateMoney.Add([&](Money m) { announced.push_back(m); });

    EXPECT_FALSE(save->SetMoney(-50, MoneyType::Gold));
    EXPECT_EQ(save->GetMoney(), Money(40, 0));
    EXPECT_TRUE(announced.empty());

    // Now 50 - 50 is exactly 0, the lowest balance allowed.
    store->UpdateMoney(1, 50);
    EXPECT_TRUE(save->SetMoney(-50, MoneyType::Gold));
    EXPECT_TRUE(save->SetMoney(7, MoneyType::Diamond));
    // A change of type None succeeds without touching either balance but still raises the event,
    // hence the repeated Money(0, 7) below.
    EXPECT_TRUE(save->SetMoney(10, MoneyType::None));
    EXPECT_EQ(announced, (std::vector<Money>{Money(0, 0), Money(0, 7), Money(0, 7)}));
    EXPECT_EQ(store->GetMoneyData()[0].Value, 0);
}

TEST_F(SaveFixture, CreditThatWouldOverflowTheBalanceIsRefused) {
    Provision();
    store->UpdateMoney(2, 2'000'000'000);
    int raised = 0;
    save->evt_UpdateMoney.Add([&](Money) { ++raised; });
    // The sum would be 4,000,000,000, above the int limit of 2,147,483,647. The refusal must come
    // before the balance is written or the event raised.
    EXPECT_FALSE(save->SetMoney(2'000'000'000, MoneyType::Diamond));
    EXPECT_EQ(save->GetMoney().Diamond, 2'000'000'000);
    EXPECT_EQ(raised, 0);
}

TEST_F(SaveFixture, RewardTextDecodesLeniently) {
    struct Case {
        std::string text;
        std::vector<ItemReward> expected;
    };
    // A bar separates rewards and a colon separates type from value. A part without a colon is
    // dropped, an unknown type is kept as None, text after a second colon is ignored, empty parts
    // are skipped, and a number works as a type, so 2 reads as Diamond.
    const std::vector<Case> cases{
        {"Gold:100|Skin:Frog", {ItemReward(ItemType::Gold, "100"), ItemReward(ItemType::Skin, "Frog")}},
        {"Gold100|Diamond:5", {ItemReward(ItemType::Diamond, "5")}},
        {"Gems:7", {ItemReward(ItemType::None, "7")}},
        {"", {}},
        {"Gold:1:2", {ItemReward(ItemType::Gold, "1")}},
        {"2:30||", {ItemReward(ItemType::Diamond, "30")}},
    };
    for (const Case& c : cases) EXPECT_EQ(SaveData::DecodeRewards(c.text), c.expected) << c.text;
    EXPECT_EQ(SaveData::DecodeRewards("Gold:100|Skin:Frog")[1].SkinValue, SkinName::Frog);
}

TEST_F(SaveFixture, LevelRewardsAreStoredAsRewardText) {
    Level plain;
    plain.ID = 1;
    Level rich;
    rich.ID = 2;
    rich.RewardItems = {ItemReward(ItemType::Gold, "100"), ItemReward(ItemType::Skin, "Frog")};
    save->InitLv({plain, rich});
    Provision();
    const std::vector<LevelEntity> rows = store->GetLevelData();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Rewards, "");
    EXPECT_EQ(rows[1].Rewards, "Gold:100|Skin:Frog");
    // Reading turns the stored text back into the same list, so the format must survive the round
    // trip.
    EXPECT_EQ(save->GetLevel()[1].RewardItems, rich.RewardItems);
}

TEST_F(SaveFixture, FocusIsTheHighestOpenLevelAndSavingItOpensTheNext) {
    SeedLevels(10, 3);
    std::vector<Level> levels = save->GetLevel();
    ASSERT_EQ(levels.size(), 10u);
    for (const Level& level : levels) {
        // Focus is not seeded: it is worked out on reading as the highest open level, here 3.
        EXPECT_EQ(level.IsFocus, level.ID == 3) << level.ID;
        EXPECT_EQ(level.IsClear, level.ID <= 3) << level.ID;
    }
    // Level 2 lies below the focus, so its stars are saved but level 4 stays closed.
    save->SetLevel(2, 3);
    levels = save->GetLevel();
    EXPECT_EQ(levels[1].Stars, 3);
    EXPECT_FALSE(levels[3].IsClear);

    // Level 3 is the focus, so saving it opens level 4, at index 3, and the focus moves there.
    save->SetLevel(3, 2);
    levels = save->GetLevel();
    EXPECT_EQ(levels[2].Stars, 2);
    EXPECT_TRUE(levels[3].IsClear);
    EXPECT_TRUE(levels[3].IsFocus);
    EXPECT_FALSE(levels[2].IsFocus);
}

// The game plays on past the saved levels: stars of such a level have no row and are neither
// written nor reported as saved (a crash drill takes a reported change for one in the save).
TEST_F(SaveFixture, StarsOfALevelPastTheSavedOnesAreNotReportedSaved) {
    // All three levels are open, so level 4 is the first one without a row.
    SeedLevels(3, 3);
    Log::StartCapture();
    save->SetLevel(4, 3);
    const std::vector<Log::Line> lines = Log::Captured();
    Log::StopCapture();
    // The streamed message is evaluated only on failure, so front() is never called on an empty
    // list.
    EXPECT_TRUE(lines.empty()) << lines.front().text;
    EXPECT_EQ(save->GetLevel().size(), 3u);
}

TEST_F(SaveFixture, NoOpenLevelFocusesLevelOne) {
    // With nothing open there is no highest open level, and the focus falls back to level 1
    // without opening it.
    SeedLevels(3, 0);
    const std::vector<Level> levels = save->GetLevel();
    EXPECT_TRUE(levels[0].IsFocus);
    EXPECT_FALSE(levels[0].IsClear);
    // The fallback focus counts like any other: saving level 1 opens level 2.
    save->SetLevel(1, 1);
    EXPECT_TRUE(save->GetLevel()[1].IsClear);
}

TEST_F(SaveFixture, DailyRowsGroupByDayInRowOrder) {
    // Day 2 goes in first yet must come back second, while Gold and Diamond of day 1 keep the
    // order of their rows.
    store->InsertDailyReward(2, "Skin", "Frog");
    store->InsertDailyReward(1, "Gold", "100");
    store->InsertDailyReward(1, "Diamond", "5");
    Provision();
    // Claiming must follow Provision(), which would overwrite the earned mark. The mark belongs to
    // the whole day, not to one reward.
    save->ClaimDailyReward(1);
    const std::vector<RewardDay> days = save->GetAllItemRewardDay();
    ASSERT_EQ(days.size(), 2u);
    EXPECT_EQ(days[0].Day, 1);
    EXPECT_TRUE(days[0].IsEarned);
    EXPECT_EQ(days[0].ItemRewards,
              (std::vector<ItemReward>{ItemReward(ItemType::Gold, "100"), ItemReward(ItemType::Diamond, "5")}));
    EXPECT_EQ(days[1].Day, 2);
    EXPECT_FALSE(days[1].IsEarned);
    ASSERT_EQ(days[1].ItemRewards.size(), 1u);
    EXPECT_EQ(days[1].ItemRewards[0].SkinValue, SkinName::Frog);
}

TEST_F(SaveFixture, VolumesComeFromPreferencesNotTheSettingsRow) {
    Provision();
    // These values differ from the 0.2 and 0.5 expected below, so a volume read from the row would
    // be noticed.
    Exec("UPDATE GeneralSetting SET MusicVolume = 0.9, SoundVolume = 0.1");
    GeneralSettingEntity setting = save->GetSettingData();
    EXPECT_FLOAT_EQ(setting.MusicVolume, 0.2f);
    EXPECT_FLOAT_EQ(setting.SoundVolume, 0.5f);

    save->SetMusicVolume(0.8f);
    save->SetSoundVolume(0.3f);
    save->SetVibrate(false);
    setting = save->GetSettingData();
    EXPECT_FLOAT_EQ(setting.MusicVolume, 0.8f);
    EXPECT_FLOAT_EQ(setting.SoundVolume, 0.3f);
    EXPECT_FALSE(setting.VibrationOnOff);
    // The preference holds the new volume at once, before any flush.
    EXPECT_FLOAT_EQ(Preferences::GetFloat(SaveData::SAVEKEY_MUSIC_VOLUME), 0.8f);
    save->FlushSettings();  // the row's copy follows when the settings are put to disk
    EXPECT_FLOAT_EQ(store->GetSettingData().MusicVolume, 0.8f);
}

TEST_F(SaveFixture, GachaCountGrowsByTheGivenAmount) {
    Provision();
    // Despite its name the call adds its argument: 1 + 1 gives 2, and -1 then brings it down to 1.
    save->SetGachaCount(1);
    save->SetGachaCount(1);
    EXPECT_EQ(save->GetGachaCount(), 2);
    save->SetGachaCount(-1);
    EXPECT_EQ(save->GetUserInfo().GachaCount, 1);
}

TEST_F(SaveFixture, OfferForBothPlatformsComesBackAsTwoOffersWithoutOs) {
    // The single offer is split into one row for each platform, and from then on the platform
    // shows in the ID prefix while OS reads as None.
    save->InsertIAP({IAP("starter", ItemType::Skin, "Frog", IAP_OS::BothAndroidIOS)});
    Provision();
    const std::vector<IAP> offers = save->GetIAPData();
    ASSERT_EQ(offers.size(), 2u);
    EXPECT_EQ(offers[0].ID, "Android_starter");
    EXPECT_EQ(offers[1].ID, "IOS_starter");
    for (const IAP& offer : offers) {
        EXPECT_EQ(offer.OS, IAP_OS::None);
        EXPECT_EQ(offer.RewardType, ItemType::Skin);
        EXPECT_EQ(offer.SkinValue, SkinName::Frog);
    }
}

TEST_F(SaveFixture, EnumerationNamesReadLeniently) {
    EXPECT_EQ(SaveData::ReadEnum<SkinName>("Frog"), SkinName::Frog);
    // Names match by exact case, digits are taken as the enumeration's number, and anything else
    // becomes None instead of failing.
    EXPECT_EQ(SaveData::ReadEnum<SkinName>("frog"), SkinName::None);
    EXPECT_EQ(SaveData::ReadEnum<SkinName>("102"), SkinName::Background_2);
    EXPECT_EQ(SaveData::ReadEnum<ItemType>(""), ItemType::None);
    EXPECT_EQ(SaveData::ReadEnum<IAP_OS>("Windows"), IAP_OS::None);

    // The numbers are price type, price, unlocked, equipped, fragments held, fragments needed and
    // skin type. Name and price type 5 are both unknown here, and the row must still load with its
    // other columns intact.
    store->InsertSkin("Unicorn", 5, 10, 1, 0, 2, 4, 1);
    store->InsertSkin("Dino", 2, 30, 0, 1, 1, 5, 0);
    Provision();
    const std::vector<Skin> skins = save->GetSkin();
    ASSERT_EQ(skins.size(), 2u);
    EXPECT_EQ(skins[0].SkinName, SkinName::None);
    EXPECT_EQ(skins[0].Price_Type, MoneyType::None);
    EXPECT_EQ(skins[0].SkinType, SkinType::Background);
    EXPECT_TRUE(skins[0].IsUnLock);
    EXPECT_EQ(skins[1].SkinName, SkinName::Dino);
    EXPECT_EQ(skins[1].Price_Type, MoneyType::Diamond);
    EXPECT_EQ(skins[1].Price, 30);
    EXPECT_TRUE(skins[1].IsEquipped);
    EXPECT_EQ(skins[1].CurFragment, 1);
    EXPECT_EQ(skins[1].NeedFragment, 5);

    store->InsertItem(1, "Gold", "10");
    store->InsertItem(2, "Gems", "3");
    // The items went into the template after the first copy, so a second one is needed to bring
    // them into the user save.
    Provision();
    const std::vector<ItemReward> items = save->GetAllItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].Type, ItemType::None);
}

TEST_F(SaveFixture, SkinLifecycleThroughTheFacade) {
    save->InsertSkin(SkinName::Frog, MoneyType::Gold, 100, 4, SkinType::Model);
    // Crab starts out equipped so that equipping Frog can be seen to take it off.
    save->InsertSkin(Skin(SkinName::Crab, 0, true, true, 1, 50, 0, 4), true);
    Provision();
    // Buying only unlocks the skin; taking the price is a separate SetMoney call.
    save->BuySkin(SkinName::Frog);
    save->EquipSkin(SkinName::Frog);
    // The amount is the new total of fragments, not an increase. Starting from 0, both would give
    // 3 here.
    save->GainSkinFragment(SkinName::Frog, 3);
    const Skin frog = save->GetSkinByName(SkinName::Frog);
    EXPECT_TRUE(frog.IsUnLock);
    EXPECT_TRUE(frog.IsEquipped);
    EXPECT_EQ(frog.CurFragment, 3);
    EXPECT_FALSE(save->GetSkinByName(SkinName::Crab).IsEquipped);
    // A skin without a row is an exception, not a default Skin, so callers must know that the row
    // exists.
    EXPECT_THROW(save->GetSkinByName(SkinName::Duck), std::out_of_range);
}

TEST_F(SaveFixture, AuthoringInsertsNeedTheTemplate) {
    // Without the template these inserts have nowhere to go. The three Init calls log one error
    // each and return, while InitLv throws.
    fs::remove(m_Root / "install" / "GameData");
    Log::StartCapture();
    save->InitItem(1, "Gold", "10");
    save->InitRewardItems(1, "Gold", "10");
    save->InitGachaItems("Gold", "10");
    const std::vector<Log::Line> lines = Log::Captured();
    Log::StopCapture();
    // The lines are indexed next, so a wrong count has to stop the test here.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[0].isError);
    EXPECT_EQ(lines[0].text, "DB file in " + (m_Root / "install").string() + " does not exist. Please create DB first!");
    // A failed insert must not leave a newly created, empty template behind.
    EXPECT_FALSE(fs::exists(m_Root / "install" / "GameData"));
    EXPECT_THROW(save->InitLv({Level()}), SQLite::Exception);
}

TEST_F(SaveFixture, ModeUnlockAndLoginTime) {
    Provision();
    save->UnlockGameMode(GameModeRow::Memory);
    // The time is kept as plain text and never parsed as a date, so even this value comes back
    // unchanged.
    save->UpdateLoginTime(3, "03/15/YYY");
    const std::vector<GameModeEntity> modes = save->GetGameModes();
    ASSERT_EQ(modes.size(), 4u);
    // Only the row asked for is unlocked; its neighbour at index 2 stays locked.
    EXPECT_EQ(modes[3].IsLocked, 0);
    EXPECT_EQ(modes[2].IsLocked, 1);
    const UserInfo info = save->GetUserInfo();
    EXPECT_EQ(info.LoginTimes, 3);
    EXPECT_EQ(info.Time, "03/15/YYY");
}

TEST_F(SaveFixture, StoredIntegerBeyondIntReadsAsTheFieldDefaultWithAnErrorLine) {
    Provision();
    Log::StartCapture();
    // SQLite integers hold 64 bits, so the column accepts a value that an int cannot. The second
    // row is valid and must still be read although the first is not.
    Exec("UPDATE Money SET Value = 9999999999 WHERE Type = 1; UPDATE Money SET Value = 12 WHERE Type = 2");
    // Cut to 32 bits this would read as 1410065407 gold.
    EXPECT_EQ(save->GetMoney(), Money(0, 12));
    bool logged = false;
    for (const auto& line : Log::Captured())
        logged = logged || line.text.find("out of range in column Value: 9999999999") != std::string::npos;
    EXPECT_TRUE(logged);
    Exec("UPDATE Money SET Value = 2147483647 WHERE Type = 1");  // the largest int still reads whole
    EXPECT_EQ(save->GetMoney(), Money(2147483647, 12));
    Log::StopCapture();
}

// A change of several writes reaches the save whole or not at all, and is reported in the log
// just before it commits and once it has; a change made inside another joins it.
TEST_F(SaveFixture, ChangeIsSavedWholeOrNotAtAllAndReportedAroundItsCommit) {
    save->InsertSkin(SkinName::Frog, MoneyType::Gold, 100, 4, SkinType::Model);
    Provision();
    store->UpdateMoney(1, 500);

    Log::StartCapture();
    // The inner change opens no transaction or report of its own: its write joins the outer line
    // after a semicolon, and the name "inner" appears nowhere in the log. Gold goes from 500 to
    // 400.
    save->AsOneChange("purchase of Frog", [&] {
        save->SetMoney(-100, MoneyType::Gold);
        save->AsOneChange("inner", [&] { save->BuySkin(SkinName::Frog); });
    });
    std::vector<std::string> lines;
    for (const Log::Line& line : Log::Captured()) lines.push_back(line.text);
    Log::StopCapture();
    EXPECT_EQ(lines, (std::vector<std::string>{"Change: purchase of Frog: Gold -100 = 400; skin Frog unlocked",
                                               "Saved: purchase of Frog"}));
    EXPECT_EQ(save->GetMoney().Gold, 400);
    EXPECT_TRUE(save->GetSkinByName(SkinName::Frog).IsUnLock);

    // The second write fails: the first one goes too, nothing is reported, the error reaches the caller.
    Exec("UPDATE Skin SET IsUnLock = 0");
    // The trigger makes BuySkin's update fail after SetMoney has already succeeded, which is the
    // case where a partial change could remain.
    Exec("CREATE TRIGGER refuse BEFORE UPDATE OF IsUnLock ON Skin BEGIN SELECT RAISE(ABORT, 'refused'); END");
    Log::StartCapture();
    EXPECT_THROW(save->AsOneChange("purchase of Frog", [&] {
        save->SetMoney(-100, MoneyType::Gold);
        save->BuySkin(SkinName::Frog);
    }),
                 SQLite::Exception);
    // Counted before the capture stops. Even the "Change:" line must be absent, because it is
    // written only when the commit is about to happen.
    const size_t reported = Log::Captured().size();
    Log::StopCapture();
    EXPECT_EQ(reported, 0u);
    EXPECT_EQ(save->GetMoney().Gold, 400);
    EXPECT_FALSE(save->GetSkinByName(SkinName::Frog).IsUnLock);
    // And the store is free for the next change.
    EXPECT_TRUE(save->SetMoney(+5, MoneyType::Gold));
    // 400 + 5: the failed purchase left neither a deduction nor an open transaction behind.
    EXPECT_EQ(save->GetMoney().Gold, 405);
}
