#include "economy/GachaItem.h"

#include <cmath>
#include <numbers>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectLayout.h"
#include "engine/Text.h"

void GachaItem::SetData(int p_Id, ItemType p_Name, const std::string& p_Quantity, SpritePtr p_Sprite) {
    id = p_Id;
    if (nameTxt) nameTxt->SetText(std::string(ToString(p_Name)));
    if (quantityTxt) quantityTxt->SetText(p_Quantity);
    if (image) image->SetSprite(std::move(p_Sprite));
}

Vector2 GachaItem::AlongSegment(float radius, float degrees) {
    const float a = degrees * std::numbers::pi_v<float> / 180.f;
    return {-radius * std::sin(a), radius * std::cos(a)};
}

void GachaItem::Draw(Painter&, const DrawContext&) {
    const float turn = RectLayout::ComputeRotation(transform());
    // Layout offsets ignore turns, so the offset set here is where the piece lands. The picture
    // also leans with its segment, like a sticker on the wheel; the labels stay upright.
    auto place = [turn](Component* piece, float radius) {
        if (piece) piece->transform().anchoredPosition = AlongSegment(radius, turn);
    };
    place(image, imageRadius);
    place(quantityTxt, quantityRadius);
    place(nameTxt, nameRadius);
}
