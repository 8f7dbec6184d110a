// A screen laid over the whole output hides what was drawn before it, so the renderer leaves that
// out; and a raised panel's shadow is filled only where it shows around the panel. Both must
// leave the picture exactly as it would be without them.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Camera.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Platform.h"
#include "engine/RectLayout.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/World.h"
#include "engine/WorldRenderer.h"

namespace {

// A world graphic that counts its draws and fills the output in red.
class CountedFill : public Graphic {
public:
    int draws = 0;
    void Draw(Painter& painter, const DrawContext&) override {
        ++draws;
        Vector2 out = painter.OutputSize();
        painter.FillRect({0, 0, out.x, out.y}, Color(1, 0, 0, 1));
    }
};

SpritePtr Picture(int w, int h, unsigned pixel) {
    auto s = std::make_shared<Sprite>();
    s->name = "picture";
    s->width = w;
    s->height = h;
    s->pixels.assign(static_cast<size_t>(w) * h, pixel);
    return s;
}

struct CoverWorld {
    HeadlessPlatform platform{540, 960};
    World world;
    CountedFill* under = nullptr;
    GameObject* canvas = nullptr;

    CoverWorld() {
        world.BuildScene("Cover", [this](Scene& s) {
            GameObject* cam = s.CreateObject("Main Camera");
            cam->transform.localPosition = {0, 0, -10};
            cam->AddComponent<Camera>();
            under = s.CreateObject("Under")->AddComponent<CountedFill>();
            canvas = s.CreateObject("Canvas");
            canvas->transform.isRect = true;
            canvas->transform.anchorMin = {0, 0};
            canvas->transform.anchorMax = {1, 1};
            canvas->transform.sizeDelta = {0, 0};
        });
    }
    // A layer stretched over its parent.
    Image* Layer(GameObject* parent, Color color) {
        GameObject* o = RectLayout::CreateChild(parent, "Layer", {0, 0}, {0, 0});
        o->transform.anchorMin = {0, 0};
        o->transform.anchorMax = {1, 1};
        auto* img = o->AddComponent<Image>();
        img->color = color;
        img->cornerRadius = 0;
        return img;
    }
    int DrawsUnder() {
        under->draws = 0;
        world.Service<WorldRenderer>().Render(platform.painter());
        return under->draws;
    }
};

}  // namespace

