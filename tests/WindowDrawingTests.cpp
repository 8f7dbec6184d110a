// A window sends on only the bands of a frame that changed, and still shows exactly the picture a
// full redraw gives: on its own surface and through its renderer.
#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/Camera.h"
#include "engine/ChangedBands.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/Platform.h"
#include "engine/Scene.h"
#include "engine/SurfaceSender.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "engine/WrittenRows.h"
#include "engine/WorldRenderer.h"

namespace {

struct Pictures {
    SDL_Surface* drawn = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* shown = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_RGB888);
    Pictures() {
        SDL_FillRect(drawn, nullptr, 0xFF102030u);
        SDL_FillRect(shown, nullptr, 0xFF102030u);
    }
    ~Pictures() {
        SDL_FreeSurface(drawn);
        SDL_FreeSurface(shown);
    }
    void Set(int x, int y, uint32_t pixel) {
        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(drawn->pixels) + y * drawn->pitch)[x] = pixel;
    }
};

using Box = std::array<int, 4>;  // x, y, w, h

std::vector<Box> Boxes(const std::vector<SDL_Rect>& rects) {
    std::vector<Box> boxes;
    for (const SDL_Rect& r : rects) boxes.push_back({r.x, r.y, r.w, r.h});
    return boxes;
}

TEST(ChangedBandsTest, CopiesTheChangedPixelsOfTheWrittenRowsAcrossAndGivesTheirBands) {
    const std::vector<SDL_Rect> whole{{0, 0, 64, 48}};
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> changed;
        std::vector<SDL_Rect> written;
        std::vector<Box> bands;
        std::vector<Box> left = {};  // changed pixels outside what was written, left as they were
    } cases[] = {
        {"nothing changed", {}, whole, {}},
        {"nothing written", {{5, 7}}, {}, {}, {{5, 7, 1, 1}}},
        {"one pixel", {{5, 7}}, whole, {{5, 7, 1, 1}}},
        {"the first and the last pixel of the picture", {{0, 0}, {63, 47}}, whole, {{0, 0, 1, 1}, {63, 47, 1, 1}}},
        {"rows a few apart make one band", {{10, 3}, {30, 3 + ChangedBands::GAP + 1}}, whole,
         {{10, 3, 21, ChangedBands::GAP + 2}}},
        {"rows further apart make two", {{10, 3}, {30, 3 + ChangedBands::GAP + 2}}, whole,
         {{10, 3, 1, 1}, {30, 3 + ChangedBands::GAP + 2, 1, 1}}},
        {"only what was written is looked at", {{2, 2}, {40, 40}}, {{20, 20, 30, 30}}, {{40, 40, 1, 1}}, {{2, 2, 1, 1}}},
        {"row by row: a row's span, not the box around all that was written", {{40, 10}, {55, 30}},
         {{0, 10, 8, 1}, {50, 30, 14, 1}}, {{55, 30, 1, 1}}, {{40, 10, 1, 1}}},
        {"writing past the edges is cut to the picture", {{63, 0}}, {{-5, -5, 200, 200}}, {{63, 0, 1, 1}}},
    };
    for (const Case& c : cases) {
        Pictures p;
        for (auto [x, y] : c.changed) p.Set(x, y, 0xFFFFFFFFu);
        WrittenRows written(64, 48);
        for (const SDL_Rect& r : c.written) written.Add(r.x, r.y, r.x + r.w, r.y + r.h);
        ASSERT_TRUE(ChangedBands::SameLayout(p.drawn, p.shown));
        EXPECT_EQ(Boxes(ChangedBands::Update(p.drawn, p.shown, written)), c.bands) << c.what;
        EXPECT_TRUE(ChangedBands::Update(p.drawn, p.shown, written).empty()) << c.what << ": copied across";
        WrittenRows all(64, 48);
        all.Add(0, 0, 64, 48);
        EXPECT_EQ(Boxes(ChangedBands::Update(p.drawn, p.shown, all)), c.left) << c.what << ": the rest left alone";
    }
}

