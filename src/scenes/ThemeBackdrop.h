#pragma once
// The picture behind a scene, in the equipped background theme. It is an Image so the transition
// manager can dress it, but it draws as a world graphic at the very back and fills the whole
// output, letterbox included. Without a picture it draws the plain dusk gradient.
#include "art/Palette.h"
#include "engine/Image.h"

class ThemeBackdrop : public Image {
public:
    // Registers with the transition manager as soon as its scene is built (before its first frame
    // is drawn), so the theme follows the save and a theme equipped later repaints it. Off for the
    // splash, which is shown before the save is read.
    bool followTheme = true;
    Palette::Backdrop colors = Palette::BackdropFor(SkinName::None);

    ThemeBackdrop() { sortingOrder = -1000; }
    void Awake() override;
    void Draw(Painter& painter, const DrawContext& context) override;

private:
    // The picture stretched once to the output size, so each frame is a plain copy.
    SpritePtr m_Fitted;
    const Sprite* m_FittedFrom = nullptr;
};
