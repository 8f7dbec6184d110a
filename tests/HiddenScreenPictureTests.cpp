// Pictures made for a screen are let go when the screen is put away, and made again exactly as
// they were when it shows again. A picture drawn in an opaque colour other than white (a dimmed
// backdrop behind a popup) is drawn from a shaded copy of it, held only while an image shows it
// that way and shared by images that show the same picture in the same colour. The spin wheel's
// painted faces go with the wheel, and the pictures of things to earn (the shop's cells, reward
// cards) and the mode cards' pictures go once nothing shows them.
#include <gtest/gtest.h>

#include <cmath>
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "art/ItemArt.h"
#include "art/ModeCardArt.h"
#include "art/WheelFace.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Platform.h"
#include "engine/RectLayout.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/WorldRenderer.h"

namespace {

constexpr Color kDusk{0.74f, 0.70f, 0.84f, 1};

// A whole-output opaque picture whose channels run through every value.
SpritePtr Backdrop() {
    auto s = std::make_shared<Sprite>();
    s->name = "backdrop";
    s->width = 540;
    s->height = 960;
    s->pixels.resize(540u * 960u);
    for (unsigned y = 0; y < 960; ++y)
        for (unsigned x = 0; x < 540; ++x)
            s->pixels[y * 540 + x] = ((x & 0xFFu) << 24) | (((x + y) & 0xFFu) << 16) | (((y * 7) & 0xFFu) << 8) | 0xFFu;
    return s;
}

struct ShadeWorld {
    HeadlessPlatform platform{540, 960};
    World world;
    GameObject* canvas = nullptr;

    ShadeWorld() {
        world.BuildScene("Shade", [this](Scene& s) {
            GameObject* cam = s.CreateObject("Main Camera");
            cam->transform.localPosition = {0, 0, -10};
            cam->AddComponent<Camera>();
            canvas = s.CreateObject("Canvas");
            canvas->transform.isRect = true;
            canvas->transform.anchorMin = {0, 0};
            canvas->transform.anchorMax = {1, 1};
            canvas->transform.sizeDelta = {0, 0};
        });
        world.Service<WorldRenderer>().Attach(&platform.painter());
    }
    // A layer over the whole output, or short of its edges by `inset` canvas units (then what lies
    // under it is drawn too).
    Image* Layer(SpritePtr picture, Color color, float inset = 0) {
        GameObject* o = RectLayout::CreateChild(canvas, "Layer", {0, 0}, {-inset, -inset});
        o->transform.anchorMin = {0, 0};
        o->transform.anchorMax = {1, 1};
        auto* img = o->AddComponent<Image>();
        img->sprite = std::move(picture);
        img->color = color;
        return img;
    }
    void Frame() { world.Step(1.0f / 60); }
};

}  // namespace

TEST(ShadedPicture, IsHeldOnlyWhileAnImageShowsItShadedAndSharedByImagesShowingTheSame) {
    ASSERT_EQ(Image::ShadedCopiesHeld(), 0u);
    ShadeWorld w;
    SpritePtr picture = Backdrop();
    Image* result = w.Layer(picture, kDusk, 20);
    Image* fragment = w.Layer(picture, kDusk, 40);  // a second dimmed screen over the first
    Image* darker = w.Layer(picture, Color(0.5f, 0.5f, 0.5f, 1), 60);
    w.Frame();
    EXPECT_EQ(Image::ShadedCopiesHeld(), 2u) << "one copy per colour, shared by the two dusk screens";

    fragment->gameObject()->SetActive(false);
    w.Frame();
    EXPECT_EQ(Image::ShadedCopiesHeld(), 2u) << "the other dusk screen still shows it";
    result->gameObject()->SetActive(false);
    w.Frame();
    EXPECT_EQ(Image::ShadedCopiesHeld(), 1u) << "no dusk screen is left showing it";

    darker->color = Color(1, 1, 1, 1);  // drawn plain now
    w.Frame();
    EXPECT_EQ(Image::ShadedCopiesHeld(), 0u);

    result->gameObject()->SetActive(true);
    w.Frame();
    EXPECT_EQ(Image::ShadedCopiesHeld(), 1u) << "shown again, it is shaded again";
    GameObject::Destroy(result->gameObject());
    w.Frame();
    EXPECT_EQ(Image::ShadedCopiesHeld(), 0u);
}

TEST(ShadedPicture, DrawsEachChannelMultipliedByItsColourAndRounded) {
    ShadeWorld w;
    SpritePtr picture = Backdrop();
    w.Layer(picture, kDusk);
    w.Frame();
    auto shaded = [](unsigned v, float f) { return static_cast<long>(std::lround(static_cast<float>(v) * f)); };
    int wrong = 0;
    for (int y = 0; y < 960; y += 3)
        for (int x = 0; x < 540; ++x) {
            const unsigned px = picture->pixels[static_cast<size_t>(y) * 540 + static_cast<size_t>(x)];
            const Color seen = w.platform.ReadPixel(x, y);
            wrong += std::lround(seen.r * 255) != shaded(px >> 24, kDusk.r) ||
                     std::lround(seen.g * 255) != shaded((px >> 16) & 0xFFu, kDusk.g) ||
                     std::lround(seen.b * 255) != shaded((px >> 8) & 0xFFu, kDusk.b);
        }
    EXPECT_EQ(wrong, 0);
}