TEST(ChangedBandsTest, OnlyPicturesLaidOutAlikeAreComparedAsTheyAre) {
    Pictures p;
    SDL_Surface* bgr = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, 32, 48, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Surface* narrow = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 16, SDL_PIXELFORMAT_RGB565);
    EXPECT_FALSE(ChangedBands::SameLayout(p.drawn, bgr));
    EXPECT_FALSE(ChangedBands::SameLayout(p.drawn, small));
    EXPECT_FALSE(ChangedBands::SameLayout(p.drawn, narrow));
    SDL_FreeSurface(bgr);
    SDL_FreeSurface(small);
    SDL_FreeSurface(narrow);
}

// The display takes each frame in while the caller goes on; frames are sent one at a time, in the
// order started, and a wait (or the sender's end) returns only once the last one is taken in.
TEST(SurfaceSenderTest, SendsFramesInOrderWhileTheCallerGoesOnAndWaitsForTheLast) {
    using namespace std::chrono_literals;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::mutex lock;
    std::vector<int> sent;  // the first band's x of each frame sent
    auto taken = [&] {
        std::lock_guard guard(lock);
        return sent;
    };
    {
        SurfaceSender sender([&](const std::vector<SDL_Rect>& bands) {
            released.wait_for(5s);
            std::this_thread::sleep_for(2ms);  // a slow display: a wait that returned early sees it
            std::lock_guard guard(lock);
            sent.push_back(bands.at(0).x);
        });
        sender.Start({{1, 0, 1, 1}});
        EXPECT_TRUE(taken().empty()) << "the caller goes on while the display takes the frame in";
        release.set_value();
        sender.Start({{2, 0, 1, 1}});
        sender.Start({{3, 0, 1, 1}, {9, 0, 1, 1}});
        sender.Wait();
        EXPECT_EQ(taken(), (std::vector<int>{1, 2, 3}));
        sender.Start({{4, 0, 1, 1}});
    }
    EXPECT_EQ(taken(), (std::vector<int>{1, 2, 3, 4})) << "the last frame is sent before the sender ends";
}

// A small world: a backdrop, a bubble, a score label and a marker drawn last, shown in a 270x480
// window. A change to the label or the marker leaves what is drawn before it to be brought back
// rather than drawn again.
struct ShownWorld {
    World world;
    MeshRenderer* bubble = nullptr;
    Text* label = nullptr;
    Image* marker = nullptr;

    ShownWorld() {
        Scene* scene = world.BuildScene("Shown", [](Scene& s) {
            GameObject* cam = s.CreateObject("Main Camera");
            cam->transform.localPosition = {0, 0, -10};
            cam->AddComponent<Camera>()->backgroundColor = Color(0.1f, 0.1f, 0.2f);
        });
        bubble = scene->CreateObject("Bubble")->AddComponent<MeshRenderer>();
        bubble->material = Material::Create("Bubble");
        bubble->material->SetColor("_Base_Color", Color(0.9f, 0.3f, 0.3f));
        GameObject* t = scene->CreateObject("Label");
        t->transform.isRect = true;
        t->transform.sizeDelta = {600, 120};
        t->transform.anchoredPosition = {0, 600};
        label = t->AddComponent<Text>();
        label->text = "Score 0";
        GameObject* m = scene->CreateObject("Marker");
        m->transform.isRect = true;
        m->transform.sizeDelta = {60, 60};
        marker = m->AddComponent<Image>();
        marker->color = Color(0.2f, 0.9f, 0.4f);
    }
    void MoveMarker(Vector2 to) { marker->gameObject()->transform.anchoredPosition = to; }

    // The picture a full redraw of the world as it is now gives, as 0xRRGGBB pixels.
    std::vector<uint32_t> FullRedraw(int width = 270, int height = 480) {
        HeadlessPlatform offscreen(width, height);
        world.Service<WorldRenderer>().Render(offscreen.painter());
        offscreen.Present();
        SDL_Surface* s = offscreen.surface();
        std::vector<uint32_t> pixels;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                pixels.push_back(reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch)[x] &
                                 0xFFFFFFu);
        return pixels;
    }
};

