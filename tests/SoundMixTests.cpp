// The game's own mixing: cue channels at their volumes, loops that come round exactly, the
// music stream decoded as it plays, and what happens when a music file cannot be played.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "art/SoundSynth.h"
#include "engine/AudioClip.h"
#include "engine/AudioMixer.h"
#include "engine/Log.h"
#include "engine/MusicStream.h"
#include "engine/SoundMix.h"

#if QUILLO_TEST_OGG_WRITER
#include "app/OggWriter.h"
#endif

namespace {
// The frequency is 44100, the rate of the made cues, and the tests expect one point per mixed
// frame: {1, 2, 3} at volume 1 mixes to 1, 2, 3.
std::shared_ptr<const ClipSound> Sound(std::vector<int16_t> points) {
    auto sound = std::make_shared<ClipSound>();
    sound->points = PackedPoints(points);
    sound->frequency = 44100;
    return sound;
}

// The left side of each mixed frame, after checking the right one is the same.
std::vector<int> Mixed(SoundMix& mix, int frames) {
    // Had Mix added to the buffer rather than overwritten it, 1234 would turn up in the frames
    // where the tests expect 0.
    std::vector<int16_t> stereo(static_cast<size_t>(2 * frames), 1234);  // whatever the buffer held before
    mix.Mix(stereo.data(), frames);
    std::vector<int> left;
    for (int i = 0; i < frames; ++i) {
        // A non-fatal check, because gtest's ASSERT macros return without a value and so do not
        // compile in a function that returns one.
        EXPECT_EQ(stereo[2 * i], stereo[2 * i + 1]) << "a cue sounds alike on both sides, frame " << i;
        left.push_back(stereo[2 * i]);
    }
    return left;
}

// The process id keeps test programs running side by side out of each other's files. Within one
// process each instance has the same path, so two must not be alive at once: the first to go would
// delete the other's files.
struct TempFolder {
    std::filesystem::path path = std::filesystem::temp_directory_path() / ("quillo-mix-" + std::to_string(::getpid()));
    TempFolder() { std::filesystem::create_directories(path); }
    ~TempFolder() { std::filesystem::remove_all(path); }
};
}  // namespace

// Points packed come back exactly, read whole or a few at a time, from the first again after a
// restart; smooth made sounds take well under their 16 bits a point.
TEST(SoundMix, PackedPointsComeBackExactlyAndAMadeCueTakesLittleMoreThanHalf) {
    std::vector<std::pair<std::string, std::vector<int16_t>>> cases = {
        {"none", {}}, {"one", {-32768}}, {"silence", std::vector<int16_t>(130, 0)}};
    std::vector<int16_t> extremes, walk;
    // Neighbours here lie up to 65535 apart, a step that does not fit in 16 bits.
    for (int i = 0; i < 200; ++i) extremes.push_back(i % 3 == 0 ? 32767 : -32768);  // the farthest from the line
    uint32_t seed = 7;
    for (int i = 0, at = 0; i < 1000; ++i) {
        // A fixed seed and unsigned arithmetic, which wraps by definition, give the same walk on
        // every run. The top 12 bits are 0 to 4095, so a step is -2048 to 2047, and the clamp
        // keeps the sum within 16 bits.
        seed = seed * 1664525u + 1013904223u;
        at = std::clamp(at + static_cast<int>(seed >> 20) - 2048, -32768, 32767);
        walk.push_back(static_cast<int16_t>(at));
    }
    cases.push_back({"extremes", extremes});
    cases.push_back({"random walk", walk});
    size_t packedBytes = 0, plainBytes = 0;
    for (const auto& [name, cue] : EnumTable<AUDIO_NAME>::entries) {
        auto clip = AudioClip::Create(std::string(cue), SoundSynth::Make(name));
        // The cast is unchecked, so the assertion below catches a clip without a sound but not one
        // of another type.
        auto sound = std::static_pointer_cast<const ClipSound>(clip->mixerChunk);
        ASSERT_TRUE(sound) << cue;
        // Both sides are whole numbers: 3000 points are 6000 plain bytes, and 3 * Bytes() < 12000
        // means fewer than 4000 packed.
        EXPECT_LT(sound->points.Bytes() * 3, sound->points.size() * 2 * 2) << cue << " takes under two thirds of its 16 bits";
        packedBytes += sound->points.Bytes();
        plainBytes += sound->points.size() * 2;
        // These points have been through packing once already, so the loop below shows that
        // packing them again loses nothing, not how the made samples were rounded.
        cases.push_back({std::string(cue), sound->points.Unpacked()});
    }
    EXPECT_LT(packedBytes * 100, plainBytes * 56) << "the cues together take little more than half";
    for (const auto& [name, points] : cases) {
        SCOPED_TRACE(name);
        PackedPoints packed(points);
        ASSERT_EQ(packed.size(), points.size());
        EXPECT_EQ(packed.Unpacked(), points);
        PackedPoints::Reader reader(packed);
        std::vector<int16_t> read(points.size() + 8, 1234);
        size_t at = 0;
        // The sizes run 1, 14, 27, 40, 53, 66, 79, 22 and so on, between 13 and 82 after the
        // first, so reads begin and end at uneven places. The last one may ask for more than is
        // left; Read must then write and count just the points that remain.
        for (size_t piece = 1; !reader.AtEnd(); piece = piece % 70 + 13) at += reader.Read(read.data() + at, piece);
        // Cutting to the count returned makes a reader that stops early or counts too many fail by
        // length as well.
        read.resize(at);
        EXPECT_EQ(read, points) << "read a few at a time";
        reader.Restart();
        if (!points.empty()) {
            int16_t first = 0;
            ASSERT_EQ(reader.Read(&first, 1), 1u);
            EXPECT_EQ(first, points[0]) << "from the first again";
        }
    }
}