TEST(ShadedPicture, AWholeScreenPictureIsShadedAsItIsCopiedDrawingWhatItsShadedCopyDrew) {
    // A dimmed backdrop over the whole output keeps no shaded copy...
    {
        ShadeWorld w;
        w.Layer(Backdrop(), kDusk);
        w.Frame();
        EXPECT_EQ(Image::ShadedCopiesHeld(), 0u);
    }
    // ...and draws, settled or fading in over what lies under it, exactly as a shaded copy did.
    SpritePtr picture = Backdrop();
    auto copy = std::make_shared<Sprite>(*picture);
    auto shaded = [](unsigned v, float f) { return static_cast<unsigned>(std::lround(static_cast<float>(v) * f)); };
    for (unsigned& px : copy->pixels)
        px = shaded(px >> 24, kDusk.r) << 24 | shaded((px >> 16) & 0xFFu, kDusk.g) << 16 |
             shaded((px >> 8) & 0xFFu, kDusk.b) << 8 | (px & 0xFFu);
    const Rect whole{0, 0, 540, 960};
    for (float alpha : {1.0f, 0.6f}) {
        HeadlessPlatform asCopied{540, 960}, fromCopy{540, 960};
        for (HeadlessPlatform* p : {&asCopied, &fromCopy}) p->painter().Clear(Color(0.2f, 0.9f, 0.4f));
        ASSERT_TRUE(asCopied.painter().ShadesAsCopied(*picture, whole, 0));
        asCopied.painter().DrawShadedSprite(*picture, whole, kDusk, alpha);
        fromCopy.painter().DrawSprite(*copy, whole, Color(1, 1, 1, alpha));
        int differing = 0;
        for (int y = 0; y < 960; y += 2)
            for (int x = 0; x < 540; ++x) {
                const Color a = asCopied.ReadPixel(x, y), b = fromCopy.ReadPixel(x, y);
                differing += a.r != b.r || a.g != b.g || a.b != b.b;
            }
        EXPECT_EQ(differing, 0) << "alpha " << alpha;
    }
}

TEST(WheelFacePictures, GoWithTheWheelAndComeBackPaintedTheSame) {
    ShadeWorld w;
    GameObject* o = RectLayout::CreateChild(w.canvas, "Wheel", {0, 0}, {800, 800});
    auto* wheel = o->AddComponent<WheelFace>();
    wheel->blinkSeconds = 0;  // the bulbs hold still, so two frames can be compared
    auto frame = [&] {
        w.Frame();
        SDL_Surface* s = w.platform.surface();
        const auto* px = static_cast<const uint32_t*>(s->pixels);
        return std::vector<uint32_t>(px, px + static_cast<size_t>(s->pitch / 4) * static_cast<size_t>(s->h));
    };
    frame();  // drawn as shapes while its size is new
    const std::vector<uint32_t> shown = frame();
    ASSERT_EQ(wheel->PaintedFacesHeld(), 1);
    o->SetActive(false);
    frame();
    EXPECT_EQ(wheel->PaintedFacesHeld(), 0);
    o->SetActive(true);
    EXPECT_EQ(frame(), shown) << "painted again, it draws exactly as before";
    EXPECT_EQ(wheel->PaintedFacesHeld(), 1);
}

TEST(ItemPictures, AreSharedWhileShownAndPaintedAgainTheSameOnceNothingShowsThem) {
    SpritePtr shown = ItemArt::Theme(SkinName::Background_2, ImageType::Medium_128);
    ASSERT_TRUE(shown);
    EXPECT_EQ(ItemArt::Theme(SkinName::Background_2, ImageType::Medium_128), shown);
    EXPECT_NE(ItemArt::Theme(SkinName::Background_2, ImageType::Small_64), shown);
    const std::vector<unsigned int> pixels = shown->pixels;
    std::weak_ptr<const Sprite> held = shown;
    shown.reset();
    EXPECT_TRUE(held.expired()) << "the picture outlived everything that showed it";
    SpritePtr again = ItemArt::Theme(SkinName::Background_2, ImageType::Medium_128);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->pixels, pixels);
}

TEST(ModeCardPictures, GoOnceNoCardShowsThemAndComeBackPaintedTheSame) {
    ModeCardArt::PaintAhead(GameMode::Memory);
    SpritePtr shown = ModeCardArt::Picture(GameMode::Memory);
    ASSERT_TRUE(shown);
    EXPECT_EQ(ModeCardArt::Picture(GameMode::Memory), shown);
    ModeCardArt::PaintAhead(GameMode::Memory);  // shown already: nothing new is painted to be held
    const std::vector<unsigned int> pixels = shown->pixels;
    std::weak_ptr<const Sprite> held = shown;
    shown.reset();
    EXPECT_TRUE(held.expired()) << "the card's picture outlived every card that showed it";
    SpritePtr again = ModeCardArt::Picture(GameMode::Memory);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->pixels, pixels);
}
