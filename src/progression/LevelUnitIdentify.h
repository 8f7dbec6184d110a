#pragma once
// One button of the level grid: the number, three star slots, the lock cover and the highlight
// on the level to play next.
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Painter.h"

class Button;
class Image;
class Text;

class LevelUnitIdentify : public Component {
public:
    class Text* txt_Number = nullptr;
    std::vector<Image*> stars;
    SpritePtr spr_BlackStar;
    SpritePtr spr_twinkleStar;
    GameObject* focus = nullptr;
    Image* img_Focus = nullptr;
    GameObject* obj_BGLock = nullptr;
    Button* btn = nullptr;
    GameObject* starParent = nullptr;
    int id = 0;
    Event<int> evt_LoadLevel;

    void Start() override;
    void SetInfo(int p_Level, int p_Stars, bool p_IsFocus, bool p_IsClear);
    void OnClick_LoadLevel();
};