TEST(SoundMix, CuesAddUpAtTheirOwnVolumesAndEndWithTheirSound) {
    SoundMix mix;
    mix.Play(0, Sound({1000, -2000, 3000}), false, 0.5f);
    mix.Play(3, Sound({100, 100, 100, 100}), false, 1.0f);
    // Frame by frame: 500 + 100, -1000 + 100, 1500 + 100, then the longer cue alone, then silence.
    EXPECT_EQ(Mixed(mix, 6), (std::vector<int>{600, -900, 1600, 100, 0, 0}));
    EXPECT_FALSE(mix.IsPlaying(0));
    EXPECT_FALSE(mix.IsPlaying(3));
    EXPECT_FALSE(mix.IsPlaying(7)) << "a channel never used plays nothing";

    mix.Play(1, Sound({1000, 1000, 1000}), false, 1.0f);
    mix.SetVolume(1, 0.25f);
    EXPECT_EQ(Mixed(mix, 1), (std::vector<int>{250}));
    // The new sound brings its own volume, so it comes out at -50 and not at the quarter set
    // before, and the two points of 1000 still unplayed are dropped.
    mix.Play(1, Sound({-50, -50}), false, 1.0f);  // replaces what the channel played
    EXPECT_EQ(Mixed(mix, 3), (std::vector<int>{-50, -50, 0}));
    mix.Play(2, Sound({7, 7, 7}), false, 1.0f);
    // All three points are still waiting here, so the 0 mixed below comes from the stop and not
    // from the sound running out.
    mix.Stop(2);
    EXPECT_FALSE(mix.IsPlaying(2));
    EXPECT_EQ(Mixed(mix, 1), (std::vector<int>{0}));
}

TEST(SoundMix, ALoopComesRoundStraightAfterItsLastPoint) {
    SoundMix mix;
    mix.Play(0, Sound({1, 2, 3}), true, 1.0f);
    EXPECT_EQ(Mixed(mix, 7), (std::vector<int>{1, 2, 3, 1, 2, 3, 1}));
    // The seventh frame above was point 1 of the third round, so this buffer has to begin at 2.
    EXPECT_EQ(Mixed(mix, 3), (std::vector<int>{2, 3, 1})) << "and goes on across buffers";
    EXPECT_TRUE(mix.IsPlaying(0));
}

