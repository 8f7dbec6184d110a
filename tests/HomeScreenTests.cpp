// The home screen as a player meets it: the mode carousel (flips, wrap-around, swipes, locks and
// the warning, the play button), the daily badge, and the toy board that cannot be played.
#include <SDL2/SDL_keycode.h>

#include <algorithm>
#include <cmath>

#include "HomeFixture.h"
#include "core/GlobalVariable.h"
#include "engine/AmbientMotion.h"
#include "engine/Analytics.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Card.h"
#include "engine/FeedbackPlayer.h"
#include "engine/GameObject.h"
#include "engine/Platform.h"
#include "engine/RectLayout.h"
#include "engine/Text.h"
#include "engine/WorldRenderer.h"
#include "gameplay/AudioManager.h"
#include "gameplay/BubbleController.h"
#include "gameplay/GridManager.h"
#include "gameplay/ToyBoard.h"
#include "progression/UI_Scroller.h"
#include "progression/UI_ScrollerItem.h"
#include "scenes/ModeCarousel.h"
#include "scenes/SceneTransitions.h"
#include "scenes/WorkOnceShown.h"
#include "services/SoundController.h"
#include "ui/HomeController.h"
#include "persistence/SaveData.h"  // last: it declares a free function named Text

namespace {

class HomeScreen : public HomeScreenTest {
protected:
    UI_Scroller* carousel = nullptr;

