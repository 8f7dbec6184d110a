// The game's log: every line in quillo.log in the data folder, only warnings and errors on the
// console (every line with --verbose), a file that rolls over, and a game that still runs when
// its data folder cannot be written.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "TempFolderTest.h"
#include "engine/Files.h"
#include "engine/Log.h"

namespace fs = std::filesystem;

namespace {

class LogFile : public TempFolderTest {
protected:
    void TearDown() override {
        Log::WriteToConsole();
        TempFolderTest::TearDown();
    }

    struct Run {
        int exitCode = -1;
        std::string console;  // what the program wrote on stderr
        std::string output;   // and on stdout
    };
    // A short headless autoplay of the real program; its standard error is kept apart.
    Run Play(const fs::path& data, const std::string& extra = "") const {
        const fs::path err = folder / "stderr.txt", out = folder / "stdout.txt";
        const std::string command = std::string(QUILLO_TEST_BIN) +
                                    "/quillo --headless --autoplay --mode Freeplay --frames 600 --seed 7 --data-dir " +
                                    data.string() + " " + extra + " >" + out.string() + " 2>" + err.string();
        const int status = std::system(command.c_str());
        Run run;
        if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
        run.console = Text(err);
        run.output = Text(out);
        return run;
    }
    static std::string Text(const fs::path& file) { return Files::ReadAll(file).value_or(""); }
    static bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
    // The number that starts a line "[stamp] [info] N ...": the first and the last line of a file.
    static int NumberOf(const std::string& text, size_t lineStart) {
        const size_t at = text.find("] [info] ", lineStart);
        return at == std::string::npos ? -1 : std::stoi(text.substr(at + 9));
    }
    static int FirstNumber(const std::string& text) { return NumberOf(text, 0); }
    static int LastNumber(const std::string& text) {
        if (text.size() < 2) return -1;
        const size_t lastStart = text.rfind('\n', text.size() - 2);
        return NumberOf(text, lastStart == std::string::npos ? 0 : lastStart + 1);
    }
    static size_t Count(const std::string& text, const std::string& part) {
        size_t n = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    }
};

TEST_F(LogFile, APlayerSeesNoInfoLinesAndTheFileHasThem) {
    const fs::path data = folder / "data";
    const Run quiet = Play(data);
    ASSERT_EQ(quiet.exitCode, 0) << quiet.console;
    const std::string log = Text(data / "quillo.log");
    EXPECT_TRUE(Has(log, "[info] Pop\n")) << log.substr(0, 2000);
    EXPECT_FALSE(Has(quiet.console, "Pop")) << quiet.console;
    EXPECT_FALSE(Has(quiet.console, "[info]")) << quiet.console;

    // --verbose echoes the same lines on the console; the file keeps growing, it is not rewritten.
    const Run verbose = Play(data, "--verbose");
    ASSERT_EQ(verbose.exitCode, 0) << verbose.console;
    EXPECT_TRUE(Has(verbose.console, "[info] Pop\n")) << verbose.console.substr(0, 2000);
    EXPECT_GT(Text(data / "quillo.log").size(), log.size());
}

TEST_F(LogFile, AGameWhoseDataFolderCannotBeWrittenStillRuns) {
    // Beneath a plain file no folder can be made, even for a user that ignores permissions.
    ASSERT_TRUE(Files::WriteAll(folder / "file", "not a folder"));
    const fs::path data = folder / "file" / "data";
    const Run run = Play(data);
    EXPECT_EQ(run.exitCode, 0) << run.console;
    EXPECT_TRUE(Has(run.console, "[warning] The log file " + (data / "quillo.log").string() + " cannot be written"))
        << run.console.substr(0, 2000);
    // One warning, then the console is the log; the missing folder is told once, not on every use.
    EXPECT_EQ(Count(run.console, "[warning]"), 1u) << run.console.substr(0, 2000);
    EXPECT_TRUE(Has(run.console, "[info] ")) << run.console.substr(0, 2000);
    EXPECT_EQ(Count(run.output + run.console, "Cannot create the data folder"), 1u) << run.console.substr(0, 2000);
}

TEST_F(LogFile, TheFileRollsOverAndKeepsFewOldOnes) {
    const fs::path path = folder / "quillo.log";
    ASSERT_TRUE(Log::WriteToFile(path.string(), false, 4096, 2));
    const std::string line(100, 'x');
    for (int i = 0; i < 500; ++i) Log::Info(std::to_string(i) + " " + line);
    Log::WriteToConsole();
    size_t files = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        ++files;
        EXPECT_LE(entry.file_size(), 4096u) << entry.path();
    }
    EXPECT_EQ(files, 3u);  // quillo.log, quillo.1.log, quillo.2.log
    EXPECT_TRUE(Has(Text(path), "499 " + line + "\n"));
    EXPECT_TRUE(Has(Text(folder / "quillo.1.log"), line));
    // The older a file's name, the older its lines, and none is lost between two of them.
    const int newestOfTheOldest = LastNumber(Text(folder / "quillo.2.log"));
    const int newestOfTheOlder = LastNumber(Text(folder / "quillo.1.log"));
    EXPECT_LT(newestOfTheOldest, newestOfTheOlder);
    EXPECT_EQ(FirstNumber(Text(folder / "quillo.1.log")), newestOfTheOldest + 1);
    EXPECT_EQ(FirstNumber(Text(path)), newestOfTheOlder + 1);
}

TEST_F(LogFile, ANewRunAddsToTheLogItFindsAndEachLineIsStamped) {
    const fs::path path = folder / "quillo.log";
    ASSERT_TRUE(Files::WriteAll(path, "an earlier run\n"));
    ASSERT_TRUE(Log::WriteToFile(path.string(), false));
    Log::Warning("a warning");
    Log::Error("an error");
    Log::WriteToConsole();
    const std::string text = Text(path);
    ASSERT_EQ(text.rfind("an earlier run\n", 0), 0u) << text;
    // [2026-12-24 14:08:05.123] [warning] a warning
    const std::regex stamped(R"(\[\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3}\] \[(\w+)\] (.*))");
    std::vector<std::string> levels;
    std::istringstream lines(text.substr(std::string("an earlier run\n").size()));
    for (std::string one; std::getline(lines, one);) {
        std::smatch match;
        ASSERT_TRUE(std::regex_match(one, match, stamped)) << one;
        levels.push_back(match[1].str() + ": " + match[2].str());
    }
    EXPECT_EQ(levels, (std::vector<std::string>{"warning: a warning", "error: an error"}));
}

}  // namespace
