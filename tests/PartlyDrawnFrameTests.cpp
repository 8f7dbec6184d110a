// The real game, autoplayed headless: every frame drawn only where it changed must look exactly
// like the same frame drawn whole, on every screen the run comes to (home, the games, the
// popups and results between them, the shop and the wheel).
#include <gtest/gtest.h>

#include <SDL.h>

#include <set>
#include <string>

#include "HomeFixture.h"
#include "economy/HomeAutoplayer.h"
#include "engine/Platform.h"
#include "engine/WorldRenderer.h"
#include "gameplay/Autoplayer.h"

namespace {

long long DifferentPixels(const SDL_Surface* a, const SDL_Surface* b) {
    long long n = 0;
    for (int y = 0; y < a->h; ++y) {
        const auto* ra = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(a->pixels) + y * a->pitch);
        const auto* rb = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(b->pixels) + y * b->pitch);
        for (int x = 0; x < a->w; ++x) n += ra[x] != rb[x];
    }
    return n;
}

class PartlyDrawnFrames : public HomeScreenTest {};

}  // namespace

TEST_F(PartlyDrawnFrames, LookExactlyLikeTheSameFramesDrawnWhole) {
    HeadlessPlatform platform(270, 480);
    auto& renderer = world->Service<WorldRenderer>();
    renderer.Attach(&platform.painter());
    ASSERT_TRUE(BootToHome());
    Autoplayer::PlayEveryBoard(*world);
    HomeAutoplayer::RunEveryHome(*world);
    int compared = 0, frame = 0;
    long long differ = 0;
    std::string where;
    std::set<std::string> scenes;
    // Right after each frame's drawing: the same calls drawn whole over it.
    world->AddPhaseHook(FramePhase::Draw, [&](float) {
        if (!renderer.drewLastFrame() || differ) return;
        ++frame;
        SDL_Surface* drawn = SDL_DuplicateSurface(platform.surface());
        renderer.drawnRecord().Replay(platform.painter());
        differ = DifferentPixels(drawn, platform.surface());
        SDL_FreeSurface(drawn);
        where = "frame " + std::to_string(frame) + " on " + world->activeSceneName();
        ++compared;
        scenes.insert(world->activeSceneName());
    });
    for (int i = 0; i < 3600 && !differ; ++i) world->Step(1 / 60.f);
    EXPECT_EQ(differ, 0) << where;
    EXPECT_GT(compared, 1000);
    EXPECT_GE(scenes.size(), 2u) << "the run came to more than one screen";
}
