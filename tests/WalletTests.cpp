// The wallet strip and the counters' animations: the half-second tween with its font pulse that
// follows every announced balance, and the stepped count with its scale pulse.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "economy/MoneyController.h"
#include "economy/NumberAnimation.h"
#include "engine/GameObject.h"
#include "engine/RectLayout.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "TempSaveFolders.h"
#include "persistence/SaveData.h"

namespace {

constexpr float FRAME = 1.f / 60.f;

class Wallet : public TempSaveFolders {
protected:
    MoneyController* strip = nullptr;
    Text* gold = nullptr;
    Text* diamond = nullptr;

    // The "-" in both labels is a marker: as long as it stands, the strip has written nothing.
    void BuildStrip() {
        world.BuildScene("wallet", [&](Scene& s) {
            GameObject* root = s.CreateObject("Wallet");
            root->transform.isRect = true;
            gold = RectLayout::CreateChild(root, "Gold", {-200, 0}, {300, 90})->AddComponent<Text>();
            diamond = RectLayout::CreateChild(root, "Diamond", {200, 0}, {300, 90})->AddComponent<Text>();
            gold->fontSize = diamond->fontSize = 48;
            gold->text = diamond->text = "-";
            strip = root->AddComponent<MoneyController>();
            strip->txt_Gold = gold;
            strip->txt_Diamond = diamond;
        });
    }
    // Steps whole frames. The small margin absorbs rounding in the running sum, so Run(0.6f) makes
    // 36 steps and not a 37th.
    void Run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += FRAME) world.Step(FRAME);
    }
};

TEST_F(Wallet, FirstDisplayCountsUpFromZeroWithTheFontPulsedThenResting) {
    ProvisionUser();
    ASSERT_TRUE(SaveData::Instance()->SetMoney(1500, MoneyType::Gold));
    BuildStrip();
    world.Step(FRAME);  // the strip starts and shows the stored balances
    EXPECT_EQ(diamond->text, "0");
    // oldMoney holds the full target at once, while the label still has to count up to it.
    EXPECT_EQ(strip->oldMoney, Money(1500, 0));

    std::vector<int> shown;
    bool pulsedThroughout = true;
    for (int frame = 0; frame < 30; ++frame) {
        world.Step(FRAME);
        // The 30th frame is left out because the half second is over there and the font is back at
        // 48.
        pulsedThroughout = pulsedThroughout && (frame == 29 || gold->fontSize == 68);
        std::string digits;
        // The commas go first because stoi stops at one: "1,500" would read as 1.
        for (char c : gold->text)
            if (c != ',') digits += c;
        shown.push_back(std::stoi(digits));
    }
    EXPECT_TRUE(pulsedThroughout);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    // An even count would show 50 after one of 30 frames. The looser 300 still rules out a jump to
    // the total.
    EXPECT_LT(shown.front(), 300);
    EXPECT_EQ(gold->text, "1,500");  // half a second after it began
    EXPECT_EQ(gold->fontSize, 48);
}

TEST_F(Wallet, WaitsForThePlayersSaveBeforeShowingAnything) {
    BuildStrip();
    Run(0.5f);
    EXPECT_EQ(gold->text, "-");
    ProvisionUser();
    ASSERT_TRUE(SaveData::Instance()->SetMoney(20, MoneyType::Diamond));
    // Nothing tells the strip that the save has arrived. It has to notice by itself, and 0.6 s
    // leaves time for that and the half-second tween.
    Run(0.6f);
    EXPECT_EQ(diamond->text, "20");
}

TEST_F(Wallet, TwoChangesWithinHalfASecondEndOnTheLatestBalance) {
    ProvisionUser();
    BuildStrip();
    Run(0.6f);
    SaveData& save = *SaveData::Instance();
    ASSERT_TRUE(save.SetMoney(1000, MoneyType::Gold));
    Run(0.2f);
    ASSERT_TRUE(save.SetMoney(2345, MoneyType::Gold));
    // The changes add up, 1000 + 2345 = 3345. The first tween ends at 0.5 s and the second at 0.7
    // s; this run stops at 0.55 s, the next at 0.75 s.
    Run(0.35f);  // the first tween is over, the second still runs
    EXPECT_NE(gold->text, "3,345");
    Run(0.2f);
    EXPECT_EQ(gold->text, "3,345");
    EXPECT_EQ(gold->fontSize, 48);
}

