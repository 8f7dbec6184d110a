#pragma once
// One cell of the offers list: the reward's picture and amount, the placeholder price and a buy
// button that hands the offer to the shop.
#include "core/Records.h"
#include "engine/Component.h"
#include "engine/Event.h"

class Button;
class Image;
class Text;

class IAPIdentify : public Component {
public:
    static constexpr const char* PRICE_PLACEHOLDER = "xx$";

    Text* txt_RealMoney = nullptr;
    Text* txt_ValueReceived = nullptr;
    Image* img_Content = nullptr;
    Button* btn_Buy = nullptr;
    Event<IAP> evt_Buy;
    IAP info;

    void Start() override;
    void SetInfo(const IAP& p_Info);
    void Buy();
};
