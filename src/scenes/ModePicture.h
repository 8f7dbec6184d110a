#pragma once
// The picture of a mode card, put on the first time the card is shown: the home screen opens
// without waiting for the pictures of the cards still face down (the home starts painting them
// once it has been shown a moment).
#include "core/Enums.h"
#include "engine/Image.h"

class ModePicture : public Image {
public:
    GameMode mode = GameMode::Freeplay;
    void OnEnable() override;
};
