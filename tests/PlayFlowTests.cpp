// The end of a Level game in the real game scene: what is saved, which popups follow in which
// order, the result screen, the claim, and the ways on (next level, replay).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "GameSceneFixture.h"
#include "art/BackdropArt.h"
#include "art/Icons.h"
#include "engine/Analytics.h"
#include "engine/Button.h"
#include "engine/FeedbackPlayer.h"
#include "engine/Image.h"
#include "engine/RectLayout.h"
#include "engine/Text.h"
#include "gameplay/UI_Ingame.h"
#include "progression/GamePlayController.h"
#include "progression/PlayResultManager.h"
#include "progression/RewardItemIdentify.h"
#include "progression/UI_UnlockMode.h"
#include "progression/UI_UnlockReward.h"

namespace {

// Step length for the tests that drive World::Step themselves: 40 such steps cover about 0.67 s of
// game time.
constexpr float kFrame = 1.0f / 60;

// `open` lands in IsClear, which stands for an unlocked level here, not a won one: a row can be
// open and still hold 0 stars.
Level Row(int id, int stars, bool open, int unlockMode = 0, std::vector<ItemReward> rewards = {}) {
    Level l;
    l.ID = id;
    l.Stars = stars;
    l.IsClear = open;
    l.UnlockMode = unlockMode;
    l.RewardItems = std::move(rewards);
    return l;
}

// Ten levels, the first `open` unlocked, with row 5 opening Challenge and row 10 Memory.
std::vector<Level> TenLevels(int open = 10) {
    std::vector<Level> rows;
    // Each row pays ten Gold per level number, kept as text: row 3 pays "30". Unlock mode 3 on row
    // 5 and 4 on row 10 match entries [2] and [3] of GetGameModes(), one lower than the mode
    // number.
    for (int id = 1; id <= 10; ++id)
        rows.push_back(Row(id, 0, id <= open, id == 5 ? 3 : id == 10 ? 4 : 0, {ItemReward(ItemType::Gold, std::to_string(10 * id))}));
    return rows;
}

// One Level game in the real scene, with the handles a test needs to end it, tap through its
// popups and read back what was saved. The raw pointers are borrowed from the loaded scene, so
// after a reload they hold nothing usable until WaitForReload has bound them again. The scene
// handler captures `this`, so a Flow has to stay where it was built.
struct Flow {
    GameSceneFixture f;
    GamePlayController* flow;
    PlayResultManager* result;
    UI_UnlockReward* fragment;
    UI_UnlockMode* mode;

    // `levels` is handed on by address and is often a temporary, so it is good only while the
    // constructor runs. The single default skin gives the fragment popup something to show; an
    // empty list makes the result follow the end of the game directly.
    explicit Flow(int level, const std::vector<Level>& levels, std::vector<SkinName> rewards = {SkinName::Frog})
        : f(GameMode::Level, SkinName::Rabit, SkinName::Background_1, level, GlobalVariable::g_Game_Scene, &levels) {
        // Replaces the scene's own reward list before any End, so each test decides which skin the
        // popup is about.
        f.game->lst_Reward = std::move(rewards);
        Bind();
        Analytics::ClearEvents();
        f.world.sceneLoaded.Add([this](Scene*) { ++loads; });
    }
    // Tests note this count before asking for a scene and compare it afterwards. It is already 0
    // when the constructor body adds the handler, as member initializers run first.
    int loads = 0;
    // The scene a button asked for (since `before` loads) has replaced this one; the new
    // scene's parts are bound.
    bool WaitForReload(int before) {
        // Waiting on the count rather than on a scene name also works for a replay, which may load
        // the same scene again. After 5 s without a load this returns false and leaves the old
        // pointers in place, so callers assert the result before going on.
        if (!f.RunUntil([&] { return loads > before; }, 5.0f)) return false;
        f.game = GameManager::Instance();
        f.grid = f.world.FindFirst<GridManager>();
        Bind();
        return true;
    }
    // Looks the parts up afresh, since each load brings new objects. The controller comes from its
    // Instance(), the screens from a search of the world.
    void Bind() {
        flow = GamePlayController::Instance();
        result = f.world.FindFirst<PlayResultManager>();
        fragment = f.world.FindFirst<UI_UnlockReward>();
        mode = f.world.FindFirst<UI_UnlockMode>();
    }

