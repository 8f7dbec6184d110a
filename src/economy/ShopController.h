#pragma once
// The skin and theme shop. For now it carries the designer lists; the designer tool's steps that
// write them into the template are ShopAuthoring's InitDBForSkin and InitDBForIAP.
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

    // The hook every offer's buy button reaches; no store is wired in, so it takes no payment and
    // credits nothing.
    void BuyIAP(const IAP& p_IAP);

    // An offer needs an id, a reward type, a value and a platform; a skin offer also needs the
    // skin it gives.
    static bool IsValidOffer(const IAP& offer);
};