    void SetUp() override {
        HomeScreenTest::SetUp();
        ASSERT_TRUE(BootToHome());
        StepSeconds(SceneTransitions::FADE_SECONDS + 0.1f);  // the fade from the splash uncovers home
        carousel = world->FindFirst<UI_Scroller>();
        ASSERT_NE(carousel, nullptr);
    }
    void FinishFlip() { ASSERT_TRUE(StepUntil([&] { return carousel->canSwipe; }, 2)); }
    // The face the player sees: the card widget's side on show.
    UI_ScrollerItem* FaceOnShow() const {
        Card* card = carousel->m_TwoSidedUI;
        GameObject* side = card->IsFrontShown() ? card->front : card->back;
        return side ? side->GetComponent<UI_ScrollerItem>() : nullptr;
    }
    std::vector<AnalyticsEvent> PlayEvents() const {
        std::vector<AnalyticsEvent> out;
        for (const auto& e : Analytics::Events())
            if (e.name == "Play_game_mode") out.push_back(e);
        return out;
    }
    // A finger dragged across the screen, in canvas units, as one swipe.
    void Drag(Vector2 fromCanvas, Vector2 toCanvas) {
        Vector2 window = world->screenSize;
        Vector2 a = CanvasScaler::CanvasToScreen(fromCanvas, window), b = CanvasScaler::CanvasToScreen(toCanvas, window);
        world->FeedTouches({Touch{0, TouchPhase::Began, a}});
        world->Step(1 / 60.f);
        world->FeedTouches({Touch{0, TouchPhase::Moved, (a + b) * 0.5f}});
        world->Step(1 / 60.f);
        world->FeedTouches({Touch{0, TouchPhase::Ended, b}});
        world->Step(1 / 60.f);
    }
    Vector2 CardCanvasCenter() const {
        Rect r = RectLayout::ComputeRect(carousel->m_TwoSidedUI->transform());
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
};

}  // namespace

TEST_F(HomeScreen, CarouselWrapsBothWaysAndTheModeFollowsTheCardOnShow) {
    EXPECT_EQ(carousel->curIndex, 0);
    EXPECT_EQ(carousel->CurMode, GameMode::Freeplay);
    carousel->btn_Left->onClick.Invoke();  // from the first card back to the last
    FinishFlip();
    EXPECT_EQ(carousel->curIndex, 3);
    EXPECT_EQ(carousel->CurMode, GameMode::Memory);
    EXPECT_EQ(FaceOnShow()->Id, GameMode::Memory);

    carousel->OnSwipe("LEFT");  // a finger to the left goes on, from the last card to the first
    FinishFlip();
    EXPECT_EQ(carousel->curIndex, 0);
    EXPECT_EQ(carousel->CurMode, GameMode::Freeplay);
    EXPECT_EQ(FaceOnShow()->Id, GameMode::Freeplay);
    // Every face reads the right way round after any number of flips.
    EXPECT_GT(RectLayout::ComputeScale(FaceOnShow()->transform()).x, 0);

    carousel->btn_Right->onClick.Invoke();
    FinishFlip();
    EXPECT_EQ(carousel->CurMode, GameMode::Level);
    EXPECT_GT(RectLayout::ComputeScale(FaceOnShow()->transform()).x, 0);
}

TEST_F(HomeScreen, RealSwipesOnTheCardTurnItAndOthersDoNot) {
    Vector2 center = CardCanvasCenter();
    Drag(center, center + Vector2{-300, 0});  // finger to the left: next card
    FinishFlip();
    EXPECT_EQ(carousel->CurMode, GameMode::Level);
    Drag(center, center + Vector2{300, 0});  // and back
    FinishFlip();
    EXPECT_EQ(carousel->CurMode, GameMode::Freeplay);
    Drag(center, center + Vector2{0, -300});  // up and down mean nothing here
    Drag({540, 200}, {240, 200});             // nor does a swipe far above the card
    StepSeconds(0.5f);
    EXPECT_EQ(carousel->curIndex, 0);
}

TEST_F(HomeScreen, ASecondSwipeDuringTheFlipIsIgnored) {
    carousel->OnSwipe("LEFT");
    StepSeconds(ModeCarousel::kFlipSeconds / 3);
    EXPECT_FALSE(carousel->btn_Play->raycastTarget) << "no play while the card turns";
    carousel->OnSwipe("LEFT");
    carousel->btn_Right->onClick.Invoke();
    FinishFlip();
    EXPECT_EQ(carousel->curIndex, 1) << "the index moves by one only";
    EXPECT_EQ(carousel->CurMode, GameMode::Level);
    EXPECT_TRUE(carousel->btn_Play->raycastTarget);
    carousel->OnSwipe("LEFT");  // once the flip is over, swipes count again
    FinishFlip();
    EXPECT_EQ(carousel->curIndex, 2);
}

TEST_F(HomeScreen, LockedModeWarnsWithTheFailureCueUntilLevelFiveOpensIt) {
    Analytics::ClearEvents();
    AudioSource* cues = AudioManager::Instance()->Source;
    cues->ClearPlayedClips();
    struct Case {
        int flipsRight;
        const char* warning;
    };
    for (Case c : {Case{2, "Unlock upon completing level 5 !"}, Case{1, "Unlock upon completing level 8 !"}}) {
        for (int i = 0; i < c.flipsRight; ++i) {
            carousel->btn_Right->onClick.Invoke();
            FinishFlip();
        }
        ASSERT_TRUE(carousel->lst_Items[static_cast<size_t>(carousel->curIndex)].Item->m_Lock->activeSelf());
        carousel->btn_Play->onClick.Invoke();
        EXPECT_TRUE(carousel->m_Warning->activeInHierarchy());
        EXPECT_EQ(carousel->m_WarningText->text, c.warning);
        ASSERT_FALSE(cues->PlayedClips().empty());
        EXPECT_EQ(cues->PlayedClips().back(), "FAILED");
    }
    StepSeconds(ModeCarousel::kWarningSeconds + 0.2f);
    EXPECT_FALSE(carousel->m_Warning->activeSelf()) << "the warning goes away by itself";
    EXPECT_EQ(world->activeSceneName(), GlobalVariable::g_Scene_Home);
    EXPECT_TRUE(PlayEvents().empty());
    EXPECT_EQ(GlobalVariable::g_CurMode, GameMode::Freeplay);

    // Level 5 won: its row opens Challenge. The home screen comes back and reads the save again.
    SaveData::Instance()->UnlockGameMode(3);
    world->LoadScene(GlobalVariable::g_Scene_Home);
    world->Step(1 / 60.f);
    carousel = world->FindFirst<UI_Scroller>();
    for (int i = 0; i < 2; ++i) {
        carousel->btn_Right->onClick.Invoke();
        FinishFlip();
    }
    EXPECT_FALSE(carousel->lst_Items[2].Item->m_Lock->activeSelf());
    EXPECT_TRUE(carousel->lst_Items[3].Item->m_Lock->activeSelf()) << "Memory still waits for level 8";
    carousel->btn_Play->onClick.Invoke();
    EXPECT_FALSE(carousel->m_Warning->activeSelf());
    EXPECT_EQ(GlobalVariable::g_CurMode, GameMode::Challenge);
    auto events = PlayEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Param("Game_mode"), "Challenge");
    EXPECT_TRUE(StepUntil([&] { return world->activeSceneName() == GlobalVariable::g_Game_Scene; }, 3));
}

