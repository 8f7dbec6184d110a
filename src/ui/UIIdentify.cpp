/*
 * Shows and hides a panel with its companions and records the shown id in g_CurrentUI, which Hide
 * reads but does not reset.
 */
#include "ui/UIIdentify.h"

#include "core/GlobalVariable.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "ui/ButtonCustom.h"
#include "ui/UIManager.h"

void UIIdentify::Start() { BindCloseControls(); }

void UIIdentify::OnDestroy() {
    if (UIManager::Exists()) UIManager::Instance()->Forget(this);
}

void UIIdentify::BindCloseControls() {
    // The flag keeps a Show followed by Start from binding Hide twice; full screens bind nothing
    // here.
    if (m_CloseBound || !isPopup) return;
    m_CloseBound = true;
    if (btnClose) btnClose->onClick.Add([this] { Hide(); });
    if (panelClose) panelClose->onClick.Add([this] { Hide(); });
}

void UIIdentify::Show() {
    BindCloseControls();
    GlobalVariable::g_CurrentUI = id;
    if (panel) panel->SetActive(true);
    if (bg) bg->SetActive(true);
    if (obj_disable) obj_disable->SetActive(true);
}

void UIIdentify::Hide() {
    if (panel) panel->SetActive(false);
    if (bg) bg->SetActive(false);
    // The id tested is that of the panel shown last, which need not be this one.
    if (obj_disable && GlobalVariable::g_CurrentUI != UIID::PlayResult) obj_disable->SetActive(false);
}

// A panel that is itself active still counts as not shown while a parent is off.
bool UIIdentify::IsShown() const { return panel && panel->activeInHierarchy(); }