    // The timer runs out with this many stars reached (0: a loss).
    void End(int stars) {
        // Three stars are not a count of 3: the game holds curStar at 2 and sets IsGainAllStar. So
        // 3 becomes 2 with the flag, 2 becomes 2 without it, and 0 is a loss. OnEndgame is called
        // directly, with no frame in between, so tests can check what was saved right after End.
        f.game->curStar = std::min(stars, 2);
        f.game->IsGainAllStar = stars == 3;
        f.game->OnEndgame();
    }
    // A finger on the middle of the button, as a player taps it.
    void Tap(Button* button) {
        // The button's centre is found in canvas units and turned into screen pixels, so the touch
        // goes through the same hit testing as a player's. A hidden button therefore gets no
        // click, unlike a direct OnPointerClick().
        Rect r = RectLayout::ComputeRect(button->transform());
        Vector2 at = CanvasScaler::CanvasToScreen({r.x + r.w / 2, r.y + r.h / 2}, f.world.screenSize);
        f.world.FeedTouches({Touch{3, TouchPhase::Began, at}});
        f.world.Step(kFrame);
        // The release comes one frame after the press at the same point; both steps are needed for
        // the pair to count as a tap.
        f.world.FeedTouches({Touch{3, TouchPhase::Ended, at}});
        f.world.Step(kFrame);
    }
    // Looks at the parents too: a part switched on inside a hidden popup is not shown.
    bool Shown(const Component* c) const { return c->gameObject()->activeInHierarchy(); }
    int StarsShown() const {
        int n = 0;
        // Counts each star's own switch, so the number can be read while the result screen is
        // still hidden behind the fragment popup.
        for (GameObject* star : result->stars) n += star->activeSelf();
        return n;
    }
    std::vector<std::string> Entries() const {
        std::vector<std::string> texts;
        // A destroyed child can still be in its parent's list, so those are left out of the texts.
        for (const auto& child : result->itemReward_Parent->children())
            if (!child->IsDestroyed()) texts.push_back(child->GetComponent<RewardItemIdentify>()->txt_RewardValues->text);
        return texts;
    }
    static Level Saved(int id) {
        // Searches by ID because a level's number need not match its place in the list. The row is
        // returned as a copy, a snapshot of that moment, and an ID without a row gives a default
        // Level.
        for (const Level& l : SaveData::Instance()->GetLevel())
            if (l.ID == id) return l;
        return Level{};
    }
    static int LevelEnds(int level) {
        int n = 0;
        // Each matching event adds 1. The level is compared as text, the form in which the event
        // carries it, and only events since the constructor's ClearEvents() are there to count.
        for (const auto& e : Analytics::Events()) n += e.name == "Level_Completed" && e.Param("Level") == std::to_string(level);
        return n;
    }
};

TEST(PlayFlow, WinKeepsTheBestStarsAndShowsThisGamesStars) {
    struct Case {
        int stored, won, kept;
    };
    // The save keeps the larger number while the screen shows this game's: with 3 stored and 2
    // won, 3 stay saved and 2 stars light up.
    for (Case c : {Case{3, 2, 3}, Case{1, 2, 2}, Case{0, 3, 3}}) {
        SCOPED_TRACE(std::to_string(c.stored) + " stored, " + std::to_string(c.won) + " won");
        auto rows = TenLevels();
        rows[2].Stars = c.stored;
        Flow t(3, rows);
        t.End(c.won);
        EXPECT_EQ(Flow::Saved(3).Stars, c.kept);
        EXPECT_EQ(t.StarsShown(), c.won);
        EXPECT_EQ(t.result->txt_Level->text, "LEVEL 3");
        EXPECT_TRUE(t.result->obj_Win->activeSelf());
        EXPECT_FALSE(t.result->obj_Lose->activeSelf());
        EXPECT_EQ(Flow::LevelEnds(3), 1);
    }
}

TEST(PlayFlow, LevelBeyondTenPlaysTheDrawnRowAndStoresUnderItsOwnNumber) {
    auto rows = TenLevels();
    // The drawn row gets values no other row has together: 1 star, Challenge's unlock and "100"
    // instead of the usual "40". Whatever the result takes from it can then be told apart from row
    // 12, which has no rewards.
    rows[3] = Row(4, 1, true, 3, {ItemReward(ItemType::Gold, "100")});
    rows.push_back(Row(11, 0, true));
    rows.push_back(Row(12, 0, true));
    Flow t(12, rows);
    // Pins the drawn row to 4 once the game is built, so a draw made while building it cannot
    // decide the outcome.
    GlobalVariable::g_CurrentRandomLevel = 4;
    t.End(2);
    EXPECT_EQ(Flow::Saved(12).Stars, 2) << "stored under the level played";
    EXPECT_EQ(Flow::Saved(4).Stars, 1) << "the drawn row keeps its own stars";
    EXPECT_FALSE(SaveData::Instance()->GetGameModes()[2].IsLocked) << "the drawn row's unlock";
    EXPECT_EQ(t.Entries(), std::vector<std::string>{"100"});
    EXPECT_EQ(t.result->txt_Level->text, "LEVEL 12");
    EXPECT_EQ(Flow::LevelEnds(12), 1);
}

TEST(PlayFlow, LevelFiveOpensChallengeWithItsPopupAfterTheFragmentOne) {
    Flow t(5, TenLevels(5));
    // Checked first, so that finding the mode unlocked after End really shows a change.
    ASSERT_TRUE(SaveData::Instance()->GetGameModes()[2].IsLocked);
    t.End(2);
    // The unlock is saved as the game ends, before either popup has been answered.
    EXPECT_FALSE(SaveData::Instance()->GetGameModes()[2].IsLocked);
    EXPECT_TRUE(t.Shown(t.fragment));
    EXPECT_FALSE(t.Shown(t.mode));
    EXPECT_FALSE(t.Shown(t.result));
    // The claim button appears only after the cover has finished moving, so a tap right after End
    // would find nothing.
    ASSERT_TRUE(t.f.RunUntil([&] { return t.fragment->btn_Claim->gameObject()->activeInHierarchy(); }, 2.0f));
    EXPECT_FALSE(t.mode->m_ModeBG->sprite) << "no mode's picture is held before the popup opens";
    t.Tap(t.fragment->btn_Claim);
    ASSERT_TRUE(t.Shown(t.mode));
    EXPECT_EQ(t.mode->m_ModeName->text, "CHALLENGE");
    ASSERT_TRUE(t.mode->m_ModeBG->sprite);
    EXPECT_EQ(t.mode->m_ModeBG->sprite->pixels, Icons::ModeBadge(3)->pixels) << "Challenge's picture";
    EXPECT_NE(t.mode->m_ModeBG->sprite->pixels, Icons::ModeBadge(4)->pixels);
    // A weak pointer watches the picture without keeping it alive. Once the popup is switched off
    // it must be expired; a shared pointer here would itself hold the picture and spoil the check.
    const std::weak_ptr<const Sprite> shown = t.mode->m_ModeBG->sprite;
    EXPECT_FALSE(t.Shown(t.result));
    t.Tap(t.mode->m_ButtonClose);
    EXPECT_TRUE(t.Shown(t.result));
    EXPECT_EQ(GlobalVariable::g_CurrentUI, UIID::PlayResult);
    t.mode->gameObject()->SetActive(false);
    EXPECT_FALSE(t.mode->m_ModeBG->sprite) << "the picture goes with the popup";
    EXPECT_TRUE(shown.expired()) << "and nothing else holds it";
}

TEST(PlayFlow, LevelTenOpensItsModeWithoutThePopup) {
    Flow t(10, TenLevels());
    t.End(1);
    // Entry [3] is mode 4, the one row 10 opens. The unlock is saved though no popup tells of it,
    // and the claim leads straight to the result.
    EXPECT_FALSE(SaveData::Instance()->GetGameModes()[3].IsLocked) << "Memory is open all the same";
    ASSERT_TRUE(t.f.RunUntil([&] { return t.fragment->btn_Claim->gameObject()->activeInHierarchy(); }, 2.0f));
    t.Tap(t.fragment->btn_Claim);
    EXPECT_FALSE(t.Shown(t.mode));
    EXPECT_TRUE(t.Shown(t.result));
}

TEST(PlayFlow, WithNoRewardSkinLeftTheResultOpensAtOnce) {
    // With an empty reward list there is no skin to show a fragment of, so the popup step is
    // skipped, while row 5's unlock is still saved.
    Flow t(5, TenLevels(5), {});
    t.End(2);
    EXPECT_TRUE(t.Shown(t.result));
    EXPECT_FALSE(t.Shown(t.fragment));
    EXPECT_FALSE(SaveData::Instance()->GetGameModes()[2].IsLocked);
}

TEST(PlayFlow, WinningTheHighestOpenLevelOpensTheNextAnEarlierOneOnlyItsStars) {
    struct Case {
        int level;
        bool fourOpens;
    };
    // Levels 1 to 3 are open. Winning 3, the highest, opens 4; winning 2 leaves 4 closed. CurLevel
    // moves on in both cases, to 4 and to 3.
    for (Case c : {Case{3, true}, Case{2, false}}) {
        SCOPED_TRACE(c.level);
        Flow t(c.level, TenLevels(3));
        t.End(2);
        EXPECT_EQ(Flow::Saved(c.level).Stars, 2);
        EXPECT_EQ(Flow::Saved(4).IsClear, c.fourOpens);
        EXPECT_EQ(Preferences::GetInt("CurLevel", 0), c.level + 1) << "the next game plays the following level";
    }
}

TEST(PlayFlow, LossShowsTheLoseFaceSavesNothingAndIsLoggedAsAnEnd) {
    auto rows = TenLevels(3);
    // A star stored beforehand makes it visible if a loss wrote its 0 over the row.
    rows[2].Stars = 1;
    Flow t(3, rows);
    t.End(0);
    // The Level_Completed event is logged for a lost game as well, so the event alone does not
    // mean a win.
    EXPECT_EQ(Flow::LevelEnds(3), 1);
    EXPECT_TRUE(t.Shown(t.result));
    EXPECT_FALSE(t.Shown(t.fragment));
    EXPECT_TRUE(t.result->obj_Lose->activeSelf());
    EXPECT_FALSE(t.result->obj_Win->activeSelf());
    EXPECT_FALSE(t.result->btn_Next->interactable);
    EXPECT_EQ(t.StarsShown(), 0);
    EXPECT_TRUE(t.Entries().empty());
    EXPECT_FALSE(t.result->btn_Claim->gameObject()->activeSelf());
    EXPECT_EQ(t.result->txt_Level->text, "LEVEL 3");
    EXPECT_EQ(Flow::Saved(3).Stars, 1);
    EXPECT_FALSE(Flow::Saved(4).IsClear);
    // A loss leaves CurLevel at 3, so the next game is the same level again.
    EXPECT_EQ(Preferences::GetInt("CurLevel", 0), 3);
}

TEST(PlayFlow, TheResultsScoreCountsUpToTheBoardsScore) {
    Flow t(3, TenLevels(3));
    // The score is set on the board directly; the result has to pick it up from there when the
    // game ends.
    t.f.grid->score = 6;
    t.End(0);
    t.f.Run(0.4f);
    int midway = std::stoi(t.result->txt_Score->text);
    // At 0.4 s only the bounds are checked, which leaves the pace of the count free; by 1.4 s in
    // total it must stand at exactly 6.
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 6);
    t.f.Run(1.0f);
    EXPECT_EQ(t.result->txt_Score->text, "6");
}

