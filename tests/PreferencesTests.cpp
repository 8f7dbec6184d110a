// Stored preferences: values survive a restart, absent keys give their defaults, and a damaged
// file is kept for the player instead of being written over.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "TempFolderTest.h"
#include "engine/AppPaths.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/ProcessExit.h"

namespace fs = std::filesystem;

namespace {
class PreferencesTest : public TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        file = (folder / "prefs.json").string();
    }
    void TearDown() override {
        Preferences::Close();  // not left pointing into a folder about to vanish
        TempFolderTest::TearDown();
    }

    std::vector<fs::path> Backups() const {
        std::vector<fs::path> out;
        for (auto& entry : fs::directory_iterator(folder))
            if (entry.path().filename().string().rfind("prefs.json.damaged-", 0) == 0) out.push_back(entry.path());
        return out;
    }

    std::string file;
};
}  // namespace

TEST_F(PreferencesTest, ValuesSurviveARestart) {
    Preferences::Open(file);
    Preferences::SetInt("CurLevel", 7);
    Preferences::SetFloat("Savekey_music-volume", 0.35f);
    Preferences::SetString("Name", "Zoë \"quoted\"");
    Preferences::SetInt("Gone", 1);
    Preferences::DeleteKey("Gone");

    Preferences::Open(file);  // a fresh run reads what the last one wrote
    EXPECT_EQ(Preferences::GetInt("CurLevel", 1), 7);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("Savekey_music-volume", 0.2f), 0.35f);
    EXPECT_EQ(Preferences::GetString("Name"), "Zoë \"quoted\"");
    EXPECT_FALSE(Preferences::HasKey("Gone"));
    // No temporary files are left beside the real one.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST_F(PreferencesTest, AbsentOrMistypedKeysGiveTheDefault) {
    Preferences::Open(file);
    Preferences::SetString("Text", "5");
    Preferences::SetFloat("Float", 2.5f);
    EXPECT_FALSE(Preferences::HasKey("HighScore_Memory"));
    EXPECT_EQ(Preferences::GetInt("HighScore_Memory"), 0);
    EXPECT_EQ(Preferences::GetInt("CurLevel", 1), 1);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("Savekey_sound-volume", 0.5f), 0.5f);
    EXPECT_EQ(Preferences::GetString("Missing", "none"), "none");
    EXPECT_EQ(Preferences::GetInt("Text", -1), -1);
    EXPECT_EQ(Preferences::GetInt("Float", -1), -1);
    EXPECT_EQ(Preferences::GetString("Float", "x"), "x");

    Preferences::DeleteAll();
    Preferences::Open(file);
    EXPECT_FALSE(Preferences::HasKey("Text"));
}

TEST_F(PreferencesTest, DamagedFileIsKeptAsABackupAndReadsAsEmpty) {
    const std::string damaged = "{\"CurLevel\": 9, \"HighScore_Freeplay\": ";  // cut off mid-write
    for (const std::string& content : {damaged, std::string("[1, 2, 3]")}) {
        SCOPED_TRACE(content);
        for (auto& b : Backups()) fs::remove(b);
        { std::ofstream(file) << content; }
        Log::StartCapture();
        Preferences::Open(file);
        EXPECT_TRUE(CapturedAnError());
        Log::StopCapture();
        EXPECT_FALSE(Preferences::HasKey("CurLevel"));
        EXPECT_EQ(Preferences::GetInt("CurLevel", 1), 1);

        auto backups = Backups();
        ASSERT_EQ(backups.size(), 1u);
        EXPECT_EQ(Files::ReadAll(backups[0]).value_or(""), content);

        // New values go to a fresh file; the backup stays as it was.
        Preferences::SetInt("CurLevel", 2);
        Preferences::Open(file);
        EXPECT_EQ(Preferences::GetInt("CurLevel"), 2);
        EXPECT_EQ(Files::ReadAll(backups[0]).value_or(""), content);
    }
}

TEST_F(PreferencesTest, AFailedWriteIsKeptInMemoryAndSavedLater) {
    fs::path sub = folder / "later";
    Preferences::Open((sub / "prefs.json").string());  // the folder does not exist yet
    Log::StartCapture();
    Preferences::SetInt("CurReward", 3);
    EXPECT_TRUE(CapturedAnError());
    Log::StopCapture();
    EXPECT_EQ(Preferences::GetInt("CurReward"), 3);
    EXPECT_FALSE(Preferences::Save());

    fs::create_directories(sub);
    EXPECT_TRUE(Preferences::Save());
    Preferences::Open((sub / "prefs.json").string());
    EXPECT_EQ(Preferences::GetInt("CurReward"), 3);
}

