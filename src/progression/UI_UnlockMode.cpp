#include "progression/UI_UnlockMode.h"

#include "engine/Button.h"
#include "engine/FeedbackPlayer.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "progression/GamePlayController.h"

void UI_UnlockMode::Awake() {
    modeNames = {{1, "FREEPLAY"}, {2, "LEVEL"}, {3, "CHALLENGE"}, {4, "MEMORY"}};
    // Bound before the first opening plays the fill.
    if (m_FillFeelback) {
        m_FillFeelback->onPlay.Add([this] {
            if (m_PlaySound) m_PlaySound(AUDIO_NAME::FILL);
        });
        m_FillFeelback->onComplete.Add([this] {
            if (m_PlaySound) m_PlaySound(AUDIO_NAME::FILLDONE);
        });
    }
}

void UI_UnlockMode::Start() {
    if (img_UnlockBG && img_GameBG) img_UnlockBG->SetSprite(img_GameBG->sprite);
}

void UI_UnlockMode::OnEnable() {
    auto* flow = GamePlayController::Instance();
    ShowMode(flow ? flow->unlockMode : 0);
    // The same listener joins on every opening; opening the result screen twice is the same as once.
    if (m_ButtonClose)
        m_ButtonClose->onClick.Add([this] {
            if (m_ShowUI) m_ShowUI(UIID::PlayResult);
        });
    if (m_FillFeelback) m_FillFeelback->Play();
}

void UI_UnlockMode::ShowMode(int unlockMode) {
    // Only a mode from level data opens this popup; anything else shows no picture and no name.
    const bool known = unlockMode >= 1 && unlockMode <= 4 && m_ModeSprite;
    if (m_ModeBG) m_ModeBG->SetSprite(known ? m_ModeSprite(unlockMode) : nullptr);
    auto name = modeNames.find(unlockMode);
    if (m_ModeName) m_ModeName->SetText(name != modeNames.end() ? name->second : "");
}

void UI_UnlockMode::OnDisable() {
    if (m_ModeBG) m_ModeBG->SetSprite(nullptr);
}