TEST(PlayFlow, WonLevelWithoutACatalogueRowStillOpensTheResult) {
    auto rows = TenLevels(8);
    // Level 9 is the one right after the last saved row, a number the game accepts as current
    // although nothing is stored for it. The win then has no row to take stars, rewards or an
    // unlock from.
    rows.resize(8);  // no row 9
    Flow t(9, rows);
    t.End(2);
    EXPECT_TRUE(t.Shown(t.result));
    EXPECT_TRUE(t.result->obj_Win->activeSelf());
    EXPECT_TRUE(t.result->btn_Next->interactable);
    EXPECT_EQ(t.StarsShown(), 2);
    EXPECT_TRUE(t.Entries().empty());
    EXPECT_FALSE(t.Shown(t.fragment));
    for (const Level& row : SaveData::Instance()->GetLevel()) EXPECT_EQ(row.Stars, 0) << row.ID;
    EXPECT_EQ(SaveData::Instance()->GetLevel().size(), 8u);
    // Without a row for level 9, CurLevel stays at 9 instead of moving on to 10, and no row is
    // added to the list.
    EXPECT_EQ(Preferences::GetInt("CurLevel", 0), 9);
}

TEST(PlayFlow, ClaimCreditsTheListOnEveryCallButTheScreenOffersItOnce) {
    auto rows = TenLevels();
    // This is level 2's row. Its list mixes an amount with a skin named in text, so a single claim
    // has to handle both kinds.
    rows[1].RewardItems = {ItemReward(ItemType::Gold, "100"), ItemReward(ItemType::Skin, "Frog")};
    Flow t(2, rows, {});
    const int gold = SaveData::Instance()->GetMoney().Gold;
    t.End(3);
    ASSERT_TRUE(t.Shown(t.result));
    EXPECT_EQ(t.Entries(), (std::vector<std::string>{"100", "Frog"}));

    t.f.Run(1.5f);  // the card has landed
    t.Tap(t.result->btn_Claim);
    EXPECT_EQ(SaveData::Instance()->GetMoney().Gold, gold + 100);
    EXPECT_TRUE(SaveData::Instance()->GetSkinByName(SkinName::Frog).IsUnLock);
    EXPECT_FALSE(t.result->btn_Claim->gameObject()->activeSelf());
    EXPECT_TRUE(t.result->obj_Claimed->activeSelf());
    t.Tap(t.result->btn_Claim);
    EXPECT_EQ(SaveData::Instance()->GetMoney().Gold, gold + 100) << "the screen credits a result once";

    // Calls the handler directly, past the hidden button. What limits the screen to one claim is
    // the button going away, not the handler: Gold rises by a second 100.
    t.result->OnClick_Claim();
    EXPECT_EQ(SaveData::Instance()->GetMoney().Gold, gold + 200) << "the operation itself credits every call";
}