// The value in the file itself, as the next run would find it.
float OnDisk(const std::string& file, const std::string& key) {
    auto text = Files::ReadAll(file);
    if (!text) return -1;
    auto parsed = nlohmann::json::parse(*text, nullptr, false);
    return parsed.is_object() && parsed.contains(key) ? parsed[key].get<float>() : -1;
}

TEST_F(PreferencesTest, AValueSetSoonReadsBackAtOnceAndReachesTheFileWithoutAnotherCall) {
    Preferences::Open(file);
    for (int i = 1; i <= 50; ++i) Preferences::SetFloatSoon("Savekey_music-volume", i / 100.f);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("Savekey_music-volume"), 0.5f);
    // The writer thread writes the latest value on its own, a tenth of a second on (waited for
    // generously: this checks that it happens, not how fast).
    for (int wait = 0; wait < 200 && OnDisk(file, "Savekey_music-volume") != 0.5f; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FLOAT_EQ(OnDisk(file, "Savekey_music-volume"), 0.5f);
}

TEST_F(PreferencesTest, FlushWritesAValueSetSoonAtOnce) {
    Preferences::Open(file);
    Preferences::SetFloatSoon("Savekey_sound-volume", 0.25f);
    Preferences::Flush();
    EXPECT_FLOAT_EQ(OnDisk(file, "Savekey_sound-volume"), 0.25f);
}

TEST_F(PreferencesTest, AValueSetSoonIsOnDiskAfterAPlainExit) {
    // The child sets a value and exits at once, long before the writer thread's tenth of a
    // second: the exit itself writes it. The child is a fresh run of this test alone, not a fork:
    // a plain exit runs every static's destructor, and in a fork of a process where earlier tests
    // left work on worker threads (pictures painted ahead, cues being made) those destructors wait
    // for threads the fork does not have, and it dies. The fresh run writes the file of this run.
    constexpr const char* kFileOfTheTest = "QUILLO_PREFERENCES_EXIT_FILE";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    setenv(kFileOfTheTest, file.c_str(), 0);  // the fresh run keeps the one it was given
    EXPECT_EXIT(
        {
            fs::remove_all(folder);  // the fresh run's own folder, not needed
            Preferences::Open(std::getenv(kFileOfTheTest));
            Preferences::SetFloatSoon("Savekey_music-volume", 0.375f);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    unsetenv(kFileOfTheTest);
    EXPECT_FLOAT_EQ(OnDisk(file, "Savekey_music-volume"), 0.375f);
}

TEST_F(PreferencesTest, AValueSetSoonIsOnDiskAfterTheGamesQuickExit) {
    // The game's own way out skips the exit handlers that write it in a plain exit.
    if (!ProcessExit::SkipsTeardown()) GTEST_SKIP() << "this build leaves the ordinary way";
    EXPECT_EXIT(
        {
            Preferences::Open(file);
            Preferences::SetFloatSoon("Savekey_music-volume", 0.625f);
            ProcessExit::WithoutTeardown(3);
        },
        ::testing::ExitedWithCode(3), "");
    EXPECT_FLOAT_EQ(OnDisk(file, "Savekey_music-volume"), 0.625f);
}

TEST_F(PreferencesTest, WithoutOpenThePreferencesFollowTheDataFolder) {
    Preferences::Close();
    AppPaths::SetPersistentDataPath((folder / "first").string());
    Preferences::SetInt("CurLevel", 3);
    AppPaths::SetPersistentDataPath((folder / "second").string());  // e.g. --data-dir chosen later
    EXPECT_FALSE(Preferences::HasKey("CurLevel"));
    Preferences::SetInt("CurLevel", 5);
    EXPECT_EQ(Preferences::FilePath(), (folder / "second" / "prefs.json").string());

    AppPaths::SetPersistentDataPath((folder / "first").string());
    EXPECT_EQ(Preferences::GetInt("CurLevel"), 3);
    AppPaths::Reset();
}