TEST_F(HomeScreen, DailyBadgeShowsOnlyWhileTheLoginDaysRewardWaits) {
    struct Case {
        int loginDay;
        bool claimToday;
        bool badge;
    };
    // The calendar of the designer data has seven days.
    ASSERT_EQ(SaveData::Instance()->GetAllItemRewardDay().size(), 7u);
    for (Case c : {Case{3, false, true}, Case{3, true, false}, Case{8, false, false}, Case{1, false, true}}) {
        SCOPED_TRACE("login day " + std::to_string(c.loginDay));
        SaveData::Instance()->UpdateLoginTime(c.loginDay, "2026-03-15");
        if (c.claimToday) SaveData::Instance()->ClaimDailyReward(c.loginDay);
        world->LoadScene(GlobalVariable::g_Scene_Home);
        world->Step(1 / 60.f);
        auto* home = world->FindFirst<HomeController>();
        ASSERT_NE(home, nullptr);
        EXPECT_TRUE(home->IsInit);
        EXPECT_EQ(home->noticeClaimDaily->activeSelf(), c.badge);
        EXPECT_TRUE(home->btn_DailyReward->activeSelf());
        EXPECT_TRUE(home->btn_Gacha->activeSelf());
        EXPECT_TRUE(home->btn_Level->activeSelf());
    }
}

TEST_F(HomeScreen, ButtonsWhoseScreenWouldBeEmptyAreHidden) {
    for (const char* table : {"DailyReward", "Gacha", "Level"}) Exec(UserDb(), std::string("DELETE FROM ") + table);
    world->LoadScene(GlobalVariable::g_Scene_Home);
    world->Step(1 / 60.f);
    auto* home = world->FindFirst<HomeController>();
    EXPECT_FALSE(home->btn_DailyReward->activeSelf());
    EXPECT_FALSE(home->btn_Gacha->activeSelf());
    EXPECT_FALSE(home->btn_Level->activeSelf());
    EXPECT_FALSE(home->noticeClaimDaily->activeInHierarchy());
}

TEST_F(HomeScreen, TheToyBoardTakesNoTouchWhileHomeIsCurrent) {
    auto* grid = world->FindFirst<GridManager>();
    ASSERT_NE(grid, nullptr);
    BubbleController* lit = nullptr;
    for (auto* b : grid->bubbleCollection)
        if (b->status == BubbleState::FULL) lit = b;
    ASSERT_NE(lit, nullptr) << "the toy shows a lit stage";
    Vector3 p = Camera::main()->WorldToScreenPoint(lit->transform().position());
    auto tap = [&] {
        world->FeedTouches({Touch{0, TouchPhase::Began, {p.x, p.y}}});
        world->Step(1 / 60.f);
        world->FeedTouches({Touch{0, TouchPhase::Ended, {p.x, p.y}}});
        world->Step(1 / 60.f);
    };
    EXPECT_EQ(GlobalVariable::g_CurrentUI, UIID::Home) << "the home screen is what the player sees";
    tap();
    EXPECT_EQ(lit->status, BubbleState::FULL);
    EXPECT_EQ(grid->current, 0);
    // The same tap with another screen current pops it: it is the home screen that refuses.
    GlobalVariable::g_CurrentUI = UIID::Shop;
    tap();
    EXPECT_EQ(lit->status, BubbleState::POPPED);
}

TEST_F(HomeScreen, ArrowKeysTurnTheCarouselAndEnterPlaysTheCardOnShow) {
    Analytics::ClearEvents();
    world->FeedKey(SDLK_RIGHT);
    world->Step(1 / 60.f);
    world->FeedKey(SDLK_RETURN);  // the card is still turning: no play yet
    world->Step(1 / 60.f);
    FinishFlip();
    EXPECT_EQ(carousel->CurMode, GameMode::Level);
    EXPECT_TRUE(PlayEvents().empty());
    world->FeedKey(SDLK_LEFT);
    world->Step(1 / 60.f);
    FinishFlip();
    world->FeedKey(SDLK_RIGHT);
    world->Step(1 / 60.f);
    FinishFlip();
    world->FeedKey(SDLK_SPACE);
    world->Step(1 / 60.f);
    auto events = PlayEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Param("Game_mode"), "Level");
    EXPECT_EQ(GlobalVariable::g_CurMode, GameMode::Level);
}

