#pragma once
// One reward on screen: its picture, the amount or name under it, an optional bonus mark and an
// optional backdrop.
#include <string>

#include "engine/Component.h"
#include "engine/Painter.h"

class Image;
class Text;

class RewardItemIdentify : public Component {
public:
    class Text* txt_RewardValues = nullptr;
    Image* img_Reward = nullptr;
    GameObject* img_Bonus = nullptr;
    Image* img_BG = nullptr;

    void SetInfo(SpritePtr p_Sprite, const std::string& p_AddValue, bool p_IsBonus, bool p_IsShowBG = false);
};
