#pragma once
// The game's on/off switch: a press plays the button sound, and the state recolours a label,
// swaps a picture and shows one of two object lists. A toggle marked isBackSound ignores presses
// while it is interactable (it only shows a state set by code).
#include <cstdint>
#include <vector>

#include "engine/Painter.h"
#include "engine/Toggle.h"

class Image;
class Text;

// A colour as designers write it: four 8-bit channels.
struct Color32 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    Color ToColor() const { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }
};

class ToggleCustom : public Toggle {
public:
    bool isPlaySound = true;
    bool isBackSound = false;
    bool m_IsChangeColorOnSeLect = false;
    class Text* m_TextContent = nullptr;
    Color32 m_TextColorNormal;
    Color32 m_TextColorOnSelect;
    bool m_IsHideObject = false;
    std::vector<GameObject*> m_HideOnObjects;   // shown while on
    std::vector<GameObject*> m_HideOffObjects;  // shown while off
    bool isChangeSprite = false;
    Image* img_Change = nullptr;
    SpritePtr spr_On;
    SpritePtr spr_Off;

    void Start() override;
    void OnPointerClick() override;
    // Shows a stored state without telling the listeners.
    void Init(bool isOn);
    void ChangeValueToggle(bool isOn);
    void ChangeTextColor(Color32 p_Color);
};
