/*
 * Checks a store that keeps painted pictures as files, so that a later call can read one back
 * instead of painting it. A call either finds a file that passes the checks or runs the painter,
 * and a count of paintings tells which happened. The store is reached through static calls and
 * shared by the whole process, so the fixture opens it on a folder of its own, and some tests open
 * it again to play another build.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "TempFolderTest.h"
#include "art/BackdropArt.h"
#include "art/BoardArt.h"
#include "art/Raster.h"
#include "engine/Files.h"
#include "engine/PictureStore.h"

namespace fs = std::filesystem;

namespace {

class PictureStoreTest : public TempFolderTest {
protected:
    void SetUp() override {
        // The base class goes first, as the store's path is built from its folder; TearDown runs
        // in the opposite order.
        TempFolderTest::SetUp();
        store = folder / "pictures";
        PictureStore::Open(store.string(), "build-1");
    }
    void TearDown() override {
        PictureStore::Close();
        TempFolderTest::TearDown();
    }

    // A 4 x 2 picture whose every pixel differs, counting the paintings it took.
    SpritePtr Kept(const std::function<bool()>& whole = {}) {
        // The store calls this painter only when it has no usable file, so paintings stays put on
        // a read. A whole that answers false marks the painting as cut short.
        return PictureStore::Kept(KEY, 4, 2, [this] {
            ++paintings;
            auto picture = std::make_shared<Sprite>();
            picture->name = "dots";
            picture->width = 4;
            picture->height = 2;
            for (unsigned i = 0; i < 8; ++i) picture->pixels.push_back(0x11223300u + i);
            return SpritePtr(picture);
        }, whole);
    }
    fs::path KeptFile() const { return store / (std::string(KEY) + ".pic"); }
    static constexpr const char* KEY = "dots-4x2";
    fs::path store;
    int paintings = 0;
};

TEST_F(PictureStoreTest, AKeptPictureComesBackWholeForTheSameBuildOnly) {
    SpritePtr painted = Kept();
    SpritePtr kept = Kept();
    EXPECT_EQ(paintings, 1) << "the second start reads the picture instead of painting it";
    ASSERT_NE(kept, painted);
    EXPECT_EQ(kept->name, "dots");
    EXPECT_EQ(kept->width, 4);
    EXPECT_EQ(kept->height, 2);
    EXPECT_EQ(kept->pixels, painted->pixels);

    // 4 x 2 and 2 x 4 both hold 8 pixels, so the sides must be compared and not just the amount of
    // data.
    EXPECT_EQ(PictureStore::Load(KEY, 2, 4), nullptr) << "another size is another picture";
    PictureStore::Open(store.string(), "build-2");
    Kept();
    EXPECT_EQ(paintings, 2) << "a rebuilt game paints its pictures afresh";
}

TEST_F(PictureStoreTest, ADamagedFileIsNeverShownAndIsPaintedAgain) {
    const SpritePtr painted = Kept();
    const std::string good = *Files::ReadAll(KeptFile());
    struct Damage {
        const char* what;
        std::function<void(std::string&)> apply;
    };
    // The first three flip a single bit and keep the length, so only a look at the contents can
    // tell. The last 8 bytes are the checksum, which puts size - 13 among the pixels before it.
    // The cut, lengthened and empty files have the wrong length, while the last case keeps the
    // length and nothing else.
    const Damage damages[] = {
        {"a pixel changed", [](std::string& d) { d[d.size() - 8 - 5] ^= 0x40; }},
        {"the checksum changed", [](std::string& d) { d.back() ^= 0x01; }},
        {"the build's name changed", [](std::string& d) { d[13] ^= 0x01; }},
        {"cut short by a byte", [](std::string& d) { d.pop_back(); }},
        {"cut in half", [](std::string& d) { d.resize(d.size() / 2); }},
        {"one byte too many", [](std::string& d) { d.push_back('x'); }},
        {"empty", [](std::string& d) { d.clear(); }},
        {"another file's bytes", [](std::string& d) { d.assign(d.size(), 'Q'); }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        std::string bad = good;
        damage.apply(bad);
        // The unnamed stream closes at the end of this statement, so the bytes are written out
        // before Load opens the file.
        std::ofstream(KeptFile(), std::ios::binary | std::ios::trunc) << bad;
        EXPECT_EQ(PictureStore::Load(KEY, 4, 2), nullptr);
        const int before = paintings;
        SpritePtr shown = Kept();
        EXPECT_EQ(paintings, before + 1);
        EXPECT_EQ(shown->pixels, painted->pixels);
        EXPECT_EQ(*Files::ReadAll(KeptFile()), good) << "the file is written again whole";
    }
}

TEST_F(PictureStoreTest, APictureShippedWithTheGameIsShownWhenItPassesTheSameChecks) {
    // Painted when the game was built, into the folder it ships with.
    const fs::path shipped = folder / "shipped";
    // Opened as the ordinary store, this folder gets its file from Kept; further down it is passed
    // as the third argument and only read.
    PictureStore::Open(shipped.string(), "build-1");
    const SpritePtr painted = Kept();
    const std::string good = *Files::ReadAll(shipped / (std::string(KEY) + ".pic"));
    struct Case {
        const char* what;
        std::string build;
        std::function<void(std::string&)> damage;
        bool shown;
    };
    const Case cases[] = {
        {"as built", "build-1", [](std::string&) {}, true},
        {"another build's", "build-2", [](std::string&) {}, false},
        {"a pixel changed", "build-1", [](std::string& d) { d[d.size() - 8 - 5] ^= 0x40; }, false},
        {"cut short", "build-1", [](std::string& d) { d.pop_back(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A picture painted in an earlier round would otherwise be found here and hide whether the
        // shipped one was taken.
        fs::remove_all(store);
        std::string bytes = good;
        c.damage(bytes);
        std::ofstream(shipped / (std::string(KEY) + ".pic"), std::ios::binary | std::ios::trunc) << bytes;
        PictureStore::Open(store.string(), c.build, shipped.string());
        const int before = paintings;
        SpritePtr shown = Kept();
        EXPECT_EQ(paintings, before + (c.shown ? 0 : 1));
        EXPECT_EQ(shown->pixels, painted->pixels);
        // Painted again means kept in the player's own folder; the shipped one is never written.
        EXPECT_EQ(fs::exists(KeptFile()), !c.shown);
        // Compared with the bytes of this round, damaged or not: a bad shipped file is not mended
        // either.
        EXPECT_EQ(*Files::ReadAll(shipped / (std::string(KEY) + ".pic")), bytes);
    }
}

TEST_F(PictureStoreTest, NothingIsKeptWhenClosedCutShortOrBadlyNamed) {
    Kept([] { return false; });
    EXPECT_FALSE(fs::exists(KeptFile())) << "a painting cut short is not kept";

    for (const char* key : {"../outside", "a/b", "", "dots.pic"}) {
        SCOPED_TRACE(key);
        Sprite picture;
        picture.width = picture.height = 1;
        picture.pixels = {0xFFFFFFFFu};
        PictureStore::Save(key, picture);
        EXPECT_EQ(PictureStore::Load(key, 1, 1), nullptr);
    }
    EXPECT_FALSE(fs::exists(folder / "outside.pic"));

    PictureStore::Close();
    Kept();
    Kept();
    // One painting comes from the call cut short and one from each of the two calls after closing.
    EXPECT_EQ(paintings, 3) << "a closed store paints every time";
    EXPECT_TRUE(!fs::exists(store) || fs::is_empty(store));
}

TEST_F(PictureStoreTest, AKeptBackdropIsThePaintedOne) {
    // With the store closed this one is painted for certain, giving a reference no file had a part
    // in.
    PictureStore::Close();
    const SpritePtr painted = BackdropArt::Theme(2, 60, 90);
    PictureStore::Open(store.string(), "build-1");
    BackdropArt::Theme(2, 60, 90);
    ASSERT_TRUE(fs::exists(store / "Background_3-60x90.pic"));
    const SpritePtr kept = BackdropArt::Theme(2, 60, 90);
    EXPECT_EQ(kept->name, painted->name);
    EXPECT_EQ(kept->pixels, painted->pixels);
}

TEST_F(PictureStoreTest, AKeptToyIsThePaintedOneUntilItsModelChanges) {
    BoardModelData toy;
    toy.name = "Frog";
    BoardShape body;
    body.center = {0, 0};
    body.radius = {2, 2};
    body.color = Color(0.3f, 0.8f, 0.4f, 1);
    toy.shapes = {body};
    toy.bodyColor = body.color;
    toy.bubbles = {{-0.6f, 0}, {0.6f, 0}};
    auto keptFiles = [&] {
        int n = 0;
        // rfind from position 0 can match only at the very start, so this counts the names that
        // begin with the prefix.
        for (const auto& entry : fs::directory_iterator(store)) n += entry.path().filename().string().rfind("toy_Frog-", 0) == 0;
        return n;
    };

    Vector2 paintedOrigin, paintedSize, origin, size;
    const SpritePtr painted = BoardSilhouette::Paint(toy, 20, paintedOrigin, paintedSize);
    BoardSilhouette::Kept(toy, 20, origin, size);
    ASSERT_EQ(keptFiles(), 1);
    const SpritePtr kept = BoardSilhouette::Kept(toy, 20, origin, size);
    EXPECT_EQ(kept->pixels, painted->pixels);
    EXPECT_EQ(kept->width, painted->width);
    EXPECT_EQ(origin.x, paintedOrigin.x);
    EXPECT_EQ(origin.y, paintedOrigin.y);
    EXPECT_EQ(size.x, paintedSize.x);
    EXPECT_EQ(size.y, paintedSize.y);

    // The model file edited between two runs: same name, same size, another colour.
    toy.shapes[0].color = Color(0.9f, 0.2f, 0.2f, 1);
    const SpritePtr repainted = BoardSilhouette::Paint(toy, 20, paintedOrigin, paintedSize);
    // If the new colour left the pixels as they were, the stale file would pass the next check
    // unnoticed.
    ASSERT_NE(repainted->pixels, painted->pixels);
    EXPECT_EQ(BoardSilhouette::Kept(toy, 20, origin, size)->pixels, repainted->pixels);
    // The file's name changes with the model's contents, so the old picture stays beside the new
    // one.
    EXPECT_EQ(keptFiles(), 2);
}

TEST(PictureStoreBuild, TheBuildIsNamedByTheLinkersIdWhenTheProgramHasOne) {
    // readelf's reading of this very test program, as the oracle.
    std::string listed;
    // Resolved here and not in the command, since inside readelf /proc/self would mean readelf
    // itself.
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    if (FILE* pipe = ::popen(("readelf -n '" + self + "' 2>/dev/null").c_str(), "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, pipe)) listed += line;
        ::pclose(pipe);
    }
    const size_t at = listed.find("Build ID: ");
    if (at == std::string::npos) GTEST_SKIP() << "no readelf, or no build id in this program";
    // The label is 10 characters long, so the id runs from at + 10 to the end of the line: "Build
    // ID: ab12" gives "ab12", and ThisBuild must then say "id-ab12".
    const std::string id = listed.substr(at + 10, listed.find('\n', at) - at - 10);
    EXPECT_EQ(PictureStore::ThisBuild(), "id-" + id);
}

// In a child process of its own: stopping is for good.
TEST_F(PictureStoreTest, APictureStoppedForTheExitIsLeftBlankAndNotKept) {
    const fs::path kept = store / "square-8x8-2.pic";
    // The stop is made in the child and does not reach this process, though both see the same
    // folder. Exit code 0 means that every pixel was 0 and no file was written.
    EXPECT_EXIT(
        {
            Raster::StopPainting();
            SpritePtr square = Raster::RasterizeKept("square", 8, 8, [](float, float) { return Color(1, 0, 0, 1); }, 2);
            bool blank = true;
            for (unsigned px : square->pixels) blank = blank && px == 0;
            std::_Exit(blank && !fs::exists(kept) ? 0 : 1);  // no exit handlers in a forked child
        },
        ::testing::ExitedWithCode(0), "");
    // The same call as in the child: had the child kept its blank picture, it would be read back
    // here instead of painted.
    SpritePtr square = Raster::RasterizeKept("square", 8, 8, [](float, float) { return Color(1, 0, 0, 1); }, 2);
    EXPECT_EQ(square->pixels.front(), 0xFF0000FFu) << "painting goes on here";
    EXPECT_TRUE(fs::exists(kept));
}

}  // namespace