TEST(PlayFlow, BrokenRewardAmountStopsTheClaimThereWithAnError) {
    auto rows = TenLevels();
    // The order matters: Diamond 5 is credited, "12x" throws, and Gold 7 is never reached.
    // std::stoi alone would read "12x" as 12, so the claim has to insist that the whole text is a
    // number.
    rows[1].RewardItems = {ItemReward(ItemType::Diamond, "5"), ItemReward(ItemType::Gold, "12x"), ItemReward(ItemType::Gold, "7")};
    Flow t(2, rows, {});
    Money before = SaveData::Instance()->GetMoney();
    t.End(1);
    // Called directly rather than tapped, so the exception comes straight to this check instead of
    // passing through World::Step. What was credited before the bad entry is kept, not rolled
    // back.
    EXPECT_THROW(t.result->OnClick_Claim(), std::invalid_argument);
    EXPECT_EQ(SaveData::Instance()->GetMoney(), Money(before.Gold, before.Diamond + 5));
}

TEST(PlayFlow, NextLevelPlaysTheFollowingOneEvenWhenTappedTwice) {
    Flow t(3, TenLevels(3), {});
    t.End(2);
    t.f.Run(1.5f);
    const int loads = t.loads;
    Button* next = t.result->btn_Next;
    // Both clicks arrive with no frame in between. A second click that counted would move on to
    // level 5 instead of 4.
    next->OnPointerClick();
    next->OnPointerClick();  // a quick second tap while the screen fades away
    ASSERT_TRUE(t.WaitForReload(loads));
    t.f.Run(0.1f);
    EXPECT_EQ(GlobalVariable::g_CurrentLevel, 4);
    EXPECT_EQ(t.f.game->CurrentLevel.ID, 4);
}

