#include "scenes/ModePicture.h"

#include "art/ModeCardArt.h"

void ModePicture::OnEnable() {
    if (!sprite) sprite = ModeCardArt::Picture(mode);
    Image::OnEnable();
}

void ModePicture::Update() {
    // The first update comes before the card's first frame is drawn; the others wait for the next,
    // so their painting never competes with that frame.
    if (m_OthersStarted || ++m_UpdatesSeen < 2) return;
    m_OthersStarted = true;
    for (GameMode other : {GameMode::Freeplay, GameMode::Level, GameMode::Challenge, GameMode::Memory})
        ModeCardArt::PaintAhead(other);
}
