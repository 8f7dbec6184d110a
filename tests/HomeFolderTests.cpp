// A game given its own data folder writes nothing into the player's home: no save, no
// preferences, no analytics lines, no caches.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "TempFolderTest.h"

namespace fs = std::filesystem;

namespace {

class HomeFolder : public TempFolderTest {};

TEST_F(HomeFolder, AGameWithItsOwnDataFolderLeavesHomeUntouched) {
    const fs::path home = folder / "home", data = folder / "data";
    // Made empty beforehand, so whatever is found in it later came from the run; the iterator at
    // the end would throw if it were missing.
    fs::create_directories(home);
    // With the XDG variables unset, a lookup that follows them falls back to paths under this
    // HOME, where a stray write is seen.
    const std::string command = "env -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u XDG_CACHE_HOME HOME=" + home.string() + " " +
                                QUILLO_TEST_BIN "/quillo --headless --autoplay --mode Freeplay --frames 240 --data-dir " +
                                data.string() + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[512];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    const int status = ::pclose(pipe);
    // WEXITSTATUS means something only after a normal exit, hence WIFEXITED first.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    // Shows the run did save, so an empty home is not just a game that wrote nothing.
    EXPECT_TRUE(fs::exists(data / "GameData_User")) << output;
    for (const auto& entry : fs::recursive_directory_iterator(home)) ADD_FAILURE() << "written into home: " << entry.path();
}

}  // namespace
