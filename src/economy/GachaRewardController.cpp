#include "economy/GachaRewardController.h"

#include <algorithm>
#include <cmath>

#include "economy/GachaItem.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "engine/Tweens.h"
#include "persistence/SaveData.h"
#include "progression/ItemsResources.h"
#include "ui/UIManager.h"

void GachaRewardController::Start() {
    m_Started = true;
    SetData();
    if (m_Effect && m_EffectDuration > 0)
        Tweens::Rotate(*m_Effect, {0, 0, 360}, m_EffectDuration)
            ->SetRelative()
            .SetEase(EaseType::Linear)
            .SetLoops(-1, LoopType::Incremental);
}

void GachaRewardController::OnEnable() {
    // The count is read when the screen starts; every later showing repeats the label.
    if (m_Started) SetCountText();
}

void GachaRewardController::SetData() {
    if (spinButton) spinButton->onClick.Add([this] { Spin(); });
    if (dailySpin) dailySpin->onClick.Add([this] { GetDailySpin(); });
    SaveData& save = *SaveData::Instance();
    count = save.GetGachaCount();
    SetCountText();
    rewardItem = save.GetGachaData();
    segmentAngle = rewardItem.empty() ? 0 : 360.f / static_cast<float>(rewardItem.size());
    if (!wheel || !gachaItem) return;
    ItemsResources* pictures = ItemsResources::Instance();
    for (size_t i = 0; i < rewardItem.size(); ++i) {
        const ItemReward& item = rewardItem[i];
        GameObject* view = gachaItem(wheel->gameObject);
        if (!view) continue;
        view->transform.localEulerAngles = {0, 0, -static_cast<float>(i) * segmentAngle};
        const bool skin = item.Type == ItemType::Skin;
        const std::string skinName(ToString(item.SkinValue));
        SpritePtr sprite = skin ? pictures->GetSkinSprite(skinName, m_SkinIconSize) : pictures->GetSprite(item.Type, m_ItemIconSize);
        if (auto* segment = view->GetComponent<GachaItem>())
            segment->SetData(static_cast<int>(i), item.Type, skin ? skinName : item.Value, std::move(sprite));
    }
}

void GachaRewardController::SetCountText() {
    if (countTxt) countTxt->SetText("Count: " + std::to_string(count));
}

void GachaRewardController::Spin() {
    if (isSpinning || count <= 0) {
        UIManager::Instance()->SetPopupInfo("Warning", "You dont have spin times", true, nullptr);
        return;
    }
    // A wheel without segments has nothing to land on; the spin is not taken.
    if (rewardItem.empty() || !wheel) return;
    CountSpin();
    isSpinning = true;
    spinAcceleration = Random::Range(m_SpinAccelerationRandom.x, m_SpinAccelerationRandom.y);
    const int result = Random::Range(0, 360);
    if (closeButton) closeButton->interactable = false;
    wheel->localEulerAngles = {0, 0, static_cast<float>(result)};
    // Played backwards from the start angle, so the wheel settles exactly on the landing angle.
    auto spin = Tweens::Rotate(*wheel, {0, 0, spinAcceleration}, m_Duration);
    if (m_SpinEase) spin->SetEase(m_SpinEase);
    else spin->SetEase(EaseType::InQuart);
    spin->SetInverted().OnComplete([this, result] { GetReward(static_cast<float>(result)); });
}

void GachaRewardController::CountSpin() {
    // The spin is shown spent at once; the save pays for it together with its prize when the wheel
    // stops, so a game that dies while the wheel turns keeps the spin rather than losing it unpaid.
    count -= 1;
    SetCountText();
}

int GachaRewardController::SegmentAt(float angle, float p_SegmentAngle, int segments) {
    if (segments <= 0 || p_SegmentAngle <= 0) return 0;
    float x = angle + p_SegmentAngle / 2;
    if (x >= 360) x -= 360;
    const int index = static_cast<int>(x / p_SegmentAngle);
    return std::clamp(index, 0, segments - 1);
}

void GachaRewardController::GetReward(float resultAcceleration) {
    isSpinning = false;
    if (closeButton) closeButton->interactable = true;
    if (rewardItem.empty()) return;
    reward = rewardItem[SegmentAt(resultAcceleration, segmentAngle, static_cast<int>(rewardItem.size()))];
    // The spin and its prize (credited by the reward popup) are saved as one change.
    SaveData& save = *SaveData::Instance();
    save.AsOneChange("spin", [&] {
        save.SetGachaCount(-1);
        UIManager::Instance()->SetRewardInfo(reward);
    });
}

void GachaRewardController::GetDailySpin() {
    SaveData::Instance()->SetGachaCount(+1);
    count += 1;
    SetCountText();
}