// Whatever replays a level starts it afresh: the won level again after a win, the same one after
// a loss, and the slider's markers back at their places for the second game.
TEST(PlayFlow, ReplayPlaysTheSameLevelAgainWithTheMarkersWhereTheyStart) {
    struct Case {
        int stars;  // 0: lost
    };
    for (Case c : {Case{2}, Case{0}}) {
        SCOPED_TRACE(c.stars);
        Flow t(3, TenLevels(3), {});
        auto* ui = UI_Ingame::Instance();
        const Vector3 home = ui->p_defaultStarPos;
        // The markers start hidden and are placed some time into the game, hence the wait of up to
        // 6 s before the position is read.
        ASSERT_TRUE(t.f.RunUntil([&] { return ui->lst_Stars[0]->activeSelf(); }, 6.0f));
        const float placed = ui->lst_Stars[0]->transform.anchoredPosition.x;
        // The last threshold spans the whole slider, so the first marker sits at 4/7 of its width:
        // on a slider 700 units wide it would stand 400 from home.
        EXPECT_FLOAT_EQ(placed, home.x + ui->p_SliderWidth * 4 / 7);  // level 3's thresholds 4, 5, 7
        t.End(c.stars);
        t.f.Run(1.5f);
        // Leaving a game puts the markers back where they start, hidden.
        t.f.game->OnExit();
        EXPECT_FLOAT_EQ(ui->lst_Stars[0]->transform.anchoredPosition.x, home.x);
        EXPECT_FALSE(ui->lst_Stars[0]->activeSelf());

        const int loads = t.loads;
        t.Tap(t.result->btn_Reset);
        ASSERT_TRUE(t.WaitForReload(loads));
        // Fetched again because the reload brought a new in-game UI, and Bind() does not cover
        // this one.
        ui = UI_Ingame::Instance();
        ASSERT_TRUE(t.f.RunUntil([&] { return ui->lst_Stars[0]->activeSelf(); }, 6.0f));
        EXPECT_EQ(GlobalVariable::g_CurrentLevel, 3);
        // The restart mark must be used up by the reload; left set, it would still be there for
        // the next game.
        EXPECT_FALSE(GlobalVariable::g_IsRestartGame);
        EXPECT_FLOAT_EQ(ui->lst_Stars[0]->transform.anchoredPosition.x, placed) << "the second game places them alike";
        EXPECT_FALSE(ui->lst_Stars[1]->activeSelf());
        EXPECT_FALSE(ui->lst_Stars[2]->activeSelf());
    }
}

