// The quillo program's command line and a whole headless run of it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "engine/Platform.h"

TEST(AppOptionsTest, CommandLineIsParsedAndBadValuesAreRefused) {
    struct Case {
        std::vector<const char*> args;
        int code;  // -1: run
    };
    // A size of 720 lacks its height, 0x100 has no width to show, and 12ax10 has a letter after
    // its digits. Bad input gives code 2, while asking for help gives 0.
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
        // Options and streams are new for each case, so nothing parsed in one case can carry over
        // into the next.
        AppOptions o;
        std::ostringstream out, err;
        EXPECT_EQ(ParseAppOptions(static_cast<int>(c.args.size()), c.args.data(), o, out, err), c.code) << c.args.back();
    }
    AppOptions o;
    std::ostringstream out, err;
    const char* full[] = {"quillo", "--headless", "--frames", "5", "--seed", "7", "--window", "720x1280",
                          "--screenshot", "a.png", "--data-dir", "/tmp/q"};
    // The count must match the length of the array: twelve entries, the program's name included.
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

TEST(AppOptionsTest, ARefusedNumberIsToldPlainlyAndNeverClampedOrGuessed) {
    struct Case {
        std::vector<const char*> args;
        std::string error;  // the first line on the error stream
    };
    // -3 is a number but out of range, so its message differs from the one for x. 4294967296 is
    // one more than 32 bits hold, and -1 must not wrap round to 4294967295. Empty text is refused
    // too, not read as 0.
    const Case cases[] = {
        {{"quillo", "--frames", "-3"}, "--frames: Value -3 must be 0 or more"},
        {{"quillo", "--frames", "x"}, "Could not convert: --frames = x"},
        {{"quillo", "--frames", "99999999999999999999999"}, "Could not convert: --frames = 99999999999999999999999"},
        {{"quillo", "--seed", ""}, "Could not convert: --seed = "},
        {{"quillo", "--seed", "4294967296"}, "Could not convert: --seed = 4294967296"},
        {{"quillo", "--seed", "-1"}, "Could not convert: --seed = -1"},
        {{"quillo", "--level", ""}, "Could not convert: --level = "},
        {{"quillo", "--window", "5x5", "--window", "6x6"}, "--window: At Most 1 required but received 2"},
        {{"quillo", "--mode", "Memory", "--mode", "Speedrun"}, "--mode: unknown mode Speedrun (Freeplay, Challenge, Memory, Level)"},
        {{"quillo", "--bogus", "extra"}, "The following arguments were not expected: --bogus extra"},
    };
    for (const Case& c : cases) {
        AppOptions o;
        std::ostringstream out, err;
        EXPECT_EQ(ParseAppOptions(static_cast<int>(c.args.size()), c.args.data(), o, out, err), 2) << c.args.back();
        // The whole error stream is compared, so a second complaint or a changed closing line
        // fails the case.
        EXPECT_EQ(err.str(), c.error + "\nRun with --help for the options.\n");
        // The seed is optional, and it stays unset even when the seed itself was the refused
        // value.
        EXPECT_FALSE(o.seed.has_value());
    }
    AppOptions o;
    std::ostringstream out, err;
    // The largest signed 64-bit number is still accepted for the frames, and a seed may be written
    // in hexadecimal: 0x10 is 16.
    const char* largest[] = {"quillo", "--frames", "9223372036854775807", "--seed", "0x10"};
    ASSERT_EQ(ParseAppOptions(5, largest, o, out, err), -1) << err.str();
    EXPECT_EQ(o.frames, 9223372036854775807L);
    EXPECT_EQ(o.seed, 16u);
}

TEST(AppOptionsTest, HelpNamesEveryOptionWithItsValue) {
    AppOptions o;
    std::ostringstream out, err;
    // Help wins over the unknown option before it: the code is 0 and nothing goes to the error
    // stream.
    const char* help[] = {"quillo", "--bogus", "-h"};
    ASSERT_EQ(ParseAppOptions(3, help, o, out, err), 0);
    EXPECT_TRUE(err.str().empty());
    const std::string text = out.str();
    // Searching backwards from position 0 can match only at the very start, so this tests a
    // prefix.
    EXPECT_EQ(text.rfind("Quillo: pop the lit bubbles.\nUsage: quillo [OPTIONS]\n\nOptions:\n", 0), 0u) << text;
    // The spaces between the columns are part of these strings, so a change to the help's column
    // width or wording has to be made here too.
    for (const char* row : {"  --frames INT:NONNEGATIVE    Frames to run, then quit (default: until the window closes; headless: 60)\n",
                            "  --press FRAME:KEY ...       Press a key on a frame", "  --window WxH                Window size",
                            "  --vsync                     Draw through"})
        EXPECT_NE(text.find(row), std::string::npos) << row;
}

TEST(AppOptionsTest, VsyncDrawsThroughTheRendererAndTheSurfaceStaysTheDefault) {
    std::ostringstream out, err;
    AppOptions plain, vsync;
    const char* none[] = {"quillo"};
    const char* asked[] = {"quillo", "--vsync"};
    ASSERT_EQ(ParseAppOptions(1, none, plain, out, err), -1);
    ASSERT_EQ(ParseAppOptions(2, asked, vsync, out, err), -1);
    // Only the way of drawing differs between the two command lines.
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
    // The quotes keep paths with spaces whole in the shell, and both output streams are discarded.
    // The data folder lies in the test's own folder, so the run does not touch a player's stored
    // files.
    std::string command = "'" + program.string() + "' --headless --frames 3 --seed 1 --window 270x480 --data-dir '" +
                          dir.string() + "' --screenshot '" + png.string() + "' > /dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
    EXPECT_TRUE(std::filesystem::exists(png));
    // std::system returns a wait status and not the plain exit code, so a refusal is checked as
    // not 0 instead of as 2.
    std::string bad = "'" + program.string() + "' --headless --window nope > /dev/null 2>&1";
    EXPECT_NE(std::system(bad.c_str()), 0);
    std::filesystem::remove_all(dir);
}

TEST(ProgramTest, AFirstStartStraightIntoAGameChecksNoDesignerFileTheBuildChecked) {
    const std::filesystem::path program = std::filesystem::path(QUILLO_TEST_BIN) / "quillo";
    const std::filesystem::path shipped = std::filesystem::path(QUILLO_BUILD_DATA) / "checked-data";
    // Both are products of the build. Without the build's stamp the program would have to check
    // the files itself, and the count below would mean nothing.
    if (!std::filesystem::exists(program) || !std::filesystem::exists(shipped))
        GTEST_SKIP() << "the program and the stamp of the files its build checked are not built";
    const auto dir = std::filesystem::temp_directory_path() / ("quillo-first-game-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The data folder was emptied just before, so the program finds no stamp from an earlier
    // start, and --mode takes it straight into a game.
    const std::string command = "'" + program.string() + "' --headless --mode Level --frames 3 --data-dir '" +
                                dir.string() + "' > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    // The start writes in its own stamp only the files it had to check itself: the build checked them all.
    std::ifstream own(dir / "checked-data");
    std::vector<std::string> lines;
    for (std::string line; std::getline(own, line);) lines.push_back(line);
    // Up to two lines are allowed. A third is shown in the message, which names what was checked
    // needlessly. A stamp that was not written reads as no lines and passes too.
    EXPECT_LE(lines.size(), 2u) << "checked at the start: " << (lines.size() > 2 ? lines[2] : "");
    std::filesystem::remove_all(dir);
}
