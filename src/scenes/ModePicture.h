#pragma once
// The picture of a mode card, put on the first time the card is shown: the home screen opens
// without waiting for the pictures of the cards still face down. Once a card has been on screen
// for half a second, the other cards are painted on worker threads, ready before the player flips.
#include "core/Enums.h"
#include "engine/Image.h"

class ModePicture : public Image {
public:
    GameMode mode = GameMode::Freeplay;
    void OnEnable() override;
    void Update() override;
    static constexpr int FRAMES_BEFORE_OTHERS = 30;

private:
    bool m_OthersStarted = false;
    int m_UpdatesSeen = 0;
};