// ---- the fragment popup ------------------------------------------------------------------------

TEST(FragmentPopup, CoverStandsStillThenShrinksByOneShareWhileThePercentCounts) {
    struct Case {
        int need, cur;
        float from, to;
        const char* last;
        bool completes;
    };
    // The cover's share is 1 minus held over needed. With 1 of 4 it starts at 0.75 and one more
    // fragment brings it to 0.5, "50%". With 3 of 4 it goes from 0.25 to 0, which completes the
    // skin and moves the reward list on to Dino.
    for (Case c : {Case{4, 1, 0.75f, 0.5f, "50%", false}, Case{4, 3, 0.25f, 0.0f, "100%", true}}) {
        SCOPED_TRACE(std::to_string(c.cur) + " of " + std::to_string(c.need));
        Flow t(2, TenLevels(), {SkinName::Crab, SkinName::Dino});
        SaveData::Instance()->GainSkinFragment(SkinName::Crab, c.cur);  // the fixture's skins need 4
        // Emptied first, so a percentage seen later was written by the popup and not left from the
        // scene's layout.
        t.fragment->txt_Percent->text = "";
        t.End(1);
        ASSERT_TRUE(t.Shown(t.fragment));
        Transform& lock = t.fragment->img_Lock->transform();
        EXPECT_FLOAT_EQ(lock.localScale.y, c.from);
        EXPECT_EQ(SaveData::Instance()->GetSkinByName(SkinName::Crab).CurFragment, c.cur + 1) << "stored at once";
        // CurReward is the place in the reward list: it goes to 1 only when the skin is complete,
        // else the same skin comes up again.
        EXPECT_EQ(Preferences::GetInt("CurReward", 0), c.completes ? 1 : 0);
        t.f.Run(1.2f);
        EXPECT_FLOAT_EQ(lock.localScale.y, c.from) << "still for 1.25 s";
        EXPECT_EQ(t.fragment->txt_Percent->text, c.cur == 1 ? "25%" : "75%") << "the share held so far shows while still";
        EXPECT_FALSE(t.fragment->btn_Claim->gameObject()->activeSelf());
        std::vector<std::string> seen;
        // These 40 frames run from 1.2 s to about 1.87 s, past the whole move of the cover. Only
        // changes of the text are kept, so more than three entries means it counted up rather than
        // jumped.
        for (int i = 0; i < 40; ++i) {
            t.f.world.Step(kFrame);
            const std::string& text = t.fragment->txt_Percent->text;
            if (!text.empty() && (seen.empty() || seen.back() != text)) seen.push_back(text);
        }
        EXPECT_NEAR(lock.localScale.y, c.to, 1e-6f);
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.back(), c.last);
        EXPECT_GT(seen.size(), 3u) << "the percentage counts up";
        EXPECT_EQ(seen.front(), c.cur == 1 ? "25%" : "75%");
        EXPECT_TRUE(t.fragment->btn_Claim->gameObject()->activeSelf());
        EXPECT_EQ(t.fragment->txt_ClaimLabel->text, c.completes ? "Claim" : "CONTINUE");
        EXPECT_EQ(SaveData::Instance()->GetSkinByName(SkinName::Crab).IsUnLock, c.completes);
        EXPECT_EQ(t.f.game->GetReward(), c.completes ? SkinName::Dino : SkinName::Crab);
    }
}

TEST(FragmentPopup, PercentIsTheNearestWholeShareCollectedHalvesToEven) {
    struct Case {
        float fill;
        const char* text;
    };
    // The argument is the share still covered, so 0.75 covered reads "25%". The two halves tell
    // the rounding apart: 37.5 goes up to 38 and 12.5 down to 12, both to the even number, where
    // rounding halves up would give 13.
    for (Case c : {Case{0.75f, "25%"}, Case{1.0f - 1.0f / 3, "33%"}, Case{0.625f, "38%"}, Case{0.875f, "12%"}, Case{0.0f, "100%"}})
        EXPECT_EQ(UI_UnlockReward::PercentText(c.fill), c.text) << c.fill;
    EXPECT_FLOAT_EQ(UI_UnlockReward::CoverShare(3, 1), 1.0f - 1.0f / 3);
}

