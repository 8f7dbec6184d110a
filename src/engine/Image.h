#pragma once
// A picture in a rect, tinted by its colour. Without a picture it draws a rounded panel in its
// colour, so a scene can be laid out before (or without) any art. fillAmount reveals it from the
// left, for progress bars.
#include <cstddef>

#include "engine/Graphic.h"

class Image : public Graphic {
public:
    SpritePtr sprite;
    bool preserveAspect = false;  // fit the picture inside the rect instead of stretching it
    float cornerRadius = 24;      // of the panel drawn without a picture, canvas units
    float fillAmount = 1;         // 0..1 of the width shown, from the left
    bool shadow = false;          // a soft drop shadow under the panel or picture
    Color shadowColor{0, 0, 0, 0.22f};
    float shadowOffset = 10;      // canvas units, downwards
    float outlineWidth = 0;       // a rim around the panel, canvas units
    Color outlineColor{1, 1, 1, 1};

    void SetSprite(SpritePtr value) { sprite = std::move(value); }
    // Sizes the rect to the picture's pixel size (one pixel = one canvas unit).
    void SetNativeSize();
    void SetColor(Color value) { color = value; }
    void SetAlpha(float value) { color.a = value; }
    float GetAlpha() const { return color.a; }

    // A raycast-target picture (a popup's backdrop) must take touches even on a screen without
    // buttons, so it makes sure the world routes touches to the UI.
    void OnEnable() override;
    // A hidden image lets go of its shaded copy (a whole backdrop's worth for a dimmed screen).
    void OnDisable() override;
    void Draw(Painter& painter, const DrawContext& context) override;
    bool CoversOutput(const DrawContext& context, Vector2 outputSize) const override;

    // Shaded copies of pictures held by images now (for tests and measurements).
    static size_t ShadedCopiesHeld();

    // The soft shadow every raised panel of the game uses: a few widening translucent layers.
    // `covered`, when given, is a box an opaque panel drawn next covers (see FillRoundedRectUnder).
    static void DrawShadow(Painter& painter, Rect screenRect, float radius, float offset, Color color,
                           const Rect* covered = nullptr);
    // The same shadow under an opaque panel of that rect and radius drawn over it: only the rim
    // that shows around the panel need be filled.
    static void DrawShadowRim(Painter& painter, Rect screenRect, float radius, float offset, Color color);

private:
    // The picture multiplied by an opaque colour other than white, held while it is drawn that way
    // by a painter that cannot shade it as it copies it.
    SpritePtr m_Shaded;
};
