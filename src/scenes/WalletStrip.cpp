/*
 * Lays out two money pills side by side and wires their amount texts to one MoneyController, which
 * the caller gets back.
 */
#include "scenes/WalletStrip.h"

#include "art/Palette.h"
#include "economy/MoneyController.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectLayout.h"
#include "engine/Text.h"
#include "progression/ItemsResources.h"

namespace WalletStrip {
namespace {

Text* Pill(GameObject* strip, const char* name, float x, ItemType money) {
    GameObject* pill = RectLayout::CreateChild(strip, name, {x, 0}, {PILL_WIDTH, PILL_HEIGHT});
    auto* body = pill->AddComponent<Image>();
    body->color = Palette::Ink.WithAlpha(0.55f);
    // Half the height, 48, turns both ends into half circles.
    body->cornerRadius = PILL_HEIGHT / 2;
    body->outlineWidth = 4;
    body->outlineColor = Palette::White.WithAlpha(0.35f);
    // Centred at -150 + 44 = -106, the 104 wide icon spans -158 to -54, so it overhangs the pill's
    // left edge by 8. The amount's box, 180 wide around 36, starts at that same -54.
    auto* icon = RectLayout::CreateChild(pill, "Icon", {-PILL_WIDTH / 2 + 44, 2}, {104, 104})->AddComponent<Image>();
    icon->sprite = ItemsResources::Instance()->GetSprite(money, ImageType::Medium_128);
    icon->preserveAspect = true;
    auto* amount = RectLayout::CreateChild(pill, "Amount", {36, 2}, {PILL_WIDTH - 120, PILL_HEIGHT - 10})->AddComponent<Text>();
    amount->text = "0";
    amount->fontSize = 50;
    amount->color = Palette::White;
    amount->shadow = true;
    return amount;
}

}  // namespace

MoneyController* Build(GameObject* parent, Vector2 center, Vector2 anchor) {
    // 630 wide: pills centred at -165 and 165 cover -315 to -15 and 15 to 315, which leaves the
    // gap of 30.
    GameObject* strip = RectLayout::CreateChild(parent, "Wallet", center, {PILL_WIDTH * 2 + 30, PILL_HEIGHT}, anchor);
    auto* wallet = strip->AddComponent<MoneyController>();
    wallet->txt_Gold = Pill(strip, "Gold", -(PILL_WIDTH + 30) / 2, ItemType::Gold);
    wallet->txt_Diamond = Pill(strip, "Diamond", (PILL_WIDTH + 30) / 2, ItemType::Diamond);
    return wallet;
}

}  // namespace WalletStrip
