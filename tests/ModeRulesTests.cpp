/*
 * Checks the arithmetic that turns a score into a Memory sequence length or a Challenge time
 * limit, and the rule that judges each step of a sequence. Most tests put a small curve straight
 * into a mode and read the result back. The later ones load curves from files: the shipped ones
 * are held against the shipped boards, and unreadable ones must leave the curve already set in
 * force.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "engine/World.h"
#include "gameplay/MemoryMode.h"
#include "gameplay/UnlessChallengeMode.h"

namespace {

// A flat curve: every score maps to the same value.
AnimationCurve Flat(float value) { return AnimationCurve::FromJson(nlohmann::json::parse("[{\"t\":0,\"v\":" + std::to_string(value) + "}]")); }

}  // namespace

TEST(ModeRules, RoundingHalvesGoToTheEvenNeighbour) {
    struct Case { float value; int expected; };
    // Rounding halves upwards would give 3 for 2.5 and 5 for 4.5, so those cases tell the two
    // rules apart; 3.5 gives 4 under both.
    for (Case c : {Case{2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {4.5f, 4}, {5.5f, 6}, {4.4f, 4}, {4.6f, 5}, {-0.4f, 0}, {7.f, 7}})
        EXPECT_EQ(RoundHalfToEven(c.value), c.expected) << c.value;
}

TEST(ModeRules, MemoryLengthSamplesTheCurveAtTheScore) {
    World world;
    MemoryMode memory;
    memory.p_DifficultLevelCurve = AnimationCurve::FromJson(nlohmann::json::parse(R"([{"t":0,"v":3},{"t":3,"v":4.5},{"t":6,"v":5.5}])"));
    EXPECT_EQ(memory.GetDifficult(0), 3);
    EXPECT_EQ(memory.GetDifficult(3), 4);  // 4.5 rounds to the even 4
    EXPECT_EQ(memory.GetDifficult(6), 6);  // 5.5 rounds to the even 6
}

TEST(ModeRules, SequenceOrderRule) {
    MemoryMode memory;
    struct Case { int curIndex, index, total; bool correct; int nextIndex; };
    // The total is the last valid index, not a count: with total 3, index 2 moves on to 3, and
    // index 3 is still correct and wraps to 0. A wrong index also returns to 0, as when 2 comes
    // while 4 is expected.
    for (Case c : {Case{2, 2, 3, true, 3}, {3, 3, 3, true, 0}, {0, 1, 5, false, 0}, {0, 0, 5, true, 1}, {4, 2, 5, false, 0}}) {
        memory.curIndex = c.curIndex;
        EXPECT_EQ(memory.CheckCorrect(c.index, c.total), c.correct) << c.curIndex << "," << c.index;
        EXPECT_EQ(memory.curIndex, c.nextIndex) << c.curIndex << "," << c.index;
    }
}

TEST(ModeRules, MemoryDelayIsFixedAtCreation) {
    World world;
    MemoryMode* memory = nullptr;
    world.BuildScene("Rules", [&](Scene& s) {
        memory = s.CreateObject("rules")->AddComponent<MemoryMode>();
        memory->p_DelayBubble = 0.3f;
    });
    // The wait took its seconds from the delay while the scene was being built, so this later
    // change must not reach it.
    memory->p_DelayBubble = 2.0f;
    EXPECT_FLOAT_EQ(memory->p_WaitBubble.seconds, 0.3f);
}

TEST(ModeRules, ChallengeSecondsAreTheCurveValueUnrounded) {
    UnlessChallengeMode challenge;
    // Rounded as the Memory lengths are, 4.75 would become 5.
    challenge.p_TimeRequiped = Flat(4.75f);
    EXPECT_FLOAT_EQ(challenge.GetTimeRequiped(0), 4.75f);
    EXPECT_FLOAT_EQ(challenge.GetTimeRequiped(12), 4.75f);
}

TEST(ModeRules, ShippedCurvesNeverAskForMoreBubblesThanTheSmallestBoard) {
    // The Memory curve must stay within the smallest shipped board model, and Challenge stages
    // must always leave time to play.
    int smallestBoard = 1000;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(QUILLO_SOURCE_ASSETS) + "/boards")) {
        std::ifstream in(entry.path());
        auto board = nlohmann::json::parse(in);
        smallestBoard = std::min(smallestBoard, static_cast<int>(board["bubbles"].size()));
    }
    // The starting value of 1000 survives only if no board lowered it, so an empty folder fails
    // here instead of making the upper limit below meaningless.
    ASSERT_LT(smallestBoard, 1000) << "no board models found";
    MemoryMode memory;
    UnlessChallengeMode challenge;
    ASSERT_TRUE(memory.LoadCurve(ModeCurvesFile()));
    ASSERT_TRUE(challenge.LoadCurve(ModeCurvesFile()));
    for (int score = 0; score <= 500; ++score) {
        EXPECT_GE(memory.GetDifficult(score), 1) << score;
        EXPECT_LE(memory.GetDifficult(score), smallestBoard) << score;
        EXPECT_GT(challenge.GetTimeRequiped(score), 1.0f) << score;
    }
}

TEST(ModeRules, MissingCurveFileLeavesTheCurveAndSaysSo) {
    MemoryMode memory;
    memory.p_DifficultLevelCurve = Flat(4);
    EXPECT_FALSE(memory.LoadCurve("/nonexistent/curves.json"));
    EXPECT_EQ(memory.GetDifficult(10), 4);

    auto broken = std::filesystem::temp_directory_path() / ("quillo_curves_" + std::to_string(::getpid()) + ".json");
    // Three ways to fail: a time of the wrong type, text that is not JSON, and valid JSON without
    // the curve. The first carries a value of 9, so a half-applied load would show up as something
    // other than 4.
    for (const char* text : {"{\"memoryLength\": [{\"t\": \"soon\", \"v\": 9}]}", "not json", "{}"}) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // LoadCurve opens the file; each round truncates the previous text.
        std::ofstream(broken) << text;
        EXPECT_FALSE(memory.LoadCurve(broken.string())) << text;
        EXPECT_EQ(memory.GetDifficult(10), 4) << text;
    }
    std::filesystem::remove(broken);
}
