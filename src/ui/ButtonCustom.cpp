#include "ui/ButtonCustom.h"

#include "engine/GameObject.h"
#include "engine/Tweens.h"
#include "services/SoundController.h"
#include "ui/UIManager.h"

void ButtonCustom::OnPointerClick() {
    Button::OnPointerClick();
    if (auto* sound = SoundController::Instance()) sound->PlayButtonPressSound();
    ClickAnimation();
    if (auto* screens = UIManager::Instance()) screens->ShowUI(BtnFunction);
}

void ButtonCustom::ClickAnimation() {
    // A shake started on top of a running one would take the tilted pose as its rest pose.
    if (m_Shake && m_Shake->IsPlaying()) m_Shake->Kill(true);
    m_Shake = Tweens::ShakeRotation(transform(), 0.1f, 10.0f, 5, 0, true);
    m_Shake->SetUnscaledTime();
}
