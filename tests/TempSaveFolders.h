#pragma once
// A temp folder pair for tests of saved progress: "install" holds a freshly built template
// database, "user" is the persistent-data folder (preferences included). ProvisionUser() copies
// the template over the user save, as a first start does.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/AppPaths.h"
#include "engine/Preferences.h"
#include "engine/World.h"
#include "persistence/SqlController.h"

class TempSaveFolders : public ::testing::Test {
protected:
    void SetUp() override {
        m_Root = std::filesystem::temp_directory_path() /
                 ("quillo-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_Root);
        std::filesystem::create_directories(m_Root / "install");
        std::filesystem::create_directories(m_Root / "user");
        AppPaths::SetInstallDataPath((m_Root / "install").string());
        AppPaths::SetPersistentDataPath((m_Root / "user").string());
        Preferences::Open((m_Root / "user" / "prefs.json").string());
        store = SqlController::Instance();
        store->CreateDB();
    }
    void TearDown() override {
        AppPaths::Reset();
        std::filesystem::remove_all(m_Root);
    }

    std::string TemplatePath() const { return (m_Root / "install" / "GameData").string(); }
    std::string UserPath() const { return (m_Root / "user" / "GameData_User").string(); }
    void ProvisionUser() const {
        std::filesystem::copy_file(TemplatePath(), UserPath(), std::filesystem::copy_options::overwrite_existing);
    }

    World world;
    SqlController* store = nullptr;
    std::filesystem::path m_Root;
};
