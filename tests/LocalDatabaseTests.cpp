// The typed preference wrapper: booleans are strict, keys are formed from their stems, and the
// change events are plain listener lists.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Preferences.h"
#include "persistence/LocalDatabase.h"

namespace fs = std::filesystem;

namespace {
// Gives each test a store that starts without a file. The process id in the name keeps test
// processes running side by side apart, while tests within one process reuse the same path, so the
// file is removed both before and after each test.
class LocalDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        file = fs::temp_directory_path() / ("quillo-localdb-" + std::to_string(::getpid()) + ".json");
        fs::remove(file);
        Preferences::Open(file.string());
    }
    void TearDown() override {
        // The store is closed before its file is deleted, so it has finished with the path by
        // then.
        Preferences::Close();
        fs::remove(file);
    }
    fs::path file;
};
}  // namespace

TEST_F(LocalDatabaseTest, BooleansReadTrueOnlyForOne) {
    struct Case {
        int stored;
        bool expected;
    } cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    // The default passed is true, so 0, 2 and -1 reading as false shows that the stored number
    // decides, not the default.
    for (const auto& c : cases) {
        Preferences::SetInt("Flag", c.stored);
        EXPECT_EQ(LocalDatabase::Load("Flag", true), c.expected) << c.stored;
    }
    LocalDatabase::Save("Flag", true);
    EXPECT_EQ(Preferences::GetInt("Flag"), 1);
    LocalDatabase::Save("Flag", false);
    // The default of 7 tells a stored 0 from a missing key: had saving false erased the key, this
    // would read 7.
    EXPECT_EQ(Preferences::GetInt("Flag", 7), 0);

    EXPECT_TRUE(LocalDatabase::Load("Absent", true));
    EXPECT_FALSE(LocalDatabase::Load("Absent"));
}

TEST_F(LocalDatabaseTest, TypedValuesAndDefaults) {
    EXPECT_EQ(LocalDatabase::LoadInt("CurLevel", 1), 1);
    EXPECT_FLOAT_EQ(LocalDatabase::LoadFloat(LocalDatabase::MUSIC_VOLUME_KEY, 0.2f), 0.2f);
    EXPECT_EQ(LocalDatabase::LoadString("Nothing"), "");

    LocalDatabase::Save("CurLevel", 4);
    LocalDatabase::Save(LocalDatabase::SOUND_VOLUME_KEY, 0.75f);
    // A string literal converts to bool more readily than to std::string. If the bool overload
    // took this call, a number would be stored and the GetInt below would not fall back to -1.
    LocalDatabase::Save("Name", "Freeplay");
    EXPECT_EQ(LocalDatabase::LoadInt("CurLevel", 1), 4);
    EXPECT_FLOAT_EQ(LocalDatabase::LoadFloat(LocalDatabase::SOUND_VOLUME_KEY, 0.5f), 0.75f);
    EXPECT_EQ(LocalDatabase::LoadString("Name"), "Freeplay");
    EXPECT_EQ(Preferences::GetInt("Name", -1), -1);  // the literal went in as text, not as a bool
}

TEST_F(LocalDatabaseTest, KeysAreFormedFromTheirStems) {
    Preferences::SetInt("HighScore_Level3", 9);
    EXPECT_TRUE(LocalDatabase::IsExist(SaveKey::HighScore_, "Level3"));
    // The stored key is a prefix of this one, so the match must be on the whole key.
    EXPECT_FALSE(LocalDatabase::IsExist(SaveKey::HighScore_, "Level30"));
    EXPECT_FALSE(LocalDatabase::IsExist(SaveKey::CurLevel, ""));
    Preferences::SetInt("CurLevel", 2);
    EXPECT_TRUE(LocalDatabase::IsExist(SaveKey::CurLevel, ""));
    EXPECT_TRUE(LocalDatabase::IsExist("CurLevel"));
    EXPECT_EQ(LocalDatabase::KeyOf(SaveKey::HighScore_, "Memory"), "HighScore_Memory");
}

TEST_F(LocalDatabaseTest, ListenersAreAddedAndRemovedOneAtATime) {
    std::vector<int> heard;
    auto first = LocalDatabase::AddGoldUpdateListener([&](int v) { heard.push_back(v); });
    // Negating the value shows which listener ran: 3 reaches both as 3 then -3, and 4 reaches only
    // this one as -4.
    auto second = LocalDatabase::AddGoldUpdateListener([&](int v) { heard.push_back(-v); });
    LocalDatabase::Save("Gold", 5);  // saving raises nothing
    EXPECT_TRUE(heard.empty());
    LocalDatabase::onGoldUpdate.Invoke(3);
    LocalDatabase::RemoveGoldUpdateListener(first);
    LocalDatabase::onGoldUpdate.Invoke(4);
    EXPECT_EQ(heard, (std::vector<int>{3, -3, -4}));
    // The event is static and outlives the test, while the listener holds a reference to the local
    // vector, so it must not stay registered.
    LocalDatabase::RemoveGoldUpdateListener(second);

    bool sound = false;
    auto s = LocalDatabase::AddSoundUpdateListener([&](bool on) { sound = on; });
    LocalDatabase::onSoundUpdate.Invoke(true);
    LocalDatabase::RemoveSoundUpdateListener(s);
    LocalDatabase::onSoundUpdate.Invoke(false);
    EXPECT_TRUE(sound);
    EXPECT_EQ(LocalDatabase::onMusicUpdate.Count(), 0u);
}
