/*
 * Starts a new scale tween on each enable, dropping a running one first; disabling midway leaves
 * the card at full size rather than partly grown.
 */
#include "ui/PopupAppear.h"

#include "engine/GameObject.h"
#include "engine/Tweens.h"

void PopupAppear::OnEnable() {
    if (m_Tween) m_Tween->Kill();
    transform().localScale = {fromScale, fromScale, 1};
    m_Tween = Tweens::Scale(transform(), {1, 1, 1}, duration);
    m_Tween->SetEase(EaseType::OutBack).SetUnscaledTime();
}

void PopupAppear::OnDisable() {
    if (m_Tween) m_Tween->Kill();
    m_Tween.reset();
    transform().localScale = {1, 1, 1};
}
