#pragma once
// The designer's steps that rebuild the shop's tables of the template database: skins and themes,
// and the offers.
#include <vector>

#include "core/Records.h"
#include "persistence/SaveData.h"

namespace ShopAuthoring {

// Validates the models then the themes against the item catalogue, rewrites the Skin table (models
// first, then themes; with their owned/equipped flags and fragments when `manualConfig`) and
// resets the user database. False after logging "This skin not exist: <name>" (nothing written)
// or "Can not insert skin items. Please check again!".
bool InitDBForSkin(SaveData& save, const std::vector<Skin>& models, const std::vector<Skin>& themes, bool manualConfig);

// Validates every offer (ShopController::IsValidOffer), rewrites the IAP table and resets the user
// database. False after logging "Validation FAIL!" (nothing written) or
// "Can not insert IAP items. Please check again!".
bool InitDBForIAP(SaveData& save, const std::vector<IAP>& offers);

}  // namespace ShopAuthoring
