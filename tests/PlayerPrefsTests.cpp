// Stored preferences: values survive a restart, absent keys give their defaults, and a damaged
// file is kept for the player instead of being written over.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TempFolderTest.h"
#include "engine/AppPaths.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

namespace fs = std::filesystem;

namespace {
// Gives each test its own prefs.json path in a temporary folder. The preferences are static, so a
// test starts by opening or closing them itself, and opening the same path again stands for a
// restart.
class PlayerPrefsTest : public TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        file = (folder / "prefs.json").string();
    }
    void TearDown() override {
        PlayerPrefs::Close();  // not left pointing into a folder about to vanish
        TempFolderTest::TearDown();
    }

    std::vector<fs::path> Backups() const {
        std::vector<fs::path> out;
        // rfind with position 0 can match only at the start of the name, so this is a prefix test;
        // whatever follows "damaged-" is left open.
        for (auto& entry : fs::directory_iterator(folder))
            if (entry.path().filename().string().rfind("prefs.json.damaged-", 0) == 0) out.push_back(entry.path());
        return out;
    }

    std::string file;
};
}  // namespace

TEST_F(PlayerPrefsTest, ValuesSurviveARestart) {
    PlayerPrefs::Open(file);
    // Each setter writes to disk by itself: nothing here calls Save() before the file is opened
    // again.
    PlayerPrefs::SetInt("CurLevel", 7);
    PlayerPrefs::SetFloat("Savekey_music-volume", 0.35f);
    PlayerPrefs::SetString("Name", "Zoë \"quoted\"");
    PlayerPrefs::SetInt("Gone", 1);
    PlayerPrefs::DeleteKey("Gone");

    PlayerPrefs::Open(file);  // a fresh run reads what the last one wrote
    EXPECT_EQ(PlayerPrefs::GetInt("CurLevel", 1), 7);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Savekey_music-volume", 0.2f), 0.35f);
    EXPECT_EQ(PlayerPrefs::GetString("Name"), "Zoë \"quoted\"");
    EXPECT_FALSE(PlayerPrefs::HasKey("Gone"));
    // No temporary files are left beside the real one.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST_F(PlayerPrefsTest, AbsentOrMistypedKeysGiveTheDefault) {
    PlayerPrefs::Open(file);
    PlayerPrefs::SetString("Text", "5");
    PlayerPrefs::SetFloat("Float", 2.5f);
    EXPECT_FALSE(PlayerPrefs::HasKey("HighScore_Memory"));
    EXPECT_EQ(PlayerPrefs::GetInt("HighScore_Memory"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("CurLevel", 1), 1);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Savekey_sound-volume", 0.5f), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetString("Missing", "none"), "none");
    // No conversion between types: the text "5" is not read as a number, nor 2.5 cut down to 2.
    // Each getter falls back to the default passed in.
    EXPECT_EQ(PlayerPrefs::GetInt("Text", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetInt("Float", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("Float", "x"), "x");

    PlayerPrefs::DeleteAll();
    // Opened again to show that the deletion reached the file and not just memory.
    PlayerPrefs::Open(file);
    EXPECT_FALSE(PlayerPrefs::HasKey("Text"));
}

TEST_F(PlayerPrefsTest, DamagedFileIsKeptAsABackupAndReadsAsEmpty) {
    const std::string damaged = "{\"CurLevel\": 9, \"HighScore_Freeplay\": ";  // cut off mid-write
    // Two kinds of damage: text that does not parse, and valid JSON that is an array instead of an
    // object with keys.
    for (const std::string& content : {damaged, std::string("[1, 2, 3]")}) {
        SCOPED_TRACE(content);
        // Clears the previous round's backup, so the count of one below belongs to this content
        // alone.
        for (auto& b : Backups()) fs::remove(b);
        { std::ofstream(file) << content; }
        Log::StartCapture();
        PlayerPrefs::Open(file);
        EXPECT_TRUE(CapturedAnError());
        Log::StopCapture();
        EXPECT_FALSE(PlayerPrefs::HasKey("CurLevel"));
        EXPECT_EQ(PlayerPrefs::GetInt("CurLevel", 1), 1);

        auto backups = Backups();
        ASSERT_EQ(backups.size(), 1u);
        EXPECT_EQ(Files::ReadAll(backups[0]).value_or(""), content);

        // New values go to a fresh file; the backup stays as it was.
        PlayerPrefs::SetInt("CurLevel", 2);
        PlayerPrefs::Open(file);
        EXPECT_EQ(PlayerPrefs::GetInt("CurLevel"), 2);
        EXPECT_EQ(Files::ReadAll(backups[0]).value_or(""), content);
    }
}

TEST_F(PlayerPrefsTest, AFailedWriteIsKeptInMemoryAndSavedLater) {
    fs::path sub = folder / "later";
    PlayerPrefs::Open((sub / "prefs.json").string());  // the folder does not exist yet
    Log::StartCapture();
    // The write fails because the folder is missing. That is logged as an error, but the value
    // stays readable in memory.
    PlayerPrefs::SetInt("CurReward", 3);
    EXPECT_TRUE(CapturedAnError());
    Log::StopCapture();
    EXPECT_EQ(PlayerPrefs::GetInt("CurReward"), 3);
    EXPECT_FALSE(PlayerPrefs::Save());

    fs::create_directories(sub);
    // No new value is set in between: Save() writes what memory still holds, and opening the file
    // again proves it arrived.
    EXPECT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Open((sub / "prefs.json").string());
    EXPECT_EQ(PlayerPrefs::GetInt("CurReward"), 3);
}

TEST_F(PlayerPrefsTest, WithoutOpenThePreferencesFollowTheDataFolder) {
    // With no file opened by name, the path is worked out from the data folder at each use.
    // Switching folders therefore switches to another set of values, and switching back finds the
    // first set again on disk.
    PlayerPrefs::Close();
    AppPaths::SetPersistentDataPath((folder / "first").string());
    PlayerPrefs::SetInt("CurLevel", 3);
    AppPaths::SetPersistentDataPath((folder / "second").string());  // e.g. --data-dir chosen later
    EXPECT_FALSE(PlayerPrefs::HasKey("CurLevel"));
    PlayerPrefs::SetInt("CurLevel", 5);
    EXPECT_EQ(PlayerPrefs::FilePath(), (folder / "second" / "prefs.json").string());

    AppPaths::SetPersistentDataPath((folder / "first").string());
    EXPECT_EQ(PlayerPrefs::GetInt("CurLevel"), 3);
    // The data path is shared by the whole process, so it must not keep pointing into this test's
    // temporary folder.
    AppPaths::Reset();
}