TEST(FragmentPopup, PictureIsScaledToTheFrameWidthKeepingItsShape) {
    Flow t(2, TenLevels());
    auto wide = std::make_shared<Sprite>();
    wide->width = 256;
    wide->height = 128;
    wide->pixels.assign(256 * 128, 0xFFFFFFFFu);
    t.fragment->SetInfo(wide, SkinName::Frog);
    EXPECT_FLOAT_EQ(t.fragment->img_Skin->transform().sizeDelta.x, 372);
    EXPECT_FLOAT_EQ(t.fragment->img_Skin->transform().sizeDelta.y, 116);
}

TEST(FragmentPopup, AnOwnedSkinStillCountsButIsNotCelebratedAgain) {
    Flow t(2, TenLevels(), {SkinName::Crab, SkinName::Dino});
    SaveData::Instance()->BuySkin(SkinName::Crab);
    // Three fragments plus the one End adds make the four needed, so the skin completes although
    // it was already bought. The popup treats that as an ordinary step: "CONTINUE" and no
    // celebration.
    SaveData::Instance()->GainSkinFragment(SkinName::Crab, 3);
    t.End(1);
    t.f.Run(2.0f);
    EXPECT_EQ(SaveData::Instance()->GetSkinByName(SkinName::Crab).CurFragment, 4);
    EXPECT_EQ(t.fragment->txt_ClaimLabel->text, "CONTINUE");
    EXPECT_FALSE(t.fragment->fb_CollectAllFragment->IsPlaying());
    EXPECT_EQ(t.f.game->GetReward(), SkinName::Dino) << "the list moves on all the same";
}

}  // namespace

// A hand-edited "CurLevel" never becomes a level of its own: outside the saved levels (and the
// one right after the last, which winning the last level stores) it reads as the last unlocked.
TEST(PlayFlow, StoredCurrentLevelOutsideTheSavedLevelsReadsAsTheLastUnlocked) {
    struct Case { int stored; int played; };
    // Ten rows, the first four open: the last unlocked is level 4.
    for (Case c : {Case{-3, 4}, {0, 4}, {100000, 4}, {12, 4}, {1, 1}, {10, 10}, {11, 11}}) {
        // Level 11 passes as the one right after ten rows, 12 does not. Level 10 is accepted
        // though only four are open: the check is against the rows that exist, not against the
        // unlocked ones.
        SCOPED_TRACE(c.stored);
        Flow t(c.stored, TenLevels(4));
        EXPECT_EQ(GlobalVariable::g_CurrentLevel, c.played);
    }
    // With the last row won the player plays on past the rows: level 12 is won and 13 stored.
    auto allWon = TenLevels();
    // Two stars on every row lift the upper limit, so 13 is played as stored. A 0 is still out of
    // range and reads as the last unlocked level, now 10.
    for (Level& row : allWon) row.Stars = 2;
    for (Case c : {Case{12, 12}, {13, 13}, {0, 10}}) {
        SCOPED_TRACE("all won, " + std::to_string(c.stored));
        Flow t(c.stored, allWon);
        EXPECT_EQ(GlobalVariable::g_CurrentLevel, c.played);
    }
}

