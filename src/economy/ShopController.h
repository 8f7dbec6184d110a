#pragma once
// The skin and theme shop. For now it carries the designer lists and the two authoring steps
// that rebuild the shop's tables of the template database: skins and themes, and the offers.
#include <vector>

#include "core/Records.h"
#include "engine/Component.h"

class ShopController : public Component {
public:
    // Designer data.
    bool IsManualConfig = false;  // write the rows with their owned/equipped flags and fragments
    std::vector<Skin> initSkins;
    std::vector<Skin> initThemes;
    std::vector<IAP> initIAP;
    std::vector<ItemReward> items;  // the item catalogue, read for validation

    // Authoring: validates initSkins then initThemes against the item catalogue, rewrites the Skin
    // table (models first, then themes) and resets the user database. False after logging
    // "This skin not exist: <name>" (nothing written) or
    // "Can not insert skin items. Please check again!".
    bool InitDBForSkin();
    // Authoring: validates initIAP, rewrites the IAP table and resets the user database. False
    // after logging "Validation FAIL!" (nothing written) or
    // "Can not insert IAP items. Please check again!".
    bool InitDBForIAP();

    // The hook every offer's buy button reaches; no store is wired in, so it takes no payment and
    // credits nothing.
    void BuyIAP(const IAP& p_IAP);

    // An offer needs an id, a reward type, a value and a platform; a skin offer also needs the
    // skin it gives.
    static bool IsValidOffer(const IAP& offer);
};
