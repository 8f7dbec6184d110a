#pragma once
// The little builders of the game scene's widgets (the display, the result screen and its
// popups): a rect child, a label, a raised panel, a scale punch, a round button with a glyph.
#include <string>

#include "engine/Math.h"
#include "engine/Painter.h"

class Button;
class FeedbackPlayer;
class GameObject;
class Image;
class Text;
struct Transform;

namespace GameUi {

GameObject* Child(GameObject* parent, const std::string& name, Vector2 pos, Vector2 size, Vector2 anchor = {0.5f, 0.5f});
Text* Label(GameObject* parent, const std::string& name, const std::string& text, Vector2 pos, Vector2 size, float fontSize,
            Color color, bool shadow = true);
Image* Panel(GameObject* o, Color color, float radius, bool shadow = true);
FeedbackPlayer* PunchFeedback(GameObject* parent, const std::string& name, Transform* target, float amount, float duration);
// A pill-shaped button: a glyph alone, a caption alone, or the glyph left of the caption.
Button* RoundButton(GameObject* parent, const std::string& name, Vector2 pos, Vector2 size, Color color, SpritePtr icon,
                    const std::string& caption, Vector2 anchor = {0.5f, 0.5f});

}  // namespace GameUi
