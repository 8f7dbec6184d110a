// The game scene drawn offscreen at 540x960, mid-game in every mode and at a Level's end panel.
// The pictures land in screens/ beside the test binary, for a look.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "GameSceneFixture.h"
#include "engine/CanvasGroup.h"
#include "engine/FeedbackPlayer.h"
#include "engine/Text.h"
#include "engine/Image.h"
#include "art/Icons.h"
#include "engine/Camera.h"
#include "gameplay/BubbleController.h"
#include "gameplay/UI_Ingame.h"
#include "gameplay/WrongTouchMark.h"
#include "engine/UIEventSystem.h"

namespace {

std::string ScreenPath(const std::string& name) {
    std::filesystem::path dir = std::filesystem::path(QUILLO_TEST_BIN) / "screens";
    std::filesystem::create_directories(dir);
    return (dir / (name + ".png")).string();
}

float Brightness(Color c) { return c.r + c.g + c.b; }
float Distance(Color a, Color b) { return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b)); }

// The picture's average colour over the middle of a bubble (its highlight included), or over a
// ring of it between `inner` and `outer` world units from its centre.
Color AtBubble(GameSceneFixture& f, BubbleController* bubble, float outer = 0.3f, float inner = 0) {
    Camera* cam = Camera::main();
    Vector3 p = cam->WorldToScreenPoint(bubble->transform().position());
    int r = static_cast<int>(outer * cam->PixelsPerUnit());
    int r0 = static_cast<int>(inner * cam->PixelsPerUnit());
    Color sum(0, 0, 0, 0);
    int n = 0;
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
            if (dx * dx + dy * dy > r * r || dx * dx + dy * dy < r0 * r0) continue;
            Color c = f.platform.ReadPixel(static_cast<int>(p.x) + dx, static_cast<int>(p.y) + dy);
            sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, 1};
            ++n;
        }
    return {sum.r / n, sum.g / n, sum.b / n, 1};
}

// The picture's colour at a point of the 1080x1920 canvas (540x960 is exactly half).
Color AtCanvas(GameSceneFixture& f, float x, float y) {
    return f.platform.ReadPixel(static_cast<int>(x / 2), static_cast<int>(y / 2));
}

void Render(GameSceneFixture& f, const std::string& name) {
    f.world.Service<WorldRenderer>().Render(f.platform.painter());
    ASSERT_TRUE(f.platform.SavePng(ScreenPath(name)));
}

}  // namespace

