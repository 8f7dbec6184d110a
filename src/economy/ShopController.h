#pragma once
// The skin and theme shop: one cell per skin row in two scrolling lists (models, then themes),
// the turning preview of the model, buying with gold or diamonds and equipping, and the offers
// list. It also carries the designer lists; the designer tool's steps that write them into the
// template are ShopAuthoring's InitDBForSkin and InitDBForIAP.
#include <functional>
#include <vector>

#include "core/Records.h"
#include "engine/Component.h"
#include "engine/Event.h"

class ButtonCustom;
class ChangeSkin;
class FeedbackPlayer;
class GridManager;
class SkinIdentify;
class UI_SkinManager;

class ShopController : public Component {
public:
    // A cell template builds one copy of itself under the given container and returns it.
    using Template = std::function<GameObject*(GameObject* parent)>;

    ChangeSkin* character = nullptr;  // the preview model
    ButtonCustom* btn_Back = nullptr;
    Template skinItem;
    GameObject* transformParent = nullptr;
    UI_SkinManager* skinManager = nullptr;
    GridManager* gridManager = nullptr;  // the home board
    Template themeItem;
    GameObject* themeContent = nullptr;
    UI_SkinManager* themeManager = nullptr;
    Template pre_IAP;
    GameObject* iapParent = nullptr;
    bool IsManualConfig = false;  // write the rows with their owned/equipped flags and fragments
    std::vector<Skin> initSkins;
    std::vector<Skin> initThemes;
    std::vector<IAP> initIAP;
    FeedbackPlayer* m_FadeOutFeel = nullptr;  // plays as the shop closes; home shows when it ends
    std::vector<SkinIdentify*> skinIdentifies;  // every cell, in skin-row order
    Event<bool> evt_Confirm;  // handed to the warning dialog

    void Start() override;

    // Builds every cell from the skin rows, then the offer cells.
    void SetData();
    void SkinInteraction(const Skin& p_Skin, SkinAction p_Action);
    void ThemeInteraction(const Skin& p_Skin, SkinAction p_Action);
    // The back button: the preview wears the equipped model again and the shop fades out.
    void ResetEquipedSkin();

    // The hook every offer's buy button reaches; no store is wired in, so it takes no payment and
    // credits nothing.
    void BuyIAP(const IAP& p_IAP);

    // An offer needs an id, a reward type, a value and a platform; a skin offer also needs the
    // skin it gives.
    static bool IsValidOffer(const IAP& offer);

private:
    static bool IsUnknownSkin(const Skin& p_Skin, SkinAction p_Action);
    // Takes the price; on a refusal shows the warning and returns false, nothing changed.
    bool TryBuy(const Skin& p_Skin, UI_SkinManager* manager);
    SkinIdentify* CellOf(const Skin& p_Skin) const;
    // After every action that went through: the preview wears the skin (if it has its look) and
    // every cell takes the owned and equipped flags of its row as stored now.
    void AfterAction(const Skin& p_Skin);
};
