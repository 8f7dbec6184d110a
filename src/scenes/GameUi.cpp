/*
 * Turns engine object and component calls into one-step widget builders. Label and RoundButton
 * first create a rect through Child, while Panel adds its image to an object that already exists.
 */
#include "scenes/GameUi.h"

#include <algorithm>

#include "art/Palette.h"
#include "engine/Button.h"
#include "engine/FeedbackPlayer.h"
#include "engine/FeedbackSteps.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectLayout.h"
#include "engine/Text.h"

namespace GameUi {

GameObject* Child(GameObject* parent, const std::string& name, Vector2 pos, Vector2 size, Vector2 anchor) {
    return RectLayout::CreateChild(parent, name, pos, size, anchor);
}

Text* Label(GameObject* parent, const std::string& name, const std::string& text, Vector2 pos, Vector2 size, float fontSize,
            Color color, bool shadow) {
    auto* t = Child(parent, name, pos, size)->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->shadow = shadow;
    return t;
}

Image* Panel(GameObject* o, Color color, float radius, bool shadow) {
    auto* img = o->AddComponent<Image>();
    img->color = color;
    img->cornerRadius = radius;
    img->shadow = shadow;
    return img;
}

// The player lives on a new child of parent, but target may be any transform that outlives it.
// Callers can add further steps to the returned player.
FeedbackPlayer* PunchFeedback(GameObject* parent, const std::string& name, Transform* target, float amount, float duration) {
    auto* fb = parent->CreateChild(name)->AddComponent<FeedbackPlayer>();
    auto* punch = fb->AddStep<ScalePunchStep>();
    punch->SetTarget(target);
    punch->amount = {amount, amount, amount};
    punch->duration = duration;
    return fb;
}


Button* RoundButton(GameObject* parent, const std::string& name, Vector2 pos, Vector2 size, Color color, SpritePtr icon,
                    const std::string& caption, Vector2 anchor) {
    GameObject* o = Child(parent, name, pos, size, anchor);
    auto* b = o->AddComponent<Button>();
    b->color = color;
    // Half the shorter side rounds the ends fully: a 460 by 130 button gets a radius of 65.
    b->cornerRadius = std::min(size.x, size.y) / 2;
    if (icon) {
        float s = std::min(size.x, size.y) * 0.55f;
        // A glyph alone is centred. Beside a caption on a 460 by 130 button, s is 71.5 and x is
        // about -166, near the left end.
        float x = caption.empty() ? 0 : -size.x / 2 + s * 0.9f;
        Child(o, "Icon", {x, 4}, {s, s})->AddComponent<Image>()->sprite = icon;
    }
    if (!caption.empty()) Label(o, "Caption", caption, {icon ? 36.0f : 0.0f, 4}, {size.x - 40, size.y}, 54, Palette::White);
    return b;
}

}  // namespace GameUi