TEST(ScreenCover, WhatAnOpaqueFullScreenHidesIsLeftOutAndNothingElse) {
    struct Case {
        const char* name;
        bool hidden;
        std::function<void(CoverWorld&)> lay;
    };
    const Case cases[] = {
        {"an opaque panel over everything", true, [](CoverWorld& w) { w.Layer(w.canvas, Color(0, 0, 1, 1)); }},
        {"an opaque picture over everything", true,
         [](CoverWorld& w) { w.Layer(w.canvas, Color(1, 1, 1, 1))->sprite = Picture(4, 4, 0x00FF00FFu); }},
        {"a shaded opaque picture", true,
         [](CoverWorld& w) { w.Layer(w.canvas, Color(0.5f, 0.5f, 0.5f, 1))->sprite = Picture(4, 4, 0x00FF00FFu); }},
        {"a see-through panel", false, [](CoverWorld& w) { w.Layer(w.canvas, Color(0, 0, 1, 0.9f)); }},
        {"a picture with one clear pixel", false,
         [](CoverWorld& w) {
             auto p = Picture(4, 4, 0x00FF00FFu);
             std::const_pointer_cast<Sprite>(p)->pixels[5] = 0x00FF0080u;
             w.Layer(w.canvas, Color(1, 1, 1, 1))->sprite = p;
         }},
        {"a panel fading with its group", false,
         [](CoverWorld& w) {
             Image* layer = w.Layer(w.canvas, Color(0, 0, 1, 1));
             layer->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
         }},
        {"a panel short of the edges", false,
         [](CoverWorld& w) { w.Layer(w.canvas, Color(0, 0, 1, 1))->transform().sizeDelta = {-20, -20}; }},
        {"a panel whose rounded corners show", false,
         [](CoverWorld& w) { w.Layer(w.canvas, Color(0, 0, 1, 1))->cornerRadius = 40; }},
        {"a panel revealed part way", false, [](CoverWorld& w) { w.Layer(w.canvas, Color(0, 0, 1, 1))->fillAmount = 0.5f; }},
        {"a panel inside a scroll view", false,
         [](CoverWorld& w) {
             GameObject* view = RectLayout::CreateChild(w.canvas, "View", {0, 0}, {0, 0});
             view->transform.anchorMin = {0, 0};
             view->transform.anchorMax = {1, 1};
             view->AddComponent<ScrollView>();
             w.Layer(view, Color(0, 0, 1, 1));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CoverWorld w;
        c.lay(w);
        EXPECT_EQ(w.DrawsUnder(), c.hidden ? 0 : 1);
        if (c.hidden) {
            Color seen = w.platform.ReadPixel(270, 480);
            EXPECT_LT(seen.r, 0.01f) << "nothing of what lies under shows";
        }
    }
}

// The rim alone, under the panel drawn over it, gives the same pixels as the whole shadow.
TEST(ScreenCover, AnOpaquePanelsShadowRimDrawsTheSamePictureAsTheWholeShadow) {
    struct Case {
        Rect rect;
        float radius, offset;
    };
    // Panels on whole and on part pixels, a pill (its band down it is the larger) and a thin strip.
    for (Case c : {Case{{60, 100, 420, 700}, 42, 10}, Case{{200.5f, 300.25f, 120, 64}, 32, 6}, Case{{20, 20, 500, 40}, 8, 14},
                   Case{{101.3f, 500.6f, 117.4f, 39.2f}, 19.6f, 7}, Case{{300.7f, 700.2f, 30.5f, 200.3f}, 4, 9}}) {
        SCOPED_TRACE(c.rect.w);
        HeadlessPlatform whole(540, 960), rim(540, 960);
        const Color shadow(0, 0, 0, 0.22f), panel = Color::FromHex(0xFFF8EE);
        for (Painter* p : {&whole.painter(), &rim.painter()}) p->Clear(Color::FromHex(0x6C63C7));
        Image::DrawShadow(whole.painter(), c.rect, c.radius, c.offset, shadow);
        Image::DrawShadowRim(rim.painter(), c.rect, c.radius, c.offset, shadow);
        for (Painter* p : {&whole.painter(), &rim.painter()}) p->FillRoundedRect(c.rect, c.radius, panel);
        int differing = 0;
        for (int y = 0; y < 960; ++y)
            for (int x = 0; x < 540; ++x) differing += !(whole.ReadPixel(x, y) == rim.ReadPixel(x, y));
        EXPECT_EQ(differing, 0);
    }
}

// A panel fading with its group shows its whole shadow through it, as drawn by hand.
TEST(ScreenCover, AFadingPanelStillShowsItsWholeShadowThroughIt) {
    CoverWorld w;
    w.under->SetEnabled(false);
    GameObject* card = RectLayout::CreateChild(w.canvas, "Card", {0, 0}, {840, 1200});
    auto* panel = card->AddComponent<Image>();
    panel->color = Color::FromHex(0xFFF8EE);
    panel->cornerRadius = 84;
    panel->shadow = true;
    card->AddComponent<CanvasGroup>()->alpha = 0.5f;
    w.world.Service<WorldRenderer>().Render(w.platform.painter());

    HeadlessPlatform hand(540, 960);
    Painter& p = hand.painter();
    p.Clear(w.platform.ReadPixel(0, 0));  // the camera's background
    Rect r{60, 180, 420, 600};  // 840x1200 centred on the 1080x1920 canvas, at half size
    Color shadow = panel->shadowColor;
    shadow.a *= 0.5f;
    Image::DrawShadow(p, r, 42, 5, shadow);
    p.FillRoundedRect(r, 42, panel->color.WithAlpha(0.5f));
    int differing = 0;
    for (int y = 0; y < 960; y += 2)
        for (int x = 0; x < 540; x += 2) differing += !(w.platform.ReadPixel(x, y) == hand.ReadPixel(x, y));
    EXPECT_EQ(differing, 0);
}
