/*
 * Runs the store against real SQLite files and checks what its calls leave in them. The insert
 * calls fill the template, ProvisionUser() copies it to the user save, and the play-time calls
 * then work on that copy, so a row the save should hold has to be inserted before the copy is
 * made. Most results are read back with plain SQL over a separate connection, which keeps the
 * store's own reading out of the check. A few tests do without a save, to see what happens when
 * the file is not there or a statement fails.
 */
#include <gtest/gtest.h>
#include <SQLiteCpp/SQLiteCpp.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/AppInfo.h"
#include "engine/AppPaths.h"
#include "engine/World.h"
#include "TempSaveFolders.h"
#include "persistence/SqlController.h"

namespace fs = std::filesystem;

namespace {

// A freshly built template in "install" and, after ProvisionUser(), a copy of it as the user save.
class StoreFixture : public TempSaveFolders {
protected:
    // Runs a query straight on a file and returns the rows as text, fields joined by ",".
    static std::vector<std::string> Rows(const std::string& path, const std::string& sql) {
        // Opened read-only, so a missing file throws instead of being created empty, and a check
        // cannot change what it looks at.
        SQLite::Database db(path, SQLite::OPEN_READONLY);
        SQLite::Statement q(db, sql);
        std::vector<std::string> rows;
        while (q.executeStep()) {
            std::string row;
            // A NULL comes back as empty text, the same as an empty string; queries that must tell
            // them apart use quote() or typeof().
            for (int i = 0; i < q.getColumnCount(); ++i) row += (i ? "," : "") + q.getColumn(i).getString();
            rows.push_back(row);
        }
        return rows;
    }
    static void Exec(const std::string& path, const std::string& sql) {
        // Without the create flag a wrong path throws. The connection closes on return, so it
        // holds no lock when the store opens the file next.
        SQLite::Database db(path, SQLite::OPEN_READWRITE);
        db.exec(sql);
    }

};

using Table = std::vector<std::string>;

}  // namespace

TEST_F(StoreFixture, NewTemplateHoldsTenTablesAndTheSeedRows) {
    // Tables get their rowid in sqlite_master as they are created, so this checks the order of
    // creation as well as the names.
    EXPECT_EQ(Rows(TemplatePath(), "SELECT name FROM sqlite_master WHERE type='table' ORDER BY rowid"),
              (Table{"Money", "Level", "Skin", "GeneralSetting", "UserInfo", "DailyReward", "Gacha", "Item", "IAP",
                    "GameModes"}));
    EXPECT_EQ(Rows(TemplatePath(), "SELECT Type, Value FROM Money"), (Table{"1,0", "2,0"}));
    EXPECT_EQ(Rows(TemplatePath(), "SELECT ID, IsLocked, typeof(IsLocked) FROM GameModes"),
              (Table{"1,0,integer", "2,0,integer", "3,1,integer", "4,1,integer"}));
    // quote() turns a missing Time into the word NULL, where the plain column would read as empty
    // text.
    EXPECT_EQ(Rows(TemplatePath(), "SELECT ID, LoginTimes, quote(Time), DBVersion, GachaCount FROM UserInfo"),
              (Table{"1,0,NULL," + AppInfo::Version() + ",0"}));
    EXPECT_EQ(Rows(TemplatePath(), "SELECT SoundVolume, MusicVolume, VibrationOnOff FROM GeneralSetting"),
              (Table{"0.5,0.5,1"}));
}

