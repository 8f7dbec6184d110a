#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TempFolderTest.h"
#include "engine/JsonSchemaCheck.h"

namespace {

class JsonSchemaCheckTest : public TempFolderTest {
protected:
    void Write(const std::filesystem::path& path, const std::string& text) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::trunc) << text;
    }
    void Schema(int most) {
        Write(folder / "schemas" / "count.schema.json",
              R"({"type": "object", "required": ["n"], "properties": {"n": {"type": "integer", "maximum": )" +
                  std::to_string(most) + "}}}");
    }
    // The problems found reading the file with `n` as given (none when it is sound).
    std::vector<std::string> Read(int n) {
        Write(folder / "count.json", R"({"n": )" + std::to_string(n) + "}");
        std::vector<std::string> problems;
        auto doc = JsonSchemaCheck::ReadChecked((folder / "count.json").string(), "count", problems);
        EXPECT_EQ(doc.has_value(), problems.empty());
        if (doc) {
            EXPECT_EQ((*doc)["n"], n);
        }
        return problems;
    }
};

// A file read again is checked again unless it and its schema are exactly as they were.
TEST_F(JsonSchemaCheckTest, AFileIsCheckedAgainWhenItOrItsSchemaChanges) {
    Schema(5);
    EXPECT_TRUE(Read(3).empty());
    EXPECT_TRUE(Read(3).empty());
    EXPECT_FALSE(Read(9).empty()) << "the file changed";
    EXPECT_TRUE(Read(4).empty());
    Schema(2);
    EXPECT_FALSE(Read(4).empty()) << "its schema changed";
    std::filesystem::remove(folder / "schemas" / "count.schema.json");
    EXPECT_FALSE(Read(1).empty()) << "a file never passes for want of its schema";
}

}  // namespace
