#include "scenes/ModePicture.h"

#include "art/ModeCardArt.h"

void ModePicture::OnEnable() {
    if (!sprite) sprite = ModeCardArt::Picture(mode);
    Image::OnEnable();
}

void ModePicture::Update() {
    // Not while the home screen is still coming in (its fade lasts a third of a second): painting
    // them then would only compete with its first frames, and nobody flips a card that soon.
    if (m_OthersStarted || ++m_UpdatesSeen < FRAMES_BEFORE_OTHERS) return;
    m_OthersStarted = true;
    for (GameMode other : {GameMode::Freeplay, GameMode::Level, GameMode::Challenge, GameMode::Memory})
        ModeCardArt::PaintAhead(other);
}