TEST_F(StoreFixture, SettingsRowReadsStoredColumnsAndBuiltInLinks) {
    ProvisionUser();
    // Besides the columns that are read back, the row gets another AboutUsLinkAndroid, which must
    // not show up in AboutUs below.
    Exec(UserPath(), "UPDATE GeneralSetting SET PolicyLink = 'https://example.org/p', SoundVolume = 0.25, "
                     "MusicVolume = 0.75, VibrationOnOff = 0, AboutUsLinkAndroid = 'https://elsewhere'");
    const GeneralSettingEntity setting = store->GetSettingData();
    // A record built with its defaults supplies the expected links, so the test holds when those
    // links change.
    const GeneralSettingEntity builtIn;
    EXPECT_EQ(setting.PolicyLink, "https://example.org/p");
    EXPECT_FLOAT_EQ(setting.SoundVolume, 0.25f);
    EXPECT_FLOAT_EQ(setting.MusicVolume, 0.75f);
    EXPECT_FALSE(setting.VibrationOnOff);
    EXPECT_EQ(setting.MoreGameLinkAndroid, builtIn.MoreGameLinkAndroid);
    EXPECT_EQ(setting.MoreGameLinkIOS, builtIn.MoreGameLinkIOS);
    EXPECT_EQ(setting.AboutUs, builtIn.AboutUs);
    EXPECT_EQ(setting.Rate, builtIn.Rate);
}

TEST_F(StoreFixture, RowsMapByExactColumnNameWithNullsAsZeroOrEmpty) {
    ProvisionUser();
    // SQLite column types are preferences: 'Gold' cannot be turned into a number, so it is stored
    // as the text it is.
    Exec(UserPath(), "INSERT INTO Item (ID, Type, Value) VALUES (1, 'Gold', '100'), (2, NULL, NULL)");
    const std::vector<ItemEntity> items = store->GetItemsData();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].Type, "Gold");  // text in an INTEGER column still reads as text
    EXPECT_EQ(items[0].Value, "100");
    EXPECT_EQ(items[1].Type, "");
    // The seed leaves Time NULL; it reads as an empty text.
    EXPECT_EQ(store->GetUserInfo().Time, "");
    // GameModes rows with a NULL lock read 0, not the record's default of 1.
    Exec(UserPath(), "INSERT INTO GameModes (ID, IsLocked) VALUES (5, NULL)");
    // The new row comes last. The seeded row before it has a lock of 1, so a 0 here can come just
    // from the NULL.
    EXPECT_EQ(store->GetGameModes().back().IsLocked, 0);
    // No column is named OS, so offers read back without one.
    store->InsertIAP({IAPEntity("gems", "Diamond", "50", "Android")});
    // The offer went into the template, so the save has to be provisioned again before GetIAPData
    // can find it.
    ProvisionUser();
    ASSERT_EQ(store->GetIAPData().size(), 1u);
    EXPECT_EQ(store->GetIAPData()[0].OS, "");
}

TEST_F(StoreFixture, UserDatabaseIsNeverCreatedByAPlayTimeCall) {
    EXPECT_THROW(store->GetMoneyData(), SQLite::Exception);
    EXPECT_THROW(store->UpdateMoney(1, 10), SQLite::Exception);
    // Even an empty list opens the database, which is what throws here; the same call passes at
    // the end of the test, once the file exists.
    EXPECT_THROW(store->NonExcuteCMD(std::vector<SqlCommand>{}), SQLite::Exception);
    // Checked after all three calls, since opening with SQLite's create flag would have left an
    // empty file behind.
    EXPECT_FALSE(fs::exists(UserPath()));
    ProvisionUser();
    EXPECT_NO_THROW(store->NonExcuteCMD(std::vector<SqlCommand>{}));
}

TEST_F(StoreFixture, ListFormStopsAtTheFailingStatement) {
    const std::vector<SqlCommand> commands{
        SqlCommand("INSERT INTO Money (Type, Value) VALUES (?, ?)", {Sql::Int(3), Sql::Int(7)}),
        SqlCommand("INSERT INTO Money (Type, Value) VALUES (?, ?)", {Sql::Int(1), Sql::Int(9)}),  // key exists
        SqlCommand("INSERT INTO Money (Type, Value) VALUES (?, ?)", {Sql::Int(4), Sql::Int(8)})};
    // The false sends the list to the template. Type 3 goes in, type 1 is already seeded and
    // throws, and type 4 is never tried. The list is not undone as a whole, so 3,7 stays.
    EXPECT_THROW(store->NonExcuteCMD(commands, false), SQLite::Exception);
    EXPECT_EQ(Rows(TemplatePath(), "SELECT Type, Value FROM Money"), (Table{"1,0", "2,0", "3,7"}));
}

