/*
 * Shows a skin gaining one fragment and stores the gain. SetInfo reads the skin's row, sets the
 * cover to the share still missing, starts one tween for the cover and one for the percentage,
 * then writes the new count without waiting for either. When the cover tween ends,
 * OnUnlock_Complete buys the skin if the count is full and reveals the claim button, whose click
 * moves on through ShowResultPopup.
 */
#include "progression/UI_UnlockReward.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/GlobalVariable.h"
#include "core/PlaySession.h"
#include "engine/Button.h"
#include "engine/FeedbackPlayer.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/Tweens.h"
#include "engine/World.h"
#include "progression/GamePlayController.h"
// Last: the store's statement helpers declare a free function named Text.
#include "persistence/SaveData.h"

// The share is 1 - n / need: with 4 needed, 1 held gives 0.75 and 4 held give 0. Keep n within 0
// to need for a result within 0 to 1.
float UI_UnlockReward::CoverShare(int need, int n) {
    // A skin row always needs one fragment at least; a broken row of 0 fills in one go.
    return 1.0f - (1.0f / static_cast<float>(std::max(need, 1))) * static_cast<float>(n);
}

std::string UI_UnlockReward::PercentText(float fillValue) {
    float percent = (1.0f - fillValue) * 100.0f;
    // nearbyint rounds halves to even in the default rounding mode: a fill value of 0.875 is 12.5
    // percent and reads "12%".
    return std::to_string(static_cast<long>(std::nearbyint(percent))) + "%";
}

void UI_UnlockReward::Awake() {
    Init();
    if (fb_CollectAllFragment)
        fb_CollectAllFragment->onComplete.Add([this] {
            if (img_Skin) img_Skin->shadow = true;
        });
    if (btn_Claim) btn_Claim->onClick.Add([this] { ShowResultPopup(); });
    if (btn_Exit) btn_Exit->onClick.Add([this] { ShowResultPopup(); });
}

void UI_UnlockReward::OnEnable() {
    if (img_UnlockBG && img_GameBG) img_UnlockBG->SetSprite(img_GameBG->sprite);
    if (fb_InitReward) {
        fb_InitReward->Prepare();
        fb_InitReward->Play();
    }
}

// Full cover, percentage visible, claim button hidden. SetInfo calls it again so that a popup used
// before doesn't open with its last ending on show.
void UI_UnlockReward::Init() {
    if (img_Lock) {
        img_Lock->transform().localScale = {1, 1, 1};
        img_Lock->gameObject()->SetActive(true);
    }
    if (btn_Claim) btn_Claim->gameObject()->SetActive(false);
    if (txt_Percent) txt_Percent->gameObject()->SetActive(true);
}

void UI_UnlockReward::Play(AUDIO_NAME cue) {
    if (m_PlaySound) m_PlaySound(cue);
}

void UI_UnlockReward::SizeSkinPicture() {
    // The width becomes a divisor below, so a picture without any is left alone.
    if (!img_Skin || !img_Skin->sprite || img_Skin->sprite->width <= 0) return;
    img_Skin->SetNativeSize();
    Vector2 size = img_Skin->transform().sizeDelta;
    float toWidth512 = size.x / 512.0f;
    // Scales to a width of 512 in proportion, then takes 140 off both dimensions: 1024 by 512
    // becomes 512 by 256, then 372 by 116.
    img_Skin->transform().sizeDelta = {size.x / toWidth512 - 140, size.y / toWidth512 - 140};
}

void UI_UnlockReward::SetInfo(SpritePtr skinImage, SkinName skinName) {
    Init();
    // A second fragment shown by the same popup replaces the first one's animation.
    Tweens::KillAll(this);
    // The percentage tween is tagged with this popup, the cover tween is not, so the latter is
    // stopped through its transform.
    if (img_Lock) Tweens::KillAll(&img_Lock->transform());

    // Must be read before the gain is stored below, or cur + 1 would count the new fragment twice.
    m_Skin = SaveData::Instance()->GetSkinByName(skinName);
    const int cur = m_Skin.CurFragment;
    const int need = m_Skin.NeedFragment;

    if (img_Skin) {
        img_Skin->SetSprite(std::move(skinImage));
        SizeSkinPicture();
    }
    if (img_Lock) img_Lock->transform().localScale = {1, CoverShare(need, cur), 1};
    if (btn_Exit) btn_Exit->gameObject()->SetActive(false);

    // With 1 of 4 held, the cover goes from 0.75 to 0.5 and the text from 25% to 50%.
    const float end = CoverShare(need, cur + 1);
    if (img_Lock) {
        // The callback runs after SetInfo has returned, so it takes its own copies of the row and
        // the count.
        Skin skin = m_Skin;
        Tweens::ScaleY(img_Lock->transform(), end, FILL_DURATION)
            ->SetDelay(FILL_DELAY)
            .OnComplete([this, skin, cur] { OnUnlock_Complete(skin, cur + 1); });
    }
    m_FillValue = CoverShare(need, cur);
    // The share held so far shows while the cover stands still, not an empty card.
    if (txt_Percent) txt_Percent->SetText(PercentText(m_FillValue));
    Tweens::To([this] { return m_FillValue; }, [this](float v) { m_FillValue = v; }, end, FILL_DURATION)
        ->SetDelay(FILL_DELAY)
        .SetTarget(this)
        .SetLink(this)
        .OnStart([this] { Play(AUDIO_NAME::FILL); })
        .OnUpdate([this] {
            if (txt_Percent) txt_Percent->SetText(PercentText(m_FillValue));
        })
        .OnComplete([this] {
            if (fb_EffectGlow) fb_EffectGlow->Play();
            Play(AUDIO_NAME::FILLDONE);
        });

    // Stored at once, so leaving the popup early never loses the fragment.
    SaveData::Instance()->GainSkinFragment(skinName, cur + 1);
    if (m_Game) m_Game->UpdateReward(cur + 1, need);
}

void UI_UnlockReward::OnUnlock_Complete(const Skin& skin, int curFragment) {
    // With 4 needed, a count of 3 only reveals the button, while 4 also buys the skin. A row that
    // was already unlocked when read is not bought again.
    if (curFragment >= skin.NeedFragment && !skin.IsUnLock) {
        if (fb_CollectAllFragment) fb_CollectAllFragment->Play();
        if (txt_ClaimLabel) txt_ClaimLabel->SetText("Claim");
        SaveData::Instance()->BuySkin(skin.SkinName);
    }
    if (btn_Claim) btn_Claim->gameObject()->SetActive(true);
}

void UI_UnlockReward::ShowResultPopup() {
    auto* flow = GamePlayController::Instance();
    // A newly opened mode goes first, but only below level 10. Otherwise the result screen opens,
    // and only in the game scene; in another scene the click shows nothing.
    if (flow && flow->unlockMode != 0 && GlobalVariable::g_CurrentLevel < 10) {
        if (m_ShowUI) m_ShowUI(UIID::UnlockMode);
    } else if (World::Current().activeSceneName() == GlobalVariable::g_Game_Scene) {
        if (m_ShowUI) m_ShowUI(UIID::PlayResult);
    }
}