TEST_F(Wallet, AnUnchangedBalanceStillPulsesBothLabels) {
    ProvisionUser();
    BuildStrip();
    Run(0.6f);
    // Old and new balance are equal here, so there is nothing to count, yet the pulse must still
    // run and end.
    strip->UpdateMoney(strip->oldMoney);
    world.Step(FRAME);
    EXPECT_EQ(gold->fontSize, 68);
    EXPECT_EQ(diamond->fontSize, 68);
    Run(0.5f);
    EXPECT_EQ(gold->fontSize, 48);
    EXPECT_EQ(gold->text, "0");
}

TEST_F(Wallet, AStripGoneWithItsSceneHearsNoMore) {
    ProvisionUser();
    BuildStrip();
    // Long enough for the strip to subscribe, but short of the half-second tween, so the strip is
    // destroyed while its first animation is under way.
    Run(0.1f);
    const size_t listeners = SaveData::Instance()->evt_UpdateMoney.Count();
    GameObject::Destroy(strip->gameObject());
    world.Step(FRAME);
    EXPECT_EQ(SaveData::Instance()->evt_UpdateMoney.Count(), listeners - 1);
    EXPECT_TRUE(SaveData::Instance()->SetMoney(5, MoneyType::Gold));
    Run(0.6f);  // no tween writes into the freed labels (the sanitizer build would catch it)
}

class SteppedCount : public TempSaveFolders {
protected:
    Text* label = nullptr;
    // GoogleTest calls just the most derived SetUp, so the base one has to be called by hand.
    void SetUp() override {
        TempSaveFolders::SetUp();
        world.BuildScene("count", [&](Scene& s) {
            GameObject* o = s.CreateObject("Label");
            o->transform.isRect = true;
            label = o->AddComponent<Text>();
            label->text = "start";
        });
    }
};

TEST_F(SteppedCount, StepsEveryThirtiethOfASecondWithAScalePulse) {
    struct Case {
        int from, to;
        std::vector<std::string> expected;
    };
    auto range = [](int first, int last, int step) {
        std::vector<std::string> out;
        for (int v = first; step > 0 ? v <= last : v >= last; v += step) out.push_back(std::to_string(v));
        return out;
    };
    // The expected steps are the distance over 30, rounded up: 100 gives 4, 10 gives 1 and 3000
    // gives 100. Short distances therefore finish in fewer than 30 steps.
    const Case cases[] = {{0, 100, range(4, 100, 4)}, {100, 0, range(96, 0, -4)}, {0, 10, range(1, 10, 1)},
                          {0, 3000, [&] {
                               std::vector<std::string> out;
                               // Formatted rather than plain, since values from 1000 on carry a
                               // comma.
                               for (int v = 100; v <= 3000; v += 100) out.push_back(NumberAnimation::FormatNumber(v));
                               return out;
                           }()}};
    NumberAnimation* animation = NumberAnimation::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        label->text = "start";
        animation->AddNumber(c.from, c.to, label);
        std::vector<std::string> shown{label->text};  // the first step shows at once
        bool pulsed = true;
        for (size_t step = 1; step < c.expected.size(); ++step) {
            world.Step(1.f / 60.f);
            // A step lasts two frames. The scale is sampled after both, because the peak may fall
            // on either.
            float largest = label->transform().localScale.x;
            EXPECT_EQ(label->text, shown.back()) << "a step came early";
            world.Step(1.f / 60.f);
            largest = std::max(largest, label->transform().localScale.x);
            pulsed = pulsed && largest > 1.1f && largest <= 1.3f + 1e-4f;
            shown.push_back(label->text);
        }
        EXPECT_EQ(shown, c.expected);
        EXPECT_TRUE(pulsed);
        // A tenth of a second lets the last pulse settle and would reveal a count that ran past
        // its target.
        for (int i = 0; i < 6; ++i) world.Step(1.f / 60.f);
        EXPECT_FLOAT_EQ(label->transform().localScale.x, 1.f);
        EXPECT_EQ(label->text, c.expected.back());
    }
    EXPECT_EQ(NumberAnimation::FormatNumber(1500), "1,500");
    EXPECT_EQ(NumberAnimation::FormatNumber(-1234567), "-1,234,567");
}

// "start" would be overwritten by even a single step, so its survival shows that no count began.
TEST_F(SteppedCount, EqualValuesLeaveTheLabelAlone) {
    NumberAnimation::Instance()->UpdateText(42, 42, label);
    for (int i = 0; i < 4; ++i) world.Step(1.f / 60.f);
    EXPECT_EQ(label->text, "start");
    EXPECT_FLOAT_EQ(label->transform().localScale.x, 1.f);
}

}  // namespace
