/*
 * SetInfo keeps a copy of the offer in the cell, and a press of the buy button raises evt_Buy with
 * that copy, so the cell has to be filled before a press carries an offer.
 */
#include "economy/IAPIdentify.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "progression/ItemsResources.h"

void IAPIdentify::Start() {
    if (btn_Buy) btn_Buy->onClick.Add([this] { Buy(); });
}

void IAPIdentify::SetInfo(const IAP& p_Info) {
    info = p_Info;
    if (txt_RealMoney) txt_RealMoney->SetText(PRICE_PLACEHOLDER);
    ItemsResources* pictures = ItemsResources::Instance();
    // A skin is pictured by its name and its amount text is cleared, so no earlier text stays
    // beside it.
    if (info.RewardType != ItemType::Skin) {
        if (txt_ValueReceived) txt_ValueReceived->SetText(info.Value);
        if (img_Content) img_Content->SetSprite(pictures->GetSprite(info.RewardType, ImageType::Medium_128));
    } else {
        if (txt_ValueReceived) txt_ValueReceived->SetText("");
        if (img_Content)
            img_Content->SetSprite(pictures->GetSkinSprite(std::string(ToString(info.SkinValue)), ImageType::Medium_128));
    }
}

void IAPIdentify::Buy() { evt_Buy.Invoke(info); }