TEST(SoundMix, ASumBeyondFullScaleIsHeldAtFullScale) {
    SoundMix mix;
    mix.Play(0, Sound({30000, -30000, 20000}), false, 1.0f);
    mix.Play(1, Sound({30000, -30000, -20000}), false, 1.0f);
    // The sums are 60000, -60000 and 0. Cut to 16 bits without the limit, 60000 would wrap round
    // to -5536, a loud crack.
    EXPECT_EQ(Mixed(mix, 3), (std::vector<int>{32767, -32768, 0}));
}

// A file that is missing or is no Ogg Vorbis plays nothing, says so, and stops the music before.
TEST(SoundMix, AMusicFileThatCannotBeReadIsRefusedWithAReason) {
    TempFolder folder;
    const std::string missing = (folder.path / "no-such-piece.ogg").string();
    const std::string broken = (folder.path / "broken.ogg").string();
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before anything opens it. It starts with the mark of an Ogg page, so the first four bytes
    // alone do not give it away.
    std::ofstream(broken) << "OggS, and then nothing a decoder can read";
    for (const std::string& path : {missing, broken}) {
        SCOPED_TRACE(path);
        // Fresh for each path, so the reason given for the first cannot pass for the second's.
        std::string failure;
        EXPECT_EQ(MusicStream::Open(path, 44100, true, failure), nullptr);
        EXPECT_FALSE(failure.empty());
    }

    // The checks above need no device and have run by now; a skip leaves out just the part that
    // goes through the mixer.
    if (!AudioMixer::Open()) GTEST_SKIP() << "no audio driver on this machine";
    // Runs on each way out of the test from here on. Being declared after the folder, it is
    // destroyed first, so the mixer is closed before the files are removed.
    struct Close {
        ~Close() {
            AudioMixer::Close();
            Log::StopCapture();
        }
    } closing;
    Log::StartCapture();
    EXPECT_FALSE(AudioMixer::PlayMusic(*AudioClip::Stream("BGM", broken, 1), true, 0.2f));
    EXPECT_FALSE(AudioMixer::IsMusicPlaying());
    bool said = false;
    for (const auto& line : Log::Captured()) said = said || line.text.find("Cannot play the music " + broken) != std::string::npos;
    EXPECT_TRUE(said) << "the log names the file that could not be played";
}

#if QUILLO_TEST_OGG_WRITER
namespace {
// A short stereo piece of known sound, its two sides different, written as Ogg Vorbis.
constexpr int kPieceFrames = 11025;
// The left tone repeats every 100 frames, so 11025 frames hold 110.25 swings: the piece stops near
// a crest and starts again at 0, and a loop that is off by a frame shows in the samples.
std::string WritePiece(const TempFolder& folder) {
    std::vector<float> stereo;
    for (int i = 0; i < kPieceFrames; ++i) {
        stereo.push_back(0.5f * static_cast<float>(std::sin(2 * M_PI * 441.0 * i / 44100)));
        stereo.push_back(0.3f * static_cast<float>(std::sin(2 * M_PI * 882.0 * i / 44100)));
    }
    const std::string path = (folder.path / "piece.ogg").string();
    EXPECT_TRUE(OggWriter::Write(path, stereo, 44100, 0.4f));
    return path;
}

// Frames are counted in pairs of floats, so out holds twice as many values as frames read.
std::vector<float> ReadAll(MusicStream& stream, int frames, int block) {
    std::vector<float> out;
    std::vector<float> buffer(static_cast<size_t>(2 * block));
    while (static_cast<int>(out.size()) < 2 * frames) {
        // The last block is cut to what is still missing: 33075 frames in blocks of 777 are 42
        // whole blocks and one of 441.
        int wanted = std::min(block, frames - static_cast<int>(out.size()) / 2);
        int got = stream.Read(buffer.data(), wanted);
        out.insert(out.end(), buffer.begin(), buffer.begin() + 2 * got);
        // A short read means the stream is over; without this stop, a piece that does not loop
        // would be asked again for ever.
        if (got < wanted) break;
    }
    return out;
}
}  // namespace

