/*
 * Plays a small board frame by frame with made-up touches and checks what each touch does to
 * bubbles, score, sounds and saved values. A typical test builds a GameFixture, runs it until a
 * stage is lit, attaches play counters to the error and finish feedbacks, and then taps bubbles.
 * Clearing a stage or making an error starts a reset that lasts several frames, so tests wait for
 * c_Finish or isErrorOn to clear before they look at the next stage. Other tests leave out the
 * controller to look at a board with no stage lit, or call the best score code directly.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "GameFixture.h"
#include "engine/Button.h"
#include "gameplay/BestScore.h"
#include "persistence/SaveData.h"
#include "persistence/SqlController.h"

using namespace quillo_test;

namespace {

// A save database whose skin rows are exactly these, in this order.
void ProvisionSkins(GameFixture& fx, const std::vector<Skin>& skins) {
    auto install = fx.folder / "install";
    std::filesystem::create_directories(install);
    // The path is set before the database is created, so that the file GameData ends up in the
    // fixture's own folder, where the copy at the end looks for it.
    AppPaths::SetInstallDataPath(install.string());
    SqlController::Instance()->CreateDB();
    // Existing rows go first because the board matches skins to models by row position: the third
    // skin passed in must be the third row to select the third model.
    SaveData::Instance()->DeleteSkins();
    for (const Skin& skin : skins) SaveData::Instance()->InsertSkin(skin, true);
    // Copied only after the last insert, so that the user's save holds all the rows. Overwriting
    // lets it replace a save already in the folder.
    std::filesystem::copy_file(install / "GameData", fx.folder / "GameData_User",
                               std::filesystem::copy_options::overwrite_existing);
}

// Lets the light-up effects finish so every lit bubble wears its lit look.
void SettleEffects(GameFixture& fx) {
    // A failed ASSERT in a helper returns from the helper only; the calling test carries on with
    // its next line.
    ASSERT_TRUE(fx.RunUntil([&] {
        return std::none_of(fx.bubbles.begin(), fx.bubbles.end(), [](auto* b) { return b->HasEffectPlaying(); });
    }));
}

// Pops every lit bubble one frame apart; in Memory mode in sequence order.
void PopAllLit(GameFixture& fx) {
    // The last tap clears the stage and leaves its reset running, so a caller that needs the next
    // stage has to wait for c_Finish to become NO_ROUTINE.
    for (BubbleController* bubble : fx.SequenceOrder()) fx.Tap(bubble);
}

}  // namespace

TEST(Board, TouchPopsTheBubbleInTheFrameItArrives) {
    GameFixture fx;
    fx.PlayUntilLit();
    SettleEffects(fx);
    BubbleController* bubble = fx.Lit()[0];
    // The lit look has to be in place before the tap; otherwise the material check after it would
    // not show a change from lit to popped.
    ASSERT_EQ(bubble->meshRenderer->material, bubble->full);

    fx.Tap(bubble);  // one frame: the touch, the pop and its look before that frame is drawn
    EXPECT_EQ(bubble->status, BubbleState::POPPED);
    EXPECT_EQ(bubble->meshRenderer->material, bubble->popped);
    EXPECT_EQ(fx.grid->current, 1);
    EXPECT_EQ(fx.CueCount(AUDIO_NAME::POP), 1);
}

TEST(Board, OnlyNewAndMovingTouchesCount) {
    GameFixture fx;
    fx.PlayUntilLit();
    SettleEffects(fx);
    auto errors = fx.CountPlays(fx.grid->fb_Error);
    // An unlit bubble is the telling target: a touch that counted would raise an error there, so
    // silence means that the phase was ignored.
    BubbleController* unlit = fx.Unlit()[0];
    for (TouchPhase phase : {TouchPhase::Stationary, TouchPhase::Ended, TouchPhase::Canceled})
        fx.Touches({Touch{0, phase, fx.ScreenOf(unlit)}});
    EXPECT_EQ(*errors, 0);
    EXPECT_FALSE(fx.grid->isErrorOn);
}

// One finger, id 0, stays down throughout. A Moved touch is judged by the bubble under it just as
// a Began touch is, except that a bubble already popped is neutral ground.
TEST(Board, SlideFromLitOntoUnlitPopsThenErrs) {
    GameFixture fx;
    fx.PlayUntilLit();
    SettleEffects(fx);
    auto errors = fx.CountPlays(fx.grid->fb_Error);
    BubbleController* lit = fx.Lit()[0];
    BubbleController* unlit = fx.Unlit()[0];

    fx.Touches({Touch{0, TouchPhase::Began, fx.ScreenOf(lit)}});
    EXPECT_EQ(lit->status, BubbleState::POPPED);
    EXPECT_EQ(*errors, 0);
    fx.Touches({Touch{0, TouchPhase::Moved, fx.ScreenOf(lit)}});  // still over the popped one: nothing
    EXPECT_EQ(*errors, 0);
    fx.Touches({Touch{0, TouchPhase::Moved, fx.ScreenOf(unlit)}});
    EXPECT_EQ(*errors, 1);
    EXPECT_TRUE(fx.grid->isErrorOn);
    // The stage relights after the error reset.
    ASSERT_TRUE(fx.RunUntil([&] { return !fx.grid->isErrorOn; }));
    // Five, not the four that were still lit when the slide went wrong: the reset lights a whole
    // stage again.
    EXPECT_EQ(static_cast<int>(fx.Lit().size()), 5);
}

TEST(Board, TwoFingersClearingTheStageResetItOnce) {
    GameFixture fx;
    fx.PlayUntilLit();
    SettleEffects(fx);
    auto finishes = fx.CountPlays(fx.grid->fb_Finish);
    auto errors = fx.CountPlays(fx.grid->fb_Error);
    auto lit = fx.Lit();
    // Guards the indices below. The list is taken before any tap, so after three pops lit[3] and
    // lit[4] are exactly the two bubbles left.
    ASSERT_EQ(lit.size(), 5u);
    for (int i = 0; i < 3; ++i) fx.Tap(lit[i]);
    BubbleController* unlit = fx.Unlit()[0];
    // Two fingers on the last two lit bubbles, a third on an unlit one, all in one frame.
    fx.Touches({Touch{0, TouchPhase::Began, fx.ScreenOf(lit[3])}, Touch{1, TouchPhase::Began, fx.ScreenOf(lit[4])},
                Touch{2, TouchPhase::Began, fx.ScreenOf(unlit)}});
    EXPECT_EQ(fx.grid->score, 1);
    EXPECT_EQ(*finishes, 1);
    EXPECT_EQ(*errors, 0);
    EXPECT_NE(fx.grid->c_Finish, NO_ROUTINE);

    ASSERT_TRUE(fx.RunUntil([&] { return fx.grid->c_Finish == NO_ROUTINE; }));
    // Checked again after the reset has run out: a second reset started by the other finger could
    // add its point or its finish some frames later, which the checks right after the touch would
    // miss.
    EXPECT_EQ(fx.grid->score, 1);
    EXPECT_EQ(static_cast<int>(fx.Lit().size()), 5);
    EXPECT_EQ(*finishes, 1);
}

TEST(Board, WrongTouchDuringAClearedStageResetIsIgnored) {
    GameFixture fx;
    fx.PlayUntilLit();
    auto errors = fx.CountPlays(fx.grid->fb_Error);
    PopAllLit(fx);
    ASSERT_EQ(fx.grid->score, 1);
    ASSERT_NE(fx.grid->c_Finish, NO_ROUTINE);

    fx.Tap(fx.Unlit()[0]);
    EXPECT_EQ(*errors, 0);
    EXPECT_EQ(fx.grid->score, 1);

    // Once the next stage is lit, the same touch is an error: the combo is stored and reset.
    ASSERT_TRUE(fx.RunUntil([&] { return fx.grid->c_Finish == NO_ROUTINE; }));
    // The unlit bubbles are looked up again because the new stage may have lit the one touched
    // before.
    fx.Tap(fx.Unlit()[0]);
    EXPECT_EQ(*errors, 1);
    EXPECT_EQ(fx.grid->score, 0);
    EXPECT_EQ(Preferences::GetInt("HighScore_Freeplay", 0), 1);
    EXPECT_EQ(fx.CueCount(AUDIO_NAME::FAILED), 1);
}

TEST(Board, BoardWithNoStageLitIgnoresTouches) {
    BoardSetup setup;
    setup.withController = false;
    GameFixture fx(setup);
    fx.Step();
    auto errors = fx.CountPlays(fx.grid->fb_Error);
    // With no stage lit every bubble is unlit, so each of these taps would be an error if the
    // board were taking touches.
    for (BubbleController* bubble : fx.bubbles) fx.Tap(bubble);
    EXPECT_EQ(*errors, 0);
    EXPECT_EQ(static_cast<int>(fx.Unlit().size()), fx.setup.bubbles);
}

TEST(Board, TouchDuringTheStartCountdownDoesNothing) {
    GameFixture fx;
    fx.PlayUntilLit();
    PopAllLit(fx);  // a live board at the moment a new game is set up
    ASSERT_TRUE(fx.RunUntil([&] { return fx.grid->c_Finish == NO_ROUTINE; }));
    fx.game->CountdownStartGame();
    auto errors = fx.CountPlays(fx.grid->fb_Error);
    fx.Step();
    fx.Tap(fx.bubbles[0]);
    EXPECT_EQ(*errors, 0);
    // Runs the countdown out to show that the early tap did not spoil the new game: its first
    // stage still lights all five bubbles.
    fx.PlayUntilLit();
    EXPECT_EQ(static_cast<int>(fx.Lit().size()), 5);
}

TEST(Board, NeverLightsMoreBubblesThanTheBoardHas) {
    BoardSetup setup;
    // The default board lights five bubbles a stage, so a board of three forces the clamp. The
    // stage's total has to come down with the lit count, or popping all three would not earn the
    // point.
    setup.bubbles = 3;
    setup.modelPositions = {3};
    GameFixture fx(setup);
    fx.PlayUntilLit();
    EXPECT_EQ(static_cast<int>(fx.Lit().size()), 3);
    EXPECT_EQ(fx.grid->total, 3);
    PopAllLit(fx);
    EXPECT_EQ(fx.grid->score, 1);  // the clamped stage can be cleared
}

TEST(Board, SmallerModelParksBubblesAndEquippingALargerOneBringsThemBack) {
    BoardSetup setup;
    setup.bubbles = 16;
    setup.modelPositions = {12, 0, 16};  // skin rows: Rabit, a theme (no model of its own), Frog
    setup.withController = false;
    GameFixture fx(setup);
    ProvisionSkins(fx, {Skin(SkinName::Rabit, 0, true, true, 0, 0, 0, 0), Skin(SkinName::Background_1, 1, true, true, 0, 0, 0, 0),
                        Skin(SkinName::Frog, 0, true, false, 1, 100, 0, 0)});
    fx.Step();  // the board's start lays the bubbles on the equipped model
    // Rabit's model has 12 spots for 16 bubbles, so 12 stay in play and the other 4 are parked as
    // inactive objects.
    ASSERT_EQ(fx.grid->bubbleCollection.size(), 12u);
    ASSERT_EQ(fx.grid->bubblesRemoved.size(), 4u);
    for (auto* parked : fx.grid->bubblesRemoved) EXPECT_FALSE(parked->gameObject()->activeSelf());
    EXPECT_TRUE(fx.models[0]->activeSelf());
    EXPECT_FALSE(fx.models[2]->activeSelf());
    EXPECT_FLOAT_EQ(fx.models[0]->transform.localPosition.z, 0.5f);

    // Equipping changes the saved skin; the board takes it up when SetModelAndBubbles runs. Frog
    // is row 2, so models[2] with its 16 spots is shown and the 4 parked bubbles return.
    SaveData::Instance()->EquipSkin(SkinName::Frog);
    fx.grid->SetModelAndBubbles();
    ASSERT_EQ(fx.grid->bubbleCollection.size(), 16u);
    EXPECT_TRUE(fx.grid->bubblesRemoved.empty());
    EXPECT_TRUE(fx.models[2]->activeSelf());
    EXPECT_FALSE(fx.models[0]->activeSelf());
    auto* model = fx.models[2]->GetComponent<PopModelManager>();
    for (size_t i = 0; i < 16; ++i) {
        BubbleController* bubble = fx.grid->bubbleCollection[i];
        EXPECT_TRUE(bubble->gameObject()->activeSelf()) << i;
        Vector3 at = bubble->transform().position(), spot = model->bubbleTransform[i]->position();
        EXPECT_NEAR(at.x, spot.x, 1e-4) << i;
        EXPECT_NEAR(at.y, spot.y, 1e-4) << i;
        EXPECT_EQ(bubble->full->GetColor(GridManager::BaseColorId()), model->popActiveColor);
        EXPECT_EQ(bubble->normal->GetColor(GridManager::BaseColorId()), model->popNormalColor);
        // The material being worn is checked besides the bubble's own two: no stage is lit, so
        // each bubble, returned ones included, must show the new model's normal colour.
        EXPECT_EQ(bubble->meshRenderer->material->GetColor(GridManager::BaseColorId()), model->popNormalColor);
        EXPECT_EQ(bubble->border->GetComponent<VisualEffect>()->GetFloat("CircleSize"), model->ringSize);
    }
}

TEST(Board, UnreadableSkinListShowsTheFirstModel) {
    BoardSetup setup;
    setup.modelPositions = {6, 4};
    setup.withController = false;
    GameFixture fx(setup);  // no save database at all
    fx.Step();
    EXPECT_TRUE(fx.models[0]->activeSelf());
    EXPECT_FALSE(fx.models[1]->activeSelf());
    // Six is the first model's number of spots; four would mean that the second model had been
    // laid out.
    EXPECT_EQ(fx.grid->bubbleCollection.size(), 6u);
}

TEST(Board, BestScoreIsStoredOnlyWhenStrictlyGreater) {
    GameFixture fx;
    fx.Step();
    Preferences::SetInt("HighScore_Freeplay", 2);
    struct Case { int score; int storedAfter; bool event; };
    // The order matters because the stored best carries over between cases: 1 and 2 both meet a
    // stored 2 and leave it alone, and 3, which replaces it, comes last.
    for (Case c : {Case{1, 2, false}, {2, 2, false}, {3, 3, true}}) {
        Analytics::ClearEvents();
        fx.grid->score = c.score;
        fx.grid->SaveHighScore();
        EXPECT_EQ(Preferences::GetInt("HighScore_Freeplay", 0), c.storedAfter) << c.score;
        auto events = Analytics::Events();
        ASSERT_EQ(events.size(), c.event ? 1u : 0u) << c.score;
        if (c.event) {
            EXPECT_EQ(events[0].name, "High_score");
            EXPECT_EQ(events[0].Param("Game_mode"), "Freeplay");
            EXPECT_EQ(events[0].Param("Score"), "3");
        }
    }
    EXPECT_EQ(fx.grid->LoadHighScore(), 3);
}

TEST(Board, BestScoreKeysFollowModeAndLevel) {
    struct Case { GameMode mode; int level; const char* key; };
    for (Case c : {Case{GameMode::Freeplay, 4, "HighScore_Freeplay"}, {GameMode::Challenge, 1, "HighScore_Challenge"},
                   {GameMode::Memory, 9, "HighScore_Memory"}, {GameMode::Level, 12, "HighScore_Level12"}})
        EXPECT_EQ(BestScore::Key(c.mode, c.level), c.key);
}

TEST(Board, MemorySequenceMustBePoppedInOrder) {
    GameFixture fx(Mode(GameMode::Memory));  // curve: 3 bubbles at score 0, 4 at score 1
    fx.PlayUntilLit();
    auto order = fx.SequenceOrder();
    ASSERT_EQ(order.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(order[i]->memoryIndex, i);

    PopAllLit(fx);
    EXPECT_EQ(fx.grid->score, 1);
    fx.PlayUntilLit();
    // The sequence lights one bubble at a time, so the board counts as lit before all four are on;
    // counting earlier could find fewer.
    ASSERT_TRUE(fx.RunUntil([&] { return !fx.grid->IsMemorySequenceRunning(); }));
    EXPECT_EQ(static_cast<int>(fx.Lit().size()), 4);  // the next length follows the score

    auto errors = fx.CountPlays(fx.grid->fb_Error);
    // This bubble is lit, so only its place in the sequence makes the tap wrong: index 1 is
    // touched while index 0 is due.
    fx.Tap(fx.SequenceOrder()[1]);  // the second before the first
    EXPECT_EQ(*errors, 1);
    EXPECT_EQ(fx.grid->score, 0);
    EXPECT_EQ(fx.memory->curIndex, 0);
    ASSERT_TRUE(fx.RunUntil([&] { return !fx.grid->isErrorOn; }));
    EXPECT_EQ(static_cast<int>(fx.Lit().size()), 3);  // back to the length for score 0
}

TEST(Board, ErrorWhileAMemorySequenceLightsStopsIt) {
    GameFixture fx(Mode(GameMode::Memory));
    fx.PlayUntilLit();
    PopAllLit(fx);
    // The next sequence lights one bubble every 0.5 s with the touch lock released.
    ASSERT_TRUE(fx.RunUntil([&] { return fx.Lit().size() == 1; }));
    ASSERT_TRUE(fx.grid->IsMemorySequenceRunning());
    auto errors = fx.CountPlays(fx.grid->fb_Error);
    fx.Tap(fx.Unlit()[0]);
    EXPECT_EQ(*errors, 1);
    // The lighting must stop in the same frame as the error; if it ran on, it would keep lighting
    // bubbles from the old sequence of four while the board resets.
    EXPECT_FALSE(fx.grid->IsMemorySequenceRunning());

    // The error reset ends and a fresh sequence for score 0 lights in full, in order.
    ASSERT_TRUE(fx.RunUntil([&] { return !fx.grid->isErrorOn; }, 10));
    auto order = fx.SequenceOrder();
    // Three rather than four, since the error took the score back to 0. Indices running 0, 1, 2
    // show that nothing is left over from the interrupted sequence.
    ASSERT_EQ(order.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(order[i]->memoryIndex, i);
    PopAllLit(fx);
    EXPECT_EQ(fx.grid->score, 1);
}

TEST(Board, ChallengeTimeoutResetsTheComboAndGivesTheFirstStageTimeAgain) {
    GameFixture fx(Mode(GameMode::Challenge));  // curve: 4 s at score 0, 3 s from score 1
    auto errors = fx.CountPlays(fx.grid->fb_Error);
    fx.PlayUntilLit();
    EXPECT_FLOAT_EQ(fx.widget->startValue, 4);
    for (int stage = 0; stage < 2; ++stage) {
        PopAllLit(fx);
        EXPECT_FALSE(fx.widget->isActiveAndEnabled());  // the stage time stands still during the reset
        ASSERT_TRUE(fx.RunUntil([&] { return fx.grid->c_Finish == NO_ROUTINE; }));
        EXPECT_FLOAT_EQ(fx.widget->startValue, 3);
    }
    ASSERT_EQ(fx.grid->score, 2);

    // The wait limit of 4 is longer than the 3 s this stage allows, so the timeout falls inside
    // it.
    ASSERT_TRUE(fx.RunUntil([&] { return *errors > 0; }, 4));  // nobody touches: the time runs out
    EXPECT_EQ(fx.grid->score, 0);
    EXPECT_EQ(Preferences::GetInt("HighScore_Challenge", 0), 2);
    EXPECT_EQ(fx.CueCount(AUDIO_NAME::FAILED), 0);  // a timeout is not a failed stage
    EXPECT_EQ(fx.CueCount(AUDIO_NAME::CLEAR), 2);
    ASSERT_TRUE(fx.RunUntil([&] { return !fx.grid->isErrorOn; }));
    // The time follows the score: back at 0 the curve gives 4 s again, where 3 would mean that the
    // old stage's time had been kept.
    EXPECT_FLOAT_EQ(fx.widget->startValue, 4);
    EXPECT_TRUE(fx.widget->IsRunning());
    EXPECT_EQ(fx.Lit().size(), 5u);
}

TEST(Board, TouchOnAHudControlNeverReachesTheBubbleUnderIt) {
    GameFixture fx;
    fx.PlayUntilLit();
    GameObject* control = fx.world.activeScene()->CreateObject("Pause button");
    control->transform.isRect = true;
    control->transform.anchorMin = {0, 0};
    control->transform.anchorMax = {1, 1};  // covers the whole screen, the board included
    control->transform.sizeDelta = {0, 0};
    auto* button = control->AddComponent<Button>();
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    fx.Step();

    BubbleController* lit = fx.Lit()[0];
    // Press and release both land on the control, which makes one click, although a lit bubble
    // lies at the very same screen point.
    fx.Touches({Touch{3, TouchPhase::Began, fx.ScreenOf(lit)}});
    fx.Touches({Touch{3, TouchPhase::Ended, fx.ScreenOf(lit)}});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(lit->status, BubbleState::FULL);
    EXPECT_EQ(fx.grid->current, 0);

    control->SetActive(false);
    fx.Step();
    // The same bubble now pops, which shows that the control alone had kept the touch from it.
    // Finger id 4 keeps this tap separate from finger 3's press.
    fx.Tap(lit, 4);
    EXPECT_EQ(lit->status, BubbleState::POPPED);
}