TEST_F(StoreFixture, SecondSeedOnAFilledTemplateFailsAtTheMoneyKey) {
    EXPECT_THROW(store->CreateDataBase(), SQLite::Exception);
    // The fixture's template is seeded already. The second settings row is written before Money
    // fails and stays there, while GameModes still has its four rows from the first seed.
    EXPECT_EQ(Rows(TemplatePath(), "SELECT count(*) FROM GeneralSetting"), (Table{"2"}));
    EXPECT_EQ(Rows(TemplatePath(), "SELECT count(*) FROM GameModes"), (Table{"4"}));
}

TEST_F(StoreFixture, LevelInsertWithoutManualConfigOpensOnlyTheFirstLevel) {
    // Stars and locks are set against what the plain insert should write: level 1 comes in locked
    // with 3 stars, level 2 open with 2.
    const std::vector<LevelEntity> levels{LevelEntity(1, 3, true, "Gold:10", 0), LevelEntity(2, 2, false, "", 3),
                                          LevelEntity(3, 1, false, "Skin:Frog", 0)};
    // Stars go to 0 and the locks are set by position, open for the first and closed for the rest;
    // the unlock mode and the rewards are kept as given.
    store->InsertLevel(levels);
    EXPECT_EQ(Rows(TemplatePath(), "SELECT ID, Stars, IsLock, UnlockMode, Rewards FROM Level"),
              (Table{"1,0,0,0,Gold:10", "2,0,1,3,", "3,0,1,0,Skin:Frog"}));
    // Emptied first, so the rows listed next can come just from the second insert.
    store->DeleteDataLevel();
    // With true the given values are written untouched, even a first level that is locked.
    store->InsertLevel(levels, true);
    EXPECT_EQ(Rows(TemplatePath(), "SELECT ID, Stars, IsLock FROM Level"), (Table{"1,3,1", "2,2,0", "3,1,0"}));
}

TEST_F(StoreFixture, OfferForBothPlatformsWritesOneRowPerPlatform) {
    store->InsertIAP({IAPEntity("pack1", "Gold", "500", "BothAndroidIOS"), IAPEntity("pack2", "Skin", "Frog", "Android")});
    // The platform put before the ID keeps the two rows of pack1 apart, and an offer for a single
    // platform gets the prefix too.
    EXPECT_EQ(Rows(TemplatePath(), "SELECT ID, RewardType, Value, IsAndroid FROM IAP"),
              (Table{"Android_pack1,Gold,500,Android", "IOS_pack1,Gold,500,IOS", "Android_pack2,Skin,Frog,Android"}));
}

TEST_F(StoreFixture, EquipTouchesOnlyRowsOfItsType) {
    store->InsertSkin("Frog", 1, 100, 1, 1, 0, 4, 0);
    store->InsertSkin("Crab", 1, 100, 1, 0, 0, 4, 0);
    store->InsertSkin("Background_1", 2, 5, 1, 1, 0, 4, 1);
    store->InsertSkin("Background_2", 2, 5, 1, 0, 0, 4, 1);
    ProvisionUser();
    // The second argument is the skin type. Background_1 shares type 1 and is taken off, while
    // Frog, of type 0, stays on.
    store->EquipSkin("Background_2", 1);
    EXPECT_EQ(Rows(UserPath(), "SELECT ID, IsEquipped FROM Skin"),
              (Table{"Frog,1", "Crab,0", "Background_1,0", "Background_2,1"}));
    // The type is cleared even though no row has this name, so a wrong name leaves the type with
    // nothing equipped.
    store->EquipSkin("NoSuchTheme", 1);
    EXPECT_EQ(Rows(UserPath(), "SELECT ID, IsEquipped FROM Skin"),
              (Table{"Frog,1", "Crab,0", "Background_1,0", "Background_2,0"}));
}

