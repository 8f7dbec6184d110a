/*
 * Most of what a boot touches is process-wide static state, so SetUp points the paths, version,
 * clock and log at known values and TearDown puts them back. Between the two, a test drives the
 * world and looks at the outcome from outside: Query and Exec open the SQLite files on connections
 * of their own, and Logged searches the captured log lines.
 */
#pragma once
// A temporary game install for the start-up and designer-tool tests: an install-data folder with a
// template built from the real designer data, an empty persistent-data folder, a world, a fixed
// clock and version.
#include <gtest/gtest.h>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "authoring/TemplateBuilder.h"
#include "engine/AppInfo.h"
#include "engine/AppPaths.h"
#include "engine/Analytics.h"
#include "engine/Files.h"
#include "engine/LocalClock.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/World.h"
#include "persistence/SqlController.h"

namespace fs = std::filesystem;

class TempInstall : public ::testing::Test {
protected:
    fs::path root, install, data;
    std::unique_ptr<World> world;

    void SetUp() override {
        // The process id and test name keep test processes running side by side out of each
        // other's folders.
        root = fs::temp_directory_path() /
               ("quillo-boot-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        install = root / "install";
        data = root / "data";
        fs::create_directories(install);
        fs::create_directories(data);
        AppPaths::SetPersistentDataPath(data.string());
        AppPaths::SetInstallDataPath(install.string());
        AppInfo::SetVersion("1.0.0");
        LocalClock::SetOverride(*LocalClock::MakeLocal(2026, 3, 15, 10));
        Log::SetQuiet(true);
        Log::StartCapture();
        world = std::make_unique<World>();
        // Needs the install folder made above. A failure here skips the test body, but TearDown
        // still runs.
        ASSERT_EQ(TemplateBuilder::Build(AssetsDir(), install.string()), 0);
    }

    void TearDown() override {
        // The world goes before the wait, so it can start no further check, and the paths are
        // reset only after the worker threads are done.
        world.reset();
        Analytics::WaitForChecks();
        LocalClock::ClearOverride();
        AppInfo::ResetVersion();
        AppPaths::Reset();
        Log::StopCapture();
        Log::SetQuiet(false);
        std::error_code ec;
        // A test may leave the install folder read-only, which would keep its files from being
        // deleted.
        fs::permissions(install, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(root, ec);
    }

    static std::string AssetsDir() { return QUILLO_SOURCE_ASSETS; }
    std::string UserDb() const { return (data / "GameData_User").string(); }
    std::string TemplateDb() const { return (install / "GameData").string(); }

    static bool Logged(const std::string& text) {
        // Matches whole lines only, not parts of them.
        for (const auto& line : Log::Captured())
            if (line.text == text) return true;
        return false;
    }

    // One value of the first row a query gives, from a file.
    static std::string Query(const std::string& file, const std::string& sql) {
        SQLite::Database db(file, SQLite::OPEN_READONLY);
        SQLite::Statement q(db, sql);
        // A missing row and a NULL stay distinct: "<no row>" against an empty string.
        if (!q.executeStep()) return "<no row>";
        return q.getColumn(0).isNull() ? std::string() : q.getColumn(0).getString();
    }
    static void Exec(const std::string& file, const std::string& sql) {
        // Without the create flag a wrong path throws instead of making an empty database.
        SQLite::Database db(file, SQLite::OPEN_READWRITE);
        db.exec(sql);
    }
};
