#pragma once
// One cell of a shop list: a model or theme with its picture, name, price, owned and in-use
// badges, and its select and buy buttons. It raises evt_SkinInteract for the shop to act on.
#include "core/Enums.h"
#include "core/Records.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"

class Button;
class FeedbackPlayer;
class Image;
class Text;
class UI_SkinManager;

class SkinIdentify : public Component {
public:
    UI_SkinManager* SkinParent = nullptr;
    Text* txt_Name = nullptr;
    Text* txt_Price = nullptr;
    GameObject* obj_StatusOwner = nullptr;
    GameObject* obj_StatusUsed = nullptr;
    Image* img_SkinImg = nullptr;
    Image* img_UnselectSkinImg = nullptr;
    Image* img_EquipedImg = nullptr;
    Image* img_Select = nullptr;
    Image* img_Money = nullptr;
    Button* btn_Select = nullptr;
    Button* btn_Buy = nullptr;
    GameObject* obj_UnOwned = nullptr;
    Vector3 selectedScale = Vector3::One();
    ImageType m_SkinIconSize = ImageType::Large_256;
    ImageType m_ThemeIconSize = ImageType::Medium_128;
    ImageType m_MoneyIconSize = ImageType::Small_32;
    FeedbackPlayer* m_SkinFeelBack = nullptr;  // the idle shimmer of an owned skin
    Vector3 defaultScale = Vector3::One();
    Event<Skin, SkinAction> evt_SkinInteract;
    Skin skin;

    // The width and the height reduction a model picture is fitted to.
    static constexpr float MODEL_PICTURE_WIDTH = 206;
    static constexpr float MODEL_PICTURE_SIDE = 256;
    static constexpr float MODEL_PICTURE_TRIM = 50;

    void Start() override;
    void OnEnable() override;

    void SetDataItem(const Skin& p_Skin, UI_SkinManager* manager);
    void UpdateStatus(bool isUnlock = false, bool isEquipped = false);
    void SelectSkin();
    // The chosen look alone (larger, framed), without telling the shop.
    void ShowSelected();
    void UnselectSkin();
    void SetScale(Vector3 scale);
    void BuySkin();
    void EquipSkin();
    const Skin& GetSkin() const { return skin; }
    // Waits one to four whole seconds, then shimmers once if the skin is owned by then.
    Routine PlaySkinFeel();

private:
    void ShowPictures();
};
