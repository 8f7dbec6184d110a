// The pause screen of the real game scene: it stands the game still, Continue and Esc resume it
// exactly, and giving up asks first.
#include <gtest/gtest.h>

#include <cstdlib>

#include <SDL2/SDL_keycode.h>

#include "GameSceneFixture.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/CountdownWidget.h"
#include "engine/Text.h"
#include "engine/UIEventSystem.h"
#include "engine/WorldRenderer.h"
#include "gameplay/BubbleController.h"
#include "gameplay/PauseController.h"
#include "gameplay/TimeCountdown.h"
#include "gameplay/UI_Ingame.h"
#include "scenes/HomeScene.h"
#include "ui/ButtonCustom.h"
#include "ui/ConfirmController.h"
#include "ui/UIIdentify.h"
#include "ui/UIManager.h"

namespace {

struct PausedGame : GameSceneFixture {
    PausedGame() : GameSceneFixture(GameMode::Level, SkinName::Rabit) { HomeScene::Register(world); }

    Button* Find(const std::string& name) {
        for (Button* b : world.FindAll<Button>())
            if (b->gameObject()->name == name) return b;
        return nullptr;
    }
    // A press as a finger makes it, then the frame after it.
    void Press(const std::string& name) {
        Button* b = Find(name);
        ASSERT_NE(b, nullptr) << name;
        b->OnPointerClick();
        world.Step(1.0f / 60);
    }
    float TimerLeft() { return grid->timeCountdown->m_Countdown->currentTime; }
    bool PauseShown() { return UIManager::Instance()->FindPanel(UIID::Pause)->IsShown(); }
    ConfirmController* Confirm() { return world.FindFirst<ConfirmController>(); }
    std::vector<BubbleState> Board() {
        std::vector<BubbleState> out;
        for (auto* b : grid->bubbleCollection) out.push_back(b->status);
        return out;
    }
    Vector2 ScreenOf(const BubbleController* bubble) {
        Vector3 p = Camera::main()->WorldToScreenPoint(bubble->transform().position());
        return {p.x, p.y};
    }
    // A lit bubble that only the pause screen's shade covers (none of its buttons).
    BubbleController* ALitBubbleUnderTheShade() {
        auto& events = world.Service<UIEventSystem>();
        for (auto* b : grid->bubbleCollection) {
            if (b->status != BubbleState::FULL || !b->gameObject()->activeInHierarchy()) continue;
            Graphic* top = events.RaycastTop(events.ScreenToCanvas(ScreenOf(b)));
            if (top && top->gameObject()->name == "Pause") return b;
        }
        return nullptr;
    }
    void Tap(const BubbleController* bubble) {
        Vector2 p = ScreenOf(bubble);
        world.FeedTouches({Touch{0, TouchPhase::Began, p}});
        world.Step(1.0f / 60);
        world.FeedTouches({Touch{0, TouchPhase::Ended, p}});
        world.Step(1.0f / 60);
    }
};

TEST(PauseScreen, PauseFreezesTheLevelTimerAndTheBoardAndContinueResumesExactly) {
    PausedGame g;
    ASSERT_TRUE(g.RunUntil([&] { return g.grid->timeCountdown->m_Countdown->IsRunning(); }, 8));
    g.Run(2);
    EXPECT_EQ(GlobalVariable::g_CurrentUI, UIID::GamePlay);

    g.Press("PauseButton");
    ASSERT_TRUE(g.PauseShown());
    EXPECT_EQ(GlobalVariable::g_CurrentUI, UIID::Pause);
    float left = g.TimerLeft();
    std::vector<BubbleState> board = g.Board();
    g.Run(30);  // longer than the level lasts
    EXPECT_FLOAT_EQ(g.TimerLeft(), left);
    EXPECT_EQ(g.Board(), board);
    BubbleController* lit = g.ALitBubbleUnderTheShade();  // the pause card has sprung in by now
    ASSERT_NE(lit, nullptr);
    EXPECT_EQ(g.grid->score, 0);
    g.Tap(lit);  // the pause screen lies over the board: nothing under it pops
    g.Run(0.5f);
    EXPECT_EQ(lit->status, BubbleState::FULL);

    g.Press("Continue");  // pressed between frames here, so the frame after it already runs
    EXPECT_FALSE(g.PauseShown());
    EXPECT_EQ(GlobalVariable::g_CurrentUI, UIID::GamePlay);
    EXPECT_NEAR(g.TimerLeft(), left - 1.0f / 60, 1e-4);  // not a moment was lost or gained
    g.Run(1);
    EXPECT_NEAR(g.TimerLeft(), left - 61.0f / 60, 1e-3);
    g.Tap(lit);
    g.Run(0.1f);
    EXPECT_NE(lit->status, BubbleState::FULL);  // play goes on from where it stood
}

TEST(PauseScreen, TheStartCountdownWaitsUnderThePauseScreen) {
    PausedGame g;
    ASSERT_TRUE(g.RunUntil([&] { return g.game->c_Countdown != NO_ROUTINE && UI_Ingame::Instance()->countdownText->enabled(); }, 3));
    std::string shown = UI_Ingame::Instance()->countdownText->text;
    g.world.FeedKey(SDLK_ESCAPE);  // the back key pauses a game
    g.world.Step(1.0f / 60);
    ASSERT_TRUE(g.PauseShown());
    g.Run(10);
    EXPECT_EQ(UI_Ingame::Instance()->countdownText->text, shown);
    EXPECT_FALSE(g.grid->timeCountdown->m_Countdown->IsRunning());

    g.world.FeedKey(SDLK_ESCAPE);  // and closes the pause screen again, as Continue does
    g.world.Step(1.0f / 60);
    EXPECT_FALSE(g.PauseShown());
    EXPECT_EQ(GlobalVariable::g_CurrentUI, UIID::GamePlay);
    EXPECT_TRUE(g.RunUntil([&] { return g.grid->timeCountdown->m_Countdown->IsRunning(); }, 5));
}

TEST(PauseScreen, TheInGameSettingsKeepTheGameStillUntilThePauseScreenCloses) {
    PausedGame g;
    ASSERT_TRUE(g.RunUntil([&] { return g.grid->timeCountdown->m_Countdown->IsRunning(); }, 8));
    g.Press("PauseButton");
    g.Press("Settings");
    UIIdentify* settings = UIManager::Instance()->FindPanel(UIID::SettingInGameplay);
    ASSERT_TRUE(settings->IsShown());
    float left = g.TimerLeft();
    g.Press("Close");  // back to the pause screen, still paused
    EXPECT_FALSE(settings->IsShown());
    EXPECT_TRUE(g.PauseShown());
    g.Run(3);
    EXPECT_FLOAT_EQ(g.TimerLeft(), left);
    g.Press("Continue");
    g.Run(1);
    EXPECT_LT(g.TimerLeft(), left - 0.5f);
}

TEST(PauseScreen, GivingUpAsksAndNoLeavesThePauseScreenAsItWas) {
    PausedGame g;
    ASSERT_TRUE(g.RunUntil([&] { return g.grid->timeCountdown->m_Countdown->IsRunning(); }, 8));
    g.Press("PauseButton");
    float left = g.TimerLeft();
    g.Press("Giveup");
    ConfirmController* confirm = g.Confirm();
    ASSERT_TRUE(confirm->gameObject()->activeInHierarchy());
    EXPECT_EQ(confirm->txt_Title->text, "Confirm");
    EXPECT_EQ(confirm->txt_Content->text, "Do you want to exit");

    g.Press("No");
    EXPECT_FALSE(confirm->gameObject()->activeInHierarchy());
    EXPECT_TRUE(g.PauseShown());
    g.Run(2);
    EXPECT_EQ(g.world.activeSceneName(), GlobalVariable::g_Game_Scene);
    EXPECT_FLOAT_EQ(g.TimerLeft(), left);

    g.Press("Giveup");
    g.Press("Yes");
    EXPECT_TRUE(g.RunUntil([&] { return g.world.activeSceneName() == GlobalVariable::g_Scene_Home; }, 3));
    EXPECT_EQ(g.world.timeScale, 1);  // home is not paused
    EXPECT_EQ(GlobalVariable::g_CurrentUI, UIID::Home);
    EXPECT_FALSE(g.Confirm()->gameObject()->activeInHierarchy());
}

}  // namespace