// A home screen nobody touches comes to rest: the toy's float and the rings' breathing settle
// without a jump, then nothing is drawn and the world needs no frame soon; the pointer moving over
// the window brings the motion back, just as smoothly.
TEST_F(HomeScreen, SitsStillWhenNobodyIsAboutAndWakesOnInput) {
    HeadlessPlatform platform(270, 480);
    auto& renderer = world->Service<WorldRenderer>();
    renderer.Attach(&platform.painter());
    auto* toy = world->FindFirst<ToyBoard>();
    ASSERT_NE(toy, nullptr);
    const Transform& board = toy->transform();
    float y = board.localPosition.y, largestStep = 0, lowest = y, highest = y;
    auto frame = [&] {
        world->Step(1 / 60.f);
        largestStep = std::max(largestStep, std::fabs(board.localPosition.y - y));
        y = board.localPosition.y;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
        return renderer.drewLastFrame();
    };
    world->FeedActivity();  // the player has just been about
    int drawn = 0;
    for (int i = 0; i < 180; ++i) drawn += frame();
    EXPECT_GT(drawn, 170) << "while the player is about, the toy floats and home is drawn frame by frame";
    EXPECT_EQ(world->SecondsUntilNeeded(), 0);
    EXPECT_GT(highest - lowest, toy->p_FloatHeight * 0.5f) << "it really floats";

    // Sit with no input past the rest period.
    const float rest = AmbientMotion::REST_AFTER + AmbientMotion::SETTLE + 0.5f;
    for (float t = 0; t < rest; t += 1 / 60.f) frame();
    const float perFrame = toy->p_FloatHeight * toy->p_FloatSpeed / 60;  // the float's own fastest step
    EXPECT_LE(largestStep, perFrame * 2) << "the float settled without a jump";
    drawn = 0;
    for (int i = 0; i < 120; ++i) drawn += frame();
    EXPECT_EQ(drawn, 0) << "at rest nothing is drawn";
    EXPECT_GE(world->SecondsUntilNeeded(), 0.1f) << "and the loop may sleep";

    // The pointer moves over the window: the motion comes back from where it rested.
    world->FeedActivity();
    largestStep = 0;
    lowest = highest = y;
    drawn = 0;
    for (int i = 0; i < 180; ++i) drawn += frame();
    EXPECT_GT(drawn, 150);
    EXPECT_EQ(world->SecondsUntilNeeded(), 0);
    EXPECT_GT(highest - lowest, toy->p_FloatHeight * 0.5f);
    EXPECT_LE(largestStep, perFrame * 2) << "it eased back in";
    renderer.Attach(nullptr);
}

// The game's cues are made on workers once home has been on screen a moment, not while the splash
// and home's first frames are drawn; a game built after that finds them all.
// So are the buttons' sounds.
TEST_F(HomeScreenTest, TheGamesCuesAreStartedOnlyOnceHomeHasBeenShownAMoment) {
    ASSERT_TRUE(BootToHome());
    world->Step(1 / 60.f);
    EXPECT_FALSE(AudioData::SynthesisStarted());
    EXPECT_FALSE(SoundController::SynthesisStarted());
    for (int i = 0; i < WorkOnceShown::FRAMES_BEFORE_START; ++i) world->Step(1 / 60.f);
    EXPECT_TRUE(AudioData::SynthesisStarted());
    EXPECT_TRUE(SoundController::SynthesisStarted());
    AudioData cues = AudioData::Synthesised();
    for (AUDIO_NAME cue : {AUDIO_NAME::POP, AUDIO_NAME::FINISH}) EXPECT_NE(cues.GetDataByName(cue), nullptr);
}

// A button pressed before home has been up a moment still sounds: its sound is made right then.
TEST_F(HomeScreenTest, AButtonPressedAtOnceStillSounds) {
    ASSERT_TRUE(BootToHome());
    world->Step(1 / 60.f);
    SoundController* sound = SoundController::Instance();
    ASSERT_NE(sound, nullptr);
    sound->PlayButtonPressSound();
    ASSERT_NE(sound->buttonPress, nullptr);
    EXPECT_GT(sound->buttonPress->length(), 0);
    const auto& played = sound->AudioSource_EffectSound->PlayedClips();
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played.back(), "BUTTON");
}