TEST(GameSceneScreenshots, EachModeMidGameShowsTheToyAndLitBubblesStandOut) {
    struct Case {
        GameMode mode;
        SkinName model;
        SkinName theme;
        const char* file;
    };
    const Case cases[] = {
        {GameMode::Freeplay, SkinName::Rabit, SkinName::Background_1, "freeplay_rabit"},
        {GameMode::Challenge, SkinName::Frog, SkinName::Background_2, "challenge_frog"},
        {GameMode::Memory, SkinName::Crab, SkinName::Background_3, "memory_crab"},
        {GameMode::Level, SkinName::Duck, SkinName::Background_4, "level_duck"},
        {GameMode::Freeplay, SkinName::Astronaut, SkinName::Background_2, "freeplay_astronaut"},
        {GameMode::Challenge, SkinName::Dino, SkinName::Background_1, "challenge_dino"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        GameSceneFixture f(c.mode, c.model, c.theme);
        ASSERT_TRUE(f.grid);
        f.Autoplay();
        f.Run(6.0f);  // the start countdown ends at 4.5 s; a stage or two follow
        EXPECT_EQ(f.grid->curModel->name, ToString(c.model));

        // Catch a moment with a settled lit bubble and a plain one beside it.
        BubbleController* lit = nullptr;
        BubbleController* unlit = nullptr;
        auto settled = [&] {
            lit = unlit = nullptr;
            for (auto* b : f.grid->bubbleCollection) {
                if (b->status == BubbleState::FULL && !b->fb_Fill->IsPlaying()) lit = b;
                if (b->status == BubbleState::NORMAL && !b->HasEffectPlaying()) unlit = b;
            }
            return lit && unlit;
        };
        ASSERT_TRUE(f.RunUntil(settled, 4.0f)) << "a stage should be lit mid-game";
        Render(f, c.file);
        // A lit bubble must read at a glance: its colour is far from a plain one's.
        EXPECT_GT(Distance(AtBubble(f, lit), AtBubble(f, unlit)), 0.25f);

        // Score panel: a light card at the top, except in Freeplay, which shows no score.
        bool scoreShown = c.mode != GameMode::Freeplay;
        EXPECT_EQ(UI_Ingame::Instance()->obj_ScoreParent->activeInHierarchy(), scoreShown);
        if (scoreShown) {
            EXPECT_GT(Brightness(AtCanvas(f, 540, 300)), 2.4f);
        }
    }
}


// A touch on the wrong bubble marks that bubble, and only that one, in red for a moment: an unlit
// bubble in Freeplay, and in Memory a lit one touched out of its turn. The mark then fades away.
TEST(GameSceneScreenshots, AWrongTouchMarksTheTouchedBubbleRedThenFades) {
    struct Case {
        GameMode mode;
        const char* file;
    };
    for (const Case& c : {Case{GameMode::Freeplay, "wrong_touch_freeplay"}, Case{GameMode::Memory, "wrong_touch_memory"}}) {
        SCOPED_TRACE(c.file);
        GameSceneFixture f(c.mode, SkinName::Rabit);
        ASSERT_TRUE(f.grid);
        f.DrawEveryFrame();
        auto reachable = [&](BubbleController* b) {
            auto& events = f.world.Service<UIEventSystem>();
            Vector3 p = Camera::main()->WorldToScreenPoint(b->transform().position());
            return b->gameObject()->activeInHierarchy() && !events.RaycastTop(events.ScreenToCanvas({p.x, p.y}));
        };
        // The wrong one: an idle plain bubble, or in Memory the lit bubble due last (two or more lit).
        BubbleController* wrong = nullptr;
        auto ready = [&] {
            wrong = nullptr;
            if (f.grid->isErrorOn || f.grid->IsMemorySequenceRunning()) return false;
            int lit = 0;
            for (auto* b : f.grid->bubbleCollection) {
                if (b->status == BubbleState::FULL) ++lit;
                if (!reachable(b) || b->HasEffectPlaying()) continue;
                if (c.mode == GameMode::Memory ? b->status == BubbleState::FULL && b->memoryIndex > 0
                                               : b->status == BubbleState::NORMAL)
                    wrong = b;
            }
            return wrong && lit >= (c.mode == GameMode::Memory ? 2 : 1);
        };
        ASSERT_TRUE(f.RunUntil(ready, 12.0f)) << "a stage should be lit and waiting";
        // How far the mark changes the bubble's rim (which the cross leaves free): the same frame
        // drawn with the mark and without it.
        auto markStrength = [&] {
            auto rim = [&] {
                f.world.Service<WorldRenderer>().Render(f.platform.painter());
                return AtBubble(f, wrong, 0.44f, 0.38f);
            };
            Color with = rim();
            wrong->wrongTouch->SetEnabled(false);
            Color without = rim();
            wrong->wrongTouch->SetEnabled(true);
            return std::pair{Distance(with, without), with.r - with.g};
        };

        Vector3 p = Camera::main()->WorldToScreenPoint(wrong->transform().position());
        f.world.FeedTouches({Touch{0, TouchPhase::Began, {p.x, p.y}}});
        f.world.Step(1.0f / 60);
        f.world.FeedTouches({Touch{0, TouchPhase::Ended, {p.x, p.y}}});
        f.Run(0.15f);
        ASSERT_TRUE(f.grid->isErrorOn) << "the touch should have been taken as a mistake";
        for (auto* b : f.grid->bubbleCollection) {
            EXPECT_EQ(b->wrongTouch->IsShowing(), b == wrong) << b->gameObject()->name;
        }
        Render(f, c.file);
        auto [marked, redness] = markStrength();
        EXPECT_GT(marked, 0.15f) << "the touched bubble must change at a glance";
        EXPECT_GT(redness, 0.3f) << "and read red";

        // Fading: the mark is fainter late in its life, and gone within a second of the touch.
        f.Run(0.5f);
        ASSERT_TRUE(wrong->wrongTouch->IsShowing());
        // (In Memory the bubble under the mark is changing its own look meanwhile, popped then fading.)
        if (c.mode == GameMode::Freeplay) {
            EXPECT_LT(markStrength().first, marked * 0.7f) << "the red fades";
        }
        f.Run(0.5f);
        for (auto* b : f.grid->bubbleCollection) EXPECT_FALSE(b->wrongTouch->IsShowing()) << b->gameObject()->name;
        EXPECT_LT(markStrength().first, 0.01f) << "nothing of the mark is left on the bubble";
    }
}
