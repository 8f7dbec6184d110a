// Outside links: only web addresses and the game's own pages reach the desktop's opener, as its
// one argument; everything else is refused with an error line and nothing runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/AppPaths.h"
#include "engine/LinkOpener.h"
#include "engine/Log.h"

namespace {

class LinkFixture : public ::testing::Test {
protected:
    void SetUp() override {
        LinkOpener::SetRunner([this](const std::vector<std::string>& arguments) {
            runs.push_back(arguments);
            return runnerWorks;
        });
        Log::StartCapture();
    }
    void TearDown() override {
        Log::StopCapture();
        LinkOpener::SetRunner(nullptr);
    }
    int ErrorLines() const {
        int n = 0;
        for (const auto& line : Log::Captured()) n += line.isError;
        return n;
    }
    std::vector<std::vector<std::string>> runs;
    bool runnerWorks = true;
};

}  // namespace

TEST_F(LinkFixture, RefusedAddressesRunNothingAndWriteAnErrorLine) {
    const char* refused[] = {
        "file:///etc/passwd",
        "javascript:alert(document.cookie)",
        "https://example.org/a;reboot",
        "https://example.org/a b",
        "https://example.org/$(reboot)",
        "https://example.org/`id`",
        "https://example.org/\"quoted\"",
        "https://example.org/line\nbreak",
        "https://example.org/%zz",
        "ftp://example.org/file",
        "http://",
        "https:///etc/passwd",
        "--help",
        "",
        "../pages/privacy.html",
        "pages/privacy.html",
        "privacy.htm",
        "not-shipped.html",
    };
    for (const char* address : refused) {
        SCOPED_TRACE(address);
        int before = ErrorLines();
        EXPECT_FALSE(LinkOpener::Resolve(address).has_value());
        EXPECT_FALSE(LinkOpener::Open(address));
        EXPECT_EQ(ErrorLines(), before + 1);
    }
    EXPECT_TRUE(runs.empty());
}

TEST_F(LinkFixture, WebAddressesAndShippedPagesGoToTheOpenerAsItsOneArgument) {
    const std::string store = "https://play.google.com/store/apps/details?id=com.quillo.game";
    EXPECT_TRUE(LinkOpener::Open(store));
    EXPECT_TRUE(LinkOpener::Open("HTTP://Example.org/a-b_c~d?x=1&y=%20#top"));
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0], (std::vector<std::string>{"xdg-open", store}));
    EXPECT_EQ(runs[1][1], "HTTP://Example.org/a-b_c~d?x=1&y=%20#top");

    // A shipped page opens as the file it is, wherever the game is installed.
    ASSERT_TRUE(LinkOpener::Open("privacy.html"));
    ASSERT_EQ(runs.size(), 3u);
    ASSERT_EQ(runs[2].size(), 2u);
    const std::string& page = runs[2][1];
    EXPECT_EQ(page.rfind("file:///", 0), 0u) << page;
    EXPECT_EQ(page.substr(page.size() - 19), "/pages/privacy.html");
    EXPECT_EQ(ErrorLines(), 0);
}

TEST_F(LinkFixture, AnOpenerThatCannotStartIsAnErrorLine) {
    runnerWorks = false;
    EXPECT_FALSE(LinkOpener::Open("https://example.org"));
    EXPECT_EQ(runs.size(), 1u);
    EXPECT_EQ(ErrorLines(), 1);
}

TEST(LinkOpenerProcess, TheProgramRunsDirectlyWithTheAddressUntouched) {
    // No shell stands between: a program that is not there fails to start, and `true` given
    // an address full of shell syntax simply runs.
    EXPECT_FALSE(LinkOpener::RunDetached({"quillo-no-such-program", "https://example.org"}));
    EXPECT_TRUE(LinkOpener::RunDetached({"true", "https://example.org/;exit 1"}));
}
