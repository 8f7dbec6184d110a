#pragma once
// One segment of the spin wheel: its reward's picture, amount and kind. The segment object sits
// at the wheel's centre turned to its angle; its picture and labels ride round with the wheel.
// The layout cannot follow a turn by itself, so this graphic (drawn just before its pieces)
// places them on their circle each time the wheel is drawn, after the frame's tweens have turned it.
#include <string>

#include "core/Enums.h"
#include "engine/Graphic.h"

class Image;
class Text;

class GachaItem : public Graphic {
public:
    Text* nameTxt = nullptr;
    Text* quantityTxt = nullptr;
    Image* image = nullptr;
    int id = -1;
    // Distances from the wheel's centre, canvas units.
    float imageRadius = 250;
    float quantityRadius = 140;
    float nameRadius = 330;

    void SetData(int p_Id, ItemType p_Name, const std::string& p_Quantity, SpritePtr p_Sprite);
    void Draw(Painter& painter, const DrawContext& context) override;

    // The offset, y up, of a point `radius` up the segment when the segment is turned `degrees`
    // counter-clockwise.
    static Vector2 AlongSegment(float radius, float degrees);
};
