// The quillo program's command line and a whole headless run of it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "app/AppOptions.h"
#include "engine/Platform.h"

TEST(AppOptionsTest, CommandLineIsParsedAndBadValuesAreRefused) {
    struct Case {
        std::vector<const char*> args;
        int code;  // -1: run
    };
    const Case cases[] = {
        {{"quillo"}, -1},
        {{"quillo", "--headless", "--frames", "5", "--seed", "7", "--window", "720x1280", "--screenshot", "a.png",
          "--data-dir", "/tmp/q"},
         -1},
        {{"quillo", "--help"}, 0},
        {{"quillo", "--window", "720"}, 2},
        {{"quillo", "--window", "0x100"}, 2},
        {{"quillo", "--window", "12ax10"}, 2},
        {{"quillo", "--frames", "-3"}, 2},
        {{"quillo", "--bogus"}, 2},
        {{"quillo", "--vsync=maybe"}, 2},
    };
    for (const Case& c : cases) {
        AppOptions o;
        std::ostringstream out, err;
        EXPECT_EQ(ParseAppOptions(static_cast<int>(c.args.size()), c.args.data(), o, out, err), c.code) << c.args.back();
    }
    AppOptions o;
    std::ostringstream out, err;
    const char* full[] = {"quillo", "--headless", "--frames", "5", "--seed", "7", "--window", "720x1280",
                          "--screenshot", "a.png", "--data-dir", "/tmp/q"};
    ASSERT_EQ(ParseAppOptions(12, full, o, out, err), -1);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.FramesToRun(), 5);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.windowWidth, 720);
    EXPECT_EQ(o.windowHeight, 1280);
    EXPECT_EQ(o.screenshot, "a.png");
    EXPECT_EQ(o.dataDir, "/tmp/q");
    EXPECT_EQ(AppOptions{}.FramesToRun(), -1) << "a window runs until it is closed";
    EXPECT_EQ(WindowFor(o).width, 720);
    EXPECT_EQ(WindowFor(o).height, 1280);
}

TEST(AppOptionsTest, VsyncDrawsThroughTheRendererAndTheSurfaceStaysTheDefault) {
    std::ostringstream out, err;
    AppOptions plain, vsync;
    const char* none[] = {"quillo"};
    const char* asked[] = {"quillo", "--vsync"};
    ASSERT_EQ(ParseAppOptions(1, none, plain, out, err), -1);
    ASSERT_EQ(ParseAppOptions(2, asked, vsync, out, err), -1);
    EXPECT_EQ(WindowFor(plain).drawing, WindowDrawing::Automatic);
    EXPECT_EQ(WindowFor(vsync).drawing, WindowDrawing::Renderer);
    EXPECT_EQ(WindowFor(vsync).width, 540) << "the window's size is kept";
}

TEST(ProgramTest, HeadlessRunSavesAScreenshot) {
    std::filesystem::path program = std::filesystem::path(QUILLO_TEST_BIN) / "quillo";
    if (!std::filesystem::exists(program)) GTEST_SKIP() << "the quillo program is not built";
    // Per process, so two test runs at once never share (or delete) each other's folder.
    auto dir = std::filesystem::temp_directory_path() / ("quillo-program-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    auto png = dir / "shot.png";
    std::string command = "'" + program.string() + "' --headless --frames 3 --seed 1 --window 270x480 --data-dir '" +
                          dir.string() + "' --screenshot '" + png.string() + "' > /dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
    EXPECT_TRUE(std::filesystem::exists(png));
    std::string bad = "'" + program.string() + "' --headless --window nope > /dev/null 2>&1";
    EXPECT_NE(std::system(bad.c_str()), 0);
    std::filesystem::remove_all(dir);
}
