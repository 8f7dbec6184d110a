// The level catalogue: the designer's level list, the level grid and the home progress bar.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "progression/LevelDesignData.h"

TEST(LevelDesignData, ReadsRequirementsRewardsAndUnlocks) {
    auto levels = LevelDesignData::Parse(R"([
        {"id": 1, "time": 20, "stars": [3, 6, 9], "unlockMode": 0,
         "rewards": [{"type": "Gold", "value": "50"}, {"type": "Skin", "value": "Frog"}]},
        {"id": 2, "stars": [4, 8, 12], "unlockMode": 3, "bestStars": 2, "unlocked": true}
    ])");
    ASSERT_TRUE(levels);
    ASSERT_EQ(levels->size(), 2u);
    const Level& a = (*levels)[0];
    EXPECT_EQ(a.ID, 1);
    EXPECT_FLOAT_EQ(a.LevelRequire.TimeCountdown, 20);
    EXPECT_EQ(a.LevelRequire.StarBubbleRequire, (std::array<int, 3>{3, 6, 9}));
    ASSERT_EQ(a.RewardItems.size(), 2u);
    EXPECT_EQ(a.RewardItems[0].Type, ItemType::Gold);
    EXPECT_EQ(a.RewardItems[0].Value, "50");
    EXPECT_EQ(a.RewardItems[1].SkinValue, SkinName::Frog);
    EXPECT_FALSE(a.IsClear);
    const Level& b = (*levels)[1];
    EXPECT_FLOAT_EQ(b.LevelRequire.TimeCountdown, 0);  // the timer's default
    EXPECT_EQ(b.UnlockMode, 3);
    EXPECT_EQ(b.Stars, 2);
    EXPECT_TRUE(b.IsClear);
}

TEST(LevelDesignData, MalformedListsAreRefusedWithOneErrorLine) {
    const char* bad[] = {
        "not json",
        R"({"id": 1})",                                                   // not a list
        R"([{"id": 1, "stars": [3, 6]}])",                                // two thresholds
        R"([{"stars": [3, 6, 9]}])",                                      // no id
        R"([{"id": 1, "stars": [3, 6, 9], "rewards": [{"type": "Gems", "value": "1"}]}])",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        Log::StartCapture();
        EXPECT_FALSE(LevelDesignData::Parse(text));
        auto lines = Log::Captured();
        Log::StopCapture();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_TRUE(lines[0].isError);
    }
}
