/*
 * Keeps the chosen cell of a list and forwards the shared buttons to it. A purchase travels from
 * BuySkin through the cell's event to its listener, and OnBuySkinSuccess is the way back once it
 * is paid.
 */
#include "economy/UI_SkinManager.h"

#include "economy/SkinIdentify.h"
#include "engine/GameObject.h"
#include "ui/ButtonCustom.h"

namespace {
GameObject* ObjectOf(ButtonCustom* button) { return button ? button->gameObject() : nullptr; }
}  // namespace

void UI_SkinManager::Start() {
    if (btn_Buy) btn_Buy->onClick.Add([this] { BuySkin(); });
    if (btn_Equip) btn_Equip->onClick.Add([this] { EquipSkin(); });
    // A cell may have been chosen before Start ran; its button must then stay.
    if (!Choose) ResetButton(nullptr);
}

void UI_SkinManager::OnChoose(SkinIdentify* skin) {
    // Choosing the same cell again leaves its look alone.
    if (Choose && Choose != skin) Choose->UnselectSkin();
    Choose = skin;
    if (!skin) return ResetButton(nullptr);
    const Skin& chosen = skin->GetSkin();
    if (chosen.IsEquipped) ResetButton(ObjectOf(btn_Equiped));
    else if (chosen.IsUnLock) ResetButton(ObjectOf(btn_Equip));
    else ResetButton(ObjectOf(btn_Buy));
}

void UI_SkinManager::BuySkin() {
    if (Choose) Choose->BuySkin();
}

void UI_SkinManager::EquipSkin() {
    if (!Choose) return;
    Choose->EquipSkin();
    ResetButton(ObjectOf(btn_Equiped));
}

void UI_SkinManager::OnBuySkinSuccess(SkinIdentify* bought) {
    // Bought with a cell's own price button, the skin may not be the chosen one (or none is).
    if (bought && bought != Choose) {
        if (Choose) Choose->UnselectSkin();
        Choose = bought;
        bought->ShowSelected();
    }
    // Set directly rather than through OnChoose: the cell's flags are refreshed only after this
    // call, so it would still read as locked and show the buy button.
    ResetButton(ObjectOf(btn_Equip));
}

void UI_SkinManager::ResetButton(GameObject* btnActive) {
    for (ButtonCustom* button : {btn_Equiped, btn_Buy, btn_Equip})
        if (button) button->gameObject()->SetActive(false);
    if (btnActive) btnActive->SetActive(true);
}
