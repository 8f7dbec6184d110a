#pragma once
// Scenery shared by the game's scenes: the dusk backdrop behind the board.
#include "art/Palette.h"
#include "engine/Graphic.h"

// Fills the whole view with a soft vertical gradient. It is a world
// graphic with the lowest sorting order, so everything else is drawn over it.
class Backdrop : public Graphic {
public:
    Palette::Backdrop colors = Palette::BackdropFor(SkinName::None);
    Backdrop() { sortingOrder = -1000; }
    void Draw(Painter& painter, const DrawContext& context) override;
    // The gradient over the whole output, for any graphic that wants this look.
    static void DrawBands(Painter& painter, const Palette::Backdrop& colors);
};