TEST(SoundMix, ALoopingPieceComesRoundToItsFirstSampleExactly) {
    TempFolder folder;
    const std::string path = WritePiece(folder);
    std::string failure;
    auto once = MusicStream::Open(path, 44100, false, failure);
    ASSERT_NE(once, nullptr) << failure;
    // Ten times the length is asked for, so it is the end of the piece that stops the reading, 25
    // frames into the twelfth block.
    std::vector<float> single = ReadAll(*once, 10 * kPieceFrames, 1000);
    EXPECT_EQ(single.size(), 2u * kPieceFrames) << "a piece that does not loop plays its own length once";
    EXPECT_TRUE(once->Ended());

    auto looping = MusicStream::Open(path, 44100, true, failure);
    ASSERT_NE(looping, nullptr) << failure;
    // 777 does not divide 11025, so the joins fall inside blocks: the fifteenth takes the last 147
    // frames and then 630 from the start.
    std::vector<float> thrice = ReadAll(*looping, 3 * kPieceFrames, 777);
    ASSERT_EQ(thrice.size(), 2u * 3 * kPieceFrames);
    EXPECT_FALSE(looping->Ended());
    size_t differing = 0;
    for (size_t i = 0; i < thrice.size(); ++i) differing += thrice[i] != single[i % single.size()];
    EXPECT_EQ(differing, 0u) << "every pass is the piece itself, from its first sample";
    // Two silent decodes would also agree; the left side was written with a peak of 0.5, and the
    // margin allows for lossy coding.
    EXPECT_GT(*std::max_element(single.begin(), single.end()), 0.4f) << "the piece is heard";

    auto halfRate = MusicStream::Open(path, 22050, false, failure);
    ASSERT_NE(halfRate, nullptr) << failure;
    std::vector<float> resampled = ReadAll(*halfRate, 10 * kPieceFrames, 1000);
    // Half of 11025 is 5512.5 frames, and the 64 leaves room for what a resampler adds or holds
    // back at the ends.
    EXPECT_NEAR(static_cast<double>(resampled.size()) / 2, kPieceFrames / 2.0, 64) << "a device at half the rate hears it as long";
}

TEST(SoundMix, MusicPlaysAtItsVolumeFromTheNextBuffer) {
    TempFolder folder;
    const std::string path = WritePiece(folder);
    std::string failure;
    SoundMix full, quarter;
    // Each mix needs a stream of its own, since reading moves the stream's position on.
    full.PlayMusic(MusicStream::Open(path, 44100, true, failure), 1.0f);
    quarter.PlayMusic(MusicStream::Open(path, 44100, true, failure), 1.0f);
    ASSERT_TRUE(full.IsMusicPlaying() && quarter.IsMusicPlaying()) << failure;
    std::vector<int16_t> a(2 * 512), b(2 * 512);
    full.Mix(a.data(), 512);
    quarter.Mix(b.data(), 512);
    EXPECT_EQ(a, b);
    quarter.SetMusicVolume(0.25f);
    full.Mix(a.data(), 512);
    quarter.Mix(b.data(), 512);
    int loudest = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        // Both streams stand at the same frame, so the samples differ by the volume alone; the 1.0
        // covers rounding to whole values.
        EXPECT_NEAR(b[i], a[i] / 4.0, 1.0) << "sample " << i;
        loudest = std::max(loudest, std::abs(static_cast<int>(a[i])));
    }
    EXPECT_GT(loudest, 10000) << "the music is in the mix";
    quarter.Play(0, Sound({1000, 1000}), false, 1.0f);
    quarter.StopMusic();
    EXPECT_FALSE(quarter.IsMusicPlaying());
    std::vector<int16_t> c(2 * 3);
    quarter.Mix(c.data(), 3);
    // The cue comes at its full 1000 although the music volume is still a quarter: the two are set
    // apart from each other.
    EXPECT_EQ(c, (std::vector<int16_t>{1000, 1000, 1000, 1000, 0, 0})) << "a stopped piece is gone from the mix, the cues stay";
}
#endif
