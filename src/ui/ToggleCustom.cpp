/*
 * A press that passes the checks in OnPointerClick goes to the base toggle, and a reported change
 * comes back through onValueChanged to ChangeValueToggle, which updates the looks.
 */
#include "ui/ToggleCustom.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "services/SoundController.h"

void ToggleCustom::Start() {
    onValueChanged.Add([this](bool on) { ChangeValueToggle(on); });
}

void ToggleCustom::OnPointerClick() {
    // A toggle that is not interactable skips both checks, so its press reaches the base class
    // without a sound.
    if (isBackSound && IsInteractable()) return;
    if (isPlaySound && IsInteractable())
        if (auto* sound = SoundController::Instance()) sound->PlayButtonPressSound();
    Toggle::OnPointerClick();
}

void ToggleCustom::Init(bool isOn) {
    SetIsOnWithoutNotify(isOn);
    // The silent set does not reach the listener added in Start, so the looks are updated by hand.
    ChangeValueToggle(isOn);
}

void ToggleCustom::ChangeValueToggle(bool isOn) {
    if (m_IsHideObject) {
        // Both lists are set on each change, in opposite directions, so objects from the previous
        // state do not linger.
        for (GameObject* o : m_HideOnObjects)
            if (o) o->SetActive(isOn);
        for (GameObject* o : m_HideOffObjects)
            if (o) o->SetActive(!isOn);
    }
    // The on state shows spr_Off: the pictures are assigned that way round.
    ChangeTextColor(isOn ? m_TextColorOnSelect : m_TextColorNormal);
    const SpritePtr& picture = isOn ? spr_Off : spr_On;
    if (isChangeSprite && img_Change) img_Change->SetSprite(picture);
}

void ToggleCustom::ChangeTextColor(Color32 p_Color) {
    if (m_IsChangeColorOnSeLect && m_TextContent) m_TextContent->SetColor(p_Color.ToColor());
}
