/*
 * Builds the spin popup in code and wires its parts to the GachaRewardController it returns. The
 * glow, the wheel and the pointer are made in that order, each over the one before. Segment is
 * passed along as the function that makes one piece of the wheel, so Build itself makes none.
 * These parts take their sizes or places from WHEEL_SIZE and WHEEL_Y, while the count and the
 * buttons have fixed places on the card.
 */
#include "scenes/GachaScreen.h"

#include "art/Palette.h"
#include "art/SunRays.h"
#include "art/WheelFace.h"
#include "art/WheelPointer.h"
#include "economy/GachaItem.h"
#include "economy/GachaRewardController.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectLayout.h"
#include "engine/Text.h"
#include "scenes/ScreenKit.h"
#include "ui/ButtonCustom.h"

namespace GachaScreen {
namespace {
constexpr float WHEEL_SIZE = 760;
constexpr float WHEEL_Y = 90;
}  // namespace

GameObject* Segment(GameObject* wheel) {
    GameObject* view = RectLayout::CreateChild(wheel, "Segment", {0, 0}, {WHEEL_SIZE, WHEEL_SIZE});
    auto* segment = view->AddComponent<GachaItem>();
    // The radii come to 235.6 for the picture and 144.4 for the amount, both within the wheel's
    // own 380.
    segment->imageRadius = WHEEL_SIZE * 0.31f;
    segment->quantityRadius = WHEEL_SIZE * 0.19f;
    auto* picture = RectLayout::CreateChild(view, "Picture", {0, 0}, {120, 120})->AddComponent<Image>();
    picture->preserveAspect = true;
    picture->color = Palette::White;
    segment->image = picture;
    auto* amount = RectLayout::CreateChild(view, "Amount", {0, 0}, {150, 60})->AddComponent<Text>();
    amount->fontSize = 38;
    amount->color = Palette::White;
    amount->outlineWidth = 4;
    amount->outlineColor = Palette::Ink.WithAlpha(0.55f);
    segment->quantityTxt = amount;
    return view;
}

GachaRewardController* Build(GameObject* canvas) {
    ScreenKit::PopupStyle style;
    style.cardSize = {980, 1500};
    style.ribbon = Palette::Coral;
    ScreenKit::Popup popup = ScreenKit::BuildPopup(canvas, UIID::Gacha, "Gacha", "Lucky Spin", style);
    GameObject* card = popup.card;

    auto* wheelScreen = card->AddComponent<GachaRewardController>();
    wheelScreen->closeButton = popup.close;

    constexpr float GLOW_SIZE = WHEEL_SIZE * 1.32f;
    GameObject* glow = RectLayout::CreateChild(card, "Glow", {0, WHEEL_Y}, {GLOW_SIZE, GLOW_SIZE});
    auto* rays = glow->AddComponent<SunRays>();
    rays->color = Color{1, 0.86f, 0.45f, 0.55f};
    // The wheel's opaque rim covers the middle of its glow; a little short of the rim's edge,
    // whose soft pixels let the rays through.
    rays->hiddenMiddle = (WHEEL_SIZE / 2 - 8) / (GLOW_SIZE / 2);
    // The controller keeps the address of a transform inside the glow object, so the glow must
    // live as long as it is used; the same holds for the wheel below.
    wheelScreen->m_Effect = &glow->transform;
    wheelScreen->m_EffectDuration = 14;

    GameObject* wheel = RectLayout::CreateChild(card, "Wheel", {0, WHEEL_Y}, {WHEEL_SIZE, WHEEL_SIZE});
    wheel->AddComponent<WheelFace>();
    wheelScreen->wheel = &wheel->transform;
    wheelScreen->gachaItem = Segment;

    // A child of the card and not of the wheel, so it stays still while the wheel turns. Its
    // centre is 4 below the wheel's top edge: 90 + 380 - 4 = 466.
    RectLayout::CreateChild(card, "Pointer", {0, WHEEL_Y + WHEEL_SIZE / 2 - 4}, {96, 130})->AddComponent<WheelPointer>();

    wheelScreen->m_SpinAccelerationRandom = {1440, 2160};
    wheelScreen->m_Duration = 4.2f;
    wheelScreen->m_SpinEase = [](float t) { return t * t * t; };  // played backwards: a fast start that settles

    auto* count = ScreenKit::Caption(card, "Count", "Count: 0", {0, -430}, {600, 80}, 54, Palette::Ink);
    wheelScreen->countTxt = count;
    // This button spans x from -380 to -20 and the next one 20 to 380, which leaves a gap of 40
    // between them.
    wheelScreen->spinButton = ScreenKit::TextButton(card, "Spin", "SPIN", {-200, -580}, {360, 150}, Palette::Coral);
    wheelScreen->dailySpin = ScreenKit::TextButton(card, "FreeSpin", "+1 SPIN", {200, -580}, {360, 150}, Palette::Mint);
    return wheelScreen;
}

}  // namespace GachaScreen