size_t DifferentPixels(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    if (a.size() != b.size()) return a.size() + b.size();
    size_t n = 0;
    for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return n;
}

// The ways a window shows its frames: on its surface, sent in turn or on a thread of its own, and
// through its renderer.
struct Way {
    const char* name;
    WindowDrawing drawing;
    WindowSending sending;
};
const Way WAYS[] = {
    {"on the window's surface", WindowDrawing::Surface, WindowSending::InTurn},
    {"on the window's surface, sent on a thread", WindowDrawing::Surface, WindowSending::OnThread},
    {"through the renderer", WindowDrawing::Renderer, WindowSending::Automatic},
};

// A silent 270x480 window drawn the given way.
WindowOptions SmallWindow(const Way& way) {
    WindowOptions options;
    options.width = 270;
    options.height = 480;
    options.openAudio = false;
    options.drawing = way.drawing;
    options.sending = way.sending;
    return options;
}

TEST(WindowDrawingTest, APartlyChangedFrameShowsExactlyWhatAFullRedrawShows) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    for (const Way& way : WAYS) {
        const char* name = way.name;
        SdlPlatform platform(SmallWindow(way));
        if (!platform.IsOpen()) GTEST_SKIP() << "no video driver";
        EXPECT_EQ(platform.DrawsOnSurface(), way.drawing == WindowDrawing::Surface) << name;
        EXPECT_EQ(platform.SendsOnThread(), way.sending == WindowSending::OnThread) << name;
        ShownWorld w;
        // The score changes, the marker moves twice, it goes away, the bubble moves, then all
        // goes back to how it was first.
        std::function<void()> steps[] = {
            [] {},
            [&] { w.label->text = "Score 1"; },
            [&] { w.MoveMarker({200, -300}); },
            [&] { w.MoveMarker({-250, 400}); },
            [&] { w.marker->SetEnabled(false); },
            [&] { w.bubble->gameObject()->transform.localPosition = {0.3f, -0.2f, 0}; },
            [&] {
                w.label->text = "Score 0";
                w.bubble->gameObject()->transform.localPosition = {0, 0, 0};
                w.marker->SetEnabled(true);
                w.MoveMarker({0, 0});
            },
        };
        std::vector<uint32_t> first;
        for (size_t i = 0; i < std::size(steps); ++i) {
            steps[i]();
            ASSERT_TRUE(RunFrame(w.world, platform));
            ASSERT_TRUE(w.world.Service<WorldRenderer>().drewLastFrame()) << name << ", frame " << i;
            std::vector<uint32_t> shown = platform.ReadShownPixels();
            ASSERT_EQ(shown.size(), 270u * 480u) << name;
            EXPECT_EQ(DifferentPixels(shown, w.FullRedraw()), 0u) << name << ", frame " << i;
            if (i == 0) {
                first = shown;
            } else if (i + 1 < std::size(steps)) {
                EXPECT_NE(DifferentPixels(shown, first), 0u) << name << ", frame " << i << " looks new";
            }
        }
        EXPECT_EQ(DifferentPixels(platform.ReadShownPixels(), first), 0u) << name << ": back to the first picture";
    }
}

// A window made bigger gets a new surface of the new size: the next frame is drawn at that size
// and shown whole, however little of the world changed.
TEST(WindowDrawingTest, AResizedWindowShowsTheWholeFrameAtItsNewSize) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    for (const Way& way : WAYS) {
        const char* name = way.name;
        SdlPlatform platform(SmallWindow(way));
        if (!platform.IsOpen()) GTEST_SKIP() << "no video driver";
        ShownWorld w;
        ASSERT_TRUE(RunFrame(w.world, platform));
        SDL_SetWindowSize(platform.Window(), 300, 400);
        ASSERT_TRUE(RunFrame(w.world, platform));
        ASSERT_EQ(platform.WindowSize(), Vector2(300, 400)) << name;
        EXPECT_EQ(DifferentPixels(platform.ReadShownPixels(), w.FullRedraw(300, 400)), 0u) << name;
    }
}

}  // namespace
