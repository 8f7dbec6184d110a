/*
 * Fetches its mode's picture on first enabling and keeps it after.
 */
#include "scenes/ModePicture.h"

#include "art/ModeCardArt.h"

void ModePicture::OnEnable() {
    if (!sprite) sprite = ModeCardArt::Picture(mode);
    Image::OnEnable();
}
