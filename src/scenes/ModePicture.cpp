#include "scenes/ModePicture.h"

#include "art/ModeCardArt.h"

void ModePicture::OnEnable() {
    if (!sprite) sprite = ModeCardArt::Picture(mode);
    Image::OnEnable();
}

void ModePicture::Update() {
    if (m_OthersStarted) return;
    m_OthersStarted = true;
    for (GameMode other : {GameMode::Freeplay, GameMode::Level, GameMode::Challenge, GameMode::Memory})
        ModeCardArt::PaintAhead(other);
}
