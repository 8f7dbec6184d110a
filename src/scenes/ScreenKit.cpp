/*
 * Builds the shared look of panels, captions, buttons and popups out of rects, images and text.
 * BuildPopup nests a card and its ribbon in a shade stretched over the canvas, then attaches a
 * UIIdentify that carries the id, the panel and the close button. The Popup it returns gives a
 * screen builder those pieces, with the panel already inactive.
 */
#include "scenes/ScreenKit.h"

#include <algorithm>

#include "art/Icons.h"
#include "art/Palette.h"
#include "engine/FeedbackPlayer.h"
#include "engine/FeedbackSteps.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectLayout.h"
#include "engine/Text.h"
#include "ui/ButtonCustom.h"
#include "ui/PopupAppear.h"
#include "ui/UIIdentify.h"

namespace ScreenKit {

Image* Panel(GameObject* o, Color color, float radius, bool shadow) {
    auto* img = o->AddComponent<Image>();
    img->color = color;
    img->cornerRadius = radius;
    img->shadow = shadow;
    return img;
}

// The player sits on a new child of the parent, while the target may be a different object. One
// amount goes to all three axes, so the punch keeps the target's proportions.
FeedbackPlayer* PunchFeedback(GameObject* parent, const std::string& name, Transform* target, float amount, float duration) {
    auto* fb = parent->CreateChild(name)->AddComponent<FeedbackPlayer>();
    auto* punch = fb->AddStep<ScalePunchStep>();
    punch->SetTarget(target);
    punch->amount = {amount, amount, amount};
    punch->duration = duration;
    return fb;
}

Text* Caption(GameObject* parent, const std::string& name, const std::string& text, Vector2 center, Vector2 size,
              float fontSize, Color color, bool shadow) {
    auto* t = RectLayout::CreateChild(parent, name, center, size)->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->shadow = shadow;
    return t;
}

ButtonCustom* TextButton(GameObject* parent, const std::string& name, const std::string& caption, Vector2 center,
                         Vector2 size, Color color, UIID function, SpritePtr icon) {
    GameObject* o = RectLayout::CreateChild(parent, name, center, size);
    auto* button = o->AddComponent<ButtonCustom>();
    button->color = color;
    // Half the height gives fully round ends, capped at 60: a height of 100 gets 50, a height of
    // 150 gets 60.
    button->cornerRadius = std::min(size.y / 2, 60.0f);
    button->BtnFunction = function;
    // The icon is half as high as the button. On a 400 by 128 button it is 64 wide, with its
    // centre 60.8 in from the left edge.
    float iconSize = size.y * 0.5f;
    if (icon) {
        auto* img = RectLayout::CreateChild(o, "Icon", {-size.x / 2 + iconSize * 0.95f, 4}, {iconSize, iconSize})->AddComponent<Image>();
        img->sprite = std::move(icon);
    }
    // The icon parameter has been moved from by now, so the child object tells whether there is
    // one. On that 400 by 128 button the caption moves right by 22.4 and its box narrows to 400 -
    // 40 - 44.8 = 315.2, which keeps it clear of the icon.
    float shift = button->gameObject()->FindChild("Icon") ? iconSize * 0.35f : 0;
    Caption(o, "Caption", caption, {shift, 4}, {size.x - 40 - 2 * shift, size.y - 20}, std::min(58.0f, size.y * 0.4f),
            Palette::White, true);
    return button;
}

ButtonCustom* RoundButton(GameObject* parent, const std::string& name, Vector2 center, float diameter, Color color,
                          SpritePtr icon, UIID function, Vector2 anchor) {
    GameObject* o = RectLayout::CreateChild(parent, name, center, {diameter, diameter}, anchor);
    auto* button = o->AddComponent<ButtonCustom>();
    button->color = color;
    button->cornerRadius = diameter / 2;
    button->BtnFunction = function;
    if (icon) {
        float s = diameter * 0.58f;
        RectLayout::CreateChild(o, "Icon", {0, 4}, {s, s})->AddComponent<Image>()->sprite = std::move(icon);
    }
    return button;
}

Popup BuildPopup(GameObject* canvas, UIID id, const std::string& name, const std::string& title, const PopupStyle& style) {
    Popup popup;
    popup.panel = RectLayout::CreateChild(canvas, name, {0, 0}, {0, 0});
    // Anchors at opposite corners make the panel follow the canvas size; the zero size given above
    // adds nothing to it.
    popup.panel->transform.anchorMin = {0, 0};
    popup.panel->transform.anchorMax = {1, 1};
    auto* shade = popup.panel->AddComponent<Image>();
    shade->color = Palette::Shade;
    shade->cornerRadius = 0;
    shade->raycastTarget = true;  // nothing under the screen can be touched

    Vector2 size = style.cardSize;
    popup.card = RectLayout::CreateChild(popup.panel, "Card", {0, style.cardY}, size);
    auto* card = popup.card->AddComponent<Image>();
    card->color = Palette::Cream;
    card->cornerRadius = 72;
    card->shadow = true;
    card->shadowOffset = 16;
    popup.card->AddComponent<PopupAppear>();

    // The ribbon's centre is 10 below the card's top edge, so 65 of its 150 stand out above the
    // card. A card 920 wide gets the full 720; one 700 wide gets 580.
    GameObject* ribbon = RectLayout::CreateChild(popup.card, "Ribbon", {0, size.y / 2 - 10}, {std::min(size.x - 120, 720.0f), 150});
    auto* band = ribbon->AddComponent<Image>();
    band->color = style.ribbon;
    band->cornerRadius = 60;
    band->shadow = true;
    popup.title = Caption(ribbon, "Title", title, {0, 6}, {std::min(size.x - 160, 680.0f), 130}, 76, Palette::White, true);
    popup.title->outlineWidth = 4;
    popup.title->outlineColor = Palette::Ink.WithAlpha(0.35f);

    popup.identify = popup.panel->AddComponent<UIIdentify>();
    popup.identify->id = id;
    // The shade is registered rather than the card, so hiding the screen also takes away the part
    // that blocks touches.
    popup.identify->panel = popup.panel;
    popup.identify->isPopup = style.isPopup;
    if (style.closeButton) {
        // On the default 920 by 1100 card the centre lands at (420, 530), so the button reaches 20
        // past the right edge and 40 above the top.
        popup.close = RoundButton(popup.card, "Close", {size.x / 2 - 40, size.y / 2 - 20}, 120, Palette::Coral, Icons::Close());
        popup.identify->btnClose = popup.close;
    }
    popup.panel->SetActive(false);
    return popup;
}

}  // namespace ScreenKit