TEST_F(StoreFixture, UpdatesMatchingNoRowChangeNothing) {
    store->InsertLevel({LevelEntity(1, 0, false, "", 0), LevelEntity(2, 0, true, "", 0)});
    ProvisionUser();
    // The true asks for the next level to be opened. Level 2 itself stays locked with its 3 stars,
    // because a level's own lock is not touched.
    store->UpdateLevel(2, 3, true);  // the last level: the unlock of level 3 finds nothing
    // Called without the third argument, so level 2 keeps its lock; that is why its row ends as
    // 2,3,1.
    store->UpdateLevel(1, 3);
    store->UpdateLevel(1, 1);        // fewer stars are written as given
    store->UpdateGameMode(0);
    EXPECT_EQ(Rows(UserPath(), "SELECT ID, Stars, IsLock FROM Level"), (Table{"1,1,0", "2,3,1"}));
    EXPECT_EQ(Rows(UserPath(), "SELECT IsLocked FROM GameModes"), (Table{"0", "0", "1", "1"}));
}

// A save edited by hand may hold any text where a name belongs; it must only ever name its own row.
TEST_F(StoreFixture, QuoteInAHandEditedSkinNameChangesNothingElse) {
    store->InsertSkin("Frog", 1, 100);
    store->InsertSkin("Crab", 1, 100);
    ProvisionUser();
    // Pasted between quotes into a WHERE clause, this name would close the quote and add a
    // condition that is true for every row.
    const std::string edited = "Frog' OR '1'='1";
    // Inside an SQL string a doubled quote stands for one, so the stored ID equals the text in
    // edited.
    Exec(UserPath(), "INSERT INTO Skin (ID, Price_Type, Price, IsUnLock, IsEquipped, FragmentAmount, FragmentNeed, "
                     "SkinType) VALUES ('Frog'' OR ''1''=''1', 1, 100, 0, 0, 0, 4, 0)");
    store->BuySkin(edited);
    store->GainFragment(edited, 3);
    store->EquipSkin(edited, 0);
    // Frog and Crab at 0 in all three columns show that buying, adding fragments and equipping
    // each matched the one row.
    EXPECT_EQ(Rows(UserPath(), "SELECT ID, IsUnLock, IsEquipped, FragmentAmount FROM Skin"),
              (Table{"Frog,0,0,0", "Crab,0,0,0", edited + ",1,1,3"}));
    ASSERT_TRUE(store->GetSkinWithName(edited).has_value());
    EXPECT_EQ(store->GetSkinWithName(edited)->ID, edited);
    EXPECT_FALSE(store->GetSkinWithName("Duck").has_value());
    // SQL parameters can stand for values but not for table or column names, so a name with more
    // SQL behind it has to end in an exception. The count below shows that Money is still there.
    EXPECT_THROW(store->GetDataWithKey<SkinEntity>("Skin; DROP TABLE Money", "ID", "Frog"), SQLite::Exception);
    EXPECT_THROW(store->GetAllDataList<SkinEntity>("Skin", true, "ID; DROP TABLE Money"), SQLite::Exception);
    EXPECT_EQ(Rows(UserPath(), "SELECT count(*) FROM Money"), (Table{"2"}));
}

