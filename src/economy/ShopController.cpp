#include "economy/ShopController.h"

bool ShopController::IsValidOffer(const IAP& offer) {
    if (offer.ID.empty() || offer.RewardType == ItemType::None || offer.Value.empty() || offer.OS == IAP_OS::None)
        return false;
    // Only a skin offer has a skin to name; a gold or diamond pack carries none.
    if (offer.RewardType == ItemType::Skin && offer.SkinValue == SkinName::None) return false;
    return true;
}

void ShopController::BuyIAP(const IAP&) {}
