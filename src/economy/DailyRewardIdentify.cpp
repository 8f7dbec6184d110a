/*
 * Fills one calendar cell and passes its claim on. SetInfo stores the day and rewards, sets the
 * marks and the button, then builds and spreads the reward views; ClaimDay hands the stored day
 * and rewards to the listeners of evt_Claim. Updatestatus works from the marks' present state, so
 * it depends on SetInfo having set them first.
 */
#include "economy/DailyRewardIdentify.h"

#include <algorithm>
#include <cstdlib>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "progression/ItemsResources.h"
#include "progression/RewardItemIdentify.h"

namespace {
void Show(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}
void Flip(GameObject* object) {
    if (object) object->SetActive(!object->activeInHierarchy());
}
}  // namespace

void DailyRewardIdentify::Start() {
    if (btn_Claim) btn_Claim->onClick.Add([this] { ClaimDay(); });
}

void DailyRewardIdentify::SetInfo(const std::string& p_Day, bool p_IsCleared, bool p_IsNextDay, bool p_IsFocus,
                                  const std::vector<ItemReward>& p_Items) {
    day = std::atoi(p_Day.c_str());
    items = p_Items;
    if (txt_Day) txt_Day->SetText(IsLongTitle ? "Day " + p_Day : p_Day);
    Show(obj_Cleared, p_IsCleared);
    Show(obj_Today, p_IsFocus);
    Show(obj_Focus, p_IsFocus);
    Show(obj_NextDay, p_IsNextDay);
    if (btn_Claim) btn_Claim->interactable = p_IsFocus && !p_IsCleared;
    // A day that is neither claimed, today nor tomorrow hides its rewards: at login 5, an
    // unclaimed day 2 shows none unless IsAlwayShowReward is set.
    Show(item_Parent, p_IsCleared || p_IsFocus || p_IsNextDay || IsAlwayShowReward);
    AddItemViews();
}

void DailyRewardIdentify::AddItemViews() {
    ItemsResources* pictures = ItemsResources::Instance();
    if (!item_Parent || !pictures->pre_DailyRewardItem) return;
    std::vector<GameObject*> views;
    for (const ItemReward& item : items) {
        GameObject* view = pictures->pre_DailyRewardItem(item_Parent);
        if (!view) continue;
        views.push_back(view);
        view->transform.localScale = view->transform.localScale * ITEM_SCALE;
        const bool skin = item.Type == ItemType::Skin;
        SpritePtr sprite = skin ? pictures->GetSkinSprite(std::string(ToString(item.SkinValue)), m_SkinIconSize)
                                : pictures->GetSprite(item.Type, m_ItemIconSize);
        if (auto* identify = view->GetComponent<RewardItemIdentify>())
            identify->SetInfo(std::move(sprite), skin ? "Skin" : item.Value, false, false);
    }
    SpreadViews(views);
}

void DailyRewardIdentify::SpreadViews(const std::vector<GameObject*>& views) const {
    // Side by side across the rewards' place, as close as they sit when there is room.
    if (views.size() < 2) return;
    const float width = item_Parent->transform.sizeDelta.x;
    float widest = 0;
    for (GameObject* view : views) {
        widest = std::max(widest, view->transform.sizeDelta.x);
        // A direct child may be wider than its view, so children count too; otherwise neighbours
        // could overlap even where there is room.
        for (const auto& part : view->children()) widest = std::max(widest, part->transform.sizeDelta.x);
    }
    const float each = widest * ITEM_SCALE * 1.08f;
    // With a widest part of 100 and a place 300 wide, each is 140.4. Three views are squeezed to a
    // step of 100 and sit at -100, 0 and 100; two views keep 140.4 and sit at -70.2 and 70.2.
    const float step = std::min(each, width / static_cast<float>(views.size()));
    for (size_t i = 0; i < views.size(); ++i)
        views[i]->transform.anchoredPosition.x = (static_cast<float>(i) - (views.size() - 1) / 2.f) * step;
}

void DailyRewardIdentify::Updatestatus(bool p_ChangeCleared, bool p_ChangeNextDay, bool p_ChangeFocus) {
    if (p_ChangeCleared) Flip(obj_Cleared);
    if (p_ChangeNextDay) Flip(obj_NextDay);
    if (p_ChangeFocus && btn_Claim) btn_Claim->interactable = !btn_Claim->interactable;
}

void DailyRewardIdentify::ClaimDay() {
    evt_Claim.Invoke(day, items);
    // Set outright after the listeners ran, so the mark ends up shown whether or not one of them
    // flipped it.
    Show(obj_Cleared, true);
}