TEST_F(StoreFixture, MigrationWritesUserValuesIntoTemplateRowsWithTheSameKey) {
    store->InsertLevel({LevelEntity(1, 0, false, "", 0), LevelEntity(2, 0, true, "", 0), LevelEntity(3, 0, true, "", 0)});
    store->InsertSkin("Frog", 1, 100);
    // Day is no unique key: day 1 has two rewards, and EarnDaily(1) has to mark both of them.
    store->InsertDailyReward(1, "Gold", "100");
    store->InsertDailyReward(1, "Diamond", "5");
    store->InsertDailyReward(2, "Gold", "200");
    ProvisionUser();
    store->UpdateMoney(1, 321);
    store->UpdateLevel(1, 3, true);
    store->BuySkin("Frog");
    store->EquipSkin("Frog", 0);
    store->EarnDaily(1);
    store->UpdateLoginTimes(4, "03/15/YYY");
    store->UpdateGachaCount(9);

    // Work on a copy so the shipped template stays as it was.
    const std::string copy = (m_Root / "user" / "migrating").string();
    // Copied after the inserts, so the copy has the same keys as the save but still the untouched
    // starting values.
    fs::copy_file(TemplatePath(), copy);
    store->SetTemplateTarget(copy);
    // The Get calls read the user save and the Migrate calls write to the target set above,
    // matching rows by key.
    store->MigrateMoney(store->GetMoneyData());
    store->MigrateLevel(store->GetLevelData());
    store->MigrateSkin(store->GetSkinData());
    store->MigrateDaily(store->GetDailyData());
    store->MigrateUserInfo(store->GetUserInfo());
    store->SetTemplateTarget("");

    EXPECT_EQ(Rows(copy, "SELECT Type, Value FROM Money"), (Table{"1,321", "2,0"}));
    // Level 2 is open because finishing level 1 with true opened it in the save; level 3 was never
    // reached.
    EXPECT_EQ(Rows(copy, "SELECT ID, Stars, IsLock FROM Level"), (Table{"1,3,0", "2,0,0", "3,0,1"}));
    EXPECT_EQ(Rows(copy, "SELECT ID, IsUnLock, IsEquipped FROM Skin"), (Table{"Frog,1,1"}));
    EXPECT_EQ(Rows(copy, "SELECT Day, IsEarned FROM DailyReward"), (Table{"1,1", "1,1", "2,0"}));
    // Login count and time are carried over, but the gacha count stays at the seed's 0 although
    // the save holds 9.
    EXPECT_EQ(Rows(copy, "SELECT LoginTimes, Time, GachaCount FROM UserInfo"), (Table{"4,03/15/YYY,0"}));
    // The save has 321 here, so a 0 shows that the migration did not write to the template itself.
    EXPECT_EQ(Rows(TemplatePath(), "SELECT Value FROM Money WHERE Type = 1"), (Table{"0"}));
}

TEST_F(StoreFixture, CreateDbWithAPathBuildsThatFileOnly) {
    const std::string other = (m_Root / "install" / "GameData.tmp").string();
    store->CreateDB(other);
    EXPECT_EQ(Rows(other, "SELECT Type FROM Money"), (Table{"1", "2"}));
    // A second seed of the template would have added another settings row before failing, so a
    // count of 1 shows it was left alone.
    EXPECT_EQ(Rows(TemplatePath(), "SELECT count(*) FROM GeneralSetting"), (Table{"1"}));
    // The path given to CreateDB holds for that call; the store's template path is unchanged
    // afterwards.
    EXPECT_EQ(store->SetDBPath(false), TemplatePath());
}

TEST_F(StoreFixture, WaitForUserDatabaseRaisesOnceWhenTheFileAppears) {
    Event<> ready;
    int raised = 0;
    ready.Add([&] { ++raised; });
    // Started while there is no user save, so the routine has to wait from one world step to the
    // next.
    store->StartRoutine(store->IE_RunCmdWithCheck(ready));
    world.Step(1 / 60.f);
    world.Step(1 / 60.f);
    EXPECT_EQ(raised, 0);
    ProvisionUser();
    // Two steps after the file appears: the first lets the waiting routine notice it, and the
    // second would raise the event again if the routine did not end there.
    world.Step(1 / 60.f);
    world.Step(1 / 60.f);
    EXPECT_EQ(raised, 1);
}
