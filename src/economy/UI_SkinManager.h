#pragma once
// The selection and the action buttons of one shop list: the chosen cell, and exactly one (or
// none) of "equipped", "buy" and "equip" shown for it.
#include "engine/Component.h"

class ButtonCustom;
class ShopController;
class SkinIdentify;

class UI_SkinManager : public Component {
public:
    ShopController* m_Shop = nullptr;
    ButtonCustom* btn_Equiped = nullptr;
    ButtonCustom* btn_Buy = nullptr;
    ButtonCustom* btn_Equip = nullptr;
    SkinIdentify* Choose = nullptr;

    void Start() override;

    void OnChoose(SkinIdentify* skin);
    void BuySkin();
    void EquipSkin();
    // The cell just bought becomes the chosen one, so EQUIP equips what was bought.
    void OnBuySkinSuccess(SkinIdentify* bought);
    // Hides the three buttons, then shows the one given (none for none).
    void ResetButton(GameObject* btnActive);
};
