/*
 * Credits rewards to the save and builds an entry for each under itemParent. Both SetDataReward
 * forms clear the old entries, then go through SetOneItem, which credits first and draws second,
 * so a missing catalogue, template or parent costs the picture but not the reward. A list stops at
 * the first amount that can't be parsed, and the rewards before it stay credited.
 */
#include "progression/RewardPopupController.h"

#include <charconv>
#include <exception>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "progression/ItemsResources.h"
#include "progression/RewardItemIdentify.h"
#include "persistence/SaveData.h"  // last: it declares a free function named Text

namespace {
// The whole string as a decimal integer (a sign allowed), nothing else.
bool ParseAmount(const std::string& text, int& amount) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    // from_chars accepts a minus sign but no plus, so one leading plus is skipped by hand: "+50"
    // gives 50, while "", "+", "5 " and "1.5" fail. A failed parse may still have written amount
    // ("1.5" leaves 1 there), so test the result first.
    if (begin != end && *begin == '+') ++begin;
    auto [stop, error] = std::from_chars(begin, end, amount);
    return error == std::errc() && stop == end && begin != end;
}
}  // namespace

void RewardPopupController::ClearItems() {
    if (!itemParent) return;
    for (auto& child : itemParent->children()) GameObject::Destroy(child.get());
}

void RewardPopupController::SetDataReward(const std::vector<ItemReward>& p_RewardItems) {
    ClearItems();
    for (const ItemReward& reward : p_RewardItems)
        if (!SetOneItem(reward)) return;
}

void RewardPopupController::SetDataReward(const ItemReward& p_RewardItem) {
    ClearItems();
    SetOneItem(p_RewardItem);
}

bool RewardPopupController::Credit(const ItemReward& reward) {
    SaveData& save = *SaveData::Instance();
    if (reward.Type == ItemType::Skin) {
        // A skin this save has no row for is shown but not credited.
        bool known = false;
        try {
            known = save.GetSkinByName(reward.SkinValue).SkinName != SkinName::None;
        } catch (const std::exception&) {
        }
        if (known) save.BuySkin(reward.SkinValue);
        return true;
    }
    int amount = 0;
    if (!ParseAmount(reward.Value, amount)) {
        Log::Error("A reward of " + ToString(reward.Type) + " has no amount: \"" + reward.Value + "\"");
        return false;
    }
    // The currency is matched by name: the item type's text is parsed as a MoneyType, so both
    // enums must spell it alike. A name without a match becomes None.
    MoneyType money = TryParse<MoneyType>(ToString(reward.Type)).value_or(MoneyType::None);
    save.SetMoney(amount, money);
    return true;
}

bool RewardPopupController::SetOneItem(const ItemReward& p_RewardItem) {
    if (!Credit(p_RewardItem)) return false;
    ItemsResources* catalogue = ItemsResources::Instance();
    if (!catalogue || !catalogue->pre_RewardItem || !itemParent) return true;
    GameObject* entry = catalogue->pre_RewardItem(itemParent);
    if (!entry) return true;
    entry->transform.localScale = entry->transform.localScale * 1.3f;
    auto* identify = entry->GetComponent<RewardItemIdentify>();
    if (!identify) return true;
    if (p_RewardItem.Type == ItemType::Skin) {
        std::string name = ToString(p_RewardItem.SkinValue);
        identify->SetInfo(catalogue->GetSkinSprite(name, m_SkinIconSize), name, false, false);
    } else {
        identify->SetInfo(catalogue->GetSprite(p_RewardItem.Type, m_ItemIconSize), p_RewardItem.Value, false, false);
    }
    return true;
}
