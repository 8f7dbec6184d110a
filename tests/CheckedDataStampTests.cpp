#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TempFolderTest.h"
#include "engine/CheckedDataStamp.h"
#include "engine/Files.h"
#include "engine/JsonSchemaCheck.h"

namespace {

const std::string BUILD = "build-a";
const std::string SCHEMA = R"({"type": "object", "required": ["n"], "properties": {"n": {"type": "integer", "maximum": 5}}})";

class CheckedDataStampTest : public TempFolderTest {
protected:
    void TearDown() override {
        CheckedDataStamp::Close();
        TempFolderTest::TearDown();
    }
    std::string Stamp() const { return (folder / "checked-data").string(); }
    // A data file and its schema in a folder of their own, so nothing this run read before is
    // remembered for them apart from the stamp.
    std::string Write(const std::string& name, const std::string& text, const std::string& schema = SCHEMA) {
        const auto dir = folder / name;
        std::filesystem::create_directories(dir / "schemas");
        std::ofstream(dir / "schemas" / "count.schema.json", std::ios::trunc) << schema;
        std::ofstream(dir / "count.json", std::ios::trunc) << text;
        return (dir / "count.json").string();
    }
    static std::vector<std::string> Problems(const std::string& file) {
        std::vector<std::string> problems;
        JsonSchemaCheck::ReadChecked(file, "count", problems);
        return problems;
    }
};

// What one start found sound, the next start knows, for exactly those texts, this build only.
TEST_F(CheckedDataStampTest, TheNextStartKnowsWhatThisOneFoundSound) {
    CheckedDataStamp::Open(Stamp(), BUILD);
    CheckedDataStamp::RememberSound(R"({"n": 3})", SCHEMA);
    CheckedDataStamp::Close();

    struct Case {
        const char* what;
        std::string build, text, schema;
        bool known;
    };
    const std::vector<Case> cases{
        {"the same texts", BUILD, R"({"n": 3})", SCHEMA, true},
        {"the file edited", BUILD, R"({"n": 4})", SCHEMA, false},
        {"the file grown", BUILD, R"({"n": 3} )", SCHEMA, false},
        {"its schema edited", BUILD, R"({"n": 3})", SCHEMA + " ", false},
        {"another build", "build-b", R"({"n": 3})", SCHEMA, false},
        {"no build name", "", R"({"n": 3})", SCHEMA, false},
    };
    for (const Case& c : cases) {
        CheckedDataStamp::Open(Stamp(), c.build);
        EXPECT_EQ(CheckedDataStamp::FoundSound(c.text, c.schema), c.known) << c.what;
        CheckedDataStamp::Close();
    }
}

// The stamp that comes with the game is read, never written; what is new goes to the player's.
TEST_F(CheckedDataStampTest, AShippedStampIsReadAndLeftAlone) {
    const std::string shipped = (folder / "shipped").string();
    CheckedDataStamp::Open(shipped, BUILD);
    CheckedDataStamp::RememberSound(R"({"n": 1})", SCHEMA);
    const auto before = Files::ReadAll(shipped);
    ASSERT_TRUE(before);

    CheckedDataStamp::Open(Stamp(), BUILD, shipped);
    EXPECT_TRUE(CheckedDataStamp::FoundSound(R"({"n": 1})", SCHEMA));
    EXPECT_FALSE(Files::Exists(Stamp())) << "nothing new was found";
    CheckedDataStamp::RememberSound(R"({"n": 2})", SCHEMA);
    EXPECT_EQ(Files::ReadAll(shipped), before);
    CheckedDataStamp::Open(Stamp(), BUILD);
    EXPECT_TRUE(CheckedDataStamp::FoundSound(R"({"n": 2})", SCHEMA));
    EXPECT_FALSE(CheckedDataStamp::FoundSound(R"({"n": 1})", SCHEMA)) << "the shipped entry stays in the shipped file";
}

// A stamp cut short or overwritten with rubbish makes files be checked, nothing worse.
TEST_F(CheckedDataStampTest, ARubbishStampKnowsNothing) {
    CheckedDataStamp::Open(Stamp(), BUILD);
    CheckedDataStamp::RememberSound(R"({"n": 3})", SCHEMA);
    const std::string whole = *Files::ReadAll(Stamp());
    for (const std::string& rubbish : {whole.substr(0, 10), std::string("\x01\x02 zz\n"), std::string()}) {
        std::ofstream(Stamp(), std::ios::trunc) << rubbish;
        CheckedDataStamp::Open(Stamp(), BUILD);
        EXPECT_FALSE(CheckedDataStamp::FoundSound(R"({"n": 3})", SCHEMA)) << rubbish;
    }
}

// A board file that was sound and then was edited into a bad one is checked again, and its fault
// reported just as without the stamp; a file and schema known sound are not checked again.
TEST_F(CheckedDataStampTest, AFileChangedSinceItWasFoundSoundIsCheckedAgain) {
    const std::string bad = Write("bad-plain", R"({"n": 9})");
    const std::vector<std::string> unstamped = Problems(bad);
    ASSERT_FALSE(unstamped.empty());

    CheckedDataStamp::Open(Stamp(), BUILD);
    EXPECT_TRUE(Problems(Write("first-start", R"({"n": 3})")).empty());
    CheckedDataStamp::Open(Stamp(), BUILD);  // the next start
    EXPECT_TRUE(CheckedDataStamp::FoundSound(R"({"n": 3})", SCHEMA));
    EXPECT_EQ(Problems(Write("edited", R"({"n": 9})")), unstamped);
    EXPECT_FALSE(Problems(Write("edited-schema", R"({"n": 3})", R"({"type": "array"})")).empty());
    EXPECT_FALSE(CheckedDataStamp::FoundSound(R"({"n": 9})", SCHEMA)) << "a file with problems is never remembered";

    // Known sound means not checked again: this stamp says so of a text its schema refuses.
    CheckedDataStamp::RememberSound(R"({"n": 7})", SCHEMA);
    EXPECT_TRUE(Problems(Write("trusted", R"({"n": 7})")).empty());
}

}  // namespace
