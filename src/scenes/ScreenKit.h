#pragma once
// The standard look of the game's screens and popups, for every screen builder to share:
//
//   ScreenKit::Popup shop = ScreenKit::BuildPopup(canvas, UIID::Shop, "Shop", "SHOP");
//   // put the content under shop.card (a cream card, centred; shop.title sits on its ribbon)
//   ScreenKit::TextButton(shop.card, "Buy", "BUY", {0, -400}, {360, 150}, Palette::Mint);
//
// BuildPopup makes a full-canvas shade that takes every touch (nothing under a popup can be
// pressed), a card with a coloured title ribbon, and a round close button at the card's top
// right corner wired as the popup's close control (Esc presses it too). The panel starts hidden;
// UIManager::ShowUI(id) shows it on top. With `style.isPopup` false the same look is a full
// screen (shown by ShowUI, hiding the others outside the game scene).
#include <string>

#include "art/Palette.h"
#include "core/Enums.h"
#include "engine/Math.h"
#include "engine/Painter.h"

class ButtonCustom;
class FeedbackPlayer;
class GameObject;
struct Transform;
class Image;
class Text;
class UIIdentify;

namespace ScreenKit {

struct PopupStyle {
    Vector2 cardSize{920, 1100};
    Color ribbon = Palette::Sky;
    bool closeButton = true;
    bool isPopup = true;
    float cardY = 0;  // the card's centre above the canvas centre
};

struct Popup {
    GameObject* panel = nullptr;  // the shade: shown and hidden as the screen
    GameObject* card = nullptr;   // the content goes here
    Text* title = nullptr;
    ButtonCustom* close = nullptr;  // null without a close button
    UIIdentify* identify = nullptr;
};

Popup BuildPopup(GameObject* canvas, UIID id, const std::string& name, const std::string& title, const PopupStyle& style = {});

// A raised button with a caption (and an icon before it); `function` is the screen every press opens.
ButtonCustom* TextButton(GameObject* parent, const std::string& name, const std::string& caption, Vector2 center,
                         Vector2 size, Color color, UIID function = UIID::None, SpritePtr icon = nullptr);
// A round button with a glyph.
ButtonCustom* RoundButton(GameObject* parent, const std::string& name, Vector2 center, float diameter, Color color,
                          SpritePtr icon, UIID function = UIID::None, Vector2 anchor = {0.5f, 0.5f});
// A raised panel (or a flat one without the shadow) drawn as the object's picture.
Image* Panel(GameObject* o, Color color, float radius, bool shadow = true);
// A feedback player under `parent` whose one step punches the target's scale by `amount`.
FeedbackPlayer* PunchFeedback(GameObject* parent, const std::string& name, Transform* target, float amount, float duration);
// A line of text in a rect.
Text* Caption(GameObject* parent, const std::string& name, const std::string& text, Vector2 center, Vector2 size,
              float fontSize, Color color, bool shadow = false);

}  // namespace ScreenKit
