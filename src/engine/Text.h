#pragma once
// A line (or a few lines, split at '\n') of text laid out in its rect: centred vertically,
// aligned left, centre or right, wrapped at spaces only where `wrap` is set. Sizes are canvas
// units and shrink or grow with the object's scale. Rich-text tags (see RichText.h) change the
// size and colour of parts.
#include <string>

#include "engine/Graphic.h"

class Text : public Graphic {
public:
    std::string text;
    float fontSize = 40;
    TextAlign alignment = TextAlign::Center;
    bool bold = true;
    bool richText = true;
    // Breaks lines between words so that each fits the rect's width (a message in a dialog).
    bool wrap = false;
    // A soft drop shadow under the letters gives light text on bright backgrounds its punch.
    bool shadow = false;
    Color shadowColor{0, 0, 0, 0.3f};
    Vector2 shadowOffset{0, 5};  // canvas units, y down
    float outlineWidth = 0;      // canvas units; 0 draws no outline
    Color outlineColor{0, 0, 0, 1};

    Text() { color = Color{0.2f, 0.2f, 0.25f, 1}; }
    void SetText(const std::string& value) { text = value; }
    const std::string& GetText() const { return text; }
    void SetColor(Color value) { color = value; }
    void SetAlpha(float value) { color.a = value; }
    float GetAlpha() const { return color.a; }

    void Draw(Painter& painter, const DrawContext& context) override;

private:
    float m_DrawnScale = 0;  // the scale it was last drawn at (0: not drawn yet)
};
