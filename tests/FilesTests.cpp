// Whole-file operations: writes and copies replace the target in one step and leave nothing behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TempFolderTest.h"
#include "engine/AppPaths.h"
#include "engine/Files.h"
#include "engine/LocalClock.h"
#include "engine/Log.h"

namespace fs = std::filesystem;

namespace {
class FilesTest : public TempFolderTest {
protected:
    // The clock override and the data path are shared by the whole process. Resetting them here
    // covers a test that stops at a failed ASSERT as well.
    void TearDown() override {
        TempFolderTest::TearDown();
        LocalClock::ClearOverride();
        AppPaths::Reset();
    }
    // Counts everything directly in the folder, so a leftover temporary file shows whatever its
    // name.
    size_t EntryCount() const { return std::distance(fs::directory_iterator(folder), fs::directory_iterator()); }
};
}  // namespace

TEST_F(FilesTest, WriteCopyReadAndDelete) {
    fs::path a = folder / "a.bin";
    fs::path b = folder / "b.bin";
    // The explicit length keeps the zero byte: 6 letters, the zero, 4 letters and the line break
    // make 12. Without it the string would end after "binary".
    std::string data("binary\0data\n", 12);
    ASSERT_TRUE(Files::WriteAll(a, data));
    EXPECT_EQ(Files::ReadAll(a).value(), data);

    // Longer than the new data, so a copy that wrote over the old bytes without cutting the file
    // would leave a tail behind.
    ASSERT_TRUE(Files::WriteAll(b, "old content that is longer"));
    ASSERT_TRUE(Files::Copy(a, b));  // replaces, never appends
    EXPECT_EQ(Files::ReadAll(b).value(), data);
    EXPECT_EQ(EntryCount(), 2u);     // no temporary files left

    EXPECT_TRUE(Files::Delete(a));
    EXPECT_FALSE(Files::Exists(a));
    EXPECT_TRUE(Files::Delete(a));   // already gone is fine
    EXPECT_FALSE(Files::ReadAll(a).has_value());
    EXPECT_FALSE(Files::ReadAll(folder).has_value());  // a folder is not a file
}

TEST_F(FilesTest, FailuresLeaveTheTargetAlone) {
    fs::path target = folder / "keep.txt";
    ASSERT_TRUE(Files::WriteAll(target, "precious"));
    Log::StartCapture();
    // Neither a missing source nor a missing target folder may throw: both return false, and an
    // error is logged.
    EXPECT_FALSE(Files::Copy(folder / "missing", target));
    EXPECT_FALSE(Files::WriteAll(folder / "no-such-folder" / "x", "data"));
    EXPECT_TRUE(CapturedAnError());
    Log::StopCapture();
    EXPECT_EQ(Files::ReadAll(target).value(), "precious");
    EXPECT_EQ(EntryCount(), 1u);
}

TEST_F(FilesTest, MoveAsideNamesTheBackupByTimeAndNeverClobbers) {
    // The clock stands still, so both backups fall in the same second and the first name is known
    // in advance. Each part is padded to two digits: 9:05:07 becomes 090507.
    LocalClock::SetOverride(*LocalClock::MakeLocal(2026, 3, 15, 9, 5, 7));
    fs::path file = folder / "prefs.json";
    std::string first, second;
    ASSERT_TRUE(Files::WriteAll(file, "one"));
    first = Files::MoveAside(file);
    ASSERT_TRUE(Files::WriteAll(file, "two"));
    second = Files::MoveAside(file);  // same second: must not replace the first backup

    EXPECT_EQ(first, (folder / "prefs.json.damaged-20260315-090507").string());
    // The second name is left open; it only has to differ, with both contents kept.
    EXPECT_NE(second, first);
    EXPECT_EQ(Files::ReadAll(first).value(), "one");
    EXPECT_EQ(Files::ReadAll(second).value(), "two");
    EXPECT_FALSE(Files::Exists(file));
    EXPECT_EQ(Files::MoveAside(file), "");  // nothing to move
}

TEST_F(FilesTest, PersistentFolderIsCreatedOnFirstUse) {
    fs::path data = folder / "deep" / "quillo";
    AppPaths::SetPersistentDataPath(data.string());
    // Setting the path creates nothing. The first request for it makes the folder together with
    // its missing parent.
    EXPECT_FALSE(fs::exists(data));
    EXPECT_EQ(AppPaths::PersistentDataPath(), data.string());
    EXPECT_TRUE(fs::is_directory(data));

    AppPaths::Reset();
    const char* before = std::getenv("XDG_DATA_HOME");
    // Copied, because setenv may invalidate the text that getenv points to.
    std::string saved = before ? before : "";
    setenv("XDG_DATA_HOME", folder.c_str(), 1);
    EXPECT_EQ(AppPaths::PersistentDataPath(), (folder / "quillo").string());
    // A variable that was not set is removed again, since an empty one is not the same as none.
    if (before)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}