namespace {

// Into QUILLO_SCREEN_DIR when that is set (scripts/make-screens.sh sets it), else beside the binary.
std::string ScreenPath(const std::string& name) {
    const char* chosen = std::getenv("QUILLO_SCREEN_DIR");
    std::filesystem::path dir = chosen && *chosen ? std::filesystem::path(chosen) : std::filesystem::path(QUILLO_TEST_BIN) / "screens";
    std::filesystem::create_directories(dir);
    return (dir / (name + ".png")).string();
}

// Brightness of the picture at a point of the 1080x1920 canvas (the picture is half its size).
float BrightnessAt(PausedGame& g, float x, float y) {
    Color c = g.platform.ReadPixel(static_cast<int>(x / 2), static_cast<int>(y / 2));
    return c.r + c.g + c.b;
}

TEST(PauseScreenPictures, PauseAndGiveUpDialogSitOverTheDimmedGame) {
    PausedGame g;
    g.Autoplay();
    ASSERT_TRUE(g.RunUntil([&] { return g.grid->timeCountdown->m_Countdown->IsRunning(); }, 8));
    g.Run(3);
    auto render = [&](const std::string& name) {
        g.Run(0.5f);  // the card has sprung in
        g.world.Service<WorldRenderer>().Render(g.platform.painter());
        ASSERT_TRUE(g.platform.SavePng(ScreenPath(name)));
    };
    float gameCorner = 0;
    g.world.Service<WorldRenderer>().Render(g.platform.painter());
    gameCorner = BrightnessAt(g, 60, 1860);
    g.Press("PauseButton");
    render("pause");
    EXPECT_LT(BrightnessAt(g, 60, 1860), gameCorner * 0.8f);  // the game under it is dimmed
    EXPECT_GT(BrightnessAt(g, 540, 1420), 2.6f);                 // the cream card, below its buttons

    g.Press("Giveup");
    render("give_up");
    auto* confirm = g.Confirm();
    ASSERT_TRUE(confirm->gameObject()->activeInHierarchy());
    EXPECT_TRUE(confirm->btn_Yes->gameObject()->activeInHierarchy());
    EXPECT_TRUE(confirm->btn_No->gameObject()->activeInHierarchy());
    EXPECT_FALSE(confirm->btn_OK->gameObject()->activeInHierarchy());
}

TEST(PauseScreenPictures, TheInGameSettingsOpenFromThePauseScreenAndEscGoesBackToIt) {
    PausedGame g;
    ASSERT_TRUE(g.RunUntil([&] { return g.grid->timeCountdown->m_Countdown->IsRunning(); }, 8));
    g.Press("PauseButton");
    g.Press("Settings");
    g.Run(0.5f);  // the card has sprung in
    UIIdentify* settings = UIManager::Instance()->FindPanel(UIID::SettingInGameplay);
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(settings->IsShown());
    EXPECT_EQ(g.world.timeScale, 0);  // the game stays stopped under them
    g.world.Service<WorldRenderer>().Render(g.platform.painter());
    ASSERT_TRUE(g.platform.SavePng(ScreenPath("settings_in_game")));
    EXPECT_GT(BrightnessAt(g, 540, 1300), 2.6f);  // the cream card, below its link buttons

    g.world.FeedKey(SDLK_ESCAPE);
    g.Run(0.5f);
    EXPECT_FALSE(settings->IsShown());
    EXPECT_TRUE(g.PauseShown());
}

}  // namespace