namespace {

// Into QUILLO_SCREEN_DIR when that is set (scripts/make-screens.sh sets it), else beside the binary.
std::string PicturePath(const std::string& name) {
    // A variable that is set but empty counts as unset, else the pictures would go into the
    // working directory.
    const char* chosen = std::getenv("QUILLO_SCREEN_DIR");
    std::filesystem::path dir = chosen && *chosen ? std::filesystem::path(chosen) : std::filesystem::path(QUILLO_TEST_BIN) / "screens";
    std::filesystem::create_directories(dir);
    return (dir / (name + ".png")).string();
}

// Strict comparisons: rectangles that only share an edge do not overlap, such as one from 0 to 10
// beside one starting at 10.
bool Overlap(Rect a, Rect b) { return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h; }

// Draws the frame, keeps it as a picture, and checks what a player sees at a glance: the theme
// reads through behind the card (its pink foot, not a near-black shade), and every ribbon's
// title stays inside the ribbon.
void LookAt(Flow& t, const std::string& name) {
    SCOPED_TRACE(name);
    auto& painter = t.f.platform.painter();
    t.f.world.Service<WorldRenderer>().Render(painter);
    // A failed ASSERT leaves only this function; the calling test goes on to its next picture.
    ASSERT_TRUE(t.f.platform.SavePng(PicturePath(name)));
    // The strip left of the card, top to bottom.
    Color sum(0, 0, 0, 0);
    // Every fourth pixel of a strip 16 wide and 960 high gives 4 by 240, or 960 samples. The three
    // channels are added up, so the limit of 1.0 below is a third of full white.
    int n = 0;
    for (int y = 0; y < 960; y += 4)
        for (int x = 0; x < 16; x += 4, ++n) {
            Color c = t.f.platform.ReadPixel(x, y);
            sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, 1};
        }
    EXPECT_GT((sum.r + sum.g + sum.b) / n, 1.0f) << "the backdrop should read as the theme, not almost black";
    // The layout is 1080 units wide. On an output 540 pixels wide the scale is 0.5: a title of
    // size 60 is measured at 30 and its width divided by 0.5, back into the units of the ribbon's
    // rectangle.
    float scale = painter.OutputSize().x / 1080.0f;
    for (Text* title : t.f.world.FindAll<Text>()) {
        GameObject* ribbon = title->gameObject()->parent();
        if (title->gameObject()->name != "Title" || !ribbon || ribbon->name != "Ribbon" || !title->gameObject()->activeInHierarchy())
            continue;
        float width = painter.MeasureText(title->text, title->fontSize * scale).x / scale;
        // The 40 units leave the title some room inside the ribbon's ends instead of letting it
        // just fit.
        EXPECT_LT(width, RectLayout::ComputeRect(ribbon->transform).w - 40) << title->text << " runs past its ribbon";
    }
}

}  // namespace

// The screens after a Level game as pictures: the fragment popup still and mid-fill, the won
// result with its rewards, the mode-unlocked popup, the lost result.
TEST(PlayFlowPictures, TheScreensAfterALevelShowTheThemeAndKeepTheirPartsApart) {
    {
        Flow t(1, TenLevels());
        // The theme's picture, as the scene transitions hand it on when the game comes from home.
        t.flow->backgroundResult->SetSprite(BackdropArt::Theme(0));
        t.End(2);
        ASSERT_TRUE(t.Shown(t.fragment));
        // 0.6 s falls within the cover's still time; 0.9 s more makes 1.5 s, halfway through its
        // move.
        t.f.Run(0.6f);
        LookAt(t, "flow_fragment_still");
        t.f.Run(0.9f);  // the cover moves from 1.25 s to 1.75 s
        LookAt(t, "flow_fragment_mid_fill");
        ASSERT_TRUE(t.f.RunUntil([&] { return t.fragment->btn_Claim->gameObject()->activeInHierarchy(); }, 2.0f));
        t.Tap(t.fragment->btn_Claim);
        ASSERT_TRUE(t.f.RunUntil([&] { return t.Shown(t.result); }, 2.0f));
        t.f.Run(1.0f);
        LookAt(t, "flow_result_won");
        // The claim button lies clear of every reward's amount.
        Rect claim = RectLayout::ComputeRect(t.result->btn_Claim->transform());
        // Asserted so that the loop below cannot pass merely because there are no rewards to look
        // at.
        ASSERT_FALSE(t.result->itemReward_Parent->children().empty());
        for (const auto& child : t.result->itemReward_Parent->children()) {
            Text* amount = child->GetComponent<RewardItemIdentify>()->txt_RewardValues;
            EXPECT_FALSE(Overlap(claim, RectLayout::ComputeRect(amount->transform()))) << amount->text;
        }
    }
    {
        // Level 5 opens Challenge: the mode popup follows the fragment popup.
        Flow t(5, TenLevels());
        t.flow->backgroundResult->SetSprite(BackdropArt::Theme(0));
        t.End(2);
        ASSERT_TRUE(t.f.RunUntil([&] { return t.fragment->btn_Claim->gameObject()->activeInHierarchy(); }, 3.0f));
        t.Tap(t.fragment->btn_Claim);
        ASSERT_TRUE(t.f.RunUntil([&] { return t.Shown(t.mode); }, 2.0f));
        t.f.Run(1.3f);  // the picture has filled in and bounced
        LookAt(t, "flow_mode_unlocked");
    }
    {
        Flow t(3, TenLevels());
        t.flow->backgroundResult->SetSprite(BackdropArt::Theme(0));
        // A loss skips the fragment popup, so there is nothing to tap before the result.
        t.End(0);
        ASSERT_TRUE(t.f.RunUntil([&] { return t.Shown(t.result); }, 2.0f));
        t.f.Run(1.0f);
        LookAt(t, "flow_result_lost");
    }
}
