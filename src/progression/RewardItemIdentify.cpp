/*
 * Fills one reward entry with values its caller has already chosen, and skips whichever of its
 * four parts the entry was built without.
 */
#include "progression/RewardItemIdentify.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"

void RewardItemIdentify::SetInfo(SpritePtr p_Sprite, const std::string& p_AddValue, bool p_IsBonus, bool p_IsShowBG) {
    if (txt_RewardValues) txt_RewardValues->SetText(p_AddValue);
    if (img_Reward) {
        img_Reward->SetSprite(std::move(p_Sprite));
        img_Reward->SetNativeSize();
    }
    if (img_Bonus) img_Bonus->SetActive(p_IsBonus);
    if (img_BG) img_BG->SetEnabled(p_IsShowBG);
}