namespace {

TEST(PauseScreen, RestartPlaysTheGameAgainFromItsStartAndNotPaused) {
    PausedGame g;
    ASSERT_TRUE(g.RunUntil([&] { return g.grid->timeCountdown->m_Countdown->IsRunning(); }, 8));
    g.Press("PauseButton");
    g.Press("Restart");
    ASSERT_TRUE(g.RunUntil([&] { return GameManager::Instance() != g.game; }, 3));  // a new game scene
    EXPECT_EQ(g.world.activeSceneName(), GlobalVariable::g_Game_Scene);
    EXPECT_EQ(g.world.timeScale, 1);
    EXPECT_EQ(GlobalVariable::g_CurrentUI, UIID::GamePlay);
    auto* grid = g.world.FindFirst<GridManager>();
    EXPECT_TRUE(g.RunUntil([&] { return grid->timeCountdown->m_Countdown->IsRunning(); }, 8));
}

}  // namespace

namespace {

TEST(PauseScreen, LeavingTheWindowMidGamePausesItAndSaysWhatIsPaused) {
    PausedGame g;
    ASSERT_TRUE(g.RunUntil([&] { return g.grid->timeCountdown->m_Countdown->IsRunning(); }, 8));
    g.world.applicationPause.Invoke(true);
    g.world.Step(1.0f / 60);
    ASSERT_TRUE(g.PauseShown());
    EXPECT_EQ(g.world.timeScale, 0);
    Text* playing = nullptr;
    for (Text* t : g.world.FindAll<Text>())
        if (t->gameObject()->name == "Playing") playing = t;
    ASSERT_NE(playing, nullptr);
    EXPECT_EQ(playing->text, "LEVEL 1");

    g.world.applicationPause.Invoke(false);  // coming back leaves the pause screen up
    g.world.applicationPause.Invoke(true);   // and a second time away opens nothing more
    g.world.Step(1.0f / 60);
    EXPECT_TRUE(g.PauseShown());
    EXPECT_FALSE(g.Confirm()->gameObject()->activeInHierarchy());
}

}  // namespace
